/*
 * Maps the binary records of the register to named columns: constant tables say where each field
 * starts, how long it is, how it is coded and how repeated fields step through the record. Nothing
 * is converted here; code that knows the record kind takes one of the exported layouts at the end
 * and applies its fields to the record's bytes. The tables sit in an unnamed namespace, so other
 * sources reach them through those layouts alone. Positions count from byte 0 of the record, and
 * some values are left out of the tables because separate code converts them.
 */
#include "models/sam1000/programs/records.h"

namespace sam1000 {

namespace {

using C = TRecordCodec;

// The five flags of Z levels 1 to 5: bits 6, 5, 4, 2, 1.
#define SAM1000_ZFLAGS(At, Name)                                                                   \
    {At, 1, C::Bit, Name "1", 6}, {At, 1, C::Bit, Name "2", 5}, {At, 1, C::Bit, Name "3", 4},      \
        {At, 1, C::Bit, Name "4", 2}, {At, 1, C::Bit, Name "5", 1}

// The positional entries give start byte, length, codec and column, then an argument whose meaning
// depends on the codec. For Bit it is the bit number, so "Breaks" is mask 0x40 of byte 18. For
// Bits the length counts bits, not bytes, and the argument is the lowest bit. For Bcd it is the
// number of decimals. Byte 18 has no entry for bit 4, so the flags there do not run on without a
// gap.
const TRecordField authLevels[] = {
    {0, 12, C::Text, "Descriptor"},
    SAM1000_FLAGS6(12, "Clock In Entry", "Clock In Before", "Clock Out", "Guest Chk", "Guest Num", "Payment Own"),
    SAM1000_FLAGS6(13, "Payment All", "Transfer", "Voiding", "Cancel", "MCR", "Sign In"),
    SAM1000_FLAGS6(14, "Edt Soft Chk", "Destination", "Combine Own", "Combine All", "Table Num", "PLU Override"),
    SAM1000_FLAGS6(15, "Set Date", "Time Clock", "Cash Dec", "Keyboard", "Employ File", "Reset EJ"),
    SAM1000_FLAGS6(16, "Job Code", "Pay Rate", "Inven X", "Inven P", "Authority", "Seat Num"),
    SAM1000_FLAGS6(17, "Training", "WLU", "No Sale", "Interrupt", "CC Batch", "CC Entry"),
    {18, 1, C::Bit, "Breaks", 6},
    {18, 1, C::Bit, "Job Code Entry", 5},
    {18, 1, C::Bit, "Mgr Clock In", 2},
    {18, 1, C::Bit, "Tip", 1},
    {18, 1, C::Bit, "Job Code Change", 0},
    {19, 1, C::Bit, "PLU Price", 6},
};

// "Cash Limit" in cents, to the nearest cent.
const TRecordField cashDrawer[] = {
    {0, 1, C::Bit, "Drawer Open", 6}, {0, 1, C::Bit, "X Rpt", 5},
    {0, 1, C::Bit, "Z Rpt", 4},       {0, 1, C::Bit, "Alarm", 2},
    {1, 4, C::Bcd, "Cash Limit", 2, Nearest}, {5, 2, C::Bcd, "Alarm Time"},
};

// A justification in bits 5-6 and ten lines of 40 characters.
const TRecordField endorsement[] = {
    {0, 2, C::Bits, "Justification", 5},
    {.Pos = 1, .Len = 40, .Codec = C::Text, .Column = "Line", .Count = 10, .Stride = 40, .Digits = 2},
};

// Byte 20 is shared: "Red" is bit 6 and "Non Add" a two-bit number in bits 4 and 5. With "Red" set
// and "Non Add" 2 the byte is 0x40 + 0x20 = 0x60, so a writer must merge the two and not store the
// byte twice.
const TRecordField customReport[] = {
    {0, 17, C::Text, "Descriptor"}, {17, 1, C::Bcd, "Rpt Num"},   {18, 2, C::Bcd, "Total Num"},
    {20, 1, C::Bit, "Red", 6},      {20, 2, C::Bits, "Non Add", 4},
};

// Count repeats one entry and Stride is the distance in bytes between repeats. Here five one-byte
// numbers lie side by side in bytes 0 to 4.
const TRecordField detailRouting[] = {
    {.Pos = 0, .Len = 1, .Codec = C::Bcd, .Column = "Printer", .Count = 5, .Stride = 1},
};

// The 42-byte record keeps its kind in its last two bytes, after a text of 40.
const TRecordField eJournal[] = {{0, 40, C::Text, "Descriptor"}, {40, 2, C::Bcd, "EJ Kind"}};
// The 44-byte record: a text slot of 41 bytes whose last byte stays 0, the kind after it.
const TRecordField eJournal50[] = {{0, 40, C::Text, "Descriptor"}, {41, 2, C::Bcd, "EJ Kind"}};

// Three full flag bytes come first, and "Chk Tracking" stands alone in byte 3, so the record needs
// four bytes although the last one carries a single flag.
const TRecordField eJrnlPrint[] = {
    SAM1000_FLAGS6(0, "Cash Trans", "Check Trans", "Tender Trans", "Perc Trans", "RA PO", "Return Trans"),
    SAM1000_FLAGS6(1, "Void Trans", "No Sales", "Cancel Trans", "Neg Items EJ", "Reports EJ", "Prg Scans EJ"),
    SAM1000_FLAGS6(2, "Neg Items Det", "Reports Det", "Prg Scans Det", "Activate", "Display Warn", "Override"),
    {3, 1, C::Bit, "Chk Tracking", 6},
};

// "Job Code" and "Pay Rate" are parallel lists and not six interleaved pairs: bytes 28 to 33 hold
// the codes, bytes 34 to 39 the rates. Number 3 of each is therefore at bytes 30 and 36. Making
// either list longer moves all that follows it.
const TRecordField employee[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 5, C::Bcd, "SS Num"},
    // An employee's sign-on and time-in codes, which the employee form hides.
    {.Pos = 17, .Len = 5, .Codec = C::Bcd, .Column = "Sign On", .Secret = true},
    {.Pos = 22, .Len = 5, .Codec = C::Bcd, .Column = "Time In", .Secret = true},
    {27, 1, C::Bcd, "Auth Lvl"},
    {.Pos = 28, .Len = 1, .Codec = C::Bcd, .Column = "Job Code", .Count = 6, .Stride = 1},
    {.Pos = 34, .Len = 1, .Codec = C::Bcd, .Column = "Pay Rate", .Count = 6, .Stride = 1},
    {40, 1, C::Bcd, "Lnkd Drawer"},
    {41, 1, C::Bit, "Training", 6},
};

// "Read From" (bit 6 of byte 0) is a number set only for 1: converted in code.
const TRecordField cardRead[] = {
    {0, 1, C::Bit, "Check Card ID", 5},     {1, 1, C::Bcd, "Col Of ID Start"},
    {2, 1, C::Bcd, "Col Of ID Digit"},      {3, 1, C::Bcd, "Col Of Num Start"},
    {4, 1, C::Bcd, "Col Of Num Digit"},     {5, 5, C::Bcd, "Card Id", 0, TRecordScale::HalfEven},
};

// Thirty one-byte group numbers fill bytes 0 to 29. The other lists of ten or more entries written
// out here set Digits to 2 for their column numbers; this one leaves the default, and setting it
// could change the column names.
const TRecordField employeeGroup[] = {
    {.Pos = 0, .Len = 1, .Codec = C::Bcd, .Column = "Group", .Count = 30, .Stride = 1},
};

// Both flags live in byte 0, as masks 0x40 and 0x20, so a record is one byte long as far as this
// table goes.
const TRecordField reportDef[] = {{0, 1, C::Bit, "Print", 6}, {0, 1, C::Bit, "Red", 5}};
const TRecordField message17[] = {{0, 17, C::Text, "Message"}};
const TRecordField message30[] = {{0, 30, C::Text, "Message"}};

// Many bytes here mix flags with small numbers. In byte 1, "Perc Rounding" 2 (bits 5 and 6), "Zero
// Sales" on (bit 4) and "Split Rounding" 1 (bits 1 and 2) give 0x40 + 0x10 + 0x02 = 0x52. The five
// ranges from byte 39 are interleaved in groups of four bytes: start, end and a two-byte value.
// Range 3 thus has its start at 39 + 2 x 4 = 47, its end at 48 and its value at 49, and the last
// group ends at byte 58, just before "Screen Saver". "Qty Limit" keeps three decimals and cuts the
// rest, so 1.2349 becomes 1234.
const TRecordField genFunction[] = {
    {0, 1, C::Bit, "Neg Sales", 6},
    {0, 1, C::Bit, "Neg Tender", 5},
    {0, 1, C::Bit, "Eat In Sale", 4},
    {0, 1, C::Bit, "Eat In Tender", 2},
    {0, 2, C::Bits, "Def Destination", 0},
    {1, 2, C::Bits, "Perc Rounding", 5},
    {1, 1, C::Bit, "Zero Sales", 4},
    {1, 2, C::Bits, "Split Rounding", 1},
    {1, 1, C::Bit, "Hash Sale", 0},
    SAM1000_FLAGS6(2, "Hash Gross", "Hash Net", "Hash Financial", "Hash Time", "Hash Employee", "Hash Group"),
    SAM1000_FLAGS6(3, "Hash Indie PLU", "Hash All PLU", "Hash Drwr", "Hash Daily", "Hash Inventory", "Cash Round"),
    {4, 3, C::Bits, "Entry Limit", 4},
    {4, 1, C::Bit, "Direct Multi", 2},
    {4, 1, C::Bit, "PLU Preset", 1},
    {4, 1, C::Bit, "Silent Key", 0},
    SAM1000_FLAGS6(5, "Alpha Code", "Open Entry", "Void Mode", "Time Date", "PLU Copy", "Post Tender"),
    {6, 1, C::Bit, "Employee 1", 6},
    {6, 1, C::Bit, "Cursor", 5},
    {6, 1, C::Bit, "Menu Selection", 4},
    {6, 3, C::Bits, "Employee 2", 0},
    SAM1000_FLAGS6(7, "Error Cond", "Seat Nums", "Macro", "Trans Void", "SubTtl Round", "Like Items"),
    {8, 2, C::Bcd, "Open Trans"},
    {10, 3, C::Bcd, "Qty Limit", 3, TRecordScale::Truncate},
    {.Pos = 13, .Len = 2, .Codec = C::Bcd, .Column = "Employee Key", .Count = 10, .Stride = 2, .Digits = 2},
    {33, 5, C::Bcd, "Guest Chk HALO", 2, TRecordScale::HalfEven},
    {38, 1, C::Bcd, "Direct Multi Max"},
    {.Pos = 39, .Len = 1, .Codec = C::Bcd, .Column = "Start Range", .Count = 5, .Stride = 4},
    {.Pos = 40, .Len = 1, .Codec = C::Bcd, .Column = "End Range", .Count = 5, .Stride = 4},
    {.Pos = 41, .Len = 2, .Codec = C::Bcd, .Column = "Value Range", .Count = 5, .Stride = 4},
    {59, 1, C::Bcd, "Screen Saver"},
    {60, 1, C::Bit, "Rcpt Status", 6},
    {60, 1, C::Bit, "Card Reader", 5},
    {60, 1, C::Bit, "Stock Items", 4},
    {60, 1, C::Bit, "DOB Compulsor", 2},
};

// The flag follows the text directly, in bit 6 of byte 12, so the text must not run past its 12
// bytes.
const TRecordField group[] = {{0, 12, C::Text, "Descriptor"}, {12, 1, C::Bit, "Add Total", 6}};

const TRecordField ambleMsg[] = {
    {0, 2, C::Bits, "Justification", 5},
    {.Pos = 1, .Len = 40, .Codec = C::Text, .Column = "Preamble", .Count = 5, .Stride = 40},
    {.Pos = 201, .Len = 40, .Codec = C::Text, .Column = "Postamble", .Count = 5, .Stride = 40},
};

// "Cost" in thousandths, to the nearest.
const TRecordField ingredient[] = {{0, 12, C::Text, "Descriptor"}, {12, 3, C::Bcd, "Cost", 3, Nearest}};
const TRecordField jobCode[] = {{0, 12, C::Text, "Descriptor"}};
// A PLU code, or a WLU link: WLU x 10^10 + NLU number.
const TRecordField nlu[] = {{0, 7, C::Bcd, "PLU Code WLU Num", 0, Nearest}};

// The two feed counts at bytes 3 and 4 split the flag bytes, so the last flag group is at byte 5
// and not at byte 3.
const TRecordField kpKvOption[] = {
    SAM1000_FLAGS6(0, "Total Amt", "Seat Num", "Order Num", "Void Items", "Sort", "Send Intrpt"),
    SAM1000_FLAGS6(1, "Send Subttl", "Combine", "Send KVS", "Void Order", "KP Real Time", "KVS Real Time"),
    SAM1000_FLAGS6(2, "PLU Code", "PLU Price", "Router", "Order Opt", "Time Period", "Disp Order"),
    {3, 1, C::Bcd, "Start Feed"},
    {4, 1, C::Bcd, "Finish Feed"},
    SAM1000_FLAGS6(5, "Group", "Item", "Bitmap", "Num Items", "Logo", "SortSeat"),
};

// "Main Port" is a three-bit number in bits 4 to 6 of byte 12, so it ranges from 0 to 7; port 3 is
// stored as 0x30. The low bits of that byte have no column in this table.
const TRecordField kvRouting[] = {
    {0, 10, C::Text, "Descriptor"},
    {10, 1, C::Bcd, "Main REG Num"},
    {11, 1, C::Bcd, "Backup REG Num"},
    {12, 3, C::Bits, "Main Port", 4},
};

// The two-bit numbers range from 0 to 3 and share their bytes. "Keyboard" 2 and "Price" 1 make
// byte 0 equal to 0x40 + 0x02 = 0x42.
const TRecordField levelOption[] = {
    {0, 2, C::Bits, "Keyboard", 5}, {0, 2, C::Bits, "Price", 1},  {1, 2, C::Bits, "Pop up", 5},
    {1, 1, C::Bit, "Code Entry", 2}, {1, 1, C::Bit, "Overwrite", 1}, {2, 1, C::Bcd, "Def Keyboard"},
    {3, 1, C::Bcd, "Def Price"},
};

// The key codes come before the descriptor, unlike in most tables here that have one. Key n starts
// at byte 2 x (n - 1), so key 50 takes bytes 98 and 99 and the text begins at 100. The count of 50
// and the two positions after it must change together.
const TRecordField macro[] = {
    {.Pos = 0, .Len = 2, .Codec = C::Bcd, .Column = "FctnKey", .Count = 50, .Stride = 2, .Digits = 2},
    {100, 12, C::Text, "Descriptor"},
    {112, 1, C::Bit, "X Only", 6},
};

// The memory division, from byte At: 24 counts, two feature flag bytes and
// the Z flag bytes (one byte between the PLU and the group flags unused).
#define SAM1000_MEMORY(At)                                                                         \
    {At + 0, 2, C::BinBE, "Digit Rpt Totals"}, {At + 2, 2, C::BinBE, "Digit Rpt Ctrs"},            \
        {At + 4, 4, C::BinBE, "PLU"}, {At + 8, 2, C::BinBE, "PLU Stat Grps"},                      \
        {At + 10, 2, C::BinBE, "Price Lvls"}, {At + 12, 2, C::BinBE, "Employees"},                 \
        {At + 14, 2, C::BinBE, "Time Entries"}, {At + 16, 2, C::BinBE, "Lines Soft Chk"},          \
        {At + 18, 2, C::BinBE, "Track Files"},                                                     \
        {.Pos = At + 20, .Len = 4, .Codec = C::BinBE, .Column = "Max Checks", .Count = 4, .Stride = 4}, \
        {At + 36, 2, C::BinBE, "Time Periods"}, {At + 38, 2, C::BinBE, "PMix Groups"},             \
        {At + 40, 2, C::BinBE, "PMix Time Periods"}, {At + 42, 2, C::BinBE, "WLU"},                \
        {At + 44, 2, C::BinBE, "Lines WLU"}, {At + 46, 2, C::BinBE, "Recipe"},                     \
        {At + 48, 2, C::BinBE, "Inven Ingred"}, {At + 50, 4, C::BinBE, "Lines EJ"},                \
        {At + 54, 2, C::BinBE, "Recall Trans"}, {At + 56, 2, C::BinBE, "Keystrokes"},              \
        {At + 58, 2, C::BinBE, "Lines Trans"},                                                     \
        SAM1000_FLAGS6(At + 60, "PLU Rpt", "Group Employee", "Chk Tracking", "Projections", "Bitmap", "Eat In"), \
        SAM1000_FLAGS6(At + 61, "Take Out", "Drive Thru", "Track1", "Track2", "Track3", "Track4"), \
        SAM1000_ZFLAGS(At + 62, "Z Grp Time Period"), SAM1000_ZFLAGS(At + 63, "Z Financial"),     \
        SAM1000_ZFLAGS(At + 64, "Z Employee"), SAM1000_ZFLAGS(At + 65, "Z PLU"),                  \
        SAM1000_ZFLAGS(At + 67, "Z Group"), SAM1000_ZFLAGS(At + 68, "Z Time Period"),             \
        SAM1000_ZFLAGS(At + 69, "Z Time Keeping")
// The mix-and-match count and flags after the division.
#define SAM1000_MIX_AND_MATCH(At) {At, 2, C::BinBE, "NumMandM"}, SAM1000_ZFLAGS(At + 2, "Z MixAndMatch")
// The head is 1 + 20 + 5 = 26 bytes long, which is where the 26 passed to SAM1000_MEMORY behind it
// comes from. A change to the head's length has to be carried into that argument and into the 96
// of the mix-and-match part.
#define SAM1000_MEMORY_HEAD {0, 1, C::Text, "Mode"}, {1, 20, C::Text, "Version"}, {21, 5, C::Bcd, "RAM Size"}

// The division spans 70 bytes, its last flag byte being At + 69, so with the head this table
// reaches byte 95. The counts are big-endian: "PLU" lies in bytes 30 to 33, and 00 00 01 00 there
// means 256.
const TRecordField memAlloc[] = {SAM1000_MEMORY_HEAD, SAM1000_MEMORY(26)};
// The same layout with three more bytes at the end. They start at 26 + 70 = 96: the count in bytes
// 96 and 97, its Z flags in byte 98.
const TRecordField memAlloc324[] = {SAM1000_MEMORY_HEAD, SAM1000_MEMORY(26), SAM1000_MIX_AND_MATCH(96)};
// The division without the head, so every position is 26 lower than in memAlloc; "PLU" is at bytes
// 4 to 7. The two forms cannot be swapped, since "Mode", "Version" and "RAM Size" have no place
// here.
const TRecordField memAllocSend[] = {SAM1000_MEMORY(0)};
// Without the head the mix-and-match part starts at 70, right after the division, and ends at byte
// 72.
const TRecordField memAllocSend324[] = {SAM1000_MEMORY(0), SAM1000_MIX_AND_MATCH(70)};

// The check track file: a category group's six taxable, five GST-able
// amounts and its gross, 48 bytes from At.
#define SAM1000_CHECK_GROUP(At, Name)                                                              \
    {.Pos = At, .Len = 4, .Codec = C::Bcd, .Column = Name " Taxable", .Count = 6, .Stride = 4},   \
        {.Pos = At + 24, .Len = 4, .Codec = C::Bcd, .Column = Name " GSTable", .Count = 5, .Stride = 4}, \
        {At + 44, 4, C::Bcd, Name " Gross"}

// The seven category groups are packed 48 bytes apart from byte 39, so they end at 39 + 7 x 48 =
// 375, where the tax amounts begin. In "Hash", at 183, the taxable amounts take bytes 183 to 206,
// the GST-able ones 207 to 226 and the gross 227 to 230. Inserting or resizing a group shifts
// everything after it. The amounts have no decimal argument, so they stay whole numbers.
// "Training" uses bit 7 of byte 37, the top bit, which the other flags spelled out in these tables
// leave alone.
const TRecordField chkTable[] = {
    {0, 1, C::Bcd, "Code"},
    {1, 5, C::Bcd, "Check Num"},
    {6, 2, C::Bcd, "Table Num"},
    {8, 2, C::Bcd, "Guest Num"},
    {10, 2, C::Bcd, "Employ Num"},
    {12, 1, C::Bcd, "Seat Num"},
    {13, 2, C::Bcd, "Stored Index"},
    {15, 2, C::Bcd, "Hold Item"},
    {17, 1, C::Bcd, "Second"},
    {18, 1, C::Bcd, "Minute"},
    {19, 1, C::Bcd, "Hour"},
    {20, 1, C::Bcd, "Day"},
    {21, 1, C::Bcd, "Month"},
    {22, 2, C::Bcd, "Year"},
    {24, 1, C::Bcd, "Week"},
    {25, 4, C::Bcd, "Total Amt"},
    {29, 2, C::Bcd, "Printed Index"},
    {31, 2, C::Bcd, "Slip"},
    {33, 2, C::Bcd, "Chk Counter"},
    {35, 2, C::Bcd, "Repeat Index"},
    {37, 1, C::Bit, "Training", 7},
    {37, 1, C::Bit, "Add Check", 6},
    {37, 1, C::Bit, "Add Check Status", 5},
    {37, 1, C::Bit, "Paid Check", 4},
    {38, 1, C::Bcd, "Chk Table"},
    SAM1000_CHECK_GROUP(39, "Basic"),
    SAM1000_CHECK_GROUP(87, "Tray"),
    SAM1000_CHECK_GROUP(135, "FS"),
    SAM1000_CHECK_GROUP(183, "Hash"),
    SAM1000_CHECK_GROUP(231, "Op"),
    SAM1000_CHECK_GROUP(279, "Donut"),
    SAM1000_CHECK_GROUP(327, "Perc"),
    {.Pos = 375, .Len = 4, .Codec = C::Bcd, .Column = "Basic2 Tax Amt", .Count = 6, .Stride = 4},
    {399, 4, C::Bcd, "Basic2 Tax Ttl"},
    {.Pos = 403, .Len = 4, .Codec = C::Bcd, .Column = "Vat Tax Amt", .Count = 6, .Stride = 4},
    {427, 4, C::Bcd, "Vat Tax Ttl"},
};

// Pay rates in hundredths, the fraction cut off.
const TRecordField payRate[] = {{0, 2, C::Bcd, "Rate", 2, TRecordScale::Truncate}};

// The second text is only four bytes long, in bytes 12 to 15, and the two-byte number follows it
// at 16.
const TRecordField prodMixGroup[] = {{0, 12, C::Text, "Descriptor"}, {12, 4, C::Text, "Unit Desc"}, {16, 2, C::Bcd, "Unit"}};
// The two times have a codec of their own and take two bytes each. timePeriod has its "End" and
// "Activate" at these same positions, but leaves its start to code.
const TRecordField prodMixPeriod[] = {{0, 2, C::BcdTime, "Start"}, {2, 2, C::BcdTime, "End"}, {4, 1, C::Bit, "Activate", 6}};

// The same shape as detailRouting but a separate table, so a change to one does not reach the
// other.
const TRecordField receiptRouting[] = {
    {.Pos = 0, .Len = 1, .Codec = C::Bcd, .Column = "Printer", .Count = 5, .Stride = 1},
};

const TRecordField shiftTime[] = {{0, 12, C::Text, "Descriptor"}};

// "Home Sym" and the five further symbols keep all three bytes of the register.
const TRecordField printOption[] = {SAM1000_PRINT_OPTION};

// The field list is a macro that comes in with the header, as for the other tables made of a
// single macro. Positions, codecs and column names are changed in the macro, and every table built
// from it follows.
const TRecordField reportOption[] = {SAM1000_REPORT_OPTION};

const TRecordField rptPrintOption[] = {SAM1000_RPT_PRINT_OPTION};

// The register keeps the four checks, then their four backups.
const TRecordField sModeOption[] = {SAM1000_SMODE_OPTION};

// The tax record's fields besides its break steps and totals; scaled values
// to the nearest unit, halves to even.
const TRecordField tax[] = {
    {0, 3, C::Bcd, "Rate", 3, TRecordScale::HalfEven},
    {3, 2, C::Bits, "Type", 5},
    {3, 1, C::Bit, "Taxable1", 4},
    {3, 1, C::Bit, "Taxable2", 2},
    {3, 1, C::Bit, "Taxable3", 1},
    {3, 1, C::Bit, "Taxable4", 0},
    {4, 1, C::Bit, "Taxable5", 6},
    {5, 2, C::Bcd, "First Tax Amt", 2, TRecordScale::HalfEven},
    {7, 2, C::Bcd, "No Tax Amt", 2, TRecordScale::HalfEven},
    {9, 1, C::Bcd, "Num of No Repeat"},
    {10, 1, C::Bcd, "Num of Repeat"},
    {217, 5, C::Bcd, "High Hold", 2, TRecordScale::HalfEven},
};

const TRecordField taxOption[] = {SAM1000_TAX_OPTION};

// Eleven driver entries of 8 bytes; "Num Start03" is a one-character column
// converted in code.
const TRecordField printerDriver[] = {
    {.Pos = 0, .Len = 3, .Codec = C::BinBE, .Column = "Start", .Count = 11, .Stride = 8, .Digits = 2},
    {.Pos = 3, .Len = 3, .Codec = C::BinBE, .Column = "Cancel", .Count = 11, .Stride = 8, .Digits = 2},
    {.Pos = 6, .Len = 1, .Codec = C::BinBE, .Column = "Num Start", .Count = 2, .Stride = 8, .Digits = 2},
    {.Pos = 30, .Len = 1, .Codec = C::BinBE, .Column = "Num Start", .Count = 8, .Stride = 8, .FirstNumber = 4,
     .Digits = 2},
    {.Pos = 7, .Len = 1, .Codec = C::BinBE, .Column = "Num Cancel", .Count = 11, .Stride = 8, .Digits = 2},
};

// "Baud" has three BCD bytes, enough for six digits, so 115200 just fits. Bytes 15 and 16 pack
// flags around small numbers: "Parity" is bits 1 and 2 of byte 15, "Logo Size" bits 4 to 6 of byte
// 16. "Logo Size" 5 with "Bitmap" on gives 0x50 + 0x04 = 0x54.
const TRecordField serialPort[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 3, C::Bcd, "Baud"},
    {15, 1, C::Bit, "Data Bits", 6},
    {15, 1, C::Bit, "Stop Bits", 5},
    {15, 1, C::Bit, "Cutting", 4},
    {15, 2, C::Bits, "Parity", 1},
    {16, 3, C::Bits, "Logo Size", 4},
    {16, 1, C::Bit, "Bitmap", 2},
    {16, 1, C::Bit, "Kick Drawer", 1},
    {17, 1, C::Bcd, "Retry"},
    {18, 1, C::Bcd, "Feed Before"},
    {19, 1, C::Bcd, "Feed After"},
    {20, 1, C::Bcd, "Max Line"},
    {21, 1, C::Bcd, "Device Num"},
    {22, 1, C::Bcd, "Device Type"},
};

