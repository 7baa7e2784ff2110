/*
 * Defines the database tables behind the SAM600 programs. Each function builds its definition on
 * the first call in a local static and returns a reference to that one object from then on. Some
 * definitions are written out, some are derived from the record layouts, and the PLU tables are
 * copies of the SAM650 ones with one more column. Record conversion finds its fields by column
 * name, so the names here must match those in the layouts.
 */
#include "models/sam600/programs/tables.h"

#include <initializer_list>
#include <vector>

#include "framework/table_def.h"
#include "models/sam600/programs/records.h"
#include "models/sam650/programs/tables.h"

namespace sam600 {

using namespace db;

namespace {

// Turns a list of names into flag columns in the same order.
std::vector<TColDef> booleans(std::initializer_list<const char *> Names)
{
    std::vector<TColDef> cols;
    for (const char *name : Names)
        cols.push_back({name, ftBoolean});
    return cols;
}

// Rows numbered from 1 with the columns after "Number".
TTableDefBuilder numbered(const std::vector<TColDef> &Columns)
{
    // Returns the builder and not the finished definition, so a caller can go on adding columns
    // after the key is set, as GroupTable() does.
    TTableDefBuilder b;
    b.Columns({{"Number", ftInteger}}).Columns(Columns).Primary("Number");
    return b;
}

// Def with the column MixMatch (short integer) after "Auto Tare": the
// SAM650 PLU tables with the SAM600's mix-and-match number.
TableDef withMixMatch(const TableDef &Def)
{
    // Copying the whole definition first keeps whatever it holds besides its fields; only the
    // field list is then rebuilt, because the new column belongs in the middle. The loop reads the
    // untouched Def, as def is already empty. Without a column named exactly "Auto Tare", MixMatch
    // would not be added.
    TableDef def = Def;
    def.Fields.Clear();
    for (const FieldDef &f : Def.Fields) {
        def.Fields.Add(f);
        if (f.Name == "Auto Tare")
            def.Fields.Add("MixMatch", ftSmallint);
    }
    return def;
}

} // namespace

const TableDef &GroupTable()
{
    // The 12 characters of "Description" match the record's 12-byte text field.
    static const TableDef def =
        numbered({{"Description", ftString, 12}})
            .Columns(booleans({"Add To Group TTL", "Send To KP", "KP Port 1", "KP Port 2", "KP Port 3", "KP Port 4",
                               "Print Red On KP", "Send To KV", "KP Port 1 Ser", "KP Port 2 Ser", "KP Port 3 Ser",
                               "KP Port 4 Ser"}))
            .Columns({{"KV Group Num", ftInteger}, {"KV Color", ftInteger}, {"Age Verification", ftInteger}})
            .Def();
    return def;
}

const TableDef &MaxInfoTable()
{
    // Takes its columns from the record, so the two can't drift apart. Eight BCD digits reach at
    // most 99,999,999, which fits an integer column. There is no "Number" and no key.
    static const TableDef def = [] {
        TTableDefBuilder b;
        for (const TRecordField &f : kMaxInfoRecord)
            b.Columns({{f.Column, ftInteger}});
        return b.Def();
    }();
    return def;
}

const TableDef &ComOptTable()
{
    // "Device Function" is listed although kComOptRecord lacks it, since tEcrPrgSam600ComOpt
    // converts it separately. All columns are integer types, which CreateDeflt relies on when it
    // sets every field as an integer.
    static const TableDef def = numbered({{"Baud Rate", ftInteger},
                                          {"Parity", ftSmallint},
                                          {"Data Bits", ftSmallint},
                                          {"Stop Bits", ftSmallint},
                                          {"Device Function", ftSmallint},
                                          {"Initial Feeding Line", ftSmallint},
                                          {"Ending Feeding Line", ftSmallint},
                                          {"Initial Feeding Line 2", ftSmallint},
                                          {"Print Line On Guest Check", ftInteger},
                                          {"Scale Type", ftSmallint},
                                          {"Printer Type", ftSmallint},
                                          {"Pole Display Type", ftSmallint},
                                          {"Retry Time", ftSmallint},
                                          {"Receipt Printer", ftSmallint}})
                                    .Def();
    return def;
}

const TableDef &PluTable()
{
    static const TableDef def = withMixMatch(sam650::PluTable());
    return def;
}

const TableDef &PluChangesTable()
{
    static const TableDef def = withMixMatch(sam650::PluChangesTable());
    return def;
}

const TableDef &MixMatchTable()
{
    // The record gives "Amount" two unsigned bytes with two decimals, so 655.35 is the largest
    // value that can travel; "Count" has one byte and ends at 255.
    static const TableDef def =
        numbered({{"Description", ftString, 12}, {"Count", ftInteger}, {"Amount", ftCurrency}}).Def();
    return def;
}

// The 66 fields of the earlier firmware (those the SAM650 3.3 record has,
// "Tender Validation" after them), then those of "2.3 - 2.4" and "3.4".
const TableDef &System34Table()
{
    static const TableDef def = [] {
        std::vector<TColDef> cols;
        // Columns follow the layout's order, with flags as booleans and numbers as integers.
        for (const TRecordField &f : System34Record()) {
            const std::string name = f.Column;
            if (f.Codec == TRecordCodec::Bit)
                cols.push_back({f.Column, ftBoolean});
            else if (name == "TrackNo" || name == "MCRDigit" || name == "ScreenSaver")
                cols.push_back({f.Column, ftSmallint});
            else
                cols.push_back({f.Column, ftInteger});
            // This column and "EFTDraft" have no row in the layout, so they are slipped in behind
            // a named neighbour. Renaming that neighbour in the layout would silently lose the
            // column.
            if (name == "Direct Mult More Than One")
                cols.push_back({"Tender Validation", ftInteger});
            if (name == "MMTaxable")
                cols.push_back({"EFTDraft", ftInteger});
        }
        return TTableDefBuilder().Columns(cols).Def();
    }();
    return def;
}

const TableDef &LogoTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> cols;
        // One entry has to spell out std::pair so that the element type of the list can be deduced
        // for the other two.
        for (const auto &[prefix, count] :
             {std::pair{"Preamble Desc ", 6}, {"Postamble Desc ", 6}, {"Endorse Desc ", 10}})
            for (const TColDef &c : NumberedColumns(prefix, 1, count, 0, ftString))
                cols.push_back({c.Name, ftString, 50});
        return TTableDefBuilder().Columns(cols).Def();
    }();
    return def;
}

} // namespace sam600
