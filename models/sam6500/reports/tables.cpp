/*
 * Defines the tables of the reports that are not plain lists of count and total pairs. Each
 * function builds its definition on the first call, keeps it in a static and returns the same
 * reference afterwards. Every primary key starts with "Poll Id", followed by whatever tells the
 * rows of one poll apart; the two PLU tables come from one builder so that their shared columns
 * stay alike.
 */
#include "models/sam6500/reports/tables.h"

#include "framework/table_def.h"

namespace sam6500 {

using namespace db;

const TableDef &GrandTotalRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Poll Id", ftInteger},
                                              {"Gross", ftCurrency},
                                              {"Net", ftCurrency},
                                              {"Negative", ftCurrency}})
                                    .Primary("Poll Id")
                                    .Def();
    return def;
}

const TableDef &ClerkTimeRptTable()
{
    static const TableDef def = [] {
        // The secret code's ten BCD digits are more than a long integer holds.
        std::vector<TColDef> columns{{"Poll Id", ftInteger}, {"Memory Number", ftInteger}, {"Secret Code", ftFloat}};
        // The columns go in pairs, in and out of the first sign-in, then of the second, giving 16
        // time columns before the 16 day columns.
        for (int k = 1; k <= 8; ++k)
            for (const char *column : {"Time In ", "Time Out "})
                columns.push_back({NumberedColumn(column, k, 1), ftTime});
        for (int k = 1; k <= 8; ++k)
            for (const char *column : {"Day In ", "Day Out "})
                columns.push_back({NumberedColumn(column, k, 1), ftInteger});
        columns.push_back({"Time", ftFloat});
        columns.push_back({"Pay", ftCurrency});
        // A poll holds one row per clerk, so the memory number completes the key.
        return TTableDefBuilder().Columns(columns).Primary("Poll Id;Memory Number").Def();
    }();
    return def;
}

const TableDef &GroupRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Poll Id", ftInteger},
                                              {"Number", ftInteger},
                                              {"Name", ftString, 12},
                                              {"Count", ftFloat},
                                              {"Total", ftCurrency},
                                              {"Add To Ttl", ftBoolean}})
                                    .Primary("Poll Id;Number")
                                    .Def();
    return def;
}

namespace {

// The PLU columns, "Group Number" after "Poll Id" for the report by group.
TableDef pluTable(bool ByGroup)
{
    // "Number" is a float because a PLU has up to 14 digits: too many for a 32-bit integer, yet
    // below 2^53 and so held exactly by a double.
    std::vector<TColDef> columns{{"Poll Id", ftInteger}, {"Number", ftFloat},   {"Desc", ftString, 12},
                                 {"Count", ftFloat},     {"Amount", ftCurrency}, {"Promo", ftInteger},
                                 {"Waste", ftInteger}};
    // Position 1 is right after "Poll Id"; the other columns move up by one and keep their order.
    if (ByGroup)
        columns.insert(columns.begin() + 1, {"Group Number", ftInteger});
    // With the group ahead of the number in the key, the index orders a poll's rows by group
    // first.
    return TTableDefBuilder().Columns(columns).Primary(ByGroup ? "Poll Id;Group Number;Number" : "Poll Id;Number").Def();
}

} // namespace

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

} // namespace sam6500