// Twenty components of 6 bytes from byte 12; quantities in thousandths, the
// fraction cut off.
const TRecordField recipe[] = {
    {0, 12, C::Text, "Descriptor"},
    {.Pos = 12, .Len = 1, .Codec = C::Bit, .Column = "Recipe Type", .Arg = 6, .Count = 20, .Stride = 6, .Digits = 2},
    {.Pos = 13, .Len = 2, .Codec = C::Bcd, .Column = "Ingred Num", .Count = 20, .Stride = 6, .Digits = 2},
    {.Pos = 15, .Len = 3, .Codec = C::Bcd, .Column = "Quantity", .Arg = 3, .Scale = TRecordScale::Truncate,
     .Count = 20, .Stride = 6, .Digits = 2},
};

// The weekdays of a timed entry from byte At: Sunday to Friday, then Saturday.
#define SAM1000_WEEKDAYS(At)                                                                       \
    SAM1000_FLAGS6(At, "Sun", "Mon", "Tue", "Wed", "Thur", "Fri"), {At + 1, 1, C::Bit, "Sat", 6}

// Timed entries: the time and "Enable" are converted in code.
const TRecordField taLevel[] = {SAM1000_WEEKDAYS(2)};
// Bytes 0 and 1 have no entry here. The repeat interval in bytes 2 and 3 pushes the weekdays two
// bytes further than in taLevel, to bytes 4 and 5.
const TRecordField taMacro[] = {{2, 2, C::Bcd, "Repeat Every"}, SAM1000_WEEKDAYS(4)};
// Byte 0 starts with a flag, so the repeat interval and the weekdays lie one byte later than in
// taMacro: bytes 3 and 4, then 5 and 6. "Saturday" is alone in byte 6, and "Register" follows at
// 7.
const TRecordField taStringReport[] = {
    {0, 1, C::Bit, "IRC", 6}, {3, 2, C::Bcd, "Repeat Every"}, SAM1000_WEEKDAYS(5), {7, 1, C::Bcd, "Register"}};

