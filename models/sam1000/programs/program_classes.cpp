/*
 * Describes the register's programs as constants and registers their classes from one list. Word
 * lists give the texts for stored codes, TColumnWords arrays tie them to columns, and each
 * TPrgInfo row names what its program needs of these together with the program code, record size,
 * table and forms. SAM1000_PROGRAMS then joins every class with its base and its row and is
 * expanded twice, first to implement the classes and then to fill the array behind
 * kSam1000Programs. Later constants refer to earlier ones, so a word list has to stand above the
 * arrays and rows that use it.
 */
#include "framework/table_def.h"
#include "models/sam1000/programs/class_rows.h"
#include "models/sam1000/programs/function_keys.h"
#include "models/sam1000/programs/programs.h"
#include "models/sam1000/programs/records.h"
#include "models/sam1000/programs/tables.h"

// The family's program class list: one row per program class.
namespace {

using namespace sam1000;
using namespace sam1000::class_rows;

// The words of the code columns, in the order a typed text is looked for.
const TWord justification[] = {{0, "Center"}, {1, "Left"}, {2, "Right"}};
const TWord reportNumber[] = {{1, "Financial"}, {2, "Sales By Time Periods"}};
// The entries stand in the order of the search and not of their values, which run 1, 0, 2.
// "NONADD" is a second spelling of the middle entry.
const TWord nonAdd[] = {{1, "Add"}, {0, "Non Add", "NONADD"}, {2, "Subtract"}};
// Each kind is one bit, from 1 to 2048 (bit 11), so the values double from entry to entry and need
// more than one byte. A further kind would have to be a power of two as well, 4096 being the next.
const TWord journalKind[] = {
    {1, "Cash Transactions"},   {2, "Check Transactions"}, {4, "Misc Tender Transactions"},
    {8, "Transactions with %"}, {16, "R/A & P/O"},         {32, "Return Transactions"},
    {64, "Transactions with Error Correct & Void"},        {128, "No Sales"},
    {256, "Cancel Transactions"}, {512, "Transactions with Negative Items"},
    {1024, "Reports"},          {2048, "Program Scans"}};
const TWord destination[] = {{0, "None"}, {1, "Eat-In"}, {2, "Take-Out"}, {3, "Drive-Thru"}};
// Shared by "Perc Rounding", "Split Rounding" and the tax option's "Rounding", so a change here
// shows in all three.
const TWord rounding[] = {{0, "Up at .5"}, {1, "Always Up"}, {2, "Always Down"}};
// Four ways, for "Employee 2" only; "Employee 1" is a flag with the two words of popUp.
const TWord signOn[] = {{0, "Push Button"}, {1, "Secret Code"}, {2, "Clerk#"}, {3, "MCR"}};
// Used for all three columns of the level option that have words. Unlike popUp it tells two kinds
// of pop-up apart, so its three values do not fit a flag.
const TWord keyMode[] = {{0, "Stay Down"}, {1, "Ticket Pop Up"}, {2, "Item Pop Up"}};

// Flags shown by words, the true state's first.
const TWord allowEdit[] = {{1, "Allow Edit"}, {0, "Disallow Edit"}};
const TWord drawer[] = {{1, "Open Drawer"}, {0, "Close Drawer"}};
const TWord alphaCode[] = {{1, "Alpha Code"}, {0, "A/N Overlay"}};
// The set flag stands for off: a stored 1 reads "Disable". "Time Date" and "Slip Printer" both use
// it, so neither may be taken as an enabling flag.
const TWord disable[] = {{1, "Disable"}, {0, "Enable"}};
const TWord popUp[] = {{1, "Pop Up"}, {0, "Stay Down"}};
const TWord router[] = {{1, "Register Seperately"}, {0, "The Same for All Registers"}};
const TWord orderNumber[] = {{1, "Combination of Reg# & Cons#"}, {0, "Global Order #"}};

// Used by the endorsement, guest check, logo and validation messages, whose tables must therefore
// all call the column by this name.
const TColumnWords justificationWords[] = {{"Justification", justification}};
// Nine columns are permissions with allowEdit and three say whether an entry is compulsory. The
// list compulsory is not defined in this file but comes in through the headers.
const TColumnWords authLevelWords[] = {
    {"Edt Soft Chk", allowEdit}, {"Time Clock", allowEdit}, {"Employ File", allowEdit},
    {"Job Code", allowEdit},     {"Pay Rate", allowEdit},   {"Inven X", allowEdit},
    {"Inven P", allowEdit},      {"Authority", allowEdit},  {"WLU", allowEdit},
    {"Seat Num", compulsory},    {"Job Code Entry", compulsory}, {"Tip", compulsory}};
const TColumnWords cashDrawerWords[] = {{"X Rpt", drawer}, {"Z Rpt", drawer}};
const TColumnWords kpKvWords[] = {{"Router", router}, {"Order Opt", orderNumber}};
const TColumnWords customReportWords[] = {{"Rpt Num", reportNumber}, {"Non Add", nonAdd}};
const TColumnWords journalWords[] = {{"EJ Kind", journalKind}};
// The first four columns hold a code with three or four values, the last three are flags with two
// words each.
const TColumnWords genFunctionWords[] = {{"Def Destination", destination}, {"Perc Rounding", rounding},
                                         {"Split Rounding", rounding},       {"Employee 2", signOn},
                                         {"Alpha Code", alphaCode},          {"Time Date", disable},
                                         {"Employee 1", popUp}};
const TColumnWords levelWords[] = {{"Keyboard", keyMode}, {"Price", keyMode}, {"Pop up", keyMode}};

const char *const readFrom[] = {"Read From"};
// The totalizer's name from the class's list, by number: never sent, so
// that no clerk types it.
const char *const reportDescriptor[] = {"Descriptor"};
// The star stands for the rest of a name, so the last entry takes in all columns that begin with
// "KP_". KP Routing has no layout, so its columns have to be named here.
const char *const kpRoutingCoded[] = {"Register Number", "Period Number", "Route", "Sys Printer", "KP_*"};
// KP Time Period has no layout either, so its columns are named here as well.
const char *const timePeriodCoded[] = {"Period", "Enabled", "Start", "End"};
const char *const bitmapCoded[] = {"Drawer Open"};

// Members left out of a row keep the defaults of TPrgInfo. C++ wants designated initialisers in
// the order of the declaration, so a new member goes in at its declared place, not at the end.
// Here nine records of 20 bytes take 180 bytes of a block.
const TPrgInfo authLevels{
    .PrgName = "Authority Levels", .Code = {32}, .RecSize = 20, .RecsInBlk = 9, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000AuthLevels", .GrdRptForm = "TFrmEcrPrgSam1000AuthLvlQr",
    .Table = AuthLevelsTable, .Layout = kAuthLevelsRecord, .NumberColumn = "Number", .Words = authLevelWords};

const TPrgInfo bitmap{.PrgName = "Bitmap Image", .Code = {83}, .RecSize = 200, .Table = BitmapTable,
                      .CodedColumns = bitmapCoded};

const TPrgInfo cashDrawer{.PrgName = "Cash Drawer Option", .Code = {5}, .RecSize = 37,
                          .FormClass = "TfrmEcrPrgSam1000CashDrwrOption", .Table = CashDrawerTable,
                          .Layout = kCashDrawerRecord, .Words = cashDrawerWords};

// The 401-byte record is the size of the guest check and logo messages too, but the endorsement
// has its own table and layout, so a change in one does not reach the other.
const TPrgInfo endorsement{.PrgName = "Check Endorsement Message", .Code = {25}, .RecSize = 401,
                           .FormClass = "TfrmEcrPrgSam1000ChkEndorsementMsg", .Table = EndorsementTable,
                           .Layout = kEndorsementRecord, .Words = justificationWords};

const TPrgInfo chkTable{.PrgName = "Check Track1 File", .Code = {72}, .RecSize = 431, .Table = ChkTableTable,
                        .Layout = kChkTableRecord};

const TPrgInfo customReport{
    .PrgName = "Custom Report", .Code = {41}, .RecSize = 21, .RecsInBlk = 50, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000CustomReport", .Table = CustomReportTable, .Layout = kCustomReportRecord,
    .NumberColumn = "Number", .Words = customReportWords};

// Same sizes as the receipt printer routing, 32 records of 5 bytes, but with a table, layout and
// code of its own, so nothing ties the two together.
const TPrgInfo detailRouting{
    .PrgName = "Detail Printer Routing", .Code = {49}, .RecSize = 5, .RecsInBlk = 32, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000DetailRouting", .GrdRptForm = "TFrmEcrPrgSam1000DetailPrinterRoutingQr",
    .Table = DetailRoutingTable, .Layout = kDetailRoutingRecord, .NumberColumn = "Number"};

// Both journal generations are built here because they differ only in record size and layout. They
// share the code 84, the table definition and the forms, so a column added for one is in the table
// of the other too.
TPrgInfo journal(std::int16_t RecSize, TRecordLayout Layout)
{
    return {.PrgName = "Electronic Journal", .Code = {84}, .RecSize = RecSize, .RecsInBlk = 30, .Caps = R | M,
            .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam1000EJournal",
            .GrdRptForm = "TFrmEcrPrgSam1000EJournalQr", .Table = EJournalTable, .Layout = Layout,
            .NumberColumn = "Number", .Words = journalWords};
}
// 30 records of 42 bytes make 1260 bytes; the 44-byte record below makes 1320 with the same
// RecsInBlk.
const TPrgInfo eJournal = journal(42, kEJournalRecord);
const TPrgInfo eJournal50 = journal(44, kEJournal50Record);

const TPrgInfo eJrnlPrint{.PrgName = "EJrnl/Detail Print Options", .Code = {36}, .RecSize = 33,
                          .FormClass = "TfrmEcrPrgSam1000EJrnlPrintOption", .Table = EJrnlPrintTable,
                          .Layout = kEJrnlPrintRecord};

const TPrgInfo employee{
    .PrgName = "Employee", .Code = {63}, .RecSize = 42, .RecsInBlk = 30, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000Employee", .GrdRptForm = "TFrmEcrPrgSam1000EmployeeQr", .Table = EmployeeTable,
    .Layout = kEmployeeRecord, .NumberColumn = "Number"};

const TPrgInfo cardRead{.PrgName = "Employee Card Read Format", .Code = {53}, .RecSize = 10,
                        .FormClass = "TFrmEcrPrgSam1000EmployeeCardRead", .Table = CardReadTable,
                        .Layout = kCardReadRecord, .CodedColumns = readFrom};

// The key column is "EmployeeID" here, not "Number", so code that goes over all programs has to
// ask the row for the name. 43 records of 30 bytes take 1290 bytes.
const TPrgInfo employeeGroup{
    .PrgName = "Employee Groups", .Code = {69}, .RecSize = 30, .RecsInBlk = 43, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000EmployeeGroup", .Table = EmployeeGroupTable, .Layout = kEmployeeGroupRecord,
    .NumberColumn = "EmployeeID"};

// Each record is a single byte. The 118 records in a block equal the 118 places of the Employee
// Report Message program, one text for each totalizer.
const TPrgInfo employeeRpt{
    .PrgName = "Employee Report", .Code = {51}, .RecSize = 1, .RecsInBlk = 118, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000EditRpt", .Table = ReportDefTable, .Layout = kReportDefRecord,
    .NumberColumn = "Number", .CodedColumns = reportDescriptor, .UntypedColumns = reportDescriptor};

// Its class derives from the employee report's and uses the same table definition and layout. What
// differs is the name, the code 50, a block of 200 records and a list form.
const TPrgInfo financialRpt{
    .PrgName = "Financial Report", .Code = {50}, .RecSize = 1, .RecsInBlk = 200, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000EditRpt", .GrdRptForm = "TFrmEcrPrgSam1000FinancialRptQr",
    .Table = ReportDefTable, .Layout = kReportDefRecord, .NumberColumn = "Number",
    .CodedColumns = reportDescriptor, .UntypedColumns = reportDescriptor};

// The message programs keep one text a place: the report messages one a
// totalizer (a new table holds them all), the error messages as many as
// their grid shows. The employee report messages' grid shows the first 101.
const TPrgInfo emplRptMsg{.PrgName = "Employee Report Message", .Code = {22}, .RecSize = 17, .RecsInBlk = 76,
                          .FormClass = "TFrmEcrPrgSam1000EmpRptMsgGrd", .Table = Message17Table,
                          .Layout = kMessage17Record, .NumberColumn = "Number", .Places = 118, .ShownPlaces = 101};

// 143 texts at 76 a block need two blocks, the second holding 67. Without a ShownPlaces the row
// keeps the default, where the employee report messages cut the grid at 101.
const TPrgInfo financialRptMsg{.PrgName = "Financial Report Message", .Code = {21}, .RecSize = 17,
                               .RecsInBlk = 76, .FormClass = Grid, .Table = Message17Table,
                               .Layout = kMessage17Record, .NumberColumn = "Number", .Places = 143};

// 184 texts go in five blocks of up to 43, the last holding 12, as four full blocks carry 172.
const TPrgInfo errorMsg{.PrgName = "Error Message", .Code = {20}, .RecSize = 30, .RecsInBlk = 43,
                        .FormClass = "TFrmEcrPrgSam1000ErrorMsgGrd", .Table = Message30Table,
                        .Layout = kMessage30Record, .NumberColumn = "Number", .Places = 184};

const TPrgInfo genFunction{.PrgName = "General Function Option", .Code = {3}, .RecSize = 89,
                           .FormClass = "TfrmEcrPrgSam1000GenFunctionOpt", .Table = GenFunctionTable,
                           .Layout = kGenFunctionRecord, .Words = genFunctionWords};

const TPrgInfo group{.PrgName = "Group", .Code = {1}, .RecSize = 13, .RecsInBlk = 99, .FormClass = Grid,
                     .DetailForm = "TfrmEcrPrgSam1000Group", .GrdRptForm = "TFrmEcrPrgSam1000GroupQr",
                     .Table = GroupTable, .Layout = kGroupRecord, .NumberColumn = "Number"};

// The guest check and the logo message differ only in name and code, 26 and 23. Form, table
// definition, layout and words are shared, so a change here alters both programs.
TPrgInfo ambleMessage(const char *Name, std::uint8_t Code)
{
    return {.PrgName = Name, .Code = {Code}, .RecSize = 401, .FormClass = "TfrmEcrPrgSam1000MsgLogoGuestChk",
            .Table = AmbleMsgTable, .Layout = kAmbleMsgRecord, .Words = justificationWords};
}
const TPrgInfo guestChkMsg = ambleMessage("Guest Check Message", 26);
const TPrgInfo logoMsg = ambleMessage("Logo Message", 23);

// 86 records of 15 bytes take 1290 bytes, so RecsInBlk has to be looked at again when the record
// grows: at 16 bytes, 86 records would need 1376.
const TPrgInfo ingredient{
    .PrgName = "Ingredient", .Code = {61}, .RecSize = 15, .RecsInBlk = 86, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000Ingredient", .GrdRptForm = "TFrmEcrPrgSam1000IngrediantQr",
    .Table = IngredientTable, .Layout = kIngredientRecord, .NumberColumn = "Number"};

const TPrgInfo jobCode{.PrgName = "Job Code", .Code = {33}, .RecSize = 12, .RecsInBlk = 20, .FormClass = Grid,
                       .Table = JobCodeTable, .Layout = kJobCodeRecord, .NumberColumn = "Number"};

const TPrgInfo kpKvOption{.PrgName = "KP/KV Option", .Code = {9}, .RecSize = 35,
                          .FormClass = "TfrmEcrPrgSam1000KPKVOption", .Table = KpKvOptionTable,
                          .Layout = kKpKvOptionRecord, .Words = kpKvWords};

// Three records of 400 bytes take 1200 bytes. With no layout, the size is all this row says of the
// record, and it must agree with what the class converts.
const TPrgInfo kpRouting{.PrgName = "KP Routing", .Code = {46}, .RecSize = 400, .RecsInBlk = 3, .FormClass = Grid,
                         .DetailForm = "TfrmEcrPrgSam1000KPRouting", .Table = KpRoutingTable,
                         .CodedColumns = kpRoutingCoded};

const TPrgInfo kpTimePeriod{.PrgName = "KP Time Period", .Code = {18}, .RecSize = 4, .RecsInBlk = 4,
                            .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam1000KPTimePeriod",
                            .Table = KpTimePeriodTable, .CodedColumns = timePeriodCoded};

const TPrgInfo kvRouting{.PrgName = "KV Routing", .Code = {47}, .RecSize = 13,
                         .FormClass = "TfrmEcrPrgSam1000KVRouting", .Table = KvRoutingTable,
                         .Layout = kKvRoutingRecord};

const TPrgInfo levelOption{.PrgName = "Level/Modifier Option", .Code = {7}, .RecSize = 34,
                           .FormClass = "TfrmEcrPrgSam1000LevelOption", .Table = LevelOptionTable,
                           .Layout = kLevelOptionRecord, .Words = levelWords};

// The rows are numbered by "Macro Num". 11 records of 113 bytes take 1243 bytes; a twelfth would
// make 1356.
const TPrgInfo macro{.PrgName = "Macro", .Code = {27}, .RecSize = 113, .RecsInBlk = 11, .FormClass = Grid,
                     .GrdRptForm = "TFrmEcrPrgSam1000MacroQr", .Table = MacroTable, .Layout = kMacroRecord,
                     .NumberColumn = "Macro Num"};

// Both Memory & Version rows use the code 241, so the code alone does not tell which layout a
// block has; that depends on the class in use.
const TPrgInfo memAlloc{.PrgName = "Memory & Version", .Code = {241}, .RecSize = 106, .Caps = R | M,
                        .FormClass = "TfrmEcrPrgSam1000MemAlloc", .Table = MemAllocTable, .Layout = kMemAllocRecord};

// Four bytes longer than the record above and with its own table, form and layout, though its
// class derives from the older one.
const TPrgInfo memAlloc324{.PrgName = "Memory & Version", .Code = {241}, .RecSize = 110, .Caps = R | M,
                           .FormClass = "TfrmEcrPrgSam1000MemAlloc324", .Table = MemAlloc324Table,
                           .Layout = kMemAlloc324Record};

// Only this row and the next have NotAll in their Caps. The code is 52 and not 241, so this is a
// program apart from Memory & Version, with its own table.
const TPrgInfo memAllocSend{.PrgName = "Memory Allocation", .Code = {52}, .RecSize = 70, .Caps = S | R | M | NotAll,
                            .FormClass = "TfrmEcrPrgSam1000MemAllocSend", .Table = MemAllocSendTable,
                            .Layout = kMemAllocSendRecord};

const TPrgInfo memAllocSend324{
    .PrgName = "Memory Allocation", .Code = {52}, .RecSize = 74, .Caps = S | R | M | NotAll,
    .FormClass = "TfrmEcrPrgSam1000MemAllocSend324", .Table = MemAllocSend324Table,
    .Layout = kMemAllocSend324Record};

// Places is taken from the class, so the number of key positions is stated once. 185 records of 7
// bytes take 1295 bytes of a block.
const TPrgInfo nlu{.PrgName = "NLU", .Code = {17}, .RecSize = 7, .RecsInBlk = 185,
                   .FormClass = "TFrmEcrPrgMntSam1000NLUGrd", .DetailForm = "TfrmEcrPrgSam1000NLU",
                   .GrdRptForm = "TFrmEcrPrgSam1000NLUQr", .Table = NluTable, .Layout = kNluRecord,
                   .NumberColumn = "NLU Num", .Places = tEcrPrgSam1000Nlu::kKeyPositions};

// The second data module.
const TWord dateFormat[] = {{0, "MMDDYY"}, {1, "DDMMYY"}, {2, "YYMMDD"}};
const TWord guestCheck[] = {{0, "None"}, {1, "Guest Check Message"}, {2, "Logo"}};
// The code equals the number of digits after the point, 0 to 3, so 2 reads "X.XX".
const TWord decimalPosition[] = {{0, "No Decimal"}, {1, "XX.X"}, {2, "X.XX"}, {3, "X.XXX"}};
const TWord receiptKind[] = {{1, "Full"}, {0, "Stub"}};
const TWord journalMode[] = {{1, "Batch"}, {0, "Real Time"}};
const TWord timeUnits[] = {{1, "Minutes"}, {0, "100 Units"}};

// "Slip Printer" takes the inverted words, so a stored 1 reads "Disable", while a 1 in "Buffered"
// reads "Full".
const TColumnWords printOptionWords[] = {{"Date Format", dateFormat}, {"Guest Chk", guestCheck},
                                         {"Buffered", receiptKind},   {"Journal", journalMode},
                                         {"Slip Printer", disable}};
const TColumnWords reportOptionWords[] = {{"Time Keep", timeUnits}};
const TColumnWords sModeWords[] = {{"Dec Position", decimalPosition}};

const TWord parity[] = {{0, "None"}, {1, "Even"}, {2, "Odd"}};
// The column holds one number from 0 to 9 for one device, not bits to be combined as in
// journalKind.
const TWord deviceKind[] = {{0, "Disable"},      {1, "Printer"},      {2, "K/V"},          {3, "Polling"},
                            {4, "Scale"},        {5, "Scanner"},      {6, "EFT Terminal"}, {7, "Coin Changer"},
                            {8, "Pole Display"}, {9, "Liquor"}};
// The flag is not the number it shows: a stored 1 reads "7" and a stored 0 reads "8".
const TWord sevenBits[] = {{1, "7"}, {0, "8"}};
// Here too the stored value and the text differ: 1 reads "2" and 0 reads "1", so a port with 0 in
// both columns is shown with 8 data bits and 1 stop bit.
const TWord twoStopBits[] = {{1, "2"}, {0, "1"}};
const TWord taxPrint[] = {{1, "Combined"}, {0, "Itemized"}};

const TColumnWords serialPortWords[] = {{"Parity", parity}, {"Device Num", deviceKind},
                                        {"Data Bits", sevenBits}, {"Stop Bits", twoStopBits}};
const TColumnWords taxOptionWords[] = {{"Rounding", rounding}, {"Tax Combine", taxPrint}};

// One list for all 24 mode columns of the string report, since each of them holds its own mode.
const TWord reportMode[] = {{0, "X"}, {1, "Z"}, {2, "Current Mode"}};
const TWord ircAll[] = {{1, "IRC All"}, {0, "Stand Alone"}};

// The names are numbered with two digits, "Mode01" to "Mode24", and have to match the columns of
// the table. A further column needs an entry here, or it has no words.
const TColumnWords stringReportWords[] = {{"Mode01", reportMode}, {"Mode02", reportMode}, {"Mode03", reportMode},
                                          {"Mode04", reportMode}, {"Mode05", reportMode}, {"Mode06", reportMode},
                                          {"Mode07", reportMode}, {"Mode08", reportMode}, {"Mode09", reportMode},
                                          {"Mode10", reportMode}, {"Mode11", reportMode}, {"Mode12", reportMode},
                                          {"Mode13", reportMode}, {"Mode14", reportMode}, {"Mode15", reportMode},
                                          {"Mode16", reportMode}, {"Mode17", reportMode}, {"Mode18", reportMode},
                                          {"Mode19", reportMode}, {"Mode20", reportMode}, {"Mode21", reportMode},
                                          {"Mode22", reportMode}, {"Mode23", reportMode}, {"Mode24", reportMode}};
const TColumnWords taStringReportWords[] = {{"IRC", ircAll}};

const TWord sortMethod[] = {{0, "Items listed as Programmed"},
                            {1, "Items listed in Alphabetical order"},
                            {2, "Items listed in Numeric order"}};
const TWord wluItemType[] = {{0, "PLU"}, {1, "Condiment"}, {2, "Function Key"}};

// "Sort Method" and the type of each of the 50 item lines.
std::span<const TColumnWords> wluWords()
{
    // Owns the column names that the second list points into. It is complete before the first
    // c_str() is taken, because a vector that grows moves its strings, and a short string's
    // characters can move with it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Lines count from 1 to kMaxLines. The same constant sizes the record in the WLU row, so
        // the words and the record size follow it together.
        for (int k = 1; k <= tEcrPrgSam1000WLU::kMaxLines; ++k)
            n.push_back(NumberedColumn("WLU Type", k, 2));
        return n;
    }();
    // Static as well, since the function returns a span that owns nothing: the vector behind it
    // has to live as long as the WLU row that keeps the span.
    static const std::vector<TColumnWords> words = [] {
        std::vector<TColumnWords> w = {{"Sort Method", sortMethod}};
        // Taken by reference, because with a copy c_str() would point into the loop variable,
        // which is gone after each round.
        for (const std::string &name : names)
            w.push_back({name.c_str(), wluItemType});
        return w;
    }();
    return words;
}

