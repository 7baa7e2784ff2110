/*
 * Maps fixed-position binary records to named fields, one constant table per record shape. A row
 * gives the offset, the size, the codec and the name, then a bit position for flags or a decimal
 * count for numbers, a scale, and for repeated fields a count and a stride. Tables with a number
 * in their name are alternative shapes of the same record. Nothing in a table identifies its
 * variant, so the layout picked from the constants at the end must match the data, or later fields
 * are taken from the wrong bytes.
 */
#include "models/sam6500/programs/records.h"

namespace sam6500 {

namespace {

using C = TRecordCodec;
// Shorthand for the rounding mode only. The two decimals of an amount come from the 2 written
// before it in each row, so using this constant without that 2 would not produce hundredths.
constexpr TRecordScale Cents = TRecordScale::Nearest;

// The repeat count and stride must agree with the offset of the following row. KPDevice has 7
// one-byte entries from offset 13, so they fill bytes 13 to 19 and KVDevice starts at 20; its own
// 7 entries end at 26, which puts KVNum at 27. The three flags share byte 12 and differ only in
// bit position.
const TRecordField group[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 1, C::Bit, "NONAddToGrpTtl", 0},
    {12, 1, C::Bit, "KP", 1},
    {12, 1, C::Bit, "KV", 2},
    {13, 1, C::Bcd, "KPDevice", 0, TRecordScale::None, 7, 1},
    {20, 1, C::Bcd, "KVDevice", 0, TRecordScale::None, 7, 1},
    {27, 1, C::BinLE, "KVNum"},
};

// AgeVerif is inserted at byte 13, so each field after the flags sits one byte later than in the
// plain group table: KPDevice moves from 13 to 14, KVDevice from 20 to 21 and KVNum from 27 to 28.
// The first 13 bytes are the same in both.
const TRecordField group237[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 1, C::Bit, "NONAddToGrpTtl", 0},
    {12, 1, C::Bit, "KP", 1},
    {12, 1, C::Bit, "KV", 2},
    {13, 1, C::Bcd, "AgeVerif"},
    {14, 1, C::Bcd, "KPDevice", 0, TRecordScale::None, 7, 1},
    {21, 1, C::Bcd, "KVDevice", 0, TRecordScale::None, 7, 1},
    {28, 1, C::BinLE, "KVNum"},
};

// Five BCD bytes hold up to ten digits at two per byte, so a secret code can exceed 32 bits. The
// 20 link groups are one byte apart and occupy bytes 20 to 39.
const TRecordField cashier[] = {
    {0, 5, C::Bcd, "Secret Code", 0, TRecordScale::Nearest},
    {5, 12, C::Text, "Description"},
    {17, 1, C::Bcd, "Labor Group"},
    {18, 1, C::Bcd, "Drawer Num"},
    {19, 1, C::Bit, "Disabled", 0},
    {20, 1, C::Bcd, "Link Group", 0, TRecordScale::None, 20, 1, 1, 2},
};

// Bytes 26 to 29 have no row, so the link groups start at 30 rather than directly after the
// descriptor. For the Bits codec the size counts bits, not bytes: PluType takes 2 bits from bit 4
// of byte 36, that is bits 4 and 5, which is why Disable Promo follows at bit 6. A byte value of
// 0x30 there gives PluType 3 with the other flags of that byte clear. Bit 3 is not mapped in any
// of the four flag bytes.
const TRecordField plu[] = {
    {0, 7, C::Bcd, "PLU_Code", 0, TRecordScale::Nearest},
    {7, 7, C::Bcd, "Link_PLU_Code", 0, TRecordScale::Nearest},
    {14, 12, C::Text, "Descriptor"},
    {30, 1, C::Bcd, "Link_Group_1"},
    {31, 1, C::Bcd, "Link_Group_2"},
    {32, 1, C::Bcd, "Link_Group_3"},
    {33, 1, C::Bit, "Taxable by Rate1", 0},
    {33, 1, C::Bit, "Taxable by Rate2", 1},
    {33, 1, C::Bit, "Taxable by Rate3", 2},
    {33, 1, C::Bit, "Taxable by Rate4", 4},
    {33, 1, C::Bit, "FD Stampable", 5},
    {33, 1, C::Bit, "Condiment Item", 6},
    {34, 1, C::Bit, "Negative Item", 0},
    {34, 1, C::Bit, "Single Item", 1},
    {34, 1, C::Bit, "Hash PLU", 2},
    {34, 1, C::Bit, "Gallonage PLU", 4},
    {34, 1, C::Bit, "Discountable", 5},
    {34, 1, C::Bit, "Compulsory Scale", 6},
    {35, 1, C::Bit, "Compulsary NonAdd", 0},
    {35, 1, C::Bit, "Compulsary Valid", 1},
    {35, 1, C::Bit, "Condiment Msg Rqrd", 2},
    {35, 1, C::Bit, "Print Red on KP", 4},
    {35, 1, C::Bit, "PLU No Print Receipt", 5},
    {35, 1, C::Bit, "PLU No Print Detail", 6},
    {36, 1, C::Bit, "No Print on Check Printer", 0},
    {36, 1, C::Bit, "Price Print", 1},
    {36, 2, C::Bits, "PluType", 4},
    {36, 1, C::Bit, "Disable Promo", 6},
    {36, 1, C::Bit, "Modify Before Z Flag", 7},
};

