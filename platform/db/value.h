#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/datetime.h"

namespace db {

// One value handed to the engine: a key for FindKey, a range bound, a query
// parameter, a field's value. Text is the system's 8-bit text.
class Value {
public:
    enum class Kind : uint8_t { Null, Integer, Float, Boolean, DateTime, Text, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : kind_(Kind::Integer), int_(v) {}
    Value(long v) : kind_(Kind::Integer), int_(v) {}
    Value(long long v) : kind_(Kind::Integer), int_(v) {}
    Value(unsigned v) : kind_(Kind::Integer), int_(v) {}
    Value(double v) : kind_(Kind::Float), float_(v) {}
    Value(bool v) : kind_(Kind::Boolean), int_(v ? 1 : 0) {}
    Value(const char *text) : kind_(Kind::Text), text_(text ? text : "") {}
    Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    Value(std::string_view text) : kind_(Kind::Text), text_(text) {}

    static Value DateTime(plat::TDateTime value);
    static Value Bytes(std::string bytes);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

    // Conversions; a text that is no number raises plat::EConvertError.
    int64_t asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    plat::TDateTime asDateTime() const;
    // Text form: numbers in the shortest form, dates in the fixed formats,
    // Booleans "True"/"False", bytes as they are; Null gives "".
    std::string asString() const;
    // The text or bytes as held (empty for other kinds).
    const std::string &raw() const { return text_; }

    bool operator==(const Value &other) const;

private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double float_ = 0;
    std::string text_;
};

using Values = std::vector<Value>;

} // namespace db
