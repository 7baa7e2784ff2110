/*
 * Supplies test data for the register families: rules that make rows with values a round trip can
 * keep, and cases of typed values a column must take or refuse. Each rule carries a lambda that
 * builds its row from the TRowMaker only when the suite calls it. CodedColumns works apart from
 * them and returns cases that point into a static store of class name patterns.
 */
#include "models/sam650/tests/round_trip_rules.h"

#include <deque>
#include <string>

namespace sam650test {

using familytest::Row;
using familytest::TRowMaker;

familytest::TRoundTripRule OneBitRule(const char *Class, std::vector<const char *> Columns)
{
    // The lambda outlives this call, so it holds its own copy of the vector. Only the pointers are
    // copied: the column names themselves must live as long as the rule, as literals do.
    return {Class, 0,
            [Columns](TRowMaker &M, int) {
                Row r;
                for (const char *c : Columns)
                    r.push_back({c, M.in(0, 1)});
                return r;
            },
            {},
            {}};
}

familytest::TRoundTripRule TaxRule(const char *Class)
{
    return {Class, 0,
            [](TRowMaker &M, int) {
                const std::int64_t type = M.in(0, 2);
                Row r{{"Tax Type", type}};
                // Type 1 ends as a row of two columns. Types 0 and 2 go on to 67: the type, six
                // amounts and counts, and 60 breaks.
                if (type == 1) {
                    r.push_back({"Tax Rate", 0});
                    return r;
                }
                for (const char *c : {"First Amount", "Non Taxable Amount", "Non Repeat Break Total",
                                      "Repeat Break Total", "Non Repeat Break Count", "Repeat Break Count"})
                    r.push_back({c, 0});
                for (int n = 1; n <= 60; ++n)
                    r.push_back({"Break " + std::to_string(n), 0});
                return r;
            },
            {},
            {}};
}

std::vector<familytest::TCodedColumn> CodedColumns(const std::string &Family, int LookUpRow)
{
    // The patterns of the rows, kept for as long as the family's cases.
    static std::deque<std::string> names;
    // Adding at the end of a deque moves no earlier string, so the pointers already handed out
    // stay good. A vector would move them as it grew.
    const auto name = [&](const char *Kind) { return names.emplace_back(Family + Kind).c_str(); };
    const char *const look = "the keyboard editor's look of a key, set as it is received and sent in no record";
    // The highest price is 4294967295 cents, the largest unsigned 32-bit number.
    std::vector<familytest::TCodedColumn> columns = {
        {name("Sys*"), "Tender Validation", "1", "2", "Tender Validation must be between 0 and 1"},
        {name("Tax*"), "Tax Type", "2", "3", "Tax Type must be between 0 and 2"},
        {name("RTax"), "Tax Type", "2", "3", "Tax Type must be between 0 and 2"},
        {name("Fnct*"), "Price", "42949672.95", "42949672.96", "Price must be between 0.00 and 42949672.95"},
        {name("Fnct*"), "FL 1 Key 1", "255", "256", "FL 1 Key 1 must be between 0 and 255",
         {{"Number", LookUpRow}}},
        // One decimal more than the register keeps: a price's cents, a "%"
        // key's rate in thousandths, or its cents with "Is Amount".
        {name("Fnct*"), "Price", "1.00", "1.006", "Price can have at most 2 decimals"},
        {name("Fnct*"), "Price", "12.345", "1.0005", "Price can have at most 3 decimals", {{"Number", 2}, {"Status1", 0}}},
        {name("Fnct*"), "Price", "999.99", "1.005", "Price can have at most 2 decimals", {{"Number", 2}, {"Status1", 1}}},
        // A fraction another program left where the class reads a whole number itself.
        {.Class = name("Tax*"), .Column = "Tax Type", .Held = "1.5"},
        {.Class = name("RTax"), .Column = "Tax Type", .Held = "1.5"},
        {.Class = name("Fnct*"), .Column = "Status1", .Before = {{"Number", 2}}, .Held = "0.5"},
    };
    for (const char *column : {"BtnType", "Color", "FontColor", "FontSize"})
        columns.push_back({.Class = name("ProgramKey*"), .Column = column, .NotTyped = look});
    return columns;
}

} // namespace sam650test
