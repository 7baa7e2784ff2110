#pragma once

#include <cstdint>
#include <span>

#include "framework/record_layout.h"

namespace sam5100 {

// The record layouts of the SAM5100 programs (offsets within the record;
// numbers unsigned big-endian binary, texts by the "~" rule), run by the
// framework's record converter. The fields that need more than a codec have tables of their own
// below and are converted by their program class: the PLU price and status
// word, the macro keys, the tax amounts, rate, breaks and type.

// PLU record, 12 bytes: price in hundredths at 0 (4 bytes), the status word
// at 4 (4 bytes, kPluStatusFlags), then these.
extern const TRecordLayout kPluRecord;
// The one 12-byte descriptor of the PLU, cashier, group and function-key descriptor programs.
extern const TRecordLayout kDescriptorRecord;
extern const TRecordLayout kCashierRecord;
extern const TRecordLayout kGroupRecord;
extern const TRecordLayout kLogoMessageRecord;
extern const TRecordLayout kFunctionKeyRecord;
// Soft-key and opening record, 28 bytes: byte 0 is 00 when sent and ignored when received.
extern const TRecordLayout kSoftKeyRecord;
// System options record, 79 bytes, without the settings of kSysOptionsSpecials.
extern const TRecordLayout kSysOptionsRecord;
// Tax record, 143 bytes: the GST flags of byte 142.
extern const TRecordLayout kTaxGstRecord;

// System options settings of one byte whose 0 stands for another value.
struct TSysOptionsSpecial {
    enum Kind {
        CurrencySign,  // the code of the sign, one character; 0 stands for Value, both ways
        ZeroMeans,     // 0 stands for Value, both ways
        ZeroReadsAs,   // 0 reads as Value; sent as it stands
    };
    std::int16_t Pos;
    const char *Column;
    Kind Rule;
    std::int32_t Value;
};
extern const std::span<const TSysOptionsSpecial> kSysOptionsSpecials;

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
