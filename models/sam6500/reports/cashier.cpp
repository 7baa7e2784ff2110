/*
 * Turns polled cashier blocks into table rows and supplies the column lists for consolidating
 * them. Block 1 stores the poll data and a row with only the poll ID; block 2 completes that row,
 * and later blocks append their own. A block's length alone selects its layout, which fixes the
 * field widths and whether groups and a name follow. The table, the rules and the lists share the
 * line definitions of CashierLines, so a changed line affects all of them.
 */
#include "models/sam6500/reports/cashier.h"

#include <algorithm>
#include <cmath>

#include "framework/ecr_fnct.h"
#include "models/sam6500/reports/pair_reports.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam6500 {

namespace {

struct TCashierLayout {
    std::int16_t RecSize;
    TPairWidths Widths;
    bool Groups;
    bool Name;
};

// The sizes add up from the parts: 840 is 70 pairs of 5 + 7 bytes and 980 is 70 pairs of 6 + 8.
// Groups add 20 pairs and 20 number bytes, so 840 + 240 + 20 = 1100, and a name adds 12. Sizes
// must stay distinct, since the size is the search key.
const TCashierLayout cashierLayouts[] = {
    {840, {5, 7}, false, false},  {852, {5, 7}, false, true},  {980, {6, 8}, false, false},
    {992, {6, 8}, false, true},   {1100, {5, 7}, true, false}, {1112, {5, 7}, true, true},
    {1280, {6, 8}, true, false},  {1292, {6, 8}, true, true},
};

constexpr int kGroups = 20;
constexpr std::uint8_t kNameLen = 12;
// Main columns from this one on are stored in the table but left out of the sums, so column order
// matters here.
constexpr const char *kFirstUnlisted = "Future Use 01 Count";

// Cuts the name at its first semicolon; without one, find returns npos and the whole name is kept.
std::string plainName(const TColDef &Column)
{
    return Column.Name.substr(0, Column.Name.find(';'));
}

// The main section's columns in table order.
const std::vector<TColDef> &mainColumns()
{
    static const std::vector<TColDef> columns = [] {
        std::vector<TColDef> main = PairColumns(CashierLines());
        // "NonAddNum Total" comes before "No Sale Count" in the table.
        SwapWithNext(main, "No Sale Count");
        return main;
    }();
    return columns;
}

std::string groupColumn(int Number)
{
    return "Group" + std::to_string(Number);
}

// The lists of a consolidation, made once: every cashier report made or
// read from a stream sets them.
struct TConsolidationLists {
    std::vector<std::string> Group, Sum, Fields;
};

// Sum holds the main columns before kFirstUnlisted, then each group's count and total. Fields is
// the two identifying columns followed by Sum, so the group number columns appear in Group only.
const TConsolidationLists &consolidationLists()
{
    static const TConsolidationLists lists = [] {
        TConsolidationLists made;
        made.Group = {"Memory Number", "Name"};
        for (int n = 1; n <= kGroups; ++n)
            made.Group.push_back(groupColumn(n));
        for (const TColDef &c : mainColumns()) {
            if (plainName(c) == kFirstUnlisted)
                break;
            made.Sum.push_back(plainName(c));
        }
        for (int n = 1; n <= kGroups; ++n) {
            made.Sum.push_back(groupColumn(n) + " Count");
            made.Sum.push_back(groupColumn(n) + " Total");
        }
        made.Fields = {"Memory Number", "Name"};
        made.Fields.insert(made.Fields.end(), made.Sum.begin(), made.Sum.end());
        return made;
    }();
    return lists;
}

} // namespace

const db::TableDef &CashierRptTable()
{
    using namespace db;
    static const TableDef def = [] {
        std::vector<TColDef> columns{{"Poll ID", ftInteger}, {"Memory Number", ftInteger}, {"Name", ftString, 12}};
        for (const TColDef &c : mainColumns())
            columns.push_back(c);
        for (int n = 1; n <= kGroups; ++n) {
            columns.push_back({groupColumn(n), ftString, 12});
            columns.push_back({groupColumn(n) + " Count", ftInteger});
            columns.push_back({groupColumn(n) + " Total", ftCurrency});
        }
        return TTableDefBuilder().Columns(columns).Primary("Poll ID;Memory Number;Name").Def();
    }();
    return def;
}

} // namespace sam6500

using namespace sam6500;