// One row covers the whole record: 50 single-byte key values at offsets 0 to 49, with the stride
// equal to the size so that there are no gaps.
const TRecordField macro[] = {
    {0, 1, C::BinLE, "FctnKey_", 0, TRecordScale::None, 50, 1, 1, 2},
};

// Bytes 12 to 15, between the descriptor and the pattern, are not mapped. The four pattern bytes
// are at 16 to 19 and are plain binary, so values up to 255 fit, unlike a BCD byte, which stops at
// 99.
const TRecordField functionKey[] = {
    {0, 12, C::Text, "Descriptor"},
    {16, 1, C::BinLE, "Pattern", 0, TRecordScale::None, 4, 1, 1, 0},
};

// Two repeated rows are interleaved: a slot is one mode byte followed by a two-byte report number,
// so both rows need stride 3 although their sizes are 1 and 2. Counting slots from zero, slot n
// has its mode at 1 + 3n and its report number at 2 + 3n; the last, slot 24, uses bytes 73 to 75.
// Changing the stride of one row alone would pair modes with the wrong reports.
const TRecordField stringReport[] = {
    {0, 1, C::Bit, "IRC", 0},
    {1, 1, C::Bcd, "Mode ", 0, TRecordScale::None, 25, 3, 1, 2},
    {2, 2, C::BinLESigned, "Report Number ", 0, TRecordScale::None, 25, 3, 1, 2},
};

// Same fields as stringReport, but spaced so that the two-byte report numbers start on even
// offsets. A slot takes 4 bytes, with the byte after the mode unmapped: slot n has its mode at 2 +
// 4n and its report number at 4 + 4n, so slot 24 uses 98 and 100 to 101. Byte 1 is unmapped as
// well.
const TRecordField stringReport205[] = {
    {0, 1, C::Bit, "IRC", 0},
    {2, 1, C::Bcd, "Mode ", 0, TRecordScale::None, 25, 4, 1, 2},
    {4, 2, C::BinLESigned, "Report Number ", 0, TRecordScale::None, 25, 4, 1, 2},
};

// Guest checks; amounts are signed hundredths.
const TRecordField guestCheck[] = {
    {0, 4, C::Bcd, "Check Number", 0, TRecordScale::Nearest},
    {4, 2, C::Bcd, "Table Number"},
    {6, 2, C::BinLE, "Guest Number"},
    {8, 2, C::BinLE, "Clerk Number"},
    {10, 4, C::BinLESigned, "Count", 2, Cents},
    {14, 4, C::BinLESigned, "Amount", 2, Cents},
    {18, 4, C::BinLESigned, "NonTaxTotal", 2, Cents},
    {26, 4, C::BinLESigned, "Taxable ", 2, Cents, 7, 4},
    {54, 4, C::BinLESigned, "Tax ", 2, Cents, 4, 4},
    {70, 4, C::BinLESigned, "Tax Total", 2, Cents},
    {78, 4, C::BinLESigned, "Tax Exempt ", 2, Cents, 7, 4},
    {110, 4, C::BinLESigned, "Tax Percent ", 2, Cents, 7, 4},
    {142, 4, C::BinLESigned, "Add Check ", 2, Cents, 7, 4},
    {170, 1, C::Bit, "Training", 0},
};

// The check number grows from 4 to 5 BCD bytes, and each later field moves up by one: Amount from
// 14 to 15, Training from 170 to 171. The unmapped four-byte gaps move with them, such as bytes 75
// to 78 between Tax Total and Tax Exempt.
const TRecordField guestCheck028[] = {
    {0, 5, C::Bcd, "Check Number", 0, TRecordScale::Nearest},
    {5, 2, C::Bcd, "Table Number"},
    {7, 2, C::BinLE, "Guest Number"},
    {9, 2, C::BinLE, "Clerk Number"},
    {11, 4, C::BinLESigned, "Count", 2, Cents},
    {15, 4, C::BinLESigned, "Amount", 2, Cents},
    {19, 4, C::BinLESigned, "NonTaxTotal", 2, Cents},
    {27, 4, C::BinLESigned, "Taxable ", 2, Cents, 7, 4},
    {55, 4, C::BinLESigned, "Tax ", 2, Cents, 4, 4},
    {71, 4, C::BinLESigned, "Tax Total", 2, Cents},
    {79, 4, C::BinLESigned, "Tax Exempt ", 2, Cents, 7, 4},
    {111, 4, C::BinLESigned, "Tax Percent ", 2, Cents, 7, 4},
    {143, 4, C::BinLESigned, "Add Check ", 2, Cents, 7, 4},
    {171, 1, C::Bit, "Training", 0},
};

