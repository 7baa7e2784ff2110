#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/db/value.h"
#include "polled/poll_row.h"

class tEcrRpt;
namespace db {
class Table;
}

// The ranges of a consolidation, as the "Consolidation Ranges" dialog gives them.
struct TConsolidateRanges {
    plat::TDateTime BeginDate = 0;   // whole days
    plat::TDateTime StopDate = 0;
    std::int32_t FirstStore = 0, LastStore = 0;
    std::int32_t FirstMachine = 0, LastMachine = 0;
    std::string PollType = "ALL";     // "ALL", "X", "Z"
    std::string PolledArea = "ALL";   // "ALL", "AREA 1" to "AREA 5"
};

// Reports whose polls cannot be summed (class names and model classes
// compared without regard to case).
bool CannotBeConsolidated(const TPollRow &Poll);

// A query text with its parameters in order.
struct TSqlText {
    std::string SQL;
    db::Values Params;
};

// The polls of the clicked poll's report class in the ranges (never a
// temporary consolidation row), in Poll Id order.
TSqlText PollQuery(const TPollRow &Clicked, const TConsolidateRanges &Ranges);
std::vector<std::int32_t> QualifyingPolls(const TPollRow &Clicked, const TConsolidateRanges &Ranges);

// The consolidation query over the report's detail table (open, for its
// definition): the report's SQL lists, or without a field list the table's
// own fields, over the polls of PollQuery. Summed columns are named
// "SUM OF " and the field name.
TSqlText ConsolidationQuery(tEcrRpt &Rpt, const db::Table &Detail, const TPollRow &Clicked,
                            const TConsolidateRanges &Ranges);

// One consolidated poll while it lives: stored in one short transaction with
// its AllPolls.DB row ("Misc Info 3" = -1, the ranges in the header fields)
// record-locked, removed with its detail rows in one transaction.
class TTemporaryPoll {
public:
    // Runs the consolidation query and stores its rows (OnRow runs for each).
    // Columns that cannot be stored are named in ColumnErrors (the rest of
    // the row is kept).
    TTemporaryPoll(tEcrRpt &Rpt, const TPollRow &Clicked, const TConsolidateRanges &Ranges,
                   const std::function<void()> &OnRow = {});
    // Removes the poll when still there; errors are swallowed.
    ~TTemporaryPoll();
    TTemporaryPoll(const TTemporaryPoll &) = delete;
    TTemporaryPoll &operator=(const TTemporaryPoll &) = delete;

    std::int32_t PollId() const { return FPollId; }
    const TPollRow &Row() const { return FRow; }
    int RowCount() const { return FRows; }
    const std::vector<std::string> &ColumnErrors() const { return FColumnErrors; }
    // Removes the poll and its detail rows in one transaction.
    void Remove();

private:
    std::string FTableName;
    std::unique_ptr<db::Table> FLock;
    std::int32_t FPollId = 0;
    TPollRow FRow;
    int FRows = 0;
    std::vector<std::string> FColumnErrors;
};

// Removes every temporary consolidation row that no living consolidation
// holds (one left by a killed process) with its detail rows.
void RemoveLeftoverConsolidations();
