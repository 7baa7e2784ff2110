/*
 * Builds the table definitions of the register's programs as lists of typed columns, with keys and
 * indexes where a table has them. Most functions chain their columns through TTableDefBuilder.
 * Columns that several tables share come from helpers such as pluColumns and taxColumns, and the
 * option tables are derived from record layouts, so a field added to a layout also becomes a
 * column. Each definition is a function-local static: it is built on the first call and the same
 * object is returned afterwards, so callers may keep the reference.
 */
#include "models/sam650/programs/tables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/table_def.h"
#include "models/sam650/programs/option_records.h"

namespace sam650 {

using namespace db;

namespace {

std::vector<TColDef> booleans(std::initializer_list<const char *> Names)
{
    std::vector<TColDef> cols;
    for (const char *name : Names)
        cols.push_back({name, ftBoolean});
    return cols;
}

// The PLU columns that travel, in the table's order.
TTableDefBuilder pluColumns()
{
    // Both PluTable and PluChangesTable start from this builder, so a column added here reaches
    // the two of them in the same position. The PLU code is ftFloat because a long code does not
    // fit a 32-bit ftInteger.
    TTableDefBuilder b;
    b.Columns({{"Number", ftInteger}, {"PLU Code", ftFloat}, {"Description", ftString, 12}})
        .Columns(NumberedColumns("Price ", 1, 5, 0, ftCurrency))
        .Columns({{"Group 1", ftSmallint}, {"Group 2", ftSmallint}, {"Group 3", ftSmallint}})
        .Columns(booleans({"Preset", "Preset Override", "Tax 1", "Tax 2", "Tax 3", "Tax 4", "Food Stamp",
                           "Negative Item", "Hash", "Single Item", "Nonadd Num", "Gallonage Item",
                           "Inventory Item", "Disable", "Scalable", "Auto Scale", "Condiment", "Comp Condiment",
                           "Print On Rcpt", "Print On Display", "Print On Check", "Prnt Price On Rcpt",
                           "Prnt Price On Chk", "Disable Promo", "Counter Not Reset", "Preset Override In MGR"}))
        .Columns({{"Auto Tare", ftSmallint}, {"Link Plu 1", ftFloat}});
    return b;
}

// The columns of a record layout in its order: flags logical, one-byte
// characters alpha, numbers long integers unless Shorts names them.
std::vector<TColDef> layoutColumns(TRecordLayout Layout, std::initializer_list<const char *> Shorts)
{
    // One column is pushed per layout field and none is skipped, so a field's position in the
    // layout is also its column's position. SystemOptionsTable counts on this when it inserts a
    // column by index.
    std::vector<TColDef> cols;
    for (const TRecordField &f : Layout) {
        // Building a std::string makes this a comparison of characters; two const char pointers
        // would be compared by address. A name in Shorts that matches no field has no effect, and
        // Shorts is not consulted for Bit and Text fields.
        const bool isShort = std::any_of(Shorts.begin(), Shorts.end(), [&](const char *n) { return f.Column == std::string(n); });
        if (f.Codec == TRecordCodec::Bit)
            cols.push_back({f.Column, ftBoolean});
        else if (f.Codec == TRecordCodec::Text)
            cols.push_back({f.Column, ftString, f.Len});
        else
            cols.push_back({f.Column, isShort ? ftSmallint : ftInteger});
    }
    return cols;
}

// The print options of the SAM600 register keep their row in the same file;
// these are the fields it has and the SAM650 has not.
std::vector<TColDef> sam600PrintColumns()
{
    // Booleans are added in runs between the small integers to keep the column order, so a new
    // field belongs at its place in the sequence and not in the nearest booleans call.
    std::vector<TColDef> cols = booleans({"PrntDateOnHard"});
    cols.push_back({"RcptPrntColRange", ftSmallint});
    cols.push_back({"RcptPrntLSpceCol", ftSmallint});
    for (const TColDef &c : booleans({"UseModem", "PrntRcpToServer", "PrntTaxForLast", "PrntPRGUpDown",
                                      "PrntKPLogoCheck", "PrntKPLogoRcpt", "DisableLineFind"}))
        cols.push_back(c);
    cols.push_back({"CopyDataTran", ftSmallint});
    cols.push_back({"PrtWholeCardNum", ftBoolean});
    cols.push_back({"PrtExpDate", ftBoolean});
    return cols;
}

// And the system options of the SAM600 firmware before 3.4.
std::vector<TColDef> sam600SystemColumns()
{
    std::vector<TColDef> cols = booleans({"UseMCR"});
    cols.push_back({"TrackNo", ftSmallint});
    cols.push_back({"MCRDigit", ftSmallint});
    for (const TColDef &c : booleans({"ClerkInterupt", "Tax 1 Shift", "XRptAndDeclToEJ", "DisableNotFndPLU"}))
        cols.push_back(c);
    cols.push_back({"ScreenSaver", ftSmallint});
    cols.push_back({"MMTaxable", ftBoolean});
    return cols;
}

} // namespace

const TableDef &PrintOptionsTable()
{
    // The Sam650 fields come first and the SAM600 ones are appended, so extending the layout
    // shifts the SAM600 columns but leaves their names alone. "CopyDataTranRcpt" is the one number
    // of the layout kept as a small integer.
    static const TableDef def = TTableDefBuilder()
                                    .Columns(layoutColumns(kPrint081Record, {"CopyDataTranRcpt"}))
                                    .Columns(sam600PrintColumns())
                                    .Def();
    return def;
}

const TableDef &SystemOptionsTable()
{
    // A lambda does the work because a column must be inserted between two building steps, while
    // the static still needs a single initialiser.
    static const TableDef def = [] {
        std::vector<TColDef> cols = layoutColumns(kSystem081Record, {"EftDraft"});
        // "Tender Validation" goes in directly after as many columns as kSystemRecord has fields.
        // With n fields there it takes zero-based position n, and the remaining columns of
        // kSystem081Record move up by one. This needs kSystem081Record to have at least n fields;
        // with fewer, the insert position would lie past the end of the vector.
        cols.insert(cols.begin() + std::ptrdiff_t(kSystemRecord.size()), {"Tender Validation", ftInteger});
        return TTableDefBuilder().Columns(cols).Columns(sam600SystemColumns()).Def();
    }();
    return def;
}

const TableDef &PluTable()
{
    // The three time stamps exist here and not in PluChangesTable. The index named "PLU Code" lets
    // a row be found by its code while the primary key is the row number. The index "Descriptor"
    // covers the column "Description" and ignores case.
    static const TableDef def = pluColumns()
                                    .Columns({{"DtModified", ftDateTime},
                                              {"DtDeleted", ftDateTime},
                                              {"DtAdded", ftDateTime}})
                                    .Primary("Number")
                                    .Index("PLU Code", "PLU Code", 0)
                                    .Index("Descriptor", "Description", ixCaseInsensitive)
                                    .Index("Group 1", "Group 1", 0)
                                    .Def();
    return def;
}

const TableDef &PluChangesTable()
{
    // Without further indexes, rows are keyed by "Number" alone, the same key as in PluTable,
    // which lets a changed row be matched to its original.
    static const TableDef def = pluColumns().Primary("Number").Def();
    return def;
}

const TableDef &ClerkTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger},
                                              {"Description", ftString, 12},
                                              {"Code", ftFloat},
                                              {"Drawer Assign", ftInteger}})
                                    .Primary("Number")
                                    .Def();
    return def;
}

