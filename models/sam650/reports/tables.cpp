/*
 * Defines the columns and the primary key of the tables that hold the SAM650 reports. The
 * functions return a reference to a definition built on the first call and kept for the rest of
 * the run, so a caller may hold on to it. Columns shared by several reports are declared once at
 * the top; define() joins them, in the order given, with a report's own columns and its key.
 */
#include "models/sam650/reports/tables.h"

#include "framework/table_def.h"

namespace sam650 {

using namespace db;

namespace {

const TColDef pollId{"Poll Id", ftInteger};
const TColDef index{"Index", ftInteger};
const TColDef count{"Count", ftFloat};
const TColDef total{"Total", ftCurrency};
// A float because the codes outgrow 32 bits: 4006381333931 needs 42, and a double holds whole
// numbers exactly up to 2^53.
const TColDef pluCode{"PLU Code", ftFloat};

// Key lists the index fields separated by semicolons; each has to be spelled as it is in Columns.
TableDef define(std::initializer_list<TColDef> Columns, const char *Key)
{
    return TTableDefBuilder().Columns(Columns).Primary(Key).Def();
}

} // namespace

const TableDef &FinancialRptTable()
{
    static const TableDef def =
        define({pollId, index, {"Description", ftString, 20}, count, total, {"Type", ftInteger}}, "Poll Id;Index");
    return def;
}

const TableDef &TimeRptTable()
{
    static const TableDef def = define({pollId, index, {"Descriptor", ftString, 40}, count, total}, "Poll Id;Index");
    return def;
}

const TableDef &PluRptTable()
{
    static const TableDef def =
        define({pollId, index, pluCode, {"Description", ftString, 13}, count, total}, "Poll Id;Index;PLU Code");
    return def;
}

const TableDef &PluByGroupRptTable()
{
    // The group stands before "Index" in the key, so within a poll the rows sort by group first.
    static const TableDef def =
        define({pollId, {"Group Number", ftInteger}, index, pluCode, {"Description", ftString, 13}, count, total},
               "Poll Id;Group Number;Index;PLU Code");
    return def;
}

const TableDef &ClerkRptTable()
{
    static const TableDef def = define({pollId,
                                        {"Clerk Num", ftInteger},
                                        index,
                                        {"Clerk Name", ftString, 12},
                                        {"Description", ftString, 12},
                                        count,
                                        total},
                                       "Poll Id;Clerk Num;Index");
    return def;
}

const TableDef &GroupRptTable()
{
    static const TableDef def = define({pollId, index, {"Description", ftString, 12}, count, total}, "Poll Id;Index");
    return def;
}

const TableDef &DailyRptTable()
{
    // The same definition object, not a copy: a column changed for the group report changes for
    // the daily report too.
    return GroupRptTable();
}

const TableDef &StockRptTable()
{
    static const TableDef def =
        define({pollId, index, pluCode, {"Description", ftString, 12}, count}, "Poll Id;Index;PLU Code");
    return def;
}

const TableDef &ClerkTimeRptTable()
{
    // "Index" is outside the key here, so two rows of a poll have to differ in clerk, number or
    // clerk name.
    static const TableDef def = define({pollId,
                                        {"Clerk", ftInteger},
                                        {"Number", ftInteger},
                                        {"Clerk Name", ftString, 20},
                                        {"Date", ftDate},
                                        {"Time", ftTime},
                                        {"Work Time", ftString, 10},
                                        {"Work Minute", ftInteger},
                                        index},
                                       "Poll Id;Clerk;Number;Clerk Name");
    return def;
}

// Six fields: the table has no autoincrement "Number" after them. "Table
// Num" is a number column: the record's four unsigned bytes hold more than
// a long integer.
const TableDef &OpenTableRptTable()
{
    static const TableDef def = define({pollId,
                                        index,
                                        {"Table Num", ftFloat},
                                        {"Clerk Num", ftInteger},
                                        {"Clerk Name", ftString, 12},
                                        total},
                                       "Poll Id;Index");
    return def;
}

} // namespace sam650