const TWord secretCode[] = {{1, "Secret Code"}, {0, "Clerk #"}};
const TWord overtimeBy[] = {{1, "Week"}, {0, "Day"}};
const TWord checkReset[] = {{0, "Z1 Financial"}, {1, "Z1 Open Check"}, {2, "Never"}};
const TWord validationAmount[] = {{1, "Total"}, {0, "Tender"}};

const TColumnWords timeKeepWords[] = {{"Clerk Time", secretCode}, {"Overtime", overtimeBy}};
const TColumnWords trackWords[] = {{"Reset Chk1", checkReset}, {"Reset Chk2", checkReset},
                                   {"Reset Chk3", checkReset}, {"Reset Chk4", checkReset}};
const TColumnWords validSubttlWords[] = {{"Valid Amt", validationAmount}, {"Chk Valid Amt", validationAmount}};

const char *const shiftTimeCoded[] = {"Start", "End", "Enable"};
const char *const timePeriodStart[] = {"Start"};
const char *const timePeriodLocal[] = {"Message"};

const TPrgInfo timeKeepOption{.PrgName = "Time Keeping Option", .Code = {14}, .RecSize = 37,
                              .FormClass = "TfrmEcrPrgSam1000TimeKeepOption", .Table = TimeKeepOptionTable,
                              .Layout = kTimeKeepOptionRecord, .Words = timeKeepWords};

