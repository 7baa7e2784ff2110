/*
 * Lists the fields of five option records as macros and declares the record layouts of the SAM1000
 * programs. A field entry gives a position, a length, a codec, a column name and, for flags and
 * bit groups, a bit. The macros are bare comma-separated lists without a trailing comma, so a
 * layout can take one whole and add entries behind it. Most layouts go through columnsOf in
 * tables.cpp, where the column names written here must match the names spelt out there.
 */
#pragma once

#include "framework/record_layout.h"

// Six flags of one byte in the family's bit order 6, 5, 4, 2, 1, 0.
#define SAM1000_FLAGS6(At, A, B, Cc, D, E, F)                                                      \
    {At, 1, TRecordCodec::Bit, A, 6}, {At, 1, TRecordCodec::Bit, B, 5}, {At, 1, TRecordCodec::Bit, Cc, 4}, \
        {At, 1, TRecordCodec::Bit, D, 2}, {At, 1, TRecordCodec::Bit, E, 1}, {At, 1, TRecordCodec::Bit, F, 0}

// The option records of the first firmware, which later firmware grows.
#define SAM1000_PRINT_OPTION \
    SAM1000_FLAGS6(0, "Employee", "Consec Num", "Items Grp", "Date", "Time", "Ambles"), \
    SAM1000_FLAGS6(1, "Interrupt", "Buffered", "Sign On", "Clock In", "Condense", "Journal"), \
    SAM1000_FLAGS6(2, "PLU Code", "Random", "Time Clock", "Seat Num", "Tender", "Order Num"), \
    {3, 1, TRecordCodec::Bit, "Slip Printer", 6}, \
    {3, 2, TRecordCodec::Bits, "Date Format", 4}, \
    {3, 2, TRecordCodec::Bits, "Guest Chk", 1}, \
    {3, 1, TRecordCodec::Bit, "Auto", 0}, \
    SAM1000_FLAGS6(4, "Grp Name", "Count", "Bold Total", "Bold Tender", "Bold Change", "Bold Order"), \
    {5, 1, TRecordCodec::Bcd, "Feed"}, \
    {6, 3, TRecordCodec::Text, "Home Sym"}, \
    {.Pos = 9, .Len = 3, .Codec = TRecordCodec::Text, .Column = "Curr Symbol", .Count = 5, .Stride = 3}, \
    {24, 1, TRecordCodec::Bcd, "After Preamble"}, \
    {25, 1, TRecordCodec::Bcd, "Before Postamble"}, \
    {26, 1, TRecordCodec::Bit, "Rcpt Auto", 6}, \
    {26, 1, TRecordCodec::Bit, "Num Items", 5}, \
    {26, 1, TRecordCodec::Bit, "Multi Rcpts", 4}, \
    {26, 1, TRecordCodec::Bit, "Items Prntd Only", 2}
// Positions are absolute, so whatever a longer record adds starts at byte 4 or takes bit 1 or 0 of
// byte 3, which this list leaves free.
#define SAM1000_REPORT_OPTION \
    SAM1000_FLAGS6(0, "Prod Mix", "Items", "Cash Dec", "Sign On", "Before Z", "Entry X"), \
    SAM1000_FLAGS6(1, "Reset Item", "Reset Inv", "Time Keep", "Omit Tax", "Open Chk", "Confirm"), \
    SAM1000_FLAGS6(2, "Gross", "Net", "Negative", "Z Counter", "Consec Num", "Order Num"), \
    {3, 1, TRecordCodec::Bit, "Void Mode", 6}, \
    {3, 1, TRecordCodec::Bit, "Open Orders", 5}, \
    {3, 1, TRecordCodec::Bit, "Z Stock Rpt", 4}, \
    {3, 1, TRecordCodec::Bit, "Z1 Time Keep", 2}
#define SAM1000_RPT_PRINT_OPTION \
    SAM1000_FLAGS6(0, "Financial", "PLU", "Employee", "Group", "Time Period", "All Other"), \
    SAM1000_FLAGS6(1, "Sales", "Lnk Grp", "Promo", "Indie Item", "Count", "Fnct Key"), \
    {2, 1, TRecordCodec::Bit, "Min Stock", 6}, \
    {2, 1, TRecordCodec::Bit, "Grand Ttl", 5}, \
    {2, 1, TRecordCodec::Bit, "Groups Prnt", 4}
// For Bits the length counts bits and the last number is the lowest bit of the group: Dec Position
// takes bits 5 and 6, clear of Send PLU at bit 4. A repeated field covers count times stride
// bytes: Z Password starts at 16 and takes five pairs, 16 to 25, so X Password sits at 26. A
// changed count or stride moves every field behind it.
#define SAM1000_SMODE_OPTION \
    {0, 2, TRecordCodec::Bits, "Dec Position", 5}, \
    {0, 1, TRecordCodec::Bit, "Send PLU", 4}, \
    {0, 1, TRecordCodec::Bit, "Error", 2}, \
    {1, 3, TRecordCodec::Bcd, "Store Num"}, \
    {4, 1, TRecordCodec::Bcd, "First REG"}, \
    {5, 1, TRecordCodec::Bcd, "Last REG"}, \
    {6, 1, TRecordCodec::Bcd, "Retries"}, \
    {7, 1, TRecordCodec::Bcd, "REG Time"}, \
    {.Pos = 8, .Len = 1, .Codec = TRecordCodec::Bcd, .Column = "Check", .Count = 4, .Stride = 1}, \
    {.Pos = 12, .Len = 1, .Codec = TRecordCodec::Bcd, .Column = "Backup Chk", .Count = 4, .Stride = 1}, \
    {.Pos = 16, .Len = 2, .Codec = TRecordCodec::Bcd, .Column = "Z Password", .Count = 5, .Stride = 2}, \
    {26, 2, TRecordCodec::Bcd, "X Password"}, \
    {28, 2, TRecordCodec::Bcd, "Sys Password"}, \
    {30, 1, TRecordCodec::Bcd, "Global Order"}
