/*
 * Converts between the bytes of SAM5100 records and numbers, text and amounts. Program records and
 * report records differ in how a signed number is coded, so each has its own reader. Text goes
 * through the framework's "~" coding in both directions.
 */
#include "models/sam5100/sam5100_format.h"

#include <algorithm>

#include "framework/errors.h"
#include "framework/wire_codecs.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

std::int64_t Sam5100NumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    return wire::SignNibbleFromBuf(Buf, Pos, Len, Signed, 256);
}

void Sam5100NumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::int64_t Value)
{
    CheckBufRange(Pos, Len);
    // Three bytes hold up to 16777215. Len 8 skips the shift, since shifting a 64-bit value by 64
    // is undefined. The check precedes the loop, so a refused value leaves the buffer unchanged.
    if (Value < 0 || (Len < 8 && std::uint64_t(Value) >> (8 * Len) != 0))
        RangeError();
    std::uint64_t rest = std::uint64_t(Value);
    for (int i = Len - 1; i >= 0; --i) {
        Buf[Pos + i] = std::uint8_t(rest & 0xFF);
        rest >>= 8;
    }
}

std::int64_t Sam5100RptNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    CheckBufRange(Pos, Len);
    // Must come before the sign step, which would turn FF FF into -1.
    if (Len == 2 && Buf[Pos] == 0xFF && Buf[Pos + 1] == 0xFF)
        return 65535;
    if (Len > 8)
        RangeError();
    std::uint64_t value = 0;
    for (int i = 0; i < Len; ++i)
        value = value << 8 | Buf[Pos + i];
    // Fills the upper bytes with ones when the top bit is set: FF FF FF FE becomes -2. Eight bytes
    // already fill the value.
    if (Signed && Len > 0 && Len < 8 && value >> (8 * Len - 1) != 0)
        value |= ~std::uint64_t(0) << (8 * Len);
    return std::int64_t(value);
}

void Sam5100StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    wire::TildeTextToBuf(Buf, Pos, Len, S);
}

void CheckSam5100Text(std::string_view S)
{
    // The cast is needed because a plain char may be signed and then never reaches 80 hex. A typed
    // "~A" passes, as both characters lie below it.
    const auto high = std::find_if(S.begin(), S.end(), [](char c) { return std::uint8_t(c) >= 0x80; });
    if (high != S.end())
        throw plat::EConvertError("The register cannot show \"" + std::string(1, *high) +
                                  "\". Type a double-width letter as \"~\" followed by the letter, as \"~A\".");
}

std::string Sam5100StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    return wire::TildeTextFromBuf(Buf, Pos, Len);
}

namespace sam5100 {

double UnitsToValue(std::int64_t Units, int Decimals)
{
    // 12345 units with 2 decimals give 123.45.
    return plat::Currency::FromUnits(Units, Decimals).ToDouble();
}

} // namespace sam5100