void tEcrRptSam6500Cshr::SetSQLGroupList()
{
    tEcrRptSam::SetSQLGroupList();
    // The assignment replaces whatever the base class put in the list; the two methods below do
    // likewise.
    SQLGroupList = consolidationLists().Group;
}

void tEcrRptSam6500Cshr::SetSQLSumFieldsList()
{
    tEcrRptSam::SetSQLSumFieldsList();
    SQLSumFieldsList = consolidationLists().Sum;
}

void tEcrRptSam6500Cshr::SetSQLFieldsList()
{
    tEcrRptSam::SetSQLFieldsList();
    SQLFieldsList = consolidationLists().Fields;
}

std::vector<TTypedRule> tEcrRptSam6500Cshr::PolledRules(const std::string &Column)
{
    // A group's count is kept as the whole number of its hundredths.
    static const TRecordField group[] = {
        {0, kZ3PairWidths.Count, TRecordCodec::BcdSigned, "Count", 2, TRecordScale::Truncate},
        {kZ3PairWidths.Count, kZ3PairWidths.Total, TRecordCodec::BcdSigned, "Total", 2, TRecordScale::Truncate}};
    // The space after the number keeps "Group1 " from matching "Group10 Count". For "Group12
    // Total" the remainder "Total" picks the rule; a bare "Group12" falls through to the main
    // lines.
    for (int n = 1; n <= kGroups; ++n)
        if (Column.starts_with(groupColumn(n) + " "))
            return LayoutRules({group}, Column.substr(groupColumn(n).size() + 1));
    return PairLineRules(CashierLines(), Column, kZ3PairWidths.Count, kZ3PairWidths.Total);
}

void tEcrRptSam6500Cshr::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1) {
        FRecSize = 855;
        BufToAllPoll(Table, Buf);
        Table.Append();
        Table.FieldByName("Poll ID").SetAsInteger(PollId);
        Table.Post();
        return;
    }
    const std::int32_t bytes = BlkLen - 13;
    const auto layout = std::find_if(std::begin(cashierLayouts), std::end(cashierLayouts),
                                     [&](const TCashierLayout &l) { return l.RecSize == bytes; });
    // An empty block ends without touching a row. Any other unlisted size throws, quoting the size
    // last accepted as the expected one.
    if (layout == std::end(cashierLayouts)) {
        if (bytes == 0)
            return;
        throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(bytes) + "\r  expecting: " +
                           std::to_string(FRecSize));
    }
    FRecSize = layout->RecSize;
    // Only block 2 may reuse a row, the one block 1 posted; a later block doing so would overwrite
    // another memory's figures.
    if (BlkNum == 2 && Table.Locate("Poll ID", {db::Value(PollId)})) {
        Table.Edit();
    } else {
        Table.Append();
        Table.FieldByName("Poll ID").SetAsInteger(PollId);
    }
    Table.FieldByName("Memory Number").SetAsInteger(BlkNum - 1);
    std::int16_t pos = 9;
    const TPairWidths w = layout->Widths;
    PairLinesFromBuf(*this, CashierLines(), Table, Buf, pos, w.Count, w.Total);
    if (layout->Groups) {
        for (int n = 1; n <= kGroups; ++n) {
            // Whole numbers in the column: hundredths rounded, halves to even.
            const std::int64_t count = BcdNumFromBuf(Buf, pos, w.Count, true);
            // For example, 250 hundredths become 2 and 350 become 4.
            Table.FieldByName(groupColumn(n) + " Count").SetAsInteger(std::int64_t(std::nearbyint(double(count) / 100.0)));
            pos = std::int16_t(pos + w.Count);
            const std::int64_t total = BcdNumFromBuf(Buf, pos, w.Total, true);
            Table.FieldByName(groupColumn(n) + " Total").SetAsFloat(plat::Currency::FromUnits(total, 2).ToDouble());
            pos = std::int16_t(pos + w.Total);
        }
        // The group numbers follow all the pairs, one BCD byte each: 0x15 gives 1 * 10 + 5, stored
        // as "15". The loop leaves pos at the name.
        for (int n = 1; n <= kGroups; ++n, ++pos)
            Table.FieldByName(groupColumn(n)).SetAsString(std::to_string((Buf[pos] >> 4) * 10 + (Buf[pos] & 15)));
    }
    std::string name;
    if (layout->Name)
        StrFromBuf(Buf, pos, kNameLen, name);
    Table.FieldByName("Name").SetAsString(name);
    Table.Post();
}
