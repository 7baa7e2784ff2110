/*
 * Builds the column, key and index definitions of the SAM5200 program tables. Helpers shared by a
 * plain table and its M counterpart take the widths or types in which the two differ, and the
 * option, text and time/date tables derive their columns from the record layouts, so a change of
 * layout changes the table with it. The macro near the end wraps each definition in an accessor
 * that builds it at the first call and returns that same object afterwards.
 */
#include "models/sam5200/programs/tables.h"

#include <string>
#include <vector>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "models/sam5200/programs/prg_sam5200.h"
#include "models/sam5200/programs/records.h"

namespace sam5200 {

using namespace db;

namespace {

// Only pluDef uses these, as the last columns of the two PLU tables.
constexpr const char *kDates[] = {"DtModified", "DtAdded", "DtDeleted"};

// The columns of an option record in its order: flags logical, one-byte
// characters alpha 1, numbers short (Logicals names those of them that are flags).
std::vector<TColDef> optionColumns(TRecordLayout Layout)
{
    // One column comes out per layout field, in layout order, under the field's own name. The
    // field's repeat count is not looked at here, unlike in textsDef and timeDateMiscDef, so a
    // repeated field would still give a single column.
    std::vector<TColDef> cols;
    for (const TRecordField &f : Layout) {
        if (f.Codec == TRecordCodec::Bit)
            cols.push_back({f.Column, ftBoolean});
        else if (f.Codec == TRecordCodec::Text)
            cols.push_back({f.Column, ftString, 1});
        else
            cols.push_back({f.Column, ftSmallint});
    }
    return cols;
}

// The print options keep PrintExpDate before MaskCreditCard, the record the other way round.
std::vector<TColDef> print27Columns()
{
    // The swap goes by position, not by name: it exchanges whatever the last two fields of the
    // layout are. A field appended to kPrint27Record would therefore move the wrong pair, and a
    // layout of fewer than two fields would index out of range.
    std::vector<TColDef> cols = optionColumns(kPrint27Record);
    std::swap(cols[cols.size() - 1], cols[cols.size() - 2]);
    return cols;
}

// Code: a long integer for the 3 bytes of the clerk record, a number for the
// 4 of the M block's.
TableDef clerkDef(int Width, bool Named, FieldType Code)
{
    TTableDefBuilder b;
    b.Columns({{"Clerk Number", ftInteger}, {"Description", ftString, Width}, {"Code", Code},
               {"Status", ftSmallint}})
        .Primary("Clerk Number");
    // Only the M clerk table asks for this index. Its options are 0, whereas the "Name" index of
    // the PLU tables is case-insensitive.
    if (Named)
        b.Index("Name", "Description", 0);
    return b.Def();
}

TableDef groupDef(int Width)
{
    return TTableDefBuilder()
        .Columns({{"Group Number", ftInteger}, {"Description", ftString, Width}})
        .Columns({{"Add To Group Ttl", ftBoolean},
                  {"Send To KP", ftBoolean},
                  {"KP Port 1", ftBoolean},
                  {"KP Port 2", ftBoolean},
                  {"KP Port Rcpt", ftBoolean},
                  {"Print Red on KP", ftBoolean}})
        .Primary("Group Number")
        .Def();
}

TableDef functionKeysDef(int Width)
{
    return TTableDefBuilder()
        .Columns({{"Number", ftInteger}, {"Description", ftString, Width}, {"Price", ftFloat}})
        .Columns(NumberedColumns("Status", 0, 4, 0, ftSmallint))
        .Primary("Number")
        .Def();
}

// The PLU columns: code, description, link, mix and match, price, the 27
// flags, auto tare, groups; the PLU file adds its dates and indexes.
TTableDefBuilder pluColumns(bool M)
{
    // M codes are kept as floating point because they outgrow a 32-bit integer: the M reports
    // accept codes of up to fifteen digits. A double holds every whole number of that size
    // exactly, so no digit is lost and the column can still serve as the key.
    const FieldType code = M ? ftFloat : ftInteger;
    // The builder is returned unfinished so that each caller can add to it. pluDef appends the
    // dates, key and indexes, while the two CO tables add nothing but the key.
    TTableDefBuilder b;
    b.Columns({{"PLU Code", code},
               {"Description", ftString, M ? 18 : 13},
               {"Link PLU Code", code},
               {"MixMatch", ftInteger},
               {"Price", ftCurrency}});
    std::vector<TColDef> flags;
    // The flags come from the layout, so a Bit field added there turns up here by itself. Fields
    // of any other codec are passed over, and their columns are spelled out by hand before and
    // after the flags; a new one has to be added there as well.
    for (const TRecordField &f : M ? kMPluRecord : kPluRecord)
        if (f.Codec == TRecordCodec::Bit)
            flags.push_back({f.Column, ftBoolean});
    b.Columns(flags).Columns(
        {{"Auto Tare", ftInteger}, {"Group 1", ftInteger}, {"Group 2", ftInteger}, {"Group 3", ftInteger}});
    return b;
}

TableDef pluDef(bool M)
{
    // The dates follow "Group 3", so the columns before them stand at the same positions as in the
    // CO table of the same kind. The "Group" index covers "Group 1" alone; the other two groups
    // have none.
    TTableDefBuilder b = pluColumns(M);
    for (const char *date : kDates)
        b.Columns({{date, ftDateTime}});
    return b.Primary("PLU Code")
        .Index("Name", "Description", ixCaseInsensitive)
        .Index("Group", "Group 1", 0)
        .Index("Price", "Price", 0)
        .Def();
}

TableDef stockDef(bool M)
{
    // Only the type of "Number" depends on M; "PLU Code" is floating point in both tables.
    return TTableDefBuilder()
        .Columns({{"Number", M ? ftFloat : ftInteger}, {"PLU Code", ftFloat}, {"Count", ftFloat}})
        .Primary("Number")
        .Def();
}

TableDef taxDef(int Width, bool M)
{
    // The plain and M tables share all columns up to "GSTTax3" and differ in the description's
    // width.
    TTableDefBuilder b;
    b.Columns({{"Tax Number", ftInteger},
               {"Description", ftString, Width},
               {"FirstAmt", ftCurrency},
               {"NonAmt", ftCurrency},
               {"NonRtotal", ftCurrency},
               {"Rtotal", ftCurrency},
               {"NonRbrk", ftFloat},
               {"Rbreak", ftFloat}})
        .Columns(NumberedColumns("TBreak", 1, 60, 0, ftFloat))
        .Columns({{"TaxRate", ftFloat}, {"GSTTax1", ftBoolean}, {"GSTTax2", ftBoolean}, {"GSTTax3", ftBoolean}});
    // The M status comes last, so the positions of the shared columns stay the same in both
    // tables. It is not part of kMTaxRecord, which is why it is named here.
    if (M)
        b.Columns({{"TStatus", ftFloat}});
    return b.Primary("Tax Number").Def();
}

// "LineNo", then one alpha column of Width per text of the layout.
TableDef textsDef(TRecordLayout Layout, int Width)
{
    // A repeated text field is spread over as many columns as its count, each named by FieldColumn
    // from the field and the repeat's index. Every text gets the same Width, whatever length its
    // layout field has.
    TTableDefBuilder b;
    b.Columns({{"LineNo", ftInteger}});
    for (const TRecordField &f : Layout)
        for (int i = 0; i < f.Count; ++i)
            b.Columns({{FieldColumn(f, i), ftString, Width}});
    return b.Primary("LineNo").Def();
}

// "Line Number", the layout's columns (numbers as long integers unless
// scaled or beyond what a long integer keeps, NLU codes of the M block as
// numbers), "Date" and "Time".
TableDef timeDateMiscDef(TRecordLayout Layout)
{
    TTableDefBuilder b;
    b.Columns({{"Line Number", ftInteger}});
    for (const TRecordField &f : Layout)
        for (int i = 0; i < f.Count; ++i) {
            const std::string column = FieldColumn(f, i);
            // The names are compared exactly, case included, with the finished column name.
            // Renaming either field in the layout would silently turn its column from currency
            // into one of the other types.
            const bool money = column == "DrawerLimit" || column == "CheckChange";
            // A field counts as decimal when it is scaled or has the TwoHalf codec. Money is
            // tested before this, so a scaled "DrawerLimit" is still ftCurrency and not ftFloat.
            const bool decimal = f.Scale != TRecordScale::None || f.Codec == TRecordCodec::TwoHalf;
            const FieldType type = money ? ftCurrency : decimal ? ftFloat : WholeNumberType(f);
            b.Columns({{column, type}});
        }
    return b.Columns({{"Date", ftDate}, {"Time", ftTime}}).Primary("Line Number").Def();
}

// A keyboard as the keyboard editor keeps it: a row a key, its register code in CodeColumn.
TableDef mixMatchDef(int Width)
{
    return TTableDefBuilder()
        .Columns({{"LineNo", ftInteger},
                  {"Description", ftString, Width},
                  {"TripLevel", ftInteger},
                  {"Price", ftCurrency}})
        .Primary("LineNo")
        .Def();
}

} // namespace

// Defines one accessor around a function-local static: the language has it initialised once, at
// the first call, even when threads race for it, and it lives until the program ends. Building
// late also means that the record layouts, which are defined in another source file, are not read
// during this file's own static initialisation. The preprocessor splits arguments at commas
// outside parentheses and braces do not protect them, so every comma in Expr must lie within
// parentheses.
#define SAM5200_TABLE(Name, Expr)                                                                  \
    const TableDef &Name()                                                                         \
    {                                                                                              \
        static const TableDef def = Expr;                                                          \
        return def;                                                                                \
    }

// The M tables of clerks, groups, function keys, PLUs, taxes, mix and match and logo texts have
// 18-character descriptions, against 12 or 13 in the plain ones. The print, system, chain, misc
// and date/time tables are given no primary key, so nothing in their definitions identifies a row.
// The two keyboard tables differ only in the name passed for the code column, "Key Code" or
// "Data".
SAM5200_TABLE(ClerkTable, clerkDef(12, false, ftInteger))
SAM5200_TABLE(MClerkTable, clerkDef(18, true, ftFloat))
SAM5200_TABLE(GroupTable, groupDef(13))
SAM5200_TABLE(MGroupTable, groupDef(18))
SAM5200_TABLE(FunctionKeysTable, functionKeysDef(12))
SAM5200_TABLE(MFunctionKeysTable, functionKeysDef(18))
SAM5200_TABLE(PluTable, pluDef(false))
SAM5200_TABLE(MPluTable, pluDef(true))
SAM5200_TABLE(PluCOTable, pluColumns(false).Primary("PLU Code").Def())
SAM5200_TABLE(MPluCOTable, pluColumns(true).Primary("PLU Code").Def())
SAM5200_TABLE(PluStockTable, stockDef(false))
SAM5200_TABLE(MPluStockTable, stockDef(true))
SAM5200_TABLE(PrintTable, TTableDefBuilder().Columns(optionColumns(kPrintRecord)).Def())
SAM5200_TABLE(Print24Table, TTableDefBuilder().Columns(optionColumns(kPrint24Record)).Def())
SAM5200_TABLE(Print27Table, TTableDefBuilder().Columns(print27Columns()).Def())
SAM5200_TABLE(SysTable, TTableDefBuilder().Columns(optionColumns(kSysRecord)).Def())
SAM5200_TABLE(Sys25Table, TTableDefBuilder().Columns(optionColumns(kSys25Record)).Def())
SAM5200_TABLE(Sys46Table, TTableDefBuilder().Columns(optionColumns(kSys46Record)).Def())
SAM5200_TABLE(TaxTable, taxDef(12, false))
SAM5200_TABLE(MTaxTable, taxDef(18, true))
SAM5200_TABLE(LogoDescrTable, textsDef(kLogoDescrRecord, 32))
SAM5200_TABLE(LogoFinTable, textsDef(kLogoFinRecord, 12))
SAM5200_TABLE(MLogoFinTable, textsDef(kMLogoFinRecord, 18))
SAM5200_TABLE(LogoClerkTable, textsDef(kLogoClerkRecord, 12))
SAM5200_TABLE(MLogoClerkTable, textsDef(kMLogoClerkRecord, 18))
SAM5200_TABLE(MacroTable, TTableDefBuilder()
                              .Columns({{"Macro Num", ftInteger}})
                              .Columns(NumberedColumns("Key ", 1, 50, 0, ftInteger))
                              .Primary("Macro Num")
                              .Def())
SAM5200_TABLE(MixMatchTable, mixMatchDef(13))
SAM5200_TABLE(MMixMatchTable, mixMatchDef(18))
SAM5200_TABLE(KeyboardTable, KeyboardTableDef("Key Code"))
SAM5200_TABLE(ChainTable, TTableDefBuilder().Columns({{"Dummy", ftInteger}}).Def())
SAM5200_TABLE(TimeDateMiscTable, timeDateMiscDef(kTimeDateMiscRecord))
SAM5200_TABLE(MTimeDateMiscTable, timeDateMiscDef(kMTimeDateMiscRecord))
SAM5200_TABLE(NluTable,
              TTableDefBuilder().Columns({{"Number", ftInteger}, {"PLU Code", ftFloat}}).Primary("Number").Def())
SAM5200_TABLE(TareTable,
              TTableDefBuilder().Columns({{"Number", ftInteger}, {"Tare Weight", ftFloat}}).Primary("Number").Def())
SAM5200_TABLE(MiscTable, TTableDefBuilder()
                             .Columns({{"Drawer Limit", ftCurrency},
                                       {"Machine Number", ftFloat},
                                       {"Check Change", ftCurrency}})
                             .Def())
SAM5200_TABLE(CommOptsTable, TTableDefBuilder()
                                 .Columns({{"Number", ftSmallint},
                                           {"Baud Rate", ftInteger},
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
                                           {"Pole Display Type", ftSmallint}})
                                 .Primary("Number")
                                 .Def())
SAM5200_TABLE(ChainKeyboardTable, KeyboardTableDef("Data"))
SAM5200_TABLE(DateTimeTable, TTableDefBuilder().Columns({{"Date", ftDate}, {"Time", ftTime}}).Def())
SAM5200_TABLE(GraphicLogoTable,
              TTableDefBuilder().Columns({{"Line", ftInteger}, {"LogoData", ftBytes, 48}}).Primary("Line").Def())

} // namespace sam5200