// Each of the 24 entries is three bytes: mode, type and number. Entry 24 starts at 23 x 3 = 69, so
// the list ends at byte 71 and the descriptor follows at 72. The mode's length of 2 counts bits,
// namely bits 5 and 6 of the entry's first byte.
const TRecordField stringReport[] = {
    {.Pos = 0, .Len = 2, .Codec = C::Bits, .Column = "Mode", .Arg = 5, .Count = 24, .Stride = 3, .Digits = 2},
    {.Pos = 1, .Len = 1, .Codec = C::Bcd, .Column = "Rpt Type", .Count = 24, .Stride = 3, .Digits = 2},
    {.Pos = 2, .Len = 1, .Codec = C::Bcd, .Column = "Rpt Num", .Count = 24, .Stride = 3, .Digits = 2},
    {72, 25, C::Text, "Descriptor"},
};
const TRecordField superMacro[] = {{0, 2, C::Bcd, "Key Code"}};
const TRecordField sysDescriptor[] = {{0, 25, C::Text, "Descriptor"}};
// Both ports share byte 12, the main one in bits 4 to 6 and the backup in bits 0 to 2. Main port 3
// with backup port 5 is 0x35; writing one port must keep the bits of the other.
const TRecordField sysPrintConfig[] = {
    {0, 10, C::Text, "Descriptor"},   {10, 1, C::Bcd, "Main REG Num"}, {11, 1, C::Bcd, "Backup REG Num"},
    {12, 3, C::Bits, "Main Port", 4}, {12, 3, C::Bits, "Backup Port", 0},
};
// "Weight" names no decimals, so its six BCD digits are taken as a whole number.
const TRecordField tareTable[] = {{0, 3, C::Bcd, "Weight"}};

