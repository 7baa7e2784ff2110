/*
 * Builds queued transfer events, each owning a list with one action, and converts them to and from
 * their stored form. WriteHistoryEvent and readEventFields share one field order, and both the
 * full read and the read that skips the action go through readEventFields. What the stream leaves
 * out (callback, last try, last failure and some action settings) travels separately:
 * tEventOptions::Of takes it from an event, and RestoreInto puts it back into a copy once that
 * copy has its action. MachineId has to be set before an action is cloned or read, since both
 * depend on it.
 */
#include "comms/history_event.h"

#include <cstdlib>

#include "comms/actions.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "foundation/obj_persist.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "framework/errors.h"

IMPLEMENT_OBJ_CLASS(tHistoryEvent, TComponent)

tHistoryEvent::~tHistoryEvent()
{
    delete Actions;
}

std::unique_ptr<tHistoryEvent> tHistoryEvent::CreateEvent(bool StartedByCalendar, const std::string &ScheduleId,
                                                          const std::string &ScriptId, const std::string &MachineId,
                                                          const std::string &ComPort, const tActn &Action,
                                                          TEventCallback Callback)
{
    tHistory &history = HistoryManager();
    std::unique_ptr<tHistoryEvent> event(CreateComponent<tHistoryEvent>(nullptr));
    event->Callback = std::move(Callback);
    event->MachineId = MachineId;
    event->EventTime = plat::Now();
    event->ScriptId = ScriptId;
    event->StartedByCalendar = StartedByCalendar;
    event->ScheduleId = ScheduleId;
    event->Status = HesPending;
    event->State = HesPending;
    event->InitRetryCount = -1;
    event->DefRetryCount = -1;
    event->Mode = ComPort;
    event->ComPort = ComPort;
    event->LastTry = 0;
    event->HisEvId = history.NextPendingId();
    // Comes after MachineId is set, because SetActn clones the action for the event's current
    // machine.
    event->SetActn(Action);
    return event;
}

void tHistoryEvent::SetActn(const tActn &Action)
{
    // The clone is made before the old list is deleted, so Action may be the event's own current
    // action, and an exception while cloning leaves the old list in place.
    std::unique_ptr<tActn> copy = Action.CloneFor(MachineId);
    // The item class is the clone's own class rather than plain tActn; ReadEventPastAction later
    // checks the stored action against it.
    auto list = std::make_unique<TArray>(copy->ClassType(), FindCompareFunc("CompareActns"), 1, 1);
    list->Add(copy.release());
    delete Actions;
    Actions = list.release();
}

tActn *tHistoryEvent::GetActn() const
{
    if (!Actions || Actions->Count() == 0)
        return nullptr;
    // TArray counts from 1, so the single action is at index 1.
    return static_cast<tActn *>(Actions->At(1));
}

std::string tHistoryEvent::TypeText() const
{
    const tActn *actn = GetActn();
    if (actn && actn->InheritsFrom(tActnRpt::ClassRef()))
        return "Report";
    if (actn && actn->InheritsFrom(tActnPrgSnd::ClassRef()))
        return "Program Send";
    // Whatever is neither a report nor a send ends here, including an event without an action.
    return "Program Receive";
}

std::string tHistoryEvent::EventName() const
{
    tActn *actn = GetActn();
    return actn ? actn->GetName() : std::string();
}

tEventOptions tEventOptions::Of(const tHistoryEvent &Event)
{
    tEventOptions options;
    options.Callback = Event.Callback;
    options.LastTry = Event.LastTry;
    options.LastFailure = Event.LastFailure;
    // Without an action the action settings keep their defaults; the callback, last try and last
    // failure are still taken.
    if (const tActn *actn = Event.GetActn()) {
        options.AutoReport = actn->AutoReport;
        options.AutoExport = actn->AutoExport;
        options.AppendFile = actn->AppendFile;
        options.FileName = actn->FileName;
        if (actn->InheritsFrom(tActnRpt::ClassRef()))
            options.StoredPollId = static_cast<const tActnRpt *>(actn)->StoredPollId;
    }
    return options;
}

// Needs the action list to be in place already: without an action, the action settings are skipped
// silently.
void tEventOptions::RestoreInto(tHistoryEvent &Event) const
{
    Event.Callback = Callback;
    Event.LastTry = LastTry;
    Event.LastFailure = LastFailure;
    if (tActn *actn = Event.GetActn()) {
        actn->AutoReport = AutoReport;
        actn->AutoExport = AutoExport;
        actn->AppendFile = AppendFile;
        actn->FileName = FileName;
        if (actn->InheritsFrom(tActnRpt::ClassRef()))
            static_cast<tActnRpt *>(actn)->StoredPollId = StoredPollId;
    }
}

