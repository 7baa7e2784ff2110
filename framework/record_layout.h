#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/block_buf.h"
#include "framework/typed_rule.h"
#include "platform/core/currency.h"

namespace db {
class DataSet;
class Field;
}

// A register record declared as data: one row per field (position in the
// record, length, codec, table column), run both ways by one converter.
// Each codec names the bytes it writes; code is written only for fields
// that need more than a codec.
enum class TRecordCodec : std::uint8_t {
    Bcd,          // unsigned packed BCD; Len 2 FF FF is 65535
    BcdSigned,    // packed BCD ending in a sign nibble (D negative, C written)
    BinBE,        // unsigned binary of 1 to 8 bytes, most significant first
    BinBESigned,  // two's complement, most significant byte first
    BinLE,        // unsigned binary of 1 to 8 bytes, least significant first
    BinLESigned,  // two's complement, least significant byte first
    TwoHalf,      // 8 bytes: the high and low eight decimal digits as two 32-bit little-endian halves
    TwoHalfSigned, // the two-half form with signed halves (wire::SignedTwoHalfFromBuf)
    Bits,         // Len bits of the byte at Pos from bit Arg; a value beyond them does not fit
    Bit,          // bit Arg of the byte at Pos, a Boolean column
    BcdDate,      // BCD date number of Len bytes, Arg the order (0 YYMMDD, 1 MMDDYY, 2 DDMMYY); 0 no date
    BcdTime,      // BCD time HHMM of Len bytes
    BcdDateTime,  // 6 bytes: BCD year (2 bytes), month, day, hour, minute; month and day read clamped to 1
    NumDate,      // year x 10000 + month x 100 + day as an unsigned little-endian number of Len bytes
    NumTime,      // hour x 100 + minute as an unsigned little-endian number of Len bytes; 9999 no time
    Text,         // fixed-width text, zero-filled, the byte FD standing for "~"
    TextBlank,    // fixed-width text, blank-filled
    TextTilde,    // fixed-width text, zero-filled, a high character as "~" and the character 80 hex less
    TextHigh,     // fixed-width text, zero-filled, "~" written as FD and every byte of 80 hex or above read as "~"
};

// A number column holding a decimal value (money, weight, rate) whose
// register units have Arg decimals: converted exactly through the decimal
// type, dropping the rest (Truncate) or to the nearest unit, halves away
// from zero (Nearest) or to the even unit (HalfEven). Any number codec takes it.
enum class TRecordScale : std::uint8_t { None, Truncate, Nearest, HalfEven };

struct TRecordField {
    std::int16_t Pos;
    std::uint8_t Len;
    TRecordCodec Codec;
    // The column; for a repeat, the prefix of its numbered columns.
    const char *Column;
    std::uint8_t Arg = 0;
    TRecordScale Scale = TRecordScale::None;
    // A repeat: Count fields Stride bytes apart, the columns Column + number
    // from FirstNumber, the number written with at least Digits digits
    // ("Key 01" with Digits 2), as NumberedColumns names them.
    std::uint8_t Count = 1;
    std::uint8_t Stride = 0;
    std::uint8_t FirstNumber = 1;
    std::uint8_t Digits = 0;
    // A secret (a clerk's code) whose column is not named as one: no message
    // shows its value (SecretColumn).
    bool Secret = false;
};

using TRecordLayout = std::span<const TRecordField>;

// The bytes one field of the codec takes (Bit and Bits 1, BcdDateTime 6,
// TwoHalf 8, the others Len).
int FieldBytes(const TRecordField &Field);
// The column of field Index (0 to Count - 1) of a row.
std::string FieldColumn(const TRecordField &Field, int Index);
// The bytes a record of the layout takes: the end of its last field.
std::int16_t RecordSize(TRecordLayout Layout);

// What the send of a number field can write of a typed value: the decimals
// of its scale (none unscaled), and from its codec and bytes the least and
// greatest count of those units (an unsigned field nothing below 0, BCD of n
// bytes 2n digits, a signed BCD 2n - 1 digits and a sign, binary what its
// bytes or bits hold), within what the exact decimal type converts for a
// scaled field. Families that write a number in code describe its bytes as
// a field and take their rule from here.
TTypedRule FieldTypedRule(const TRecordField &Field);
// FieldTypedRule of the layout's number field of Column (matched without
// regard to case); nothing when no number field of the layout has that
// column.
std::optional<TTypedRule> LayoutRule(TRecordLayout Layout, std::string_view Column);

