#include "models/sam650/programs/records.h"

namespace sam650 {

namespace {

using C = TRecordCodec;
constexpr TRecordScale Truncate = TRecordScale::Truncate;

// One NLU key's PLU code.
const TRecordField nlu[] = {{0, 8, C::TwoHalf, "PLU Code"}};
// One tare weight in thousandths.
const TRecordField tare[] = {{0, 4, C::BinLE, "Tare Weight", 3, Truncate}};
// One macro: its code text, then the key codes of its 50 steps.
const TRecordField macro[] = {
    {0, 50, C::Text, "AbsoluteCode"},
    {50, 1, C::BinLE, "Key Code ", 0, TRecordScale::None, 50, 1},
};
// Amounts in cents; the schedule (bytes 4 to 7) is converted in code.
const TRecordField misc[] = {
    {0, 4, C::BinLE, "Drawer Limit", 2, Truncate},
    {8, 4, C::BinLE, "Train Password"},
    {12, 4, C::BinLE, "Check Change", 2, Truncate},
};

#define SAM650_PORT_FIELDS                                                                         \
    {0, 1, C::Bcd, "Baud Rate"}, {1, 1, C::Bcd, "Parity"}, {2, 1, C::Bcd, "Data Bits"},            \
        {3, 1, C::Bcd, "Stop Bits"}, {4, 1, C::Bcd, "Device Function"},                            \
        {5, 1, C::Bcd, "Initial Feeding Line"}, {6, 1, C::Bcd, "Ending Feeding Line"},             \
        {7, 1, C::Bcd, "Initial Feeding Line 2"}, {8, 1, C::Bcd, "Print Line On Quest Check"},     \
        {9, 1, C::Bcd, "Scale Type"}, {10, 1, C::Bcd, "Printer Type"}, {11, 1, C::Bcd, "Pole Display Type"}

// A port of 15 bytes (16 from 4.3), of which 12 (13) are used.
const TRecordField port[] = {SAM650_PORT_FIELDS};
const TRecordField port43[] = {SAM650_PORT_FIELDS, {12, 1, C::BinLE, "RetryTime"}};

// The code on one key position.
const TRecordField programKey[] = {{0, 1, C::BinLE, "Data"}};
// One PLU look-up group: eight PLU codes.
const TRecordField lookUp[] = {{0, 8, C::TwoHalf, "PLU Code ", 0, TRecordScale::None, 8, 8}};
const TRecordField age[] = {{0, 1, C::BinLE, "Age"}};

// The logo: 6 preamble, 6 postamble and 10 endorsement lines of Width bytes.
#define SAM650_LOGO(Width)                                                                         \
    {0, Width, C::Text, "Preamble Desc ", 0, TRecordScale::None, 6, Width},                        \
        {6 * Width, Width, C::Text, "Postamble Desc ", 0, TRecordScale::None, 6, Width},           \
        {12 * Width, Width, C::Text, "Endorse Desc ", 0, TRecordScale::None, 10, Width}

const TRecordField logo32[] = {SAM650_LOGO(32)};
const TRecordField logo26[] = {SAM650_LOGO(26)};
const TRecordField descriptor[] = {{0, 12, C::Text, "Descriptor"}};

// A function key's slot: description and status bytes; the price (bytes
// 12 to 15, hundredths or thousandths) is converted in code.
const TRecordField functionKey[] = {
    {0, 12, C::Text, "Description"},
    {16, 1, C::BinLE, "Status", 0, TRecordScale::None, 5, 1},
};
const TRecordField functionKeyLookUps[] = {
    {2100, 1, C::BinLE, "FL 1 Key ", 0, TRecordScale::None, 8, 1},
    {2108, 1, C::BinLE, "FL 2 Key ", 0, TRecordScale::None, 8, 1},
};

} // namespace

const TRecordLayout kNluSlot = nlu;
const TRecordLayout kTareSlot = tare;
const TRecordLayout kMacroSlot = macro;
const TRecordLayout kMiscSlot = misc;
const TRecordLayout kPortSlot = port;
const TRecordLayout kPort43Slot = port43;
const TRecordLayout kProgramKeySlot = programKey;
const TRecordLayout kLookUpSlot = lookUp;
const TRecordLayout kAgeSlot = age;
const TRecordLayout kLogo32Slot = logo32;
const TRecordLayout kLogo26Slot = logo26;
const TRecordLayout kDescriptorSlot = descriptor;
const TRecordLayout kFunctionKeySlot = functionKey;
const TRecordLayout kFunctionKeyLookUps = functionKeyLookUps;

} // namespace sam650
