#include "models/sam5100/sam5100_format.h"

#include <algorithm>

#include "framework/errors.h"
#include "platform/core/currency.h"

std::int64_t Sam5100NumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    CheckBufRange(Pos, Len);
    if (Len == 2 && Buf[Pos] == 0xFF && Buf[Pos + 1] == 0xFF)
        return 65535;
    // Unsigned arithmetic: a field of more than eight bytes wraps instead of overflowing.
    std::uint64_t value = 0;
    bool negative = false;
    for (int i = 0; i < Len; ++i) {
        const std::uint8_t byte = Buf[Pos + i];
        if (Signed && i == Len - 1) {
            negative = (byte & 0x0F) == 0x0D;
            value = value * 10 + (byte >> 4);
        } else {
            value = value * 256 + byte;
        }
    }
    return negative ? -std::int64_t(value) : std::int64_t(value);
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
    CheckBufRange(Pos, Len);
    std::fill_n(Buf.begin() + Pos, Len, 0);
    int out = 0;
    auto put = [&](std::uint8_t byte) {
        if (out < Len)
            Buf[Pos + out++] = byte;
    };
    for (std::size_t i = 0; i < S.size() && out < Len; ++i) {
        if (S[i] != '~') {
            put(std::uint8_t(S[i]));
            continue;
        }
        const std::uint8_t next = i + 1 < S.size() ? std::uint8_t(S[++i]) : 0;
        if (next >= 0x80)
            RangeError();
        put(std::uint8_t(next + 0x80));
        put(0x20);
    }
}

std::string Sam5100StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    CheckBufRange(Pos, Len);
    std::string s;
    for (int i = 0; i < Len; ++i) {
        const std::uint8_t byte = Buf[Pos + i];
        if (byte < 0x80) {
            s += char(byte);
        } else {
            s += '~';
            s += char(byte - 0x80);
            ++i;
        }
    }
    return s.substr(0, s.find('\0'));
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
