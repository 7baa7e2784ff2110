#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/value.h"

namespace print {

// A field an expression reads; the report engine supplies one per field name.
class FieldSlot {
public:
    virtual ~FieldSlot() = default;
    virtual Value value() const = 0;
};

// An expression of the report language, compiled once and evaluated per row.
//
//   numbers 12.5, texts 'abc' or "abc", TRUE, FALSE
//   field names: Amount, Group Number, TheTable.Group Number, [PLU/UPC]
//     (a name may hold blanks; brackets quote any other character)
//   + - * / (+ joins texts), = <> < > <= >=, AND OR NOT, parentheses
//   IF(condition, then, else), STR(x), UPPER(s), LOWER(s), COPY(s, start, count),
//   INT(x), FRAC(x), FORMATNUMERIC(mask, x), DATE(), TIME()
//   aggregates over the rows of the band's data: SUM(x), COUNT(), AVERAGE(x),
//   MIN(x), MAX(x)
//
// A division by zero gives null, which prints as nothing. Function names
// ignore case; a call always has parentheses, so a bare name is a field.
class Expression {
public:
    // Gives the slot of a field name; throws EReportError for an unknown one.
    using Resolver = std::function<const FieldSlot *(std::string_view name)>;

    // Throws EReportError when the text is not a valid expression.
    Expression(std::string_view text, const Resolver &resolve);

    Value evaluate() const;
    bool hasAggregates() const { return !aggregates_.empty(); }
    // Takes the current row into the aggregates.
    void accumulate();
    // Empties the aggregates.
    void reset();

private:
    struct Node {
        int kind = 0;
        int op = 0;
        Value constant;
        const FieldSlot *field = nullptr;
        std::vector<int> args;
        double sum = 0, low = 0, high = 0;
        long long count = 0;
    };
    class Parser;

    Value eval(int node) const;
    Value aggregateValue(const Node &n) const;

    std::vector<Node> nodes_;
    std::vector<int> aggregates_;
    int root_ = -1;
};

} // namespace print
