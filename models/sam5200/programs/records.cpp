/*
 * Ties the bytes of the SAM5200 register records to table columns. Each row gives a byte position,
 * a width, a codec and a column name; a fifth value is the bit number of a flag or the decimal
 * places of a number, and further values repeat the field by count and stride. Nothing is
 * converted here: the rows are constant data. Field groups that recur at other offsets are macros,
 * so related layouts share one list. Some bytes have no row because program classes convert them
 * in code. The TRecordLayout constants at the end make the tables reachable from outside.
 */
#include "models/sam5200/programs/records.h"

#include <array>

#include "models/sam5200/programs/descriptor_names.h"

namespace sam5200 {

namespace {

using C = TRecordCodec;
// Short name for the rounding of scaled numbers, needed before the macros that use it expand. A
// tie goes to the even neighbour: with two decimal places 0.125 becomes 12 and 0.135 becomes 14.
constexpr TRecordScale Even = TRecordScale::HalfEven;

// Bytes 12, 16 and 17 have no row. The code has three bytes, so 16,777,215 is the largest number
// its place can hold. Its row uses designated initializers to reach Secret without spelling out
// the members between, and C++ does not allow mixing them with positional values in one row.
const TRecordField clerk[] = {
    {0, 12, C::TextHigh, "Description"},
    {.Pos = 13, .Len = 3, .Codec = C::BinLE, .Column = "Code", .Secret = true},
    {18, 1, C::BinLE, "Status"},
};

// The longer description moves everything behind it: the code takes bytes 19 to 22, one byte more
// than in the plain record, and the status sits at 24. Bytes 18 and 23 have no row.
const TRecordField mclerk[] = {
    {0, 18, C::TextHigh, "Description"},
    {.Pos = 19, .Len = 4, .Codec = C::BinLE, .Column = "Code", .Secret = true},
    {24, 1, C::BinLE, "Status"},
};

// Six flags in the single byte At. The rows repeat the position and differ only in the bit, so two
// rows with the same bit would claim the same place. The list has no comma at its end; the table
// using it supplies one if more rows follow.
#define SAM5200_GROUP_FLAGS(At)                                                                    \
    {At, 1, C::Bit, "Add To Group Ttl", 0}, {At, 1, C::Bit, "Send To KP", 1}, {At, 1, C::Bit, "KP Port 1", 2}, \
        {At, 1, C::Bit, "KP Port 2", 3}, {At, 1, C::Bit, "KP Port Rcpt", 4}, {At, 1, C::Bit, "Print Red on KP", 5}

// The flags follow the 13 description bytes directly, at byte 13.
const TRecordField group[] = {{0, 13, C::TextHigh, "Description"}, SAM5200_GROUP_FLAGS(13)};
// Here the flags do not follow directly: the description ends at byte 17, the flags are at 19, and
// byte 18 has no row.
const TRecordField mgroup[] = {{0, 18, C::TextHigh, "Description"}, SAM5200_GROUP_FLAGS(19)};

// The price is a whole number of hundredths, low byte first: 1.50 becomes 150, bytes 96 00 00 00
// at 12 to 15. The status repeats five times at a stride of one byte, filling bytes 16 to 20.
const TRecordField functionKeys[] = {
    {0, 12, C::TextHigh, "Description"},
    {12, 4, C::BinLE, "Price", 2, Even},
    {16, 1, C::BinLE, "Status", 0, TRecordScale::None, 5, 1, 0},
};

// Unlike the M clerk and M group records, this one has no spare byte after the description: the
// price starts at 18, and the five status bytes run from 22 to 26.
const TRecordField mfunctionKeys[] = {
    {0, 18, C::TextHigh, "Description"},
    {18, 4, C::BinLE, "Price", 2, Even},
    {22, 1, C::BinLE, "Status", 0, TRecordScale::None, 5, 1, 0},
};

// Takes four bytes from At: three full bytes of eight flags, then bits 0 to 2 of the fourth. The
// field after it must start at At + 4, as the auto tare does at 20 in the plain record and at 34
// in the M record.
#define SAM5200_PLU_FLAGS(At)                                                                      \
    {At, 1, C::Bit, "Preset", 0}, {At, 1, C::Bit, "Preset Override", 1}, {At, 1, C::Bit, "Tax 1", 2},         \
        {At, 1, C::Bit, "Tax 2", 3}, {At, 1, C::Bit, "Tax 3", 4}, {At, 1, C::Bit, "Tax 4", 5},                \
        {At, 1, C::Bit, "Food Stamp Item", 6}, {At, 1, C::Bit, "Negative Item", 7},                          \
        {At + 1, 1, C::Bit, "Hash", 0}, {At + 1, 1, C::Bit, "Single Item", 1},                                \
        {At + 1, 1, C::Bit, "NonAdd No Comp", 2}, {At + 1, 1, C::Bit, "Gallonage", 3},                        \
        {At + 1, 1, C::Bit, "Inventory", 4}, {At + 1, 1, C::Bit, "Disable", 5},                               \
        {At + 1, 1, C::Bit, "Scalable", 6}, {At + 1, 1, C::Bit, "AutoScale", 7},                              \
        {At + 2, 1, C::Bit, "Condiment", 0}, {At + 2, 1, C::Bit, "Condiment Reqd", 1},                        \
        {At + 2, 1, C::Bit, "Print on Receipt", 2}, {At + 2, 1, C::Bit, "Print on Display", 3},               \
        {At + 2, 1, C::Bit, "Print on Check", 4}, {At + 2, 1, C::Bit, "Price on Receipt", 5},                 \
        {At + 2, 1, C::Bit, "Price on Check", 6}, {At + 2, 1, C::Bit, "Disable Promo", 7},                    \
        {At + 3, 1, C::Bit, "Non Reset Ctr", 0}, {At + 3, 1, C::Bit, "Mgr Preset Over", 1},                   \
        {At + 3, 1, C::Bit, "Print on Journal", 2}

// Description and price have no rows, since the PLU class places them itself through DescriptionAt
// and PriceAt. A row added for either would give its bytes two writers. The two-byte PLU codes end
// at 65,535.
const TRecordField plu[] = {
    {13, 1, C::BinLE, "Group 1"},
    {14, 1, C::BinLE, "Group 2"},
    {15, 1, C::BinLE, "Group 3"},
    SAM5200_PLU_FLAGS(16),
    {20, 1, C::BinLE, "Auto Tare"},
    {21, 2, C::BinLE, "PLU Code"},
    {23, 2, C::BinLE, "Link PLU Code"},
    {25, 1, C::BinLE, "MixMatch"},
};

// The eight-byte code comes first here, which pushes the groups to byte 27 and leaves bytes 8 to
// 26 without a row. The link code has the same width and codec as the PLU code, so both can hold
// the same range.
const TRecordField mplu[] = {
    {0, 8, C::TwoHalf, "PLU Code"},
    {27, 1, C::BinLE, "Group 1"},
    {28, 1, C::BinLE, "Group 2"},
    {29, 1, C::BinLE, "Group 3"},
    SAM5200_PLU_FLAGS(30),
    {34, 1, C::BinLE, "Auto Tare"},
    {35, 8, C::TwoHalf, "Link PLU Code"},
    {43, 1, C::BinLE, "MixMatch"},
};

// The count uses the signed codec, unlike the prices, so stock below zero can be carried: -1.50 is
// scaled to -150.
const TRecordField pluStock[] = {
    {0, 2, C::BinLE, "PLU Code"},
    {2, 4, C::BinLESigned, "Count", 2, Even},
};

// Only the width of the code differs from the plain record; it moves the count from byte 2 to byte
// 8.
const TRecordField mpluStock[] = {
    {0, 8, C::TwoHalf, "PLU Code"},
    {8, 4, C::BinLESigned, "Count", 2, Even},
};

// The print-option fields every layout shares, up to byte 19.
#define SAM5200_PRINT_FIELDS                                                                       \
    {0, 1, C::Bit, "TtlsOnClerkRpt", 0}, {0, 1, C::Bit, "PrnTaxSymbol", 1}, {0, 1, C::Bit, "PrnVDRtnOnRpt", 2}, \
        {0, 1, C::Bit, "PrnAudOnRpt", 3}, {1, 1, C::Bit, "ZeroSkipOnFinRpt", 0},                              \
        {1, 1, C::Bit, "ZeroSkipOnClrkRpt", 1}, {1, 1, C::Bit, "PrnClrkAfterFin", 2},                         \
        {1, 1, C::Bit, "PrnSaleItemNo", 3}, {2, 1, C::Bit, "PrnPluWithZero", 0},                              \
        {2, 1, C::Bit, "PrnSTWhenPressed", 1}, {2, 1, C::Bit, "PrnPrcntSaleOnPlu", 2},                        \
        {2, 1, C::Bit, "PrnConsNo", 3}, {3, 1, C::Bit, "PrnDate", 0}, {3, 1, C::Bit, "PrnTime", 1},          \
        {3, 1, C::Bit, "PrnMachineNo", 2}, {3, 1, C::Bit, "PrnClerkName", 3},                                 \
        {4, 1, C::Text, "HomeCurrencySymbl"}, {5, 1, C::Bit, "PrnZCounter", 0},                               \
        {6, 1, C::Bit, "PrnRcptSignOnOff", 0}, {6, 1, C::Bit, "PrnGTOnX", 1}, {6, 1, C::Bit, "PrnGTOnZ", 2},  \
        {7, 1, C::Bit, "PrnGrossOnX", 0}, {7, 1, C::Bit, "PrnGrossOnZ", 1}, {7, 1, C::Bit, "PrnST_WOTax", 2}, \
        {7, 1, C::Bit, "CombineTaxAmt", 3}, {8, 1, C::Bit, "PrnTaxAmt", 0}, {8, 1, C::Bit, "PrnTaxableTTL", 1}, \
        {8, 1, C::Bit, "PrnTaxRate", 2}, {8, 1, C::Bit, "VATBreakDown", 3}, {8, 1, C::Bit, "PrnTMTitle", 4},  \
        {10, 1, C::Text, "Conv1"}, {11, 1, C::Text, "Conv2"}, {12, 1, C::Text, "Conv3"},                      \
        {13, 1, C::Text, "Conv4"}, {14, 1, C::Bit, "PrnKPIndexOnRcpt", 0}, {14, 1, C::Bit, "PrnPriceOnKP", 1}, \
        {14, 1, C::Bit, "SendKPInVoidMode", 2}, {14, 1, C::Bit, "SendKPInTrainMode", 3},                      \
        {15, 1, C::Bit, "CombineItemsOnKP", 0}, {15, 1, C::Bit, "ConsolOnChkTrk", 1},                         \
        {16, 1, C::BinLE, "VolumeUnit"}, {17, 1, C::Bit, "PrnPreamble", 0}, {17, 1, C::Bit, "PrnPostamble", 1}, \
        {17, 1, C::Bit, "PrnPreambleOnGC", 2}, {17, 1, C::Bit, "PrnPostambleOnGC", 3},                        \
        {17, 1, C::Bit, "NotPrnOnJrnl", 4}, {18, 1, C::Bit, "PrnAveItemCust", 0},                             \
        {18, 1, C::Bit, "PrnAveCostCust", 1}, {18, 1, C::Bit, "PrnBufRcpt", 2},                               \
        {18, 1, C::Bit, "PriorityPrnByGpKP", 3}, {19, 1, C::Bit, "PrnPluNoOnRcpt", 0},                        \
        {19, 1, C::Bit, "PrePrnLogo", 2}, {19, 1, C::Bit, "PostPrnLogo", 3}, {19, 1, C::Bit, "PreLogo", 4},  \
        {19, 1, C::Bit, "PostLogo", 5}, {19, 1, C::Bit, "PrePrnLogoOnGC", 6}, {19, 1, C::Bit, "PostPrnLogoOnGC", 7}

// Byte 22 from bit First: the five flags that move up one bit in firmware 2.7.
#define SAM5200_PRINT_BYTE22(First)                                                                \
    {22, 1, C::Bit, "NotPrnPollRpt", First}, {22, 1, C::Bit, "PrnPluNoOnPluRpt", First + 1},                   \
        {22, 1, C::Bit, "GTMethod", First + 2}, {22, 1, C::Bit, "SendOrderToKPatST", First + 3},              \
        {22, 1, C::Bit, "PrnDateOnHardChk", First + 4}

// Bytes 23 to 26 keep their places in the three print layouts. Rows for byte 27 stay out of this
// list because the layouts disagree about that byte.
#define SAM5200_PRINT_TAIL                                                                         \
    {23, 1, C::Bit, "JrnlIsNormal", 0}, {23, 1, C::Bit, "JrnlIsReverse", 1}, {23, 1, C::Bit, "JrnlIsOff", 2},  \
        {24, 1, C::BinLE, "NoPreFeedLines"}, {25, 1, C::BinLE, "NoPostFeedLines"},                            \
        {26, 1, C::Bit, "PrntLastTaxOnly", 0}

// Bytes 9, 20 and 21 and bit 1 of byte 19 have no row in any print layout.
const TRecordField print[] = {SAM5200_PRINT_FIELDS, SAM5200_PRINT_BYTE22(0), SAM5200_PRINT_TAIL};
// OpenChkTotOnFin takes the whole of byte 27 here, not a single bit.
const TRecordField print24[] = {SAM5200_PRINT_FIELDS, SAM5200_PRINT_BYTE22(0), SAM5200_PRINT_TAIL,
                                {27, 1, C::BinLE, "OpenChkTotOnFin"}};
// Byte 27 now holds two flags, so OpenChkTotOnFin must be a bit row; the whole-byte row of print24
// would cover PrntPLUBeforeFin as well. With First at 1 the flags of byte 22 take bits 1 to 5, and
// bit 0 has no row.
const TRecordField print27[] = {SAM5200_PRINT_FIELDS,
                                SAM5200_PRINT_BYTE22(1),
                                SAM5200_PRINT_TAIL,
                                {27, 1, C::Bit, "OpenChkTotOnFin", 0},
                                {27, 1, C::Bit, "PrntPLUBeforeFin", 1},
                                {28, 1, C::BinLE, "NumRcptCopies"},
                                {29, 1, C::Bit, "PrintExpDate", 1},
                                {29, 1, C::Bit, "MaskCreditCard", 0}};

// Shared by the three system option layouts, so a change here moves a field in each of them. Bytes
// 2, 18 to 21, 23, 26, 28 and 29 have no row. Rows for byte 31 on belong to the single layouts.
#define SAM5200_SYS_FIELDS                                                                         \
    {0, 1, C::Bit, "BeeperActive", 0}, {0, 1, C::Bit, "RealClerkKey", 1}, {1, 1, C::BinLE, "Clock Entry"},     \
        {3, 1, C::Bit, "PopUp", 0}, {3, 1, C::Bit, "DrawerShut", 1}, {3, 1, C::Bit, "DrawerOpenAlarm", 2},    \
        {4, 1, C::BinLE, "DrawerOpenTime"}, {5, 1, C::Bit, "AllowPostTender", 0},                             \
        {5, 1, C::Bit, "OpenOnPost", 1}, {5, 1, C::Bit, "MultipleRcpts", 2},                                  \
        {6, 1, C::Bit, "CashDeclareReqd", 0}, {6, 1, C::Bit, "NegativeBalance", 1},                           \
        {6, 1, C::Bit, "ZeroBalance", 2}, {6, 1, C::Bit, "Reset Trans No", 3}, {7, 1, C::Bit, "ZResetsGT", 0}, \
        {7, 1, C::Bit, "RptOpensDrawer", 1}, {7, 1, C::Bit, "OpenDrawerTrain", 2},                            \
        {8, 1, C::BinLE, "DecimalPlace"}, {9, 1, C::BinLE, "DateFormat"}, {10, 1, C::BinLE, "Modifier"},      \
        {11, 1, C::BinLE, "TaxCalc"}, {12, 1, C::BinLE, "SplitPrice"}, {13, 1, C::Bit, "CompulsoryEatIn", 0}, \
        {13, 1, C::Bit, "Hash", 1}, {14, 1, C::Bit, "ResetZ Fin Rpt", 0}, {14, 1, C::Bit, "ResetZ Time Rpt", 1}, \
        {14, 1, C::Bit, "ResetZ PLU Rpt", 2}, {14, 1, C::Bit, "ResetZ Clerk Rpt", 3},                         \
        {14, 1, C::Bit, "ResetZ Group Rpt", 4}, {15, 1, C::Bit, "ResetZ2 DlySl Rpt", 0},                      \
        {15, 1, C::Bit, "ActivePaperSensor", 1}, {15, 1, C::Bit, "DeactivateSpltPr", 2},                      \
        {16, 1, C::Bit, "AllowDirectMult", 0}, {16, 1, C::Bit, "Invt Count Pgm", 1},                          \
        {17, 1, C::BinLE, "GlobalEntryLimit"}, {22, 1, C::Bit, "DirectMultMore", 0},                          \
        {22, 1, C::Bit, "TenderValidation", 1}, {24, 1, C::Bit, "ClerkInterrupt", 5},                         \
        {25, 1, C::Bit, "AddPrLinkItems", 0}, {25, 1, C::Bit, "AllowZeroStock", 1},                           \
        {25, 1, C::Bit, "SwedishRoundSt", 2}, {25, 1, C::Bit, "SwedishRoundCash", 3},                         \
        {25, 1, C::Bit, "Z Stock Rpt", 4}, {27, 1, C::Bit, "OverlayDesc", 0},                                 \
        {27, 1, C::Bit, "Disable Cash Decl", 2}, {30, 1, C::Bit, "AutoCutter", 0},                            \
        {30, 1, C::Bit, "MGR Final Checks", 1}, {30, 1, C::Bit, "Chg Post Use", 2}

const TRecordField sys[] = {SAM5200_SYS_FIELDS};
// DisplayType is a number filling byte 31, the first byte after the shared fields.
const TRecordField sys25[] = {SAM5200_SYS_FIELDS, {31, 1, C::BinLE, "DisplayType"}};
// DisplayType shrinks to bit 0 of byte 31 because EFT Draft uses bit 1 of the same byte. The row
// of sys25 cannot be reused here: as a whole byte it would take in both.
const TRecordField sys46[] = {SAM5200_SYS_FIELDS,
                              {31, 1, C::Bit, "DisplayType", 0},
                              {31, 1, C::Bit, "EFT Draft", 1},
                              {32, 1, C::BinLE, "Embedded Barcodes"}};

// Numbers of a tax from byte At, 142 bytes in all. Amounts have two decimals and the rate three,
// so 8.25 becomes 8250. The 60 breaks of two bytes fill At + 18 to At + 137, which is why the rate
// starts at At + 138; changing their count or stride means moving the rate too.
#define SAM5200_TAX_NUMBERS(At)                                                                    \
    {At, 4, C::BinLE, "FirstAmt", 2, Even}, {At + 4, 4, C::BinLE, "NonAmt", 2, Even},                          \
        {At + 8, 4, C::BinLE, "NonRtotal", 2, Even}, {At + 12, 4, C::BinLE, "Rtotal", 2, Even},               \
        {At + 16, 1, C::BinLE, "NonRbrk", 0, Even}, {At + 17, 1, C::BinLE, "Rbreak", 0, Even},                \
        {At + 18, 2, C::BinLE, "TBreak", 0, Even, 60, 2, 1}, {At + 138, 4, C::BinLE, "TaxRate", 3, Even}

// With At at 12 the rate takes bytes 150 to 153, so the GST flags come right behind it at 154.
const TRecordField tax[] = {
    {0, 12, C::TextHigh, "Description"},
    SAM5200_TAX_NUMBERS(12),
    {154, 1, C::Bit, "GSTTax1", 0},
    {154, 1, C::Bit, "GSTTax2", 1},
    {154, 1, C::Bit, "GSTTax3", 2},
};

// With At at 18 the numbers end at byte 159. The status byte at 160 (kStatusAt) has no row, since
// tEcrPrgSam5200MTax converts it in code, and the GST columns have none for the same reason.
const TRecordField mtax[] = {{0, 18, C::TextHigh, "Description"}, SAM5200_TAX_NUMBERS(18)};

// The 5215 block without its date and time, which the class writes.
#define SAM5200_PORT(At, Suffix)                                                                   \
    {At, 1, C::BinLE, "BaudRate" Suffix}, {At + 1, 1, C::BinLE, "ParityCheck" Suffix},                         \
        {At + 2, 1, C::BinLE, "DataBits" Suffix}, {At + 3, 1, C::BinLE, "StopBit" Suffix},                    \
        {At + 4, 1, C::BinLE, "DeviceFunction" Suffix}, {At + 5, 1, C::BinLE, "InitFeedLn" Suffix},           \
        {At + 6, 1, C::BinLE, "EndFeedLn" Suffix}, {At + 7, 1, C::BinLE, "InitFeedOnSlip" Suffix},            \
        {At + 8, 1, C::BinLE, "PrintLineOnCheck" Suffix}, {At + 9, 1, C::BinLE, "ScaleType" Suffix},          \
        {At + 10, 1, C::BinLE, "PrinterType" Suffix}, {At + 11, 1, C::BinLE, "PoleDisplayType" Suffix}
// Takes 32 bytes from At. The five tare weights of four bytes fill the first 20, in thousandths:
// 0.125 becomes 125. The machine number is whole, between two amounts in hundredths.
#define SAM5200_MISC(At)                                                                           \
    {At, 4, C::BinLE, "TareWt", 3, Even, 5, 4}, {At + 20, 4, C::BinLE, "DrawerLimit", 2, Even},               \
        {At + 24, 4, C::BinLE, "MachineNumber"}, {At + 28, 4, C::BinLE, "CheckChange", 2, Even}

// The offsets follow from the sizes: 117 NLU codes of two bytes end at 233, the next 32 bytes at
// 265, and the port's twelve at 277. Bytes 278 to 289 have no row; the 60 PGM keys start at 290.
const TRecordField timeDateMisc[] = {
    {0, 2, C::BinLE, "NLU", 0, TRecordScale::None, 117, 2},
    SAM5200_MISC(234),
    SAM5200_PORT(266, ""),
    {290, 1, C::BinLE, "PGMKey", 0, TRecordScale::None, 60, 1},
};

// Codes of eight bytes make the NLU part 117 * 8 = 936 bytes long. Bytes 968 to 975 have no row.
// The second port follows the first after twelve bytes, and its suffix is joined to each literal,
// giving columns such as BaudRate2; the suffix must therefore be a string literal itself.
const TRecordField mtimeDateMisc[] = {
    {0, 8, C::TwoHalf, "NLU", 0, TRecordScale::None, 117, 8},
    SAM5200_MISC(936),
    SAM5200_PORT(976, ""),
    SAM5200_PORT(988, "2"),
    {1000, 1, C::BinLE, "PGMKey", 0, TRecordScale::None, 60, 1},
};

// Key k at byte 43 + (k - 1) of a macro's place.
const TRecordField macro[] = {{43, 1, C::BinLE, "Key ", 0, TRecordScale::None, 50, 1}};

// The three fields adjoin without a gap: the level at 13 and 14, the price in hundredths from 15
// to 18.
const TRecordField mixMatch[] = {
    {0, 13, C::TextHigh, "Description"},
    {13, 2, C::BinLE, "TripLevel"},
    {15, 4, C::BinLE, "Price", 2, Even},
};

// The 19-byte description place ends in a zero byte: 18 characters.
const TRecordField mmixMatch[] = {
    {0, 18, C::TextHigh, "Description"},
    {19, 2, C::BinLE, "TripLevel"},
    {21, 4, C::BinLE, "Price", 2, Even},
};

// Each group starts where the one before ends: 6 * 32 = 192, then 192 + 6 * 32 = 384. The ten
// endorsement lines end at byte 703. The blank closing each name belongs to the column name.
const TRecordField logoDescr[] = {
    {0, 32, C::TextHigh, "Preamble ", 0, TRecordScale::None, 6, 32},
    {192, 32, C::TextHigh, "Postamble ", 0, TRecordScale::None, 6, 32},
    {384, 32, C::TextHigh, "Endorsement ", 0, TRecordScale::None, 10, 32},
};

// Texts of Width bytes one after the other, named by the descriptor names.
template <std::size_t N> constexpr std::array<TRecordField, N> namedTexts(const char *const (&Names)[N], std::uint8_t Width)
{
    // N comes from the name array, so the layout has one field a name and grows with the list. The
    // position of a text is its index times Width: index 3 starts at byte 36 for width 12 and at
    // 54 for width 18. The cast is needed because braces refuse the narrowing from size_t, and it
    // keeps positions right only up to 32,767.
    std::array<TRecordField, N> fields{};
    for (std::size_t k = 0; k < N; ++k)
        fields[k] = {std::int16_t(Width * k), Width, C::TextHigh, Names[k]};
    return fields;
}

// The order of kFinDescr decides the bytes. Inserting or swapping a name there shifts texts in
// both the plain and the M record, although no number in this code changes.
constexpr auto logoFin = namedTexts(kFinDescr, 12);
constexpr auto mlogoFin = namedTexts(kFinDescr, 18);
// Built from one list like the financial texts, so the plain and M clerk records hold the same
// names in the same order and differ only in width.
constexpr auto logoClerk = namedTexts(kClerkDescr, 12);
constexpr auto mlogoClerk = namedTexts(kClerkDescr, 18);

} // namespace

// The tables above have internal linkage, so other sources reach them through these constants. A
// const at namespace scope is internal too unless an earlier declaration makes it extern; a new
// layout needs one before its definition to be usable elsewhere.
const TRecordLayout kClerkRecord = clerk, kMClerkRecord = mclerk, kGroupRecord = group, kMGroupRecord = mgroup;
const TRecordLayout kFunctionKeysRecord = functionKeys, kMFunctionKeysRecord = mfunctionKeys;
const TRecordLayout kPluRecord = plu, kMPluRecord = mplu;
const TRecordLayout kPluStockRecord = pluStock, kMPluStockRecord = mpluStock;
const TRecordLayout kPrintRecord = print, kPrint24Record = print24, kPrint27Record = print27;
const TRecordLayout kSysRecord = sys, kSys25Record = sys25, kSys46Record = sys46;
const TRecordLayout kTaxRecord = tax, kMTaxRecord = mtax;
const TRecordLayout kTimeDateMiscRecord = timeDateMisc, kMTimeDateMiscRecord = mtimeDateMisc;
const TRecordLayout kMacroRecord = macro, kMixMatchRecord = mixMatch, kMMixMatchRecord = mmixMatch;
const TRecordLayout kLogoDescrRecord = logoDescr;
// These layouts come from std::array objects, the others from built-in arrays; TRecordLayout
// converts from both.
const TRecordLayout kLogoFinRecord = logoFin, kMLogoFinRecord = mlogoFin;
const TRecordLayout kLogoClerkRecord = logoClerk, kMLogoClerkRecord = mlogoClerk;

} // namespace sam5200