const TPrgInfo timePeriod{.PrgName = "Time Period", .Code = {64}, .RecSize = 5, .RecsInBlk = 96, .FormClass = Grid,
                          .DetailForm = "TfrmEcrPrgSam1000TimePeriod", .GrdRptForm = "TFrmEcrPrgSam1000TmPerQr",
                          .Table = TimePeriodTable, .Layout = kTimePeriodRecord, .NumberColumn = "Number",
                          .CodedColumns = timePeriodStart, .LocalColumns = timePeriodLocal};

const TPrgInfo trackOption{.PrgName = "Tracking File Option", .Code = {8}, .RecSize = 74,
                           .FormClass = "TfrmEcrPrgSam1000TrackingOption", .Table = TrackOptionTable,
                           .Layout = kTrackOptionRecord, .Words = trackWords};

const TPrgInfo trainingOption{.PrgName = "Training Mode Option", .Code = {6}, .RecSize = 35,
                              .FormClass = "TfrmEcrPrgSam1000TrainingOption", .Table = TrainingOptionTable,
                              .Layout = kTrainingOptionRecord};

const TPrgInfo validMsg{.PrgName = "Validation Message", .Code = {24}, .RecSize = 121,
                        .FormClass = "TfrmEcrPrgSam1000ValidMsg", .Table = ValidMsgTable, .Layout = kValidMsgRecord,
                        .Words = justificationWords};