// What a received record brings into a number field's column: the values
// the field's bytes hold as FieldTypedRule counts them, and for two bytes of
// BCD also 65535 (in units of its scale), which FF FF reads as.
TTypedRule FieldReadRule(const TRecordField &Field);
// FieldReadRule of every number field of Column in each of Layouts, in
// their order (matched as LayoutRule matches): each way a record of those
// layouts fills the column.
std::vector<TTypedRule> LayoutRules(std::initializer_list<TRecordLayout> Layouts, std::string_view Column);

// A column whose value no message shows: a password or a secret code (its
// name holds "Password" or "Secret"). A field of another name that holds a
// secret (a clerk's "Code") says so itself (TRecordField::Secret).
bool SecretColumn(std::string_view Column);
// Whether no message names the value of Column: a column named as a secret
// (SecretColumn) or a field of Layout for it marked Secret.
bool SecretInLayout(TRecordLayout Layout, std::string_view Column);
// A send that cannot write the number of Column as it is fails naming it:
// EFieldConvertError naming Column, the value (Units counted in units of
// Rule's decimals; a secret's value, Secret or SecretColumn, is not shown)
// and the range Rule takes ("-42 is not between 0 and 99"; a stepped rule
// its values, "5 is not 0, 10 or 20"), unless Rule takes Units (RuleTakes).
void CheckCodedNumber(std::string_view Column, std::int64_t Units, const TTypedRule &Rule, bool Secret = false);
// The number of Column on the table's current row, in the units of Field's
// scale, as RecordToBuf reads a number field: unscaled the whole number,
// scaled the decimal value through the exact decimal type with the field's
// decimals and rounding. A value beyond what that type holds raises
// EFieldConvertError naming the column and the value; so does a value with
// more decimals than those units keep (a fraction of an unscaled field),
// taken to the 15 significant digits a floating column keeps, so that 19.99
// has 2 however its binary form lies: "1.006 has more decimals than the
// register keeps: it would hold 1.00" (a secret's value is not shown). Every
// stored number a send writes in the register's units comes through here.
std::int64_t ColumnUnits(const TRecordField &Field, const db::Field &Column);
// The whole number of Column a class reads itself (a code, a type, a count,
// a key's or a record's number), as ColumnUnits reads an unscaled field: a
// fraction held (a value another program or an older release left) raises
// EFieldConvertError naming the column and the value ("1.5 has more decimals
// than the register keeps: it would hold 2"), so that the send refuses it
// rather than act on it rounded. A blank reads 0.
std::int64_t ColumnWhole(const db::Field &Column, bool Secret = false);
// The same for what only shows a row (CarriesOnRow, a rule offered for
// typing): nothing for a fraction held, which is no code.
std::optional<std::int64_t> HeldWhole(const db::Field &Column);
// A sale price a PLU's send writes in place of its price column (Column),
// in the units of Field's scale: one with more decimals than those units
// keep is refused as ColumnUnits refuses the column's own value ("sale price
// 1.006 has more decimals than the register keeps: it would hold 1.00").
std::int64_t SaleUnits(const TRecordField &Field, std::string_view Column, const plat::Currency &Price);
// Writes the number of Column a class writes in code, as RecordToBuf writes
// a number field: Units, counted in the units of Field's scale, at Buf[Pos]
// as Field's codec writes it (Field describes the bytes as for
// FieldTypedRule; its position and column are not used). A value the bytes
// cannot hold as it is (a negative one in an unsigned field, one beyond its
// digits, bytes or bits) is refused as CheckCodedNumber refuses it, with
// FieldTypedRule's range, and nothing is written.
void CodedNumberToBuf(const TRecordField &Field, std::string_view Column, TBlockBuf &Buf, std::int32_t Pos,
                      std::int64_t Units);

// Decodes the record of RecSize bytes at Buf[Base] into the table's current
// row (in edit or insert state). ERecMismatch when the layout reaches beyond
// the record.
void RecordFromBuf(TRecordLayout Layout, db::DataSet &Table, const TBlockBuf &Buf, std::int32_t Base,
                   std::int32_t RecSize);
// Encodes the table's current row into the record of RecSize bytes at
// Buf[Base]. A value that does not fit its bytes raises EFieldConvertError
// naming the column (a number as CodedNumberToBuf names it); nothing outside
// the record is written.
void RecordToBuf(TRecordLayout Layout, TBlockBuf &Buf, std::int32_t Base, std::int32_t RecSize, db::DataSet &Table);