// Keeps the 5-byte check number but leaves byte 7 unmapped after the table number, so the fields
// from Guest Number on are one byte later than in guestCheck028. This puts the four-byte amounts
// on multiples of four: Count at 12, Amount at 16, Tax Total at 72. Taxable has 7 entries of 4
// bytes from 28, ending just before Tax at 56.
const TRecordField guestCheck205[] = {
    {0, 5, C::Bcd, "Check Number", 0, TRecordScale::Nearest},
    {5, 2, C::Bcd, "Table Number"},
    {8, 2, C::BinLE, "Guest Number"},
    {10, 2, C::BinLE, "Clerk Number"},
    {12, 4, C::BinLESigned, "Count", 2, Cents},
    {16, 4, C::BinLESigned, "Amount", 2, Cents},
    {20, 4, C::BinLESigned, "NonTaxTotal", 2, Cents},
    {28, 4, C::BinLESigned, "Taxable ", 2, Cents, 7, 4},
    {56, 4, C::BinLESigned, "Tax ", 2, Cents, 4, 4},
    {72, 4, C::BinLESigned, "Tax Total", 2, Cents},
    {80, 4, C::BinLESigned, "Tax Exempt ", 2, Cents, 7, 4},
    {112, 4, C::BinLESigned, "Tax Percent ", 2, Cents, 7, 4},
    {144, 4, C::BinLESigned, "Add Check ", 2, Cents, 7, 4},
    {172, 1, C::Bit, "Training", 0},
};

// Offsets match guestCheck028, without the extra byte of guestCheck205, up to the end of Add Check
// at byte 170. The 7-byte Non Add Num is then inserted at 171, which pushes Training to 178. With
// guestCheck028 on such a record, Training would be read from the first byte of Non Add Num.
const TRecordField guestCheck223[] = {
    {0, 5, C::Bcd, "Check Number", 0, TRecordScale::Nearest},
    {5, 2, C::Bcd, "Table Number"},
    {7, 2, C::BinLE, "Guest Number"},
    {9, 2, C::BinLE, "Clerk Number"},
    {11, 4, C::BinLESigned, "Count", 2, Cents},
    {15, 4, C::BinLESigned, "Amount", 2, Cents},
    {19, 4, C::BinLESigned, "NonTaxTotal", 2, Cents},
    {27, 4, C::BinLESigned, "Taxable ", 2, Cents, 7, 4},
    {55, 4, C::BinLESigned, "Tax ", 2, Cents, 4, 4},
    {71, 4, C::BinLESigned, "Tax Total", 2, Cents},
    {79, 4, C::BinLESigned, "Tax Exempt ", 2, Cents, 7, 4},
    {111, 4, C::BinLESigned, "Tax Percent ", 2, Cents, 7, 4},
    {143, 4, C::BinLESigned, "Add Check ", 2, Cents, 7, 4},
    {171, 7, C::Bcd, "Non Add Num", 0, TRecordScale::Nearest},
    {178, 1, C::Bit, "Training", 0},
};

