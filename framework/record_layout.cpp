/*
 * Converts fixed-layout binary records to table columns and back, driven by a list of field
 * descriptions that give position, codec, scale and repetition. Reading decodes each field's bytes
 * and sets its column; writing takes a column through ColumnUnits to whole units and then through
 * CodedNumberToBuf to bytes, refusing a value the register could not hold exactly. The rule
 * functions derive from the same descriptions the ranges that refusals quote. Both record
 * conversions share one cached column lookup and must walk fields and repetitions in the order it
 * was built.
 */
#include "framework/record_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/ecr_fnct.h"
#include "framework/ecr_prg.h"
#include "framework/table_def.h"
#include "framework/typed_entry.h"
#include "framework/wire_codecs.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/number_format.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace {

using C = TRecordCodec;

plat::Currency::Rounding rounding(TRecordScale Scale)
{
    switch (Scale) {
    case TRecordScale::Nearest: return plat::Currency::Rounding::Nearest;
    case TRecordScale::HalfEven: return plat::Currency::Rounding::HalfEven;
    default: return plat::Currency::Rounding::Truncate;
    }
}

// Splits the codecs in two: those listed pass through a 64-bit whole number and have a range rule,
// the others (single bit, dates, times, texts) convert straight to or from the column. A codec
// added here also needs its case in numberFromBuf, numberToBuf and FieldTypedRule.
bool isNumber(C Codec)
{
    return Codec == C::Bcd || Codec == C::BcdSigned || Codec == C::BinBE || Codec == C::BinBESigned ||
           Codec == C::BinLE || Codec == C::BinLESigned || Codec == C::TwoHalf || Codec == C::TwoHalfSigned ||
           Codec == C::Bits;
}

std::int64_t numberFromBuf(const TRecordField &f, const TBlockBuf &Buf, std::int32_t Pos)
{
    switch (f.Codec) {
    case C::Bcd: return wire::BcdFromBuf(Buf, Pos, f.Len, false);
    case C::BcdSigned: return wire::BcdFromBuf(Buf, Pos, f.Len, true);
    case C::BinBE: return wire::BinFromBuf(Buf, Pos, f.Len, true, false);
    case C::BinBESigned: return wire::BinFromBuf(Buf, Pos, f.Len, true, true);
    case C::BinLE: return wire::BinFromBuf(Buf, Pos, f.Len, false, false);
    case C::BinLESigned: return wire::BinFromBuf(Buf, Pos, f.Len, false, true);
    case C::TwoHalf: return wire::TwoHalfFromBuf(Buf, Pos);
    case C::TwoHalfSigned: return wire::SignedTwoHalfFromBuf(Buf, Pos);
    // For Bits, Arg is the offset of the lowest bit and Len a width in bits, not bytes.
    case C::Bits: return wire::BitsFromBuf(Buf, Pos, f.Arg, f.Len);
    default: RangeError();
    }
}

void numberToBuf(const TRecordField &f, TBlockBuf &Buf, std::int32_t Pos, std::int64_t Value)
{
    switch (f.Codec) {
    case C::Bcd: wire::BcdToBuf(Buf, Pos, f.Len, false, Value); break;
    case C::BcdSigned: wire::BcdToBuf(Buf, Pos, f.Len, true, Value); break;
    case C::BinBE: wire::BinToBuf(Buf, Pos, f.Len, true, false, Value); break;
    case C::BinBESigned: wire::BinToBuf(Buf, Pos, f.Len, true, true, Value); break;
    case C::BinLE: wire::BinToBuf(Buf, Pos, f.Len, false, false, Value); break;
    case C::BinLESigned: wire::BinToBuf(Buf, Pos, f.Len, false, true, Value); break;
    case C::TwoHalf: wire::TwoHalfToBuf(Buf, Pos, Value); break;
    case C::TwoHalfSigned: wire::SignedTwoHalfToBuf(Buf, Pos, Value); break;
    case C::Bits: wire::BitsToBuf(Buf, Pos, f.Arg, f.Len, Value); break;
    default: RangeError();
    }
}

