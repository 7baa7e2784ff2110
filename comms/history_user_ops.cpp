/*
 * Queues the events a user asks for by hand: programs to send or save, a prompted action, or a
 * repeat of an earlier event with a new choice. The queue operations pick a machine, collect
 * actions for it and pass them to QueueUserEvents, which wraps them in events, adds these to the
 * pending ones and starts the next event on the machine's port. A cancelled choice ends the
 * operation before anything is queued. RePromptEvent goes its own way: it is given the machine,
 * adds a single event and hands the stored copy back without starting it.
 */
#include <memory>
#include <string>
#include <vector>

#include "comms/actions.h"
#include "comms/history.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/windows.h"

namespace {

// The machine of a user operation, nil when the pick was cancelled or the
// machine has no model.
std::unique_ptr<tMachine> pickMachine()
{
    std::unique_ptr<tMachine> machine(PickMachine(0));
    if (machine && !machine->GetEcr())
        machine.reset();
    return machine;
}

// Cls must be a class derived from tActnPrg, because the new action is cast to that type without a
// check.
std::unique_ptr<tActn> programAction(TClass Cls, const tMachine &Machine, const tEcrPrg &Prg)
{
    std::unique_ptr<tActn> actn = tActn::CreateActn(Cls, &Machine, *Machine.GetEcr());
    static_cast<tActnPrg &>(*actn).SetPrg(Prg);
    return actn;
}

// One action per program of the list, copied from the model by name.
void queueAll(tHistory &History, TClass Cls, const char *ScriptId, bool SendAll)
{
    const std::unique_ptr<tMachine> machine = pickMachine();
    if (!machine)
        return;
    tEcr &ecr = *machine->GetEcr();
    std::vector<std::string> names;
    if (SendAll)
        ecr.PrgsToSendAll(names);
    else
        ecr.PrgsToSave(names);
    std::unique_ptr<TProgressWindow> progress = ShowSaveProgress("Getting Program List");
    std::vector<std::unique_ptr<tActn>> actions;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A name for which the model gives no copy is passed over; the other programs are still
        // queued.
        if (std::unique_ptr<tEcrPrg> prg = ecr.CopyPrgByName(names[i]))
            actions.push_back(programAction(Cls, *machine, *prg));
        // Counts names handled, skipped ones included: with three names it shows 33, 66 and 100.
        // An empty list never gets here, so there is no division by zero.
        if (progress)
            progress->SetPercent(int((i + 1) * 100 / names.size()));
    }
    History.QueueUserEvents(*machine, ScriptId, actions);
}

void queueSelected(tHistory &History, TClass Cls, const char *ScriptId, int Mode)
{
    const std::unique_ptr<tMachine> machine = pickMachine();
    if (!machine)
        return;
    std::vector<TNamedPrg> chosen;
    if (!machine->GetEcr()->SelectPrgs(Mode, chosen))
        return;
    std::vector<std::unique_ptr<tActn>> actions;
    // Entries without a program object yield no action.
    for (const TNamedPrg &named : chosen)
        if (named.Prg)
            actions.push_back(programAction(Cls, *machine, *named.Prg));
    History.QueueUserEvents(*machine, ScriptId, actions);
}

void queueOne(tHistory &History, TClass Cls, const char *ScriptId, int Mode)
{
    const std::unique_ptr<tMachine> machine = pickMachine();
    if (!machine)
        return;
    const std::unique_ptr<tEcrPrg> prg = machine->GetEcr()->SelectAPrg(Mode);
    if (!prg)
        return;
    std::vector<std::unique_ptr<tActn>> actions;
    actions.push_back(programAction(Cls, *machine, *prg));
    History.QueueUserEvents(*machine, ScriptId, actions);
}

} // namespace

