#pragma once

#include <string>
#include <vector>

#include "testsupport/family/family_suite.h"

// Round-trip rules the SAM650 and SAM600 family suites share: the classes
// of both families keep these columns alike.
namespace sam650test {

// Columns sent as one bit: 0 or 1.
familytest::TRoundTripRule OneBitRule(const char *Class, std::vector<const char *> Columns);
// A tax rate keeps no amounts, counts or breaks, a tax table no rate; the
// type is one of the register's, 0 to 2.
familytest::TRoundTripRule TaxRule(const char *Class);

// The columns both families' classes convert in code, for the classes named
// Family followed by "Sys", "Tax", "RTax", "Fnct" and "ProgramKey" and what
// follows them: the one-bit "Tender Validation", the tax type, a function
// key's price and its look-ups (which travel in row LookUpRow), and a
// keyboard key's look, which no form types.
std::vector<familytest::TCodedColumn> CodedColumns(const std::string &Family, int LookUpRow);

} // namespace sam650test
