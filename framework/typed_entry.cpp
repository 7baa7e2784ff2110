#include "framework/typed_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace {

std::string decimalsRefusal(std::string_view Column, int Decimals)
{
    const std::string column(Column);
    if (Decimals <= 0)
        return column + " can have no decimals";
    if (Decimals == 1)
        return column + " can have at most 1 decimal";
    return column + " can have at most " + std::to_string(Decimals) + " decimals";
}

// A byte that is no character of a register text: the controls below 20 hex,
// DEL, and the five bytes Windows-1252 leaves undefined (kept as the C1
// controls of the same value).
bool isControlByte(unsigned char Byte)
{
    switch (Byte) {
    case 0x7F: case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: return true;
    default: return Byte < 0x20;
    }
}

// A magnitude beyond every field's greatest.
constexpr __int128 kBeyond = __int128(1) << 100;

// The count of units of Decimals decimals a number text holds that passed
// the typed check: blanks around, a sign, digits with "," between groups, a
// point and decimals (any beyond Decimals dropped: the check leaves them
// zeros); nothing for any other text. A magnitude beyond every field stays
// at kBeyond.
std::optional<__int128> typedUnits(std::string_view Text, int Decimals)
{
    const std::size_t first = Text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    Text = Text.substr(first, Text.find_last_not_of(" \t") - first + 1);
    const bool negative = Text.front() == '-';
    if (Text.front() == '-' || Text.front() == '+')
        Text.remove_prefix(1);
    __int128 units = 0;
    const auto push = [&units](char Digit) { units = std::min(kBeyond, units * 10 + (Digit - '0')); };
    bool digits = false, point = false;
    int decimals = 0;
    for (const char c : Text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (!point)
                push(c);
            else if (decimals < Decimals)
                push(c), ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c != ',' || point) {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    for (; decimals < Decimals; ++decimals)
        units = std::min(kBeyond, units * 10);
    return negative ? -units : units;
}

std::string rangeRefusal(std::string_view Column, const TTypedRule &Rule)
{
    const std::string column(Column);
    if (Rule.Step > 1)
        return column + " must be " + SteppedValues(Rule);
    if (Rule.Least && Rule.Greatest)
        return column + " must be between " + UnitsText(*Rule.Least, Rule.Decimals) + " and " +
               UnitsText(*Rule.Greatest, Rule.Decimals);
    if (Rule.Least)
        return column + " must be at least " + UnitsText(*Rule.Least, Rule.Decimals);
    return column + " must be at most " + UnitsText(*Rule.Greatest, Rule.Decimals);
}

// Raises when the number Text holds lies outside Rule's bounds; a text that
// is no number is left to the check that reads it.
void checkBounds(std::string_view Text, std::string_view Column, const TTypedRule &Rule)
{
    const std::optional<__int128> units = typedUnits(Text, Rule.Decimals);
    if (!units)
        return;
    const bool within64 = *units >= std::numeric_limits<std::int64_t>::min() &&
                          *units <= std::numeric_limits<std::int64_t>::max();
    if (within64 ? !RuleTakes(Rule, std::int64_t(*units)) : Rule.Least || Rule.Greatest)
        throw plat::EConvertError(rangeRefusal(Column, Rule));
}

// A text the send reads as digits: some digits, and no other character.
void checkDigitsText(std::string_view Text, std::string_view Column, const TTypedRule &Rule)
{
    if (Text.empty() || Text.find_first_not_of("0123456789") != std::string_view::npos)
        throw plat::EConvertError(rangeRefusal(Column, Rule));
    checkBounds(Text, Column, Rule);
}

std::string controlName(unsigned char Byte)
{
    char code[8];
    std::snprintf(code, sizeof code, "%02X hex", unsigned(Byte));
    switch (Byte) {
    case 0x00: return std::string("a zero byte (") + code + ")";
    case 0x09: return std::string("a tab (") + code + ")";
    case 0x0A: return std::string("a line break (") + code + ")";
    case 0x0D: return std::string("a carriage return (") + code + ")";
    default: return std::string("a control character (") + code + ")";
    }
}

// Whether the value Field holds lies within Rule's bounds (a blank one
// does): a floating value as the exact decimal type reads it, as the send
// converts it.
bool holdsWithin(const db::Field &Field, const TTypedRule &Rule)
{
    if (Field.IsNull())
        return true;
    __int128 value = 0, scale = 1;
    if (db::IsFloatType(Field.DataType())) {
        plat::Currency exact;
        if (!plat::Currency::TryFromDouble(Field.AsFloat(), exact))
            return false;
        value = exact.Raw();
        for (int i = Rule.Decimals; i < 4; ++i)
            scale *= 10;
        for (int i = 4; i < Rule.Decimals; ++i)
            value *= 10;
    } else if (db::IsIntegerType(Field.DataType())) {
        value = Field.AsLargeInt();
        for (int i = 0; i < Rule.Decimals; ++i)
            scale *= 10;
    } else {
        return true;
    }
    return (!Rule.Least || value >= *Rule.Least * scale) && (!Rule.Greatest || value <= *Rule.Greatest * scale) &&
           (Rule.Step <= 1 || (value - Rule.Least.value_or(0) * scale) % (Rule.Step * scale) == 0);
}

void checkRegisterText(std::string_view Text)
{
    for (const char c : Text)
        if (isControlByte(static_cast<unsigned char>(c)))
            throw plat::EConvertError("A register text cannot hold " + controlName(static_cast<unsigned char>(c)));
}

void checkNoSeconds(const db::Field &Field)
{
    if (!Field.IsNull() && plat::DecodeTime(Field.AsDateTime()).second)
        throw plat::EConvertError(Field.GetDisplayLabel() + " can have no seconds");
}

// The set-text handler AttachTypedEntryChecks gives a column: the check, then
// the column's own handler, then what the value typed gives other columns.
struct TTypedEntry {
    TTypedRules Rules;
    std::function<void(db::Field &, std::string_view)> Next;
    TTypedStored Stored;

    // The text checked as typed. A column's own handler reads a number its
    // own way (a word, register units): its bounds are held to the value it
    // sets instead.
    std::string Checked(const db::Field &Field, std::string_view Text) const
    {
        const std::optional<TTypedRule> rule = Rules ? Rules(Field) : std::nullopt;
        const bool textBounds = rule && !Next;
        if (db::IsFloatType(Field.DataType())) {
            if (textBounds)
                CheckTypedNumber(Text, Field.GetDisplayLabel(), *rule);
            else
                CheckTypedNumber(Text, Field.GetDisplayLabel(),
                                 rule ? std::optional<int>(rule->Decimals) : std::nullopt);
            return std::string(Text);
        }
        if (db::IsIntegerType(Field.DataType())) {
            std::int64_t whole = 0;
            if (textBounds && plat::TryStrToTypedInt64(Text, whole))
                checkBounds(Text, Field.GetDisplayLabel(), *rule);
            return std::string(Text);
        }
        if (Field.DataType() == db::ftString) {
            std::string text = TypedRegisterText(Text);
            if (rule && rule->Digits)
                checkDigitsText(text, Field.GetDisplayLabel(), *rule);
            return text;
        }
        return std::string(Text);
    }

    void operator()(db::Field &Field, std::string_view Text) const;

    // Sets text into Field (its own handler, or SetAsString), then what it
    // gives the row's other columns (Stored); raising leaves Field as it was.
    void store(db::Field &Field, const std::string &text) const
    {
        const db::Value before = Field.AsValue();
        if (!Next) {
            Field.SetAsString(text);
            // A register keeps a time of day in hours and minutes.
            if (Field.DataType() == db::ftTime) {
                try {
                    checkNoSeconds(Field);
                } catch (...) {
                    Field.SetValue(before);
                    throw;
                }
            }
        } else {
            Next(Field, text);
            const std::optional<TTypedRule> rule = Rules ? Rules(Field) : std::nullopt;
            // A value the handler left as it was is none typed.
            if (rule && !rule->Digits && !(Field.AsValue() == before) && !holdsWithin(Field, *rule)) {
                Field.SetValue(before);
                throw plat::EConvertError(rangeRefusal(Field.GetDisplayLabel(), *rule));
            }
        }
        if (!Stored)
            return;
        try {
            Stored(Field);
        } catch (...) {
            Field.SetValue(before);
            throw;
        }
    }
};

// The row's other columns whose values take their typed rules as the row
// stands, with those rules: a value typed that gives one of them another
// rule (a key's status that scales its price) is held to what it then
// takes. A column whose rule cannot be told now (a size the register has
// not given yet) is left to its send.
std::vector<std::pair<const db::Field *, std::optional<TTypedRule>>> heldRules(const db::Field &Field)
{
    std::vector<std::pair<const db::Field *, std::optional<TTypedRule>>> held;
    const db::DataSet &row = Field.DataSet();
    for (int i = 0; i < row.FieldCount(); ++i) {
        const db::Field &other = row.Fields(i);
        if (&other == &Field || !other.OnSetText.target<TTypedEntry>())
            continue;
        try {
            CheckTypedValue(other);
            held.emplace_back(&other, TypedEntryRule(other));
        } catch (const std::exception &) {
        }
    }
    return held;
}

// Raises CheckTypedValue's refusal of a column of heldRules whose rule is no
// longer Rule.
void checkNewRule(const db::Field &Field, const std::optional<TTypedRule> &Rule)
{
    std::optional<TTypedRule> now;
    try {
        now = TypedEntryRule(Field);
    } catch (const std::exception &) {
        return;
    }
    if (now != Rule)
        CheckTypedValue(Field);
}

void TTypedEntry::operator()(db::Field &Field, std::string_view Text) const
{
    const std::string text = Checked(Field, Text);
    const auto held = heldRules(Field);
    db::DataSet &row = Field.DataSet();
    std::vector<db::Value> before;
    for (int i = 0; i < row.FieldCount(); ++i)
        before.push_back(row.Fields(i).AsValue());
    store(Field, text);
    try {
        for (const auto &[other, rule] : held)
            checkNewRule(*other, rule);
    } catch (...) {
        for (int i = 0; i < row.FieldCount(); ++i)
            if (!(row.Fields(i).AsValue() == before[std::size_t(i)]))
                row.Fields(i).SetValue(before[std::size_t(i)]);
        throw;
    }
}

bool checked(const db::Field &Field)
{
    return db::IsFloatType(Field.DataType()) || db::IsIntegerType(Field.DataType()) ||
           Field.DataType() == db::ftString || Field.DataType() == db::ftTime;
}

} // namespace

