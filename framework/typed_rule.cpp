/*
 * Works out which numbers a column or a typed value may hold, counted in units of the last
 * decimal. ColumnRule derives bounds from the column type, WithinColumn narrows a given rule to
 * them, RuleTakes tests one value, and SteppedValues spells out a stepped rule for a message.
 * Bounds are optional throughout, and an empty one restricts nothing.
 */
#include "framework/typed_rule.h"

#include <algorithm>
#include <limits>

#include "framework/typed_entry.h"

namespace {

// Bound times 10 to the power Decimals; nothing when that leaves 64 bits.
std::optional<std::int64_t> scaledBound(std::int64_t Bound, int Decimals)
{
    for (int i = 0; i < Decimals; ++i) {
        // Tested before the multiplication, because signed overflow is undefined. 32767 with 2
        // decimals becomes 3276700.
        if (Bound > std::numeric_limits<std::int64_t>::max() / 10 ||
            Bound < std::numeric_limits<std::int64_t>::min() / 10)
            return std::nullopt;
        Bound *= 10;
    }
    return Bound;
}

// A floating column keeps a decimal number of this many significant digits.
constexpr int kFloatDigits = 15;

} // namespace

TTypedRule ColumnRule(db::FieldType Type, int Decimals)
{
    TTypedRule rule{.Decimals = Decimals};
    switch (Type) {
    case db::ftSmallint:
        rule.Least = scaledBound(std::numeric_limits<std::int16_t>::min(), Decimals);
        rule.Greatest = scaledBound(std::numeric_limits<std::int16_t>::max(), Decimals);
        break;
    case db::ftInteger:
    case db::ftAutoInc:
        rule.Least = scaledBound(std::numeric_limits<std::int32_t>::min(), Decimals);
        rule.Greatest = scaledBound(std::numeric_limits<std::int32_t>::max(), Decimals);
        break;
    case db::ftFloat:
    case db::ftCurrency:
    case db::ftBCD: {
        std::int64_t most = 1;
        for (int i = 0; i < kFloatDigits; ++i)
            most *= 10;
        // Fifteen nines whatever Decimals is, so with 2 decimals the greatest is 9999999999999.99.
        rule.Least = -(most - 1);
        rule.Greatest = most - 1;
        break;
    }
    default: break;
    }
    return rule;
}

TTypedRule WithinColumn(const TTypedRule &Rule, db::FieldType Type)
{
    if (Rule.Digits || (!Rule.Least && !Rule.Greatest))
        return Rule;
    const TTypedRule column = ColumnRule(Type, Rule.Decimals);
    TTypedRule within = Rule;
    // Where both have a bound the tighter one wins; where the rule has none, the column's is
    // taken.
    if (column.Least)
        within.Least = Rule.Least ? std::max(*Rule.Least, *column.Least) : *column.Least;
    if (column.Greatest)
        within.Greatest = Rule.Greatest ? std::min(*Rule.Greatest, *column.Greatest) : *column.Greatest;
    return within;
}

bool RuleTakes(const TTypedRule &Rule, std::int64_t Units)
{
    if ((Rule.Least && Units < *Rule.Least) || (Rule.Greatest && Units > *Rule.Greatest))
        return false;
    // Steps count from Least, or from 0 without one: Least 5 and Step 10 take 15 and refuse 20.
    return Rule.Step <= 1 || (Units - Rule.Least.value_or(0)) % Rule.Step == 0;
}

std::string SteppedValues(const TTypedRule &Rule)
{
    std::string text;
    const std::int64_t least = Rule.Least.value_or(0), greatest = Rule.Greatest.value_or(least);
    for (std::int64_t v = least; v <= greatest; v += std::max<std::int64_t>(Rule.Step, 1)) {
        // The last value is the one whose next step passes the bound, so 0 to 25 by 10 still ends
        // in "10 or 20".
        if (!text.empty())
            text += v + Rule.Step > greatest ? " or " : ", ";
        text += UnitsText(v, Rule.Decimals);
    }
    return text;
}
