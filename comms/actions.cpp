/*
 * Carries the work of a session, a program to send or receive or a report to poll, between owners
 * as objects copied by writing them to a stream and reading them back. The Read and Write
 * procedures fix the stored layout, and readOwned decides which model object a nested program or
 * report joins. It takes that from process-wide state: the machine id set by TActionReaderScope,
 * or the loan that lends at the moment. Both count only if set before the read starts, and lenders
 * must end in reverse order of their start.
 */
#include "comms/actions.h"

#include "comms/busy_flag.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/errors.h"
#include "framework/machine.h"

IMPLEMENT_OBJ_CLASS(tActn, TObject)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tActnPrg, tActn)
IMPLEMENT_OBJ_CLASS(tActnPrgSnd, tActnPrg)
IMPLEMENT_OBJ_CLASS(tActnPrgRec, tActnPrg)
IMPLEMENT_OBJ_CLASS(tActnRpt, tActn)

namespace {

std::string actionMachineId;
bool actionReaderBusy = false;
TActionPicker actionPicker;
// The loan that lends now, nil when none does. Each lender keeps the one before it in FPrevious,
// so they form a stack.
TActionModelLoan *modelLoan = nullptr;

// Moves Fnct into the model object Ecr (nothing without one).
void joinModel(tEcrFnct &Fnct, tEcr *Ecr)
{
    if (Ecr)
        Fnct.SetOwner(Ecr);
}

// A copy of Fnct owned by the model object of Machine.
template <class T>
T *copyInto(const T &Fnct, const tMachine *Machine)
{
    if (!Machine)
        throw EInOutError("The action has no machine");
    const TStreamEcrScope scope(Machine->GetEcr());
    T *copy = CloneAs(&Fnct);
    joinModel(*copy, Machine->GetEcr());
    return copy;
}

// The machine a freshly read action runs on: the one ActionMachineId names.
// A stored machine that does not read is none: the action still reads, and
// whoever runs it finds the machine and says why it cannot.
tMachine *readerMachine()
{
    if (actionMachineId.empty())
        return nullptr;
    try {
        return FindMachine(actionMachineId);
    } catch (const EMachineUnreadable &) {
        return nullptr;
    }
}

// Reads the nested program or report of a descendant into Fnct, joining the
// model object of the machine named by ActionMachineId (the action's own
// copy), or the lent model object of its class.
template <class T>
void readOwned(tActn &Actn, T *&Fnct, TObjectReader &Reader)
{
    tEcr *ecr = nullptr;
    // An action that already has a machine keeps it and reads into that machine's model object.
    // One without is offered to the loan first and its Machine then stays nil, so a lending loan
    // wins even over a machine id in force. Model needs EcrClass, which is why ReadActn has to run
    // before this.
    if (!Actn.Machine && modelLoan) {
        ecr = modelLoan->Model(Actn.EcrClass);
    } else {
        if (!Actn.Machine)
            Actn.Machine = readerMachine();
        ecr = Actn.Machine ? Actn.Machine->GetEcr() : nullptr;
    }
    // Without a model object the scope is given the current StreamEcr, which leaves in force
    // whatever was set before.
    const TStreamEcrScope scope(ecr ? ecr : StreamEcr);
    std::unique_ptr<TObject> obj(ReadNestedObject(Reader));
    // A nil object is accepted and empties Fnct. One of the wrong kind, such as a report inside a
    // send action, raises while obj still owns it, so it is freed and the old Fnct stays.
    if (obj && !obj->InheritsFrom(T::ClassRef()))
        throw EInOutError("Not a " + std::string(T::ClassRef()->Name) + " in " + Actn.ClassName());
    delete Fnct;
    Fnct = static_cast<T *>(obj.release());
    if (Fnct)
        joinModel(*Fnct, ecr);
}

void writeOwned(TObjectWriter &Writer, const TObject *Fnct, const char *Failure)
{
    try {
        WriteNestedObject(Writer, Fnct);
    } catch (const std::exception &) {
        throw EInOutError(Failure);
    }
}

} // namespace

