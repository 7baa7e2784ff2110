/*
 * Turns polled report records into table rows and lists the report classes with their metadata. A
 * class usually lets tEcrRptSam650::BufToRec decode the record by its layout, then adds what the
 * record lacks, such as names looked up in the program tables. Records that do not map to one row,
 * such as the later group record and the clerk times, are taken apart by their own class, which
 * posts the rows in between itself. The SetSQL methods name the columns by which stored rows are
 * grouped and summed. The financial report also carries values from earlier lines to later ones,
 * so its lines must arrive in order.
 */
#include "framework/ecr.h"
#include "framework/ecr_fnct.h"
#include "framework/wire_codecs.h"
#include "models/sam650/reports/records.h"
#include "models/sam650/reports/reports.h"
#include "models/sam650/reports/tables.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam650;

// The family's report class list: one row per report class.
namespace {

// The rows below are static data that the class list refers to by name, so they must be defined
// before the list is expanded. Variants of a report for later firmware keep its number, name and
// table and change the layout. The number alone does not identify a row: 2 is shared by the PLU
// and PLU By Group reports.
const TRptInfo fncl{0, "Financial", "TQrEcrRptSam650Financial", FinancialRptTable, kFnclRptRecord, "Index", 1};
const TRptInfo timeRpt{1, "Time", "TQrEcrRptSam650Time", TimeRptTable, kCountTotalRptRecord, "Index", 1};
const TRptInfo plu{2, "PLU", "TQrEcrRptSam650PLU", PluRptTable, kPluRptRecord, "Index", 1};
const TRptInfo plu024{2, "PLU", "TQrEcrRptSam650PLU", PluRptTable, kPlu024RptRecord, "Index", 1};
const TRptInfo pluByGroup{2, "PLU By Group", "TQrEcrRptSam650PLUByGroup", PluByGroupRptTable, kPluRptRecord,
                          "Index", 1};
const TRptInfo pluByGroup024{2, "PLU By Group", "TQrEcrRptSam650PLUByGroup", PluByGroupRptTable,
                             kPlu024RptRecord, "Index", 1};
// No index column is given, because the clerk classes fill "Index" themselves.
const TRptInfo clrk{3, "Clerk", "TQrEcrRptSam650Clerk", ClerkRptTable, kCountTotalRptRecord};
const TRptInfo grp{4, "Group", "TQrEcrRptSam650Group", GroupRptTable, kGroupRptRecord, "Index", 1};
// Neither layout nor index column is given: one record yields many rows, which the class decodes
// itself and whose rules it supplies in PolledRules.
const TRptInfo grp023{4, "Group", "TQrEcrRptSam650Group", GroupRptTable};
const TRptInfo day{5, "Daily", "TQrEcrRptSam650Daily", DailyRptTable, kCountTotalRptRecord, "Index", 1};
const TRptInfo stk{6, "Stock", "TQrEcrRptSam650Stock", StockRptTable, kStockRptRecord, "Index", 1};
const TRptInfo stk024{6, "Stock", "TQrEcrRptSam650Stock", StockRptTable, kStock024RptRecord, "Index", 1};
const TRptInfo clrkTm{7, "Clerk Time", "TQrEcrRptSam650ClerkTime", ClerkTimeRptTable};
const TRptInfo opnTbl{8, "Open Table", "TQrEcrRptSam650OpenTable", OpenTableRptTable, kOpenTableRptRecord,
                      "Index", 1};
const TRptInfo opnTbl023{8, "Open Table", "TQrEcrRptSam650OpenTable", OpenTableRptTable, kOpenTable023RptRecord,
                         "Index", 1};

// The name of an index of the PLU table, not of a column in the report. PLU look-ups pass it
// because they search by code, whereas the look-ups with an empty index name search by number.
constexpr const char *kPluCodeIndex = "PLU Code";

// Financial lines with a meaning of their own.
constexpr int kItemsLine = 3;
constexpr int kCustomersLine = 25;
constexpr int kAvgItemsLine = 80;
constexpr int kAvgAmountLine = 81;
constexpr int kGrandLine = 74;
constexpr int kLateGrandLine = 82;
constexpr int kTotalsHour = 24;
constexpr int kDaysInMonth = 31;

// For example, 1234 becomes 12.34.
double fromCents(std::int64_t Cents)
{
    return plat::Currency::FromUnits(Cents, 2).ToDouble();
}

// Returns null when the owner is null or not a tEcr, so callers must test the result. The
// const_cast is needed because the owner arrives as const while the result is a non-const model.
tEcr *modelOf(const TComponent *Owner)
{
    return dynamic_cast<tEcr *>(const_cast<TComponent *>(Owner));
}

std::string twoDigitText(std::int64_t Value)
{
    const std::string text = std::to_string(Value);
    return text.size() < 2 ? "0" + text : text;
}

// Value in decimal, padded on the left with "0" to Width characters.
std::string padded(std::int64_t Value, std::size_t Width)
{
    std::string text = std::to_string(Value);
    if (text.size() < Width)
        text.insert(0, Width - text.size(), '0');
    return text;
}

} // namespace

