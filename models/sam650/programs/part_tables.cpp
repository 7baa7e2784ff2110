/*
 * Defines the columns of the tables behind the composites, their parts and the function keys. Each
 * public function builds its definition in a function-local static at the first call and returns a
 * reference to that one object. The program class rows store the addresses of these functions, not
 * the definitions, so the rows can be set up before a definition exists. Column names have to
 * equal the names in the record layouts, since the two are matched by name.
 */
#include <string>
#include <vector>

#include "framework/table_def.h"
#include "models/sam650/programs/tables.h"

namespace sam650 {

using namespace db;

namespace {

// Rows numbered from 1 with the columns after "Number".
TableDef numbered(const std::vector<TColDef> &Columns)
{
    // Number is the primary key, so a slot number can occur only once, and SlotsToBuf can look up
    // the row of a slot with FindKey.
    return TTableDefBuilder().Columns({{"Number", ftInteger}}).Columns(Columns).Primary("Number").Def();
}

std::vector<TColDef> portColumns()
{
    return {{"Baud Rate", ftInteger},
            {"Parity", ftSmallint},
            {"Data Bits", ftSmallint},
            {"Stop Bits", ftSmallint},
            {"Device Function", ftSmallint},
            {"Initial Feeding Line", ftSmallint},
            {"Ending Feeding Line", ftSmallint},
            {"Initial Feeding Line 2", ftSmallint},
            {"Print Line On Quest Check", ftInteger},
            {"Scale Type", ftSmallint},
            {"Printer Type", ftSmallint},
            {"Pole Display Type", ftSmallint}};
}

TableDef logo(int Width)
{
    // NumberedColumns is given no text width, so the loop rebuilds each column with Width. The 22
    // lines come to 704 bytes at width 32 and 572 at width 26, the slot sizes in the class rows.
    std::vector<TColDef> cols;
    for (const auto &[prefix, count] : {std::pair{"Preamble Desc ", 6}, {"Postamble Desc ", 6}, {"Endorse Desc ", 10}})
        for (const TColDef &c : NumberedColumns(prefix, 1, count, 0, ftString))
            cols.push_back({c.Name, ftString, Width});
    return TTableDefBuilder().Columns(cols).Def();
}

} // namespace

const TableDef &DtTmMiscTable()
{
    // CompositeBufFromTbl only steps through the rows of this table and reads no column; a row
    // here stands for one block to send.
    static const TableDef def = TTableDefBuilder().Columns({{"Dummy", ftInteger}}).Def();
    return def;
}

const TableDef &NluTable()
{
    static const TableDef def = numbered({{"PLU Code", ftFloat}});
    return def;
}

const TableDef &TareTable()
{
    static const TableDef def = numbered({{"Tare Weight", ftFloat}});
    return def;
}

const TableDef &MacroTable()
{
    // Fifty one-byte key codes and the 50-byte text fill the 100-byte slot. The text is first in
    // the record but last here, which does no harm because order plays no part in the matching.
    static const TableDef def = [] {
        std::vector<TColDef> cols = NumberedColumns("Key Code ", 1, 50, 0, ftInteger);
        cols.push_back({"AbsoluteCode", ftString, 50});
        return numbered(cols);
    }();
    return def;
}

const TableDef &MiscTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Drawer Limit", ftCurrency},
                                              {"Schedule", ftTime},
                                              {"Schedule Active", ftBoolean},
                                              {"Train Password", ftFloat},
                                              {"Check Change", ftCurrency}})
                                    .Def();
    return def;
}

const TableDef &PortTable()
{
    static const TableDef def = TTableDefBuilder().Columns(portColumns()).Def();
    return def;
}

const TableDef &Port43Table()
{
    static const TableDef def = TTableDefBuilder().Columns(portColumns()).Columns({{"RetryTime", ftSmallint}}).Def();
    return def;
}

const TableDef &ProgramKeyTable()
{
    static const TableDef def = KeyboardTableDef("Data");
    return def;
}

const TableDef &LookUpTable()
{
    static const TableDef def = numbered(NumberedColumns("PLU Code ", 1, 8, 0, ftFloat));
    return def;
}

const TableDef &AgeTable()
{
    static const TableDef def = numbered({{"Age", ftInteger}});
    return def;
}

const TableDef &DtTmTable()
{
    static const TableDef def =
        TTableDefBuilder().Columns({{"Date", ftDate}, {"Time", ftTime}, {"Computer", ftInteger}}).Def();
    return def;
}

const TableDef &DescriptorsTable()
{
    static const TableDef def = TTableDefBuilder().Columns({{"No Use", ftInteger}}).Def();
    return def;
}

const TableDef &Logo32Table()
{
    static const TableDef def = logo(32);
    return def;
}

const TableDef &Logo26Table()
{
    static const TableDef def = logo(26);
    return def;
}

const TableDef &DescriptorTable()
{
    static const TableDef def = numbered({{"Descriptor", ftString, 12}});
    return def;
}

const TableDef &FunctionKeyTable()
{
    // "Status" has no space before its number, as in the layout. The sixteen FL columns exist in
    // each row, though the record holds them once, from byte 2100, where 100 slots of 21 bytes
    // end.
    static const TableDef def = [] {
        std::vector<TColDef> cols = {{"Description", ftString, 12}, {"Price", ftFloat}};
        for (const auto &group : {NumberedColumns("Status", 1, 5, 0, ftSmallint),
                                  NumberedColumns("FL 1 Key ", 1, 8, 0, ftSmallint),
                                  NumberedColumns("FL 2 Key ", 1, 8, 0, ftSmallint)})
            cols.insert(cols.end(), group.begin(), group.end());
        return numbered(cols);
    }();
    return def;
}

} // namespace sam650
