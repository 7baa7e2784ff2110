/*
 * Lists the report classes of the family and turns each polled record into a table row. The base's
 * BufToTbl appends a row, calls the BufToRec of the class and posts the row. Most versions here
 * first run the base BufToRec, then set the descriptor where the class has its own rule, and end
 * in storeCountAmount. Records are told apart only by their running number in the poll, which
 * RecordIndex gives.
 */
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5100/reports/item_names.h"
#include "models/sam5100/reports/records.h"
#include "models/sam5100/reports/rpt_sam5100.h"
#include "models/sam5100/reports/tables.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam5100;

// The family's report class list: one row per report class.
namespace {

// The number after the key column's name is that of the first record: 1 where the code below uses
// RecordIndex + 1, 0 where it uses RecordIndex as it stands.
const TRptInfo financial{1, "Financial", "TQrEcrRptSam5100Financial", FinancialRptTable, {}, "Item Number", 1};
const TRptInfo timeRpt{2, "Time", "TQrEcrRptSam5100Time", TimeRptTable, {}, "Time Period", 0};
const TRptInfo plu{3, "PLU", "TQrEcrRptSam5100PLU", PluRptTable, {}, "PLU Number", 1, "Descriptor",
                   "tEcrPrgSam5100PLUDesc"};
// No key column is named, because a clerk record needs two numbers; BufToRec fills both itself.
const TRptInfo clerk{4, "Clerk", "TQrEcrRptSam5100Clerk", ClerkRptTable};
const TRptInfo daily{5, "Daily", "TQrEcrRptSam5100Daily", DailyRptTable, {}, "Day", 1};
const TRptInfo group{6, "Group", "TQrEcrRptSam5100Group", GroupRptTable, {}, "Group Number", 0, "Descriptor",
                     "tEcrPrgSam5100GroupDesc"};
// The only row with a layout; it takes the place of a BufToRec of its own and also gives the
// record size.
const TRptInfo openTbl{7, "Open Table", "TQrEcrRptSam5100OpenTable", OpenTblRptTable, kOpenTblRecord, "Number", 1};
// Shares code 3 with the PLU report, since both read the same register report and differ in table
// and form.
const TRptInfo pluByGroup{3, "PLU By Group", "TQrEcrRptSam5100PLUByGroup", PluByGroupRptTable, {}, "PLU Number", 1};

// The record of the PLU whose "PLU Number" 1001 carries the totals.
constexpr std::int32_t kPluTotals = 1001;
// Descriptor of a PLU that the PLU program table does not hold, or of any PLU when there is no
// such table.
constexpr const char *kUndefined = "Undefined";

// Count and amount of an ordinary record; counts in hundredths when Hundredths.
void storeCountAmount(tEcrRptSam5100 &Rpt, db::Table &Table, const TBlockBuf &Buf, std::int16_t Pos, bool Hundredths)
{
    // The record size comes from the report object, so the amount's high part is read just when
    // the records have 12 bytes.
    const TRptRecord r = ReadRptRecord(Rpt, Buf, Pos, Rpt.GetPrgRecSize());
    // With Hundredths a raw count of 1250 is stored as 12.5, without it as 1250.
    Table.FieldByName("Count").SetAsFloat(Hundredths ? double(r.Count) / 100.0 : double(r.Count));
    Table.FieldByName("Amount").SetAsFloat(CentsToAmount(r.Cents));
}

} // namespace

// class, base, row
#define SAM5100_REPORTS(X)                                                                         \
    X(tEcrRptSam5100Financial, tEcrRptSam5100, financial)                                          \
    X(tEcrRptSam5100Time, tEcrRptSam5100, timeRpt)                                                 \
    X(tEcrRptSam5100PLU, tEcrRptSam5100, plu)                                                      \
    X(tEcrRptSam5100Clerk, tEcrRptSam5100, clerk)                                                  \
    X(tEcrRptSam5100Daily, tEcrRptSam5100, daily)                                                  \
    X(tEcrRptSam5100Group, tEcrRptSam5100, group)                                                  \
    X(tEcrRptSam5100OpenTbl, tEcrRptSam5100, openTbl)                                              \
    X(tEcrRptSam5100PLUByGroup, tEcrRptSam5100PLU, pluByGroup)

// The same list expands here into the class implementations and below into the rows, so a report
// added to it gets both.
SAM5100_REPORTS(IMPLEMENT_LISTED_CLASS)

namespace {
const TRptClassRow reportRows[] = {SAM5100_REPORTS(LISTED_CLASS_ROW)};
} // namespace

const std::span<const TRptClassRow> kSam5100Reports = reportRows;

