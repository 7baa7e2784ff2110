/*
 * Describes reports made of count and total pairs as lists of lines, and derives from one list the
 * table columns, the reading of the buffer and the typed rules for a column. A line with a Range
 * stands for that many numbered pairs, and its flags say which half has no column or no bytes.
 * PairLineName builds the names for all three uses, so they agree. The order of the lines is the
 * order of the pairs in the record, so moving or dropping a line shifts the reading of those after
 * it.
 */
#include "models/sam6500/reports/pair_reports.h"

#include <algorithm>
#include <iterator>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam6500 {

using namespace db;

namespace {

// A float column, for counts kept with decimals and for numbers with many digits: with a divisor
// of 100 a raw count of 250 is 2.5.
constexpr FieldType kHundredths = ftFloat;

// Pairs 0 to 70 of the financial record.
const TPairLine financialLines[] = {
    {"Plus PLU", 0, 0, 100, 100, kHundredths},
    {"Minus PLU", 0, 0, 100, 100, kHundredths},
    {"Adjusted", 0, 0, 100, 100, kHundredths},
    {"NonTax", 0, kCountNotStored},
    {"Tax Sales ", 4, kCountNotStored},
    {"Tax ", 4, kCountNotStored},
    {"TaxExempt", 4, kCountNotStored, 1, 100, kCounts, ftCurrency, "Tax Exempt "},
    {"Eat In"},
    {"Take Out"},
    {"Drive Thru"},
    {"PrcntDisc", 10, 0, 1, 100, kCounts, ftCurrency, "Percent Disc "},
    {"Net Sales"},
    {"CreditTax", 4, 0, 1, 100, kCounts, ftCurrency, "Credit Tax "},
    {"FS Credit", 0, kCountNotStored},
    {"Return"},
    {"Err Correct", 0, 0, 1, 100, kCounts, ftCurrency, "Error Correct"},
    {"Prev Void", 0, 0, 1, 100, kCounts, ftCurrency, "Previous Void"},
    {"Void Mode"},
    {"Cancel"},
    {"Gross Sales", 0, kCountNotStored},
    {"Cash Sales"},
    {"Check Sales"},
    {"RA"},
    {"PO"},
    {"Hash TTL"},
    {"Audaction"},
    // One pair's bytes read as two halves: the count, then the total.
    {"No Sale", 0, kNoTotalBytes},
    // Up to 15 digits: a number column keeps them exactly.
    {"Non Add", 0, kNoCountBytes, 1, 1, kCounts, kHundredths},
    {"CashInDrwr", 0, kCountNotStored, 1, 100, kCounts, ftCurrency, "Cash In Drawer"},
    {"ChkInDrwr", 0, 0, 1, 100, kCounts, ftCurrency, "Check In Drawer"},
    {"FS In Drawer"},
    {"ChgSales", 8, 0, 1, 100, kCounts, ftCurrency, "Charge Sales "},
    {"Foreign ", 2, kCountNotStored, 1, 100, kCounts, kHundredths},
    {"Drawer", 0, kCountNotStored},
    {"Promo", 0, kTotalNotStored},
    {"Waste"},
    {"Train"},
    {"Bal Forward", 0, 0, 1, 100, kCounts, ftCurrency, "Balance Forward"},
    {"Guests"},
    {"PBal"},
    {"Checks Paid"},
    {"Service"},
    {"Charge Tip"},
};

// Pairs 80 to 82, after nine pairs the table does not keep.
const TPairLine financialDecLines[] = {
    {"Cash Dec", 0, kCountNotStored},
    {"Check Dec", 0, kCountNotStored},
    {"FS Dec", 0, kCountNotStored},
};

// The main section of a cashier record.
const TPairLine cashierLines[] = {
    {"Customer", 0, kNoTotalBytes},
    {"Net Sale", 0, kNoCountBytes},
    {"Non Tax", 0, kCountNotStored},
    {"TaxSales ", 4, kCountNotStored, 1, 100, kCounts, ftCurrency, "Taxable Sales "},
    {"Tax ", 4, kCountNotStored},
    {"TaxExmpt ", 4, kCountNotStored, 1, 100, kCounts, ftCurrency, "Tax Exempt "},
    {"TaxCrdt ", 4, 0, 1, 100, kCounts, ftCurrency, "Tax Credit "},
    {"Eat In"},
    {"Take Out"},
    {"Drive Thru"},
    {"PrctDisc ", 10, 0, 1, 100, kCounts, ftCurrency, "Percent Discount "},
    {"Gross Sales", 0, kCountNotStored},
    {"Cash Sales", 0, kCountNotStored},
    {"Check Sales", 0, kCountNotStored},
    {"Csh In Drwr", 0, kCountNotStored, 1, 100, kCounts, ftCurrency, "Cash in Drawer"},
    {"Chk In Drwr", 0, 0, 1, 100, kCounts, ftCurrency, "Check In Drawer"},
    {"FS In Drwr", 0, 0, 1, 100, kCounts, ftCurrency, "FS In Drawer"},
    {"ChgSales ", 8, 0, 1, 100, kCounts, ftCurrency, "Charge Sales "},
    {"Foreign ", 2, kCountNotStored},
    {"Drawer", 0, kCountNotStored},
    {"Return"},
    {"Err Correct", 0, 0, 1, 100, kCounts, ftCurrency, "Error Correct"},
    {"Prev Void", 0, 0, 1, 100, kCounts, ftCurrency, "Previous Void"},
    {"Void Mode"},
    {"Cancel"},
    {"RA"},
    {"PO"},
    {"Audaction"},
    {"Hash"},
    {"No Sale", 0, kNoTotalBytes},
    // Up to 15 digits: a number column keeps them exactly.
    {"NonAddNum", 0, kNoCountBytes, 1, 1, kCounts, kHundredths, "Non Add Number"},
    {"Promo", 0, kTotalNotStored},
    {"Waste", 0, kTotalNotStored},
    {"Training"},
    {"Bal Forward", 0, 0, 1, 100, kCounts, ftCurrency, "Balance Forward"},
    {"Guests", 0, kTotalNotStored},
    {"PBal"},
    {"Checks Paid"},
    {"Service"},
    {"Charge Tip"},
    {"MM"},
    {"Future Use ", 2},
};

// One line covers 31 pairs, so the daily table gets 62 columns besides "Poll Id"; the 48 pairs of
// timeLines give 96.
const TPairLine dayLines[] = {{"Day ", 31}};
const TPairLine timeLines[] = {{"Time ", 48}};

// Gives the former column name, to be appended to the current one after a semicolon, as in "Err
// Correct Count;Error Correct Count". A line without an OldName adds nothing.
std::string oldColumn(const TPairLine &Line, int Number, const char *Suffix)
{
    return Line.OldName ? ";" + PairLineName(Line.OldName, Line.Range, Number) + Suffix : std::string();
}

} // namespace