// class, base, row
#define SAM650_REPORTS(X)                                                                          \
    X(tEcrRptSam650Clrk, tEcrRptSam650, clrk)                                                      \
    X(tEcrRptSam650Clrk023, tEcrRptSam650Clrk, clrk)                                               \
    X(tEcrRptSam650ClrkTm, tEcrRptSam650, clrkTm)                                                  \
    X(tEcrRptSam650Day, tEcrRptSam650, day)                                                        \
    X(tEcrRptSam650Fncl, tEcrRptSam650, fncl)                                                      \
    X(tEcrRptSam650Grp, tEcrRptSam650, grp)                                                        \
    X(tEcrRptSam650Grp023, tEcrRptSam650Grp, grp023)                                               \
    X(tEcrRptSam650OpnTbl, tEcrRptSam650, opnTbl)                                                  \
    X(tEcrRptSam650OpnTbl023, tEcrRptSam650OpnTbl, opnTbl023)                                      \
    X(tEcrRptSam650Plu, tEcrRptSam650, plu)                                                        \
    X(tEcrRptSam650PluByGroup, tEcrRptSam650Plu, pluByGroup)                                       \
    X(tEcrRptSam650Plu024, tEcrRptSam650Plu, plu024)                                               \
    X(tEcrRptSam650PluByGroup024, tEcrRptSam650PluByGroup, pluByGroup024)                          \
    X(tEcrRptSam650Stk, tEcrRptSam650, stk)                                                        \
    X(tEcrRptSam650Stk024, tEcrRptSam650Stk, stk024)                                               \
    X(tEcrRptSam650Time, tEcrRptSam650, timeRpt)

// The list is expanded twice, here to implement the classes and below to build their rows. A new
// report needs one line in the list, and the two expansions cannot drift apart.
SAM650_REPORTS(IMPLEMENT_LISTED_CLASS)

namespace {
const TRptClassRow reportRows[] = {SAM650_REPORTS(LISTED_CLASS_ROW)};
} // namespace

// The span points into reportRows, which has static storage, so it stays valid for as long as the
// program runs.
const std::span<const TRptClassRow> kSam650Reports = reportRows;

namespace sam650 {

// Reads a number whose decimal digits are year, month and day, two each. Padding restores zeros
// lost at the front: 51231 becomes "051231", the 31st of December 2005.
plat::TDateTime ClerkTimeDate(std::int64_t Number)
{
    // Zero would give month 0 and day 0, which is no date. It is replaced by 101, which pads to
    // "000101" and so becomes the 1st of January 2000.
    const std::string text = padded(Number == 0 ? 101 : Number, 6);
    return plat::EncodeDate(2000 + std::stoi(text.substr(0, 2)), std::stoi(text.substr(2, 2)),
                            std::stoi(text.substr(4, 2)));
}

// Digits are hours and minutes: 930 becomes "0930" and so 9:30, and 5 becomes "0005", five minutes
// past midnight.
plat::TDateTime ClerkTimeTime(std::int64_t Number)
{
    const std::string text = padded(Number, 4);
    return plat::EncodeTime(std::stoi(text.substr(0, 2)), std::stoi(text.substr(2, 2)), 0, 0);
}

// The hours are not padded and may exceed 24, since this is a duration: 7 and 5 give "7:05".
std::string WorkTimeText(std::int64_t Hours, std::int64_t Minutes)
{
    return std::to_string(Hours) + ":" + twoDigitText(Minutes);
}

} // namespace sam650

// ---------------------------------------------------------------------------
// Financial

void tEcrRptSam650Fncl::StartPoll()
{
    FItemCents = 0;
    FCustomerCents = 0;
    FCustomers = 0;
}