// The WLU record's head; its item lines follow from byte 19 in code.
const TRecordField wlu[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 2, C::Bcd, "Linked WLU"},
    {14, 1, C::Bcd, "Cond Choices"},
    {15, 2, C::Bcd, "Num of Items"},
    {17, 1, C::Bit, "Condiment", 6},
    {17, 1, C::Bit, "PLU", 5},
    {17, 1, C::Bit, "Functions", 4},
    {17, 1, C::Bit, "Multiplication", 2},
    {17, 1, C::Bit, "Table", 1},
    {18, 2, C::Bits, "Sort Method", 5},
};

// "Tip" in ten-thousandths to the nearest; "OT Factor" in tenths, cut off.
const TRecordField timeKeepOption[] = {
    {0, 1, C::Bit, "Out", 6},
    {0, 1, C::Bit, "X Open", 5},
    {0, 1, C::Bit, "Z Open", 4},
    {0, 1, C::Bit, "Clerk Time", 2},
    {0, 1, C::Bit, "Overtime", 1},
    {1, 2, C::Bcd, "Hours"},
    {3, 3, C::Bcd, "Tip", 4, Nearest},
    {6, 1, C::Bcd, "OT Factor", 1, TRecordScale::Truncate},
};

// The entries are grouped by check track, but the bytes are grouped by kind: options in bytes 0 to
// 3, the four starts from byte 4 and the four limits from byte 24, five bytes each. Track n starts
// at 4 + 5 x (n - 1) and has its limit 20 bytes later, so track 3 uses 14 and 34. The two-bit
// reset modes follow no such step: track 1 is in byte 1, tracks 2 and 3 share byte 2, and track 4
// is in byte 3.
const TRecordField trackOption[] = {
    {0, 1, C::Bit, "Automatic", 5},
    {0, 1, C::Bit, "Transfer", 4},
    {0, 1, C::Bit, "Stub", 2},
    {0, 1, C::Bit, "Guest Chk", 1},
    {0, 1, C::Bit, "Recall", 0},
    {1, 1, C::Bit, "Warn", 6},
    {1, 1, C::Bit, "Track2", 5},
    {1, 1, C::Bit, "Track4", 4},
    {1, 2, C::Bits, "Reset Chk1", 1},
    {4, 5, C::Bcd, "Start Chk1"},
    {24, 5, C::Bcd, "Limit1"},
    {2, 2, C::Bits, "Reset Chk2", 5},
    {9, 5, C::Bcd, "Start Chk2"},
    {29, 5, C::Bcd, "Limit2"},
    {2, 2, C::Bits, "Reset Chk3", 1},
    {14, 5, C::Bcd, "Start Chk3"},
    {34, 5, C::Bcd, "Limit3"},
    {3, 2, C::Bits, "Reset Chk4", 5},
    {19, 5, C::Bcd, "Start Chk4"},
    {39, 5, C::Bcd, "Limit4"},
};

