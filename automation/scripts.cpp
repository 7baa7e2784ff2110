/*
 * Builds, stores and runs lists of actions for one register model. Run wraps the actions in
 * history events and hands them to the history manager; results come back through ScrptCallBack.
 * Stored scripts pass through one shared tScrptFile, opened on first use and kept until
 * CloseScriptFile, whose index setting and current object are borrowed under ScrptFileBusy.
 * ScrptMachineId must be set before scripts are read for a machine, because ReadScrpt hands it to
 * the action readers. Both windows are installed from outside, and without them Maint returns
 * false and PickScript null.
 */
#include "automation/scripts.h"

#include <algorithm>

#include "automation/stored_objects.h"
#include "comms/actions.h"
#include "comms/busy_flag.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "foundation/global_values.h"
#include "foundation/obj_array.h"
#include "foundation/obj_registry.h"
#include "foundation/object_database.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/cp1252.h"
#include "platform/core/waits.h"

IMPLEMENT_OBJ_CLASS(tScrpt, TComponent)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tScrptFile, TObjectFile)

std::string ScrptMachineId;
bool ScrptFileBusy = false;
bool ScrptLoadBusy = false;

namespace {

// Null means not open. It is set only after the file has opened, and it owns the object until
// CloseScriptFile takes it over.
tScrptFile *scriptFile = nullptr;
TScriptListForm scriptListForm;
TScriptMaintForm scriptMaintForm;

bool sameText(const std::string &a, const std::string &b)
{
    return plat::sameTextNoCase(a, b);
}

} // namespace

// The script ------------------------------------------------------------------------

tScrpt::~tScrpt()
{
    // A callback that has already locked the link keeps TAlive beyond this object, so its pointer
    // is cleared as well; expiry of the weak pointer would not cover that case.
    if (FAlive)
        FAlive->Script = nullptr;
    // An exception that leaves a destructor ends the program, so a failing Clear is swallowed and
    // the array is still deleted.
    try {
        if (Actions)
            Actions->Clear();
    } catch (...) {
    }
    delete Actions;
}

void tScrpt::Create(TComponent *AOwner)
{
    TComponent::Create(AOwner);
    delete Actions;
    Actions = new TArray(tActn::ClassRef(), FindCompareFunc("CompareActns"), 1, 1);
    NextActn = 0;
}

std::unique_ptr<tScrpt> tScrpt::CreateScrpt(TComponent *AOwner, tEcr *Ecr)
{
    // Only the class is kept, so a picked model object can be deleted at once and the caller's Ecr
    // stays the caller's.
    TClass ecrClass = nullptr;
    if (Ecr) {
        ecrClass = Ecr->ClassType();
    } else {
        tEcr *chosen = nullptr;
        tEcr::CreateBySelection(nullptr, chosen);
        if (!chosen)
            throw EUserAbort();
        ecrClass = chosen->ClassType();
        delete chosen;
    }
    std::unique_ptr<tScrpt> script(CreateComponent<tScrpt>(AOwner));
    script->EcrClass = ecrClass;
    return script;
}

std::int32_t tScrpt::ActionCount() const
{
    return Actions ? Actions->Count() : 0;
}

bool tScrpt::Maint(tMachine &Machine)
{
    ScrptMachineId = Machine.MachineId;
    return scriptMaintForm && scriptMaintForm(*this, Machine);
}