void fieldFromBuf(const TRecordField &f, db::Field &field, const TBlockBuf &Buf, std::int32_t Pos)
{
    if (isNumber(f.Codec)) {
        const std::int64_t n = numberFromBuf(f, Buf, Pos);
        // Arg counts decimals only when a scale is set: with Arg 2, the stored number 1250 becomes
        // 12.5. Without a scale the number goes to the column as it is, and Arg keeps its codec's
        // own meaning.
        if (f.Scale == TRecordScale::None)
            field.SetAsLargeInt(n);
        else
            field.SetAsFloat(plat::Currency::FromUnits(n, f.Arg).ToDouble());
        return;
    }
    switch (f.Codec) {
    case C::Bit: field.SetAsBoolean(wire::BitsFromBuf(Buf, Pos, f.Arg, 1) != 0); break;
    case C::BcdDate: field.SetAsDateTime(wire::DateFromNumber(wire::BcdFromBuf(Buf, Pos, f.Len, false), f.Arg)); break;
    case C::BcdTime: field.SetAsDateTime(wire::TimeFromNumber(wire::BcdFromBuf(Buf, Pos, f.Len, false))); break;
    case C::BcdDateTime: field.SetAsDateTime(wire::BcdDateTimeFromBuf(Buf, Pos)); break;
    case C::NumDate:
        field.SetAsDateTime(wire::FullDateFromNumber(wire::BinFromBuf(Buf, Pos, f.Len, false, false)));
        break;
    case C::NumTime: {
        const std::int64_t n = wire::BinFromBuf(Buf, Pos, f.Len, false, false);
        // One reserved number stands for "no time" and becomes a null column. Writing mirrors this
        // by handing IsNull to ClockTimeToNumber.
        if (n == wire::kNoClockTime)
            field.Clear();
        else
            field.SetAsDateTime(wire::ClockTimeFromNumber(n));
        break;
    }
    case C::Text: field.SetAsString(wire::TextFromBuf(Buf, Pos, f.Len)); break;
    case C::TextBlank: field.SetAsString(wire::BlankTextFromBuf(Buf, Pos, f.Len)); break;
    case C::TextTilde: field.SetAsString(wire::TildeTextFromBuf(Buf, Pos, f.Len)); break;
    case C::TextHigh: field.SetAsString(wire::HighTextFromBuf(Buf, Pos, f.Len)); break;
    default: RangeError();
    }
}

void fieldToBuf(const TRecordField &f, TBlockBuf &Buf, std::int32_t Pos, const db::Field &field,
                const std::string &Column)
{
    if (isNumber(f.Codec)) {
        // ColumnUnits refuses what the table value cannot give exactly, then CodedNumberToBuf
        // refuses what the bytes cannot hold. Both name the column in the error.
        CodedNumberToBuf(f, Column, Buf, Pos, ColumnUnits(f, field));
        return;
    }
    switch (f.Codec) {
    case C::Bit: wire::BitsToBuf(Buf, Pos, f.Arg, 1, field.AsBoolean() ? 1 : 0); break;
    case C::BcdDate: wire::BcdToBuf(Buf, Pos, f.Len, false, wire::DateToNumber(field.AsDateTime(), f.Arg)); break;
    case C::BcdTime: wire::BcdToBuf(Buf, Pos, f.Len, false, wire::TimeToNumber(field.AsDateTime())); break;
    case C::BcdDateTime: wire::BcdDateTimeToBuf(Buf, Pos, field.AsDateTime()); break;
    case C::NumDate:
        wire::BinToBuf(Buf, Pos, f.Len, false, false, wire::FullDateToNumber(field.AsDateTime()));
        break;
    case C::NumTime:
        wire::BinToBuf(Buf, Pos, f.Len, false, false, wire::ClockTimeToNumber(field.AsDateTime(), field.IsNull()));
        break;
    case C::Text: wire::TextToBuf(Buf, Pos, f.Len, field.AsString()); break;
    case C::TextBlank: wire::BlankTextToBuf(Buf, Pos, f.Len, field.AsString()); break;
    case C::TextTilde: wire::TildeTextToBuf(Buf, Pos, f.Len, field.AsString()); break;
    // TextHigh differs from Text on reading only; both are written by the same routine.
    case C::TextHigh: wire::TextToBuf(Buf, Pos, f.Len, field.AsString()); break;
    default: RangeError();
    }
}

// The columns of a layout in a table, field by field and index by index,
// looked up once for as long as the table keeps its fields (the last
// layout and table only: a block's records share them). The layout is kept
// by value, since one may be made afresh for each record. A column the
// table lacks has no field here and is looked up again where it is used, so
// that it fails there as before.
struct TLayoutColumns {
    std::vector<TRecordField> Layout;
    std::vector<std::string> Prefixes; // each field's Column, kept
    const db::DataSet *Table = nullptr;
    std::uint64_t Serial = 0;
    std::vector<std::string> Names;
    std::vector<db::Field *> Fields;