// Both numbers have two BCD bytes, so neither can exceed 9999.
const TRecordField trainingOption[] = {
    SAM1000_FLAGS6(0, "Open Drawer", "Rear Disp", "Send Orders", "Train Jrnl", "Receipt", "Training"),
    {1, 2, C::Bcd, "Password"},
    {3, 2, C::Bcd, "File Num"},
};

// Byte 1 holds a three-bit port above a flag: port 3 with "Running Ttl" on is 0x30 + 0x04 = 0x34.
const TRecordField validSubttlOption[] = {
    SAM1000_FLAGS6(0, "Valid Amt", "Chk Valid Amt", "Sensor", "Multi Valid", "Message", "Subtotal"),
    {1, 3, C::Bits, "Port", 4},
    {1, 1, C::Bit, "Running Ttl", 2},
};

// Built like endorsement but with three lines, which end at byte 120.
const TRecordField validMsg[] = {
    {0, 2, C::Bits, "Justification", 5},
    {.Pos = 1, .Len = 40, .Codec = C::Text, .Column = "Line", .Count = 3, .Stride = 40},
};

// An invalid received start is taken as 00:00 in code.
const TRecordField timePeriod[] = {{2, 2, C::BcdTime, "End"}, {4, 1, C::Bit, "Activate", 6}};

} // namespace

