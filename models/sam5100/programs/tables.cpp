/*
 * Describes the database tables behind the SAM5100 programs. Each function builds its definition
 * on the first call, in a local static, and later calls return a reference to that same object, so
 * callers may keep the reference but share it with all others. The definitions are written out by
 * hand except two: the keyboard's comes from the framework, and the system options' is worked out
 * from the record layout, so that a setting added to the layout gets its column by itself.
 */
#include "models/sam5100/programs/tables.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "models/sam5100/programs/records.h"
#include "framework/table_def.h"

namespace sam5100 {

using namespace db;

// The 21 logical columns bear the names listed in kPluStatusFlags, and "PLU Type" is the one
// number of the status word. The second index orders by descriptor without regard to case; unlike
// the PLU number, a descriptor is not the key of a row.
const TableDef &PluTable()
{
    static const TableDef def =
        TTableDefBuilder()
            .Columns({{"PLU Number", ftInteger}, {"Descriptor", ftString, 12}, {"Price", ftCurrency}})
            .Columns({{"Gallonage", ftBoolean}, {"Single Item", ftBoolean}, {"Food Stamp Item", ftBoolean},
                      {"Negative", ftBoolean}, {"Condiment", ftBoolean}, {"Hash", ftBoolean},
                      {"Scale", ftBoolean}, {"Non Add", ftBoolean}, {"Valid Print", ftBoolean},
                      {"Cond Compuls", ftBoolean}, {"KP Red", ftBoolean}, {"Price No Print", ftBoolean},
                      {"No Print Rcpt", ftBoolean}, {"No Print Jrnl", ftBoolean}, {"Guest Check", ftBoolean}})
            .Columns({{"PLU Type", ftSmallint}})
            .Columns({{"Decrement", ftBoolean}, {"Non Reset", ftBoolean}, {"Tax 1", ftBoolean},
                      {"Tax 2", ftBoolean}, {"Tax 3", ftBoolean}, {"Tax 4", ftBoolean}})
            .Columns({{"Group 1", ftInteger}, {"Group 2", ftInteger}, {"Link PLU", ftInteger},
                      {"DtAdded", ftDateTime}, {"DtDeleted", ftDateTime}, {"DtModified", ftDateTime}})
            .Primary("PLU Number")
            .Index("Name", "Descriptor", ixCaseInsensitive)
            .Def();
    return def;
}

const TableDef &PluDescTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"PLU Number", ftInteger}, {"Descriptor", ftString, 12}})
                                    .Primary("PLU Number")
                                    .Def();
    return def;
}

// "Secret Code" is a float because the record's four unsigned bytes can exceed a signed 32-bit
// integer; a double holds every such value exactly.
const TableDef &CashierTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Clerk Num", ftInteger},
                                              {"Descriptor", ftString, 12},
                                              {"Secret Code", ftFloat},
                                              {"Drawer Num", ftInteger}})
                                    .Primary("Clerk Num")
                                    .Def();
    return def;
}

const TableDef &CashierDescTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Clerk Num", ftInteger}, {"Descriptor", ftString, 12}})
                                    .Primary("Clerk Num")
                                    .Def();
    return def;
}

const TableDef &FunctionKeyDescTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger}, {"Descriptor", ftString, 24}})
                                    .Primary("Number")
                                    .Def();
    return def;
}

// Only the two flags have rows in kGroupRecord; the descriptor travels in a record of its own,
// kDescriptorRecord.
const TableDef &GroupsTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Group Number", ftInteger},
                                              {"Descriptor", ftString, 12},
                                              {"Not Add To Grp Ttl", ftBoolean},
                                              {"KP Item", ftBoolean}})
                                    .Primary("Group Number")
                                    .Def();
    return def;
}

const TableDef &GroupDescTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Group Number", ftInteger}, {"Descriptor", ftString, 12}})
                                    .Primary("Group Number")
                                    .Def();
    return def;
}

// The width of 21 equals the text length in kLogoMessageRecord, so the two must change together.
const TableDef &LogoMessageTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger}, {"Descriptor", ftString, 21}})
                                    .Primary("Number")
                                    .Def();
    return def;
}

const TableDef &KeyboardTable()
{
    static const TableDef def = KeyboardTableDef("Key Code");
    return def;
}

