/*
 * Turns stored events into display rows while building as few whole events as possible. Read tries
 * the short way through the stream first and looks up the texts by the action's classes; an
 * unreadable form or a new set of classes goes through readWhole. Both ways leave FRow and FFields
 * describing the same event, and the next Read overwrites them.
 */
#include "comms/history_row.h"

#include "comms/actions.h"
#include "comms/history_event.h"
#include "foundation/memory_stream.h"
#include "foundation/object_stream.h"
#include "framework/component.h"

namespace {

// The fields an event's stream carries before its action list.
void copyOwnFields(const tHistoryEvent &From, tHistoryEvent &To)
{
    To.HisEvId = From.HisEvId;
    To.MachineId = From.MachineId;
    To.Mode = From.Mode;
    To.StartedByCalendar = From.StartedByCalendar;
    To.ScheduleId = From.ScheduleId;
    To.ScriptId = From.ScriptId;
    To.State = From.State;
    To.Status = From.Status;
    To.DefRetryCount = From.DefRetryCount;
    To.InitRetryCount = From.InitRetryCount;
    To.EventTime = From.EventTime;
    To.ComPort = From.ComPort;
}

} // namespace

tHistoryRow tHistoryRow::Of(const tHistoryEvent &Event)
{
    return {Event.HisEvId, Event.MachineId, Event.TypeText(), Event.EventName(), Event.Status, Event.EventTime};
}

tHistoryRowReader::tHistoryRowReader() : FFields(CreateComponent<tHistoryEvent>(nullptr)) {}

tHistoryRowReader::~tHistoryRowReader() = default;

const tHistoryRow &tHistoryRowReader::Read(TMemoryStream &Stream, const TWholeRead &ReadWhole)
{
    Stream.Seek(0);
    TObjectStream objects(&Stream, false);
    TStreamedActn actn;
    if (!ReadEventPastAction(objects, *FFields, actn))
        return readWhole(ReadWhole);
    const TClasses classes{actn.Class, actn.EcrClass, actn.FnctClass};
    auto known = FTexts.find(classes);
    if (known == FTexts.end()) {
        // Nothing is cached if this throws, so the next event of these classes is read whole
        // again. The texts are taken from the row it just filled.
        readWhole(ReadWhole);
        FTexts.emplace(classes, std::make_pair(FRow.TypeText, FRow.EventName));
        return FRow;
    }
    FRow.HisEvId = FFields->HisEvId;
    FRow.MachineId = FFields->MachineId;
    FRow.TypeText = known->second.first;
    FRow.EventName = known->second.second;
    FRow.Status = FFields->Status;
    FRow.EventTime = FFields->EventTime;
    return FRow;
}

const tHistoryRow &tHistoryRowReader::readWhole(const TWholeRead &ReadWhole)
{
    const std::unique_ptr<tHistoryEvent> event = ReadWhole();
    // Overwrites whatever the short read left in FFields, so that Fields() matches the row.
    // ReadWhole must return an event, as the result is dereferenced unchecked.
    copyOwnFields(*event, *FFields);
    FRow = tHistoryRow::Of(*event);
    return FRow;
}