    bool Holds(TRecordLayout Other, const db::DataSet &OtherTable) const
    {
        // The serial is compared as well as the address, because the same table can replace its
        // fields and leave the kept pointers stale.
        if (Table != &OtherTable || Serial != OtherTable.FieldsSerial() || Layout.size() != Other.size())
            return false;
        // Fields are compared by value, and the column name by the text kept in Prefixes. Secret
        // is left out: it changes neither the names nor the fields found, and the conversions read
        // it from the caller's layout, not from this copy.
        for (std::size_t i = 0; i < Layout.size(); ++i) {
            const TRecordField &a = Layout[i], &b = Other[i];
            if (a.Pos != b.Pos || a.Len != b.Len || a.Codec != b.Codec || a.Arg != b.Arg || a.Scale != b.Scale ||
                a.Count != b.Count || a.Stride != b.Stride || a.FirstNumber != b.FirstNumber ||
                a.Digits != b.Digits || Prefixes[i] != b.Column)
                return false;
        }
        return true;
    }
};

// Shared, so that a conversion that starts another (a field's handler)
// keeps its own columns.
std::shared_ptr<const TLayoutColumns> layoutColumns(TRecordLayout Layout, const db::DataSet &Table)
{
    static std::shared_ptr<const TLayoutColumns> last;
    if (last && last->Holds(Layout, Table))
        return last;
    // The new entry is filled completely before it replaces the last one, so a lookup that raises
    // leaves the previous entry usable. A conversion still running on the replaced entry keeps it
    // alive through its own pointer.
    auto made = std::make_shared<TLayoutColumns>();
    made->Layout.assign(Layout.begin(), Layout.end());
    made->Table = &Table;
    made->Serial = Table.FieldsSerial();
    for (const TRecordField &f : Layout) {
        made->Prefixes.emplace_back(f.Column);
        // Repetitions are laid out flat: a field of Count 3 followed by a single one fills places
        // 0 to 2 and then 3. A Count of 0 means one occurrence, as it does in every loop over a
        // layout here.
        for (int i = 0; i < std::max(1, int(f.Count)); ++i) {
            made->Names.push_back(FieldColumn(f, i));
            made->Fields.push_back(Table.FindField(made->Names.back()));
        }
    }
    last = made;
    return last;
}

db::Field &columnField(const TLayoutColumns &Columns, std::size_t At, const db::DataSet &Table)
{
    return Columns.Fields[At] ? *Columns.Fields[At] : Table.FieldByName(Columns.Names[At]);
}

// A value as a message shows it: a secret's not at all.
std::string shownValue(std::string_view Column, bool Secret, const std::string &Value)
{
    return Secret || SecretColumn(Column) ? "the value" : Value;
}

void checkFits(TRecordLayout Layout, std::int32_t RecSize)
{
    // Only a record too short for the layout is refused. A longer one is accepted, and the bytes
    // past the layout's end are neither read nor written.
    if (RecordSize(Layout) > RecSize)
        throw ERecMismatch("Record Size Mismatch, got: " + std::to_string(RecSize) +
                           "\r  expecting: " + std::to_string(RecordSize(Layout)));
}

} // namespace

// The bytes one occurrence takes in the record. Len cannot be used throughout: for Bits it is a
// width in bits within one byte, and the combined date and time and the TwoHalf codecs have fixed
// sizes whatever Len says.
int FieldBytes(const TRecordField &Field)
{
    switch (Field.Codec) {
    case C::Bit:
    case C::Bits: return 1;
    case C::BcdDateTime: return 6;
    case C::TwoHalf:
    case C::TwoHalfSigned: return 8;
    default: return Field.Len;
    }
}

std::string FieldColumn(const TRecordField &Field, int Index)
{
    // A field that does not repeat keeps its plain name. Otherwise Index counts from 0 and is
    // added to FirstNumber, so with FirstNumber 1 the third occurrence gets number 3.
    if (Field.Count <= 1)
        return Field.Column;
    return NumberedColumn(Field.Column, Field.FirstNumber + Index, Field.Digits);
}

std::int16_t RecordSize(TRecordLayout Layout)
{
    int size = 0;
    // Takes the furthest end of any field, not the sum of lengths, since fields may share a byte
    // or leave gaps. With Pos 4, Count 3, Stride 5 and 3 bytes each, the last occurrence ends at 4
    // + 2 * 5 + 3 = 17. An empty layout gives 0, and the result must fit 16 bits.
    for (const TRecordField &f : Layout)
        size = std::max(size, f.Pos + (std::max(1, int(f.Count)) - 1) * f.Stride + FieldBytes(f));
    return std::int16_t(size);
}

