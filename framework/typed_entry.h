#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/typed_rule.h"

namespace db {
class DataSet;
class Field;
}

// What a clerk types or pastes into a program's table reaches the register as
// typed: a number as it is written, with no more decimals than the send keeps
// and within what its bytes hold, and a register text without control
// characters. Only typing, and an import
// (CheckTypedValue), is checked: a received program sets its values as they
// are, and its send refuses one the register cannot hold.

// Units of Decimals decimals in a column's terms: 4294967295 of 2 is
// "42949672.95", -50 of 2 "-0.50".
std::string UnitsText(std::int64_t Units, int Decimals);

// A number typed for Column: plat::EConvertError when it is no number as a
// clerk writes one ("'1e5' is not a valid floating point value": no
// exponent, no hexadecimal, "," only between groups of three) or when it has
// a digit other than 0 beyond Decimals ("Price can have at most 2
// decimals"). An empty text passes (the column goes blank).
void CheckTypedNumber(std::string_view Text, std::string_view Column, std::optional<int> Decimals);
// The same with the decimals of Rule, then plat::EConvertError when the
// number lies outside Rule's bounds, naming them in the column's terms
// ("Price 1 must be between 0.00 and 42949672.95"), or off a stepped rule's
// steps, naming its values ("TStatus must be 0, 10 or 20"). Compared
// exactly, digit for digit, never as a binary floating value.
void CheckTypedNumber(std::string_view Text, std::string_view Column, const TTypedRule &Rule);

// The most characters a number Rule takes is written with: its bounds' digits
// with a "," between groups of three, the point and the sign (0 for a rule
// without both bounds). An entry of this length shows every such value whole.
int TypedNumberLength(const TTypedRule &Rule);

// A register text typed or pasted: the text without one line break at its
// end (a pasted line), or plat::EConvertError naming a control character
// anywhere else: one below 20 hex, DEL (7F), or one of the five bytes
// Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D). The register has no use
// for one, a zero byte ends its text, and the table could not show it.
std::string TypedRegisterText(std::string_view Text);

// What the send can write of a value typed into a column, on the row in
// hand; nothing when it keeps what is typed.
using TTypedRules = std::function<std::optional<TTypedRule>(const db::Field &)>;

// What a value typed into a column gives the row's other columns, once it
// is stored: raising refuses it.
using TTypedStored = std::function<void(db::Field &)>;

// Puts the typed checks in front of the set-text handler of each number,
// text and time column of the open table: a floating number passes
// CheckTypedNumber with the rule Rules gives, a whole number (which its
// engine reads) the bounds of that rule, a text TypedRegisterText and, for a
// text the send reads as digits, the digits and bounds of its rule, a time
// of day no seconds ("Start can have no seconds": a register keeps hours and
// minutes); then the column's own handler, or SetAsString, takes the text,
// and Stored (when given) writes what it gives other columns. A value that
// gives another column of the row another rule holds that column's value
// (one its old rule took) to the new rule, CheckTypedValue's refusal. A
// refused text raises and leaves the row as it was. Calling it again leaves
// the checks already in place.
void AttachTypedEntryChecks(db::DataSet &Table, TTypedRules Rules, TTypedStored Stored = {});

// The rule Field's typed check holds a value typed into it to, on the row in
// hand (what its send writes that the column keeps); nothing for a column
// without one. For forms that scale an entry before they store it.
std::optional<TTypedRule> TypedEntryRule(const db::Field &Field);

// The decimals of Value as a floating column keeps it, to its 15
// significant digits: 19.99 has 2, however its binary form lies.
int KeptDecimals(double Value);

// The value Field holds, set as an import sets it (SetAsString, which runs
// no typed check), held to what its typed check takes on the row in hand:
// plat::EConvertError with the refusal typing it would meet ("Price can have
// at most 2 decimals", "Price must be between 0.00 and 42949672.95", a
// register text's control character, a time's seconds), the number read as
// the engine keeps it. A blank passes, and so does every value of a column
// without the typed check.
void CheckTypedValue(const db::Field &Field);

// The text Field takes from Text typed into it, or plat::EConvertError, as its
// typed check has it (CheckTypedNumber without a rule, or TypedRegisterText,
// for a column without one; any other column takes the text as it is, its
// engine reading it when it is set); nothing is set. For forms that read an
// entry themselves and store it later.
std::string CheckTypedText(const db::Field &Field, std::string_view Text);
