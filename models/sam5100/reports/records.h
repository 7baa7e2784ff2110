#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/block_buf.h"
#include "framework/record_layout.h"

class tEcrFnct;

namespace sam5100 {

// Report records: signed 4-byte fields in two's complement (read through the
// report object's number codec). Every class but Open Table has
//   0  4  count
//   4  4  amount in hundredths
//   8  4  12-byte records only: amount high part in units of 10,000,000
// The Open Table record is a clerk byte and a 4-byte amount in hundredths.
struct TRptRecord {
    std::int64_t Count = 0;
    // The amount in hundredths, the high part included (exact).
    std::int64_t Cents = 0;
};
TRptRecord ReadRptRecord(tEcrFnct &Fnct, const TBlockBuf &Buf, std::int32_t Pos, std::int32_t RecSize);
// What that record brings into Column: the count ("Count"), whole or in
// hundredths where a report keeps it so, and the amount ("Amount") in
// hundredths with the 12-byte record's high part; nothing for another column.
std::vector<TTypedRule> RptRecordRules(std::string_view Column);

// The Open Table record as a layout: the clerk byte, the amount in hundredths.
extern const TRecordLayout kOpenTblRecord;

// Hundredths as the floating value a money column keeps.
double CentsToAmount(std::int64_t Cents);

// The Time report's period text: "Totals" for period 24, else "9:00-10:00".
std::string TimePeriodName(std::int64_t Period);

} // namespace sam5100