const std::string &ActionMachineId()
{
    return actionMachineId;
}

bool ActionReaderBusy()
{
    return actionReaderBusy;
}

TActionReaderScope::TActionReaderScope(const std::string &MachineId)
{
    // Taken before the id is touched: when the wait ends in an exception, the destructor does not
    // run and the id in force is still the one set before.
    TakeBusyFlag(actionReaderBusy, "ActionReaderBusy");
    FPrevious = actionMachineId;
    actionMachineId = MachineId;
}

TActionReaderScope::~TActionReaderScope()
{
    // The id goes back before the flag is released, so the next scope to take the flag saves the
    // restored id as its FPrevious.
    actionMachineId = FPrevious;
    actionReaderBusy = false;
}

TActionModelLoan::TActionModelLoan(TLending Lending) : FLending(Lending)
{
    if (FLending == TLending::Always) {
        FPrevious = modelLoan;
        modelLoan = this;
    }
}

TActionModelLoan::~TActionModelLoan()
{
    if (FLending == TLending::Always)
        modelLoan = FPrevious;
}

TActionModelLoan::TLend::TLend(TActionModelLoan &Loan) : FPrevious(modelLoan)
{
    modelLoan = &Loan;
}

TActionModelLoan::TLend::~TLend()
{
    modelLoan = FPrevious;
}

tEcr *TActionModelLoan::Model(TClass EcrClass)
{
    if (!EcrClass || !EcrClass->Factory || !EcrClass->InheritsFrom(tEcr::ClassRef()))
        return nullptr;
    auto found = FModels.find(EcrClass);
    if (found == FModels.end())
        found = FModels.emplace(EcrClass, std::unique_ptr<tEcr>(static_cast<tEcr *>(CreateComponent(EcrClass, nullptr))))
                    .first;
    return found->second.get();
}

// tActn -----------------------------------------------------------------------

tActn::~tActn()
{
    delete Machine;
}

std::unique_ptr<tActn> tActn::CreateActn(TClass Cls, const tMachine *AMachine, tEcr &Ecr)
{
    if (!Cls || !Cls->InheritsFrom(tActn::ClassRef()) || !Cls->Factory)
        throw EInOutError("Not an action class");
    std::unique_ptr<tActn> actn(static_cast<tActn *>(Cls->Factory()));
    actn->Create(AMachine, Ecr);
    return actn;
}

void tActn::Create(const tMachine *AMachine, tEcr &Ecr)
{
    delete Machine;
    Machine = AMachine ? CloneAs(AMachine) : nullptr;
    EcrClass = Ecr.ClassType();
    ModelName = Ecr.GetModelName();
}

std::string tActn::GetName()
{
    return {};
}

std::string tActn::GetTitle()
{
    return "UNDEFINED";
}

bool tActn::Choose(tEcr &)
{
    throw plat::EAbstractError("Abstract Error");
}

bool tActn::HasOwner()
{
    throw plat::EAbstractError("Abstract Error");
}

std::string tActn::DispTitle()
{
    const std::string name = GetName();
    return name.empty() ? GetTitle() : GetTitle() + " - " + name;
}

bool tActn::EditActn()
{
    throw plat::EAbstractError("Abstract Error");
}

std::unique_ptr<tActn> tActn::CloneFor(const std::string &MachineId) const
{
    std::unique_ptr<tActn> copy;
    {
        // The scope covers the copy alone, so the busy flag is free again before the fields below
        // are set. While a loan lends, the copy's program or report joins a lent model and the
        // copy gets no machine, whatever MachineId says.
        const TActionReaderScope scope(MachineId);
        copy.reset(CloneAs(this));
    }
    // The stream procedures write none of these fields, so each is carried over by hand. A new
    // option of tActn that copies should keep needs a line here.
    copy->AutoReport = AutoReport;
    copy->AutoExport = AutoExport;
    copy->AppendFile = AppendFile;
    copy->FileName = FileName;
    if (InheritsFrom(tActnRpt::ClassRef()))
        static_cast<tActnRpt &>(*copy).StoredPollId = static_cast<const tActnRpt *>(this)->StoredPollId;
    return copy;
}