const TPrgInfo validSubttlOption{.PrgName = "Valid/Subttl Print Option", .Code = {10}, .RecSize = 32,
                                 .FormClass = "TfrmEcrPrgSam1000ValidSubttlOption", .Table = ValidSubttlOptionTable,
                                 .Layout = kValidSubttlOptionRecord, .Words = validSubttlWords};
// Both entries end in a star, so each covers a numbered run of columns, such as "WLU Type" with
// its line number. This keeps the list independent of kMaxLines.
const char *const wluCoded[] = {"WLU Type*", "Code*"};
// Used by all four rows that timedEntry builds, whose tables must therefore have both columns.
const char *const timedCoded[] = {"Time", "Enable"};

// Builds the rows that share the grid, "Number" as key and the coded "Time" and "Enable". Table is
// passed as a function and not as its result, so building a row calls no table definition while
// the program starts up.
TPrgInfo timedEntry(const char *Name, std::uint8_t Code, std::int16_t RecSize, std::int16_t RecsInBlk,
                    const char *DetailForm, const char *ListForm, const db::TableDef &(*Table)(),
                    TRecordLayout Layout)
{
    // Words is not filled in here; a caller that needs words adds them to the returned row, as
    // taStringReport does.
    return {.PrgName = Name, .Code = {Code}, .RecSize = RecSize, .RecsInBlk = RecsInBlk, .FormClass = Grid,
            .DetailForm = DetailForm, .GrdRptForm = ListForm, .Table = Table, .Layout = Layout,
            .NumberColumn = "Number", .CodedColumns = timedCoded};
}
// Differs from the price level row only in name, code and forms: both hand over TaLevelTable and
// kTaLevelRecord, 20 records of 4 bytes.
const TPrgInfo taKeyboardLvl = timedEntry("TA Keyboard Level", 37, 4, 20, "TfrmEcrPrgSam1000TAKeyboardLvl",
                                          "TFrmEcrPrgSam1000TAKybrdLvlQr", TaLevelTable, kTaLevelRecord);
