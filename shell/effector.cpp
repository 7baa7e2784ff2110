/*
 * Carries out the commands behind the menus and buttons by passing them to the history manager, a
 * picker or a window installed from outside. Effect() looks up the one registered dispatcher in
 * gEffector and calls the chosen method on it, doing nothing when none is registered. The methods
 * run their picks inside quietly(), apart from GetAction(), whose caller gets the exception of a
 * cancelled pick, and RunCalendar(). A picked machine is held in FMachine, where GetAction() and
 * Machine() find it while the command is running.
 */
#include "shell/effector.h"

#include "automation/calendar_command.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "comms/actions.h"
#include "comms/history.h"
#include "foundation/global_values.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "platform/core/dialogs.h"

namespace shell {

namespace {

// Not owned: nothing here deletes it, so it must be set back to null before the dispatcher it
// points to is destroyed.
TdmEffector *gEffector = nullptr;

// Runs a command; a pick the user cancelled ends it without a message.
void quietly(const std::function<void()> &Command)
{
    // EUserAbort alone is absorbed; other exceptions go on to the caller.
    try {
        Command();
    } catch (const EUserAbort &) {
    }
}

} // namespace

void SayNotIncluded(const std::string &What)
{
    plat::dialogs().MessageDlg("This version of tillhost does not include " + What + ".",
                               plat::MsgDlgType::Information, plat::mbOK);
}

TdmEffector *dmEffector()
{
    return gEffector;
}

void SetEffector(TdmEffector *Effector)
{
    gEffector = Effector;
}

void Effect(void (TdmEffector::*Operation)())
{
    if (gEffector)
        (gEffector->*Operation)();
}

// Constructor and destructor are defined here because the header only declares tMachine, and
// deleting FMachine needs the full type.
TdmEffector::TdmEffector() = default;
TdmEffector::~TdmEffector() = default;

void TdmEffector::TestFm()
{
    quietly([this] {
        FMachine.reset(PickMachine(0));
        if (!FMachine || !FMachine->GetEcr()) {
            FMachine.reset();
            return;
        }
        // Each program is freed before the next pick; an empty pick ends the loop, and so does a
        // cancelled one by way of quietly().
        while (std::unique_ptr<tEcrPrg> prg = FMachine->GetEcr()->SelectAPrg(2))
            prg->Maintain();
    });
    FMachine.reset();
}

void TdmEffector::SaveAPrg()
{
    quietly([] { HistoryManager().QueueSaveAPrg(); });
}

void TdmEffector::SaveSelectedPrgs()
{
    quietly([] { HistoryManager().QueueSaveSelectedPrgs(); });
}

void TdmEffector::SaveAllPrg()
{
    quietly([] { HistoryManager().QueueSaveAllPrgs(); });
}

void TdmEffector::SendAPrg()
{
    quietly([] { HistoryManager().QueueSendAPrg(); });
}

void TdmEffector::SendSelectedPrgs()
{
    quietly([] { HistoryManager().QueueSendSelectedPrgs(); });
}

void TdmEffector::SendAllPrg()
{
    quietly([] { HistoryManager().QueueSendAllPrgs(); });
}

bool TdmEffector::GetAction(std::unique_ptr<tActn> &Actn)
{
    if (!FMachine || !FMachine->GetEcr())
        return false;
    tActn::SelectActn(FMachine.get(), Actn, *FMachine->GetEcr());
    return Actn != nullptr;
}

void TdmEffector::PromptedPoll()
{
    quietly([] { HistoryManager().QueuePromptedPoll(); });
}

void TdmEffector::PollASchedule()
{
    quietly([] {
        // Run() takes over ownership of the schedule.
        if (std::unique_ptr<tSchedule> schedule = PickSchedule(0))
            tSchedule::Run(std::move(schedule), false);
    });
}

void TdmEffector::PollAScript()
{
    quietly([this] {
        FMachine.reset(PickMachine(0));
        if (!FMachine || !FMachine->GetEcr())
            return;
        if (std::unique_ptr<tScrpt> script = PickScript(*FMachine, *FMachine->GetEcr(), 0))
            script->Run(*FMachine, false, nullptr, false, 0, "", false, "User");
    });
    // Reached after a cancelled pick or the early return too, as both leave only the lambda.
    FMachine.reset();
}

void TdmEffector::DoMachineMaint()
{
    quietly([this] { FMachine.reset(PickMachine(1)); });
}

void TdmEffector::ScriptMaint()
{
    quietly([this] {
        FMachine.reset(PickMachine(0));
        if (FMachine && FMachine->GetEcr())
            PickScript(*FMachine, *FMachine->GetEcr(), 1);
    });
    FMachine.reset();
}

void TdmEffector::DoSchedMaint()
{
    quietly([] { PickSchedule(1); });
}

void TdmEffector::RunCalendar()
{
    RunCalendarCommand();
}

void TdmEffector::DoReports()
{
    show(FWindows.ShowAllPolls, "the polled-data browser");
}

void TdmEffector::DoFileNames()
{
    show(FWindows.ShowPreferences, "the preferences");
}

void TdmEffector::DoExports()
{
    show(FWindows.ShowInventoryUpdate, "the inventory interface");
}

void TdmEffector::SetupCommPort()
{
    show(FWindows.ShowCommSetup, "the communications setup");
}

void TdmEffector::ShowLog()
{
    show(FWindows.ShowCommLog, "the communication log");
}

void TdmEffector::show(const std::function<void()> &Window, const std::string &What)
{
    // Calling an empty std::function would throw, so an uninstalled window is caught here and
    // named to the user.
    if (Window)
        quietly(Window);
    else
        SayNotIncluded(What);
}

} // namespace shell
