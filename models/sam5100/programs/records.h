#pragma once

#include <cstdint>
#include <span>

#include "models/sam5100/record_layout.h"

namespace sam5100 {

// The record layouts of the SAM5100 programs (offsets within the record;
// numbers and texts in the family's formats). Fields that need more than a
// layout row (the PLU status word, the macro keys, the tax breaks) have
// tables of their own below.

// PLU record, 12 bytes; the status word at offset 4 is kPluStatusFlags.
extern const TRecLayout kPluRecord;
// The one 12-byte descriptor of the PLU, cashier, group and function-key descriptor programs.
extern const TRecLayout kDescriptorRecord;
extern const TRecLayout kCashierRecord;
extern const TRecLayout kGroupRecord;
extern const TRecLayout kLogoMessageRecord;
extern const TRecLayout kFunctionKeyRecord;
// Soft-key and opening record, 28 bytes: byte 0 is 00 when sent and ignored when received.
extern const TRecLayout kSoftKeyRecord;
extern const TRecLayout kSysOptionsRecord;
// Tax record, 143 bytes: the amounts and counts written for every tax type,
// the rate and the GST flags; the breaks and the type bits are written by the
// tax program itself.
extern const TRecLayout kTaxAmountsRecord;
extern const TRecLayout kTaxRateRecord;
extern const TRecLayout kTaxGstRecord;

// The PLU status word: eight decimal digits, digit 1 the most significant;
// each digit but the sixth packs three flags in its bits 0 to 2.
struct TPluStatusFlag {
    std::uint8_t Digit;   // 1 to 8
    std::uint8_t Bit;     // 0 to 2
    const char *Column;
};
extern const std::span<const TPluStatusFlag> kPluStatusFlags;
// The digit that holds "PLU Type" (0 to 9).
inline constexpr int kPluTypeDigit = 6;

} // namespace sam5100