void tEcrRptSam650Fncl::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    // Lines are numbered from 1 and continue through RecordIndex, so the line constants hold
    // whichever block a record arrives in.
    const std::int32_t line = RecordIndex(Index) + 1;
    const std::int64_t count = LeNumFromBuf(Buf, Pos, 4, true);
    Table.FieldByName("Count").SetAsFloat(line <= kItemsLine ? fromCents(count) : double(count));
    Table.FieldByName("Description").SetAsString(PrgText(FamilyPrg("FnclDesc"), "", line, "Descriptor"));
    Table.FieldByName("Type").SetAsInteger(2);

    const std::string rom = modelOf(Owner()) ? modelOf(Owner())->RomName() : std::string();
    const int grand = rom == " 5.5" || rom == "650R - 1.7" ? kLateGrandLine : kGrandLine;
    if (line == grand)
        Table.FieldByName("Description").SetAsString("GRAND");
    // The raw count is kept in hundredths so that the average can be worked out in whole numbers.
    if (line == kItemsLine)
        FItemCents = count;
    if (line == kCustomersLine) {
        // The customers line gives both divisors and dividend: its count is the number of
        // customers, and its total, 4 bytes into the record, is the amount to be shared among
        // them.
        FCustomerCents = LeNumFromBuf(Buf, Pos + 4, 8, true);
        FCustomers = count;
    }
    if (line == kAvgItemsLine) {
        Table.FieldByName("Description").SetAsString("AVG ITEM/CUST");
        // Replaces the polled count with items per customer. Integer division drops the remainder:
        // 1000 hundredths over 3 customers gives 333, stored as 3.33. With no customers the
        // division is skipped and the polled count stays.
        if (FCustomers != 0)
            Table.FieldByName("Count").SetAsFloat(fromCents(FItemCents / FCustomers));
    }
    if (line == kAvgAmountLine) {
        Table.FieldByName("Description").SetAsString("AVG $/CUST");
        // The same calculation for the amount: 10000 cents over 7 customers give 1428, stored as
        // 14.28.
        if (FCustomers != 0)
            Table.FieldByName("Total").SetAsFloat(fromCents(FCustomerCents / FCustomers));
    }
}

std::vector<TTypedRule> tEcrRptSam650Fncl::PolledRules(const std::string &Column)
{
    // "Count" is missing from the report's own layout, so the separate count fields are added;
    // otherwise no rule would be found for a column that BufToRec fills.
    return LayoutRules({RptInfo()->Layout, kFnclCountFields}, Column);
}

// ---------------------------------------------------------------------------
// Time and daily

void tEcrRptSam650Time::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    const std::int32_t hour = RecordIndex(Index);
    const std::string h = std::to_string(hour);
    // Records 0 to 23 are hours and record 24 is the total. Hour 9 reads "9:00 - 9:59", without a
    // leading zero.
    Table.FieldByName("Descriptor").SetAsString(hour == kTotalsHour ? "TOTALS:" : h + ":00 - " + h + ":59");
}

void tEcrRptSam650Day::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    const std::int32_t day = RecordIndex(Index) + 1;
    // Record 30 becomes "Day 31" and record 31 the total, as the register keeps 31 days whatever
    // the month.
    Table.FieldByName("Description").SetAsString(day <= kDaysInMonth ? "Day " + std::to_string(day) : "Total");
}

std::string tEcrRptSam650Day::GetOptFrmClass() { return "TfmEcrRptOptSam650Day"; }

// ---------------------------------------------------------------------------
// PLU and stock

void tEcrRptSam650Plu::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // The base call must come first, because the look-up uses the "PLU Code" it has just stored.
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    Table.FieldByName("Description")
        .SetAsString(PrgText(FamilyPrg("Plu"), kPluCodeIndex, Table.FieldByName("PLU Code").AsFloat(), "Description"));
}

void tEcrRptSam650Plu::SetSQLGroupList()
{
    tEcrRptSam650::SetSQLGroupList();
    // The assignment replaces whatever the base class put in the list. The same holds for the
    // other SetSQL methods, so the base call adds no columns to the result.
    SQLGroupList = {"PLU Code"};
}

void tEcrRptSam650Plu::SetSQLFieldsList()
{
    tEcrRptSam650::SetSQLFieldsList();
    // Holds the grouping columns plus the summed ones. The three lists must agree: SQL wants a
    // selected column to be either grouped or summed, so a column added here also belongs in one
    // of the other two.
    SQLFieldsList = {"PLU Code", "Count", "Total"};
}

void tEcrRptSam650Plu::SetSQLSumFieldsList()
{
    tEcrRptSam650::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Count", "Total"};
}

