#pragma once

#include <cstdint>

#include "framework/block_buf.h"
#include "framework/typed_rule.h"

// The number forms of SAM5200 report records. Every number is unsigned bytes
// combined least significant first; a 4-byte value whose top byte is FF is
// negative in the forms that say so. Amounts are exact in integers until
// they become table values.
namespace sam5200 {

enum class TNumberForm : std::uint8_t {
    HundredthsFF,     // V x 0.01, less 42949672.96 when the top byte is FF
    WholeFF,          // V, less 4294967296 when the top byte is FF
    SignedHundredths, // V as a signed 32-bit number x 0.01
    SplitHighFirst,   // 8 bytes: H, then L; (H x 10^9 + L) / 100, the FF test on L
    SplitLowFirst,    // 8 bytes: L, then H; H x 0.01 + L x 10^-11, the FF test on H
    Threshold,        // V x 0.01, less 42949672.96 when V x 0.01 exceeds 42000000
};

// The bytes a form takes: 8 for the split amounts, else 4.
int FormBytes(TNumberForm Form);
// The value of the form at Buf[Pos].
double NumberFromBuf(TNumberForm Form, const TBlockBuf &Buf, std::int32_t Pos);
// The same as a count of register units: hundredths for the hundredth forms
// and SplitHighFirst, whole units for WholeFF, 10^-11 for SplitLowFirst.
std::int64_t UnitsFromBuf(TNumberForm Form, const TBlockBuf &Buf, std::int32_t Pos);

// What the form brings, counted as UnitsFromBuf counts it: its units'
// decimals (2 for hundredths, 0 whole, 11 for SplitLowFirst) and the least
// and greatest count its bytes give.
TTypedRule FormRule(TNumberForm Form);

// An M PLU code: a 4-byte high part (the digits above the last eight), then
// a 4-byte low part of 0 to 99 999 999. A low part of 10^8 or more, or a code
// of more than 15 digits, is damaged input: ERecMismatch naming Block and Record.
std::int64_t MPluCodeFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::int32_t Block, std::int32_t Record);
// The codes MPluCodeFromBuf takes: 0 to fifteen nines.
TTypedRule MPluCodeRule();

} // namespace sam5200
