#pragma once

#include <cstdint>
#include <span>

#include "framework/block_buf.h"

class tEcrFnct;
namespace db {
class DataSet;
}

// A register record declared as data: one row per field, giving where the
// field lies in the record, how its bytes are coded and which table column
// holds it. One converter runs a layout both ways through the codecs of the
// program or report object, so a family's own number and text formats apply.
enum class TFieldCodec : std::uint8_t {
    Number,       // unsigned number of Len bytes <-> integer column
    Cents,        // number of hundredths <-> money column; sent truncated to whole hundredths
    Thousandths,  // number of thousandths <-> number column; sent truncated to whole thousandths
    Text,         // text of Len bytes <-> alpha column
    Bit,          // bit Arg (0 to 7) of the byte at Offset <-> logical column
    ZeroMeans,    // number whose 0 stands for the value Arg, both ways
    ZeroReadsAs,  // number whose 0 reads as Arg; sent as it stands
    Char,         // one character code <-> one-character column; 0 stands for the character Arg
};

struct TRecField {
    std::int16_t Offset;
    std::uint8_t Len;
    TFieldCodec Codec;
    const char *Column;
    std::int32_t Arg = 0;
};
using TRecLayout = std::span<const TRecField>;

// Fills the current row of Row (in edit or insert state) from the record at Pos.
void LayoutFromBuf(tEcrFnct &Fnct, TRecLayout Layout, const TBlockBuf &Buf, std::int32_t Pos, db::DataSet &Row);
// Writes the current row of Row into the record at Pos. A value that does not
// fit its bytes raises the field converter's error naming the column.
void LayoutToBuf(tEcrFnct &Fnct, TRecLayout Layout, db::DataSet &Row, TBlockBuf &Buf, std::int32_t Pos);