// Gives the range of units a field can be written with, worked out from its codec and size, then
// narrowed for scaled fields. CodedNumberToBuf uses it to explain a refusal, and FieldReadRule
// starts from it.
TTypedRule FieldTypedRule(const TRecordField &Field)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Powers of ten that stop before overflowing: the largest result is 10^18. The callers below
    // therefore test for fewer than 19 digits first, and leave the 64-bit limit in place for
    // longer fields.
    const auto tens = [](int Digits) {
        std::int64_t n = 1;
        for (int i = 0; i < Digits && n <= most / 10; ++i)
            n *= 10;
        return n;
    };
    const int bytes = FieldBytes(Field);
    std::int64_t least = 0, greatest = most;
    switch (Field.Codec) {
    case C::Bcd:
        // Two digits to a byte: 3 bytes hold up to 999999.
        if (2 * bytes < 19)
            greatest = tens(2 * bytes) - 1;
        break;
    case C::BcdSigned:
        // The sign costs one digit, so 3 bytes hold -99999 to 99999.
        if (2 * bytes - 1 < 19) {
            greatest = tens(2 * bytes - 1) - 1;
            least = -greatest;
        } else {
            least = -most;
        }
        break;
    case C::BinBE:
    case C::BinLE:
        // Eight bytes are left at the 64-bit signed maximum, as the shift would go past the width
        // of the type. Two bytes give 65535.
        if (bytes < 8)
            greatest = (std::int64_t(1) << (8 * bytes)) - 1;
        break;
    case C::BinBESigned:
    case C::BinLESigned:
        if (bytes < 8) {
            // Two bytes give -32768 to 32767: the negative side reaches one further.
            greatest = (std::int64_t(1) << (8 * bytes - 1)) - 1;
            least = -greatest - 1;
        } else {
            least = std::numeric_limits<std::int64_t>::min();
        }
        break;
    case C::TwoHalf: greatest = wire::kTwoHalfGreatest; break;
    case C::TwoHalfSigned:
        greatest = wire::kSignedTwoHalfGreatest;
        least = wire::kSignedTwoHalfLeast;
        break;
    // Both the width and the room above the lowest bit limit the value: Len 4 at Arg 6 could count
    // to 15, but only two bits remain in the byte, so the greatest is 3.
    case C::Bits: greatest = std::min<std::int64_t>((1 << std::min<int>(Field.Len, 8)) - 1, 0xFF >> Field.Arg); break;
    default: break;
    }
    if (Field.Scale == TRecordScale::None)
        return {.Decimals = 0, .Least = least, .Greatest = greatest};
    // A scaled value reaches its units through the exact decimal type.
    const std::int64_t held = most / tens(4 - Field.Arg);
    return {.Decimals = int(Field.Arg), .Least = std::max(least, -held), .Greatest = std::min(greatest, held)};
}

// Answers with the first number field that has this column, repetitions included and case ignored.
// A column that is absent, or held as text, date, time or single bit, has no rule.
std::optional<TTypedRule> LayoutRule(TRecordLayout Layout, std::string_view Column)
{
    for (const TRecordField &f : Layout) {
        if (!isNumber(f.Codec))
            continue;
        for (int i = 0; i < std::max(1, int(f.Count)); ++i)
            if (plat::sameTextNoCase(FieldColumn(f, i), Column))
                return FieldTypedRule(f);
    }
    return std::nullopt;
}

TTypedRule FieldReadRule(const TRecordField &Field)
{
    TTypedRule rule = FieldTypedRule(Field);
    // A two-byte BCD field can read back as kBcdFFFF, which lies outside the range for writing, so
    // the upper bound for values already read is replaced.
    if ((Field.Codec == C::Bcd || Field.Codec == C::BcdSigned) && Field.Len == 2)
        rule.Greatest = wire::kBcdFFFF;
    return rule;
}

// Collects one read rule for each match, in the order of the layouts, because the same column may
// be stored in different widths. Equal rules are not merged, and the result is empty when no
// number field matches.
std::vector<TTypedRule> LayoutRules(std::initializer_list<TRecordLayout> Layouts, std::string_view Column)
{
    std::vector<TTypedRule> rules;
    for (const TRecordLayout layout : Layouts)
        for (const TRecordField &f : layout) {
            if (!isNumber(f.Codec))
                continue;
            for (int i = 0; i < std::max(1, int(f.Count)); ++i)
                if (plat::sameTextNoCase(FieldColumn(f, i), Column))
                    rules.push_back(FieldReadRule(f));
        }
    return rules;
}

