// The SAM5200 family under the generic family suite: its class list, the
// link's framing of a received block, the example records of its programs
// sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include "models/sam5200/model.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;
using namespace sam5200test;

// The link frames a received macro block otherwise (13 bytes besides its
// records) and a received 5215 block with its record a byte on: their round
// trips are their own tests'.
std::vector<TExpectedFailure> expectedFailures()
{
    return {{"RoundTrip", "tEcrPrgSam5200Macro"},
            {"RoundTrip", "tEcrPrgSam5200TimeDateMisc"},
            {"RoundTrip", "tEcrPrgSam5200MTimeDateMisc"}};
}

const TFamily &family()
{
    static const TFamily f = [] {
        TFamily f;
        f.List = &Sam5200ClassList();
        f.Register = RegisterSam5200Classes;
        f.ReceivedBlock = ReceivedBlock;
        f.Sends = SendCases();
        f.Receives = ReceiveCases();
        f.Defaults = DefaultCases();
        f.RoundTrips = RoundTripRules();
        f.ExpectedFailures = expectedFailures();
        return f;
    }();
    return f;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sam5200, FamilySuite, ::testing::Values(&family()));