void tEcrRptSam5100Financial::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam5100::BufToRec(Table, Buf, Pos, Index);
    const std::int32_t item = RecordIndex(Index) + 1;
    Table.FieldByName("Descriptor").SetAsString(FinancialItemName(item));
    // Only the first three items, the PLU and adjustment totals, count in hundredths. The first
    // record of block 2 has index 15, so it is item 16 and its count is whole.
    storeCountAmount(*this, Table, Buf, Pos, item <= 3);
}

void tEcrRptSam5100Time::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam5100::BufToRec(Table, Buf, Pos, Index);
    // Periods run from 0, so the 25th record, index 24, is the one named "Totals".
    Table.FieldByName("Descriptor").SetAsString(TimePeriodName(RecordIndex(Index)));
    storeCountAmount(*this, Table, Buf, Pos, false);
}

void tEcrRptSam5100PLU::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam5100::BufToRec(Table, Buf, Pos, Index);
    // Number 1001 is index 1000, the 11th record of block 67, as 66 full blocks hold 990. This
    // follows the base call so that the text set here is the one that stays.
    if (RecordIndex(Index) + 1 == kPluTotals)
        Table.FieldByName("Descriptor").SetAsString("TOTALS:");
    storeCountAmount(*this, Table, Buf, Pos, true);
}

void tEcrRptSam5100Clerk::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // The 50 items of a clerk run across blocks of 15, so clerk and item come from the running
    // number. Index 125 gives clerk 125 / 50 + 1 = 3 and item 125 % 50 + 1 = 26, "R/A".
    const std::int32_t k = RecordIndex(Index);
    const std::int32_t item = k % kClerkItems + 1;
    // The base BufToRec is not called here, so the poll id and both key numbers must be set by
    // hand.
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Clerk Number").SetAsInteger(k / kClerkItems + 1);
    Table.FieldByName("Item Number").SetAsInteger(item);
    Table.FieldByName("Descriptor").SetAsString(ClerkItemName(item));
    storeCountAmount(*this, Table, Buf, Pos, false);
}

void tEcrRptSam5100Daily::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam5100::BufToRec(Table, Buf, Pos, Index);
    // The daily table has no descriptor column; the day number is left to the base call.
    storeCountAmount(*this, Table, Buf, Pos, false);
}

// Groups are numbered from 0; a group counts toward the total unless the
// group program marks it.
void tEcrRptSam5100Group::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam5100::BufToRec(Table, Buf, Pos, Index);
    const std::int32_t groupNumber = RecordIndex(Index);
    db::Table *groups = ProgramTable("tEcrPrgSam5100Groups");
    // A group missing from the program table, or a missing table, counts toward the total. The
    // mark is read only after FindKey has found the group, as it comes from the table's current
    // row.
    Table.FieldByName("Add To Total")
        .SetAsBoolean(!(groups && groups->FindKey({groupNumber})) ||
                      !groups->FieldByName("Not Add To Grp Ttl").AsBoolean());
    storeCountAmount(*this, Table, Buf, Pos, true);
}

void tEcrRptSam5100Group::SetSQLGroupList()
{
    tEcrRptSam5100::SetSQLGroupList();
    // The assignment replaces whatever the base put in the list. These columns and the two summed
    // ones together make up SQLFieldsList, so a column added there belongs in one of the two lists
    // as well.
    SQLGroupList = {"Group Number", "Descriptor", "Add To Total"};
}

void tEcrRptSam5100Group::SetSQLFieldsList()
{
    tEcrRptSam5100::SetSQLFieldsList();
    SQLFieldsList = {"Group Number", "Descriptor", "Count", "Amount", "Add To Total"};
}

void tEcrRptSam5100Group::SetSQLSumFieldsList()
{
    tEcrRptSam5100::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Count", "Amount"};
}

std::int16_t tEcrRptSam5100OpenTbl::GetPrgRecSize()
{
    // The clerk byte and the four amount bytes make 5, whatever area option 1 selects.
    return RecordSize(kOpenTblRecord);
}

void tEcrRptSam5100PLUByGroup::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // Goes past the PLU class to the family base, because group and descriptor come from the PLU
    // program here.
    tEcrRptSam5100::BufToRec(Table, Buf, Pos, Index);
    const std::int32_t plu = RecordIndex(Index) + 1;
    db::Table *plus = ProgramTable("tEcrPrgSam5100PLU");
    const bool found = plus && plus->FindKey({plu});
    // Group 0 collects the PLUs that are not found. The group is part of the primary key, so it
    // must be set before the row is posted.
    Table.FieldByName("Group Number").SetAsInteger(found ? plus->FieldByName("Group 1").AsInteger() : 0);
    Table.FieldByName("Descriptor")
        .SetAsString(plu == kPluTotals ? "TOTALS:" : found ? plus->FieldByName("Descriptor").AsString() : kUndefined);
    storeCountAmount(*this, Table, Buf, Pos, true);
}
