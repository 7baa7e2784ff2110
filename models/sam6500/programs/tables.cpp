/*
 * Builds the column, key and index definitions of the program tables, with one accessor function
 * for each table. An accessor builds its definition in a function-local static on the first call
 * and afterwards returns a reference to that same object, so a caller can hold on to the reference
 * and the order of first use does not matter. Runs of like columns come from NumberedColumns, or
 * from a loop where two runs alternate. Two definitions lean on shared code: both PLU tables start
 * from pluColumns, and SModeTable filters the columns of SMode223Table. Columns are looked up by
 * name elsewhere, so each name is a contract, spaces and spelling included.
 */
#include "models/sam6500/programs/tables.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/table_def.h"

namespace sam6500 {

using namespace db;

// Reserved and assigned figures stand side by side for cashiers, PLUs and checks. Nothing in the
// definition ties one to the other, so whatever fills a row has to keep them consistent. No
// primary key is declared, so no column identifies a row.
const TableDef &MemTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Version", ftInteger},
                                              {"Date", ftDateTime},
                                              {"Cashiers Reserved", ftInteger},
                                              {"Cashiers Assigned", ftInteger},
                                              {"PLUs Reserved", ftInteger},
                                              {"PLUs Assigned", ftInteger},
                                              {"Checks Reserved", ftInteger},
                                              {"Checks Assigned", ftInteger},
                                              {"Memory Size", ftInteger},
                                              {"Z3 Allocated", ftBoolean},
                                              {"Group By Cashier", ftBoolean},
                                              {"48 Time Periods", ftBoolean}})
                                    .Def();
    return def;
}

// Each row has two runs of seven integer device columns, "KPDevice1" to "KPDevice7" and
// "KVDevice1" to "KVDevice7", besides the boolean KP and KV columns. The descriptor index ignores
// case, so "Beer" and "BEER" sort as equal; rows are told apart by Number alone.
const TableDef &GroupTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger},
                                              {"Descriptor", ftString, 12},
                                              {"NONAddToGrpTtl", ftBoolean},
                                              {"KV", ftBoolean},
                                              {"KP", ftBoolean},
                                              {"AgeVerif", ftInteger}})
                                    .Columns(NumberedColumns("KPDevice", 1, 7, 0, ftInteger))
                                    .Columns(NumberedColumns("KVDevice", 1, 7, 0, ftInteger))
                                    .Columns({{"KVNum", ftInteger}})
                                    .Primary("Number")
                                    .Index("Descriptor", "Descriptor", ixCaseInsensitive)
                                    .Def();
    return def;
}

namespace {

// The PLU columns up to "Type_Name", in the table's order.
TTableDefBuilder pluColumns()
{
    // The builder is new on each call, so what one caller chains on afterwards, such as the dates
    // of PluTable, stays out of the other table's definition.
    TTableDefBuilder b;
    // The codes are floats because a long code does not fit a 32-bit integer, which ends at
    // 2,147,483,647. A double holds whole numbers exactly up to 2^53, about 9.0e15, so a
    // thirteen-digit code keeps every digit.
    b.Columns({{"PLU_Code", ftFloat},
               {"Index", ftFloat},
               {"Link_PLU_Code", ftFloat},
               {"Descriptor", ftString, 12},
               {"Price", ftCurrency},
               {"Link_Group_1", ftInteger},
               {"Link_Group_2", ftInteger},
               {"Link_Group_3", ftInteger}});
    // Each pass adds one boolean column, so the order of this list is the order of the twenty
    // flags in the table. The strings are the column names themselves, and a lookup has to use the
    // same spelling.
    for (const char *flag :
         {"Taxable by Rate1", "Taxable by Rate2", "Taxable by Rate3", "Taxable by Rate4", "FD Stampable",
          "Condiment Item", "Negative Item", "Single Item", "Hash PLU", "Gallonage PLU", "Discountable",
          "Compulsory Scale", "Compulsary NonAdd", "Compulsary Valid", "Condiment Msg Rqrd", "Print Red on KP",
          "PLU No Print Receipt", "PLU No Print Detail", "No Print on Check Printer", "Price Print"})
        b.Columns({{flag, ftBoolean}});
    // Type_Name is text next to the numeric PluType, and PluTable has an index on the text. It
    // ends the shared part, so columns that a caller adds come after it.
    b.Columns({{"PluType", ftInteger},
               {"Disable Promo", ftBoolean},
               {"Modify Before Z Flag", ftBoolean},
               {"Type_Name", ftString, 16}});
    return b;
}

} // namespace

