#pragma once

#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/db/cell.h"
#include "platform/db/field_types.h"
#include "platform/db/value.h"

// Conversions between the system's values (8-bit text, TDateTime) and the
// stored cells of a field type: text as UTF-8, dates "YYYY-MM-DD", times
// "HH:MM:SS.sss", timestamps "YYYY-MM-DD HH:MM:SS.sss", Booleans 0/1.
namespace db::codec {

// 8-bit text <-> UTF-8 (ASCII passes straight through). UTF-8 that is not
// Windows-1252 text gives "?" for the characters it cannot hold.
std::string toUtf8(std::string_view cp1252);
std::string fromUtf8(std::string_view utf8);
// Characters in a UTF-8 text.
int64_t utf8Length(std::string_view utf8);

std::string formatDate(plat::TDateTime value);
std::string formatTime(plat::TDateTime value);
std::string formatTimestamp(plat::TDateTime value);
// Reads the stored forms (and "YYYY-MM-DDTHH:MM[:SS[.sss]]", a bare time, or
// a julian day number); false when the text is none of them.
bool parseStored(std::string_view text, plat::TDateTime &out);

// The cell a field of `type` stores for a value; raises plat::EConvertError
// for a text that does not fit the type.
Cell toCell(FieldType type, int size, const Value &value);
// Typed reads of a stored cell by the field type.
int64_t cellInteger(FieldType type, const Cell &cell);
double cellFloat(FieldType type, const Cell &cell);
bool cellBoolean(FieldType type, const Cell &cell);
plat::TDateTime cellDateTime(FieldType type, const Cell &cell);
std::string cellString(FieldType type, const Cell &cell);   // the AsString text
std::string cellBytes(const Cell &cell);
Value cellValue(FieldType type, const Cell &cell);

// A value as a cell for a query parameter or filter (by the value's own kind).
Cell paramCell(const Value &value);

} // namespace db::codec
