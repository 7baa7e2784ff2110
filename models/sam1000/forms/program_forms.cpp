/*
 * Describes nine single-record programming forms as constant tables and passes them to
 * RegisterDeclaredForms in one call. Each TSam1000Form row ties a class name, an object name and a
 * title to an array of controls and, where needed, to lists, limits and a hook that adjusts the
 * form. The first two numbers after a caption are the control's row and screen column, so arrays
 * that serve the same form must not claim the same cell. The four memory forms share macros, which
 * keeps their control names, field names and places alike. The only run-time logic here is the two
 * hooks that lock check boxes.
 */
#include "models/sam1000/forms/declared_forms.h"
#include "platform/ui/db_check_box.h"

// The single-record function, kitchen, level, validation message and memory
// forms: rows of controls, lists that stand for columns, and the limits
// tested on leaving an edit.
namespace sam1000 {

namespace {

using K = TDtlControl;
using L = TListMap;

// Used through L::Flag, as orderOptions and routerOptions are, and each of the three has exactly
// two entries.
const char *const enableDisable[] = {"Enable", "Disable"};
const char *const orderOptions[] = {"Combination of Reg# & Cons#", "Global Order#"};
const char *const routerOptions[] = {"The Same for all Regs", "Register Separately"};
const char *const justifications[] = {"Center", "Left", "Right"};
const char *const periodCounts[] = {"24", "48", "96"};
// Pairs with periodCounts by position: "48" and 48 both stand at index 1. Add, remove or reorder
// entries in both arrays together, or a chosen text would stand for another number.
const int periodNumbers[] = {24, 48, 96};
// "None" takes index 0, so Eat-In is 1, Take-Out 2 and Drive-Thru 3. An entry put in front would
// shift them all.
const char *const destinations[] = {"None", "Eat-In", "Take-Out", "Drive-Thru"};
const char *const alphaCodes[] = {"Alpha Code", "A/N Overlay"};
// The same texts as enableDisable, but this list belongs to a K::Choice control and not to an
// L::Flag list, so either can change without touching the other.
const char *const timeDate[] = {"Enable", "Disable"};
const char *const popUp[] = {"Stay Down", "Pop Up"};
// Goes with the field "Employee 2", while popUp goes with "Employee 1". Both controls carry the
// caption "Employee", so only the control and field names tell them apart.
const char *const signOn[] = {"Push Button", "Secret Code", "Clerk#", "MCR"};
// Shared by the keyboard, price and modifier choices of the level form; a change here shows in all
// three.
const char *const keyModes[] = {"Stay Down", "Ticket Pop Up", "Item Pop Up"};

// Screen column 0 holds rows 0 to 18 here, and its row 19 is taken by genFunctionLists, so a new
// control in that column starts at row 20. The five rounding ranges in column 3 take three rows
// each, in the order start, end, value: range N starts at row 4 + 3 * (N - 1), which puts range 5
// at rows 16 to 18. The first string is the control's name and the second the field it edits;
// captions may repeat, but neither of those does within this table.
const K genFunction[] = {
    {"dbeEmployeeKey01", "Employee Key01", K::Number, "Emp 1 Key", 0, 0, 2},
    {"dbeEmployeeKey02", "Employee Key02", K::Number, "Emp 2 Key", 1, 0, 2},
    {"dbeEmployeeKey03", "Employee Key03", K::Number, "Emp 3 Key", 2, 0, 2},
    {"dbeEmployeeKey04", "Employee Key04", K::Number, "Emp 4 Key", 3, 0, 2},
    {"dbeEmployeeKey05", "Employee Key05", K::Number, "Emp 5 Key", 4, 0, 2},
    {"dbeEmployeeKey06", "Employee Key06", K::Number, "Emp 6 Key", 5, 0, 2},
    {"dbeEmployeeKey07", "Employee Key07", K::Number, "Emp 7 Key", 6, 0, 2},
    {"dbeEmployeeKey08", "Employee Key08", K::Number, "Emp 8 Key", 7, 0, 2},
    {"dbeEmployeeKey09", "Employee Key09", K::Number, "Emp 9 Key", 8, 0, 2},
    {"dbeEmployeeKey10", "Employee Key10", K::Number, "Emp 10 Key", 9, 0, 2},
    {"cbxDefDestination", "Def Destination", K::Choice, "Default Destination", 10, 0, 0, "", 0, 0, 0, destinations},
    {"dbeEntryLimit", "Entry Limit", K::Number, "Global Entry Limit", 11, 0, 1},
    {"cbxAlphaCode", "Alpha Code", K::Choice, "Alpha Code/ A/NOverlay", 12, 0, 0, "", 0, 0, 0, alphaCodes},
    {"cbxTimeDate", "Time Date", K::Choice, "Time/Date Programming", 13, 0, 0, "", 0, 0, 0, timeDate},
    {"cbxEmployee1", "Employee 1", K::Choice, "Employee", 14, 0, 0, "", 0, 0, 0, popUp},
    {"cbxEmployee2", "Employee 2", K::Choice, "Employee", 15, 0, 0, "", 0, 0, 0, signOn},
    {"dbeQtyLimit", "Qty Limit", K::Number, "Qty Limit for X/Time", 16, 0, 7},
    {"dbeGuestChkHALO", "Guest Chk HALO", K::Number, "Guest Chk HALO Bal", 17, 0, 11},
    {"dbeScreenSaver", "Screen Saver", K::Number, "Screen Saver", 18, 0},
    {"chkSilentKey", "Silent Key", K::Check, "Silent Key Depression", 0, 1},
    {"chkErrorCond", "Error Cond", K::Check, "Auto Clear Error Condition", 1, 1},
    {"chkMacro", "Macro", K::Check, "Continue Macro when Macro is Loop", 2, 1},
    {"chkTransVoid", "Trans Void", K::Check, "Enter Time for Transaction Void", 3, 1},
    {"chkLikeItems", "Like Items", K::Check, "Consolidate Like Items", 4, 1},
    {"chkVoidMode", "Void Mode", K::Check, "Deactivate Void Mode", 5, 1},
    {"chkCursor", "Cursor", K::Check, "Start Cursor at Price/Halo1 in Plu ", 6, 1},
    {"chkRcptStatus", "Rcpt Status", K::Check, "Receipt Status on Operator Display", 7, 1},
    {"chkCardReader", "Card Reader", K::Check, "Enable Card Reader", 8, 1},
    {"chkStockItems", "Stock Items", K::Check, "Allow Sales for 0 Stock Items", 9, 1},
    {"chkDOBCompulsor", "DOB Compulsor", K::Check, "Date of Birth Entry Compulsor", 10, 1},
    {"chkSeatNums", "Seat Nums", K::Check, "Set Default Seat# to 1", 11, 1},
    {"chkHashInventory", "Hash Inventory", K::Check, "Adjusts Inventory", 12, 1},
    {"chkEatInSale", "Eat In Sale", K::Check, "At Beginning of Sale", 13, 1},
    {"chkEatInTender", "Eat In Tender", K::Check, "Before Tender", 14, 1},
    {"chkDirectMulti", "Direct Multi", K::Check, "Enable", 15, 1},
    {"dbeDirectMultiMax", "Direct Multi Max", K::Number, "Max Digits", 16, 1, 1},
    {"chkHashSale", "Hash Sale", K::Check, "Sale(Receipt) Total", 0, 2},
    {"chkHashFinancial", "Hash Financial", K::Check, "Fncl/DayShift Reports", 1, 2},
    {"chkHashTime", "Hash Time", K::Check, "Time Period Report", 2, 2},
    {"chkHashEmployee", "Hash Employee", K::Check, "Employee Report", 3, 2},
    {"chkHashGroup", "Hash Group", K::Check, "Group Report", 4, 2},
    {"chkHashIndiePLU", "Hash Indie PLU", K::Check, "Individual PLU Totals", 5, 2},
    {"chkHashDaily", "Hash Daily", K::Check, "Daily Sales Reports", 6, 2},
    {"chkHashDrwr", "Hash Drwr", K::Check, "Drawer Totals Report", 7, 2},
    {"chkHashAllPLU", "Hash All PLU", K::Check, "Overall PLU Totals", 8, 2},
    {"chkHashNet", "Hash Net", K::Check, "Net Sale Total", 9, 2},
    {"chkHashGross", "Hash Gross", K::Check, "Gross Sale Total", 10, 2},
    {"chkOpenEntry", "Open Entry", K::Check, "Open Entry for Scale PLUs", 11, 2},
    {"chkPLUCopy", "PLU Copy", K::Check, "PLU Copy by Range", 12, 2},
    {"chkPostTender", "Post Tender", K::Check, "Post Tendering", 13, 2},
    {"chkMenuSelection", "Menu Selection", K::Check, "Menu Selection W/O Enter", 14, 2},
    {"chkNegSales", "Neg Sales", K::Check, "Negative Sales", 15, 2},
    {"chkNegTender", "Neg Tender", K::Check, "Negative Tender", 16, 2},
    {"chkZeroSales", "Zero Sales", K::Check, "Zero Sales", 17, 2},
    {"cbxSplitRounding", "Split Rounding", K::Choice, "Split Price/Direct Multiplication ", 0, 3, 0, "", 0, 0, 0,
     kRoundings},
    {"cbxPercRounding", "Perc Rounding", K::Choice, "Percent", 1, 3, 0, "", 0, 0, 0, kRoundings},
    {"chkSubTtlRound", "SubTtl Round", K::Check, "Activate Rounding On Subtotal", 2, 3},
    {"chkCashRound", "Cash Round", K::Check, "Activate Rounding On Cash", 3, 3},
    {"dbeStartRange1", "Start Range1", K::Number, "Range 1 Start", 4, 3, 2},
    {"dbeEndRange1", "End Range1", K::Number, "Range 1 End", 5, 3, 2},
    {"dbeValueRange1", "Value Range1", K::Number, "Range 1 Value", 6, 3, 4},
    {"dbeStartRange2", "Start Range2", K::Number, "Range 2 Start", 7, 3, 2},
    {"dbeEndRange2", "End Range2", K::Number, "Range 2 End", 8, 3, 2},
    {"dbeValueRange2", "Value Range2", K::Number, "Range 2 Value", 9, 3, 4},
    {"dbeStartRange3", "Start Range3", K::Number, "Range 3 Start", 10, 3, 2},
    {"dbeEndRange3", "End Range3", K::Number, "Range 3 End", 11, 3, 2},
    {"dbeValueRange3", "Value Range3", K::Number, "Range 3 Value", 12, 3, 4},
    {"dbeStartRange4", "Start Range4", K::Number, "Range 4 Start", 13, 3, 2},
    {"dbeEndRange4", "End Range4", K::Number, "Range 4 End", 14, 3, 2},
    {"dbeValueRange4", "Value Range4", K::Number, "Range 4 Value", 15, 3, 4},
    {"dbeStartRange5", "Start Range5", K::Number, "Range 5 Start", 16, 3, 2},
    {"dbeEndRange5", "End Range5", K::Number, "Range 5 End", 17, 3, 2},
    {"dbeValueRange5", "Value Range5", K::Number, "Range 5 Value", 18, 3, 4},
};
// Kept apart from genFunction because a list over a flag is a TListMap and not a TDtlControl. Row
// 19 is the first free one below the Screen Saver edit in screen column 0.
const L genFunctionLists[] = {{"cbxPLUPreset", "PLU Preset", "PLU Preset/HALO Ovr", 19, 0, enableDisable, L::Flag, 0}};

// Rows 0 to 9 of screen column 0 are filled here, and kpKvLists continues at 10 and 11. Two check
// boxes are captioned "Order #": "Disp Order" at row 1 and "Order Num" at row 6 of column 1 are
// separate fields, so go by the field name when changing either.
const K kpKvOption[] = {
    {"chkSort", "Sort", K::Check, "Sort KP by Kitchen Print Grp #", 0, 0},
    {"chkSortSeat", "SortSeat", K::Check, "Sort KP by Seat", 1, 0},
    {"chkCombine", "Combine", K::Check, "Combine Like Items on KP or KVS", 2, 0},
    {"chkVoidOrder", "Void Order", K::Check, "Print Voided Orders at KP or KVS", 3, 0},
    {"chkKPRealTime", "KP Real Time", K::Check, "KP is Real Time / Batch", 4, 0},
    {"chkKVSRealTime", "KVS Real Time", K::Check, "KVS is Real Time / Batch", 5, 0},
    {"chkSendKVS", "Send KVS", K::Check, "Send Order To KVS on Subtotal", 6, 0},
    {"chkSendSubttl", "Send Subttl", K::Check, "At Subtotal", 7, 0},
    {"dbeStartFeed", "Start Feed", K::Number, "At Beginning of KP Print", 8, 0, 2},
    {"dbeFinishFeed", "Finish Feed", K::Number, "At End of KP Print", 9, 0, 2},
    {"chkTimePeriod", "Time Period", K::Check, "Time Period", 0, 1},
    {"chkDispOrder", "Disp Order", K::Check, "Order #", 1, 1},
    {"chkGroup", "Group", K::Check, "by KP Group #", 2, 1},
    {"chkItem", "Item", K::Check, "by KP Item", 3, 1},
    {"chkTotalAmt", "Total Amt", K::Check, "Total Amount", 4, 1},
    {"chkSeatNum", "Seat Num", K::Check, "Seat #", 5, 1},
    {"chkOrderNum", "Order Num", K::Check, "Order #", 6, 1},
    {"chkVoidItems", "Void Items", K::Check, "Transaction Void Items", 7, 1},
    {"chkPLUCode", "PLU Code", K::Check, "PLU Code", 8, 1},
    {"chkPLUPrice", "PLU Price", K::Check, "PLU Price", 9, 1},
    {"chkBitmap", "Bitmap", K::Check, "Bitmap", 10, 1},
    {"chkNumItems", "Num Items", K::Check, "Number of Items", 11, 1},
    {"chkLogo", "Logo", K::Check, "Logo Message", 12, 1},
};
// The flag number is 1 for both of these lists, while the PLU preset list has 0. Copying an entry
// from one form to another therefore means checking that number as well as the texts.
const L kpKvLists[] = {{"cbxOrderOpt", "Order Opt", "KP Order #", 10, 0, orderOptions, L::Flag, 1},
                       {"cbxRouter", "Router", "Use KP Router", 11, 0, routerOptions, L::Flag, 1}};

// Entries that stop early leave the remaining TDtlControl members at their defaults; the
// descriptor, for one, states no size.
const K kvRouting[] = {
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 0, 0},
    {"dbeMainREGNum", "Main REG Num", K::Number, "Main Register #", 1, 0, 2},
    {"dbeBackupREGNum", "Backup REG Num", K::Number, "Backup Register #", 2, 0, 2},
    {"dbeMainPort", "Main Port", K::Number, "Main Port #", 3, 0, 1},
};

// The three choices come first and share one text list; the two default levels are typed as
// numbers.
const K levelOption[] = {
    {"cbxKeyboard", "Keyboard", K::Choice, "Keyboard Level", 0, 0, 0, "", 0, 0, 0, keyModes},
    {"cbxPrice", "Price", K::Choice, "Price Level", 1, 0, 0, "", 0, 0, 0, keyModes},
    {"cbxPopUp", "Pop up", K::Choice, "PLU Modifier Keys", 2, 0, 0, "", 0, 0, 0, keyModes},
    {"dbeDefKeyboard", "Def Keyboard", K::Number, "Default Keyboard Level", 3, 0, 1},
    {"dbeDefPrice", "Def Price", K::Number, "Default Price Level", 4, 0, 2},
    {"chkCodeEntry", "Code Entry", K::Check, "Apply Modifier to Code Entry Plus", 5, 0},
    {"chkOverwrite", "Overwrite", K::Check, "Modifier Overwrites Previous Modifier", 6, 0},
};

// The three message lines take rows 0 to 2, and justificationList adds its box at row 3 of the
// same screen column.
const K validMsg[] = {
    {"dbeLine1", "Line1", K::Edit, "Line 1", 0, 0, 40},
    {"dbeLine2", "Line2", K::Edit, "Line 2", 1, 0, 40},
    {"dbeLine3", "Line3", K::Edit, "Line 3", 2, 0, 40},
};
// Names no list kind, unlike the other TListMap entries, so it relies on the default that TListMap
// gives that member.
const L justificationList[] = {{"cbxJustification", "Justification", "Justification", 3, 0, justifications}};

// The memory forms: the counts, then the Z levels' report flags.
#define SAM1000_Z_LEVEL(N, Row)                                                                                  \
    {"chkZGrpTimePeriod" #N, "Z Grp Time Period" #N, K::Check, "Z" #N " Group by Time Period", Row, 2},        \
        {"chkZFinancial" #N, "Z Financial" #N, K::Check, "Z" #N " Financial", Row + 1, 2},                     \
        {"chkZEmployee" #N, "Z Employee" #N, K::Check, "Z" #N " Employee", Row + 2, 2},                        \
        {"chkZPLU" #N, "Z PLU" #N, K::Check, "Z" #N " PLU", Row + 3, 2},                                       \
        {"chkZGroup" #N, "Z Group" #N, K::Check, "Z" #N " Group", Row + 4, 2},                                 \
        {"chkZTimePeriod" #N, "Z Time Period" #N, K::Check, "Z" #N " Time Period", Row + 5, 2},                \
        {"chkZTimeKeeping" #N, "Z Time Keeping" #N, K::Check, "Z" #N " Time Keeping", Row + 6, 2}
// One mix-and-match flag per Z level, kept out of SAM1000_Z_LEVEL because only the two 324 forms
// have it. #N turns the argument into text exactly as written, so N must be a plain digit:
// SAM1000_Z_MIX(2, 13) gives the control "chkZMixAndMatch2", the field "Z MixAndMatch2" and the
// caption "Z2 Mix and Match".
#define SAM1000_Z_MIX(N, Row) {"chkZMixAndMatch" #N, "Z MixAndMatch" #N, K::Check, "Z" #N " Mix and Match", Row, 3}

// Each Z level fills seven rows of screen column 2, so the levels start at 0, 7, 14, 21 and 28 and
// the last flag sits at row 34. A flag added to SAM1000_Z_LEVEL must move every later start by one
// per level before it. Column 3 is used up to row 10 here; the tables place check tracking at 11
// and the mix-and-match flags at 12 to 16. The list ends without a comma, so the table using it
// writes its own.
#define SAM1000_MEMORY_FLAGS                                                                                     \
    SAM1000_Z_LEVEL(1, 0), SAM1000_Z_LEVEL(2, 7), SAM1000_Z_LEVEL(3, 14), SAM1000_Z_LEVEL(4, 21),               \
        SAM1000_Z_LEVEL(5, 28), {"chkTrack1", "Track1", K::Check, "Track1", 0, 3},                              \
        {"chkTrack2", "Track2", K::Check, "Track2", 1, 3}, {"chkTrack3", "Track3", K::Check, "Track3", 2, 3},   \
        {"chkTrack4", "Track4", K::Check, "Track4", 3, 3}, {"chkEatIn", "Eat In", K::Check, "Eat-In", 4, 3},    \
        {"chkTakeOut", "Take Out", K::Check, "Take-Out", 5, 3},                                                 \
        {"chkDriveThru", "Drive Thru", K::Check, "Drive-Thru", 6, 3},                                           \
        {"chkPLURpt", "PLU Rpt", K::Check, "PLU Report by Price Level", 7, 3},                                  \
        {"chkGroupEmployee", "Group Employee", K::Check, "Use Group by Employee", 8, 3},                        \
        {"chkProjections", "Projections", K::Check, "Projections", 9, 3},                                       \
        {"chkBitmap", "Bitmap", K::Check, "Store Bitmap", 10, 3}

// Kind decides whether the counts are shown or typed: the received forms pass K::Display, the
// forms to send K::Number. Screen column 0 starts at row 3 to leave rows 0 to 2 for the mode,
// version and RAM size of the received forms, and stops at 13 because rows 14 and 15 hold the time
// periods, which are plain displays on one side and lists on the other. As this is a single macro
// line, each line but the last needs its trailing backslash.
#define SAM1000_MEMORY_SHOWN(Kind)                                                                               \
    {"dbePLU", "PLU", Kind, "PLUs", 3, 0, 5}, {"dbePriceLvls", "Price Lvls", Kind, "Price Levels per PLU", 4, 0, 1}, \
        {"dbeEmployees", "Employees", Kind, "Employees", 5, 0, 3},                                               \
        {"dbeTimeEntries", "Time Entries", Kind, "Time Entries per Employee", 6, 0, 2},                          \
        {"dbeWLU", "WLU", Kind, "WLUs", 7, 0, 3}, {"dbeRecipe", "Recipe", Kind, "Recipes", 8, 0, 3},            \
        {"dbeInvenIngred", "Inven Ingred", Kind, "Inventory Ingredients", 9, 0, 3},                              \
        {"dbeRecallTrans", "Recall Trans", Kind, "Paid Recall Transactions", 10, 0, 2},                          \
        {"dbeKeystrokes", "Keystrokes", Kind, "Keystrokes in Super Macro", 11, 0, 4},                            \
        {"dbePLUStatGrps", "PLU Stat Grps", Kind, "PLU Status Groups", 12, 0, 4},                                \
        {"dbeTrackFiles", "Track Files", Kind, "Tracking Files (0-4)", 13, 0, 1},                                \
        {"dbeLinesEJ", "Lines EJ", Kind, "Electronic Journal", 0, 1, 5},                                         \
        {"dbeLinesWLU", "Lines WLU", Kind, "WLU", 1, 1, 2},                                                      \
        {"dbeLinesTrans", "Lines Trans", Kind, "Transaction", 2, 1, 3},                                          \
        {"dbeLinesSoftChk", "Lines Soft Chk", Kind, "Soft Check", 3, 1, 3},                                      \
        {"dbePMixGroups", "PMix Groups", Kind, "Groups", 4, 1, 3},                                               \
        {"dbeDigitRptTotals", "Digit Rpt Totals", Kind, "Report Totals (8-10)", 5, 1, 2},                        \
        {"dbeDigitRptCtrs", "Digit Rpt Ctrs", Kind, "Report Counters (6-8)", 6, 1, 1},                           \
        {"dbeMaxChecks1", "Max Checks1", Kind, "Track 1", 7, 1, 5},                                              \
        {"dbeMaxChecks2", "Max Checks2", Kind, "Track 2", 8, 1, 5},                                              \
        {"dbeMaxChecks3", "Max Checks3", Kind, "Track 3", 9, 1, 5},                                              \
        {"dbeMaxChecks4", "Max Checks4", Kind, "Track 4", 10, 1, 5}

// Apart from K::Display this table holds only K::Check entries, and showOnly locks those. Check
// tracking is listed before the flags but still gets row 11, since the row is stated and does not
// follow from the order of entries. It stays outside the macro because its caption differs on the
// forms to send.
const K memAlloc[] = {
    {"dbeMode", "Mode", K::Display, "Current Mode", 0, 0},
    {"dbeVersion", "Version", K::Display, "Version", 1, 0},
    {"dbeRAMSize", "RAM Size", K::Display, "RAM Size", 2, 0},
    SAM1000_MEMORY_SHOWN(K::Display),
    {"dbeTimePeriods", "Time Periods", K::Display, "Time Periods", 14, 0},
    {"dbePMixTimePeriods", "PMix Time Periods", K::Display, "Product Mix Time Periods", 15, 0},
    {"chkChkTracking", "Chk Tracking", K::Check, "Check Tracking Mode Is Soft", 11, 3},
    SAM1000_MEMORY_FLAGS,
};
// Repeats memAlloc and adds the mix-and-match count at row 16 and a flag for each of the five Z
// levels. A change to the entries written out in memAlloc must be made here too; one inside the
// macros reaches both.
const K memAlloc324[] = {
    {"dbeMode", "Mode", K::Display, "Current Mode", 0, 0},
    {"dbeVersion", "Version", K::Display, "Version", 1, 0},
    {"dbeRAMSize", "RAM Size", K::Display, "RAM Size", 2, 0},
    SAM1000_MEMORY_SHOWN(K::Display),
    {"dbeTimePeriods", "Time Periods", K::Display, "Time Periods", 14, 0},
    {"dbePMixTimePeriods", "PMix Time Periods", K::Display, "Product Mix Time Periods", 15, 0},
    {"dbeNumMandM", "NumMandM", K::Display, "Mix and Match", 16, 0},
    {"chkChkTracking", "Chk Tracking", K::Check, "Check Tracking Mode Is Soft", 11, 3},
    SAM1000_MEMORY_FLAGS,
    SAM1000_Z_MIX(1, 12), SAM1000_Z_MIX(2, 13), SAM1000_Z_MIX(3, 14), SAM1000_Z_MIX(4, 15), SAM1000_Z_MIX(5, 16),
};
// Has no mode, version or RAM size, and leaves the two time period counts to memAllocSendLists.
const K memAllocSend[] = {
    SAM1000_MEMORY_SHOWN(K::Number),
    {"chkChkTracking", "Chk Tracking", K::Check, "Check Tracking is Soft", 11, 3},
    SAM1000_MEMORY_FLAGS,
};
// Adds the same mix-and-match fields at the same places as memAlloc324, with the count typed
// instead of displayed.
const K memAllocSend324[] = {
    SAM1000_MEMORY_SHOWN(K::Number),
    {"dbeNumMandM", "NumMandM", K::Number, "Mix and Match", 16, 0, 3},
    {"chkChkTracking", "Chk Tracking", K::Check, "Check Tracking is Soft", 11, 3},
    SAM1000_MEMORY_FLAGS,
    SAM1000_Z_MIX(1, 12), SAM1000_Z_MIX(2, 13), SAM1000_Z_MIX(3, 14), SAM1000_Z_MIX(4, 15), SAM1000_Z_MIX(5, 16),
};
// Both lists offer the same three counts and map the chosen text to a number through
// periodNumbers. They use the field names that memAlloc shows as dbeTimePeriods and
// dbePMixTimePeriods, at the same rows 14 and 15.
const L memAllocSendLists[] = {
    {"cbxTimePeriods", "Time Periods", "Time Periods", 14, 0, periodCounts, L::Values, 0, periodNumbers},
    {"cbxPMixTimePeriods", "PMix Time Periods", "Product Mix Time Periods", 15, 0, periodCounts, L::Values, 0,
     periodNumbers}};
// Control and field names must match the entries in SAM1000_MEMORY_SHOWN. Each range is written
// again in its message, and for three of the four also in the control's caption, such as "Report
// Totals (8-10)", so a new bound has to be changed in every place. The last number lies inside its
// own range in each row, for example 5 within 1 to 5; keep it so when a range moves.
const TLimit memAllocSendLimits[] = {
    {"dbeDigitRptTotals", "Digit Rpt Totals", 8, 10, "Valid Values are 8-10", 8},
    {"dbeDigitRptCtrs", "Digit Rpt Ctrs", 6, 8, "Valid Values are 6-8", 6},
    {"dbePriceLvls", "Price Lvls", 1, 5, "Valid Values are 1-5", 5},
    {"dbeTrackFiles", "Track Files", 0, 4, "Valid Values are 0-4", 1},
};

// The received memory is shown, never edited.
void showOnly(TFrmEcrPrgMnt &Form)
{
    // findChildren searches the whole tree below the form, so boxes inside nested panels are
    // reached too. It sees only boxes that exist at the time of the call, so the controls must be
    // built first.
    for (auto *box : Form.findChildren<ui::DBCheckBox *>())
        box->setReadOnly(true);
}
void showOnlyDisabled(TFrmEcrPrgMnt &Form)
{
    for (auto *box : Form.findChildren<ui::DBCheckBox *>()) {
        box->setReadOnly(true);
        // Besides refusing changes, a disabled box takes no focus and is drawn greyed, which is
        // where the 324 form differs from the plain one.
        box->setEnabled(false);
    }
}

// Members are filled by position, so a row that needs a late member, such as the hook or the
// closing 900, 640, true, must spell out the empty ones before it. The four memory forms share one
// title and differ only by class and object name. Both forms to send use the same lists and
// limits, so a change to either array affects both. The arrays are at namespace scope and live as
// long as the program, so references to them do not dangle after registration.
const TSam1000Form programForms[] = {
    {"TfrmEcrPrgSam1000GenFunctionOpt", "frmEcrPrgSam1000GenFunctionOpt", "General Function Option", false,
     genFunction, genFunctionLists, {}, nullptr, {}, nullptr, nullptr, 900, 640, true},
    {"TfrmEcrPrgSam1000KPKVOption", "frmEcrPrgSam1000KPKVOption", "KP / KV Option", false, kpKvOption, kpKvLists},
    {"TfrmEcrPrgSam1000KVRouting", "frmEcrPrgSam1000KVRouting", "Kitchen Video Routing", false, kvRouting},
    {"TfrmEcrPrgSam1000LevelOption", "frmEcrPrgSam1000LevelOption", "Level / Modifier Option", false, levelOption},
    {"TfrmEcrPrgSam1000ValidMsg", "frmEcrPrgSam1000ValidMsg", "Validation Message", false, validMsg,
     justificationList},
    {"TfrmEcrPrgSam1000MemAlloc", "frmEcrPrgSam1000MemAlloc", "Memory Allocation", false, memAlloc, {}, {},
     nullptr, {}, showOnly, nullptr, 900, 640, true},
    {"TfrmEcrPrgSam1000MemAlloc324", "frmEcrPrgSam1000MemAlloc324", "Memory Allocation", false, memAlloc324, {}, {},
     nullptr, {}, showOnlyDisabled, nullptr, 900, 640, true},
    {"TfrmEcrPrgSam1000MemAllocSend", "frmEcrPrgSam1000MemAllocSend", "Memory Allocation", false, memAllocSend,
     memAllocSendLists, memAllocSendLimits, nullptr, {}, nullptr, nullptr, 900, 640, true},
    {"TfrmEcrPrgSam1000MemAllocSend324", "frmEcrPrgSam1000MemAllocSend324", "Memory Allocation", false,
     memAllocSend324, memAllocSendLists, memAllocSendLimits, nullptr, {}, nullptr, nullptr, 900, 640, true},
};

} // namespace

void RegisterSam1000ProgramForms()
{
    // The single link between these tables and the rest of the program: a form added above needs
    // only a row in programForms to be registered here.
    RegisterDeclaredForms(programForms);
}

} // namespace sam1000