// The key joins code and Index, so one PLU code may fill several rows: code 100 with Index 0 and
// code 100 with Index 1 do not collide. A search through the "PLUCode" index alone can therefore
// meet more than one row. The three dates follow the 32 shared columns, which makes 35.
const TableDef &PluTable()
{
    static const TableDef def = pluColumns()
                                    .Columns({{"DtModified", ftDateTime},
                                              {"DtDeleted", ftDateTime},
                                              {"DtAdded", ftDateTime}})
                                    .Primary("PLU_Code;Index")
                                    .Index("TypeName", "Type_Name", 0)
                                    .Index("Descriptors", "Descriptor", 0)
                                    .Index("PLUCode", "PLU_Code", 0)
                                    .Index("IndexSort", "Index", 0)
                                    .Index("LinkGroup", "Link_Group_1", 0)
                                    .Def();
    return def;
}

// A column added in pluColumns reaches this table and PluTable alike, while one added to the chain
// in PluTable stays there. The equal key lets a row here be matched to its PLU row by code and
// Index. The secondary indexes of PluTable are not repeated, so lookups here have only the key to
// work with.
const TableDef &PluChangesTable()
{
    static const TableDef def = pluColumns().Primary("PLU_Code;Index").Def();
    return def;
}

// No date or time is held here; the one integer column just gives the definition a field.
const TableDef &DateTimeTable()
{
    static const TableDef def = TTableDefBuilder().Columns({{"Dummy", ftInteger}}).Def();
    return def;
}

// Number is the key, so a Number has one age and a changed age replaces the old one in the same
// row.
const TableDef &AgeVerifTable()
{
    static const TableDef def =
        TTableDefBuilder().Columns({{"Number", ftInteger}, {"Age", ftInteger}}).Primary("Number").Def();
    return def;
}

// A macro is one row with fifty key slots, not one row for each step. The two-digit padding
// belongs to the slot's name, so code that builds such a name must pad the same way: slot 7 is
// "FctnKey_07".
const TableDef &MacroTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Macro_Num", ftInteger}})
                                    .Columns(NumberedColumns("FctnKey_", 1, 50, 2, ftSmallint))
                                    .Primary("Macro_Num")
                                    .Def();
    return def;
}

// All keys share one row layout, so the four patterns, the two currency blocks and the port
// columns exist in each row whatever the key is. A reader has to judge from the key which of them
// matter. Halo is a currency column, while the two rates are smallints and so hold whole numbers
// only.
const TableDef &FunctionKeyTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Key Number", ftInteger}, {"Descriptor", ftString, 12}, {"Halo", ftCurrency}})
                                    .Columns(NumberedColumns("Pattern", 1, 4, 0, ftSmallint))
                                    .Columns({{"Curr1 Descriptor", ftString, 12},
                                              {"Curr1 Rate", ftSmallint},
                                              {"Curr1 Drawer Num", ftSmallint},
                                              {"Curr2 Descriptor", ftString, 12},
                                              {"Curr2 Rate", ftSmallint},
                                              {"Curr2 Drawer Num", ftSmallint},
                                              {"Port", ftInteger},
                                              {"Max Digits", ftInteger}})
                                    .Primary("Key Number")
                                    .Index("Descriptor", "Descriptor", ixCaseInsensitive)
                                    .Def();
    return def;
}

const TableDef &StringReportTable()
{
    // The lambda is called on the spot, so the loop runs once, as part of initializing the static.
    // Its 25 pairs and the two fixed columns make 52 columns.
    static const TableDef def = [] {
        std::vector<TColDef> cols = {{"Report Number", ftSmallint}, {"IRC", ftBoolean}};
        // Both columns of a pair are added before the next number, so they alternate: "Mode 01",
        // "Report Number 01", "Mode 02" and so on. Two NumberedColumns calls would instead put all
        // the modes ahead of all the report numbers.
        for (int n = 1; n <= 25; ++n)
            cols.insert(cols.end(), {{NumberedColumn("Mode ", n, 2), ftSmallint},
                                     {NumberedColumn("Report Number ", n, 2), ftSmallint}});
        return TTableDefBuilder().Columns(cols).Primary("Report Number").Def();
    }();
    return def;
}