// Builds one event per action, all for the given machine and its port, and empties Actions once
// the events are added. With an empty list it still asks for the next event on that port.
void tHistory::QueueUserEvents(const tMachine &Machine, const std::string &ScriptId,
                               std::vector<std::unique_ptr<tActn>> &Actions)
{
    std::vector<std::unique_ptr<tHistoryEvent>> events;
    for (const std::unique_ptr<tActn> &actn : Actions)
        events.push_back(tHistoryEvent::CreateEvent(false, "User", ScriptId, Machine.MachineId, Machine.CommPort,
                                                    *actn, &tHistory::NoCallback));
    int added = 0;
    AddPendingEvents(events, added);
    Actions.clear();
    StartNextEvent(Machine.CommPort, TSayTo::User);
}

void tHistory::QueueSendAllPrgs()
{
    queueAll(*this, tActnPrgSnd::ClassRef(), "Send All", true);
}

void tHistory::QueueSaveAllPrgs()
{
    queueAll(*this, tActnPrgRec::ClassRef(), "Save All", false);
}

void tHistory::QueueSendSelectedPrgs()
{
    // The last argument is the selection mode: 0 goes with sending and 1 with saving, here, in the
    // single-program calls and in RePromptEvent.
    queueSelected(*this, tActnPrgSnd::ClassRef(), "Send Programs", 0);
}

void tHistory::QueueSaveSelectedPrgs()
{
    queueSelected(*this, tActnPrgRec::ClassRef(), "Save Programs", 1);
}

void tHistory::QueueSendAPrg()
{
    queueOne(*this, tActnPrgSnd::ClassRef(), "Send a Prog", 0);
}

void tHistory::QueueSaveAPrg()
{
    queueOne(*this, tActnPrgRec::ClassRef(), "Save a Prog", 1);
}

void tHistory::QueuePromptedPoll()
{
    const std::unique_ptr<tMachine> machine = pickMachine();
    if (!machine)
        return;
    std::unique_ptr<tActn> actn;
    tActn::SelectActn(machine.get(), actn, *machine->GetEcr());
    // No action chosen means nothing to queue.
    if (!actn)
        return;
    std::vector<std::unique_ptr<tActn>> actions;
    actions.push_back(std::move(actn));
    QueueUserEvents(*machine, "Prompted", actions);
}

// Returns true only when Event has been replaced by the newly stored one. On every false return
// the caller keeps the event it passed in.
bool tHistory::RePromptEvent(std::unique_ptr<tHistoryEvent> &Event, const tMachine &Machine)
{
    // Points into Event, so Event must not be replaced before the last use of this pointer.
    const tActn *old = Event ? Event->GetActn() : nullptr;
    tEcr *ecr = Machine.GetEcr();
    if (!old || !ecr)
        return false;
    std::unique_ptr<tActn> actn = tActn::CreateActn(old->ClassType(), &Machine, *ecr);
    if (auto *prgActn = dynamic_cast<tActnPrg *>(actn.get())) {
        const std::unique_ptr<tEcrPrg> prg = ecr->SelectAPrg(old->InheritsFrom(tActnPrgSnd::ClassRef()) ? 0 : 1);
        if (!prg)
            return false;
        prgActn->SetPrg(*prg);
    } else if (auto *rptActn = dynamic_cast<tActnRpt *>(actn.get())) {
        const std::unique_ptr<tEcrRpt> rpt = ecr->SelectARpt();
        if (!rpt || !rpt->MntRptOpts())
            return false;
        rptActn->SetRpt(*rpt);
    } else {
        // Only program and report actions can be chosen anew; other kinds are refused.
        return false;
    }
    std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(
        false, "User", Event->ScriptId, Machine.MachineId, Machine.CommPort, *actn, &tHistory::NoCallback);
    AddPending(*event);
    // Read back by id, so the caller gets the event as the pending store holds it.
    std::unique_ptr<tHistoryEvent> stored = LoadPendingEvent(event->HisEvId);
    if (!stored)
        return false;
    Event = std::move(stored);
    return true;
}
