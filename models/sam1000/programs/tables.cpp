/*
 * Builds the database table definitions of the SAM1000 programs, mostly from the record layouts.
 * columnsOf turns a layout into typed columns, inOrder picks and arranges them where the table's
 * order differs from the record's, and numbered or plain wraps the result with or without a key.
 * Tables that hold columns the layout lacks, or other types, adjust the column list between these
 * steps. Each accessor keeps its definition in a function-local static, so it is built on the
 * first call and later calls return a reference to the same object.
 */
#include "models/sam1000/programs/tables.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/table_def.h"
#include "models/sam1000/programs/records.h"

namespace sam1000 {

using namespace db;

namespace {

using C = TRecordCodec;
using Types = TColumnTypes;

} // namespace

// The columns of a layout in its order: flags logical, texts alpha of their
// width, bit groups short integers, other numbers long integers (numbers
// where a long integer cannot keep the field's values); Types names the
// columns of another type.
std::vector<TColDef> columnsOf(TRecordLayout Layout, const Types &Other)
{
    // A field with a Count of 0 still gives one column, through the max with 1. A repeated field
    // gives one column for each element, and FieldColumn names it from the element's index.
    std::vector<TColDef> cols;
    for (const TRecordField &f : Layout)
        for (int i = 0; i < std::max(1, int(f.Count)); ++i) {
            // The lookup uses the finished column name, number included, so retyping a repeated
            // field takes one entry for each element, as TrackOptionTable does. An entry that
            // matches no column is passed over silently.
            const std::string name = FieldColumn(f, i);
            const auto other = Other.find(name);
            // The named type wins over the codec, so this test comes first. A text field keeps its
            // width even under another type, while other fields get size 0.
            if (other != Other.end())
                cols.push_back({name, other->second, f.Codec == C::Text ? f.Len : 0});
            else if (f.Codec == C::Bit)
                cols.push_back({name, ftBoolean});
            else if (f.Codec == C::Text)
                cols.push_back({name, ftString, f.Len});
            else if (f.Codec == C::Bits)
                cols.push_back({name, ftSmallint});
            else
                cols.push_back({name, WholeNumberType(f)});
        }
    return cols;
}

namespace {

// Cols in the order of Names (each named once).
std::vector<TColDef> inOrder(const std::vector<TColDef> &Cols, const std::vector<std::string> &Names)
{
    // Names drives the result: a column it leaves out is dropped, and a name without a column adds
    // nothing and raises no error. A field added to a layout therefore also has to be named in the
    // order list of its table, and a misspelt name loses its column quietly.
    std::vector<TColDef> out;
    for (const std::string &name : Names)
        for (const TColDef &c : Cols)
            if (c.Name == name)
                out.push_back(c);
    return out;
}

} // namespace

// A table numbered by Number, with the "Descriptor" index when it has one.
TableDef numbered(const char *Number, const std::vector<TColDef> &Cols, bool Descriptor)
{
    // The key column is put in front of Cols, so Cols must not contain it as well. With Descriptor
    // set, Cols has to hold a column of that name for the index to refer to.
    TTableDefBuilder b;
    b.Columns({{Number, ftInteger}}).Columns(Cols).Primary(Number);
    if (Descriptor)
        b.Index("Descriptor", "Descriptor", ixCaseInsensitive);
    return b.Def();
}

TableDef plain(const std::vector<TColDef> &Cols)
{
    return TTableDefBuilder().Columns(Cols).Def();
}

namespace {

// The memory tables: the counts and feature flags, then the Z flags level
// by level (MixAndMatch: with the mix-and-match flags and "NumMandM" last).
std::vector<TColDef> memoryColumns(TRecordLayout Layout, bool MixAndMatch)
{
    // RAM Size is made a number column by name, whatever type its codec would give it.
    const std::vector<TColDef> all = columnsOf(Layout, {{"RAM Size", ftFloat}});
    // The first pass keeps the layout's order for everything but the Z flags and NumMandM, which
    // are added below in their own places; keeping them here would declare them twice.
    std::vector<TColDef> out;
    for (const TColDef &c : all)
        if (c.Name.rfind("Z ", 0) != 0 && c.Name != "NumMandM")
            out.push_back(c);
    // The order of this list is the order of the flags within one level.
    std::vector<std::string> kinds = {"Z Grp Time Period", "Z Financial", "Z Employee", "Z PLU",
                                      "Z Group",           "Z Time Period", "Z Time Keeping"};
    if (MixAndMatch)
        kinds.push_back("Z MixAndMatch");
    // All kinds of level 1 come first, from "Z Grp Time Period1" to "Z Time Keeping1", then those
    // of level 2. That makes 35 columns, or 40 with the mix-and-match kind, whether or not the
    // layout has a field for each.
    for (int level = 1; level <= 5; ++level)
        for (const std::string &kind : kinds)
            out.push_back({kind + std::to_string(level), ftBoolean});
    if (MixAndMatch)
        out.push_back({"NumMandM", ftInteger});
    return out;
}

// A timed entry's table: Before, the weekdays, After, "Enable" last.
TableDef timedTable(TRecordLayout Layout, const std::vector<std::string> &Before,
                          const std::vector<std::string> &After)
{
    // Time and Enable are added by hand, and their place here does not matter because inOrder
    // arranges them afterwards. The layout must not have a field of either name, or inOrder would
    // return that column twice.
    std::vector<TColDef> cols = columnsOf(Layout, {{"Register", ftSmallint}});
    cols.push_back({"Time", ftTime});
    cols.push_back({"Enable", ftBoolean});
    // Time reaches the table only when Before or After names it, while Enable is added for every
    // table. TaStringReportTable, for example, gets IRC, Time, Repeat Every, the seven days,
    // Register and Enable.
    std::vector<std::string> order = Before;
    order.insert(order.end(), {"Sun", "Mon", "Tue", "Wed", "Thur", "Fri", "Sat"});
    order.insert(order.end(), After.begin(), After.end());
    order.push_back("Enable");
    return numbered("Number", inOrder(cols, order), false);
}

} // namespace

const TableDef &AuthLevelsTable()
{
    static const TableDef def = numbered("Number", columnsOf(kAuthLevelsRecord), true);
    return def;
}

const TableDef &CashDrawerTable()
{
    static const TableDef def = plain(columnsOf(kCashDrawerRecord, {{"Cash Limit", ftCurrency}}));
    return def;
}

const TableDef &EndorsementTable()
{
    static const TableDef def = plain(columnsOf(kEndorsementRecord));
    return def;
}

const TableDef &CustomReportTable()
{
    // Built directly because numbered offers no index besides the one on Descriptor. The 0 sets
    // none of the index option flags for Total Num.
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger}})
                                    .Columns(columnsOf(kCustomReportRecord))
                                    .Primary("Number")
                                    .Index("Total Num", "Total Num", 0)
                                    .Index("Descriptor", "Descriptor", ixCaseInsensitive)
                                    .Def();
    return def;
}

