#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "models/sam5200/reports/number_forms.h"

namespace db {
class Table;
}

// SAM5200 report records as data: one row per field (place in the record,
// what it holds, the column it fills), run by one reader.
namespace sam5200 {

enum class TRptFieldKind : std::uint8_t {
    Text,      // Len characters, ending early at a zero byte, byte 253 as "~"
    Unsigned,  // an unsigned little-endian number of Len bytes
    Number,    // a number form
    MPluCode,  // the M PLU code: high part, then the last eight digits
};

struct TRptField {
    std::int16_t Pos;
    std::uint8_t Len;
    TRptFieldKind Kind;
    const char *Column;
    TNumberForm Form = TNumberForm::HundredthsFF;
};

using TRptRecord = std::span<const TRptField>;

// Fills the table's current row from the record at Buf[Base]; Block and
// Record name the record in a damaged-input error.
void RptRecordFromBuf(TRptRecord Record, db::Table &Table, const TBlockBuf &Buf, std::int32_t Base,
                      std::int32_t Block, std::int32_t RecordIndex);

// What a record of fields Record brings into Column: for each number field
// of that column, the range of its bytes (FieldReadRule of an unsigned
// number, FormRule, MPluCodeRule); nothing for a text or another column.
std::vector<TTypedRule> RptRecordRules(TRptRecord Record, std::string_view Column);

extern const TRptRecord kFinancialRptRecord;
extern const TRptRecord kGroupRptRecord, kMGroupRptRecord;
extern const TRptRecord kOpenTableRptRecord, kMOpenTableRptRecord;
extern const TRptRecord kPluRptRecord, kMPluRptRecord;
extern const TRptRecord kPluStockRptRecord, kMPluStockRptRecord;
extern const TRptRecord kPeriodRptRecord;

// The clerk report: the descriptor, then 70 lines of a whole count and a
// split amount (high word first), 12 bytes apart.
inline constexpr int kClerkLines = 70;
inline constexpr int kClerkLineBytes = 12;

} // namespace sam5200
