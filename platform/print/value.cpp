/*
 * Reads a report value as a number or as the text it prints. The type decides which store counts:
 * a text uses its string, while the other types that print use the number. The formatting itself
 * is left to the plat functions, and an empty mask selects the default form.
 */
#include "platform/print/value.h"

#include <charconv>

#include "platform/core/number_format.h"

namespace print {

double Value::asFloat() const
{
    if (type != ValueType::Text)
        return number;
    // Blanks and one plus sign are stepped over because from_chars accepts neither. What follows
    // the number is ignored, so " +12.5 kg" gives 12.5; a number out of range gives 0.
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    double n = 0;
    const char *first = text.data() + start;
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, text.data() + text.size(), n);
    return result.ec == std::errc() ? n : 0;
}

std::string Value::asString() const { return displayText(*this); }

std::string displayText(const Value &value, std::string_view mask)
{
    switch (value.type) {
    case ValueType::Null:
        return {};
    case ValueType::Text:
        return value.text;
    case ValueType::Boolean:
        return value.number != 0 ? "True" : "False";
    case ValueType::Integer:
        // The number is held as a double, so integers are exact only up to 2^53.
        return mask.empty() ? std::to_string(static_cast<long long>(value.number)) : plat::FormatFloat(mask, value.number);
    case ValueType::Float:
        return mask.empty() ? plat::FloatToStr(value.number) : plat::FormatFloat(mask, value.number);
    case ValueType::Money:
        return mask.empty() ? plat::FloatToStrF(value.number, plat::FloatFormat::Currency, 15, 2)
                            : plat::FormatFloat(mask, value.number);
    case ValueType::Date:
        return mask.empty() ? plat::DateToStr(value.number) : plat::FormatDateTime(mask, value.number);
    case ValueType::Time:
        return mask.empty() ? plat::TimeToStr(value.number) : plat::FormatDateTime(mask, value.number);
    case ValueType::DateTime:
        return mask.empty() ? plat::DateTimeToStr(value.number) : plat::FormatDateTime(mask, value.number);
    }
    return {};
}

} // namespace print
