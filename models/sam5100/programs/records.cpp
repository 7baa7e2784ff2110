/*
 * Holds, as constant data, where the settings of a SAM5100 record lie in its bytes and which table
 * column each one fills. A layout row gives an offset, a length, a codec, a column name and, for a
 * bit flag, the bit number. Rows and tables are tied by the spelling of the column name, so a name
 * changed on one side must be changed on the other; the system options table goes further and
 * builds its columns from the rows here. The arrays are private to this unit and are reached
 * through the constants at its end.
 */
#include "models/sam5100/programs/records.h"

namespace sam5100 {

namespace {

using C = TRecordCodec;

// Starts at byte 8 because the price takes bytes 0 to 3 and the status word bytes 4 to 7. Group 2
// lies before Group 1, so the offsets do not follow the group numbers. Link PLU has its high byte
// first: 01 2C is 300.
const TRecordField pluRecord[] = {
    {8, 1, C::BinBE, "Group 2"},
    {9, 1, C::BinBE, "Group 1"},
    {10, 2, C::BinBE, "Link PLU"},
};

const TRecordField descriptorRecord[] = {
    {0, 12, C::TextTilde, "Descriptor"},
};

// Four unsigned bytes reach 4294967295, so the column for the code must hold more than a signed
// 32-bit integer can.
const TRecordField cashierRecord[] = {
    {0, 4, C::BinBE, "Secret Code"},
    {4, 1, C::BinBE, "Drawer Num"},
};

// Both flags share byte 0; with both set it is 03 (1 + 2).
const TRecordField groupRecord[] = {
    {0, 1, C::Bit, "Not Add To Grp Ttl", 0},
    {0, 1, C::Bit, "KP Item", 1},
};

const TRecordField logoMessageRecord[] = {
    {0, 21, C::TextTilde, "Descriptor"},
};

// One row stands for eight: Count 8 with Stride 1 steps through bytes 0 to 7, one status value a
// byte.
const TRecordField functionKeyRecord[] = {
    {.Pos = 0, .Len = 1, .Codec = C::BinBE, .Column = "Status", .Count = 8, .Stride = 1},
};

// The record does not follow key numbers: byte 1 holds Key 27 and byte 23 holds Key 01. Bytes 1 to
// 27 carry the 27 keys once each, so an offset can only be changed by swapping it with another
// row's, or two keys would share a byte.
const TRecordField softKeyRecord[] = {
    {1, 1, C::BinBE, "Key 27"},  {2, 1, C::BinBE, "Key 25"},  {3, 1, C::BinBE, "Key 26"},
    {4, 1, C::BinBE, "Key 24"},  {5, 1, C::BinBE, "Key 23"},  {6, 1, C::BinBE, "Key 06"},
    {7, 1, C::BinBE, "Key 07"},  {8, 1, C::BinBE, "Key 02"},  {9, 1, C::BinBE, "Key 03"},
    {10, 1, C::BinBE, "Key 04"}, {11, 1, C::BinBE, "Key 08"}, {12, 1, C::BinBE, "Key 09"},
    {13, 1, C::BinBE, "Key 05"}, {14, 1, C::BinBE, "Key 14"}, {15, 1, C::BinBE, "Key 15"},
    {16, 1, C::BinBE, "Key 16"}, {17, 1, C::BinBE, "Key 21"}, {18, 1, C::BinBE, "Key 22"},
    {19, 1, C::BinBE, "Key 13"}, {20, 1, C::BinBE, "Key 12"}, {21, 1, C::BinBE, "Key 18"},
    {22, 1, C::BinBE, "Key 10"}, {23, 1, C::BinBE, "Key 01"}, {24, 1, C::BinBE, "Key 19"},
    {25, 1, C::BinBE, "Key 20"}, {26, 1, C::BinBE, "Key 11"}, {27, 1, C::BinBE, "Key 17"},
};

// Bytes 47 to 58, 60, 63 and 66 are not used: 0 when sent, ignored when received.
// The settings whose 0 stands for another value are kSysOptionsSpecials.
const TRecordField sysOptionsRecord[] = {
    {0, 1, C::Bit, "Cash Decl Comp", 0},
    {0, 1, C::Bit, "Drwr No Open On Decl", 1},
    {0, 1, C::Bit, "Drwr No Open On Rep", 2},
    {1, 1, C::Bit, "No Print GT On Fncl", 0},
    {2, 1, C::Bit, "No Skip Media Ttls", 0},
    {2, 1, C::Bit, "Abbreviate Fncl", 1},
    {2, 1, C::Bit, "Media Ttls On Grp", 2},
    {3, 1, C::Bit, "Consec Reset On Z1", 0},
    {3, 1, C::Bit, "GT Reset On Z1", 1},
    {4, 1, C::Bit, "Grp At Fncl", 0},
    {4, 1, C::Bit, "Clerk At Fncl", 1},
    {5, 1, C::Bit, "PLU Show Zeros", 0},
    {5, 1, C::Bit, "Sales Rate On PLU", 1},
    {6, 1, C::Bit, "Skip Zero Media On Clerk", 0},
    {6, 1, C::Bit, "Print Media On Clerk", 1},
    {7, 1, C::Bit, "Gross Tot Not On Fncl", 0},
    {7, 1, C::Bit, "Void Ret Not On Fncl", 1},
    {8, 1, C::Bit, "Reset Fncl Z On Z1", 0},
    {8, 1, C::Bit, "Reset Time Z On Z1", 1},
    {8, 1, C::Bit, "Reset PLU Z On Z1", 2},
    {9, 1, C::Bit, "Reset Clrk Z On Z1", 0},
    {9, 1, C::Bit, "Reset Daily Z On Z1", 1},
    {9, 1, C::Bit, "Reset Grp Z On Z1", 2},
    {10, 1, C::Bit, "Inhibit Z Cntr", 0},
    {10, 1, C::Bit, "Inhibit Consec", 1},
    {10, 1, C::Bit, "No Print Date Of Last Z", 2},
    {11, 1, C::Bit, "Inhibit Time", 0},
    {11, 1, C::Bit, "Inhibit Date", 1},
    {11, 1, C::Bit, "Inhibit Mach No", 2},
    {12, 1, C::Bit, "Date Format", 0},
    {13, 1, C::Bit, "No Decimal", 0},
    {14, 1, C::Bit, "Clerk Pop Up", 0},
    {14, 1, C::Bit, "Sign On Code", 1},
    {16, 1, C::Bit, "Comp Drwr Disable", 0},
    {16, 1, C::Bit, "Valid Sensor Active", 1},
    {16, 1, C::Bit, "Paper Sensor Disabled", 2},
    {17, 1, C::Bit, "Open Drwr Alarm", 0},
    {19, 1, C::Bit, "Comp Tare", 0},
    {20, 1, C::Bit, "Tax No Print", 0},
    {20, 1, C::Bit, "Tax Is Combined", 1},
    {20, 1, C::Bit, "Print Tax Totals", 2},
    {21, 1, C::Bit, "VAT On Rcpt", 0},
    {22, 1, C::Bit, "No Neg Sales", 0},
    {22, 1, C::Bit, "Inhibit Pos PLU On Jrnl", 1},
    {22, 1, C::Bit, "Sbtl WO Tax", 2},
    {23, 1, C::Bit, "Disable PLU Override", 0},
    {24, 1, C::Bit, "Valid Amt Tendered", 0},
    {24, 1, C::Bit, "Multi Valid", 1},
    {25, 1, C::Bit, "Multi Buf", 0},
    {25, 1, C::Bit, "Buf Rec Issued", 1},
    {26, 1, C::Bit, "Prn Sale Item No", 0},
    {26, 1, C::Bit, "Sbtl When Key Press", 1},
    {26, 1, C::Bit, "Table No On KP", 2},
    {27, 1, C::BinBE, "Perc And Tax Calc"},
    {28, 1, C::BinBE, "Rounding For Split"},
    {29, 1, C::BinBE, "Stamp Preamble"},
    {30, 1, C::Bit, "Postamble Print", 0},
    {30, 1, C::Bit, "Preamble No Prn GC", 1},
    {30, 1, C::Bit, "Postamble No Prn GC", 2},
    {31, 1, C::Bit, "Allow Train", 0},
    {31, 1, C::Bit, "No Print Train Title", 1},
    {31, 1, C::Bit, "No Drwr Open In Train", 2},
    {32, 1, C::Bit, "Post Tend", 0},
    {32, 1, C::Bit, "Comp Check End", 1},
    {32, 1, C::Bit, "Prn Check Amt", 2},
    {33, 1, C::BinBE, "Level Key"},
    {34, 1, C::BinBE, "Disable Level Key"},
    {35, 1, C::Bit, "Direct Mult On NLU", 0},
    {36, 1, C::Bit, "EI DT TO Comp", 0},
    {37, 1, C::Bit, "Hash Add To Net", 0},
    {38, 1, C::Bit, "Any Clrk Open GC", 0},
    {38, 1, C::Bit, "No Prn Serv Ttl In GC", 1},
    {39, 1, C::Bit, "Invt Amt Added", 0},
    {40, 1, C::Bit, "Clerk Is Real Key", 0},
    {41, 1, C::Bit, "KP Operation", 0},
    {42, 1, C::BinBE, "Printer Type"},
    {44, 1, C::BinBE, "Init Feed Line"},
    {45, 1, C::BinBE, "Max Lines GC"},
    {46, 1, C::Bit, "Gal", 0},
    {46, 1, C::Bit, "Cond Entry", 1},
    {59, 1, C::Bit, "Level Sys 1", 0},
    {62, 1, C::BinBE, "Machine Num"},
    {64, 2, C::BinBE, "Drawer Limit"},
    {67, 2, C::BinBE, "Tare Weight 1"},
    {69, 2, C::BinBE, "Tare Weight 2"},
    {71, 2, C::BinBE, "Tare Weight 3"},
    {73, 2, C::BinBE, "Tare Weight 4"},
    {75, 2, C::BinBE, "Tare Weight 5"},
    {77, 2, C::BinBE, "ECR On Time"},
};

// The flags take bits 0 to 2 of the record's last byte: GST Tax 1 and GST Tax 3 without GST Tax 2
// make it 05.
const TRecordField taxGstRecord[] = {
    {142, 1, C::Bit, "GST Tax 1", 0},
    {142, 1, C::Bit, "GST Tax 2", 1},
    {142, 1, C::Bit, "GST Tax 3", 2},
};

// These fill the gaps sysOptionsRecord leaves at bytes 15, 18, 43 and 61. For "Drawer Open" a
// received 0 becomes 30, and 30 is sent as 0. "Default Level" works one way only: 0 reads as 1,
// and that 1 is sent as 1.
const TSysOptionsSpecial sysOptionsSpecials[] = {
    {15, "Curr Sym", TSysOptionsSpecial::CurrencySign, '$'},
    {18, "Drawer Open", TSysOptionsSpecial::ZeroMeans, 30},
    {43, "Feed Lines", TSysOptionsSpecial::ZeroMeans, 7},
    {61, "Default Level", TSysOptionsSpecial::ZeroReadsAs, 1},
};

// A set flag adds 1, 2 or 4 to its decimal digit for bit 0, 1 or 2. Gallonage with Food Stamp Item
// makes digit 1 a 5, a PLU Type of 3 makes digit 6 a 3, and Tax 2 makes digit 8 a 2: the word is
// 50000302. Digit 6 has no row because it holds a number, and Tax 4 sits in digit 7, apart from
// the other taxes.
const TPluStatusFlag pluStatusFlags[] = {
    {1, 0, "Gallonage"},     {1, 1, "Single Item"},   {1, 2, "Food Stamp Item"},
    {2, 0, "Negative"},      {2, 1, "Condiment"},     {2, 2, "Hash"},
    {3, 0, "Scale"},         {3, 1, "Non Add"},       {3, 2, "Valid Print"},
    {4, 0, "Cond Compuls"},  {4, 1, "KP Red"},        {4, 2, "Price No Print"},
    {5, 0, "No Print Rcpt"}, {5, 1, "No Print Jrnl"}, {5, 2, "Guest Check"},
    {7, 0, "Decrement"},     {7, 1, "Tax 4"},         {7, 2, "Non Reset"},
    {8, 0, "Tax 1"},         {8, 1, "Tax 2"},         {8, 2, "Tax 3"},
};

} // namespace

// A const at namespace level is private to its unit unless declared extern first, so these
// definitions need the declarations of records.h above them to be visible to other units.
const TRecordLayout kPluRecord = pluRecord;
const TRecordLayout kDescriptorRecord = descriptorRecord;
const TRecordLayout kCashierRecord = cashierRecord;
const TRecordLayout kGroupRecord = groupRecord;
const TRecordLayout kLogoMessageRecord = logoMessageRecord;
const TRecordLayout kFunctionKeyRecord = functionKeyRecord;
const TRecordLayout kSoftKeyRecord = softKeyRecord;
const TRecordLayout kSysOptionsRecord = sysOptionsRecord;
const TRecordLayout kTaxGstRecord = taxGstRecord;
const std::span<const TSysOptionsSpecial> kSysOptionsSpecials = sysOptionsSpecials;
const std::span<const TPluStatusFlag> kPluStatusFlags = pluStatusFlags;

} // namespace sam5100
