#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/samsung.h"
#include "framework/table_def.h"
#include "framework/typed_rule.h"
#include "platform/db/definitions.h"

// The count and total lines of the reports read as pairs (financial,
// daily, time), declared as data: the table and the decoding both run
// the lines in order.
namespace sam6500 {

// Bits of a line's flags, as the framework's pair reader takes them.
enum : std::uint8_t {
    kCountNotStored = 1,
    kTotalNotStored = 2,
    kNoCountBytes = 4,
    kNoTotalBytes = 8,
};

// Counts hold up to eleven digits with the Z3 area, beyond a long integer:
// they go to number columns, which keep them exactly.
inline constexpr db::FieldType kCounts = db::ftFloat;

struct TPairLine {
    // The line name, or the stem of a numbered range ("Tax Sales ").
    const char *Name;
    // Lines in a range, numbered from 01; 0 for a single line.
    std::uint8_t Range = 0;
    std::uint8_t Flags = 0;
    std::int16_t CountDivisor = 1;
    std::int16_t TotalDivisor = 100;
    db::FieldType CountType = kCounts;
    db::FieldType TotalType = db::ftCurrency;
    // The line's name (or stem) of an earlier table, whose columns an
    // existing table renames; nil when none.
    const char *OldName = nullptr;
};

// The name of line Number (from 1) of a range, else the line's name.
std::string PairLineName(const char *Name, std::uint8_t Range, int Number);

// The stored columns of the lines in order, the count column before the
// total column; a renamed column as "new;old".
std::vector<TColDef> PairColumns(std::span<const TPairLine> Lines);
// Puts the column named First right after the one that follows it.
void SwapWithNext(std::vector<TColDef> &Columns, const std::string &First);

// "Poll Id", then the stored columns of the lines in order, the count
// column before the total column; one primary index on "Poll Id".
db::TableDef PairTableDef(std::span<const TPairLine> Lines);

// Reads the lines from Pos into the row; Pos ends after the last line.
void PairLinesFromBuf(tEcrRptSam &Rpt, std::span<const TPairLine> Lines, db::Table &Table, const TBlockBuf &Buf,
                      std::int16_t &Pos, std::uint8_t CountLen, std::uint8_t TotalLen);

// What the lines bring into Column when a pair is CountLen and TotalLen
// bytes: the signed BCD count or total of its line, in the decimals its
// divisor gives; nothing for a column of no line.
std::vector<TTypedRule> PairLineRules(std::span<const TPairLine> Lines, std::string_view Column,
                                      std::uint8_t CountLen, std::uint8_t TotalLen);

// The financial lines before the nine skipped pairs, and after them.
std::span<const TPairLine> FinancialLines();
std::span<const TPairLine> FinancialDecLines();
const db::TableDef &FinancialRptTable();
// The 72 entries of a cashier record's main section.
std::span<const TPairLine> CashierLines();
std::span<const TPairLine> DailyLines();
std::span<const TPairLine> TimeLines();
const db::TableDef &DailyRptTable();
const db::TableDef &TimeRptTable();

} // namespace sam6500
