#pragma once

#include <cstdint>
#include <string>

#include "framework/block_buf.h"
#include "platform/core/datetime.h"

// The byte encodings of register records, named by what they write. Every
// codec checks that its bytes lie inside the block buffer, and a value that
// does not fit its bytes raises ERangeError with nothing written.
namespace wire {

// Packed BCD, two digits a byte, high nibble first. Signed: the low nibble
// of the last byte is the sign (D negative; C written for the others), so a
// signed field of n bytes holds 2n - 1 digits; an unsigned field has no sign
// and takes no negative value. Len 2 FF FF reads as 65535 (kBcdFFFF), and
// 65535 is written so.
constexpr std::int64_t kBcdFFFF = 65535;
std::int64_t BcdFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed);
// The reading behind BcdFromBuf for a byte radix of 100 (two BCD digits a
// byte) or 256 (a base-256 digit a byte): Signed, the last byte holds one
// more decimal digit in its high nibble and the sign in its low one (D
// negative). Len 2 FF FF reads as 65535.
std::int64_t SignNibbleFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed,
                               unsigned Radix);
void BcdToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value);

// Binary numbers of Len bytes, 1 to 8: most significant byte first
// (BigEndian) or last; Signed in two's complement over the field.
std::int64_t BinFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool BigEndian, bool Signed);
void BinToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool BigEndian, bool Signed, std::int64_t Value);

// The 8-byte two-half form: bytes 0-3 the high eight decimal digits and
// bytes 4-7 the low eight, each an unsigned 32-bit little-endian number of
// 0 to 99 999 999. Written values are 0 to 999 999 999 999 999.
constexpr std::int64_t kTwoHalfGreatest = 999'999'999'999'999LL;
std::int64_t TwoHalfFromBuf(const TBlockBuf &Buf, std::int32_t Pos);
void TwoHalfToBuf(TBlockBuf &Buf, std::int32_t Pos, std::int64_t Value);
// The signed two-half form of report totals: both halves signed 32-bit
// numbers; a negative high half H gives H x 100 000 000 less the low half L,
// any other H x 100 000 000 plus L (so a value above -100 000 000 is H 0 and
// L the value). Written so that it reads back, from kSignedTwoHalfLeast to
// kSignedTwoHalfGreatest (a high half of 32 bits).
constexpr std::int64_t kSignedTwoHalfGreatest = 2147483647LL * 100'000'000 + 99'999'999;
constexpr std::int64_t kSignedTwoHalfLeast = -2147483648LL * 100'000'000 - 99'999'999;
std::int64_t SignedTwoHalfFromBuf(const TBlockBuf &Buf, std::int32_t Pos);
void SignedTwoHalfToBuf(TBlockBuf &Buf, std::int32_t Pos, std::int64_t Value);

// Bit fields of the byte at Pos, bits numbered 0 (least significant) to 7.
// A value takes Count bits: one that needs more is not written.
std::uint32_t BitsFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit, std::uint8_t Count);
void BitsToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit, std::uint8_t Count, std::int64_t Value);

// Fixed-width texts of Len bytes, one rule each:
// zero-filled, the byte FD standing for "~", read up to the first zero;
std::string TextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);
void TextToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S);
// the same zero-filled text read with every byte of 80 hex or above as "~";
std::string HighTextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);
// blank-filled, read without its trailing blanks (and up to a zero byte);
std::string BlankTextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);
void BlankTextToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S);
// zero-filled, a character of code 80 hex or above written in table text as
// "~" and the character 80 less and stored as two bytes (that code plus 80,
// then a blank); a text that needs more than Len bytes is cut at Len. Any
// other character of 80 hex or above, alone or after a "~", is a range error.
std::string TildeTextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);
void TildeTextToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S);

// Dates and times as numbers. A date number of six digits in the order
// Format (0 YYMMDD, 1 MMDDYY, 2 DDMMYY): 0 is no date, a two-digit year
// below 90 is this century. A time number HHMM.
plat::TDateTime DateFromNumber(std::int64_t N, std::uint8_t Format);
std::int64_t DateToNumber(plat::TDateTime Date, std::uint8_t Format);
plat::TDateTime TimeFromNumber(std::int64_t N);
std::int64_t TimeToNumber(plat::TDateTime Time);

// A date written as year x 10000 + month x 100 + day (four-digit year): 0 is
// no date; a year below 100 is windowed as above; a date that does not exist
// reads as 1 January 2000. The time as hour x 100 + minute: 9999 is no time
// (and is written for one), a time that does not exist reads as 12:00.
plat::TDateTime FullDateFromNumber(std::int64_t N);
std::int64_t FullDateToNumber(plat::TDateTime Date);
plat::TDateTime ClockTimeFromNumber(std::int64_t N);
std::int64_t ClockTimeToNumber(plat::TDateTime Time, bool None);
inline constexpr std::int64_t kNoClockTime = 9999;

// Date and time as six BCD bytes: year (2 bytes, four digits), month, day,
// hour, minute. A month outside 1 to 12 or a day outside 1 to 31 reads as
// 1; a date or time that still does not exist is a conversion error.
plat::TDateTime BcdDateTimeFromBuf(const TBlockBuf &Buf, std::int32_t Pos);
void BcdDateTimeToBuf(TBlockBuf &Buf, std::int32_t Pos, plat::TDateTime Value);

} // namespace wire