void tEcrRptSam650Plu024::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // Calls tEcrRptSam650 directly and passes over tEcrRptSam650Plu, whose look-up would overwrite
    // the name that came with the record.
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
}

// The PLU's group, and its description when the record has none of its own.
void tEcrRptSam650PluByGroup::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                       std::int16_t Index)
{
    // Skips the direct base class here, since the row found for the group also supplies the
    // description and a second look-up would be wasted.
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    const db::Table *pluRow = StorePluGroup(Table);
    Table.FieldByName("Description").SetAsString(pluRow ? pluRow->FieldByName("Description").AsString() : "");
}

// Copies the first of the PLU's three groups into the report row and returns the program row for
// further use. When the code has no program row it returns null and leaves "Group Number" unset.
// "PLU Code" must already be stored.
db::Table *tEcrRptSam650PluByGroup::StorePluGroup(db::Table &Table)
{
    db::Table *pluRow = PrgRow(FamilyPrg("Plu"), kPluCodeIndex, Table.FieldByName("PLU Code").AsFloat());
    if (pluRow)
        Table.FieldByName("Group Number").SetAsInteger(pluRow->FieldByName("Group 1").AsInteger());
    return pluRow;
}

void tEcrRptSam650PluByGroup::SetSQLGroupList()
{
    tEcrRptSam650Plu::SetSQLGroupList();
    SQLGroupList = {"Group Number", "PLU Code"};
}

void tEcrRptSam650PluByGroup::SetSQLFieldsList()
{
    tEcrRptSam650Plu::SetSQLFieldsList();
    SQLFieldsList = {"Group Number", "PLU Code", "Count", "Total"};
}

void tEcrRptSam650PluByGroup::SetSQLSumFieldsList()
{
    tEcrRptSam650Plu::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Count", "Total"};
}

void tEcrRptSam650PluByGroup024::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                          std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    // The returned row is not needed, as the description came with the record; a PLU without a
    // program row therefore still shows its name.
    StorePluGroup(Table);
}

void tEcrRptSam650Stk::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    Table.FieldByName("Description")
        .SetAsString(PrgText(FamilyPrg("Plu"), kPluCodeIndex, Table.FieldByName("PLU Code").AsFloat(), "Description"));
}

std::string tEcrRptSam650Stk::GetOptFrmClass() { return "TfmEcrRptOptSam650Stock"; }

void tEcrRptSam650Stk024::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // Passes over tEcrRptSam650Stk for the same reason as the PLU report: the record has its own
    // name.
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
}

// ---------------------------------------------------------------------------
// Clerk

void tEcrRptSam650Clrk::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    // Uses the index within the block and not RecordIndex, because a block belongs to one clerk
    // and the line numbers start again at 1 with the next block. BlkNum serves as the clerk's
    // number.
    const std::int32_t line = Index + 1;
    Table.FieldByName("Clerk Num").SetAsInteger(BlkNum);
    Table.FieldByName("Index").SetAsInteger(line);
    Table.FieldByName("Clerk Name").SetAsString(PrgText(FamilyPrg("Clrk"), "", BlkNum, "Description"));
    Table.FieldByName("Description").SetAsString(PrgText(FamilyPrg("CshrDesc"), "", line, "Descriptor"));
}

void tEcrRptSam650Clrk::SetSQLGroupList()
{
    tEcrRptSam650::SetSQLGroupList();
    // Names are grouped along with their numbers so that they may be selected without being
    // summed.
    SQLGroupList = {"Clerk Num", "Index", "Clerk Name", "Description"};
}

void tEcrRptSam650Clrk::SetSQLFieldsList()
{
    tEcrRptSam650::SetSQLFieldsList();
    SQLFieldsList = {"Clerk Num", "Index", "Clerk Name", "Description", "Count", "Total"};
}

void tEcrRptSam650Clrk::SetSQLSumFieldsList()
{
    tEcrRptSam650::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Count", "Total"};
}

// Record 0 is the clerk's name; the lines follow from record 1.
void tEcrRptSam650Clrk023::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // The base conversion is not called, as it works with one layout and this block holds two
    // kinds of record. The poll id must therefore be set here.
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Clerk Num").SetAsInteger(BlkNum);
    Table.FieldByName("Index").SetAsInteger(Index);
    if (Index == 0) {
        // The name takes 12 bytes, as do count and total together (4 + 8), so both kinds of record
        // fit the same record size.
        RecordFromBuf(kClerkNameRecord, Table, Buf, Pos, GetPrgRecSize());
        // The name row gets an empty description and zero amounts, so it adds nothing to the sums.
        Table.FieldByName("Description").SetAsString("");
        Table.FieldByName("Count").SetAsFloat(0);
        Table.FieldByName("Total").SetAsFloat(0);
        return;
    }
    RecordFromBuf(kCountTotalRptRecord, Table, Buf, Pos, GetPrgRecSize());
    Table.FieldByName("Clerk Name").SetAsString("");
    Table.FieldByName("Description").SetAsString(PrgText(FamilyPrg("CshrDesc"), "", Index, "Descriptor"));
}