const TableDef &DetailRoutingTable()
{
    static const TableDef def = numbered("Number", columnsOf(kDetailRoutingRecord), false);
    return def;
}

const TableDef &EJournalTable()
{
    static const TableDef def = numbered("Number", columnsOf(kEJournalRecord), true);
    return def;
}

const TableDef &EJrnlPrintTable()
{
    static const TableDef def = plain(columnsOf(kEJrnlPrintRecord));
    return def;
}

const TableDef &EmployeeTable()
{
    // The three wide columns are number columns regardless of what WholeNumberType would choose
    // for them.
    static const TableDef def = [] {
        const Types wide = {{"SS Num", ftFloat}, {"Sign On", ftFloat}, {"Time In", ftFloat}};
        std::vector<std::string> order = {"Descriptor", "SS Num", "Sign On", "Time In", "Auth Lvl"};
        // Puts each job code beside its pay rate: Job Code1, Pay Rate1, Job Code2 and so on. The
        // time keeping report reads Job Code1 to Job Code6 by these names.
        for (int n = 1; n <= 6; ++n) {
            order.push_back("Job Code" + std::to_string(n));
            order.push_back("Pay Rate" + std::to_string(n));
        }
        order.insert(order.end(), {"Lnkd Drawer", "Training"});
        return numbered("Number", inOrder(columnsOf(kEmployeeRecord, wide), order), true);
    }();
    return def;
}