const TPrgInfo taPriceLvl = timedEntry("TA Price Level", 38, 4, 20, "TfrmEcrPrgSam1000TAPriceLvl",
                                       "TFrmEcrPrgSam1000TAPriceLvlQr", TaLevelTable, kTaLevelRecord);
// 40 records of 6 bytes make 240 bytes a block, the most of the four timed rows.
const TPrgInfo taMacro = timedEntry("TA Macro", 39, 6, 40, "TfrmEcrPrgSam1000TAMacro", "TFrmEcrPrgSam1000TAMacroQr",
                                    TaMacroTable, kTaMacroRecord);
// Built in a lambda that runs once, so that the words can be added to the row before it becomes
// constant.
const TPrgInfo taStringReport = [] {
    TPrgInfo info = timedEntry("TA String Report", 40, 8, 4, "TfrmEcrPrgSam1000TAStringReport",
                               "TFrmEcrPrgSam1000TAStrRptQr", TaStringReportTable, kTaStringReportRecord);
    info.Words = taStringReportWords;
    return info;
}();

const TPrgInfo stringReport{
    .PrgName = "String Report", .Code = {28}, .RecSize = 97, .RecsInBlk = 4, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000StringReport", .GrdRptForm = "TFrmEcrPrgSam1000StrRptQr",
    .Table = StringReportTable, .Layout = kStringReportRecord, .NumberColumn = "Number", .Words = stringReportWords};