// The numbered runs differ in length: four for "Tax ", seven for the others, so a loop over the
// taxable columns must not be reused for the taxes. The prefixes end in a space, which gives names
// such as "Taxable 1". "Tax Total" is a column of its own outside the run. Fourteen digits in "Non
// Add Num" stay exact in a float because 99,999,999,999,999 lies below 2^53.
const TableDef &GuestCheckTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Check Number", ftFloat},
                                              {"Table Number", ftInteger},
                                              {"Guest Number", ftInteger},
                                              {"Clerk Number", ftInteger},
                                              {"Count", ftFloat},
                                              {"Amount", ftCurrency},
                                              {"NonTaxTotal", ftCurrency}})
                                    .Columns(NumberedColumns("Taxable ", 1, 7, 0, ftCurrency))
                                    .Columns(NumberedColumns("Tax ", 1, 4, 0, ftCurrency))
                                    .Columns({{"Tax Total", ftCurrency}})
                                    .Columns(NumberedColumns("Tax Exempt ", 1, 7, 0, ftCurrency))
                                    .Columns(NumberedColumns("Tax Percent ", 1, 7, 0, ftCurrency))
                                    .Columns(NumberedColumns("Add Check ", 1, 7, 0, ftCurrency))
                                    .Columns({{"Training", ftBoolean}, {"Non Add Num", ftFloat}})
                                    .Primary("Check Number")
                                    .Def();
    return def;
}

// KeyboardTableDef decides the columns; only the name "Key Code" is supplied here, so a change to
// the shape of the keyboard table belongs in that function.
const TableDef &KeyboardTable()
{
    static const TableDef def = KeyboardTableDef("Key Code");
    return def;
}

// The "MastPrnt" and "SatPrnt" flags are two parallel sets of ten, with the same endings in the
// same order. A flag added to one set needs its twin in the other to keep them parallel. Store_Num
// is the one 32-bit number; the other numbers are smallints and end at 32,767.
const TableDef &CommOptionsTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({
              {"TaReg", ftSmallint},
              {"FirstIrc", ftSmallint},
              {"LastIrc", ftSmallint},
              {"Retries", ftSmallint},
              {"Store_Num", ftInteger},
              {"ChkTrkReg", ftSmallint},
              {"ChkTrkBkupReg", ftSmallint},
              {"MastPrntFncl", ftBoolean},
              {"MastPrntTime", ftBoolean},
              {"MastPrntPlu", ftBoolean},
              {"MastPrntClrk", ftBoolean},
              {"MastPrntCsh", ftBoolean},
              {"MastPrntChk", ftBoolean},
              {"MastPrntFs", ftBoolean},
              {"MastPrntGrp", ftBoolean},
              {"MastPrntDaily", ftBoolean},
              {"MastPrntItmGrp", ftBoolean},
              {"SatPrntFncl", ftBoolean},
              {"SatPrntTime", ftBoolean},
              {"SatPrntPlu", ftBoolean},
              {"SatPrntClrk", ftBoolean},
              {"SatPrntCsh", ftBoolean},
              {"SatPrntChk", ftBoolean},
              {"SatPrntFs", ftBoolean},
              {"SatPrntGrp", ftBoolean},
              {"SatPrntDaily", ftBoolean},
              {"SatPrntItmGrp", ftBoolean}})
                                    .Def();
    return def;
}

// Apart from RetrySeconds the numbers are smallints, signed 16-bit values, so what is written to
// them must stay within 32,767. PortNum is the key, which gives a port one row of settings.
const TableDef &CommPortsTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"PortNum", ftSmallint},
                                              {"BaudRate", ftSmallint},
                                              {"Seven Bit Chars", ftBoolean},
                                              {"Two Stop Bits", ftBoolean},
                                              {"Parity", ftSmallint},
                                              {"Device", ftSmallint},
                                              {"RetrySeconds", ftInteger},
                                              {"PrinterType", ftSmallint},
                                              {"PreFeeds", ftSmallint},
                                              {"PostFeeds", ftSmallint},
                                              {"MaxLines", ftSmallint}})
                                    .Primary("PortNum")
                                    .Def();
    return def;
}

// A device has one row, with its register and port and a second pair for the backup. Since Device
// Number is the key, a device cannot be given a third route by adding another row.
const TableDef &KpKvDevicesTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Device Number", ftSmallint},
                                              {"Descriptor", ftString, 12},
                                              {"Register", ftSmallint},
                                              {"Port", ftSmallint},
                                              {"Backup Register", ftSmallint},
                                              {"Backup Port", ftSmallint}})
                                    .Primary("Device Number")
                                    .Def();
    return def;
}

