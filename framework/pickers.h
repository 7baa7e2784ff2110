#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;
class tEcr;
class tMachine;
class tMachineFile;

// The pick windows the model object and the machine registry open. The GUI
// installs an implementation at start-up, tests a scripted one. Without one
// every pick is cancelled.
class TPickers {
public:
    virtual ~TPickers() = default;

    // The model pick window of one level ("Select Manufacturer", "Select
    // Model", "Select ROM Version") over the sorted Names. A click on entry
    // Index calls OnClick(Index), which runs that entry's next level, and then
    // closes the window with OK. True when it closed with OK.
    virtual bool PickModel(const std::string &Caption, const std::vector<std::string> &Names,
                           const std::function<void(int Index)> &OnClick) = 0;
    // The program selector, one pick (Mode 0 send, 1 save, 2 maintain).
    virtual bool PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen) = 0;
    // The program selector, several picks; Chosen gets the selected names from top to bottom.
    virtual bool PickPrograms(int Mode, const std::vector<std::string> &Names, std::vector<std::string> &Chosen) = 0;
    // The report selector.
    virtual bool PickReport(const std::vector<std::string> &Names, std::string &Chosen) = 0;
    // The program-ID form of a model, shown modally.
    virtual void EditProgramIds(tEcr &Ecr, const std::string &DefaultId) = 0;
    // "Machine Maintenance" on a machine (Mode 1 new machine, 0 edit) with the
    // machine ids in use; true when the user saved. May raise EUserAbort when
    // the machine has no model and the user chose none.
    virtual bool MaintainMachine(tMachine &Machine, int Mode, const std::vector<std::string> &IdsInUse) = 0;
    // The "Machine List" dialog on the machine file (Mode 0 pick, 1 maintain):
    // a copy of the chosen machine (the caller's), or nil.
    virtual tMachine *PickMachine(tMachineFile &File, int Mode) = 0;
};

// The installed pickers, nil when none; SetPickers returns the previous ones.
TPickers *Pickers();
TPickers *SetPickers(TPickers *P);

// The window the pick windows open over (the pickers above, the report
// options and "Select Action"); nil: they open on their own.
QWidget *PickOwner();

// While one lives, the pick windows open as children of Owner. A poll
// session's window sets itself around a question it asks, so that its
// watchdog and its Cancel buttons reach the picks it opened, and no other
// window's.
class TPickOwnerScope {
public:
    explicit TPickOwnerScope(QWidget *Owner);
    ~TPickOwnerScope();
    TPickOwnerScope(const TPickOwnerScope &) = delete;
    TPickOwnerScope &operator=(const TPickOwnerScope &) = delete;

private:
    QWidget *FPrevious;
};
