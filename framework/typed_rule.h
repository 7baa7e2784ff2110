#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/field_types.h"

// What the send can write of a value typed into a column: a number with no
// more than Decimals decimals, from Least to Greatest counted in units of its
// last decimal (4 binary bytes of cents: 0 to 4294967295, that is 0.00 to
// 42949672.95). A bound left empty is none. A text column the send reads as
// a whole number (Digits) takes only digits that make one in that range. A
// code the register reads in steps (a tens digit: 0, 10 or 20) takes only the
// values from Least on in steps of Step; a refusal names each of them, so a
// stepped rule is one of a few values between its two bounds.
struct TTypedRule {
    int Decimals = 0;
    std::optional<std::int64_t> Least = std::nullopt;
    std::optional<std::int64_t> Greatest = std::nullopt;
    bool Digits = false;
    std::int64_t Step = 1;

    friend bool operator==(const TTypedRule &, const TTypedRule &) = default;
};

// Whether Rule takes Units, counted in units of its decimals: within its
// bounds and, for a stepped rule, on one of its steps.
bool RuleTakes(const TTypedRule &Rule, std::int64_t Units);
// The values a stepped rule takes, as a refusal names them: "0, 10 or 20".
std::string SteppedValues(const TTypedRule &Rule);

// What a table column of Type keeps of a number of Decimals decimals, in
// units of its last decimal: a short integer -32768 to 32767, a long integer
// its 32 bits, a floating column (number, money) a number of at most 15
// significant digits. No bounds for a type that keeps no number.
TTypedRule ColumnRule(db::FieldType Type, int Decimals);

// The values of Rule that a column of Type keeps (Rule within ColumnRule),
// so that a range named is one the column takes. A rule without bounds stays
// as it is (the column's own check names its range when a value is set), and
// so does a digits rule: its column holds text.
TTypedRule WithinColumn(const TTypedRule &Rule, db::FieldType Type);