const TableDef &CardReadTable()
{
    static const TableDef def = [] {
        // Read From is added by hand to the layout's columns and then moved to second place by
        // inOrder.
        std::vector<TColDef> cols = columnsOf(kCardReadRecord, {{"Card Id", ftFloat}});
        cols.push_back({"Read From", ftFloat});
        // Matching on the prefix retypes all four "Col Of" columns without naming them one by one.
        for (TColDef &c : cols)
            if (c.Name.rfind("Col Of", 0) == 0)
                c.Type = ftFloat;
        return plain(inOrder(cols, {"Card Id", "Read From", "Check Card ID", "Col Of ID Start", "Col Of ID Digit",
                                    "Col Of Num Start", "Col Of Num Digit"}));
    }();
    return def;
}

const TableDef &EmployeeGroupTable()
{
    // The key is the employee's number, and the group by employee report looks its rows up by that
    // number.
    static const TableDef def = numbered("EmployeeID", columnsOf(kEmployeeGroupRecord), false);
    return def;
}

const TableDef &ReportDefTable()
{
    // Descriptor is declared here with 16 characters ahead of the layout's columns, so the layout
    // must not bring a field of that name too.
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger}, {"Descriptor", ftString, 16}})
                                    .Columns(columnsOf(kReportDefRecord))
                                    .Primary("Number")
                                    .Index("Descriptor", "Descriptor", ixCaseInsensitive)
                                    .Def();
    return def;
}

const TableDef &Message17Table()
{
    static const TableDef def = numbered("Number", columnsOf(kMessage17Record), false);
    return def;
}

const TableDef &Message30Table()
{
    static const TableDef def = numbered("Number", columnsOf(kMessage30Record), false);
    return def;
}

const TableDef &GenFunctionTable()
{
    static const TableDef def =
        plain(columnsOf(kGenFunctionRecord, {{"Qty Limit", ftFloat}, {"Guest Chk HALO", ftCurrency}}));
    return def;
}

const TableDef &GroupTable()
{
    static const TableDef def = numbered("Number", columnsOf(kGroupRecord), true);
    return def;
}

const TableDef &AmbleMsgTable()
{
    static const TableDef def = [] {
        std::vector<std::string> order = {"Justification"};
        // Alternates the two kinds, Preamble1, Postamble1, Preamble2 and so on, up to five of
        // each.
        for (int n = 1; n <= 5; ++n) {
            order.push_back("Preamble" + std::to_string(n));
            order.push_back("Postamble" + std::to_string(n));
        }
        return plain(inOrder(columnsOf(kAmbleMsgRecord), order));
    }();
    return def;
}

const TableDef &IngredientTable()
{
    static const TableDef def = numbered("Number", columnsOf(kIngredientRecord, {{"Cost", ftFloat}}), true);
    return def;
}

const TableDef &JobCodeTable()
{
    static const TableDef def = numbered("Number", columnsOf(kJobCodeRecord), true);
    return def;
}

const TableDef &NluTable()
{
    static const TableDef def = numbered("NLU Num", columnsOf(kNluRecord, {{"PLU Code WLU Num", ftFloat}}), false);
    return def;
}

const TableDef &KpKvOptionTable()
{
    static const TableDef def = plain(columnsOf(kKpKvOptionRecord));
    return def;
}

const TableDef &KpRoutingTable()
{
    // The three key columns together identify a row, so a register and period can have several
    // rows as long as Route differs. The nine KP_ columns follow outside the key.
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Register Number", ftInteger},
                                              {"Period Number", ftInteger},
                                              {"Route", ftInteger},
                                              {"Sys Printer", ftInteger}})
                                    .Columns(NumberedColumns("KP_", 1, 9, 0, ftInteger))
                                    .Primary("Register Number;Period Number;Route")
                                    .Def();
    return def;
}

const TableDef &KpTimePeriodTable()
{
    // The key is a short integer here, whereas numbered would make it a long one.
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Period", ftSmallint},
                                              {"Enabled", ftBoolean},
                                              {"Start", ftTime},
                                              {"End", ftTime}})
                                    .Primary("Period")
                                    .Def();
    return def;
}