bool SecretColumn(std::string_view Column)
{
    std::string lower;
    // The cast keeps bytes above 127 from turning negative where char is signed. Matching is by
    // substring, so "UserPassword" counts as well.
    for (const char c : Column)
        lower += char(plat::cp1252Lower(static_cast<unsigned char>(c)));
    return lower.find("password") != std::string::npos || lower.find("secret") != std::string::npos;
}

bool SecretInLayout(TRecordLayout Layout, std::string_view Column)
{
    if (SecretColumn(Column))
        return true;
    // The name alone did not mark the column, so the layout's own flag decides. A matching field
    // without the flag does not end the search: a later field with the same column can still mark
    // it.
    return std::any_of(Layout.begin(), Layout.end(), [&](const TRecordField &Field) {
        for (int i = 0; i < std::max(1, int(Field.Count)); ++i)
            if (plat::sameTextNoCase(FieldColumn(Field, i), Column))
                return Field.Secret;
        return false;
    });
}

// Raises an error naming the column when Units breaks the rule, and does nothing otherwise. For
// one unsigned byte, 300 gives "300 is not between 0 and 255"; for a secret the number is replaced
// but the limits are still told.
void CheckCodedNumber(std::string_view Column, std::int64_t Units, const TTypedRule &Rule, bool Secret)
{
    if (RuleTakes(Rule, Units))
        return;
    const bool below = Rule.Least && Units < *Rule.Least;
    std::string reason = shownValue(Column, Secret, UnitsText(Units, Rule.Decimals));
    // The step comes first, since a stepped rule describes its values itself. The final branch
    // reads Greatest unchecked: with no step and no lower bound broken, an upper bound is what
    // refused the value.
    if (Rule.Step > 1)
        reason += " is not " + SteppedValues(Rule);
    else if (Rule.Least && Rule.Greatest)
        reason += " is not between " + UnitsText(*Rule.Least, Rule.Decimals) + " and " +
                  UnitsText(*Rule.Greatest, Rule.Decimals);
    else if (below)
        reason += " is below " + UnitsText(*Rule.Least, Rule.Decimals);
    else
        reason += " is above " + UnitsText(*Rule.Greatest, Rule.Decimals);
    throw EFieldConvertError(std::string(Column), reason);
}

namespace {

// Arg must not be read as decimals without a scale, where it may be a bit offset or a date form.
int fieldDecimals(const TRecordField &Field) { return Field.Scale == TRecordScale::None ? 0 : Field.Arg; }

// Value (its text), which the register would hold as Units of Field's
// decimals, has more decimals than it keeps: refused naming Column.
[[noreturn]] void refuseDecimals(const TRecordField &Field, std::string_view Column, const std::string &Value,
                                 std::int64_t Units)
{
    // The units are withheld along with the value, since they would reveal nearly all of it.
    if (Field.Secret || SecretColumn(Column))
        throw EFieldConvertError(std::string(Column), "the value has more decimals than the register keeps");
    throw EFieldConvertError(std::string(Column), Value + " has more decimals than the register keeps: it would hold " +
                                                      UnitsText(Units, fieldDecimals(Field)));
}

// Whether a floating value lies within what a 64-bit whole number holds.
bool withinWhole(double Value)
{
    // The limit sits a little below 2^63 (about 9.223e18), so a double that passes converts
    // without overflow. A NaN fails the comparison and is refused too.
    return std::fabs(Value) < 9.2e18;
}

} // namespace

// Turns a column's value into the whole number the register stores, or raises an error naming the
// column. Size is checked before conversion, decimals after it, so that the refusal can tell what
// would have been held. Whether the field's bytes can hold the result is left to CodedNumberToBuf.
std::int64_t ColumnUnits(const TRecordField &Field, const db::Field &Column)
{
    const std::string &column = Column.FieldName();
    const double value = Column.AsFloat();
    std::int64_t units = 0;
    if (Field.Scale == TRecordScale::None) {
        if (!withinWhole(value))
            throw EFieldConvertError(column, shownValue(column, Field.Secret, plat::FloatToStr(value)) +
                                                 " is beyond what the register takes");
        units = Column.AsLargeInt();
    } else {
        plat::Currency exact;
        if (!plat::Currency::TryFromDouble(value, exact))
            throw EFieldConvertError(column, shownValue(column, Field.Secret, plat::FloatToStr(value)) +
                                                 " is beyond what the register takes");
        units = exact.ToUnits(Field.Arg, rounding(Field.Scale));
    }
    // Cut or rounded to the register's units, it would hold another value
    // than the table shows.
    const int decimals = fieldDecimals(Field);
    // With Arg 1, the value 1.25 has two decimals and is refused, although truncating would give
    // 12 units. The rounding mode therefore shows in the message, which says what the register
    // would hold.
    if (KeptDecimals(value) > decimals)
        refuseDecimals(Field, column, plat::FloatToStr(value), units);
    return units;
}