// Communication options: the options, a port, a device (long with its
// descriptor, short without) and the tare weights, each from the start of its part.
const TRecordField commOptions[] = {
    {0, 1, C::Bcd, "TaReg"},
    {1, 1, C::Bcd, "FirstIrc"},
    {2, 1, C::Bcd, "LastIrc"},
    {3, 1, C::Bcd, "Retries"},
    {4, 2, C::Bcd, "Store_Num"},
    {6, 1, C::Bcd, "ChkTrkReg"},
    {7, 1, C::Bcd, "ChkTrkBkupReg"},
    {11, 1, C::Bit, "MastPrntFncl", 0},
    {12, 1, C::Bit, "MastPrntTime", 0},
    {13, 1, C::Bit, "MastPrntPlu", 0},
    {14, 1, C::Bit, "MastPrntClrk", 0},
    {15, 1, C::Bit, "MastPrntCsh", 0},
    {16, 1, C::Bit, "MastPrntChk", 0},
    {17, 1, C::Bit, "MastPrntFs", 0},
    {18, 1, C::Bit, "MastPrntGrp", 0},
    {19, 1, C::Bit, "MastPrntDaily", 0},
    {20, 1, C::Bit, "MastPrntItmGrp", 0},
    {31, 1, C::Bit, "SatPrntFncl", 0},
    {32, 1, C::Bit, "SatPrntTime", 0},
    {33, 1, C::Bit, "SatPrntPlu", 0},
    {34, 1, C::Bit, "SatPrntClrk", 0},
    {35, 1, C::Bit, "SatPrntCsh", 0},
    {36, 1, C::Bit, "SatPrntChk", 0},
    {37, 1, C::Bit, "SatPrntFs", 0},
    {38, 1, C::Bit, "SatPrntGrp", 0},
    {39, 1, C::Bit, "SatPrntDaily", 0},
    {40, 1, C::Bit, "SatPrntItmGrp", 0},
};
// Offsets restart at zero, so this table must be applied at the start of a port's own block, not
// at the start of the options. The two character-format flags share byte 1, and RetrySeconds takes
// two BCD bytes, for a range of 0 to 9999.
const TRecordField commPort[] = {
    {0, 1, C::Bcd, "BaudRate"},
    {1, 1, C::Bit, "Seven Bit Chars", 0},
    {1, 1, C::Bit, "Two Stop Bits", 1},
    {2, 1, C::Bcd, "Parity"},
    {3, 1, C::Bcd, "Device"},
    {4, 2, C::Bcd, "RetrySeconds"},
    {6, 1, C::Bcd, "PrinterType"},
    {7, 1, C::Bcd, "PreFeeds"},
    {8, 1, C::Bcd, "PostFeeds"},
    {9, 1, C::Bcd, "MaxLines"},
};
// The 12-byte descriptor comes first, so the four routing bytes are at 12 to 15 and a long device
// spans 16 bytes.
const TRecordField longDevice[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 1, C::Bcd, "Register"},
    {13, 1, C::Bcd, "Port"},
    {14, 1, C::Bcd, "Backup Register"},
    {15, 1, C::Bcd, "Backup Port"},
};
// Holds the same four routing fields in the same order as longDevice, each 12 bytes lower because
// there is no descriptor. Keep the two tables in step when a routing field changes.
const TRecordField shortDevice[] = {
    {0, 1, C::Bcd, "Register"},
    {1, 1, C::Bcd, "Port"},
    {2, 1, C::Bcd, "Backup Register"},
    {3, 1, C::Bcd, "Backup Port"},
};
// Twenty two-byte BCD weights fill 40 bytes. With two decimals, the digits 0125 stand for 1.25,
// and the largest weight is 99.99.
const TRecordField tareWeights[] = {
    {0, 2, C::Bcd, "Tare Weight ", 2, TRecordScale::Nearest, 20, 2, 1, 2},
};

// The 130 numbers of 7 bytes each fill 910 bytes. The final value is 3 here, where the lists with
// a two-digit count use 2, because this count needs three digits.
const TRecordField nlu[] = {
    {0, 7, C::Bcd, "NluNumber", 0, TRecordScale::Nearest, 130, 7, 1, 3},
};

// Both lists use 3-byte slots of which only the first byte is mapped here. The 48 string slots
// take 48 * 3 = 144 bytes, which is where the macro list begins; its 40 slots run to byte 263,
// with the last macro number at 261. A change to the first count or stride also moves the second
// offset.
const TRecordField timeSchedule[] = {
    {0, 1, C::Bcd, "String_Num", 0, TRecordScale::None, 48, 3, 1, 2},
    {144, 1, C::Bcd, "Macro_Num", 0, TRecordScale::None, 40, 3, 1, 2},
};

// A single BCD byte limits the age to 0 to 99.
const TRecordField ageVerif[] = {
    {0, 1, C::Bcd, "Age"},
};

// Encodings are mixed, so the codec matters as much as the offset. The rate is BCD with three
// decimals, so the digits 008250 mean 8.250, while the two amounts are little-endian binary with
// two decimals, so bytes E8 03 00 00 are 1000 and mean 10.00. The 60 two-byte breaks start at 14
// and end at 133, directly before No Repeat Ttl at 134. The break slots are a fixed block, so the
// totals stay at 134 and 138 however many breaks are in use.
const TRecordField tax[] = {
    {0, 3, C::Bcd, "Rate", 3, TRecordScale::Nearest},
    {3, 1, C::BinLE, "GST Type"},
    {4, 4, C::BinLE, "First Tax Amt", 2, TRecordScale::Nearest},
    {8, 4, C::BinLE, "No Tax Amt", 2, TRecordScale::Nearest},
    {12, 1, C::Bcd, "Num of No Repeat"},
    {13, 1, C::Bcd, "Num of Repeat"},
    {14, 2, C::BinLE, "Break ", 0, TRecordScale::Nearest, 60, 2, 1, 2},
    {134, 4, C::BinLE, "No Repeat Ttl"},
    {138, 4, C::BinLE, "Repeat Ttl"},
};

// P-mode options; "PluOvrd" (bit 0 of byte 12, set when the option is off) is converted in code.