// Records of two bytes, so a block carries 650 of them, exactly 1300 bytes.
const TPrgInfo superMacro{.PrgName = "Super Macro", .Code = {62}, .RecSize = 2, .RecsInBlk = 650, .FormClass = Grid,
                          .DetailForm = "TfrmEcrPrgSam1000SuperMacro", .GrdRptForm = "TFrmEcrPrgSam1000SuperMacroQr",
                          .Table = SuperMacroTable, .Layout = kSuperMacroRecord, .NumberColumn = "Number"};

// As many descriptors as the register sends and its grid shows.
const TPrgInfo sysDescriptor{.PrgName = "System Descriptor", .Code = {19}, .RecSize = 25, .RecsInBlk = 52,
                             .FormClass = "TFrmEcrPrgSam1000SysDescriptorGrd", .Table = SysDescriptorTable,
                             .Layout = kSysDescriptorRecord, .NumberColumn = "Number", .Places = 111};

const TPrgInfo sysPrintConfig{
    .PrgName = "System Printer Configuration", .Code = {45}, .RecSize = 13, .RecsInBlk = 40, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000SysPrintConfig", .GrdRptForm = "TFrmEcrPrgSam1000SysPrinterConfigQr",
    .Table = SysPrintConfigTable, .Layout = kSysPrintConfigRecord, .NumberColumn = "Number"};

// The record of the most item lines; the class sizes it from the register's memory.
const TPrgInfo wlu{.PrgName = "WLU", .Code = {57}, .RecSize = 19 + 8 * tEcrPrgSam1000WLU::kMaxLines, .FormClass = "TfrmEcrPrgMntSam1000WluGrd",
                   .DetailForm = "TfrmEcrPrgSam1000WLU", .GrdRptForm = "TFrmEcrPrgSam1000WLUQr", .Table = WluTable,
                   .Layout = kWluRecord, .NumberColumn = "Number", .CodedColumns = wluCoded, .Words = wluWords()};

const TPrgInfo tareTable{.PrgName = "Tare Table", .Code = {35}, .RecSize = 3, .RecsInBlk = 20, .FormClass = Grid,
                         .DetailForm = "TfrmEcrPrgSam1000TareTable", .GrdRptForm = "TFrmEcrPrgSam1000TareTblQr",
                         .Table = TareTableTable, .Layout = kTareTableRecord, .NumberColumn = "Number"};
// "Descriptor" stands in the untyped list as well, "Num Start03" only here, so being coded does
// not by itself keep a column from being typed.
const char *const printerDriverCoded[] = {"Descriptor", "Num Start03"};
// The printer model, named by the driver's number.
const char *const printerDriverUntyped[] = {"Descriptor"};
// The star covers the columns whose names begin with "Break ". The two totals are in taxUntyped
// too, while the breaks are not and stay open to typing.
const char *const taxCoded[] = {"Break *", "No Repeat Ttl", "Repeat Ttl"};
// The sums of the breaks' steps, which the send writes and the forms keep.
const char *const taxUntyped[] = {"No Repeat Ttl", "Repeat Ttl"};

// Places comes from the class's kModels, so the number of drivers is stated once. 14 records of 88
// bytes take 1232 bytes; one more would make 1320.
const TPrgInfo printerDriver{
    .PrgName = "Printer Driver Table", .Code = {43}, .RecSize = 88, .RecsInBlk = 14, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000PrntDrvr", .GrdRptForm = "TFrmEcrPrgSam1000PrntDrvrQr",
    .Table = PrinterDriverTable, .Layout = kPrinterDriverRecord, .NumberColumn = "Number",
    .Places = tEcrPrgSam1000PrntDrvr::kModels, .CodedColumns = printerDriverCoded,
    .UntypedColumns = printerDriverUntyped};

const TPrgInfo recipe{.PrgName = "Recipe Table", .Code = {60}, .RecSize = 132, .RecsInBlk = 9, .FormClass = Grid,
                      .DetailForm = "TfrmEcrPrgSam1000Recipe", .GrdRptForm = "TFrmEcrPrgSam1000RecipeQr",
                      .Table = RecipeTable, .Layout = kRecipeRecord, .NumberColumn = "Number"};

// "Data Bits" and "Stop Bits" are kept as flags and shown through serialPortWords, so a stored 1
// in either must not be read as a number of bits.
const TPrgInfo serialPort{
    .PrgName = "Serial Port Parameter", .Code = {44}, .RecSize = 23, .RecsInBlk = 7, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000SerialPort", .GrdRptForm = "TFrmEcrPrgSam1000SerialPortQr",
    .Table = SerialPortTable, .Layout = kSerialPortRecord, .NumberColumn = "Number", .Words = serialPortWords};

const TPrgInfo tax{.PrgName = "Tax Table", .Code = {29}, .RecSize = 222, .RecsInBlk = 5, .FormClass = Grid,
                   .DetailForm = "TFrmEcrPrgSam1000TaxTableFm", .Table = TaxTable, .Layout = kTaxRecord,
                   .NumberColumn = "Number", .CodedColumns = taxCoded, .UntypedColumns = taxUntyped};