const TableDef &KvRoutingTable()
{
    static const TableDef def = plain(columnsOf(kKvRoutingRecord));
    return def;
}

const TableDef &LevelOptionTable()
{
    static const TableDef def =
        plain(columnsOf(kLevelOptionRecord, {{"Def Keyboard", ftSmallint}, {"Def Price", ftSmallint}}));
    return def;
}

const TableDef &MacroTable()
{
    static const TableDef def = [] {
        // The function key columns become long integers whatever their codec gave. This has to
        // happen before inOrder, which copies the columns into a new list.
        std::vector<TColDef> cols = columnsOf(kMacroRecord);
        for (TColDef &c : cols)
            if (c.Name.rfind("FctnKey", 0) == 0)
                c.Type = ftInteger;
        std::vector<std::string> order = {"Descriptor", "X Only"};
        // The names need two-digit numbers, FctnKey01 to FctnKey50; a name without the leading
        // zero would match nothing and its column would be missing.
        for (int n = 1; n <= 50; ++n)
            order.push_back(NumberedColumn("FctnKey", n, 2));
        return numbered("Macro Num", inOrder(cols, order), true);
    }();
    return def;
}

const TableDef &MemAllocTable()
{
    static const TableDef def = plain(memoryColumns(kMemAllocRecord, false));
    return def;
}

const TableDef &MemAlloc324Table()
{
    static const TableDef def = plain(memoryColumns(kMemAlloc324Record, true));
    return def;
}

const TableDef &MemAllocSendTable()
{
    static const TableDef def = plain(memoryColumns(kMemAllocSendRecord, false));
    return def;
}

const TableDef &MemAllocSend324Table()
{
    static const TableDef def = plain(memoryColumns(kMemAllocSend324Record, true));
    return def;
}

const TableDef &BitmapTable()
{
    static const TableDef def = plain({{"Drawer Open", ftBoolean}});
    return def;
}

const TableDef &ChkTableTable()
{
    static const TableDef def = plain(columnsOf(
        kChkTableRecord, {{"Check Num", ftFloat}, {"Chk Table", ftSmallint}}));
    return def;
}

const TableDef &PayRateTable()
{
    static const TableDef def = numbered("Number", columnsOf(kPayRateRecord, {{"Rate", ftCurrency}}), false);
    return def;
}

const TableDef &ProdMixGroupTable()
{
    static const TableDef def = numbered("Number", columnsOf(kProdMixGroupRecord), true);
    return def;
}

const TableDef &ProdMixPeriodTable()
{
    // The overrides change just the types, so Start and End stay where the layout has them.
    static const TableDef def =
        numbered("Number", columnsOf(kProdMixPeriodRecord, {{"Start", ftTime}, {"End", ftTime}}), false);
    return def;
}

const TableDef &ReceiptRoutingTable()
{
    static const TableDef def = numbered("Number", columnsOf(kReceiptRoutingRecord), false);
    return def;
}

const TableDef &ShiftTimeTable()
{
    static const TableDef def = numbered(
        "Number", {{"Descriptor", ftString, 12}, {"Start", ftTime}, {"End", ftTime}, {"Enable", ftBoolean}}, true);
    return def;
}

const TableDef &PrintOptionTable()
{
    static const TableDef def = plain(columnsOf(kPrintOptionRecord));
    return def;
}

const TableDef &ReportOptionTable()
{
    static const TableDef def = plain(columnsOf(kReportOptionRecord));
    return def;
}

const TableDef &RptPrintOptionTable()
{
    static const TableDef def = plain(columnsOf(kRptPrintOptionRecord));
    return def;
}

// Each check beside its backup.
const TableDef &SModeOptionTable()
{
    static const TableDef def = [] {
        std::vector<std::string> order = {"Dec Position", "Send PLU", "Error", "Store Num", "First REG",
                                          "Last REG", "Retries", "REG Time"};
        // The record stores the four checks in bytes 8 to 11 and the backups in 12 to 15, while
        // the table pairs them: Check1, Backup Chk1, Check2. A field added to SAM1000_SMODE_OPTION
        // has to be named in this order as well, or inOrder leaves it out.
        for (int n = 1; n <= 4; ++n) {
            order.push_back("Check" + std::to_string(n));
            order.push_back("Backup Chk" + std::to_string(n));
        }
        for (int n = 1; n <= 5; ++n)
            order.push_back("Z Password" + std::to_string(n));
        order.insert(order.end(), {"X Password", "Sys Password", "Global Order"});
        return plain(inOrder(columnsOf(kSModeOptionRecord), order));
    }();
    return def;
}