// Each layout is made from a whole array, so adding a field to a table needs no change here. The
// arrays stand earlier in the same source and are therefore initialised first. A const at
// namespace scope is private to its source unless it was declared extern before, so a new layout
// also needs such a declaration in the header to be usable elsewhere.
const TRecordLayout kAuthLevelsRecord = authLevels;
const TRecordLayout kCashDrawerRecord = cashDrawer;
const TRecordLayout kEndorsementRecord = endorsement;
const TRecordLayout kCustomReportRecord = customReport;
const TRecordLayout kDetailRoutingRecord = detailRouting;
const TRecordLayout kEJournalRecord = eJournal;
const TRecordLayout kEJournal50Record = eJournal50;
const TRecordLayout kEJrnlPrintRecord = eJrnlPrint;
const TRecordLayout kEmployeeRecord = employee;
// Leaves out "Read From", so code using this layout has to handle bit 6 of byte 0 itself, without
// disturbing "Check Card ID" in bit 5 of the same byte.
const TRecordLayout kCardReadRecord = cardRead;
const TRecordLayout kEmployeeGroupRecord = employeeGroup;
const TRecordLayout kReportDefRecord = reportDef;
const TRecordLayout kMessage17Record = message17;
const TRecordLayout kMessage30Record = message30;
const TRecordLayout kGenFunctionRecord = genFunction;
const TRecordLayout kGroupRecord = group;
const TRecordLayout kAmbleMsgRecord = ambleMsg;
const TRecordLayout kIngredientRecord = ingredient;
const TRecordLayout kJobCodeRecord = jobCode;
const TRecordLayout kNluRecord = nlu;
const TRecordLayout kKpKvOptionRecord = kpKvOption;
const TRecordLayout kKvRoutingRecord = kvRouting;
const TRecordLayout kLevelOptionRecord = levelOption;
const TRecordLayout kMacroRecord = macro;
const TRecordLayout kMemAllocRecord = memAlloc;
const TRecordLayout kMemAlloc324Record = memAlloc324;
const TRecordLayout kMemAllocSendRecord = memAllocSend;
const TRecordLayout kMemAllocSend324Record = memAllocSend324;
const TRecordLayout kChkTableRecord = chkTable;