// The class for firmware 3.24 derives from this one but has a table and record of its own, so a
// column added here does not reach it.
const TPrgInfo taxOption{.PrgName = "Tax Option", .Code = {4}, .RecSize = 33,
                         .FormClass = "TfrmEcrPrgSam1000TaxOption", .Table = TaxOptionTable,
                         .Layout = kTaxOptionRecord, .Words = taxOptionWords};

const TPrgInfo payRate{.PrgName = "Pay Rate", .Code = {34}, .RecSize = 2, .RecsInBlk = 50, .FormClass = Grid,
                       .Table = PayRateTable, .Layout = kPayRateRecord, .NumberColumn = "Number"};

const TPrgInfo printOption{.PrgName = "Print Option", .Code = {11}, .RecSize = 55,
                           .FormClass = "TfrmEcrPrgSam1000PrintOption", .Table = PrintOptionTable,
                           .Layout = kPrintOptionRecord, .Words = printOptionWords};

const TPrgInfo prodMixGroup{
    .PrgName = "Product Mix Group", .Code = {58}, .RecSize = 18, .RecsInBlk = 72, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000ProdMixGroup", .GrdRptForm = "TFrmEcrPrgSam1000PMixGrpQr",
    .Table = ProdMixGroupTable, .Layout = kProdMixGroupRecord, .NumberColumn = "Number"};

// Equal to Time Period in record size and RecsInBlk, 96 times 5 or 480 bytes, but it names no
// coded or local columns.
const TPrgInfo prodMixPeriod{
    .PrgName = "Product Mix Time Period", .Code = {59}, .RecSize = 5, .RecsInBlk = 96, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000ProdMixTimePeriod", .GrdRptForm = "TFrmEcrPrgSam1000ProdMixTimePerQr",
    .Table = ProdMixPeriodTable, .Layout = kProdMixPeriodRecord, .NumberColumn = "Number"};

const TPrgInfo receiptRouting{
    .PrgName = "Receipt Printer Routing", .Code = {48}, .RecSize = 5, .RecsInBlk = 32, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam1000ReceiptRouting", .GrdRptForm = "TFrmEcrPrgSam1000RcptRoutingQr",
    .Table = ReceiptRoutingTable, .Layout = kReceiptRoutingRecord, .NumberColumn = "Number"};

const TPrgInfo reportOption{.PrgName = "Report Option", .Code = {13}, .RecSize = 34,
                            .FormClass = "TfrmEcrPrgSam1000ReportOption", .Table = ReportOptionTable,
                            .Layout = kReportOptionRecord, .Words = reportOptionWords};

// Two classes in the PLU group's header derive from this program's class, each with a table of its
// own, so a change of the class's code can reach them but a change of this table does not.
const TPrgInfo rptPrintOption{.PrgName = "Report Print Option", .Code = {12}, .RecSize = 32,
                              .FormClass = "TfrmEcrPrgSam1000RptPrintOption", .Table = RptPrintOptionTable,
                              .Layout = kRptPrintOptionRecord};

const TPrgInfo shiftTime{.PrgName = "Shift Time", .Code = {42}, .RecSize = 16, .RecsInBlk = 5, .FormClass = Grid,
                         .DetailForm = "TfrmEcrPrgSam1000ShiftTime", .GrdRptForm = "TFrmEcrPrgSam1000ShiftTmQr",
                         .Table = ShiftTimeTable, .Layout = kShiftTimeRecord, .NumberColumn = "Number",
                         .CodedColumns = shiftTimeCoded};

// The row stands last here but not in the class list, whose order is set by SAM1000_PROGRAMS
// alone.
const TPrgInfo sModeOption{.PrgName = "S Mode Option", .Code = {15}, .RecSize = 60,
                           .FormClass = "TfrmEcrPrgSam1000SModeOption", .Table = SModeOptionTable,
                           .Layout = kSModeOptionRecord, .Words = sModeWords};

} // namespace

