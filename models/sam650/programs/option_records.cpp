/*
 * Maps the bytes of the register's print-option and system-option records to named table columns,
 * once for each firmware step. A field gives the byte offset, width, codec and column name, and
 * for a flag also the bit within the byte. Each step macro expands the macro of the step before
 * and appends its own fields, so a position once given to a column stays put in the later records.
 * The arrays join the base fields with at most one step macro, and the layouts at the end expose
 * them to the program class rows, which hold the matching record sizes.
 */
#include "models/sam650/programs/option_records.h"

namespace sam650 {

namespace {

using C = TRecordCodec;

// The 25-byte print-option record every firmware step starts from.
#define SAM650_PRINT_FIELDS                                                                        \
    {0, 1, C::Bit, "Medial Totals On Clk Rpt", 0}, {0, 1, C::Bit, "Print Tax Symbol", 1},          \
        {0, 1, C::Bit, "Prn VD And Return On Rpt", 2}, {0, 1, C::Bit, "Print Audaction On Rpt", 3}, \
        {1, 1, C::Bit, "Zero Skip Fncl", 0}, {1, 1, C::Bit, "Zero Skip Clerk", 1},                 \
        {1, 1, C::Bit, "Print Clerk After Fncl", 2}, {1, 1, C::Bit, "Print Sale Item No", 3},      \
        {2, 1, C::Bit, "Print PLU With Zero", 0}, {2, 1, C::Bit, "Print Sbtls When Pressed", 1},   \
        {2, 1, C::Bit, "Prn Pcnt Of Sales On PLU", 2}, {2, 1, C::Bit, "Print Cons No", 3},         \
        {3, 1, C::Bit, "Print Date", 0}, {3, 1, C::Bit, "Print Time", 1},                          \
        {3, 1, C::Bit, "Print Mach No", 2}, {3, 1, C::Bit, "Print Clerk Name", 3},                 \
        {4, 1, C::Text, "Home Curr Symbol"}, {5, 1, C::Bit, "Print Z Counter", 0},                 \
        {6, 1, C::Bit, "Prn Rcpt When Sign On Off", 0}, {6, 1, C::Bit, "Prn GT On X Rpt", 1},      \
        {6, 1, C::Bit, "Prn GT On Z Rpt", 2}, {7, 1, C::Bit, "Prn Gross On X Rpt", 0},             \
        {7, 1, C::Bit, "Prn Gross On Z Rpt", 1}, {7, 1, C::Bit, "Prn Subtotal Without Tax", 2},    \
        {7, 1, C::Bit, "Combine Itemize Tax Amt", 3}, {8, 1, C::Bit, "Prn Tax Amt", 0},            \
        {8, 1, C::Bit, "Prn Taxable Total", 1}, {8, 1, C::Bit, "Print Tax Pcnt Rate", 2},          \
        {8, 1, C::Bit, "VAT Break Down", 3}, {8, 1, C::Bit, "Prn Train Mode Title", 4},            \
        {10, 1, C::Text, "Conv Num 1"}, {11, 1, C::Text, "Conv Num 2"}, {12, 1, C::Text, "Conv Num 3"}, \
        {13, 1, C::Text, "Conv Num 4"}, {14, 1, C::Bit, "Prn KP Index On Rcpt", 0},                \
        {14, 1, C::Bit, "Print Price On KP", 1}, {14, 1, C::Bit, "Send To KP In Void", 2},         \
        {14, 1, C::Bit, "Send To KP In Train", 3}, {15, 1, C::Bit, "Combine Items On KP", 0},      \
        {15, 1, C::Bit, "Consolidate On Check Trk", 1}, {16, 1, C::BinLE, "Volume Unit"},          \
        {17, 1, C::Bit, "Print Preamble", 0}, {17, 1, C::Bit, "Print Postamble On Rcpt", 1},       \
        {17, 1, C::Bit, "Print Preamble 2", 2}, {17, 1, C::Bit, "Print Postamble On GC", 3},       \
        {18, 1, C::Bit, "Avg Item Per Cust", 0}, {18, 1, C::Bit, "Avg Amt Per Cust", 1},           \
        {18, 1, C::Bit, "Buff Rcpt When Rcpt Is On", 2}, {18, 1, C::Bit, "Priority Prn By Grp", 3}, \
        {19, 1, C::Bit, "Print PLU Num On Rcpt", 0}

// The ports and journal order of firmware 2.0, then one bit of byte 22 per firmware step.
#define SAM650_PRINT_020 {20, 1, C::BinLE, "EJ Port"}, {21, 1, C::BinLE, "Report Port"}, {22, 1, C::Bit, "Print EJ", 0}
// The step macros are bare initializer lists with no comma at the end, so that the next step can
// join on. SAM650_PRINT_033, for instance, expands to the fields of 020, then bit 1 from 023, then
// its own bit 2. A change to an early step therefore changes the later records too.
#define SAM650_PRINT_023 SAM650_PRINT_020, {22, 1, C::Bit, "Not Print When Poll", 1}
#define SAM650_PRINT_033 SAM650_PRINT_023, {22, 1, C::Bit, "PrintPLU", 2}
#define SAM650_PRINT_043 SAM650_PRINT_033, {22, 1, C::Bit, "GrandTotal", 3}
#define SAM650_PRINT_045 SAM650_PRINT_043, {22, 1, C::Bit, "SendOrderKP", 4}
#define SAM650_PRINT_070 SAM650_PRINT_045, {22, 1, C::Bit, "PrntDateOnServ", 5}
// Bits 0 to 5 of byte 22 are taken by now, so the two card flags use bits 6 and 7 and fill the
// byte; the next column has to open byte 23.
#define SAM650_PRINT_081                                                                           \
    SAM650_PRINT_070, {22, 1, C::Bit, "PrntWholeCardNo", 6}, {22, 1, C::Bit, "PrntExpireDate", 7}, \
        {23, 1, C::BinLE, "CopyDataTranRcpt"}

// The base fields end at byte 19 and skip byte 9, so bytes 9 and 20 to 24 of this record belong to
// no column.
const TRecordField print[] = {SAM650_PRINT_FIELDS};
const TRecordField print020[] = {SAM650_PRINT_FIELDS, SAM650_PRINT_020};
const TRecordField print023[] = {SAM650_PRINT_FIELDS, SAM650_PRINT_023};
const TRecordField print033[] = {SAM650_PRINT_FIELDS, SAM650_PRINT_033};
const TRecordField print043[] = {SAM650_PRINT_FIELDS, SAM650_PRINT_043};
const TRecordField print045[] = {SAM650_PRINT_FIELDS, SAM650_PRINT_045};
const TRecordField print070[] = {SAM650_PRINT_FIELDS, SAM650_PRINT_070};
// This record adds eleven columns to the base, the same number its class row passes as the start
// of the uncarried columns. The highest byte mapped is 23, within the 30 bytes of that row.
const TRecordField print081[] = {SAM650_PRINT_FIELDS, SAM650_PRINT_081};

// The 25-byte system-option record every firmware step starts from; "Tender
// Validation" (bit 3 of byte 22) is converted in code.
#define SAM650_SYSTEM_FIELDS                                                                       \
    {0, 1, C::Bit, "Beeper Active", 0}, {0, 1, C::Bit, "Real Clerk Key", 1},                       \
        {1, 1, C::BinLE, "Clerk Entry"}, {2, 1, C::BinLE, "Clerk Assig On Clk Key"},               \
        {3, 1, C::Bit, "Clerks Are Pop Up", 0}, {3, 1, C::Bit, "Drawer Shut To Operate", 1},       \
        {3, 1, C::Bit, "Drawer Open Alarm", 2}, {4, 1, C::BinLE, "Seconds Open Drawer"},           \
        {5, 1, C::Bit, "Allow Post Tender", 0}, {5, 1, C::Bit, "Open Dwr On Post Tend", 1},        \
        {5, 1, C::Bit, "Multiple Receipts", 2}, {6, 1, C::Bit, "Cash Decl Req", 0},                \
        {6, 1, C::Bit, "Negative Balance", 1}, {6, 1, C::Bit, "Zero Balance", 2},                  \
        {6, 1, C::Bit, "Reset Trans No On Z", 3}, {7, 1, C::Bit, "Reset GT After Z", 0},           \
        {7, 1, C::Bit, "Open Drawer On Reports", 1}, {7, 1, C::Bit, "Open Drawer In Train", 2},    \
        {8, 1, C::BinLE, "Decimal Place"}, {9, 1, C::BinLE, "Date Format"},                        \
        {10, 1, C::BinLE, "Modifier"}, {11, 1, C::BinLE, "Pcnt And Tax Cal"},                      \
        {12, 1, C::BinLE, "Split Price Calc"}, {13, 1, C::Bit, "Compuls Eat In", 0},               \
        {13, 1, C::Bit, "Hash Add Net Sale", 1}, {13, 1, C::Bit, "Allow Print Screen", 2},         \
        {14, 1, C::Bit, "Reset Z Cnt After Fncl Z1", 0}, {14, 1, C::Bit, "Reset Z Cnt After Time Z1", 1}, \
        {14, 1, C::Bit, "Reset Z Cnt After PLU Z1", 2}, {14, 1, C::Bit, "Reset Z Cnt After Clk Z1", 3}, \
        {14, 1, C::Bit, "Reset Z Cnt After Grp Z1", 4}, {15, 1, C::Bit, "Reset Z Cnt After Dly Z2", 0}, \
        {15, 1, C::Bit, "Printer Paper Sensor Act", 1}, {15, 1, C::Bit, "Deactivate Split Pricing", 2}, \
        {16, 1, C::Bit, "Allow Direct Mult", 0}, {16, 1, C::Bit, "Invt Count Prog", 1},           \
        {17, 1, C::BinLE, "Global Entry Limit"}, {18, 1, C::Bit, "Disable Level 1", 0},            \
        {18, 1, C::Bit, "Disable Level 2", 1}, {18, 1, C::Bit, "Disable Level 3", 2},              \
        {18, 1, C::Bit, "Disable Level 4", 3}, {18, 1, C::Bit, "Disable Level 5", 4},              \
        {19, 1, C::BinLE, "Price Level"}, {20, 1, C::Bit, "Electronic Journal", 1},                \
        {21, 1, C::Bit, "Prompt When EJ Full", 0}, {21, 1, C::Bit, "Stop Op When EJ Full", 2},     \
        {22, 1, C::Bit, "Send Only Neg To EJ", 0}, {22, 1, C::Bit, "Send Reset Rep To EJ", 1},     \
        {22, 1, C::Bit, "Direct Mult More Than One", 2}

// The base fields stop at bit 2 of byte 22, so this step starts at byte 23. Bit 3 of byte 22 must
// get no field here, because it belongs to the column converted in code.
#define SAM650_SYSTEM_020 {23, 1, C::Bit, "Price Level Mgr", 0}, {24, 1, C::BinLE, "Embeded price CODE"}
// Byte 25 lies past the end of a 25-byte record, so this field and the ones after it depend on the
// 30-byte size in the later class rows.
#define SAM650_SYSTEM_027 SAM650_SYSTEM_020, {25, 1, C::Bit, "Disp Add Price", 0}
// Four flags join bit 0 of byte 25, in bits 1 to 4, which is why the class row's uncarried columns
// start at 7 for this step instead of 3.
#define SAM650_SYSTEM_033                                                                          \
    SAM650_SYSTEM_027, {25, 1, C::Bit, "SaleZero", 1}, {25, 1, C::Bit, "SwedishSBTL", 2},          \
        {25, 1, C::Bit, "SwedishCash", 3}, {25, 1, C::Bit, "ZStockRpt", 4}
#define SAM650_SYSTEM_070 SAM650_SYSTEM_033, {25, 1, C::Bit, "PgmDescByCode", 5}
// Bits 0 to 5 of byte 25 are in use, so EftDraft starts at bit 6 and MsrConnected opens byte 26.
// Both take the Bits codec, unlike the single flags before them.
#define SAM650_SYSTEM_081                                                                          \
    SAM650_SYSTEM_070, {25, 1, C::Bits, "EftDraft", 6}, {26, 1, C::Bits, "MsrConnected", 0}

// Bit numbers have gaps: byte 20 uses only bit 1, and byte 21 uses bits 0 and 2. The bit comes
// from the last number of the field, not from its place in the list.
const TRecordField system[] = {SAM650_SYSTEM_FIELDS};
const TRecordField system020[] = {SAM650_SYSTEM_FIELDS, SAM650_SYSTEM_020};
const TRecordField system027[] = {SAM650_SYSTEM_FIELDS, SAM650_SYSTEM_027};
const TRecordField system033[] = {SAM650_SYSTEM_FIELDS, SAM650_SYSTEM_033};
const TRecordField system070[] = {SAM650_SYSTEM_FIELDS, SAM650_SYSTEM_070};
const TRecordField system081[] = {SAM650_SYSTEM_FIELDS, SAM650_SYSTEM_081};

} // namespace

// A const object at namespace scope has internal linkage unless it was declared extern before. The
// header included above does that for each of these layouts; one defined here without a
// declaration there could not be reached from the class rows.
const TRecordLayout kPrintRecord = print;
const TRecordLayout kPrint020Record = print020;
const TRecordLayout kPrint023Record = print023;
const TRecordLayout kPrint033Record = print033;
const TRecordLayout kPrint043Record = print043;
const TRecordLayout kPrint045Record = print045;
const TRecordLayout kPrint070Record = print070;
const TRecordLayout kPrint081Record = print081;
const TRecordLayout kSystemRecord = system;
const TRecordLayout kSystem020Record = system020;
const TRecordLayout kSystem027Record = system027;
const TRecordLayout kSystem033Record = system033;
const TRecordLayout kSystem070Record = system070;
const TRecordLayout kSystem081Record = system081;

} // namespace sam650