// All twenty weights lie side by side in a row, so a tare is picked by column, "Tare Weight 01" to
// "Tare Weight 20", and not by searching rows. No key is declared.
const TableDef &TareTable()
{
    static const TableDef def = TTableDefBuilder().Columns(NumberedColumns("Tare Weight ", 1, 20, 2, ftFloat)).Def();
    return def;
}

// The 130 numbers are columns of a single row. The pad width of 3 yields "NluNumber001", which the
// key repeats literally, so changing the width without changing the key would leave the key naming
// no column. As the first number is the key, editing it changes the identity of the row.
const TableDef &NluTable()
{
    static const TableDef def =
        TTableDefBuilder().Columns(NumberedColumns("NluNumber", 1, 130, 3, ftFloat)).Primary("NluNumber001").Def();
    return def;
}

const TableDef &TimeScheduleTable()
{
    // The definition holds 48 string entries followed by 40 macro entries, each a number and a
    // time, or 176 columns in all. The times are ftTime, a time of day without a date.
    static const TableDef def = [] {
        std::vector<TColDef> cols;
        // A number and its time are added together so that they stay neighbours: "String_Num01",
        // "String_Time01", "String_Num02". The prefix has no trailing space here, unlike that of
        // the string report's columns.
        for (int n = 1; n <= 48; ++n)
            cols.insert(cols.end(), {{NumberedColumn("String_Num", n, 2), ftSmallint},
                                     {NumberedColumn("String_Time", n, 2), ftTime}});
        // The macro entries have their own limit of 40, so an index that is valid for a string
        // entry, such as 45, has no macro column.
        for (int n = 1; n <= 40; ++n)
            cols.insert(cols.end(), {{NumberedColumn("Macro_Num", n, 2), ftSmallint},
                                     {NumberedColumn("Macro_Time", n, 2), ftTime}});
        return TTableDefBuilder().Columns(cols).Def();
    }();
    return def;
}

// "Type" repeats the two low bits of "GST Type", and the tax program keeps the two in step when
// either is typed: Type 2 over a GST Type of 16 gives 18, and 18 & 3 is 2 again. Sending a row in
// which they disagree throws. The default rows write integer 0 to each column before Number is
// set, so a new column has to accept that value.
const TableDef &TaxTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftSmallint},
                                              {"Rate", ftFloat},
                                              {"Type", ftSmallint},
                                              {"No Tax Amt", ftFloat},
                                              {"First Tax Amt", ftFloat},
                                              {"Num of No Repeat", ftSmallint},
                                              {"Num of Repeat", ftSmallint}})
                                    .Columns(NumberedColumns("Break ", 1, 60, 2, ftFloat))
                                    .Columns({{"No Repeat Ttl", ftFloat},
                                              {"Repeat Ttl", ftFloat},
                                              {"GST Type", ftSmallint}})
                                    .Primary("Number")
                                    .Def();
    return def;
}

// A column's presence does not show that the firmware at hand sends it, because the definition
// spans several variants. CashInDrwrLmt and NonTaxAmt are currency amounts, but CheckHalo2 is a
// plain integer, so the same way of writing an amount does not suit all three.
const TableDef &PModeTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({
              {"OpenCshDrwr", ftBoolean},
              {"CashDecl", ftBoolean},
              {"SignOffReq", ftBoolean},
              {"PostTender", ftBoolean},
              {"NegSales", ftBoolean},
              {"OpenDrwrSignOnOff", ftBoolean},
              {"DrwrOpenAlarm", ftBoolean},
              {"ReqDrwrClose", ftBoolean},
              {"AutoClear", ftBoolean},
              {"OpenDrwrWarn", ftSmallint},
              {"ClrkSignOn", ftSmallint},
              {"Clerks", ftBoolean},
              {"PushButton", ftSmallint},
              {"PercentCalcRound", ftSmallint},
              {"SpltPrcRound", ftSmallint},
              {"NonAddHashRpt", ftBoolean},
              {"NonAddHashSls", ftBoolean},
              {"SwedishRound", ftBoolean},
              {"MaxDigits", ftSmallint},
              {"DirectMult", ftBoolean},
              {"SplitPricing", ftBoolean},
              {"MultDgtMult", ftBoolean},
              {"PluSize", ftBoolean},
              {"PluModfr", ftBoolean},
              {"SizeModfr", ftBoolean},
              {"PluOvrd", ftBoolean},
              {"SizeModfrPlu", ftBoolean},
              {"SizeModfrOvrd", ftBoolean},
              {"TMSendKitchen", ftBoolean},
              {"TMCashDrwrOpen", ftBoolean},
              {"AutoScale", ftBoolean},
              {"ValidationSensor", ftBoolean},
              {"PaperEndSensor", ftBoolean},
              {"CashInDrwrLmt", ftCurrency},
              {"StdLaborRate", ftInteger},
              {"TrainPassword", ftInteger},
              {"KeysBeep", ftBoolean},
              {"CodeEntryDescriptor", ftBoolean},
              {"CodeChargeKey", ftBoolean},
              {"EatInBeforTender", ftBoolean},
              {"DiscOnlyNewOnGC", ftBoolean},
              {"WhenChargeTax", ftBoolean},
              {"NonTaxAmt", ftCurrency},
              {"CheckHalo2", ftInteger},
              {"DefaultSize", ftSmallint},
              {"DefaultMode", ftSmallint}})
                                    .Def();
    return def;
}

