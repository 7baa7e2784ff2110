// The SAM6500 prints of reports with a line per clerk, group, PLU, check or
// cashier, against reference texts of their printed lines, and their
// presentation of a stored poll with the machine's programs.
#include <algorithm>

#include "models/sam6500/print/cashier_print.h"
#include "models/sam6500/print/clerk_time_print.h"
#include "models/sam6500/print/group_print.h"
#include "models/sam6500/print/guest_check_print.h"
#include "models/sam6500/print/plu_print.h"
#include "models/sam6500/print/registration.h"
#include "models/sam6500/print/tests/print_fixture.h"
#include "platform/print/exports.h"
#include "testsupport/pdf_text.h"
#include "testsupport/recording_previewer.h"
#include "testsupport/reference_text.h"

namespace {

using sam6500test::Sam6500Prints;
using sam6500test::Values;

// Compares whole lines, so a caption or amount that is only part of a line does not count as
// found.
bool hasLine(const std::vector<std::string> &Lines, const std::string &Line)
{
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

double timeOfDay(int Hour, int Minute)
{
    return plat::EncodeTime(std::uint16_t(Hour), std::uint16_t(Minute), 0, 0);
}

TEST_F(Sam6500Prints, ClerkTimeSlotsNamesAndTotals)
{
    // Only clerk 1 has a program row to take a name from; clerks 2 and 3 print without one.
    programRow("tEcrPrgSamCashier", {{"Number", 1}, {"Description", "ANN"}});
    // Clerk 1 is in from 8:30 to 17:15, which is 8 hours 45 minutes and stands in Time as 8.45:
    // the digits after the point are minutes, not hundredths. Clerk 1's second slot and clerk 2's
    // only slot have a time in but no time out, and clerk 3 has neither time nor pay, which is the
    // row for the zero rule.
    const std::vector<Values> clerks{
        {{"Memory Number", 1}, {"Secret Code", 1234}, {"Day In 1", 1}, {"Time In 1", timeOfDay(8, 30)},
         {"Day Out 1", 1}, {"Time Out 1", timeOfDay(17, 15)}, {"Day In 2", 2}, {"Time In 2", timeOfDay(9, 0)},
         {"Time", 8.45}, {"Pay", 12500.0}},
        {{"Memory Number", 2}, {"Day In 1", 31}, {"Time In 1", timeOfDay(23, 59)}, {"Time", 7.30}, {"Pay", 100.0}},
        {{"Memory Number", 3}, {"Time", 0.0}, {"Pay", 0.0}}};
    ZeroSkip = true;
    EXPECT_REFERENCE(document<TFrmEcrRptSam6500ClrkTimeQr>("tEcrRptSamClerkTime", clerks, {}).lines(),
                     "sam6500_clerk_time_zero_skip.txt");
    ZeroSkip = false;
    EXPECT_REFERENCE(document<TFrmEcrRptSam6500ClrkTimeQr>("tEcrRptSamClerkTime", clerks, {}).lines(),
                     "sam6500_clerk_time.txt");
}

TEST_F(Sam6500Prints, GroupLinesAndATotalOfTheGroupsThatAdd)
{
    // Group 1 adds to the group total and group 2 is flagged to stay out of it. Groups 3 and 4
    // have no program row, so nothing there says whether they add.
    programRow("tEcrPrgSamGroup237", {{"Number", 1}, {"Descriptor", "FOOD"}, {"NONAddToGrpTtl", false}});
    programRow("tEcrPrgSamGroup237", {{"Number", 2}, {"Descriptor", "DEPOSIT"}, {"NONAddToGrpTtl", true}});
    const std::vector<Values> groups{
        {{"Number", 1}, {"Name", "FOOD"}, {"Count", 3.0}, {"Total", 7.5}},
        {{"Number", 2}, {"Name", "DEPOSIT"}, {"Count", 2.0}, {"Total", 1.0}},
        {{"Number", 3}, {"Name", "Undefined"}, {"Count", 1.0}, {"Total", 4.0}},
        {{"Number", 4}, {"Name", "Undefined"}, {"Count", 0.0}, {"Total", 0.0}}};
    ZeroSkip = true;
    EXPECT_REFERENCE(document<TfrmEcrRptSam6500GrpQr>("tEcrRptSamGrp025", groups, {}).lines(),
                     "sam6500_group_zero_skip.txt");
    // Only groups kept out of the total: the average of a count sum of 0 is $0.00.
    const auto lines = print<TfrmEcrRptSam6500GrpQr>("tEcrRptSamGrp025", groups[1]);
    EXPECT_EQ(lines.back(), "Summary: Totals: | 0.00 | $0.00 | $0.00");
}

TEST_F(Sam6500Prints, GuestChecksWithTheZeroRule)
{
    // Check 102 has a count of 0 but an amount of -10.00, so a rule that looked at the count
    // alone, or only for amounts above 0, would drop it. Check 103 is zero in both. The amounts
    // sum to 2.50.
    const std::vector<Values> checks{
        {{"Check Number", 101.0}, {"Table Number", 4}, {"Guest Number", 2}, {"Clerk Number", 1}, {"Count", 3.0},
         {"Amount", 12.5}, {"Taxable 1", 10.0}, {"Tax 1", 0.8}, {"Tax Percent 1", 8.0}, {"Training", true},
         {"Non Add Num", 12345}},
        {{"Check Number", 102.0}, {"Count", 0.0}, {"Amount", -10.0}},
        {{"Check Number", 103.0}, {"Count", 0.0}, {"Amount", 0.0}}};
    ZeroSkip = true;
    EXPECT_REFERENCE(document<TfrmEcrRptSam6500GstChkQr>("tEcrRptSamGstChk223", checks, {}).lines(),
                     "sam6500_guest_check_zero_skip.txt");
}

TEST_F(Sam6500Prints, PluByGroupUnderGroupHeadingsWithSubtotals)
{
    programRow("tEcrPrgSamGroup237", {{"Number", 5}, {"Descriptor", "BAKERY"}});
    // The rows are ordered by group and then by PLU number. Group 5 sums to a count of 3.5 and an
    // amount of 6.25, since TART adds only zeros. Group 0 and group 7 have no program row, and the
    // single PLU of group 7 is zero, so under zero skip that group has no sales line to head.
    const std::vector<Values> plus{
        {{"Group Number", 0}, {"Number", 30.0}, {"Desc", "Undefined"}, {"Count", 1.0}, {"Amount", 2.0}},
        {{"Group Number", 5}, {"Number", 11.0}, {"Desc", "ROLL"}, {"Count", 2.5}, {"Amount", 5.0}, {"Promo", 1}},
        {{"Group Number", 5}, {"Number", 12.0}, {"Desc", "BUN"}, {"Count", 1.0}, {"Amount", 1.25}, {"Waste", 2}},
        {{"Group Number", 5}, {"Number", 13.0}, {"Desc", "TART"}, {"Count", 0.0}, {"Amount", 0.0}, {"Waste", 4}},
        {{"Group Number", 7}, {"Number", 20.0}, {"Desc", "TEA"}, {"Count", 0.0}, {"Amount", 0.0}}};
    ZeroSkip = true;
    const print::Document doc = document<TfrmEcrRptSam6500PluByGroupQr>("tEcrRptSamPLUByGroup", plus, {});
    EXPECT_REFERENCE(doc.lines(), "sam6500_plu_by_group_zero_skip.txt");
    print::exportDocument(doc, print::ExportFormat::Pdf, "C:\\plu_by_group.pdf");
    const std::string text = testsupport::PdfText(root_.host("plu_by_group.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    // The poll rows carry only the group number, so BAKERY in the PDF shows that the heading was
    // looked up in the group program.
    EXPECT_NE(text.find("BAKERY"), std::string::npos);
}

// Adds message texts, one named group and two cashiers to the machine that the base fixture has
// already built, so each cashier test starts with the same programs.
class Sam6500CashierPrint : public Sam6500Prints {
protected:
    Sam6500CashierPrint()
    {
        setMessages("tEcrPrgSamCshrMsgs", {{"NET SALE", "NETTO"}, {"EATIN TTL", "HERE"}, {"NON ADD NUM", "NON ADD"}});
        programRow("tEcrPrgSamGroup237", {{"Number", 5}, {"Descriptor", "BAKERY"}});
    }

    // The first four group links of ANN cover the cases: 5 is named in the program, 7 is not, 0
    // means no group although it has a count, and 9 has a count of 0. Several pairs have a count
    // without a total. BOB has only zeros and no groups.
    const std::vector<Values> cashiers{
        {{"Memory Number", 1}, {"Name", "ANN"}, {"Customer Count", 0}, {"Net Sale Total", 1.0},
         {"TaxCrdt 01 Count", 3}, {"TaxCrdt 01 Total", 0.0}, {"Eat In Count", 3}, {"Eat In Total", 0.0},
         {"FS In Drwr Count", 2}, {"FS In Drwr Total", 0.0}, {"MM Count", 4}, {"MM Total", 2.0},
         {"NonAddNum Total", 123456789012345.0}, {"Group1", "5"}, {"Group1 Count", 2}, {"Group1 Total", 4.0},
         {"Group2", "7"}, {"Group2 Count", 1}, {"Group2 Total", 0.5}, {"Group3", "0"}, {"Group3 Count", 6},
         {"Group4", "9"}, {"Group4 Count", 0}},
        {{"Memory Number", 2}, {"Name", "BOB"}, {"Customer Count", 0}, {"Net Sale Total", 0.0}}};
};

TEST_F(Sam6500CashierPrint, LinesCaptionedByTheRegistersMessagesAndTheGroupProgram)
{
    ZeroSkip = true;
    EXPECT_REFERENCE(document<TfrmEcrRptSam6500CshrQr>("tEcrRptSam6500Cshr", cashiers, {}).lines(),
                     "sam6500_cashier_zero_skip.txt");
    // With zero skip off, each cashier gives 70 fixed child lines. ANN adds three for groups 5, 7
    // and 9, while the link holding 0 adds none and BOB has no links, which makes 143.
    ZeroSkip = false;
    const print::Document doc = document<TfrmEcrRptSam6500CshrQr>("tEcrRptSam6500Cshr", cashiers, {});
    const auto all = doc.lines();
    // Every line of both cashiers, but no group the register left at 0 or without a number.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string &l) { return l.rfind("Child:", 0) == 0; }),
              2 * 70 + 3);
    // Group 9 has no program row, so its number serves as the caption, and its count of 0 does not
    // keep it from printing here.
    EXPECT_TRUE(hasLine(all, "Child: Group 9 | 0 | $.00"));
    print::exportDocument(doc, print::ExportFormat::Pdf, "C:\\cashier.pdf");
    const std::string text = testsupport::PdfText(root_.host("cashier.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    // NETTO comes from the message program and BAKERY from the group program, so the PDF is
    // checked for both sources of captions.
    EXPECT_NE(text.find("NETTO"), std::string::npos);
    EXPECT_NE(text.find("BAKERY"), std::string::npos);
}

TEST_F(Sam6500CashierPrint, FirmwareBeforeV237NamesGroupsFromTheEarlierGroupProgram)
{
    // Replaces the V2.37 machine on which the constructor stored its programs. Reports and
    // programs are looked up through model_ at each call, so everything below works on the earlier
    // firmware.
    model_.reset(CreateComponent<tEcrSam6500V0231>(nullptr));
    // The name differs from the BAKERY stored in the V2.37 group program, so the line found below
    // can only come from this one.
    programRow("tEcrPrgSamGroup", {{"Number", 5}, {"Descriptor", "OLD BAKERY"}});
    ZeroSkip = true;
    const auto lines = document<TfrmEcrRptSam6500CshrQr>("tEcrRptSam6500Cshr", cashiers, {}).lines();
    // The last column is the average: a total of 4.00 over a count of 2 gives $2.00.
    EXPECT_TRUE(hasLine(lines, "Child: OLD BAKERY | 2 | $4.00 | $2.00")) << testing::PrintToString(lines);
}

// Each report shows its stored poll through its own print form, which finds
// the machine's programs itself; a poll without rows says so.
struct PresentCase {
    // Also names the test case: the suite cuts the first seven characters, so tEcrRptSamGrp025
    // becomes SamGrp025.
    const char *cls;
    // The one report row of the poll; fields not listed here are never set.
    Values row;
    const char *line;   // a line the preview shows
};

class Sam6500Present : public Sam6500Prints, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(Sam6500Present, APollPreviewsThroughItsPrintForm)
{
    // The registration must come before Present, which finds the form by its name.
    RegisterSam6500Prints();
    programRow("tEcrPrgSamCashier", {{"Number", 1}, {"Description", "ANN"}});
    programRow("tEcrPrgSamGroup237", {{"Number", 5}, {"Descriptor", "BAKERY"}});
    const PresentCase &c = GetParam();
    // Must exist before Present is called, so that the preview lands in its list of shown
    // documents.
    testsupport::RecordingPreviewer previewer;
    ZeroSkip = false;
    model_->FindRpt(c.cls)->Present(false, storePoll(c.cls, {c.row}));
    // An assertion that ends the test, because the next line reads the first shown document. On
    // failure it prints the dialog messages, which may say why nothing was previewed.
    ASSERT_EQ(previewer.shown.size(), 1u) << testing::PrintToString(dialogs_.messages());
    EXPECT_TRUE(hasLine(previewer.shown[0], c.line)) << testing::PrintToString(previewer.shown[0]);

    model_->FindRpt(c.cls)->Present(false, storePoll(c.cls, {}));
    // The list holds the messages of both calls, so exactly one entry also proves that the first
    // poll was shown without a message.
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No Data Available"});
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sam6500Present,
    ::testing::Values(
        PresentCase{"tEcrRptSamClerkTime", {{"Memory Number", 1}, {"Time", 1.0}}, "Detail: Descriptor | Number | Secret Code | ANN | 1 | Day | Time"},
        PresentCase{"tEcrRptSamGrp025", {{"Number", 5}, {"Name", "BAKERY"}, {"Count", 1.0}, {"Total", 2.0}},
                    "Summary: Totals: | 1.00 | $2.00 | $2.00"},
        PresentCase{"tEcrRptSamGstChk223", {{"Check Number", 7.0}, {"Amount", 1.0}}, "Summary: Total Amount : | $1.00"},
        PresentCase{"tEcrRptSamPLUByGroup", {{"Group Number", 5}, {"Number", 1.0}, {"Count", 1.0}},
                    "GroupHeader: Group: | BAKERY"},
        PresentCase{"tEcrRptSam6500Cshr", {{"Memory Number", 1}, {"Group1", "5"}, {"Group1 Count", 1}},
                    "Child: BAKERY | 1 | $.00"}),
    [](const auto &info) { return std::string(info.param.cls).substr(7); });

// A print form that cannot be made shows nothing and says why.
TEST_F(Sam6500Prints, APrintFormThatCannotBeMadeSaysSo)
{
    // Comes first so that its single run is over before the failing form is put in place; run
    // later, it would register the working form over it.
    RegisterSam6500Prints();
    RegisterReportForm("TfrmEcrRptSam6500GrpQr",
                       [](tEcrRpt &) -> std::unique_ptr<TEcrRptForm> { throw std::runtime_error("out of memory"); });
    testsupport::RecordingPreviewer previewer;
    model_->FindRpt("tEcrRptSamGrp025")->Present(false, storePoll("tEcrRptSamGrp025", {{{"Number", 1}}}));
    // Registrations outlast the test, and RegisterSam6500Prints would not run its list again, so
    // the working form is put back by hand for the tests that follow.
    RegisterQrEcrRpt<TfrmEcrRptSam6500GrpQr>("TfrmEcrRptSam6500GrpQr");
    EXPECT_TRUE(previewer.shown.empty());
    // The message joins the report's own name with the text of the exception.
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"The report form of Group could not be created: out of memory"});
}

} // namespace
