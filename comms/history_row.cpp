#include "comms/history_row.h"

#include "comms/actions.h"
#include "comms/history_event.h"
#include "foundation/memory_stream.h"
#include "foundation/object_stream.h"
#include "framework/component.h"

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
    if (!ReadEventPastAction(objects, *FFields, actn)) {
        FRow = tHistoryRow::Of(*ReadWhole());
        return FRow;
    }
    const TClasses classes{actn.Class, actn.EcrClass, actn.FnctClass};
    auto known = FTexts.find(classes);
    if (known == FTexts.end()) {
        FRow = tHistoryRow::Of(*ReadWhole());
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
