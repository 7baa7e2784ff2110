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

std::int64_t word(const TBlockBuf &Buf, std::int32_t Pos)
{
    return wire::BinFromBuf(Buf, Pos, 4, false, false);
}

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
        return topByteFF(v) ? v - k2Pow32 : v;
    }
    case TNumberForm::SignedHundredths:
        return wire::BinFromBuf(Buf, Pos, 4, false, true);
    case TNumberForm::SplitHighFirst: {
        const std::int64_t h = word(Buf, Pos);
        const std::int64_t l = word(Buf, Pos + 4);
        return h * kWordScale + l - (topByteFF(l) ? k2Pow32 : 0);
    }
    case TNumberForm::SplitLowFirst: {
        const std::int64_t l = word(Buf, Pos);
        const std::int64_t h = word(Buf, Pos + 4);
        return h * kWordScale + l - (topByteFF(h) ? k2Pow32 * kWordScale : 0);
    }
    case TNumberForm::Threshold: {
        const std::int64_t v = word(Buf, Pos);
        return v > kThresholdCents ? v - k2Pow32 : v;
    }
    }
    return 0;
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

std::int64_t MPluCodeFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::int32_t Block, std::int32_t Record)
{
    const std::int64_t high = word(Buf, Pos);
    const std::int64_t low = word(Buf, Pos + 4);
    const std::int64_t code = high * kPluLowLimit + low;
    if (low >= kPluLowLimit || code >= kPluCodeLimit)
        throw ERecMismatch("PLU code out of range in block " + std::to_string(Block) + ", record " +
                           std::to_string(Record + 1) + ": " + std::to_string(high) + "/" + std::to_string(low));
    return code;
}

} // namespace sam5200
