#include "models/sam650/tests/round_trip_rules.h"

#include <string>

namespace sam650test {

using familytest::Row;
using familytest::TRowMaker;

familytest::TRoundTripRule OneBitRule(const char *Class, std::vector<const char *> Columns)
{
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

} // namespace sam650test
