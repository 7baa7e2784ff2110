#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"

namespace print {

enum class ValueType { Null, Text, Integer, Float, Money, Boolean, Date, Time, DateTime };

// One field value as a report reads it. Numbers, Booleans (0 or 1) and
// date-times live in `number`, text in `text` (8-bit Windows-1252).
struct Value {
    ValueType type = ValueType::Null;
    double number = 0;
    std::string text;

    static Value ofText(std::string text) { return {ValueType::Text, 0, std::move(text)}; }
    static Value ofInteger(int64_t n) { return {ValueType::Integer, double(n), {}}; }
    static Value ofFloat(double n) { return {ValueType::Float, n, {}}; }
    static Value ofMoney(double n) { return {ValueType::Money, n, {}}; }
    static Value ofBoolean(bool b) { return {ValueType::Boolean, b ? 1.0 : 0.0, {}}; }
    static Value ofDate(plat::TDateTime d) { return {ValueType::Date, d, {}}; }
    static Value ofTime(plat::TDateTime t) { return {ValueType::Time, t, {}}; }
    static Value ofDateTime(plat::TDateTime t) { return {ValueType::DateTime, t, {}}; }

    bool isNull() const { return type == ValueType::Null; }
    bool isText() const { return type == ValueType::Text; }
    // The value as a number: null is 0, a text is read as a number (0 when it is none).
    double asFloat() const;
    // The value as its display text without a mask.
    std::string asString() const;
};

// The text a field or expression prints: numbers through a display mask
// (plat::FormatFloat), dates and times through a date-time mask
// (plat::FormatDateTime); without a mask integers print plainly, floats in the
// general format, money as currency ("$1,234.50"), Booleans as "True" or
// "False", dates and times in the short US forms. A null value prints nothing;
// a mask does not apply to text and Booleans.
std::string displayText(const Value &value, std::string_view mask = {});

} // namespace print