std::int64_t ColumnWhole(const db::Field &Column, bool Secret)
{
    // A field made up for the call lets ColumnUnits do the checking. Without a scale it consults
    // only Secret, so the position, length and codec given here touch no buffer.
    return ColumnUnits(TRecordField{.Pos = 0, .Len = 8, .Codec = TRecordCodec::BinLESigned, .Column = "",
                                    .Secret = Secret},
                       Column);
}

// The quiet counterpart of ColumnWhole: 12 is returned, while 12.5 or a value too large gives
// nothing instead of an error.
std::optional<std::int64_t> HeldWhole(const db::Field &Column)
{
    const double value = Column.AsFloat();
    if (!withinWhole(value) || KeptDecimals(value) > 0)
        return std::nullopt;
    return Column.AsLargeInt();
}

std::int64_t SaleUnits(const TRecordField &Field, std::string_view Column, const plat::Currency &Price)
{
    const int decimals = fieldDecimals(Field);
    // Truncates whatever the field's Scale says, then converts back to see whether anything was
    // lost. At two decimals 1.255 becomes 125 units, which is 1.25 again, so the price is refused.
    // The comparison stays in the decimal type and meets no floating-point error.
    const std::int64_t units = Price.ToUnits(decimals, plat::Currency::Rounding::Truncate);
    if (plat::Currency::FromUnits(units, decimals) != Price)
        refuseDecimals(Field, Column, "sale price " + Price.ToString(), units);
    return units;
}

void CodedNumberToBuf(const TRecordField &Field, std::string_view Column, TBlockBuf &Buf, std::int32_t Pos,
                      std::int64_t Units)
{
    if (!isNumber(Field.Codec))
        RangeError();
    // Checked outside the try, so that a position beyond the buffer is not taken for a value the
    // field cannot hold.
    CheckBufRange(Pos, FieldBytes(Field));
    try {
        numberToBuf(Field, Buf, Pos, Units);
    } catch (const ERangeError &) {
        // The codec refused the value before it wrote a byte: out of what its bytes hold.
        CheckCodedNumber(Column, Units, FieldTypedRule(Field), Field.Secret);
        throw;
    }
}

void RecordFromBuf(TRecordLayout Layout, db::DataSet &Table, const TBlockBuf &Buf, std::int32_t Base,
                   std::int32_t RecSize)
{
    checkFits(Layout, RecSize);
    const std::shared_ptr<const TLayoutColumns> columns = layoutColumns(Layout, Table);
    std::size_t at = 0;
    // The counter advances once per occurrence, in step with the list layoutColumns built;
    // skipping one would shift all later columns. With Base 32, Pos 4 and Stride 5, occurrence 2
    // is read at 32 + 4 + 10 = 46. An error midway leaves the columns before it already set.
    for (const TRecordField &f : Layout)
        for (int i = 0; i < std::max(1, int(f.Count)); ++i)
            fieldFromBuf(f, columnField(*columns, at++, Table), Buf, Base + f.Pos + i * f.Stride);
}

void RecordToBuf(TRecordLayout Layout, TBlockBuf &Buf, std::int32_t Base, std::int32_t RecSize, db::DataSet &Table)
{
    checkFits(Layout, RecSize);
    const std::shared_ptr<const TLayoutColumns> columns = layoutColumns(Layout, Table);
    std::size_t at = 0;
    for (const TRecordField &f : Layout) {
        // The counter moves in the loop header, after the handlers, so they still name the failing
        // column.
        for (int i = 0; i < std::max(1, int(f.Count)); ++i, ++at) {
            try {
                fieldToBuf(f, Buf, Base + f.Pos + i * f.Stride, columnField(*columns, at, Table), columns->Names[at]);
            } catch (const EFieldConvertError &) {
                throw;
            } catch (const std::exception &e) {
                throw EFieldConvertError(columns->Names[at], e.what());
            }
        }
    }
}