void tActn::SelectActn(const tMachine *AMachine, std::unique_ptr<tActn> &Actn, tEcr &Ecr)
{
    // Copies made meanwhile join the machine named here.
    const std::string machineId = AMachine ? AMachine->MachineId : std::string();
    if (!Actn) {
        const std::vector<TClass> classes{tActnPrgSnd::ClassRef(), tActnPrgRec::ClassRef(), tActnRpt::ClassRef()};
        std::unique_ptr<tActn> chosen;
        // No picker and a false answer end alike, with Actn empty. The reset drops an action the
        // picker may have filled in before it answered false.
        if (!actionPicker || !actionPicker(Ecr, machineId, classes, chosen))
            chosen.reset();
        Actn = std::move(chosen);
        return;
    }
    if (!Actn->Choose(Ecr))
        Actn.reset();
}

void SetActionPicker(TActionPicker Picker)
{
    actionPicker = std::move(Picker);
}

// Program actions ---------------------------------------------------------------

tActnPrg::~tActnPrg()
{
    delete Prg;
    Prg = nullptr;
}

std::string tActnPrg::GetName()
{
    return Prg ? Prg->PrgName() : std::string();
}

bool tActnPrg::HasOwner()
{
    return Prg && Prg->Owner();
}

bool tActnPrg::EditActn()
{
    return Prg && Prg->MntPrgOpts();
}

void tActnPrg::SetPrg(const tEcrPrg &APrg)
{
    // The copy is complete before the old program is freed, so a failed copy leaves Prg as it was,
    // and APrg may even be the program held here.
    tEcrPrg *copy = copyInto(APrg, Machine);
    delete Prg;
    Prg = copy;
}

bool tActnPrg::choosePrg(tEcr &Ecr, int Mode)
{
    // The old program is freed as soon as the pick returns, also when nothing was chosen. After a
    // false answer Prg is therefore nil or the new program with its options not confirmed, not the
    // former one.
    std::unique_ptr<tEcrPrg> chosen = Ecr.SelectAPrg(Mode);
    delete Prg;
    Prg = chosen.release();
    return Prg && Prg->MntPrgOpts();
}

std::string tActnPrgSnd::GetTitle()
{
    return "PROGRAM SEND";
}

bool tActnPrgSnd::Choose(tEcr &Ecr)
{
    return choosePrg(Ecr, 0);
}

std::string tActnPrgRec::GetTitle()
{
    return "PROGRAM RECEIVE";
}

bool tActnPrgRec::Choose(tEcr &Ecr)
{
    return choosePrg(Ecr, 1);
}

// Report action -------------------------------------------------------------------

tActnRpt::~tActnRpt()
{
    delete Rpt;
    Rpt = nullptr;
}

std::string tActnRpt::GetName()
{
    return Rpt ? Rpt->RptName() : std::string();
}

std::string tActnRpt::GetTitle()
{
    return "REPORT POLL";
}

bool tActnRpt::Choose(tEcr &Ecr)
{
    std::unique_ptr<tEcrRpt> chosen = Ecr.SelectARpt();
    delete Rpt;
    Rpt = chosen.release();
    return Rpt && Rpt->MntRptOpts();
}

bool tActnRpt::HasOwner()
{
    return Rpt && Rpt->Owner();
}

bool tActnRpt::EditActn()
{
    return Rpt && Rpt->MntRptOpts();
}

void tActnRpt::SetRpt(const tEcrRpt &ARpt)
{
    tEcrRpt *copy = copyInto(ARpt, Machine);
    delete Rpt;
    Rpt = copy;
}

// Streams ---------------------------------------------------------------------------