// SModeTable is derived from this list, so a column that is added, renamed, retyped or moved here
// changes that table as well, unless its name is among the ones excluded there. The passwords are
// smallints, which leaves room for any four-digit number.
const TableDef &SMode223Table()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({
              {"Reset GSGT", ftBoolean},
              {"Prnt GSGT", ftBoolean},
              {"Reset NSGT", ftBoolean},
              {"Prnt NSGT", ftBoolean},
              {"Add Tax Ttls", ftBoolean},
              {"Reset NgSGT", ftBoolean},
              {"Prnt NgSGT", ftBoolean},
              {"PrintSBTL", ftBoolean},
              {"Prnt GT On X", ftBoolean},
              {"PLU Desc Sent", ftBoolean},
              {"Stop Polling", ftBoolean},
              {"Reset Z Counter", ftBoolean},
              {"Rest Cons Num", ftBoolean},
              {"SkipAutoFeed", ftBoolean},
              {"Subtract VAT tax", ftBoolean},
              {"Dollar Entry", ftBoolean},
              {"ScanCheckNum", ftBoolean},
              {"AddChk ConsNum", ftBoolean},
              {"Time Period", ftBoolean},
              {"Void Mode", ftBoolean},
              {"OneVoid", ftBoolean},
              {"Void Mode To Gt", ftBoolean},
              {"Time Format", ftBoolean},
              {"Date Prog", ftBoolean},
              {"Clrk Time Detail", ftBoolean},
              {"Dec Pos", ftSmallint},
              {"KP Sls Ttl", ftBoolean},
              {"KP Comm Mode", ftBoolean},
              {"KP Send Subttl", ftBoolean},
              {"KV Sls Ttl", ftBoolean},
              {"KV Comm Mode", ftBoolean},
              {"KV Send Subttl", ftBoolean},
              {"Void Mode KP/KV", ftBoolean},
              {"TM Prnt", ftBoolean},
              {"Prnt Trn Ttl", ftBoolean},
              {"PLU by Range", ftBoolean},
              {"PLU Price Type", ftSmallint},
              {"Clrk Rpt Opn Chks", ftBoolean},
              {"SoftChk is Stub", ftBoolean},
              {"Prnt Chks Pd", ftBoolean},
              {"Z2 Password", ftSmallint},
              {"Z3 Password", ftSmallint},
              {"Z1 Password", ftSmallint},
              {"X Password", ftSmallint}})
                                    .Def();
    return def;
}

const TableDef &SModeTable()
{
    // The V2.23 columns but the four options that firmware added.
    static const TableDef def = [] {
        // The names must match those in SMode223Table exactly, case included. A name that matches
        // no column excludes nothing and raises no error, so a rename there has to be repeated
        // here. Leaving out these four of the 44 columns gives 40.
        const char *const added[] = {"PrintSBTL", "SkipAutoFeed", "ScanCheckNum", "OneVoid"};
        std::vector<TColDef> cols;
        // The loop keeps the source order and carries over name, type and size. The source
        // declares no key or index, so there is none to copy. The call builds SMode223Table first
        // if nobody has asked for it yet, so that function must not in turn depend on this one.
        for (const FieldDef &f : SMode223Table().Fields)
            if (std::find(std::begin(added), std::end(added), f.Name) == std::end(added))
                cols.push_back({f.Name, f.DataType, f.Size});
        return TTableDefBuilder().Columns(cols).Def();
    }();
    return def;
}


