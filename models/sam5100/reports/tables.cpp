/*
 * Defines the detail table of each report: columns, types and primary key. Each function builds
 * its definition on the first call and returns the same object from then on. The report class list
 * refers to the functions themselves, and BufToRec finds the columns by name, so a renamed column
 * must be changed there too.
 */
#include "models/sam5100/reports/tables.h"

#include "framework/table_def.h"

namespace sam5100 {

using namespace db;

namespace {

const TColDef pollId{"Poll Id", ftInteger};
// A float, because some reports store counts in hundredths, such as 12.5.
const TColDef count{"Count", ftFloat};
const TColDef amount{"Amount", ftCurrency};

} // namespace

// One row for each item of a poll. The longest item name has 11 characters, well within the 20 of
// the descriptor.
const TableDef &FinancialRptTable()
{
    static const TableDef def =
        TTableDefBuilder()
            .Columns({pollId, {"Item Number", ftInteger}, {"Descriptor", ftString, 20}, count, amount})
            .Primary("Poll Id;Item Number")
            .Def();
    return def;
}

// The period number is the key and the descriptor its text, at most 11 characters for the hours of
// a day, as in "23:00-24:00".
const TableDef &TimeRptTable()
{
    static const TableDef def =
        TTableDefBuilder()
            .Columns({pollId, {"Time Period", ftInteger}, {"Descriptor", ftString, 20}, count, amount})
            .Primary("Poll Id;Time Period")
            .Def();
    return def;
}

// The descriptor has 12 characters, which also hold the "TOTALS:" of record 1001.
const TableDef &PluRptTable()
{
    static const TableDef def =
        TTableDefBuilder()
            .Columns({pollId, {"PLU Number", ftInteger}, {"Descriptor", ftString, 12}, count, amount})
            .Primary("Poll Id;PLU Number")
            .Def();
    return def;
}

// Item numbers start again at 1 for every clerk, so the key needs the clerk number as well.
const TableDef &ClerkRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({pollId,
                                              {"Clerk Number", ftInteger},
                                              {"Item Number", ftInteger},
                                              {"Descriptor", ftString, 20},
                                              count,
                                              amount})
                                    .Primary("Poll Id;Clerk Number;Item Number")
                                    .Def();
    return def;
}

const TableDef &DailyRptTable()
{
    static const TableDef def =
        TTableDefBuilder().Columns({pollId, {"Day", ftInteger}, count, amount}).Primary("Poll Id;Day").Def();
    return def;
}

// "Add To Total" is filled from the group program while the poll is stored, so the row keeps the
// setting of that moment.
const TableDef &GroupRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({pollId,
                                              {"Group Number", ftInteger},
                                              {"Descriptor", ftString, 20},
                                              count,
                                              amount,
                                              {"Add To Total", ftBoolean}})
                                    .Primary("Poll Id;Group Number")
                                    .Def();
    return def;
}

// The only table without a count, as the record has just a clerk byte and an amount; "Clerk" and
// "Amount" must match the names in kOpenTblRecord.
const TableDef &OpenTblRptTable()
{
    static const TableDef def =
        TTableDefBuilder()
            .Columns({pollId, {"Number", ftInteger}, {"Clerk", ftInteger}, amount})
            .Primary("Poll Id;Number;Clerk")
            .Def();
    return def;
}

// The group comes before the PLU in the key, so the primary order keeps the PLUs of a group
// together.
const TableDef &PluByGroupRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({pollId,
                                              {"Group Number", ftInteger},
                                              {"PLU Number", ftInteger},
                                              {"Descriptor", ftString, 12},
                                              count,
                                              amount})
                                    .Primary("Poll Id;Group Number;PLU Number")
                                    .Def();
    return def;
}

} // namespace sam5100