// Building the events and queueing them are guarded separately, so that an error in either still
// lets the queued events run. The first error is kept and raised at the end. With 5 actions and an
// error while building the 4th, events 1 to 3 are queued, the port is started and two kEventFailed
// callbacks follow before the error is rethrown.
std::int32_t tScrpt::Run(tMachine &Machine, bool AutoReport, TScrptCallBack CallBack, bool AutoExport,
                         std::uint8_t AppendFile, const std::string &FileName, bool StartedByCalendar,
                         const std::string &ScheduleId, const std::function<void()> &WithQueue)
{
    // The parameter hides the member and is moved from here, so the test below has to ask the
    // member.
    this->CallBack = std::move(CallBack);
    const bool withCallBack = bool(this->CallBack);
    if (!FAlive)
        FAlive = std::make_shared<TAlive>(TAlive{this});
    const std::weak_ptr<TAlive> alive = FAlive;
    const std::int32_t count = ActionCount();
    std::int32_t queued = 0;
    std::exception_ptr failure;
    {
        // The progress window lives in this block, so it is gone before the port is started or a
        // failure is reported.
        std::unique_ptr<TProgressWindow> progress = ShowSaveProgress("Getting Script List");
        std::vector<std::unique_ptr<tHistoryEvent>> events;
        try {
            // Positions in Actions start at 1, as in GetNextActn.
            for (std::int32_t i = 1; i <= count; ++i) {
                auto &actn = static_cast<tActn &>(*Actions->At(i));
                actn.AutoReport = AutoReport;
                actn.AutoExport = AutoExport;
                actn.AppendFile = AppendFile;
                actn.FileName = FileName;
                // Stays empty when no callback was given; such events never reach ScrptCallBack.
                TEventCallback eventCallBack;
                if (withCallBack)
                    eventCallBack = [alive](std::uint8_t Result) {
                        if (const auto link = alive.lock(); link && link->Script)
                            link->Script->ScrptCallBack(Result);
                    };
                std::unique_ptr<tHistoryEvent> event =
                    tHistoryEvent::CreateEvent(StartedByCalendar, ScheduleId, ScrptID, Machine.MachineId,
                                               Machine.CommPort, actn, std::move(eventCallBack));
                // The event may carry an action object of its own, so the options are set there
                // too, whatever CreateEvent took over from actn.
                if (tActn *own = event->GetActn()) {
                    own->AutoReport = AutoReport;
                    own->AutoExport = AutoExport;
                    own->AppendFile = AppendFile;
                    own->FileName = FileName;
                }
                events.push_back(std::move(event));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // The events made so far are queued, a few hundred per commit, with
        // messages processed between the commits.
        try {
            HistoryManager().AddPendingEvents(events, queued, [&](int Added) {
                // The share is of all actions, in whole percent: 300 of 1200 gives 25. Actions
                // that were never built still count in the total.
                if (progress)
                    progress->SetPercent(int(Added * 100 / count));
                plat::RandomPauseProcessing(10);
            }, WithQueue);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // An empty script without an error also starts the port; only a failure with nothing queued
    // leaves it alone.
    if (queued > 0 || !failure)
        HistoryManager().StartNextEvent(Machine.CommPort);
    if (failure) {
        // Queued events report for themselves. The others have no event that could, so they are
        // counted here and the receiver still hears of every action.
        if (withCallBack)
            for (std::int32_t i = queued; i < count; ++i)
                ScrptCallBack(kEventFailed);
        std::rethrow_exception(failure);
    }
    return queued;
}

void tScrpt::ScrptCallBack(std::uint8_t Status)
{
    ++DoneCount;
    if (CallBack)
        CallBack(Status, DoneCount);
}

// NextActn is the position last handed out, 0 before the first. With two actions the calls give 1,
// 2, false and then 1 again, since the end resets it. On false, Actn keeps its old value. The
// options come from this object's fields, which Run does not set.
bool tScrpt::GetNextActn(tActn *&Actn)
{
    NextActn = std::int8_t(NextActn + 1);
    if (NextActn >= 1 && NextActn <= ActionCount()) {
        Actn = static_cast<tActn *>(Actions->At(NextActn));
        Actn->AutoReport = AutoReport;
        Actn->AutoExport = AutoExport;
        Actn->AppendFile = AppendFile;
        Actn->FileName = FileName;
        return true;
    }
    NextActn = 0;
    return false;
}

// The order id, action list, class name must match ReadScrpt, or stored scripts no longer read.
// Options, callback and counts are not written.
void WriteScrpt(const TObject &Obj, TObjectWriter &Writer)
{
    const auto &script = static_cast<const tScrpt &>(Obj);
    Writer.WriteString(script.ScrptID);
    WriteNestedObject(Writer, script.Actions);
    Writer.WriteString(script.EcrClass ? std::string(script.EcrClass->Name) : std::string("tEcr"));
}

void ReadScrpt(TObject &Obj, TObjectReader &Reader)
{
    auto &script = static_cast<tScrpt &>(Obj);
    script.ScrptID = Reader.ReadString();
    // The pointer is cleared along with the old list, so a failed read cannot leave it pointing at
    // freed memory.
    delete script.Actions;
    script.Actions = nullptr;
    try {
        const TActionReaderScope scope(ScrptMachineId);
        std::unique_ptr<TObject> list(ReadNestedObject(Reader));
        // Only an array whose items are tActn or derived from it is taken over; anything else is
        // freed with list, and an empty array takes its place below.
        if (list && list->InheritsFrom(TArray::ClassRef()) && static_cast<TArray &>(*list).ItemClass() &&
            static_cast<TArray &>(*list).ItemClass()->InheritsFrom(tActn::ClassRef()))
            script.Actions = static_cast<TArray *>(list.release());
    } catch (const std::exception &) {
    }
    if (!script.Actions)
        script.Actions = new TArray(tActn::ClassRef(), FindCompareFunc("CompareActns"), 1, 1);
    script.DoneCount = 0;
    try {
        // A name that raises on lookup, or one outside the tEcr family, ends as plain tEcr, the
        // mark by which LoadScriptList skips a script.
        script.EcrClass = FindStreamableClass(Reader.ReadString());
        if (!script.EcrClass->InheritsFrom(tEcr::ClassRef()))
            script.EcrClass = tEcr::ClassRef();
    } catch (const std::exception &) {
        script.EcrClass = tEcr::ClassRef();
    }
}

// The file --------------------------------------------------------------------------

tScrptFile::tScrptFile(TObjectDatabase &Database) : TObjectFile(Database, "Scripts", tScrpt::ClassRef()) {}

void tScrptFile::ObjectToFields(const TObject &Obj)
{
    const std::string &id = static_cast<const tScrpt &>(Obj).ScrptID;
    if (id.size() > kMaxAutomationIdLength)
        throw EIdTooLong("Script ID \"" + id + "\" is longer than 31 characters");
    FieldByName("ScrptId").SetAsString(id);
}

void tScrptFile::FieldsToObject(TObject &Obj)
{
    static_cast<tScrpt &>(Obj).ScrptID = FieldByName("ScrptId").GetAsString();
}

void tScrptFile::DefineFields()
{
    AddField("ScrptId", fkString, 32);
}

void tScrptFile::DefineIndexes()
{
    // Index and field share one name because the stored-object helpers use the index name to reach
    // the key field too.
    AddIndex("ScrptId", 3, {"ScrptId"});
}

tScrptFile &OpenScriptFile()
{
    if (scriptFile)
        return *scriptFile;
    OpenObjectDatabase();
    // If opening raises, the local owner frees the file and scriptFile stays null, so the next
    // call tries again.
    auto file = std::make_unique<tScrptFile>(*ObjectDatabase);
    OpenObjectFile(*file);
    scriptFile = file.release();
    return *scriptFile;
}

void CloseScriptFile()
{
    ScrptMachineId.clear();
    if (!scriptFile)
        return;
    // Ownership moves to a local and the global is cleared before closing, so even a close that
    // raises frees the file and leaves no stale pointer.
    std::unique_ptr<tScrptFile> file(scriptFile);
    scriptFile = nullptr;
    CloseObjectFile(*file);
}

void LoadScriptList(std::vector<std::string> &List, const tEcr *Ecr)
{
    // Messages are processed between records, so other code can run in the middle of this walk;
    // the flag marks the file as in use until the end.
    const TBusyFlagHold busy(ScrptFileBusy, "ScrptFileBusy");
    const std::unique_ptr<TWaitWindow> wait = ShowWaitMessage("Loading Scripts...");
    plat::Application::ProcessMessages();
    tScrptFile &file = OpenScriptFile();
    file.SetIndexName("ScrptId");
    for (bool more = file.FirstKey(); more; more = file.NextKey()) {
        plat::Application::ProcessMessages();
        // Read from the key field before the object is loaded, so the log can name a script that
        // does not read.
        const std::string id = file.FieldByName("ScrptId").GetAsString();
        TClass ecrClass = nullptr;
        try {
            file.LoadCurrent();
            ecrClass = static_cast<const tScrpt &>(file.GetCurrent()).EcrClass;
        } catch (const std::exception &e) {
            SayQueueProblem("Script " + id + " could not be read: " + e.what(), TSayTo::Log);
            continue;
        }
        // A script of a model this program does not know stays stored.
        if (ecrClass == tEcr::ClassRef() || (Ecr && ecrClass != Ecr->ClassType()))
            continue;
        if (std::none_of(List.begin(), List.end(), [&](const std::string &listed) { return sameText(listed, id); }))
            List.push_back(id);
    }
    file.SetCurrent(nullptr);
}

std::unique_ptr<tScrpt> FindScript(const std::string &Id)
{
    // The cast relies on this file being created for tScrpt objects; a null result passes through
    // as null.
    return std::unique_ptr<tScrpt>(static_cast<tScrpt *>(
        FindStoredObject(OpenScriptFile(), ScrptFileBusy, "ScrptFileBusy", "ScrptId", Id).release()));
}

bool ScriptStored(const std::string &Id)
{
    return HasStoredObject(OpenScriptFile(), ScrptFileBusy, "ScrptFileBusy", "ScrptId", Id);
}

void SetScriptListForm(TScriptListForm Form)
{
    scriptListForm = std::move(Form);
}

void SetScriptMaintForm(TScriptMaintForm Form)
{
    scriptMaintForm = std::move(Form);
}

std::unique_ptr<tScrpt> PickScript(tMachine &Machine, tEcr &Ecr, int Mode)
{
    ScrptMachineId = Machine.MachineId;
    tScrptFile *file = nullptr;
    {
        // The flag covers only the opening and is released before the list window is shown.
        const TBusyFlagHold busy(ScrptFileBusy, "ScrptFileBusy");
        file = &OpenScriptFile();
    }
    if (!scriptListForm)
        return nullptr;
    return scriptListForm(Ecr, Machine, *file, Mode);
}