// The status bytes have two forms here: eight numbered short integers, wide enough for an unsigned
// byte (0 to 255), and the raw eight-byte "Status" column. Code that changes one form has to keep
// the other in mind.
const TableDef &FunctionKeysTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger}, {"Descriptor", ftString, 12}})
                                    .Columns(NumberedColumns("Status", 1, 8, 1, ftSmallint))
                                    .Columns({{"Status", ftBytes, 8}})
                                    .Primary("Number")
                                    .Def();
    return def;
}

// One row holds all 27 keys, so there is no number column and no primary key. The columns run by
// key number while the record has its own order; the names, such as "Key 01", link the two.
const TableDef &SoftKeyTable()
{
    static const TableDef def = TTableDefBuilder().Columns(NumberedColumns("Key ", 1, 27, 2, ftSmallint)).Def();
    return def;
}

const TableDef &MacroTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Macro Num", ftInteger}})
                                    .Columns(NumberedColumns("Key ", 1, 50, 2, ftInteger))
                                    .Primary("Macro Num")
                                    .Def();
    return def;
}

// The columns of the options record in its order (by offset, then by bit):
// flags logical, "Curr Sym" one character, the one-byte settings short
// integers, "Default Level", "Machine Num" and the two-byte ones long integers.
const TableDef &SysOptionsTable()
{
    static const TableDef def = [] {
        // The sort key of a column: its byte, then its bit. Settings that are not flags take bit
        // 0.
        struct Column {
            int Pos, Bit;
            TColDef Def;
        };
        // One-byte settings that get a long integer all the same. "Machine Num" comes from the
        // layout and "Default Level" from the specials, so both loops below look here.
        static const std::set<std::string> longIntegers = {"Default Level", "Machine Num"};
        std::vector<Column> cols;
        // The codec is tested first because a flag also has length 1. "Printer Type" (one byte)
        // becomes a short integer; "Drawer Limit" (two bytes) falls through to a long one, since
        // an unsigned 65535 does not fit a signed 16-bit column.
        for (const TRecordField &f : kSysOptionsRecord) {
            if (f.Codec == TRecordCodec::Bit)
                cols.push_back({f.Pos, f.Arg, {f.Column, ftBoolean}});
            else if (f.Len == 1 && !longIntegers.count(f.Column))
                cols.push_back({f.Pos, 0, {f.Column, ftSmallint}});
            else
                cols.push_back({f.Pos, 0, {f.Column, ftInteger}});
        }
        for (const TSysOptionsSpecial &s : kSysOptionsSpecials) {
            if (s.Rule == TSysOptionsSpecial::CurrencySign)
                cols.push_back({s.Pos, 0, {s.Column, ftString, 1}});
            else
                cols.push_back({s.Pos, 0, {s.Column, longIntegers.count(s.Column) ? ftInteger : ftSmallint}});
        }
        // The specials were appended last and are moved to their bytes here: "Curr Sym" (byte 15)
        // lands between "Sign On Code" (byte 14, bit 1) and "Comp Drwr Disable" (byte 16). Without
        // the sort the columns would not follow the record.
        std::stable_sort(cols.begin(), cols.end(), [](const Column &a, const Column &b) {
            return std::tie(a.Pos, a.Bit) < std::tie(b.Pos, b.Bit);
        });
        // Columns are added one at a time, so the sorted order becomes the table's column order.
        TTableDefBuilder b;
        for (const Column &c : cols)
            b.Columns({c.Def});
        return b.Def();
    }();
    return def;
}

// A row has room for both kinds of tax, the rate and the break table, and "Tax Type" tells which
// applies. Of these columns only the three GST flags have rows in a record layout, kTaxGstRecord;
// the tax program converts the rest itself. The rate keeps its decimals here and is sent in
// thousandths, so 8.25 goes as 8250.
const TableDef &TaxTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Tax Num", ftInteger},
                                              {"Tax Type", ftInteger},
                                              {"First Amount", ftCurrency},
                                              {"Non Taxable Amount", ftCurrency},
                                              {"Last Non Repeat Break", ftCurrency},
                                              {"Diff Repeat Break", ftCurrency},
                                              {"Non Repeat Break Count", ftInteger},
                                              {"Repeat Break Count", ftInteger}})
                                    .Columns(NumberedColumns("Break ", 1, 60, 1, ftFloat))
                                    .Columns({{"Tax Rate", ftFloat},
                                              {"GST Tax 1", ftBoolean},
                                              {"GST Tax 2", ftBoolean},
                                              {"GST Tax 3", ftBoolean}})
                                    .Primary("Tax Num")
                                    .Def();
    return def;
}

} // namespace sam5100