// Rounding covers bits 6 and 5 of byte 0 and the flags take 4, 2, 1 and 0, so that byte has no bit
// of the family's order left.
#define SAM1000_TAX_OPTION \
    {0, 2, TRecordCodec::Bits, "Rounding", 5}, \
    {0, 1, TRecordCodec::Bit, "Vat", 4}, \
    {0, 1, TRecordCodec::Bit, "Taxable RJ", 2}, \
    {0, 1, TRecordCodec::Bit, "Disp Tax Stat", 1}, \
    {0, 1, TRecordCodec::Bit, "Print Tax Stat", 0}, \
    SAM1000_FLAGS6(1, "Tax Amt Tender", "Tax Amt Seperate", "Tax Combine", "Tax Exempt", "Food Stamp", "SubTtl"), \
    {2, 1, TRecordCodec::Bcd, "Exempt Qty"}

// The records of the SAM1000 programs as field tables.
namespace sam1000 {

// The rounding of the family's money and quantity columns.
inline constexpr TRecordScale Nearest = TRecordScale::Nearest;

// A const object at namespace scope is local to its source file by default, so the file that
// defines these layouts has to see these declarations or say extern itself.
extern const TRecordLayout kAuthLevelsRecord;
extern const TRecordLayout kCashDrawerRecord;
extern const TRecordLayout kEndorsementRecord;
extern const TRecordLayout kCustomReportRecord;
extern const TRecordLayout kDetailRoutingRecord;
extern const TRecordLayout kEJournalRecord;
// EJournalTable takes its columns from kEJournalRecord alone, so a name found just in this layout
// gets no column in that table.
extern const TRecordLayout kEJournal50Record;
extern const TRecordLayout kEJrnlPrintRecord;
extern const TRecordLayout kEmployeeRecord;
extern const TRecordLayout kCardReadRecord;
extern const TRecordLayout kEmployeeGroupRecord;
extern const TRecordLayout kReportDefRecord;
extern const TRecordLayout kMessage17Record;
extern const TRecordLayout kMessage30Record;
extern const TRecordLayout kGenFunctionRecord;
extern const TRecordLayout kGroupRecord;
extern const TRecordLayout kAmbleMsgRecord;
extern const TRecordLayout kIngredientRecord;
extern const TRecordLayout kJobCodeRecord;
extern const TRecordLayout kNluRecord;
extern const TRecordLayout kKpKvOptionRecord;
extern const TRecordLayout kKvRoutingRecord;
extern const TRecordLayout kLevelOptionRecord;
extern const TRecordLayout kMacroRecord;
// In the four memory layouts the fields whose names start with "Z " do not become columns
// directly: memoryColumns drops them and makes its own set by name and level.
extern const TRecordLayout kMemAllocRecord;
extern const TRecordLayout kMemAlloc324Record;
extern const TRecordLayout kMemAllocSendRecord;
extern const TRecordLayout kMemAllocSend324Record;
extern const TRecordLayout kChkTableRecord;
extern const TRecordLayout kPayRateRecord;
extern const TRecordLayout kProdMixGroupRecord;
extern const TRecordLayout kProdMixPeriodRecord;
extern const TRecordLayout kReceiptRoutingRecord;
// ShiftTimeTable lists its columns by hand, so a field added to this layout does not reach the
// table by itself.
extern const TRecordLayout kShiftTimeRecord;
extern const TRecordLayout kPrintOptionRecord;
extern const TRecordLayout kReportOptionRecord;
extern const TRecordLayout kRptPrintOptionRecord;
extern const TRecordLayout kSModeOptionRecord;
extern const TRecordLayout kTaxRecord;
extern const TRecordLayout kTaxOptionRecord;
// PrinterDriverTable builds its column names in a loop and does not read this layout, so the two
// must be changed together.
extern const TRecordLayout kPrinterDriverRecord;
extern const TRecordLayout kSerialPortRecord;
extern const TRecordLayout kRecipeRecord;
extern const TRecordLayout kTaLevelRecord;
extern const TRecordLayout kTaMacroRecord;
extern const TRecordLayout kTaStringReportRecord;
extern const TRecordLayout kStringReportRecord;
extern const TRecordLayout kSuperMacroRecord;
extern const TRecordLayout kSysDescriptorRecord;
extern const TRecordLayout kSysPrintConfigRecord;
extern const TRecordLayout kTareTableRecord;
extern const TRecordLayout kWluRecord;
extern const TRecordLayout kTimeKeepOptionRecord;
extern const TRecordLayout kTrackOptionRecord;
extern const TRecordLayout kTrainingOptionRecord;
extern const TRecordLayout kValidSubttlOptionRecord;
extern const TRecordLayout kValidMsgRecord;
// TimePeriodTable also spells out its columns, so names and text width have to be kept in step by
// hand.
extern const TRecordLayout kTimePeriodRecord;

} // namespace sam1000
