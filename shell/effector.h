#pragma once

#include <functional>
#include <memory>
#include <string>

class tActn;
class tMachine;

namespace shell {

// The windows the dispatcher opens that live above the data side; the GUI
// installs them at start-up. A window that is not installed belongs to a
// part of the program this build lacks, which the dispatcher says.
struct TEffectorWindows {
    std::function<void()> ShowAllPolls;          // "All Polls", modal
    std::function<void()> ShowInventoryUpdate;   // the inventory interface, modeless
    std::function<void()> ShowPreferences;       // "Preferences", modal
    std::function<void()> ShowCommSetup;         // "Communications Setup", modeless
    std::function<void()> ShowCommLog;           // "View Comm Log", modeless
};

// The one message of an item whose part of the program is not in this
// build: "This version of tillhost does not include <What>."
void SayNotIncluded(const std::string &What);

// The action dispatcher: turns each command of the main window, the setup
// menu and the communications menu into one call, picking the machine, the
// program or the action the command needs. A cancelled pick ends its command
// quietly.
class TdmEffector {
public:
    TdmEffector();
    ~TdmEffector();
    TdmEffector(const TdmEffector &) = delete;
    TdmEffector &operator=(const TdmEffector &) = delete;

    void SetWindows(TEffectorWindows Windows) { FWindows = std::move(Windows); }

    // Program maintenance: a machine is picked, then one program of its model
    // after another until none is picked.
    void TestFm();
    void SaveAPrg();
    void SaveSelectedPrgs();
    void SaveAllPrg();
    void SendAPrg();
    void SendSelectedPrgs();
    void SendAllPrg();
    // The action picker for the machine in hand; true when one was chosen.
    bool GetAction(std::unique_ptr<tActn> &Actn);
    void PromptedPoll();
    void PollASchedule();
    void PollAScript();
    void DoMachineMaint();
    void ScriptMaint();
    void DoSchedMaint();
    // The setup menu's "Schedule Calendar".
    void RunCalendar();
    void DoReports();
    void DoFileNames();
    void DoExports();
    void SetupCommPort();
    void ShowLog();

    // The machine in hand, nil when none.
    tMachine *Machine() const { return FMachine.get(); }

private:
    void show(const std::function<void()> &Window, const std::string &What);

    std::unique_ptr<tMachine> FMachine;
    TEffectorWindows FWindows;
};

// The dispatcher of the process (start-up creates it), nil before.
TdmEffector *dmEffector();
void SetEffector(TdmEffector *Effector);
// Runs an operation of the dispatcher of the process, when there is one: what
// the menus and buttons bind to.
void Effect(void (TdmEffector::*Operation)());

} // namespace shell
