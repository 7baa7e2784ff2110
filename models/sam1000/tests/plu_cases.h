#pragma once

#include "testsupport/family/family_suite.h"

// The family suite's cases of the PLU group, mix and match, the keyboard
// and the option records of firmware 3.24 and later, for a register of two
// price levels, report counters of six digits and twelve mix-and-match
// entries (PluMemoryParams).
namespace sam1000test {

struct TSam1000Sizes {
    int PriceLvls = 2;
    int DigitRptCtrs = 6;
    int NumMandM = 12;
};

void AddPluCases(familytest::TFamily &F);

} // namespace sam1000test
