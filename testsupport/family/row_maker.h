#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "framework/record_layout.h"
#include "platform/db/definitions.h"
#include "platform/db/value.h"

namespace familytest {

// Random valid values for the fields of a record layout, reproducible from
// a seed, and the edge values of each codec.
class TRowMaker {
public:
    explicit TRowMaker(unsigned Seed) : gen_(Seed) {}

    std::int64_t in(std::int64_t Lo, std::int64_t Hi);
    bool flag() { return in(0, 1) == 1; }
    // Units of Decimals decimals, 0 to MaxUnits, as a table value.
    double money(std::int64_t MaxUnits, int Decimals = 2);
    // A text of at most Bytes register bytes by the "~" rule: plain characters and "~" pairs.
    std::string text(int Bytes);

    enum class Edge { Random, Lowest, Highest };
    // A value that Field writes without error into a column of the type and
    // size, and reads back unchanged.
    db::Value value(const TRecordField &Field, db::FieldType Type, int Size, Edge E);

private:
    std::mt19937 gen_;
};

// The values a number codec can write, within a column of the type.
struct TNumberRange {
    std::int64_t Lo, Hi;
};
TNumberRange NumberRange(const TRecordField &Field, db::FieldType Type);

} // namespace familytest
