#include "framework/typed_entry.h"

#include <cstdio>
#include <utility>

#include "platform/core/datetime.h"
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

// The set-text handler AttachTypedEntryChecks gives a column: the check, then
// the column's own handler.
struct TTypedEntry {
    TTypedDecimals Decimals;
    std::function<void(db::Field &, std::string_view)> Next;

    std::string Checked(const db::Field &Field, std::string_view Text) const
    {
        if (db::IsFloatType(Field.DataType())) {
            CheckTypedNumber(Text, Field.GetDisplayLabel(), Decimals ? Decimals(Field) : std::nullopt);
            return std::string(Text);
        }
        if (Field.DataType() == db::ftString)
            return TypedRegisterText(Text);
        return std::string(Text);
    }

    void operator()(db::Field &Field, std::string_view Text) const
    {
        const std::string text = Checked(Field, Text);
        if (Next)
            Next(Field, text);
        else
            Field.SetAsString(text);
    }
};

bool checked(const db::Field &Field)
{
    return db::IsFloatType(Field.DataType()) || Field.DataType() == db::ftString;
}

} // namespace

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

std::string TypedRegisterText(std::string_view Text)
{
    if (Text.ends_with("\r\n"))
        Text.remove_suffix(2);
    else if (Text.ends_with('\n') || Text.ends_with('\r'))
        Text.remove_suffix(1);
    for (const char c : Text)
        if (isControlByte(static_cast<unsigned char>(c)))
            throw plat::EConvertError("A register text cannot hold " + controlName(static_cast<unsigned char>(c)));
    return std::string(Text);
}

void AttachTypedEntryChecks(db::DataSet &Table, TTypedDecimals Decimals)
{
    for (int i = 0; i < Table.FieldCount(); ++i) {
        db::Field &field = Table.Fields(i);
        if (!checked(field) || field.OnSetText.target<TTypedEntry>())
            continue;
        field.OnSetText = TTypedEntry{Decimals, std::move(field.OnSetText)};
    }
}

std::string CheckTypedText(const db::Field &Field, std::string_view Text)
{
    if (const TTypedEntry *entry = Field.OnSetText.target<TTypedEntry>())
        return entry->Checked(Field, Text);
    return TTypedEntry{}.Checked(Field, Text);
}
