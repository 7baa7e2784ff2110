/*
 * Describes the family's programs as data: each row gives a program's code, record size, records
 * per block, capabilities, forms, table and record layout. Firmware variants share a builder
 * function or a table and differ in record size, layout, form and the columns their record leaves
 * out. The list macro at the end ties each class to its base and its row, and is expanded once to
 * implement the classes and once to build the array handed out as kSam6500Programs.
 */
#include "models/sam6500/programs/programs.h"
#include "framework/sale_lists.h"
#include "models/sam6500/programs/messages.h"
#include "models/sam6500/programs/records.h"
#include "models/sam6500/programs/tables.h"

// The family's program class list: one row per program class.
namespace {

using namespace sam6500;

// Short names for the capability sets combined in the rows: send, receive and maintenance.
constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint;
constexpr const char *Grid = "TFrmEcrPrgMntGrd";

// Has no send capability, so the allocation is read from the register and maintained but not sent.
// Its class derives from tEcrPrgSam directly, without the block handling of tEcrPrgSam6500.
const TPrgInfo memory{.PrgName = "Memory Allocation", .Code = {67}, .Caps = R | M,
                      .FormClass = "TfrmEcrPrgSam6500Mem", .Table = MemTable};

// The age verification link travels only in the 29-byte records.
const char *const groupUncarried[] = {"AgeVerif"};

// The block code multiplies record size and count, so the two belong together: 46 records of 28
// bytes are 1288 bytes, plus the 7-byte header.
const TPrgInfo group{
    .PrgName = "Group", .Code = {1}, .RecSize = 28, .RecsInBlk = 46, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam6500Group", .GrdRptForm = "TfrmEcrPrgSamGroupQr", .Table = GroupTable,
    .Layout = kGroupRecord, .NumberColumn = "Number", .UncarriedColumns = groupUncarried};
// One byte longer, which brings the block down to 44 records, 1276 bytes. AgeVerif travels here,
// so nothing is listed as uncarried, while the table stays the same as the shorter record's.
const TPrgInfo group237{
    .PrgName = "Group", .Code = {1}, .RecSize = 29, .RecsInBlk = 44, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam6500Group237", .GrdRptForm = "TfrmEcrPrgSamGroupQr", .Table = GroupTable,
    .Layout = kGroup237Record, .NumberColumn = "Number"};

// A full block is 32 * 40 = 1280 bytes of records. NumberColumn makes the send follow the primary
// index, whatever index a grid has chosen.
const TPrgInfo cashier{
    .PrgName = "Cashier", .Code = {34}, .RecSize = 40, .RecsInBlk = 32, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam6500Cshr", .GrdRptForm = "TQrEcrPrgSam6500Cshr", .Table = CashierTable,
    .Layout = kCashierRecord, .NumberColumn = "Number"};

// Row for a message program. Record size, count and layout stay unset, so they have to come from
// elsewhere than this row. The uncarried list is empty unless given, and is a view, so the array
// passed in must live as long as the row.
TPrgInfo messages(const char *Name, std::uint8_t Code, const char *Form, const db::TableDef &(*Table)(),
                  TColumnList Uncarried = {})
{
    return {.PrgName = Name, .Code = {Code}, .Caps = S | R | M, .FormClass = Form, .Table = Table,
            .UncarriedColumns = Uncarried};
}

// The error messages and logo lines of the other firmware, in the same file.
const char *const errMsgsUncarried[] = {"Not Zero2", "Age Restrict", "Clock Out Req"};
// The reverse of the list above: a column of the shared table that this variant's messages do not
// include.
const char *const errMsgs237Uncarried[] = {"Weight Under"};
// The shared table has eight lines; the plain variant sends six and names the other two here.
const char *const logoMsgUncarried[] = {"Logo Msg 7", "Logo Msg 8"};

const TPrgInfo regMsgs = messages("Register Messages", 10, "TFrmEcrPrgSam6500RegMsgs", RegMsgsTable);
// This row and the next share code 11 and one table, so a file can pass between both firmwares;
// the form and the uncarried columns tell them apart.
const TPrgInfo errMsgs = messages("Error Messages", 11, "TFrmEcrPrgSam6500ErrMsgs", ErrMsgsTable, errMsgsUncarried);
const TPrgInfo errMsgs237 =
    messages("Error Messages", 11, "TFrmEcrPrgSam6500ErrMsgs237", ErrMsgsTable, errMsgs237Uncarried);
const TPrgInfo fnclMsgs = messages("Financial Report Messages", 12, "TFrmEcrPrgSam6500FnclRptMsgs", FnclRptMsgsTable);
const TPrgInfo cshrMsgs = messages("Cashier Report Messages", 13, "TfrmEcrPrgSam6500CshrMsgs", CshrMsgsTable);
const TPrgInfo logoMsg = messages("Logo Message", 14, "TfrmEcrPrgSam6500LogoMsg", LogoMsgTable, logoMsgUncarried);
// Carries all eight lines, hence no uncarried columns.
const TPrgInfo logoMsg237 = messages("Logo Message", 14, "TfrmEcrPrgSam6500LogoMsg237", LogoMsgTable);
const TPrgInfo laborGroup = messages("Labor Group", 18, "TfrmEcrPrgSam6500LaborGroup", LaborGroupTable);

// Kept by this system only; "Index" is the record's place in the register's
// file, numbered by a receive and the PLU forms, which no clerk types.
const char *const pluLocal[] = {"Type_Name", "DtModified", "DtDeleted", "DtAdded"};
// Handled in tEcrPrgSamPLU instead of through the layout: Price in both directions, Index only on
// receive.
const char *const pluCoded[] = {"Price", "Index"};
const char *const pluUntyped[] = {"Index"};
// Type_Name is also the one column collectChanges leaves out when it copies rows into the work
// table.
const char *const pluChangesLocal[] = {"Type_Name"};

// Full blocks hold 35 * 37 = 1295 bytes of records. The code given here is 44, but GetPrgCode
// decides between 44 and 45 by firmware. With no NumberColumn, a send keeps whatever index the
// table has.
const TPrgInfo plu{
    .PrgName = "PLU", .Code = {44}, .RecSize = 37, .RecsInBlk = 35, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam6500PluGrd", .DetailForm = "TfrmEcrPrgSamPLU", .GrdRptForm = "TEcrPrgSamPluQr",
    .Table = PluTable, .Layout = kPluRecord, .CodedColumns = pluCoded, .LocalColumns = pluLocal,
    .UntypedColumns = pluUntyped};
// Can only be sent, and not as part of sending everything: its table is filled just before a send
// and emptied after it. Size, count and layout must stay equal to those of the PLU row, since the
// inherited record code serves both.
const TPrgInfo pluChanges{
    .PrgName = "PLU (Changes Only)", .Code = {44}, .RecSize = 37, .RecsInBlk = 35, .Caps = S | EcrPrgNotSendAll,
    .FormClass = "TfrmEcrPrgSam6500PluGrd", .DetailForm = "TfrmEcrPrgSamPLU", .GrdRptForm = "TEcrPrgSamPluQr",
    .Table = PluChangesTable, .Layout = kPluRecord, .CodedColumns = pluCoded, .LocalColumns = pluChangesLocal};
// Without a code, record size, send or receive: the lists stay in this system and reach the
// register only as prices in PLU records. tEcrPrgSamPLU finds this program by its class name, so
// renaming the class would leave sales without effect.
const TPrgInfo pluSale{.PrgName = "PLU Sale", .Caps = M, .FormClass = Grid,
                       .DetailForm = "TfrmEcrPrgSam6500PLUSale", .Table = SaleListTable};

// The one row only paces the send.
const char *const dateTimeLocal[] = {"Dummy"};
// Sent only, with no layout and no form; its single column is local, so the record's six bytes do
// not come from the table.
const TPrgInfo dateTime{.PrgName = "Date Time", .Code = {0}, .RecSize = 6, .Caps = S, .Table = DateTimeTable,
                        .LocalColumns = dateTimeLocal};
// One byte a record and five records a block, so a full block carries just five bytes of data
// after its header.
const TPrgInfo ageVerif{
    .PrgName = "Age Verification", .Code = {19}, .RecSize = 1, .RecsInBlk = 5, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfmEcrPrgSam6500AgeVerif", .Table = AgeVerifTable, .Layout = kAgeVerifRecord,
    .NumberColumn = "Number"};

const char *const taxCoded[] = {"Type"};
// All four tables fit one block: 4 * 142 = 568 bytes. Places is 4 to match, and Type is converted
// in code instead of by the layout.
const TPrgInfo taxTable{
    .PrgName = "Tax Table", .Code = {17}, .RecSize = 142, .RecsInBlk = 4, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam6500TaxTableFm", .Table = TaxTable, .Layout = kTaxRecord, .NumberColumn = "Number",
    .Places = 4, .CodedColumns = taxCoded};

const char *const pModeCoded[] = {"PluOvrd"};
const char *const pModeUncarried[] = {"SwedishRound", "AutoScale", "DiscOnlyNewOnGC", "WhenChargeTax",
                                      "NonTaxAmt"};
// The three variants share table and code. Columns that a variant's record has no room for are
// passed as Uncarried, so the common table can keep them all.
TPrgInfo pModeOptions(std::int16_t RecSize, TRecordLayout Layout, const char *Form, TColumnList Uncarried)
{
    return {.PrgName = "P Mode Options", .Code = {3}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = PModeTable, .Layout = Layout, .CodedColumns = pModeCoded,
            .UncarriedColumns = Uncarried};
}
const TPrgInfo pMode = pModeOptions(31, kPModeRecord, "TfrmEcrPrgSam6500PModeOptns", pModeUncarried);
// Leaves out the first name, so the 63-byte record carries SwedishRound but still not the other
// four. SwedishRound must therefore stay first in pModeUncarried.
const TPrgInfo pMode223 =
    pModeOptions(63, kPMode223Record, "TfrmEcrPrgSam6500PModeOptns223", TColumnList(pModeUncarried).subspan(1));
// The 66-byte record carries every column of the list, so nothing is left out.
const TPrgInfo pMode231 = pModeOptions(66, kPMode231Record, "TfrmEcrPrgSam6500PModeOptns231", {});

// The passwords in the record's order; the 19-byte record carries the first two.
const char *const sModeCoded[] = {"Z2 Password", "Z3 Password", "Z1 Password", "X Password"};
// Splits the password list in two: the first Passwords names are converted in code, the rest count
// as uncarried. With 2, Z2 and Z3 are coded while Z1 and X are not carried; with 4 the second part
// is empty. The count must not exceed the list's length.
TPrgInfo sModeOptions(std::int16_t RecSize, TRecordLayout Layout, const char *Form, const db::TableDef &(*Table)(),
                      std::size_t Passwords = 4)
{
    return {.PrgName = "SMode Options", .Code = {5}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = Table, .Layout = Layout,
            .CodedColumns = TColumnList(sModeCoded).first(Passwords),
            .UncarriedColumns = TColumnList(sModeCoded).subspan(Passwords)};
}
const TPrgInfo sMode = sModeOptions(23, kSModeRecord, "TfrmEcrPrgSam6500SModeOptns", SModeTable);
// Uses the layout and table of the 23-byte record, so only the size and the number of passwords
// differ.
const TPrgInfo sMode072 = sModeOptions(19, kSModeRecord, "TfrmEcrPrgSam6500SModeOptns", SModeTable, 2);
// The one variant with a table of its own.
const TPrgInfo sMode223 = sModeOptions(23, kSMode223Record, "TfrmEcrPrgSam6500SModeOptns223", SMode223Table);

// The order matters: each variant takes a leading part of this list, so a new column belongs at
// the end, and moving one changes which firmware is taken to carry it.
const char *const printCoded[] = {"TaxReceipt",     "TaxLogo",          "ZeroSkipFinancial", "AudactionTotal",
                                  "PositiveJournal", "DateReceipt",      "TimeReceipt",       "PrtDetail",
                                  "TransNumReceipt", "CashAudactionTotals", "ClerkLogOn",      "TimeInOut",
                                  "OrderNum",        "CombineKPKV",      "TotalSplit",        "RemotePrinterPort",
                                  "SlipPort",        "CutReceipt"};
// A print-option record of RecSize bytes carries the first Coded of the
// coded columns; the later firmware's it does not carry.
TPrgInfo printOptions(std::int16_t RecSize, const char *Form, std::size_t Coded)
{
    return {.PrgName = "Print Options", .Code = {4}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = PrintOptionsTable, .Layout = kPrintRecord,
            .CodedColumns = TColumnList(printCoded).first(Coded),
            .UncarriedColumns = TColumnList(printCoded).subspan(Coded)};
}
// The first 15 names, up to TotalSplit, are coded; RemotePrinterPort, SlipPort and CutReceipt
// count as uncarried.
const TPrgInfo print = printOptions(30, "TFrmEcrPrgSamPrntOptns", 15);
// One byte and one name more than the row above, adding RemotePrinterPort.
const TPrgInfo print072 = printOptions(31, "TFrmEcrPrgSamPrntOptns", 16);
const TPrgInfo print075 = printOptions(32, "TFrmEcrPrgSamPrntOptns", 17);
// Same 32 bytes as the row above but one more coded name, CutReceipt, which therefore takes no
// extra byte in the record. It also has a form of its own.
const TPrgInfo print231 = printOptions(32, "TFrmEcrPrgSamPrntOptns231", 18);

// The whole file is one record of 910 bytes, so it travels in a single block.
const TPrgInfo nlu{.PrgName = "NLU", .Code = {8}, .RecSize = 910, .RecsInBlk = 1, .Caps = S | R | M,
                   .FormClass = "TfrmEcrPrgSam6500NLU", .GrdRptForm = "TFrmEcrPrgSam6500NLUQr", .Table = NluTable,
                   .Layout = kNluRecord};
const char *const timeScheduleCoded[] = {"String_Time*", "Macro_Time*"};
// Also a single record for the whole file; the time columns are converted in code, the others
// through the layout.
const TPrgInfo timeSchedule{.PrgName = "Time Schedule", .Code = {9}, .RecSize = 264, .RecsInBlk = 1,
                            .Caps = S | R | M, .FormClass = "TfrmEcrPrgSam6500TimSched",
                            .Table = TimeScheduleTable, .Layout = kTimeScheduleRecord,
                            .CodedColumns = timeScheduleCoded};

// Full blocks hold 26 * 50 = 1300 bytes of records, sent in the order of Macro_Num.
const TPrgInfo macro{.PrgName = "Macro", .Code = {15}, .RecSize = 50, .RecsInBlk = 26, .Caps = S | R | M,
                     .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam6500Macro",
                     .GrdRptForm = "TFrmEcrPrgSam6500MacroQr", .Table = MacroTable, .Layout = kMacroRecord,
                     .NumberColumn = "Macro_Num"};

// Kept in the table, carried by no record.
const char *const functionKeyLocal[] = {"Curr1 *", "Curr2 *", "Port", "Max Digits"};
// Travels in the record, but is converted by the class instead of the layout.
const char *const functionKeyCoded[] = {"Halo"};
// There are 66 places and 65 records fit a block, so a full file takes two blocks: the first
// carries records 0 to 64, the second only record 65.
TPrgInfo functionKeys(const char *Form)
{
    return {.PrgName = "Function Keys", .Code = {2}, .RecSize = 20, .RecsInBlk = 65, .Caps = S | R | M,
            .FormClass = Form, .Table = FunctionKeyTable, .Layout = kFunctionKeyRecord,
            .NumberColumn = "Key Number", .Places = 66, .CodedColumns = functionKeyCoded,
            .LocalColumns = functionKeyLocal};
}
const TPrgInfo functionKeys065 = functionKeys("tfrmEcrPrgSam6500FnctKys");
// Differs from the row above in its form alone.
const TPrgInfo functionKeysVII = functionKeys("tfrmEcrPrgSam6500FnctKysVII");

// Both reports fit one block. The variants differ only in record size and layout, and the rows of
// either are kept in the same table.
TPrgInfo stringReports(std::int16_t RecSize, TRecordLayout Layout)
{
    return {.PrgName = "String Report", .Code = {16}, .RecSize = RecSize, .RecsInBlk = 2, .Caps = S | R | M,
            .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam6500StrRpt", .Table = StringReportTable,
            .Layout = Layout, .NumberColumn = "Report Number", .Places = 2};
}
const TPrgInfo stringReport = stringReports(76, kStringReportRecord);
const TPrgInfo stringReport205 = stringReports(102, kStringReport205Record);

// Only the V2.23 record carries "Non Add Num".
const char *const guestCheckUncarried[] = {"Non Add Num"};
// Seven records a block in each variant; the longest record, 182 bytes, makes 1274 bytes of data.
// Capabilities are a parameter because not every variant can be sent.
TPrgInfo guestChecks(std::int16_t RecSize, tEcrPrgCapSet Caps, TRecordLayout Layout, TColumnList Uncarried)
{
    return {.PrgName = "Guest Check", .Code = {49}, .RecSize = RecSize, .RecsInBlk = 7, .Caps = Caps,
            .FormClass = Grid, .GrdRptForm = "TfrmEcrPrgSamGstChkQr", .Table = GuestCheckTable, .Layout = Layout,
            .UncarriedColumns = Uncarried};
}
// The only guest check row without the send capability.
const TPrgInfo guestCheck = guestChecks(171, R | M, kGuestCheckRecord, guestCheckUncarried);
const TPrgInfo guestCheck028 = guestChecks(175, S | R | M, kGuestCheck028Record, guestCheckUncarried);
const TPrgInfo guestCheck205 = guestChecks(176, S | R | M, kGuestCheck205Record, guestCheckUncarried);
// Its record has "Non Add Num", so the uncarried list is empty.
const TPrgInfo guestCheck223 = guestChecks(182, S | R | M, kGuestCheck223Record, {});

// The keys' look is this system's own; key codes travel in code.
const char *const keyboardCoded[] = {"Key Code"};
// These columns are kept in the table but go into no record, so a receive has no values for them.
const char *const keyboardLocal[] = {"Number", "BtnType", "Title", "Color", "Font*", "Picture"};
// One byte a key and 158 keys a block. The row has no layout, and its only travelling column, "Key
// Code", is listed as coded.
TPrgInfo keyboards(tEcrPrgCapSet Caps)
{
    return {.PrgName = "Keyboard", .Code = {7}, .RecSize = 1, .RecsInBlk = 158, .Caps = Caps,
            .FormClass = "TFrmEcrPrgSam6500Keyboard", .Table = KeyboardTable, .CodedColumns = keyboardCoded,
            .LocalColumns = keyboardLocal};
}
const TPrgInfo keyLinks = keyboards(S | R | M);
// Same table and record as keyLinks but no capability at all, so by its row this program is
// neither sent, received nor maintained.
const TPrgInfo keyboard = keyboards(0);

// A part of Rows rows; a part of several rows keeps one for each of the
// area's records, numbered in NumberColumn by their place.
TPrgInfo commPart(const char *Name, std::int16_t Rows, tEcrPrgCapSet Caps, const char *Form,
                  const db::TableDef &(*Table)(), TRecordLayout Layout, const char *NumberColumn)
{
    // Every part has code 6 and the size of the whole area, because the parts are different views
    // of the same bytes. Without a number column Places is 0; with one it equals the row count.
    return {.PrgName = Name, .Code = {6}, .RecSize = tEcrPrgSamCommOptns::kAreaBytes, .RecsInBlk = Rows,
            .Caps = Caps, .FormClass = Form, .Table = Table, .Layout = Layout, .NumberColumn = NumberColumn,
            .Places = NumberColumn ? Rows : 0};
}
// The only part with send and receive; the other parts below have maintenance alone, so the area
// travels through this one.
const TPrgInfo commOptions = commPart("Communications Options", 1, S | R | M, "TFmEcrPrgSamCommOptns",
                                      CommOptionsTable, kCommOptionsRecord, nullptr);
// Four rows, numbered by PortNum, cut from the one area.
const TPrgInfo commPorts =
    commPart("Comm Ports", 4, M, "TfmEcrPrgSamCommPorts", CommPortsTable, kCommPortRecord, "PortNum");
// Twenty-four rows, numbered by "Device Number".
const TPrgInfo kpKvDevices = commPart("KP/KV Devices", 24, M, "TfmEcrPrgSamKPKVDev", KpKvDevicesTable,
                                      kLongDeviceRecord, "Device Number");
// A single row, so it needs no number column and its Places is 0.
const TPrgInfo tareTable =
    commPart("Tare Table", 1, M, "TfmEcrrPrgSamTareTbl", TareTable, kTareRecord, nullptr);


} // namespace