const TableDef &GroupTable()
{
    static const TableDef def =
        TTableDefBuilder()
            .Columns({{"Number", ftInteger}, {"Description", ftString, 12}})
            .Columns(booleans({"Add To Group TTL", "Send To KP", "KP Port 1", "KP Port 2", "KP Port Num Rcpt",
                               "Print Red On KP", "Send To KV"}))
            .Columns({{"KV Group Num", ftInteger}, {"KV Color", ftInteger}, {"Age Verification", ftInteger}})
            .Primary("Number")
            .Def();
    return def;
}

namespace {

// The tax columns after "Tax Num" (and a descriptor), up to "Repeat Break Total".
std::vector<TColDef> taxColumns()
{
    // Shared by the three tax tables, which differ in whether they have a name column and where it
    // stands: TaxTable has none, Tax058Table puts "Description" last and RTaxTable puts
    // "Descriptor" second.
    std::vector<TColDef> cols = {{"Tax Type", ftInteger},           {"First Amount", ftCurrency},
                                 {"Non Taxable Amount", ftCurrency}, {"Non Repeat Break Count", ftInteger},
                                 {"Repeat Break Count", ftInteger},  {"Tax Rate", ftFloat}};
    // The names run from "Break 1" to "Break 60". The tax program clears the same 60 columns by
    // name, so the range and the name format must stay in step with it.
    for (const TColDef &c : NumberedColumns("Break ", 1, 60, 0, ftInteger))
        cols.push_back(c);
    for (const char *c : {"GST Tax 1", "GST Tax 2", "GST Tax 3"})
        cols.push_back({c, ftBoolean});
    cols.push_back({"Non Repeat Break Total", ftCurrency});
    cols.push_back({"Repeat Break Total", ftCurrency});
    return cols;
}

} // namespace

const TableDef &TaxTable()
{
    static const TableDef def =
        TTableDefBuilder().Columns({{"Tax Num", ftInteger}}).Columns(taxColumns()).Primary("Tax Num").Def();
    return def;
}

const TableDef &Tax058Table()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Tax Num", ftInteger}})
                                    .Columns(taxColumns())
                                    .Columns({{"Description", ftString, 12}})
                                    .Primary("Tax Num")
                                    .Def();
    return def;
}

const TableDef &RTaxTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Tax Num", ftInteger}, {"Descriptor", ftString, 12}})
                                    .Columns(taxColumns())
                                    .Primary("Tax Num")
                                    .Def();
    return def;
}

const TableDef &StockTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger}, {"Code", ftFloat}, {"Total", ftFloat}})
                                    .Primary("Number")
                                    .Def();
    return def;
}

const TableDef &BroadcastTable()
{
    // There is no primary key, so the definition itself does not keep a second row out. The flags
    // start at "Register2"; there is no column for a first register.
    static const TableDef def = TTableDefBuilder()
                                    .Columns(booleans({"Register2", "Register3", "Register4", "Register5",
                                                       "Register6", "Register7", "Register8"}))
                                    .Def();
    return def;
}

const TableDef &KeyboardTable()
{
    static const TableDef def = KeyboardTableDef("Key Code");
    return def;
}

} // namespace sam650
