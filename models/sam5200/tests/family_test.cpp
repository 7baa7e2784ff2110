// The SAM5200 family under the generic family suite: its class list, the
// link's framing of a received block, the example records of its programs
// sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include "models/sam5200/forms/registration.h"
#include "models/sam5200/model.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;
using namespace sam5200test;

// The link frames a received macro block otherwise (13 bytes besides its
// records) and a received 5215 block with its record a byte on: their round
// trips are their own tests'. The register keeps the receipt and report
// texts and the 5215 block as one record, which the one row sent fills
// whether numbered 1 or left without a number as a form makes it (0): the
// send refuses a second row and any other number, not 0 (program_base_test).
// The reports' 8-byte split amounts reach 19 digits of their units, where no
// column type of the table engine keeps more than 15 exactly.
std::vector<TExpectedFailure> expectedFailures()
{
    constexpr const char *highFirst =
        "8-byte split amount, high word first, reaches 19 digits of cents; no column type keeps more than 15 exactly";
    constexpr const char *lowFirst = "8-byte split amount, low word first, reaches 19 digits of its 10^-11 units; no "
                                     "column type keeps more than 15 exactly";
    std::vector<TExpectedFailure> known{{"RoundTrip", "tEcrPrgSam5200Macro"},
                                        {"RoundTrip", "tEcrPrgSam5200TimeDateMisc"},
                                        {"RoundTrip", "tEcrPrgSam5200MTimeDateMisc"},
                                        {"ColumnRange", "tEcrRptSam5200Financial", "Amount", highFirst},
                                        {"ColumnRange", "tEcrRptSam5200Clerk", "* Amt", highFirst},
                                        {"ColumnRange", "tEcrRptSam5200MClerk", "* Amt", highFirst}};
    for (const char *cls : {"tEcrPrgSam5200LogoDescr", "tEcrPrgSam5200LogoFin", "tEcrPrgSam5200MLogoFin",
                            "tEcrPrgSam5200LogoClerk", "tEcrPrgSam5200MLogoClerk", "tEcrPrgSam5200TimeDateMisc",
                            "tEcrPrgSam5200MTimeDateMisc"})
        known.push_back({"Places", cls});
    for (const char *cls : {"tEcrRptSam5200Day", "tEcrRptSam5200Time", "tEcrRptSam5200Group",
                            "tEcrRptSam5200MGroup", "tEcrRptSam5200PLU", "tEcrRptSam5200MPLU",
                            "tEcrRptSam5200PLUByGroup", "tEcrRptSam5200MPLUByGroup"})
        known.push_back({"ColumnRange", cls, "Amount", lowFirst});
    return known;
}

// The columns the classes convert in code: the price in cents, and the M
// tax's status, the whole byte's two digits for taxes 1 to 3, the tens digit
// beside the GST flags for taxes 4 on.
std::vector<TCodedColumn> codedColumns()
{
    std::vector<TCodedColumn> columns = {
        {"tEcrPrgSam5200*PLU", "Price", "42949672.95", "42949672.96", "Price must be between 0.00 and 42949672.95"},
        {.Class = "tEcrPrgSam5200*PluCO", .Column = "Price", .NotTyped = "a scratch table the PLU file's changes fill"}};
    columns.push_back({"tEcrPrgSam5200MTax", "TStatus", "99", "100", "TStatus must be between 0 and 99",
                       {{"Tax Number", 3}}});
    columns.push_back({"tEcrPrgSam5200MTax", "TStatus", "20", "5", "TStatus must be 0, 10 or 20", {{"Tax Number", 4}}});
    // One decimal more than the register keeps, a fraction of a whole number.
    columns.push_back({"tEcrPrgSam5200*PLU", "Price", "1.00", "1.006", "Price can have at most 2 decimals"});
    columns.push_back({"tEcrPrgSam5200MTax", "TStatus", "99", "0.5", "TStatus can have no decimals", {{"Tax Number", 3}}});
    columns.push_back({"tEcrPrgSam5200MTax", "TStatus", "20", "10.5", "TStatus can have no decimals", {{"Tax Number", 4}}});
    // A fraction another program left where the class reads a whole number
    // itself: a tax's number, which gives it its GST flags, and the number
    // of a program the register keeps one record of.
    columns.push_back({.Class = "tEcrPrgSam5200MTax", .Column = "Tax Number", .Before = {{"Tax Number", 4}}, .Held = "4.5"});
    columns.push_back({.Class = "tEcrPrgSam5200LogoDescr", .Column = "LineNo", .Held = "0.5"});
    return columns;
}

const TFamily &family()
{
    static const TFamily f = [] {
        TFamily f;
        f.List = &Sam5200ClassList();
        f.Register = RegisterSam5200Classes;
        f.RegisterForms = RegisterSam5200Forms;
        f.ReceivedBlock = ReceivedBlock;
        f.Sends = SendCases();
        f.Receives = ReceiveCases();
        f.Defaults = DefaultCases();
        f.RoundTrips = RoundTripRules();
        f.Coded = codedColumns();
        f.CarriedByRow = {
            {"tEcrPrgSam5200MTax", "GSTTax*", "the GST flags travel in the status of taxes 4 on, taxes 1 to 3 have none"}};
        f.ExpectedFailures = expectedFailures();
        return f;
    }();
    return f;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sam5200, FamilySuite, ::testing::Values(&family()));
