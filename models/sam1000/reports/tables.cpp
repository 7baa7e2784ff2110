/*
 * Builds the column layouts and primary keys of the SAM1000 report tables in code. Each public
 * function keeps its definition in a function-local static, so it is built on the first call and
 * later calls return a reference to the same object. Short layouts are written out as a list,
 * while long, repetitive ones are assembled in a vector by a lambda that runs once. Either way the
 * columns and a semicolon-separated key go through one helper that runs the builder. The column
 * names are a contract with the report code, which reaches its fields by these strings.
 */
#include "models/sam1000/reports/tables.h"

#include <string>
#include <vector>

#include "framework/table_def.h"

namespace sam1000 {

using namespace db;

namespace {

// The key is a list of column names separated by semicolons, each written exactly as in the column
// list: "Poll Id;Day Number" goes with the columns "Poll Id" and "Day Number". Renaming a key
// column means changing both places.
TableDef table(const std::vector<TColDef> &Columns, const std::string &Key)
{
    return TTableDefBuilder().Columns(Columns).Primary(Key).Def();
}

// Count and total of a totalizer, with its number, name and type.
TableDef totalizerTable(int DescSize, FieldType Count)
{
    // The key allows one row per totalizer in a poll. The financial report also stores its three
    // register totals here as numbers 181 to 183, so Totalizer Number runs past the 180 real
    // totalizers.
    return table({{"Poll Id", ftInteger},
                  {"Totalizer Number", ftInteger},
                  {"Descriptor", ftString, DescSize},
                  {"Count", Count},
                  {"Total", ftCurrency},
                  {"Totalizer Type", ftInteger}},
                 "Poll Id;Totalizer Number");
}

// Appends one column per name, in the order given, all with the same type and size. Size stays 0
// for the number and boolean columns added this way; a string column would need its width passed.
void add(std::vector<TColDef> &Columns, std::initializer_list<const char *> Names, FieldType Type, int Size = 0)
{
    for (const char *name : Names)
        Columns.push_back({name, Type, Size});
}

// Both PLU tables come from here so that their common columns stay alike. By group, a row gains
// the group number in second place, and the number joins the key as well: the same PLU code and
// level can then appear under two groups in one poll.
TableDef pluTable(bool ByGroup)
{
    std::vector<TColDef> columns{{"Poll Id", ftInteger}};
    if (ByGroup)
        columns.push_back({"Group Number", ftInteger});
    // The descriptor holds 12 characters in the by-group table and 16 in the plain one, so a text
    // of 14 fits only the plain table.
    columns.insert(columns.end(), {{"PLU Code", ftFloat},
                                   {"Level", ftInteger},
                                   {"Descriptor", ftString, ByGroup ? 12 : 16},
                                   {"Promo", ftInteger},
                                   {"Waste", ftInteger},
                                   {"Count", ftFloat},
                                   {"Total", ftCurrency}});
    // Level is part of both keys, so one PLU code can have a row for each level.
    return table(columns, ByGroup ? "Poll Id;Group Number;PLU Code;Level" : "Poll Id;PLU Code;Level");
}

} // namespace

// The widest of the tables: 29 leading columns, 84 amounts by prefix, 14 tax columns and the block
// number make 128. Its first column is spelt "Poll ID", unlike "Poll Id" in the other tables, and
// the key repeats that spelling.
const TableDef &CheckTrackRptTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> c{{"Poll ID", ftInteger}, {"AddtnlCode", ftInteger}, {"EmployeeName", ftString, 12}};
        add(c, {"CheckNum", "TableNum", "GuestNum", "EmplNum", "SeatNum"}, ftFloat);
        add(c, {"SItemizerIndex", "HoldItem", "Second", "Minute", "Hour", "Day", "Month", "Year", "Week"}, ftInteger);
        add(c, {"Total"}, ftFloat);
        add(c, {"KPOrderNum", "PItemizerIndex", "SlipSkipLine", "PrintChkCount", "RepeatIndex", "PrevPaidTotal"},
            ftInteger);
        add(c, {"Training", "AddCheck", "AddCheckStatus", "PaidCheck"}, ftBoolean);
        add(c, {"Using"}, ftInteger);
        // Each of the 7 prefixes gives 12 columns. For "Bas" these are BasTaxable1 to BasTaxable6,
        // BasGSTable1 to BasGSTable5 and BasGross; note that the second loop ends at 5.
        for (const char *prefix : {"Bas", "Tray", "Stamp", "Hash", "Perc", "Can", "PTray"}) {
            for (int k = 1; k <= 6; ++k)
                c.push_back({std::string(prefix) + "Taxable" + std::to_string(k), ftFloat});
            for (int k = 1; k <= 5; ++k)
                c.push_back({std::string(prefix) + "GSTable" + std::to_string(k), ftFloat});
            c.push_back({std::string(prefix) + "Gross", ftFloat});
        }
        // Seven columns per prefix: BasTax1 to BasTax6 and BasTaxTotal, then the same for VatTax.
        for (const char *prefix : {"BasTax", "VatTax"}) {
            for (int k = 1; k <= 6; ++k)
                c.push_back({std::string(prefix) + std::to_string(k), ftFloat});
            c.push_back({std::string(prefix) + "Total", ftFloat});
        }
        // Stands last in the row but belongs to the key, where it separates rows that agree in all
        // the other key columns.
        c.push_back({"Block Number", ftInteger});
        return table(c, "Poll ID;AddtnlCode;EmployeeName;CheckNum;Block Number");
    }();
    return def;
}

