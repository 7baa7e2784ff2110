#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "foundation/object.h"
#include "platform/core/datetime.h"

class TMemoryStream;
class tHistoryEvent;

// What the history windows show of an event: its id, machine, kind
// (tHistoryEvent::TypeText), the name of its program or report
// (tHistoryEvent::EventName), status and time.
struct tHistoryRow {
    std::string HisEvId;
    std::string MachineId;
    std::string TypeText;
    std::string EventName;
    std::int32_t Status = 0;
    plat::TDateTime EventTime = 0;

    static tHistoryRow Of(const tHistoryEvent &Event);
};

// Makes the rows of stored events from their streams. The kind and name of
// a row follow its action's class, its model class and its program's or
// report's class alone: the first event of each such set of classes is read
// whole (ReadWhole) and its texts are kept; the others are read past their
// action (ReadEventPastAction), which makes no action, program or report.
// An event whose stream is not the plain form is read whole too, and a
// whole read that raises raises here.
class tHistoryRowReader {
public:
    using TWholeRead = std::function<std::unique_ptr<tHistoryEvent>()>;

    tHistoryRowReader();
    ~tHistoryRowReader();
    tHistoryRowReader(const tHistoryRowReader &) = delete;
    tHistoryRowReader &operator=(const tHistoryRowReader &) = delete;

    // The row of the event whose stored bytes Stream holds, valid until the
    // next Read; ReadWhole reads the same event whole.
    const tHistoryRow &Read(TMemoryStream &Stream, const TWholeRead &ReadWhole);
    // The own fields of the event the last Read read (its action list
    // untouched), valid until the next Read.
    const tHistoryEvent &Fields() const { return *FFields; }

private:
    using TClasses = std::tuple<TClass, TClass, TClass>;

    // Reads the event whole: its row, and its own fields into FFields.
    const tHistoryRow &readWhole(const TWholeRead &ReadWhole);

    std::unique_ptr<tHistoryEvent> FFields;
    tHistoryRow FRow;
    std::map<TClasses, std::pair<std::string, std::string>> FTexts;
};
