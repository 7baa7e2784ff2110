/*
 * Describes the SAM600 wire records as rows of offset, length, codec and column name, followed
 * where needed by a bit number or decimals, a scaling rule, and a repeat count with its stride.
 * Records that stand alone are plain arrays exposed through the k... constants. The PLU record and
 * the option records are put together on first call from a SAM650 layout and the SAM600's
 * additions, and later firmware steps extend the layout of the step before. Column names tie the
 * rows to the table definitions, so a rename has to be made in both places.
 */
#include "models/sam600/programs/records.h"

#include <initializer_list>
#include <vector>

#include "models/sam650/programs/option_records.h"
#include "models/sam650/programs/records.h"

namespace sam600 {

namespace {

using C = TRecordCodec;
// Applies to the PLU prices, which drop what lies below a cent, whereas the mix-and-match amount
// rounds: 1.239 counts as 1.23 here and as 1.24 there.
constexpr TRecordScale Cents = TRecordScale::Truncate;

// Bytes 12 and 13 each pack six flags, so several rows share an offset and differ in the last
// number, the bit. The last field is byte 16, which makes the record 17 bytes long.
const TRecordField group[] = {
    {0, 12, C::Text, "Description"},       {12, 1, C::Bit, "Add To Group TTL", 0},
    {12, 1, C::Bit, "Send To KP", 1},      {12, 1, C::Bit, "KP Port 1", 2},
    {12, 1, C::Bit, "KP Port 2", 3},       {12, 1, C::Bit, "KP Port 3", 4},
    {12, 1, C::Bit, "KP Port 4", 5},       {13, 1, C::Bit, "Print Red On KP", 0},
    {13, 1, C::Bit, "Send To KV", 1},      {13, 1, C::Bit, "KP Port 1 Ser", 2},
    {13, 1, C::Bit, "KP Port 2 Ser", 3},   {13, 1, C::Bit, "KP Port 3 Ser", 4},
    {13, 1, C::Bit, "KP Port 4 Ser", 5},   {14, 1, C::Bcd, "KV Group Num"},
    {15, 1, C::Bcd, "KV Color"},           {16, 1, C::Bcd, "Age Verification"},
};

// Ten numbers of four BCD bytes each, up to eight digits, 40 bytes in all. Offsets count from the
// record's start; as the record begins two bytes into the block, "PLU" takes block bytes 2 to 5.
const TRecordField maxInfo[] = {
    {0, 4, C::Bcd, "PLU"},        {4, 4, C::Bcd, "Price Level"}, {8, 4, C::Bcd, "Clerk"},
    {12, 4, C::Bcd, "Group"},     {16, 4, C::Bcd, "EJ"},         {20, 4, C::Bcd, "Check"},
    {24, 4, C::Bcd, "Check Line"}, {28, 4, C::Bcd, "Check Type"}, {32, 4, C::Bcd, "Mem Total"},
    {36, 4, C::Bcd, "Mem Used"},
};

// "Device Function" (byte 4) is converted in code.
const TRecordField comOpt[] = {
    {0, 1, C::Bcd, "Baud Rate"},
    {1, 1, C::Bcd, "Parity"},
    {2, 1, C::Bcd, "Data Bits"},
    {3, 1, C::Bcd, "Stop Bits"},
    {5, 1, C::BinLE, "Initial Feeding Line"},
    {6, 1, C::BinLE, "Ending Feeding Line"},
    {7, 1, C::BinLE, "Initial Feeding Line 2"},
    {8, 1, C::BinLE, "Print Line On Guest Check"},
    {9, 1, C::BinLE, "Scale Type"},
    {10, 1, C::BinLE, "Printer Type"},
    {11, 1, C::BinLE, "Pole Display Type"},
    {12, 1, C::BinLE, "Retry Time"},
    {13, 1, C::Bcd, "Receipt Printer"},
};

// After the SAM650 record's fields up to the tare (the description's
// thirteenth byte sent as 0 and not kept): the mix-and-match number, the
// link and the prices one byte further on.
constexpr std::size_t kSam650FieldsToTare = 32;
// The last row stands for five prices four bytes apart, at 38, 42, 46, 50 and 54, so the record
// ends with byte 57. Price 1's offset is also held as kPrice1At in record_programs.cpp and has to
// move with this row.
const TRecordField pluAfterTare[] = {
    {29, 1, C::BinLE, "MixMatch"},
    {30, 8, C::TwoHalf, "Link Plu 1"},
    {38, 4, C::BinLE, "Price ", 2, Cents, 5, 4},
};

// The amount keeps the register's rounding to the nearest cent.
const TRecordField mixMatch[] = {
    {0, 12, C::Text, "Description"},
    {13, 1, C::BinLE, "Count"},
    {14, 2, C::BinLE, "Amount", 2, TRecordScale::Nearest},
};

// Each row repeats a 50-byte text: six from byte 0, six from 300 and ten from 600, 1100 bytes in
// all. The counts have to agree with those in LogoTable().
const TRecordField logo[] = {
    {0, 50, C::Text, "Preamble Desc ", 0, TRecordScale::None, 6, 50},
    {300, 50, C::Text, "Postamble Desc ", 0, TRecordScale::None, 6, 50},
    {600, 50, C::Text, "Endorse Desc ", 0, TRecordScale::None, 10, 50},
};

// Two runs of eight single bytes, 2310 to 2317 and 2318 to 2325.
const TRecordField functionKeyLookUps[] = {
    {2310, 1, C::BinLE, "FL 1 Key ", 0, TRecordScale::None, 8, 1},
    {2318, 1, C::BinLE, "FL 2 Key ", 0, TRecordScale::None, 8, 1},
};

// Bytes 20 to 22 of the print options as the SAM650 firmware 4.5 has them,
// then the SAM600's own fields.
const TRecordField print[] = {
    {22, 1, C::Bit, "PrntDateOnHard", 5},   {23, 1, C::BinLE, "RcptPrntColRange"},
    {24, 1, C::BinLE, "RcptPrntLSpceCol"},  {25, 1, C::Bit, "UseModem", 0},
    {25, 1, C::Bit, "PrntRcpToServer", 1},  {25, 1, C::Bit, "PrntTaxForLast", 2},
    {25, 1, C::Bit, "PrntPRGUpDown", 3},    {25, 1, C::Bit, "PrntKPLogoCheck", 4},
    {25, 1, C::Bit, "PrntKPLogoRcpt", 5},
};
// Takes bit 6 of byte 25, the first one free after the flags in print; print34 takes bit 7 and so
// fills the byte.
const TRecordField print19[] = {{25, 1, C::Bit, "DisableLineFind", 6}};
const TRecordField print34[] = {
    {25, 1, C::Bit, "PrtWholeCardNum", 7}, {26, 1, C::BinLE, "CopyDataTran"}, {27, 1, C::Bit, "PrtExpDate", 0}};

// Bytes 0 to 25 bit 4 of the system options as the SAM650 firmware 3.3 has
// them, then the SAM600's own fields.
const TRecordField system[] = {
    {25, 1, C::Bit, "PgmDescByCode", 5}, {25, 1, C::Bit, "UseMCR", 6},
    {26, 1, C::Bcd, "TrackNo"},          {27, 1, C::Bcd, "MCRDigit"},
    {28, 1, C::Bit, "ClerkInterupt", 0}, {28, 1, C::Bit, "Tax 1 Shift", 1},
    {28, 1, C::Bit, "XRptAndDeclToEJ", 2}, {28, 1, C::Bit, "DisableNotFndPLU", 3},
    {29, 1, C::BinLE, "ScreenSaver"},
};
// A separate array because the field exists only from this step on. System34Table() looks for this
// column name to place "EFTDraft" behind it.
const TRecordField system23[] = {{28, 1, C::Bit, "MMTaxable", 4}};
// "EFTDraft" (bit 5 of byte 28) is converted in code.
const TRecordField system34[] = {{28, 1, C::Bit, "DtrnConnServ", 6}, {30, 1, C::Bcd, "MSRConnect"}};

// The fields of the layouts in order.
std::vector<TRecordField> joined(std::initializer_list<TRecordLayout> Parts)
{
    std::vector<TRecordField> fields;
    // Parts are appended in the order given and nothing is sorted or checked for overlap, so the
    // caller must pass parts whose bytes and bits don't collide.
    for (const TRecordLayout &part : Parts)
        fields.insert(fields.end(), part.begin(), part.end());
    return fields;
}

} // namespace

const TRecordLayout kGroupRecord = group;
const TRecordLayout kMaxInfoRecord = maxInfo;
const TRecordLayout kComOptRecord = comOpt;
const TRecordLayout kMixMatchRecord = mixMatch;
const TRecordLayout kLogoSlot = logo;
const TRecordLayout kFunctionKeyLookUps = functionKeyLookUps;

TRecordLayout PluRecord()
{
    // The 32 counts rows of the SAM650 layout, not bytes. A row inserted there before the tare
    // would shift the cut and drop the tare from this record. The vector is static because the
    // returned layout refers to its elements, which must outlive the call.
    static const std::vector<TRecordField> layout =
        joined({sam650::kPluRecord.first(kSam650FieldsToTare), pluAfterTare});
    return layout;
}

TRecordLayout PrintRecord()
{
    static const std::vector<TRecordField> layout = joined({sam650::kPrint045Record, print});
    return layout;
}

TRecordLayout Print19Record()
{
    static const std::vector<TRecordField> layout = joined({PrintRecord(), print19});
    return layout;
}

TRecordLayout Print34Record()
{
    // Builds on the 1.9 layout, so this step also has "DisableLineFind".
    static const std::vector<TRecordField> layout = joined({Print19Record(), print34});
    return layout;
}

TRecordLayout SystemRecord()
{
    static const std::vector<TRecordField> layout = joined({sam650::kSystem033Record, system});
    return layout;
}

TRecordLayout System23Record()
{
    static const std::vector<TRecordField> layout = joined({SystemRecord(), system23});
    return layout;
}

TRecordLayout System34Record()
{
    // The chain runs from the SAM650 fields through system and system23 to system34, so a field
    // added to an earlier step appears here too.
    static const std::vector<TRecordField> layout = joined({System23Record(), system34});
    return layout;
}

} // namespace sam600
