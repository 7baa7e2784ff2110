#pragma once

#include <vector>

#include "testsupport/family/family_suite.h"

// Round-trip rules the SAM650 and SAM600 family suites share: the classes
// of both families keep these columns alike.
namespace sam650test {

// Columns sent as one bit, set for 1 only: 2 comes back as 0.
familytest::TRoundTripRule OneBitRule(const char *Class, std::vector<const char *> Columns);
// A tax rate keeps no amounts, counts or breaks, a tax table no rate; a type
// other than 0 to 2 goes out as 0.
familytest::TRoundTripRule TaxRule(const char *Class);

} // namespace sam650test