std::int16_t tEcrRptSam650Clrk023::GetMaxRecsInBlk()
{
    // Adds the name record to the clerk's lines: 40 lines make 41 records in the block.
    return std::int16_t(RecsPerBlk + 1);
}

// ---------------------------------------------------------------------------
// Group

void tEcrRptSam650Grp::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    TGroupPrgFields groups;
    // The model says which program class holds the group names. When the owner is no model or the
    // class stays empty, the description is left blank.
    if (tEcr *model = modelOf(Owner()))
        model->GetGroupPrgFields(groups);
    // The look-up key is the row's "Index", which must have been filled by the base call above.
    Table.FieldByName("Description")
        .SetAsString(groups.PrgClass.empty()
                         ? std::string()
                         : PrgText(groups.PrgClass, "", Table.FieldByName("Index").AsInteger(), "Description"));
}

// The record's entries become rows 1 to n - 1, the totals row n; each row
// but the last is posted here, the last by the caller.
void tEcrRptSam650Grp023::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    const std::int32_t rows = RecsPerBlk;
    // The table must already be in a new row on entry, which the first entry fills. Posting and
    // appending after each entry leaves a fresh row open for the next one, and finally for the
    // totals. With one row in the block the loop does not run and just the totals are stored.
    for (std::int32_t k = 1; k < rows; ++k) {
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Index").SetAsInteger(k);
        RecordFromBuf(kGroupEntry, Table, Buf, Pos + kGroupEntryBytes * (k - 1), kGroupEntryBytes);
        Table.Post();
        Table.Append();
    }
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Index").SetAsInteger(rows);
    Table.FieldByName("Description").SetAsString("Totals");
    // The totals follow the last entry: with 100 rows they start at byte 24 * 99 = 2376.
    RecordFromBuf(kGroupTotalsEntry, Table, Buf, Pos + kGroupEntryBytes * (rows - 1), RecordSize(kGroupTotalsEntry));
}

std::int16_t tEcrRptSam650Grp023::GetPrgRecSize()
{
    const std::int32_t entries = RecsPerBlk;
    // The totals entry takes 12 bytes and each group 24, so 100 rows make 12 + 24 * 99 = 2388
    // bytes.
    const std::int32_t size = 12 + kGroupEntryBytes * (entries - 1);
    // The row count is refused before BufToRec uses it to step through the buffer. At least the
    // totals must be present, and the record must fit between the head and tail of a block. The
    // upper limit in the message is the size formula solved for the number of rows.
    if (entries < 1 || size > kBlockBufSize - kHeadBytes - kTailBytes)
        throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(entries) + " groups\r" +
                           "  expecting: 1 to " +
                           std::to_string((kBlockBufSize - kHeadBytes - kTailBytes - 12) / kGroupEntryBytes + 1));
    return std::int16_t(size);
}

// The whole block counts as a single record, so BufToRec runs once and makes the rows itself.
std::int16_t tEcrRptSam650Grp023::GetMaxRecsInBlk() { return 1; }

std::vector<TTypedRule> tEcrRptSam650Grp023::PolledRules(const std::string &Column)
{
    // The report's row has no layout, so the rules come from the two entry layouts that BufToRec
    // decodes.
    return LayoutRules({kGroupEntry, kGroupTotalsEntry}, Column);
}

// ---------------------------------------------------------------------------
// Clerk time

