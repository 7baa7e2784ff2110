#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/block_buf.h"

// The byte formats of SAM5100 records. The program and report bases of the
// family route the framework's virtual codecs here.

// Number of Len bytes: an unsigned big-endian base-256 integer. Len 2 FF FF
// reads as 65535. Signed: the last byte is not a base-256 digit; its high
// nibble is one more decimal digit and its low nibble the sign (D negative).
std::int64_t Sam5100NumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed);
// Writes Value as Len base-256 bytes; ERangeError when it is negative or too
// large for the field. There is no signed form on this side.
void Sam5100NumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::int64_t Value);

// Report numbers: Len big-endian bytes; Signed reads them in two's complement.
// Len 2 FF FF reads as 65535.
std::int64_t Sam5100RptNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed);

// Text of Len bytes. A character of code 80 hex or above is written in table
// text as "~" and the character 80 less, and stored as two bytes: that code
// plus 80, then a blank. The field is zero-filled behind the text, and a text
// that needs more than Len bytes is cut at Len. ERangeError when the text
// holds a character of 80 hex or above, alone or after a "~".
void Sam5100StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S);
// A text typed for a SAM5100 text field: plat::EConvertError, naming the
// character and how a double-width letter is written, when it holds a
// character of 80 hex or above, which the register cannot show.
void CheckSam5100Text(std::string_view S);
// The text up to the first zero byte; a high byte gives "~" and its
// character, and the filler byte after it is skipped. Nothing beyond the
// field is read.
std::string Sam5100StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);

namespace sam5100 {

// An amount in register units (hundredths, thousandths) as a table value,
// through the exact decimal type. The send converts back with the column's
// field (ColumnUnits).
double UnitsToValue(std::int64_t Units, int Decimals);

} // namespace sam5100