const TRecordField pMode[] = {
    {0, 1, C::Bit, "OpenCshDrwr", 0},
    {0, 1, C::Bit, "CashDecl", 1},
    {0, 1, C::Bit, "SignOffReq", 2},
    {1, 1, C::Bit, "PostTender", 0},
    {1, 1, C::Bit, "NegSales", 1},
    {1, 1, C::Bit, "OpenDrwrSignOnOff", 2},
    {2, 1, C::Bit, "DrwrOpenAlarm", 0},
    {2, 1, C::Bit, "ReqDrwrClose", 1},
    {2, 1, C::Bit, "AutoClear", 2},
    {3, 1, C::Bcd, "OpenDrwrWarn"},
    {4, 2, C::Bits, "ClrkSignOn", 0},
    {4, 1, C::Bit, "Clerks", 2},
    {5, 1, C::Bcd, "PushButton"},
    {6, 1, C::BinLE, "PercentCalcRound"},
    {7, 1, C::BinLE, "SpltPrcRound"},
    {8, 1, C::Bit, "NonAddHashRpt", 0},
    {8, 1, C::Bit, "NonAddHashSls", 1},
    {9, 1, C::Bcd, "MaxDigits"},
    {10, 1, C::Bit, "DirectMult", 0},
    {10, 1, C::Bit, "SplitPricing", 1},
    {10, 1, C::Bit, "MultDgtMult", 2},
    {11, 1, C::Bit, "PluSize", 0},
    {11, 1, C::Bit, "PluModfr", 1},
    {11, 1, C::Bit, "SizeModfr", 2},
    {12, 1, C::Bit, "SizeModfrPlu", 1},
    {12, 1, C::Bit, "SizeModfrOvrd", 2},
    {13, 1, C::Bit, "TMSendKitchen", 0},
    {13, 1, C::Bit, "TMCashDrwrOpen", 1},
    {14, 1, C::Bit, "ValidationSensor", 0},
    {14, 1, C::Bit, "PaperEndSensor", 1},
    {15, 4, C::Bcd, "CashInDrwrLmt", 2, TRecordScale::Nearest},
    {19, 2, C::Bcd, "StdLaborRate"},
    {21, 2, C::Bcd, "TrainPassword"},
    {23, 1, C::Bit, "KeysBeep", 0},
    {23, 1, C::Bit, "CodeEntryDescriptor", 1},
    {23, 1, C::Bit, "CodeChargeKey", 2},
    {24, 1, C::Bit, "EatInBeforTender", 0},
    {25, 4, C::Bcd, "CheckHalo2"},
    {29, 1, C::Bcd, "DefaultSize"},
    {30, 1, C::Bcd, "DefaultMode"},
};

// Differs from pMode only by SwedishRound, which takes bit 2 of byte 8. No offset moves, and bit 0
// of byte 12 has no row here either.
const TRecordField pMode223[] = {
    {0, 1, C::Bit, "OpenCshDrwr", 0},
    {0, 1, C::Bit, "CashDecl", 1},
    {0, 1, C::Bit, "SignOffReq", 2},
    {1, 1, C::Bit, "PostTender", 0},
    {1, 1, C::Bit, "NegSales", 1},
    {1, 1, C::Bit, "OpenDrwrSignOnOff", 2},
    {2, 1, C::Bit, "DrwrOpenAlarm", 0},
    {2, 1, C::Bit, "ReqDrwrClose", 1},
    {2, 1, C::Bit, "AutoClear", 2},
    {3, 1, C::Bcd, "OpenDrwrWarn"},
    {4, 2, C::Bits, "ClrkSignOn", 0},
    {4, 1, C::Bit, "Clerks", 2},
    {5, 1, C::Bcd, "PushButton"},
    {6, 1, C::BinLE, "PercentCalcRound"},
    {7, 1, C::BinLE, "SpltPrcRound"},
    {8, 1, C::Bit, "NonAddHashRpt", 0},
    {8, 1, C::Bit, "NonAddHashSls", 1},
    {8, 1, C::Bit, "SwedishRound", 2},
    {9, 1, C::Bcd, "MaxDigits"},
    {10, 1, C::Bit, "DirectMult", 0},
    {10, 1, C::Bit, "SplitPricing", 1},
    {10, 1, C::Bit, "MultDgtMult", 2},
    {11, 1, C::Bit, "PluSize", 0},
    {11, 1, C::Bit, "PluModfr", 1},
    {11, 1, C::Bit, "SizeModfr", 2},
    {12, 1, C::Bit, "SizeModfrPlu", 1},
    {12, 1, C::Bit, "SizeModfrOvrd", 2},
    {13, 1, C::Bit, "TMSendKitchen", 0},
    {13, 1, C::Bit, "TMCashDrwrOpen", 1},
    {14, 1, C::Bit, "ValidationSensor", 0},
    {14, 1, C::Bit, "PaperEndSensor", 1},
    {15, 4, C::Bcd, "CashInDrwrLmt", 2, TRecordScale::Nearest},
    {19, 2, C::Bcd, "StdLaborRate"},
    {21, 2, C::Bcd, "TrainPassword"},
    {23, 1, C::Bit, "KeysBeep", 0},
    {23, 1, C::Bit, "CodeEntryDescriptor", 1},
    {23, 1, C::Bit, "CodeChargeKey", 2},
    {24, 1, C::Bit, "EatInBeforTender", 0},
    {25, 4, C::Bcd, "CheckHalo2"},
    {29, 1, C::Bcd, "DefaultSize"},
    {30, 1, C::Bcd, "DefaultMode"},
};