// Record layout: a date number (4 bytes) per clock entry, a time number (2
// bytes) per entry, the work hours (2 bytes), the work minutes and the index byte.
void tEcrRptSam650ClrkTm::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const int entries = ClockEntries();
    // The offsets follow from the number of entries. With 20 entries the dates fill bytes 0 to 79,
    // the times 80 to 119 and the hours 120 and 121, with the minutes at 122 and the index at 123.
    const int kTimes = 4 * entries, kHours = 6 * entries, kMinutes = kHours + 2, kIndex = kHours + 3;
    const std::int32_t clerk = RecordIndex(Index) + 1;
    const std::string name = PrgText(FamilyPrg("Clrk"), "", clerk, "Description");
    for (int n = 1; n <= entries; ++n) {
        // The caller has opened the first row and posts the last one, so a row is finished here
        // just before the next entry begins.
        if (n > 1) {
            Table.Post();
            Table.Append();
        }
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Clerk").SetAsInteger(clerk);
        Table.FieldByName("Clerk Name").SetAsString(name);
        Table.FieldByName("Number").SetAsInteger(n);
        // An unused entry with date 0 still gets a row, dated by ClerkTimeDate's substitute for
        // zero.
        Table.FieldByName("Date").SetAsDateTime(ClerkTimeDate(LeNumFromBuf(Buf, Pos + 4 * (n - 1), 4, false)));
        Table.FieldByName("Time").SetAsDateTime(
            ClerkTimeTime(wire::BinFromBuf(Buf, Pos + kTimes + 2 * (n - 1), 2, false, false)));
    }
    const std::int64_t hours = wire::BinFromBuf(Buf, Pos + kHours, 2, false, false);
    const std::int64_t minutes = Buf[Pos + kMinutes];
    // Runs after the loop, so the work time lands on the row of the last entry alone. Summing
    // "Work Minute" over a clerk's rows then counts it once; setting it inside the loop would
    // multiply it by the number of entries.
    Table.FieldByName("Work Time").SetAsString(WorkTimeText(hours, minutes));
    // For example, 7 hours and 5 minutes are stored as 425.
    Table.FieldByName("Work Minute").SetAsInteger(std::int32_t(hours * 60 + minutes));
    Table.FieldByName("Index").SetAsInteger(Buf[Pos + kIndex]);
}

int tEcrRptSam650ClrkTm::ClockEntries() { return 20; }
// Six bytes per entry, plus two for the hours, one for the minutes and one for the index: 124
// bytes for 20 entries. It must change together with the offsets in BufToRec.
std::int16_t tEcrRptSam650ClrkTm::GetPrgRecSize() { return std::int16_t(6 * ClockEntries() + 4); }
std::string tEcrRptSam650ClrkTm::GetOptFrmClass() { return "TfmEcrRptOptSam650ClerkTime"; }

// The clock entries are dates and times, the work time a text and the
// minutes it makes; the index is a field of its own.
std::vector<TTypedRule> tEcrRptSam650ClrkTm::PolledRules(const std::string &Column)
{
    return LayoutRules({kClerkTimeIndexField}, Column);
}

void tEcrRptSam650ClrkTm::SetSQLGroupList()
{
    tEcrRptSam650::SetSQLGroupList();
    SQLGroupList = {"Clerk", "Number", "Clerk Name"};
}

void tEcrRptSam650ClrkTm::SetSQLFieldsList()
{
    tEcrRptSam650::SetSQLFieldsList();
    SQLFieldsList = {"Clerk", "Number", "Clerk Name", "Work Minute"};
}

void tEcrRptSam650ClrkTm::SetSQLSumFieldsList()
{
    tEcrRptSam650::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Work Minute"};
}

// ---------------------------------------------------------------------------
// Open table

void tEcrRptSam650OpnTbl::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    // The record carries just the clerk's number, so the name is looked up once the base call has
    // stored that number.
    Table.FieldByName("Clerk Name")
        .SetAsString(PrgText(FamilyPrg("Clrk"), "", Table.FieldByName("Clerk Num").AsInteger(), "Description"));
}

std::string tEcrRptSam650OpnTbl::GetOptFrmClass() { return "TfmEcrRptOptSam650OpenTable"; }

void tEcrRptSam650OpnTbl::SetSQLGroupList()
{
    tEcrRptSam650::SetSQLGroupList();
    // "Index" is among the grouping columns, so two records for the same table and clerk stay
    // apart when their indexes differ.
    SQLGroupList = {"Table Num", "Clerk Num", "Clerk Name", "Index"};
}

void tEcrRptSam650OpnTbl::SetSQLFieldsList()
{
    tEcrRptSam650::SetSQLFieldsList();
    SQLFieldsList = {"Index", "Table Num", "Clerk Num", "Clerk Name", "Total"};
}

void tEcrRptSam650OpnTbl::SetSQLSumFieldsList()
{
    tEcrRptSam650::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Total"};
}

void tEcrRptSam650OpnTbl023::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // The record brings the clerk's name, so the look-up in tEcrRptSam650OpnTbl is passed over; it
    // would replace the polled name with the programmed one.
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
}