void WriteActn(const TObject &Obj, TObjectWriter &Writer)
{
    // The order, model name then class name, is what readActnFields expects; a change here must be
    // matched there, and SkipNestedActn reads through it too.
    const auto &actn = static_cast<const tActn &>(Obj);
    Writer.WriteString(actn.ModelName);
    Writer.WriteString(actn.EcrClass ? actn.EcrClass->Name : "");
}

namespace {

// Reads an action's own fields: its model name (into ModelName, unless nil)
// and its model class.
TClass readActnFields(TObjectReader &Reader, std::string *ModelName)
{
    std::string modelName = Reader.ReadString();
    if (ModelName)
        *ModelName = std::move(modelName);
    return FindStreamableClass(Reader.ReadString());
}

} // namespace

void ReadActn(TObject &Obj, TObjectReader &Reader)
{
    auto &actn = static_cast<tActn &>(Obj);
    actn.EcrClass = readActnFields(Reader, &actn.ModelName);
}

bool SkipNestedActn(TObjectReader &Reader, TStreamedActn &Actn)
{
    const TStreamedHeader actn = ReadNestedHeader(Reader);
    if (!actn.Entry || !actn.Entry->Class()->Factory)
        return false;
    const TObjectReadProc readActn = actn.Entry->GetReadProc(actn.Version);
    // The kind is told by the read procedure registered for the stored version, not by the class,
    // because the procedure fixes which bytes follow. A plain ReadActn matches no branch and gives
    // false.
    TClass owned = nullptr;
    if (readActn == ReadActnRpt)
        owned = tEcrRpt::ClassRef();
    else if (readActn == ReadActnPrgSnd || readActn == ReadActnPrgRec)
        owned = tEcrPrg::ClassRef();
    else
        return false;
    Actn.Class = actn.Entry->Class();
    Actn.EcrClass = readActnFields(Reader, nullptr);
    const TStreamedHeader fnct = ReadNestedHeader(Reader);
    Actn.FnctClass = fnct.Entry ? fnct.Entry->Class() : nullptr;
    if (!fnct.Entry)
        return true;
    // The same kind check as in readOwned, but answered with false, so that a whole read can raise
    // its own error.
    if (!Actn.FnctClass->Factory || !Actn.FnctClass->InheritsFrom(owned))
        return false;
    const TObjectReadProc readFnct = fnct.Entry->GetReadProc(fnct.Version);
    if (readFnct == ReadPrg)
        SkipPrg(Reader);
    else if (readFnct == ReadRpt)
        SkipRpt(Reader);
    else
        return false;
    return true;
}

void WriteActnPrgSnd(const TObject &Obj, TObjectWriter &Writer)
{
    WriteActn(Obj, Writer);
    writeOwned(Writer, static_cast<const tActnPrg &>(Obj).Prg, "Could not write prog (send action)");
}

void ReadActnPrgSnd(TObject &Obj, TObjectReader &Reader)
{
    ReadActn(Obj, Reader);
    auto &actn = static_cast<tActnPrg &>(Obj);
    readOwned(actn, actn.Prg, Reader);
}

void WriteActnPrgRec(const TObject &Obj, TObjectWriter &Writer)
{
    WriteActn(Obj, Writer);
    writeOwned(Writer, static_cast<const tActnPrg &>(Obj).Prg, "Could not write prog (save)");
}

void ReadActnPrgRec(TObject &Obj, TObjectReader &Reader)
{
    ReadActnPrgSnd(Obj, Reader);
}

void WriteActnRpt(const TObject &Obj, TObjectWriter &Writer)
{
    WriteActn(Obj, Writer);
    // Written without writeOwned, so a failure here keeps its own message where the program
    // actions replace it.
    WriteNestedObject(Writer, static_cast<const tActnRpt &>(Obj).Rpt);
}

void ReadActnRpt(TObject &Obj, TObjectReader &Reader)
{
    ReadActn(Obj, Reader);
    auto &actn = static_cast<tActnRpt &>(Obj);
    readOwned(actn, actn.Rpt, Reader);
}
