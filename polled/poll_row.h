#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/datetime.h"

namespace db {
class DataSet;
}

// The fields of one AllPolls.DB row that the browser, the export and the
// consolidation read.
struct TPollRow {
    std::int32_t PollId = 0;
    std::string EcrRptClass;
    std::string ReportName;
    std::string EcrClass;
    std::string MachineId;
    plat::TDateTime PollDate = 0;
    plat::TDateTime EcrDate = 0;
    // Decimal texts, empty when blank.
    std::string StoreNumber;
    std::string MachineNumber;
    std::string ZCounter;
    std::string PollType;
    std::string PolledArea;
    // -1 marks the temporary row of a consolidation.
    std::int32_t MiscInfo3 = 0;

    // "Ecr Date", or "Poll Date" when "Ecr Date" is empty.
    plat::TDateTime ReportDate() const { return EcrDate != 0 ? EcrDate : PollDate; }
};

// The current row of a data set over AllPolls.DB.
TPollRow ReadPollRow(const db::DataSet &AllPolls);
// The AllPolls.DB row of a Poll Id; false when there is none.
bool LoadPollRow(std::int32_t PollId, TPollRow &Row);

// Multi-part financial reports of the CRS 3000 register (class names compared
// without regard to case): the financial report, and the part reports that
// follow it.
bool IsFinancialReport(const std::string &EcrRptClass);
bool IsPartReport(const std::string &EcrRptClass);
// Whether the text holds the part without regard to case.
bool ContainsNoCase(const std::string &Text, const std::string &Part);

// The parts of a financial report: the polls of the same machine after it,
// in Poll Id order, while they are part reports (at most five). Temporary
// consolidation rows are never parts.
std::vector<std::int32_t> FinancialPartIds(const TPollRow &Financial);