const TableDef &TaxTable()
{
    static const TableDef def = [] {
        // Long integers become number columns, except those starting with "Num of", which become
        // short integers. The prefix test in the first branch is what lets the counts reach the
        // second one; flags, texts and bit groups match neither and keep their types.
        std::vector<TColDef> cols = columnsOf(kTaxRecord);
        for (TColDef &c : cols)
            if (c.Type == ftInteger && c.Name.rfind("Num of", 0) != 0)
                c.Type = ftFloat;
            else if (c.Name.rfind("Num of", 0) == 0)
                c.Type = ftSmallint;
        // The layout's last column is set aside so that the breaks and the two totals come before
        // it, then goes back at the end. This depends on the layout's order: a field appended to
        // kTaxRecord would become the one that closes the table. An empty layout is not allowed,
        // as back needs an element.
        std::vector<TColDef> hold = {cols.back()};
        cols.pop_back();
        // Adds one hundred columns, Break 00 to Break 99.
        for (const TColDef &c : NumberedColumns("Break ", 0, 99, 2, ftFloat))
            cols.push_back(c);
        cols.push_back({"No Repeat Ttl", ftFloat});
        cols.push_back({"Repeat Ttl", ftFloat});
        cols.push_back(hold.front());
        return numbered("Number", cols, false);
    }();
    return def;
}

const TableDef &TaxOptionTable()
{
    static const TableDef def = plain(columnsOf(kTaxOptionRecord));
    return def;
}

// Each entry's start, cancel and the two counts in turn; "Num Start03" one character.
const TableDef &PrinterDriverTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> cols = {{"Descriptor", ftString, 20}};
        // Eleven entries of four columns give 44 besides Descriptor, in the order Start01,
        // Cancel01, Num Start01, Num Cancel01, Start02.
        for (int n = 1; n <= 11; ++n)
            for (const char *kind : {"Start", "Cancel", "Num Start", "Num Cancel"}) {
                const std::string name = NumberedColumn(kind, n, 2);
                // The size is 1 for the single text column and 0 for the integers, which need no
                // width.
                cols.push_back({name, name == "Num Start03" ? ftString : ftInteger, name == "Num Start03" ? 1 : 0});
            }
        return numbered("Number", cols, true);
    }();
    return def;
}

const TableDef &SerialPortTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> cols = columnsOf(kSerialPortRecord);
        // The list both orders and selects, so a serial port field becomes a column only when it
        // is named here.
        return numbered("Number",
                        inOrder(cols, {"Descriptor", "Baud", "Data Bits", "Stop Bits", "Cutting", "Parity",
                                       "Logo Size", "Bitmap", "Retry", "Feed Before", "Feed After", "Max Line",
                                       "Device Num", "Device Type", "Kick Drawer"}),
                        true);
    }();
    return def;
}

const TableDef &RecipeTable()
{
    static const TableDef def = [] {
        std::vector<TColDef> cols = columnsOf(kRecipeRecord, {});
        std::vector<std::string> order = {"Descriptor"};
        // Twenty lines of three columns each, kept together by line: Recipe Type01, Ingred Num01,
        // Quantity01, Recipe Type02.
        for (int n = 1; n <= 20; ++n)
            for (const char *kind : {"Recipe Type", "Ingred Num", "Quantity"})
                order.push_back(NumberedColumn(kind, n, 2));
        // The quantities are retyped before inOrder runs, since changes to cols after the copy
        // would not reach the table.
        for (TColDef &c : cols)
            if (c.Name.rfind("Quantity", 0) == 0)
                c.Type = ftFloat;
        return numbered("Number", inOrder(cols, order), true);
    }();
    return def;
}