std::string ZeroPad(long long Number, int Width)
{
    // Negating in unsigned arithmetic keeps the most negative long long from overflowing. The sign
    // is dropped: -42 with Width 6 gives "000042", and 1234567 with Width 6 stays "1234567".
    const unsigned long long magnitude =
        Number < 0 ? 0ULL - static_cast<unsigned long long>(Number) : static_cast<unsigned long long>(Number);
    std::string text = std::to_string(magnitude);
    if (int(text.size()) < Width)
        text.insert(0, std::size_t(Width) - text.size(), '0');
    return text;
}

void WriteHistoryEvent(const TObject &Obj, TObjectWriter &Writer)
{
    const auto &event = static_cast<const tHistoryEvent &>(Obj);
    Writer.WriteString(event.HisEvId);
    Writer.WriteString(event.MachineId);
    Writer.WriteString(event.Mode);
    Writer.WriteBoolean(event.StartedByCalendar);
    Writer.WriteString(event.ScheduleId);
    Writer.WriteString(event.ScriptId);
    Writer.WriteInteger(event.State);
    Writer.WriteInteger(event.Status);
    Writer.WriteInteger(event.DefRetryCount);
    Writer.WriteInteger(event.InitRetryCount);
    Writer.WriteFloat(event.EventTime);
    Writer.WriteString(event.ComPort);
    try {
        // Any standard exception from the nested write is replaced by one fixed message; failures
        // in the fields above pass through unchanged.
        WriteNestedObject(Writer, event.Actions);
    } catch (const std::exception &) {
        throw EInOutError("could not write action");
    }
}

namespace {

// Reads the event's own fields, those before its action list.
void readEventFields(tHistoryEvent &event, TObjectReader &Reader)
{
    // The order is the stored format and must match WriteHistoryEvent. State, Status and the two
    // retry counts are neighbouring integers, so swapping two of them would raise no error and
    // just exchange their values.
    event.HisEvId = Reader.ReadString();
    event.MachineId = Reader.ReadString();
    event.Mode = Reader.ReadString();
    event.StartedByCalendar = Reader.ReadBoolean();
    event.ScheduleId = Reader.ReadString();
    event.ScriptId = Reader.ReadString();
    event.State = Reader.ReadInteger();
    event.Status = Reader.ReadInteger();
    event.DefRetryCount = Reader.ReadInteger();
    event.InitRetryCount = Reader.ReadInteger();
    event.EventTime = Reader.ReadFloat();
    event.ComPort = Reader.ReadString();
}

// Whether the item class is one an event's action list may have.
bool actionListClass(TClass ItemClass)
{
    return ItemClass && ItemClass->InheritsFrom(tActn::ClassRef());
}

} // namespace

void ReadHistoryEvent(TObject &Obj, TObjectReader &Reader)
{
    auto &event = static_cast<tHistoryEvent &>(Obj);
    readEventFields(event, Reader);
    delete event.Actions;
    // Cleared before the nested read, which can throw; otherwise the destructor would delete the
    // old list a second time.
    event.Actions = nullptr;
    const TActionReaderScope scope(event.MachineId);
    std::unique_ptr<TObject> list(ReadNestedObject(Reader));
    // A nil list is accepted and leaves the event without an action. The TArray test has to come
    // first, since the cast after it relies on it. On a refusal the list is freed and Actions
    // stays nil.
    if (list && (!list->InheritsFrom(TArray::ClassRef()) || !actionListClass(static_cast<TArray &>(*list).ItemClass())))
        throw EInOutError("Not an action list");
    event.Actions = static_cast<TArray *>(list.release());
}

bool ReadEventPastAction(TObjectStream &Objects, tHistoryEvent &Event, TStreamedActn &Actn)
{
    TObjectReader &reader = Objects.Reader();
    try {
        const TStreamedHeader event = Objects.ReadHeader();
        // Comparing the read procedure as well as the class ensures that this stored version has
        // the layout readEventFields expects.
        if (!event.Entry || event.Entry->Class() != tHistoryEvent::ClassRef() ||
            event.Entry->GetReadProc(event.Version) != ReadHistoryEvent)
            return false;
        // Event is overwritten from here on, even when a later check returns false, so its fields
        // count only after a true result.
        readEventFields(Event, reader);
        // The list as the array's read procedure of version 1 reads it,
        // holding one action: one it takes without growing, unsorted or not.
        const TStreamedHeader list = ReadNestedHeader(reader);
        if (!list.Entry || list.Entry->Class() != TArray::ClassRef() || list.Version != 1)
            return false;
        const TStreamedArrayHeader array = ReadArrayHeader(reader);
        // A list as SetActn builds it, count 1 and capacity 1, passes; an empty list or one with
        // two actions returns false.
        if (array.Count != 1 || array.Capacity < 1 || !actionListClass(array.ItemClass))
            return false;
        // The skip fills Actn, so it must run before Actn.Class is tested; a class derived from
        // the list's item class is accepted too.
        return SkipNestedActn(reader, Actn) && Actn.Class->InheritsFrom(array.ItemClass);
    } catch (const std::exception &) {
        return false;
    }
}