const TRecordLayout kPayRateRecord = payRate;
const TRecordLayout kProdMixGroupRecord = prodMixGroup;
const TRecordLayout kProdMixPeriodRecord = prodMixPeriod;
const TRecordLayout kReceiptRoutingRecord = receiptRouting;
const TRecordLayout kShiftTimeRecord = shiftTime;
const TRecordLayout kPrintOptionRecord = printOption;
const TRecordLayout kReportOptionRecord = reportOption;
const TRecordLayout kRptPrintOptionRecord = rptPrintOption;
const TRecordLayout kSModeOptionRecord = sModeOption;
const TRecordLayout kTaxRecord = tax;
const TRecordLayout kTaxOptionRecord = taxOption;
// The layout skips byte 6 + 2 x 8 = 22, the start count of the third driver, which is why "Num
// Start" is split into two runs, the second numbered from 4 at byte 30.
const TRecordLayout kPrinterDriverRecord = printerDriver;
const TRecordLayout kSerialPortRecord = serialPort;
const TRecordLayout kRecipeRecord = recipe;
const TRecordLayout kTaLevelRecord = taLevel;
const TRecordLayout kTaMacroRecord = taMacro;
const TRecordLayout kTaStringReportRecord = taStringReport;
const TRecordLayout kStringReportRecord = stringReport;
const TRecordLayout kSuperMacroRecord = superMacro;
const TRecordLayout kSysDescriptorRecord = sysDescriptor;
const TRecordLayout kSysPrintConfigRecord = sysPrintConfig;
const TRecordLayout kTareTableRecord = tareTable;
// Covers only the fixed head, up to byte 18; "Num of Items" is part of it, while the lines
// themselves are not.
const TRecordLayout kWluRecord = wlu;
const TRecordLayout kTimeKeepOptionRecord = timeKeepOption;
const TRecordLayout kTrackOptionRecord = trackOption;
const TRecordLayout kTrainingOptionRecord = trainingOption;
const TRecordLayout kValidSubttlOptionRecord = validSubttlOption;
const TRecordLayout kValidMsgRecord = validMsg;
// Has no "Start" column, so applying this layout alone leaves bytes 0 and 1 untouched by any
// field.
const TRecordLayout kTimePeriodRecord = timePeriod;

} // namespace sam1000