std::string UnitsText(std::int64_t Units, int Decimals)
{
    const std::uint64_t magnitude = Units < 0 ? 0 - std::uint64_t(Units) : std::uint64_t(Units);
    std::string digits = std::to_string(magnitude);
    if (Decimals > 0) {
        if (int(digits.size()) <= Decimals)
            digits.insert(0, std::size_t(Decimals + 1) - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(Decimals), 1, '.');
    }
    return (Units < 0 ? "-" : "") + digits;
}

int TypedNumberLength(const TTypedRule &Rule)
{
    if (!Rule.Least || !Rule.Greatest)
        return 0;
    const auto length = [&](std::int64_t Units) {
        const std::string text = UnitsText(Units, Rule.Decimals);
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        const std::size_t point = text.find('.');
        const std::size_t integers = (point == std::string::npos ? text.size() : point) - sign;
        return int(text.size() + (integers - 1) / 3);
    };
    return std::max(length(*Rule.Least), length(*Rule.Greatest));
}

void CheckTypedNumber(std::string_view Text, std::string_view Column, std::optional<int> Decimals)
{
    if (Text.find_first_not_of(" \t") == std::string_view::npos)
        return;
    double value = 0;
    if (!plat::TryStrToTypedFloat(Text, value))
        throw plat::EConvertError("'" + std::string(Text) + "' is not a valid floating point value");
    if (!Decimals)
        return;
    const std::size_t point = Text.find('.');
    if (point == std::string_view::npos)
        return;
    std::string_view fraction = Text.substr(point + 1);
    fraction = fraction.substr(0, fraction.find_first_not_of("0123456789"));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (int(fraction.size()) > *Decimals)
        throw plat::EConvertError(decimalsRefusal(Column, *Decimals));
}

