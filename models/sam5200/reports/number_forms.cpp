/*
 * Decodes the number forms of the report records. UnitsFromBuf does the work in 64-bit integers,
 * NumberFromBuf scales its result to a table value, and FormRule states the range it can return. A
 * new form needs a case in UnitsFromBuf and FormRule, and in the other two wherever their defaults
 * of 4 bytes and hundredths do not fit.
 */
#include "models/sam5200/reports/number_forms.h"

#include <string>

#include "framework/ecr_fnct.h"
#include "framework/wire_codecs.h"

namespace sam5200 {

namespace {

constexpr std::int64_t k2Pow32 = 4294967296;
constexpr std::int64_t kThresholdCents = 4200000000;
constexpr std::int64_t kWordScale = 1000000000;   // H's unit over L's in both split forms
constexpr std::int64_t kPluLowLimit = 100000000;
constexpr std::int64_t kPluCodeLimit = 1000000000000000;   // 15 digits

// The result is 0 to 2^32 - 1, held in 64 bits so that the sums built on it do not overflow.
std::int64_t word(const TBlockBuf &Buf, std::int32_t Pos)
{
    return wire::BinFromBuf(Buf, Pos, 4, false, false);
}

// V must be a single unsigned word, not a combined value.
bool topByteFF(std::int64_t V)
{
    return (V >> 24) == 0xFF;
}

} // namespace

int FormBytes(TNumberForm Form)
{
    return Form == TNumberForm::SplitHighFirst || Form == TNumberForm::SplitLowFirst ? 8 : 4;
}

std::int64_t UnitsFromBuf(TNumberForm Form, const TBlockBuf &Buf, std::int32_t Pos)
{
    switch (Form) {
    case TNumberForm::HundredthsFF:
    case TNumberForm::WholeFF: {
        const std::int64_t v = word(Buf, Pos);
        // FFFFFFFF becomes -1 and FF000000 becomes -16777216, but FEFFFFFF stays 4278190079.
        return topByteFF(v) ? v - k2Pow32 : v;
    }
    case TNumberForm::SignedHundredths:
        return wire::BinFromBuf(Buf, Pos, 4, false, true);
    case TNumberForm::SplitHighFirst: {
        const std::int64_t h = word(Buf, Pos);
        const std::int64_t l = word(Buf, Pos + 4);
        // H = 2 and L = 500 give 2000000500 hundredths, or 20000005.00. The sign rests on L alone,
        // so with H = 0 an L of FFFFFF9C gives -100, or -1.00.
        return h * kWordScale + l - (topByteFF(l) ? k2Pow32 : 0);
    }
    case TNumberForm::SplitLowFirst: {
        const std::int64_t l = word(Buf, Pos);
        const std::int64_t h = word(Buf, Pos + 4);
        // H = 1234 and L = 0 give 12.34. Here the correction applies to H and so is scaled like
        // it; even the largest H stays below 2^63.
        return h * kWordScale + l - (topByteFF(h) ? k2Pow32 * kWordScale : 0);
    }
    case TNumberForm::Threshold: {
        const std::int64_t v = word(Buf, Pos);
        // 4200000000 itself stays positive, while 4200000001 becomes -94967295, or -949672.95.
        return v > kThresholdCents ? v - k2Pow32 : v;
    }
    }
    return 0;
}

TTypedRule FormRule(TNumberForm Form)
{
    // A word is 0 to 2^32 - 1; the FF test makes its top 16777216 values negative.
    constexpr std::int64_t most = k2Pow32 - 1, leastFF = 0xFF000000 - k2Pow32, mostNotFF = 0xFF000000 - 1;
    // The limits follow from the cases of UnitsFromBuf and must change with them. In the split
    // forms the word with the FF test sets the sign, so the least value has the other word at 0.
    switch (Form) {
    case TNumberForm::HundredthsFF: return {.Decimals = 2, .Least = leastFF, .Greatest = mostNotFF};
    case TNumberForm::WholeFF: return {.Decimals = 0, .Least = leastFF, .Greatest = mostNotFF};
    case TNumberForm::SignedHundredths: return {.Decimals = 2, .Least = -(k2Pow32 / 2), .Greatest = k2Pow32 / 2 - 1};
    case TNumberForm::SplitHighFirst:
        return {.Decimals = 2, .Least = leastFF, .Greatest = most * kWordScale + mostNotFF};
    case TNumberForm::SplitLowFirst:
        return {.Decimals = 11, .Least = leastFF * kWordScale, .Greatest = mostNotFF * kWordScale + most};
    case TNumberForm::Threshold:
        return {.Decimals = 2, .Least = kThresholdCents + 1 - k2Pow32, .Greatest = kThresholdCents};
    }
    return {};
}

double NumberFromBuf(TNumberForm Form, const TBlockBuf &Buf, std::int32_t Pos)
{
    const std::int64_t units = UnitsFromBuf(Form, Buf, Pos);
    switch (Form) {
    case TNumberForm::WholeFF:
        return double(units);
    case TNumberForm::SplitLowFirst:
        // Whole hundredths, then the rest in 10^-11, so that a value in
        // hundredths is exactly the nearest double of its decimal.
        return double(units / kWordScale) / 100.0 + double(units % kWordScale) / 1e11;
    default:
        return double(units) / 100.0;
    }
}

TTypedRule MPluCodeRule()
{
    return {.Decimals = 0, .Least = 0, .Greatest = kPluCodeLimit - 1};
}

std::int64_t MPluCodeFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::int32_t Block, std::int32_t Record)
{
    const std::int64_t high = word(Buf, Pos);
    const std::int64_t low = word(Buf, Pos + 4);
    // High 12 and low 345 give 1200000345. The largest possible high part still fits in 64 bits,
    // so the code can be computed before it is checked.
    const std::int64_t code = high * kPluLowLimit + low;
    // Record counts from 0, and the message names it from 1.
    if (low >= kPluLowLimit || code >= kPluCodeLimit)
        throw ERecMismatch("PLU code out of range in block " + std::to_string(Block) + ", record " +
                           std::to_string(Record + 1) + ": " + std::to_string(high) + "/" + std::to_string(low));
    return code;
}

} // namespace sam5200