// LineFeedCount and the two ports are smallints and the three currency symbols are one-character
// strings; the remaining columns are switches. A 30-byte print record does not reach the ports, so
// RemotePrinterPort and SlipPort get values from a record only when it is one of the longer ones.
const TableDef &PrintOptionsTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({
              {"TaxReceipt", ftBoolean},
              {"SubtotalReceipt", ftBoolean},
              {"TaxLastItems", ftBoolean},
              {"VATTAX", ftBoolean},
              {"TaxableTotal", ftBoolean},
              {"TaxLogo", ftBoolean},
              {"ItemizeTaxAmt", ftBoolean},
              {"Abbreviated", ftBoolean},
              {"AbbreviatedReport", ftBoolean},
              {"LaborCost", ftBoolean},
              {"ZeroSkipFinancial", ftBoolean},
              {"AudactionTotal", ftBoolean},
              {"ClerkwFinancial", ftBoolean},
              {"PLUwFinancial", ftBoolean},
              {"GroupwFinancial", ftBoolean},
              {"AveItempCust", ftBoolean},
              {"AveAmtpCust", ftBoolean},
              {"AveAmtpItem", ftBoolean},
              {"PositiveJournal", ftBoolean},
              {"DateReceipt", ftBoolean},
              {"TimeReceipt", ftBoolean},
              {"SubtotalKey", ftBoolean},
              {"PrtDetail", ftBoolean},
              {"TransNumReceipt", ftBoolean},
              {"TenderFinal", ftBoolean},
              {"TenderCheck", ftBoolean},
              {"DateFormat", ftBoolean},
              {"PrtSalesPercent", ftBoolean},
              {"PrtCashMediaTotals", ftBoolean},
              {"CashAudactionTotals", ftBoolean},
              {"MultValid", ftBoolean},
              {"MultReceipt", ftBoolean},
              {"StubBuffReceipts", ftBoolean},
              {"Logo", ftBoolean},
              {"Postamble", ftBoolean},
              {"Preamble", ftBoolean},
              {"ZeroTotals", ftBoolean},
              {"PLUCode", ftBoolean},
              {"TimeWorked", ftBoolean},
              {"TimeFormat", ftBoolean},
              {"SecretCode", ftBoolean},
              {"LineFeedCount", ftSmallint},
              {"LinkedGroups", ftBoolean},
              {"PromoWaste", ftBoolean},
              {"ItemUsage", ftBoolean},
              {"Modifier", ftBoolean},
              {"SizeDescriptor", ftBoolean},
              {"TotalItemsReceipt", ftBoolean},
              {"TotalItemsDetail", ftBoolean},
              {"ClerkLogOn", ftBoolean},
              {"TimeInOut", ftBoolean},
              {"TaxExempt", ftBoolean},
              {"KitchOrderNum", ftBoolean},
              {"OrderNum", ftBoolean},
              {"AddCheck", ftBoolean},
              {"ConsecNumber", ftBoolean},
              {"CutReceipt", ftBoolean},
              {"CurrencySymbol", ftString, 1},
              {"Currency1Symbol", ftString, 1},
              {"Currency2Symbol", ftString, 1},
              {"GroupKPKV", ftBoolean},
              {"CombineKPKV", ftBoolean},
              {"DriveThru", ftBoolean},
              {"TotalSplit", ftBoolean},
              {"RemotePrinterPort", ftSmallint},
              {"SlipPort", ftSmallint}})
                                    .Def();
    return def;
}

// The twenty link groups are columns of the cashier's own row, "Link Group01" to "Link Group20",
// with no space before the digits. Number is the key, so two cashiers may share a Description.
// Secret Code is a float, which lets it exceed the range of a 32-bit integer.
const TableDef &CashierTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger},
                                              {"Secret Code", ftFloat},
                                              {"Description", ftString, 12},
                                              {"Labor Group", ftSmallint},
                                              {"Drawer Num", ftSmallint},
                                              {"Disabled", ftBoolean}})
                                    .Columns(NumberedColumns("Link Group", 1, 20, 2, ftSmallint))
                                    .Primary("Number")
                                    .Index("Description", "Description", ixCaseInsensitive)
                                    .Def();
    return def;
}

} // namespace sam6500
