/*
 * Describes, byte by byte, how the PLU, clerk, group, stock and tax records map to table columns.
 * Each entry gives position, length, codec and column, then a number that is the bit for Bit
 * fields and the decimals for scaled amounts, and for repeated fields a count and a step. The
 * arrays are private to this file; other code reaches them through the layout constants at the
 * end. Positions count from the start of the record, and bytes that no entry names, such as byte
 * 20 of the PLU, have no column here.
 */
#include "models/sam650/programs/records.h"

namespace sam650 {

namespace {

using C = TRecordCodec;
constexpr TRecordScale Cents = TRecordScale::Truncate;

// Several columns share a flags byte: 5 in byte 24 sets bits 0 and 2, so "Preset" and "Tax 1". The
// last entry stands for five prices, 4 bytes apart, at 37, 41, 45, 49 and 53; its name ends in a
// space so that the number completes it, as in "Price 1".
const TRecordField plu[] = {
    {0, 8, C::TwoHalf, "PLU Code"},
    {8, 12, C::Text, "Description"},
    {21, 1, C::BinLE, "Group 1"},
    {22, 1, C::BinLE, "Group 2"},
    {23, 1, C::BinLE, "Group 3"},
    {24, 1, C::Bit, "Preset", 0},
    {24, 1, C::Bit, "Preset Override", 1},
    {24, 1, C::Bit, "Tax 1", 2},
    {24, 1, C::Bit, "Tax 2", 3},
    {24, 1, C::Bit, "Tax 3", 4},
    {24, 1, C::Bit, "Tax 4", 5},
    {24, 1, C::Bit, "Food Stamp", 6},
    {24, 1, C::Bit, "Negative Item", 7},
    {25, 1, C::Bit, "Hash", 0},
    {25, 1, C::Bit, "Single Item", 1},
    {25, 1, C::Bit, "Nonadd Num", 2},
    {25, 1, C::Bit, "Gallonage Item", 3},
    {25, 1, C::Bit, "Inventory Item", 4},
    {25, 1, C::Bit, "Disable", 5},
    {25, 1, C::Bit, "Scalable", 6},
    {25, 1, C::Bit, "Auto Scale", 7},
    {26, 1, C::Bit, "Condiment", 0},
    {26, 1, C::Bit, "Comp Condiment", 1},
    {26, 1, C::Bit, "Print On Rcpt", 2},
    {26, 1, C::Bit, "Print On Display", 3},
    {26, 1, C::Bit, "Print On Check", 4},
    {26, 1, C::Bit, "Prnt Price On Rcpt", 5},
    {26, 1, C::Bit, "Prnt Price On Chk", 6},
    {26, 1, C::Bit, "Disable Promo", 7},
    {27, 1, C::Bit, "Counter Not Reset", 0},
    {27, 1, C::Bit, "Preset Override In MGR", 1},
    {28, 1, C::Bcd, "Auto Tare"},
    {29, 8, C::TwoHalf, "Link Plu 1"},
    {37, 4, C::BinLE, "Price ", 2, Cents, 5, 4},
};

const TRecordField clerk[] = {
    {0, 12, C::Text, "Description"},
    {.Pos = 14, .Len = 4, .Codec = C::BinLE, .Column = "Code", .Secret = true},
    {19, 1, C::Bcd, "Drawer Assign"},
};

// The 15 bytes both group records share. There is no comma after the last entry, so each array can
// close the list or add to it.
#define SAM650_GROUP_FIELDS                                                                        \
    {0, 12, C::Text, "Description"}, {12, 1, C::Bit, "Add To Group TTL", 0},                       \
        {12, 1, C::Bit, "Send To KP", 1}, {12, 1, C::Bit, "KP Port 1", 2},                         \
        {12, 1, C::Bit, "KP Port 2", 3}, {12, 1, C::Bit, "KP Port Num Rcpt", 4},                   \
        {12, 1, C::Bit, "Print Red On KP", 5}, {12, 1, C::Bit, "Send To KV", 6},                   \
        {13, 1, C::Bcd, "KV Group Num"}, {14, 1, C::Bcd, "KV Color"}

const TRecordField group[] = {SAM650_GROUP_FIELDS};
const TRecordField group020[] = {SAM650_GROUP_FIELDS, {15, 1, C::Bcd, "Age Verification"}};

// The total is signed, so a stock of -1.50 is held as -150.
const TRecordField stock[] = {
    {0, 8, C::TwoHalf, "Code"},
    {8, 4, C::BinLESigned, "Total", 2, Cents},
};

// The tax record at offset At of its record: amounts in cents, counts,
// breaks, the rate in thousandths of a percent, the GST flags; the type
// (bits 4 and 5 of the flags byte) is converted in code.
#define SAM650_TAX_FIELDS(At)                                                                      \
    {At + 0, 4, C::BinLE, "First Amount", 2, Cents}, {At + 4, 4, C::BinLE, "Non Taxable Amount", 2, Cents}, \
        {At + 8, 4, C::BinLE, "Non Repeat Break Total", 2, Cents},                                 \
        {At + 12, 4, C::BinLE, "Repeat Break Total", 2, Cents},                                    \
        {At + 16, 1, C::BinLE, "Non Repeat Break Count"}, {At + 17, 1, C::BinLE, "Repeat Break Count"}, \
        {At + 18, 2, C::BinLE, "Break ", 0, TRecordScale::None, 60, 2},                            \
        {At + 138, 4, C::BinLE, "Tax Rate", 3, TRecordScale::Truncate},                            \
        {At + 142, 1, C::Bit, "GST Tax 1", 0}, {At + 142, 1, C::Bit, "GST Tax 2", 1},              \
        {At + 142, 1, C::Bit, "GST Tax 3", 2}

// The 60 breaks of 2 bytes fill bytes 18 to 137, so the rate follows at 138 and the flags at 142.
// A rate of 8.25 percent is held as 8250.
const TRecordField tax[] = {SAM650_TAX_FIELDS(0)};
// The 12-byte text moves every tax field up by 12, which puts the rate at 150 and the flags at
// 154.
const TRecordField tax058[] = {{0, 12, C::Text, "Description"}, SAM650_TAX_FIELDS(12)};
// Same positions as tax058; only the text column's name differs, so the two layouts are not
// interchangeable for a table.
const TRecordField rtax[] = {{0, 12, C::Text, "Descriptor"}, SAM650_TAX_FIELDS(12)};

} // namespace

const TRecordLayout kPluRecord = plu;
const TRecordLayout kClerkRecord = clerk;
const TRecordLayout kGroupRecord = group;
const TRecordLayout kGroup020Record = group020;
const TRecordLayout kStockRecord = stock;
const TRecordLayout kTaxRecord = tax;
const TRecordLayout kTax058Record = tax058;
const TRecordLayout kRTaxRecord = rtax;

} // namespace sam650
