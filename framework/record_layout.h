#pragma once

#include <cstdint>
#include <span>

#include "framework/block_buf.h"

class tEcrFnct;
namespace db {
class DataSet;
}

// A register record declared as data: one row per field (position in the
// record, length, codec, table column), run both ways by one converter. The
// codecs are the object's own virtual ones, so a family that writes numbers
// or texts otherwise converts its layouts with its own formats. Code is
// written only for fields that need more than a codec.
enum class TRecordCodec : std::uint8_t {
    Number,        // unsigned BCD number
    SignedNumber,  // signed BCD number
    Scaled,        // signed BCD number of units with Arg decimals (money, counts in hundredths), exact
    Date,          // BCD date, Arg the format (0 YYMMDD, 1 MMDDYY, 2 DDMMYY)
    Time,          // BCD time HHMM
    Bits,          // Len bits of the byte at Pos from bit Arg
    Bit,           // bit Arg of the byte at Pos, a Boolean column
    Text,          // fixed-width text
};

struct TRecordField {
    std::int16_t Pos;
    std::uint8_t Len;
    TRecordCodec Codec;
    const char *Column;
    std::uint8_t Arg = 0;
};

using TRecordLayout = std::span<const TRecordField>;

// The bytes a record of the layout takes: the end of its last field.
std::int16_t RecordSize(TRecordLayout Layout);

// Decodes the record at Buf[Base] into the table's current row (in edit or insert state).
void RecordFromBuf(tEcrFnct &Fnct, TRecordLayout Layout, db::DataSet &Table, const TBlockBuf &Buf, std::int32_t Base);
// Encodes the table's current row into the record at Buf[Base]. A value that
// does not fit its bytes raises EFieldConvertError naming the column.
void RecordToBuf(tEcrFnct &Fnct, TRecordLayout Layout, TBlockBuf &Buf, std::int32_t Base, db::DataSet &Table);