// Adds flags to pMode223 in bit 2 of byte 13 and in bits 1 and 2 of byte 24, then inserts the
// 3-byte NonTaxAmt at 25. That insertion moves CheckHalo2 from 25 to 28, DefaultSize from 29 to 32
// and DefaultMode from 30 to 33. An edit to a shared option has to be repeated in all three P-mode
// tables, using the shifted offsets here for the last three fields.
const TRecordField pMode231[] = {
    {0, 1, C::Bit, "OpenCshDrwr", 0},
    {0, 1, C::Bit, "CashDecl", 1},
    {0, 1, C::Bit, "SignOffReq", 2},
    {1, 1, C::Bit, "PostTender", 0},
    {1, 1, C::Bit, "NegSales", 1},
    {1, 1, C::Bit, "OpenDrwrSignOnOff", 2},
    {2, 1, C::Bit, "DrwrOpenAlarm", 0},
    {2, 1, C::Bit, "ReqDrwrClose", 1},
    {2, 1, C::Bit, "AutoClear", 2},
    {3, 1, C::Bcd, "OpenDrwrWarn"},
    {4, 2, C::Bits, "ClrkSignOn", 0},
    {4, 1, C::Bit, "Clerks", 2},
    {5, 1, C::Bcd, "PushButton"},
    {6, 1, C::BinLE, "PercentCalcRound"},
    {7, 1, C::BinLE, "SpltPrcRound"},
    {8, 1, C::Bit, "NonAddHashRpt", 0},
    {8, 1, C::Bit, "NonAddHashSls", 1},
    {8, 1, C::Bit, "SwedishRound", 2},
    {9, 1, C::Bcd, "MaxDigits"},
    {10, 1, C::Bit, "DirectMult", 0},
    {10, 1, C::Bit, "SplitPricing", 1},
    {10, 1, C::Bit, "MultDgtMult", 2},
    {11, 1, C::Bit, "PluSize", 0},
    {11, 1, C::Bit, "PluModfr", 1},
    {11, 1, C::Bit, "SizeModfr", 2},
    {12, 1, C::Bit, "SizeModfrPlu", 1},
    {12, 1, C::Bit, "SizeModfrOvrd", 2},
    {13, 1, C::Bit, "TMSendKitchen", 0},
    {13, 1, C::Bit, "TMCashDrwrOpen", 1},
    {13, 1, C::Bit, "AutoScale", 2},
    {14, 1, C::Bit, "ValidationSensor", 0},
    {14, 1, C::Bit, "PaperEndSensor", 1},
    {15, 4, C::Bcd, "CashInDrwrLmt", 2, TRecordScale::Nearest},
    {19, 2, C::Bcd, "StdLaborRate"},
    {21, 2, C::Bcd, "TrainPassword"},
    {23, 1, C::Bit, "KeysBeep", 0},
    {23, 1, C::Bit, "CodeEntryDescriptor", 1},
    {23, 1, C::Bit, "CodeChargeKey", 2},
    {24, 1, C::Bit, "EatInBeforTender", 0},
    {24, 1, C::Bit, "DiscOnlyNewOnGC", 1},
    {24, 1, C::Bit, "WhenChargeTax", 2},
    {25, 3, C::Bcd, "NonTaxAmt", 2, TRecordScale::Nearest},
    {28, 4, C::Bcd, "CheckHalo2"},
    {32, 1, C::Bcd, "DefaultSize"},
    {33, 1, C::Bcd, "DefaultMode"},
};

// S-mode options; the passwords are converted in code.

const TRecordField sMode[] = {
    {0, 1, C::Bit, "Reset GSGT", 0},
    {0, 1, C::Bit, "Prnt GSGT", 1},
    {1, 1, C::Bit, "Reset NSGT", 0},
    {1, 1, C::Bit, "Prnt NSGT", 1},
    {1, 1, C::Bit, "Add Tax Ttls", 2},
    {2, 1, C::Bit, "Reset NgSGT", 0},
    {2, 1, C::Bit, "Prnt NgSGT", 1},
    {3, 1, C::Bit, "Prnt GT On X", 0},
    {3, 1, C::Bit, "PLU Desc Sent", 1},
    {3, 1, C::Bit, "Stop Polling", 2},
    {4, 1, C::Bit, "Reset Z Counter", 0},
    {4, 1, C::Bit, "Rest Cons Num", 1},
    {5, 1, C::Bit, "Subtract VAT tax", 0},
    {5, 1, C::Bit, "Dollar Entry", 1},
    {6, 1, C::Bit, "AddChk ConsNum", 0},
    {6, 1, C::Bit, "Time Period", 1},
    {7, 1, C::Bit, "Void Mode", 0},
    {7, 1, C::Bit, "Void Mode To Gt", 1},
    {8, 1, C::Bit, "Time Format", 0},
    {8, 1, C::Bit, "Date Prog", 1},
    {8, 1, C::Bit, "Clrk Time Detail", 2},
    {9, 2, C::Bits, "Dec Pos", 0},
    {10, 1, C::Bit, "KP Sls Ttl", 0},
    {10, 1, C::Bit, "KP Comm Mode", 1},
    {10, 1, C::Bit, "KP Send Subttl", 2},
    {11, 1, C::Bit, "KV Sls Ttl", 0},
    {11, 1, C::Bit, "KV Comm Mode", 1},
    {11, 1, C::Bit, "KV Send Subttl", 2},
    {12, 1, C::Bit, "Void Mode KP/KV", 0},
    {12, 1, C::Bit, "TM Prnt", 1},
    {12, 1, C::Bit, "Prnt Trn Ttl", 2},
    {13, 1, C::Bit, "PLU by Range", 0},
    {13, 2, C::Bits, "PLU Price Type", 1},
    {14, 1, C::Bit, "Clrk Rpt Opn Chks", 0},
    {14, 1, C::Bit, "SoftChk is Stub", 1},
    {14, 1, C::Bit, "Prnt Chks Pd", 2},
};