const TableDef &TaLevelTable()
{
    static const TableDef def = timedTable(kTaLevelRecord, {"Time"}, {});
    return def;
}

const TableDef &TaMacroTable()
{
    static const TableDef def = timedTable(kTaMacroRecord, {"Time", "Repeat Every"}, {});
    return def;
}

const TableDef &TaStringReportTable()
{
    static const TableDef def = timedTable(kTaStringReportRecord, {"IRC", "Time", "Repeat Every"}, {"Register"});
    return def;
}

const TableDef &StringReportTable()
{
    static const TableDef def = [] {
        std::vector<std::string> order = {"Descriptor"};
        // Makes 24 groups of Mode, Rpt Type and Rpt Num, 72 columns after Descriptor.
        for (int n = 1; n <= 24; ++n)
            for (const char *kind : {"Mode", "Rpt Type", "Rpt Num"})
                order.push_back(NumberedColumn(kind, n, 2));
        return numbered("Number", inOrder(columnsOf(kStringReportRecord), order), false);
    }();
    return def;
}

const TableDef &SuperMacroTable()
{
    static const TableDef def = numbered("Number", columnsOf(kSuperMacroRecord), false);
    return def;
}

const TableDef &SysDescriptorTable()
{
    static const TableDef def = numbered("Number", columnsOf(kSysDescriptorRecord), false);
    return def;
}

const TableDef &SysPrintConfigTable()
{
    // The order is spelt out because the table wants Backup Port ahead of Main Port.
    static const TableDef def =
        numbered("Number",
                 inOrder(columnsOf(kSysPrintConfigRecord),
                         {"Descriptor", "Main REG Num", "Backup REG Num", "Backup Port", "Main Port"}),
                 true);
    return def;
}

const TableDef &TareTableTable()
{
    static const TableDef def = numbered("Number", columnsOf(kTareTableRecord), false);
    return def;
}

// Always 50 item lines, whatever the register's memory gives a WLU.
const TableDef &WluTable()
{
    static const TableDef def = [] {
        // The layout supplies just the leading columns; the loop adds a type and a code for each
        // item line, 100 columns in all. The codes are number columns, and a double holds whole
        // numbers exactly up to 15 digits.
        std::vector<TColDef> cols = columnsOf(kWluRecord, {{"Num of Items", ftInteger}});
        for (int k = 1; k <= 50; ++k) {
            cols.push_back({NumberedColumn("WLU Type", k, 2), ftSmallint});
            cols.push_back({NumberedColumn("Code", k, 2), ftFloat});
        }
        return numbered("Number", cols, true);
    }();
    return def;
}

const TableDef &TimeKeepOptionTable()
{
    static const TableDef def = plain(columnsOf(kTimeKeepOptionRecord, {{"Tip", ftFloat}, {"OT Factor", ftFloat}}));
    return def;
}

// Check numbers of ten digits in number columns.
const TableDef &TrackOptionTable()
{
    static const TableDef def = [] {
        Types wide;
        // Ten digits can reach 9,999,999,999, beyond the 2,147,483,647 a 32-bit integer holds.
        // Each numbered name gets its own entry because columnsOf looks up complete names.
        for (int n = 1; n <= 4; ++n) {
            wide["Start Chk" + std::to_string(n)] = ftFloat;
            wide["Limit" + std::to_string(n)] = ftFloat;
        }
        return plain(columnsOf(kTrackOptionRecord, wide));
    }();
    return def;
}

const TableDef &TrainingOptionTable()
{
    static const TableDef def = plain(columnsOf(kTrainingOptionRecord));
    return def;
}

const TableDef &ValidSubttlOptionTable()
{
    static const TableDef def = plain(columnsOf(kValidSubttlOptionRecord));
    return def;
}

const TableDef &ValidMsgTable()
{
    static const TableDef def = plain(columnsOf(kValidMsgRecord));
    return def;
}

const TableDef &TimePeriodTable()
{
    // The columns are written out, with Message fixed at 17 characters.
    static const TableDef def = numbered(
        "Number", {{"Start", ftTime}, {"End", ftTime}, {"Activate", ftBoolean}, {"Message", ftString, 17}}, false);
    return def;
}

} // namespace sam1000
