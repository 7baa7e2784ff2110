#include "models/sam5100/sam5100_format.h"

#include <algorithm>
#include <charconv>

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
    if (Len == 2 && Buf[Pos] == 0xFF && Buf[Pos + 1] == 0xFF)
        return 65535;
    if (Len > 8)
        RangeError();
    std::uint64_t value = 0;
    for (int i = 0; i < Len; ++i)
        value = value << 8 | Buf[Pos + i];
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
    const auto high = std::find_if(S.begin(), S.end(), [](char c) { return std::uint8_t(c) >= 0x80; });
    if (high != S.end())
        throw plat::EConvertError("The register cannot show \"" + std::string(1, *high) +
                                  "\". Type a double-width letter as \"~\" followed by the letter, as \"~A\".");
}

void CheckSam5100Price(std::string_view Text)
{
    constexpr int kPriceDecimals = 2;
    // The digits written and the power of ten they are divided by; signs,
    // blanks and thousands separators play no part.
    std::string digits;
    long long scale = 0;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < Text.size() && Text[i] != 'e' && Text[i] != 'E'; ++i) {
        if (Text[i] == '.') {
            afterPoint = true;
        } else if (Text[i] >= '0' && Text[i] <= '9') {
            digits += Text[i];
            scale += afterPoint ? 1 : 0;
        }
    }
    if (i < Text.size()) {
        std::string_view exponent = Text.substr(i + 1);
        if (!exponent.empty() && exponent.front() == '+')
            exponent.remove_prefix(1);
        while (!exponent.empty() && (exponent.back() == ' ' || exponent.back() == '\t'))
            exponent.remove_suffix(1);
        int power = 0;
        const auto [end, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
        if (ec != std::errc() || end != exponent.data() + exponent.size())
            return;
        scale -= power;
    }
    while (scale > kPriceDecimals && !digits.empty() && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (scale > kPriceDecimals && digits.find_first_not_of('0') != std::string::npos)
        throw plat::EConvertError("Price can have at most 2 decimals");
}

std::string Sam5100StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    return wire::TildeTextFromBuf(Buf, Pos, Len);
}

namespace sam5100 {

std::int64_t ValueToUnits(double Value, int Decimals)
{
    return plat::Currency::FromDouble(Value).ToUnits(Decimals, plat::Currency::Rounding::Truncate);
}

double UnitsToValue(std::int64_t Units, int Decimals)
{
    return plat::Currency::FromUnits(Units, Decimals).ToDouble();
}

} // namespace sam5100