// The four added flags are listed at the end although they belong to bytes 2, 4, 5 and 7. This
// works because a row carries its own offset and does not depend on the row before it. Each uses
// bit 2, which sMode leaves unmapped in those bytes, so no existing field moves. PLU Price Type
// takes bits 1 and 2 of byte 13, beside PLU by Range in bit 0.
const TRecordField sMode223[] = {
    {0, 1, C::Bit, "Reset GSGT", 0},
    {0, 1, C::Bit, "Prnt GSGT", 1},
    {1, 1, C::Bit, "Reset NSGT", 0},
    {1, 1, C::Bit, "Prnt NSGT", 1},
    {1, 1, C::Bit, "Add Tax Ttls", 2},
    {2, 1, C::Bit, "Reset NgSGT", 0},
    {2, 1, C::Bit, "Prnt NgSGT", 1},
    {3, 1, C::Bit, "Prnt GT On X", 0},
    {3, 1, C::Bit, "PLU Desc Sent", 1},
    {3, 1, C::Bit, "Stop Polling", 2},
    {4, 1, C::Bit, "Reset Z Counter", 0},
    {4, 1, C::Bit, "Rest Cons Num", 1},
    {5, 1, C::Bit, "Subtract VAT tax", 0},
    {5, 1, C::Bit, "Dollar Entry", 1},
    {6, 1, C::Bit, "AddChk ConsNum", 0},
    {6, 1, C::Bit, "Time Period", 1},
    {7, 1, C::Bit, "Void Mode", 0},
    {7, 1, C::Bit, "Void Mode To Gt", 1},
    {8, 1, C::Bit, "Time Format", 0},
    {8, 1, C::Bit, "Date Prog", 1},
    {8, 1, C::Bit, "Clrk Time Detail", 2},
    {9, 2, C::Bits, "Dec Pos", 0},
    {10, 1, C::Bit, "KP Sls Ttl", 0},
    {10, 1, C::Bit, "KP Comm Mode", 1},
    {10, 1, C::Bit, "KP Send Subttl", 2},
    {11, 1, C::Bit, "KV Sls Ttl", 0},
    {11, 1, C::Bit, "KV Comm Mode", 1},
    {11, 1, C::Bit, "KV Send Subttl", 2},
    {12, 1, C::Bit, "Void Mode KP/KV", 0},
    {12, 1, C::Bit, "TM Prnt", 1},
    {12, 1, C::Bit, "Prnt Trn Ttl", 2},
    {13, 1, C::Bit, "PLU by Range", 0},
    {13, 2, C::Bits, "PLU Price Type", 1},
    {14, 1, C::Bit, "Clrk Rpt Opn Chks", 0},
    {14, 1, C::Bit, "SoftChk is Stub", 1},
    {14, 1, C::Bit, "Prnt Chks Pd", 2},
    {2, 1, C::Bit, "PrintSBTL", 2},
    {4, 1, C::Bit, "SkipAutoFeed", 2},
    {5, 1, C::Bit, "ScanCheckNum", 2},
    {7, 1, C::Bit, "OneVoid", 2},
};