// class, base, row; in the order the family registers its classes
#define SAM1000_PROGRAMS(X)                                                                        \
    X(tEcrPrgSam1000AuthLevels, tEcrPrgSam1000, authLevels)                                        \
    X(tEcrPrgSam1000Bitmap, tEcrPrgSam1000, bitmap)                                                \
    X(tEcrPrgSam1000CashDrwrOption, tEcrPrgSam1000, cashDrawer)                                    \
    X(tEcrPrgSam1000ChkEndorsementMsg, tEcrPrgSam1000, endorsement)                                \
    X(tEcrPrgSam1000ChkTable1, tEcrPrgSam1000, chkTable)                                           \
    X(tEcrPrgSam1000CustomReport, tEcrPrgSam1000, customReport)                                    \
    X(tEcrPrgSam1000DetailRouting, tEcrPrgSam1000, detailRouting)                                  \
    X(tEcrPrgSam1000EJournal, tEcrPrgSam1000, eJournal)                                            \
    X(tEcrPrgSam1000EJournal50, tEcrPrgSam1000EJournal, eJournal50)                                \
    X(tEcrPrgSam1000EJrnlPrintOption, tEcrPrgSam1000, eJrnlPrint)                                  \
    X(tEcrPrgSam1000Employee, tEcrPrgSam1000, employee)                                            \
    X(tEcrPrgSam1000EmployeeCardRead, tEcrPrgSam1000, cardRead)                                    \
    X(tEcrPrgSam1000EmployeeRpt, tEcrPrgSam1000, employeeRpt)                                      \
    X(tEcrPrgSam1000EmplRptMsg, tEcrPrgSam1000, emplRptMsg)                                        \
    X(tEcrPrgSam1000EmployeeGroup, tEcrPrgSam1000, employeeGroup)                                  \
    X(tEcrPrgSam1000ErrorMsg, tEcrPrgSam1000, errorMsg)                                            \
    X(tEcrPrgSam1000FinancialRpt, tEcrPrgSam1000EmployeeRpt, financialRpt)                         \
    X(tEcrPrgSam1000FinancialRptMsg, tEcrPrgSam1000EmplRptMsg, financialRptMsg)                    \
    X(tEcrPrgSam1000FunctionKeys, tEcrPrgSam1000, sam1000::kFunctionKeysInfo)                      \
    X(tEcrPrgSam1000FunctionKeys324, tEcrPrgSam1000FunctionKeys, sam1000::kFunctionKeys324Info)    \
    X(tEcrPrgSam1000GenFunctionOpt, tEcrPrgSam1000, genFunction)                                   \
    X(tEcrPrgSam1000Group, tEcrPrgSam1000, group)                                                  \
    X(tEcrPrgSam1000GuestChkMsg, tEcrPrgSam1000, guestChkMsg)                                      \
    X(tEcrPrgSam1000Ingredient, tEcrPrgSam1000, ingredient)                                        \
    X(tEcrPrgSam1000JobCode, tEcrPrgSam1000, jobCode)                                              \
    X(tEcrPrgSam1000KPKVOption, tEcrPrgSam1000, kpKvOption)                                        \
    X(tEcrPrgSam1000KpRouting, tEcrPrgSam1000, kpRouting)                                          \
    X(tEcrPrgSam1000KpTimePeriod, tEcrPrgSam1000, kpTimePeriod)                                    \
    X(tEcrPrgSam1000KvRouting, tEcrPrgSam1000, kvRouting)                                          \
    X(tEcrPrgSam1000LevelOption, tEcrPrgSam1000, levelOption)                                      \
    X(tEcrPrgSam1000LogoMsg, tEcrPrgSam1000, logoMsg)                                              \
    X(tEcrPrgSam1000Macro, tEcrPrgSam1000, macro)                                                  \
    X(tEcrPrgSam1000MemAlloc, tEcrPrgSam1000, memAlloc)                                            \
    X(tEcrPrgSam1000MemAlloc324, tEcrPrgSam1000MemAlloc, memAlloc324)                              \
    X(tEcrPrgSam1000MemAllocSend, tEcrPrgSam1000, memAllocSend)                                    \
    X(tEcrPrgSam1000MemAllocSend324, tEcrPrgSam1000MemAllocSend, memAllocSend324)                  \
    X(tEcrPrgSam1000Nlu, tEcrPrgSam1000, nlu)                                                      \
    X(tEcrPrgSam1000PayRate, tEcrPrgSam1000, payRate)                                              \
    X(tEcrPrgSam1000PrntDrvr, tEcrPrgSam1000, printerDriver)                                       \
    X(tEcrPrgSam1000PrintOption, tEcrPrgSam1000, printOption)                                      \
    X(tEcrPrgSam1000ProdMixGroup, tEcrPrgSam1000, prodMixGroup)                                    \
    X(tEcrPrgSam1000ProdMixTimePeriod, tEcrPrgSam1000, prodMixPeriod)                              \
    X(tEcrPrgSam1000ReceiptRouting, tEcrPrgSam1000, receiptRouting)                                \
    X(tEcrPrgSam1000Recipe, tEcrPrgSam1000, recipe)                                                \
    X(tEcrPrgSam1000ReportOption, tEcrPrgSam1000, reportOption)                                    \
    X(tEcrPrgSam1000RptPrintOption, tEcrPrgSam1000, rptPrintOption)                                \
    X(tEcrPrgSam1000SerialPort, tEcrPrgSam1000, serialPort)                                        \
    X(tEcrPrgSam1000ShiftTime, tEcrPrgSam1000, shiftTime)                                          \
    X(tEcrPrgSam1000SModeOption, tEcrPrgSam1000, sModeOption)                                      \
    X(tEcrPrgSam1000StringReport, tEcrPrgSam1000, stringReport)                                    \
    X(tEcrPrgSam1000SuperMacro, tEcrPrgSam1000, superMacro)                                        \
    X(tEcrPrgSam1000SysDescriptor, tEcrPrgSam1000, sysDescriptor)                                  \
    X(tEcrPrgSam1000SysPrintConfig, tEcrPrgSam1000, sysPrintConfig)                                \
    X(tEcrPrgSam1000TaKeyboardLvl, tEcrPrgSam1000, taKeyboardLvl)                                  \
    X(tEcrPrgSam1000TaMacro, tEcrPrgSam1000, taMacro)                                              \
    X(tEcrPrgSam1000TaPriceLvl, tEcrPrgSam1000, taPriceLvl)                                        \
    X(tEcrPrgSam1000TareTable, tEcrPrgSam1000, tareTable)                                          \
    X(tEcrPrgSam1000TAStringReport, tEcrPrgSam1000, taStringReport)                                \
    X(tEcrPrgSam1000Tax, tEcrPrgSam1000, tax)                                                      \
    X(tEcrPrgSam1000TaxOption, tEcrPrgSam1000, taxOption)                                          \
    X(tEcrPrgSam1000TimeKeepOption, tEcrPrgSam1000, timeKeepOption)                                \
    X(tEcrPrgSam1000TimePeriod, tEcrPrgSam1000, timePeriod)                                        \
    X(tEcrPrgSam1000TrackOption, tEcrPrgSam1000, trackOption)                                      \
    X(tEcrPrgSam1000TrainingOption, tEcrPrgSam1000, trainingOption)                                \
    X(tEcrPrgSam1000ValidMsg, tEcrPrgSam1000, validMsg)                                            \
    X(tEcrPrgSam1000ValidSubttlOption, tEcrPrgSam1000, validSubttlOption)                          \
    X(tEcrPrgSam1000WLU, tEcrPrgSam1000, wlu)

// Expands to one class implementation per entry, outside the unnamed namespace since the classes
// are declared in headers. Entries with a base other than tEcrPrgSam1000 stand below the entry of
// that base.
SAM1000_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
// The same list gives the rows, so the rows and the implemented classes match in number and order.
// A program left out of the list gets neither, even if its TPrgInfo constant exists above.
const TPrgClassRow programRows[] = {SAM1000_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

// The span takes its length from the array, so a new entry needs no count changed. A const at this
// level is private to the source file unless an extern declaration comes first, which a header has
// to provide for other files to reach it.
const std::span<const TPrgClassRow> kSam1000Programs = programRows;