// class, base, row
#define SAM6500_PROGRAMS(X)                                                                        \
    X(tEcrPrgSamMem, tEcrPrgSam, memory)                                                           \
    X(tEcrPrgSamGroup, tEcrPrgSam6500, group)                                                      \
    X(tEcrPrgSamGroup237, tEcrPrgSamGroup, group237)                                               \
    X(tEcrPrgSamCashier, tEcrPrgSam6500, cashier)                                                  \
    X(tEcrPrgSamRegMsgs, tEcrPrgSamMessages, regMsgs)                                              \
    X(tEcrPrgSamErrMsgs, tEcrPrgSamMessages, errMsgs)                                              \
    X(tEcrPrgSamErrMsgs237, tEcrPrgSamErrMsgs, errMsgs237)                                         \
    X(tEcrPrgSamFnclRptMsgs, tEcrPrgSamMessages, fnclMsgs)                                         \
    X(tEcrPrgSamCshrMsgs, tEcrPrgSamMessages, cshrMsgs)                                            \
    X(tEcrPrgSamLogoMsg, tEcrPrgSamMessages, logoMsg)                                              \
    X(tEcrPrgSamLogoMsg237, tEcrPrgSamLogoMsg, logoMsg237)                                         \
    X(tEcrPrgSamLaborGroup, tEcrPrgSamMessages, laborGroup)                                        \
    X(tEcrPrgSam6500DtTm, tEcrPrgSam6500, dateTime)                                                \
    X(tEcrPrgSamAgeVerif, tEcrPrgSam6500, ageVerif)                                                \
    X(tEcrPrgSamTaxTbl, tEcrPrgSam6500, taxTable)                                                  \
    X(tEcrPrgSamNLU, tEcrPrgSamEntries, nlu)                                                       \
    X(tEcrPrgSamTimSch, tEcrPrgSamEntries, timeSchedule)                                           \
    X(tEcrPrgSam6500GstChk, tEcrPrgSam6500, guestCheck)                                            \
    X(tEcrPrgSam6500GstChk028, tEcrPrgSam6500GstChk, guestCheck028)                                \
    X(tEcrPrgSam6500GstChk205, tEcrPrgSam6500GstChk028, guestCheck205)                             \
    X(tEcrPrgSam6500GstChk223, tEcrPrgSam6500GstChk028, guestCheck223)                             \
    X(tEcrPrgSamPLU, tEcrPrgSam6500, plu)                                                          \
    X(tEcrPrgSamPLUCO, tEcrPrgSamPLU, pluChanges)                                                  \
    X(tEcrPrgSamPLUSale, tEcrPrgSam6500, pluSale)                                                  \
    X(tEcrPrgSamMacro, tEcrPrgSam6500, macro)                                                      \
    X(tEcrPrgSamKeyLnk, tEcrPrgSam6500, keyLinks)                                                  \
    X(tEcrPrgSam6500Keyboard, tEcrPrgSam6500, keyboard)                                            \
    X(tEcrPrgSamPModeOptns, tEcrPrgSam6500, pMode)                                                 \
    X(tEcrPrgSamPModeOptns223, tEcrPrgSamPModeOptns, pMode223)                                     \
    X(tEcrPrgSamPModeOptns231, tEcrPrgSamPModeOptns, pMode231)                                     \
    X(tEcrPrgSamSModeOptns, tEcrPrgSam6500, sMode)                                                 \
    X(tEcrPrgSamSModeOptns072, tEcrPrgSamSModeOptns, sMode072)                                     \
    X(tEcrPrgSamSModeOptns223, tEcrPrgSamSModeOptns, sMode223)                                     \
    X(tEcrPrgSamPrntOptns, tEcrPrgSam6500, print)                                                  \
    X(tEcrPrgSamPrntOptns072, tEcrPrgSamPrntOptns, print072)                                       \
    X(tEcrPrgSamPrntOptns075, tEcrPrgSamPrntOptns072, print075)                                    \
    X(tEcrPrgSamPrntOptns231, tEcrPrgSamPrntOptns075, print231)                                    \
    X(tEcrPrgSamCommOptns, tEcrPrgSam6500, commOptions)                                            \
    X(tEcrPrgSamCommPorts, tEcrPrgSamCommOptns, commPorts)                                         \
    X(tEcrPrgSamKpKvDevices, tEcrPrgSamCommOptns, kpKvDevices)                                     \
    X(tEcrPrgSamTareTbl, tEcrPrgSamCommOptns, tareTable)                                           \
    X(tEcrPrgSamStrRpt, tEcrPrgSam6500, stringReport)                                              \
    X(tEcrPrgSam6500StrRpt205, tEcrPrgSamStrRpt, stringReport205)                                     \
    X(tEcrPrgSamFnctKys, tEcrPrgSam6500, functionKeys065)                                          \
    X(tEcrPrgSamFnctKysVII, tEcrPrgSam6500, functionKeysVII)

// Expands the list into the implementation of each class. The two abstract bases after it are no
// programs and have no row, so they are implemented by hand and stay out of the list.
SAM6500_PROGRAMS(IMPLEMENT_LISTED_CLASS)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSamMessages, tEcrPrgSam6500)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSamEntries, tEcrPrgSam6500)

namespace {
// The second expansion of the same list, so a class added there gets both its implementation and
// its row, and the rows keep the list's order.
const TPrgClassRow programRows[] = {SAM6500_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

// A view of the array above, which has static storage, so nothing is copied and the list stays
// valid for the whole run.
const std::span<const TPrgClassRow> kSam6500Programs = programRows;