// Print options; the inverted flags are converted in code.
const TRecordField print[] = {
    {0, 1, C::Bit, "SubtotalReceipt", 1},
    {0, 1, C::Bit, "TaxLastItems", 2},
    {1, 1, C::Bit, "VATTAX", 0},
    {1, 1, C::Bit, "TaxableTotal", 1},
    {2, 1, C::Bit, "ItemizeTaxAmt", 0},
    {3, 1, C::Bit, "Abbreviated", 0},
    {3, 1, C::Bit, "AbbreviatedReport", 1},
    {4, 1, C::Bit, "LaborCost", 0},
    {5, 1, C::Bit, "ClerkwFinancial", 0},
    {5, 1, C::Bit, "PLUwFinancial", 1},
    {5, 1, C::Bit, "GroupwFinancial", 2},
    {6, 1, C::Bit, "AveItempCust", 0},
    {6, 1, C::Bit, "AveAmtpCust", 1},
    {6, 1, C::Bit, "AveAmtpItem", 2},
    {8, 1, C::Bit, "SubtotalKey", 0},
    {9, 1, C::Bit, "TenderFinal", 0},
    {9, 1, C::Bit, "TenderCheck", 1},
    {10, 1, C::Bit, "DateFormat", 0},
    {11, 1, C::Bit, "PrtSalesPercent", 0},
    {11, 1, C::Bit, "PrtCashMediaTotals", 1},
    {12, 1, C::Bit, "MultValid", 0},
    {12, 1, C::Bit, "MultReceipt", 1},
    {13, 1, C::Bit, "StubBuffReceipts", 0},
    {14, 1, C::Bit, "Logo", 0},
    {14, 1, C::Bit, "Postamble", 1},
    {14, 1, C::Bit, "Preamble", 2},
    {15, 1, C::Bit, "ZeroTotals", 0},
    {15, 1, C::Bit, "PLUCode", 1},
    {16, 1, C::Bit, "TimeWorked", 0},
    {16, 1, C::Bit, "TimeFormat", 1},
    {16, 1, C::Bit, "SecretCode", 2},
    {17, 1, C::Bcd, "LineFeedCount"},
    {18, 1, C::Bit, "LinkedGroups", 0},
    {18, 1, C::Bit, "PromoWaste", 1},
    {18, 1, C::Bit, "ItemUsage", 2},
    {19, 1, C::Bit, "Modifier", 0},
    {19, 1, C::Bit, "SizeDescriptor", 1},
    {20, 1, C::Bit, "TotalItemsReceipt", 0},
    {20, 1, C::Bit, "TotalItemsDetail", 1},
    {22, 1, C::Bit, "TaxExempt", 0},
    {23, 1, C::Bit, "KitchOrderNum", 0},
    {23, 1, C::Bit, "AddCheck", 2},
    {24, 1, C::Bit, "ConsecNumber", 1},
    {25, 1, C::Text, "CurrencySymbol"},
    {26, 1, C::Text, "Currency1Symbol"},
    {27, 1, C::Text, "Currency2Symbol"},
    {28, 1, C::Bit, "GroupKPKV", 0},
    {28, 1, C::Bit, "DriveThru", 2},
};
// Offsets continue in the numbering of the print table, whose last mapped byte is 28, instead of
// restarting at zero as the port and device tables do. They therefore count from the start of the
// print options, not from the first port byte.
const TRecordField printPorts[] = {
    {30, 1, C::Bcd, "RemotePrinterPort"},
    {31, 1, C::Bcd, "SlipPort"},
};

} // namespace

// The constants from here on give the tables in the unnamed namespace names that can be used
// outside it. A const at namespace scope has internal linkage unless it was already declared
// extern, so a new layout also needs such a declaration in the header. No row count is written
// here, so adding a row to a table needs no change to its constant.
const TRecordLayout kPrintRecord = print;
const TRecordLayout kPrintPorts = printPorts;
const TRecordLayout kPModeRecord = pMode;
const TRecordLayout kPMode223Record = pMode223;
const TRecordLayout kPMode231Record = pMode231;
const TRecordLayout kSModeRecord = sMode;
const TRecordLayout kSMode223Record = sMode223;
const TRecordLayout kPluRecord = plu;
const TRecordLayout kAgeVerifRecord = ageVerif;
const TRecordLayout kNluRecord = nlu;
// This layout and the four that follow describe separate parts of the communication options, so
// each has to be given the start of its own part.
const TRecordLayout kCommOptionsRecord = commOptions;
const TRecordLayout kCommPortRecord = commPort;
const TRecordLayout kLongDeviceRecord = longDevice;
const TRecordLayout kShortDeviceRecord = shortDevice;
const TRecordLayout kTareRecord = tareWeights;
// The four guest check layouts disagree from byte 4 onwards, so they cannot stand in for one
// another even for the leading fields.
const TRecordLayout kGuestCheckRecord = guestCheck;
const TRecordLayout kGuestCheck028Record = guestCheck028;
const TRecordLayout kGuestCheck205Record = guestCheck205;
const TRecordLayout kGuestCheck223Record = guestCheck223;
const TRecordLayout kStringReportRecord = stringReport;
const TRecordLayout kStringReport205Record = stringReport205;
const TRecordLayout kFunctionKeyRecord = functionKey;
const TRecordLayout kMacroRecord = macro;
const TRecordLayout kTimeScheduleRecord = timeSchedule;
const TRecordLayout kTaxRecord = tax;
// For group records the two layouts agree up to byte 12 and differ by one byte after it, so a
// wrong choice still yields a correct descriptor and flags but wrong devices.
const TRecordLayout kGroupRecord = group;
const TRecordLayout kGroup237Record = group237;
const TRecordLayout kCashierRecord = cashier;

} // namespace sam6500