std::vector<TColDef> PairColumns(std::span<const TPairLine> Lines)
{
    std::vector<TColDef> columns;
    // A Range of 0 means a single pair without a number, so the limit is raised to 1 to let the
    // loop run once.
    for (const TPairLine &line : Lines)
        for (int n = 1; n <= std::max<int>(line.Range, 1); ++n) {
            const std::string name = PairLineName(line.Name, line.Range, n);
            // Either flag drops the column, whether the count is merely not kept or has no bytes
            // at all. "No Sale", with kNoTotalBytes, therefore gives "No Sale Count" alone.
            if (!(line.Flags & (kCountNotStored | kNoCountBytes)))
                columns.push_back({name + " Count" + oldColumn(line, n, " Count"), line.CountType});
            if (!(line.Flags & (kTotalNotStored | kNoTotalBytes)))
                columns.push_back({name + " Total" + oldColumn(line, n, " Total"), line.TotalType});
        }
    return columns;
}

void SwapWithNext(std::vector<TColDef> &Columns, const std::string &First)
{
    // Compares just the part before the semicolon, so First is the current name even where a
    // former one follows. A name without a semicolon is compared whole.
    const auto it = std::find_if(Columns.begin(), Columns.end(),
                                 [&](const TColDef &c) { return c.Name.substr(0, c.Name.find(';')) == First; });
    // A name that is not found, or that stands last, leaves the order as it is.
    if (it != Columns.end() && std::next(it) != Columns.end())
        std::iter_swap(it, std::next(it));
}

namespace {

TableDef define(std::vector<TColDef> Columns)
{
    // "Poll Id" is the whole key, so a poll has one row and all its pairs lie side by side in it.
    Columns.insert(Columns.begin(), {"Poll Id", ftInteger});
    return TTableDefBuilder().Columns(Columns).Primary("Poll Id").Def();
}

} // namespace

