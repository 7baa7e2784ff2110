#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace db {
class DataSet;
class Field;
}

// What a clerk types or pastes into a program's table reaches the register as
// typed: a number as it is written, with no more decimals than the send keeps,
// and a register text without control characters. Only typing is checked: a
// received program and a restored text backup set their values as they are.

// A number typed for Column: plat::EConvertError when it is no number as a
// clerk writes one ("'1e5' is not a valid floating point value": no
// exponent, no hexadecimal, "," only between groups of three) or when it has
// a digit other than 0 beyond Decimals ("Price can have at most 2
// decimals"). An empty text passes (the column goes blank).
void CheckTypedNumber(std::string_view Text, std::string_view Column, std::optional<int> Decimals);

// A register text typed or pasted: the text without one line break at its
// end (a pasted line), or plat::EConvertError naming a control character
// anywhere else: one below 20 hex, DEL (7F), or one of the five bytes
// Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D). The register has no use
// for one, a zero byte ends its text, and the table could not show it.
std::string TypedRegisterText(std::string_view Text);

// The decimals the send keeps of a number typed into a column, on the row in
// hand; nothing when it keeps what is typed.
using TTypedDecimals = std::function<std::optional<int>(const db::Field &)>;

// Puts the typed checks in front of the set-text handler of each number
// (floating) and text column of the open table: a number passes
// CheckTypedNumber with the decimals Decimals gives, a text TypedRegisterText;
// then the column's own handler, or SetAsString, takes the text. A refused
// text raises and leaves the column as it was. Calling it again leaves the
// checks already in place.
void AttachTypedEntryChecks(db::DataSet &Table, TTypedDecimals Decimals);

// The text Field takes from Text typed into it, or plat::EConvertError, as its
// typed check has it (CheckTypedNumber without decimals, or TypedRegisterText,
// for a column without one; any other column takes the text as it is, its
// engine reading it when it is set); nothing is set. For forms that read an
// entry themselves and store it later.
std::string CheckTypedText(const db::Field &Field, std::string_view Text);