void CheckTypedNumber(std::string_view Text, std::string_view Column, const TTypedRule &Rule)
{
    CheckTypedNumber(Text, Column, std::optional<int>(Rule.Decimals));
    checkBounds(Text, Column, Rule);
}

std::string TypedRegisterText(std::string_view Text)
{
    if (Text.ends_with("\r\n"))
        Text.remove_suffix(2);
    else if (Text.ends_with('\n') || Text.ends_with('\r'))
        Text.remove_suffix(1);
    checkRegisterText(Text);
    return std::string(Text);
}

void AttachTypedEntryChecks(db::DataSet &Table, TTypedRules Rules, TTypedStored Stored)
{
    for (int i = 0; i < Table.FieldCount(); ++i) {
        db::Field &field = Table.Fields(i);
        if (!checked(field) || field.OnSetText.target<TTypedEntry>())
            continue;
        field.OnSetText = TTypedEntry{Rules, std::move(field.OnSetText), Stored};
    }
}

std::optional<TTypedRule> TypedEntryRule(const db::Field &Field)
{
    const TTypedEntry *entry = Field.OnSetText.target<TTypedEntry>();
    return entry && entry->Rules ? entry->Rules(Field) : std::nullopt;
}

std::string CheckTypedText(const db::Field &Field, std::string_view Text)
{
    if (const TTypedEntry *entry = Field.OnSetText.target<TTypedEntry>())
        return entry->Checked(Field, Text);
    return TTypedEntry{}.Checked(Field, Text);
}

int KeptDecimals(double Value)
{
    const std::string text = plat::FloatToStrF(Value, plat::FloatFormat::Fixed, 15, 18);
    const std::size_t point = text.find('.');
    if (point == std::string::npos || text.find('E') != std::string::npos)
        return 0;
    return int(text.find_last_not_of('0') - point);
}

void CheckTypedValue(const db::Field &Field)
{
    const TTypedEntry *entry = Field.OnSetText.target<TTypedEntry>();
    if (!entry || Field.IsNull())
        return;
    const std::optional<TTypedRule> rule = entry->Rules ? entry->Rules(Field) : std::nullopt;
    const db::FieldType type = Field.DataType();
    if (db::IsFloatType(type) || db::IsIntegerType(type)) {
        if (!rule || rule->Digits)
            return;
        if (KeptDecimals(Field.AsFloat()) > rule->Decimals)
            throw plat::EConvertError(decimalsRefusal(Field.GetDisplayLabel(), rule->Decimals));
        if (!holdsWithin(Field, *rule))
            throw plat::EConvertError(rangeRefusal(Field.GetDisplayLabel(), *rule));
    } else if (type == db::ftString) {
        const std::string text = Field.AsString();
        checkRegisterText(text);
        if (rule && rule->Digits)
            checkDigitsText(text, Field.GetDisplayLabel(), *rule);
    } else if (type == db::ftTime) {
        checkNoSeconds(Field);
    }
}