// tEcrRptSam1000Custm relies on this key: it finds the row of the preceding line by poll and
// custom number in order to delete it. Line is set from the programmed numbers of the line, not
// from the polled bytes.
const TableDef &CustomRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"Custom Number", ftInteger},
                                       {"Descriptor", ftString, 17},
                                       {"Count", ftInteger},
                                       {"Total", ftCurrency},
                                       {"Totalizer Type", ftInteger},
                                       {"Line", ftBoolean}},
                                      "Poll Id;Custom Number");
    return def;
}

const TableDef &DailyRptTable()
{
    static const TableDef def = table(
        {{"Poll Id", ftInteger}, {"Day Number", ftInteger}, {"Count", ftInteger}, {"Total", ftCurrency}},
        "Poll Id;Day Number");
    return def;
}

const TableDef &DayShiftRptTable()
{
    static const TableDef def = totalizerTable(18, ftFloat);
    return def;
}

const TableDef &FinancialRptTable()
{
    static const TableDef def = totalizerTable(20, ftFloat);
    return def;
}

// EJ ID is a key column held as a float, as PLU Code is in the PLU tables, so a lookup has to give
// the same numeric value.
const TableDef &EJRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"EJ ID", ftFloat},
                                       {"Description", ftString, 41},
                                       {"EJ Kind Flag", ftInteger}},
                                      "Poll Id;EJ ID");
    return def;
}

// One row per employee and totalizer. tEcrRptSam1000Empl writes 118 rows for each employee and
// repeats the name in all of them, so the key needs both numbers.
const TableDef &EmployeeRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"Cashier Number", ftInteger},
                                       {"Totalizer Number", ftInteger},
                                       {"Cashier Desc", ftString, 20},
                                       {"Descriptor", ftString, 20},
                                       {"Count", ftInteger},
                                       {"Total", ftCurrency},
                                       {"Totalizer Type", ftInteger}},
                                      "Poll Id;Cashier Number;Totalizer Number");
    return def;
}

const TableDef &GroupRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"Group Number", ftInteger},
                                       {"Descriptor", ftString, 20},
                                       {"Add Total", ftBoolean},
                                       {"Count", ftFloat},
                                       {"Total", ftCurrency}},
                                      "Poll Id;Group Number");
    return def;
}

// Count is an integer here, while GroupRptTable keeps it as a float.
const TableDef &GroupTimeRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"Time Period", ftInteger},
                                       {"Group Number", ftInteger},
                                       {"TimeDesc", ftString, 30},
                                       {"GroupDesc", ftString, 30},
                                       {"Count", ftInteger},
                                       {"Total", ftCurrency}},
                                      "Poll Id;Time Period;Group Number");
    return def;
}

// Poll Id alone is the key, so a poll has a single row with its three amounts.
const TableDef &GrandTotalRptTable()
{
    static const TableDef def = table(
        {{"Poll Id", ftInteger}, {"Gross", ftCurrency}, {"Net", ftCurrency}, {"Negative", ftCurrency}}, "Poll Id");
    return def;
}

// One row per employee, with the 30 groups laid out sideways: 3 + 30 + 60 = 93 columns.
const TableDef &GroupEmployeeRptTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> c{{"Poll Id", ftInteger}, {"EmployeeID", ftInteger}, {"EmployeeName", ftString, 12}};
        // All 30 group names come before the first figure; after them count and total alternate:
        // Group#1 Count, Group#1 Total, Group#2 Count and so on. Merging the two loops would
        // change the column order.
        for (int k = 1; k <= 30; ++k)
            c.push_back({"Group#" + std::to_string(k), ftString, 20});
        for (int k = 1; k <= 30; ++k) {
            c.push_back({"Group#" + std::to_string(k) + " Count", ftFloat});
            c.push_back({"Group#" + std::to_string(k) + " Total", ftFloat});
        }
        return table(c, "Poll Id;EmployeeID");
    }();
    return def;
}