std::string PairLineName(const char *Name, std::uint8_t Range, int Number)
{
    // A Range of 1 or more numbers the name, so a line with Range 1 would still be named
    // differently from one with 0.
    return Range == 0 ? std::string(Name) : NumberedColumn(Name, Number, 2);
}

TableDef PairTableDef(std::span<const TPairLine> Lines)
{
    return define(PairColumns(Lines));
}

void PairLinesFromBuf(tEcrRptSam &Rpt, std::span<const TPairLine> Lines, db::Table &Table, const TBlockBuf &Buf,
                      std::int16_t &Pos, std::uint8_t CountLen, std::uint8_t TotalLen)
{
    // Pos runs on from pair to pair, and no line has an offset of its own. Lines whose halves are
    // not stored are passed on too, with their flags, because their place in the record still
    // counts.
    for (const TPairLine &line : Lines)
        for (int n = 1; n <= std::max<int>(line.Range, 1); ++n)
            Rpt.CountTotalFromBuf(Table, Buf, Pos, PairLineName(line.Name, line.Range, n), line.Flags, CountLen,
                                  TotalLen, line.CountDivisor, line.TotalDivisor);
}

namespace {

// The decimals of a divisor that is a power of ten.
std::uint8_t decimalsOf(std::int16_t Divisor)
{
    std::uint8_t decimals = 0;
    // Counts the divisions by ten until 1 is left: 100 gives 2 and 1 gives 0.
    for (; Divisor > 1; Divisor /= 10)
        ++decimals;
    return decimals;
}

TTypedRule pairRule(std::uint8_t Len, std::int16_t Divisor)
{
    const std::uint8_t decimals = decimalsOf(Divisor);
    // The offset is 0 and the name empty because PairLineRules has already matched the column; the
    // rule describes just the width and scale. A divisor of 100 gives two decimals, truncated, and
    // a divisor of 1 leaves the number unscaled.
    return FieldReadRule({0, Len, TRecordCodec::BcdSigned, "", decimals,
                           decimals > 0 ? TRecordScale::Truncate : TRecordScale::None});
}

} // namespace

std::vector<TTypedRule> PairLineRules(std::span<const TPairLine> Lines, std::string_view Column,
                                      std::uint8_t CountLen, std::uint8_t TotalLen)
{
    // Stays empty for a column that no line produces, which the caller has to expect.
    std::vector<TTypedRule> rules;
    for (const TPairLine &line : Lines)
        for (int n = 1; n <= std::max<int>(line.Range, 1); ++n) {
            const std::string name = PairLineName(line.Name, line.Range, n);
            // The same flag tests as in PairColumns, so a half without a column gets no rule.
            // Column has to be the current name, since the former one is not compared.
            if (!(line.Flags & (kCountNotStored | kNoCountBytes)) && Column == name + " Count")
                rules.push_back(pairRule(CountLen, line.CountDivisor));
            if (!(line.Flags & (kTotalNotStored | kNoTotalBytes)) && Column == name + " Total")
                rules.push_back(pairRule(TotalLen, line.TotalDivisor));
        }
    return rules;
}

// The spans refer to constant arrays that last as long as the program, so callers may keep them.
std::span<const TPairLine> FinancialLines() { return financialLines; }
std::span<const TPairLine> FinancialDecLines() { return financialDecLines; }
std::span<const TPairLine> DailyLines() { return dayLines; }
std::span<const TPairLine> CashierLines() { return cashierLines; }
std::span<const TPairLine> TimeLines() { return timeLines; }

const TableDef &FinancialRptTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> columns = PairColumns(financialLines);
        const std::vector<TColDef> dec = PairColumns(financialDecLines);
        // The declared amounts join the same row although their pairs do not directly follow the
        // others in the record. A reader has to move Pos past the nine pairs between the two
        // lists.
        columns.insert(columns.end(), dec.begin(), dec.end());
        // "Non Add Total" comes before "No Sale Count" in the table.
        SwapWithNext(columns, "No Sale Count");
        // Done last, since "Poll Id" goes in front once the columns have their final order.
        return define(std::move(columns));
    }();
    return def;
}

const TableDef &DailyRptTable()
{
    // Built once, on the first call; the column list needs no reordering, so PairTableDef is
    // enough.
    static const TableDef def = PairTableDef(dayLines);
    return def;
}

const TableDef &TimeRptTable()
{
    static const TableDef def = PairTableDef(timeLines);
    return def;
}

} // namespace sam6500