// All ten columns are floats, the two key columns included, whereas the other tables hold the poll
// id as an integer.
const TableDef &InventoryRptTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> c;
        add(c,
            {"Poll Id", "Ingredient Number", "Begin Count", "Receipts Count", "Transfer In Count",
             "Transfer Out Count", "Raw Waste Count", "Theoretical Usage", "Shelf Count", "Net"},
            ftFloat);
        return table(c, "Poll Id;Ingredient Number");
    }();
    return def;
}

// Rec Number completes the key, so the same PLU number may occur several times in a poll.
const TableDef &NotFoundPluRptTable()
{
    static const TableDef def =
        table({{"Poll Id", ftInteger}, {"Rec Number", ftInteger}, {"PLU Number", ftFloat}}, "Poll Id;Rec Number");
    return def;
}

const TableDef &PluRptTable()
{
    static const TableDef def = pluTable(false);
    return def;
}

const TableDef &PluByGroupRptTable()
{
    static const TableDef def = pluTable(true);
    return def;
}

// The key has no level, unlike the other PLU tables: there is one stock count per PLU code.
const TableDef &PluStockRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"PLU Code", ftFloat},
                                       {"Descriptor", ftString, 16},
                                       {"Stock Count", ftInteger}},
                                      "Poll Id;PLU Code");
    return def;
}

const TableDef &ProdMixRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"Prod Mix Number", ftInteger},
                                       {"Time Period", ftInteger},
                                       {"Count", ftInteger},
                                       {"Total", ftCurrency}},
                                      "Poll Id;Prod Mix Number;Time Period");
    return def;
}

// Four of the five columns form the key, which leaves Count as the only value.
const TableDef &ProjectionRptTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> c;
        add(c, {"Poll Id", "Day Number", "Prod Mix Number", "Time Period", "Count"}, ftInteger);
        return table(c, "Poll Id;Day Number;Prod Mix Number;Time Period");
    }();
    return def;
}

const TableDef &SalesLaborRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger}}, "Poll Id");
    return def;
}

const TableDef &StationRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"Net Count", ftInteger},
                                       {"Net Total", ftCurrency},
                                       {"Gross Count", ftInteger},
                                       {"Gross Total", ftCurrency},
                                       {"Coupon Count", ftInteger},
                                       {"Coupon Total", ftCurrency}},
                                      "Poll Id");
    return def;
}

// One row per clerk with 3 + 6 + 12 + 3 + 96 + 1 = 121 columns. The clock entries lie sideways in
// the row, so there is room for 24 of them and no more.
const TableDef &TimeKeepingRptTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> c{{"Poll Id", ftInteger}, {"Clerk", ftInteger}, {"EmployeeName", ftString, 12}};
        for (int j = 1; j <= 6; ++j)
            c.push_back({"Job" + std::to_string(j), ftString, 12});
        for (const char *prefix : {"Reg Job", "OT Job"})
            for (int j = 1; j <= 6; ++j)
                c.push_back({prefix + std::to_string(j), ftFloat});
        c.insert(c.end(), {{"Pay", ftCurrency}, {"Tip Total", ftCurrency}, {"InOut Counter", ftInteger}});
        // Four columns per entry, named "Entry 1 In", "Entry 1 Out", "Entry 1 Break" and "Entry 1
        // Job" for the first.
        for (int k = 1; k <= 24; ++k) {
            const std::string entry = "Entry " + std::to_string(k);
            c.insert(c.end(), {{entry + " In", ftString, 5},
                               {entry + " Out", ftString, 5},
                               {entry + " Break", ftBoolean},
                               {entry + " Job", ftFloat}});
        }
        c.push_back({"ReportType", ftFloat});
        return table(c, "Poll Id;Clerk");
    }();
    return def;
}

// The money column is called Amount here, not Total as in GroupTimeRptTable and ProdMixRptTable.
const TableDef &TimePeriodRptTable()
{
    static const TableDef def = table({{"Poll Id", ftInteger},
                                       {"Time Period", ftInteger},
                                       {"Descriptor", ftString, 50},
                                       {"Count", ftInteger},
                                       {"Amount", ftCurrency}},
                                      "Poll Id;Time Period");
    return def;
}

} // namespace sam1000
