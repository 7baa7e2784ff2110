// The SAM6500 report prints against reference texts of their printed lines,
// on polls stored from register blocks.
#include <algorithm>

#include "models/sam6500/print/financial_print.h"
#include "models/sam6500/print/pair_prints.h"
#include "models/sam6500/print/plu_print.h"
#include "models/sam6500/print/registration.h"
#include "models/sam6500/print/tests/print_fixture.h"
#include "platform/print/exports.h"
#include "testsupport/pdf_text.h"
#include "testsupport/reference_text.h"

namespace {

using sam6500test::Sam6500Prints;
using sam6500test::Values;

TEST_F(Sam6500Prints, TheTitleBandNamesTheRegistersByTheirStateBits)
{
    // The length 4 is given because the string holds a zero byte. Bit 0 is set in 1, 3 and 7 but
    // not in 0, so registers 1, 2 and 4 are named and 3 stays blank. Each register takes three
    // columns, and the twelve without a state byte make the 36 spaces.
    EXPECT_EQ(sam6500::RegisterStateLine(std::string("\x01\x03\0\x07", 4), 0),
              "  1  2     4" + std::string(36, ' '));
    // 4 has bit 2 set, so asking for bit 2 names all sixteen registers, again 48 columns wide.
    EXPECT_EQ(sam6500::RegisterStateLine(std::string(16, '\x04'), 2),
              "  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16");
    ZeroSkip = false;
    // The fixture puts these poll fields after its own, so Misc Info 3 is listed twice, first as 3
    // and then as -1.
    const auto consolidated = print<TfrmEcrRptSam6500GrnTtlQr>(
        "tEcrRptSamGrandTotal", {{"Gross", 1234.56}, {"Net", 123.45}, {"Negative", -1.0}},
        {{"Misc Info 3", -1}, {"Misc Info 2", 1}});
    EXPECT_REFERENCE(consolidated, "sam6500_grand_total_consolidated.txt");
}

TEST_F(Sam6500Prints, DailyLinesWithAndWithoutZeroSkip)
{
    // Day 5 is zero in both values and day 6 has a total without a count, which tells a zero rule
    // on both values from one on the count alone. The other days hold n and n * 1.5, so day 31 has
    // 31 and 46.50.
    const Values days = lines("Day ", 31, [](int n) {
        return n == 5 ? std::pair{0.0, 0.0} : n == 6 ? std::pair{0.0, 12.0} : std::pair{double(n), n * 1.5};
    });
    ZeroSkip = false;
    EXPECT_REFERENCE(print<TfrmEcrRptSam6500DailyQr>("tEcrRptSamDaily", days), "sam6500_daily.txt");
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TfrmEcrRptSam6500DailyQr>("tEcrRptSamDaily", days), "sam6500_daily_zero_skip.txt");
}

TEST_F(Sam6500Prints, TimeLinesWithSaleRatesAndADayWithoutSales)
{
    // With zero skip on, 46 of the 48 slots hold nothing. Slots 7 and 8 carry totals of 30 and
    // -10, so the rates are taken on a day that sums to 20 and has a negative slot.
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TfrmEcrRptSam6500TimeQr>("tEcrRptSamTime", lines("Time ", 48, [](int n) {
                                                         return n == 7 ? std::pair{3.0, 30.0}
                                                                : n == 8 ? std::pair{1.0, -10.0}
                                                                         : std::pair{0.0, 0.0};
                                                     })),
                     "sam6500_time.txt");
    // Slot 7 has a count of 3 but every total is 0, so the sale rates have no sales sum to be a
    // share of.
    EXPECT_REFERENCE(print<TfrmEcrRptSam6500TimeQr>("tEcrRptSamTime",
                                                    lines("Time ", 48, [](int n) {
                                                        return n == 7 ? std::pair{3.0, 0.0} : std::pair{0.0, 0.0};
                                                    })),
                     "sam6500_time_no_sales.txt");
}

TEST_F(Sam6500Prints, FinancialLinesCaptionedByTheRegistersMessages)
{
    // The texts must be stored before a form is prepared. They differ from the column names, so a
    // caption such as NETTO can only come from the message program.
    setMessages("tEcrPrgSamFnclRptMsgs", {{"NET SALE", "NETTO"}, {"EATIN TTL", "HERE"}});
    // Eat In and Waste have a total without a count, Take Out has neither: under zero skip the
    // pairs differ in what there is to print.
    const Values row{{"Eat In Count", 0},  {"Eat In Total", 5.0},    {"Take Out Count", 0}, {"Take Out Total", 0.0},
                     {"Net Sales Count", 4}, {"Net Sales Total", 10.0}, {"Waste Count", 0},   {"Waste Total", 2.5},
                     {"Non Add Total", 12345}, {"FS Dec Total", 1.0}};
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam6500Fncl>("tEcrRptSamFinancial", row), "sam6500_financial_zero_skip.txt");
    ZeroSkip = false;
    const print::Document doc = document<TQrEcrRptSam6500Fncl>("tEcrRptSamFinancial", row);
    const auto all = doc.lines();
    print::exportDocument(doc, print::ExportFormat::Pdf, "C:\\financial.pdf");
    const std::string text = testsupport::PdfText(root_.host("financial.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    // The caption from the messages and the Waste Total of 2.5 must both reach the exported PDF,
    // not just the document's lines.
    EXPECT_NE(text.find("NETTO"), std::string::npos);
    EXPECT_NE(text.find("$2.50"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this counts the lines
    // that begin with either band name.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string &l) { return l.rfind("Detail:", 0) == 0 || l.rfind("Child:", 0) == 0; }),
              75);
}

TEST_F(Sam6500Prints, PluLinesAndAConsolidatedPollNamedFromThePluProgram)
{
    // PLU 11 is BREAD in the program but ROLL in the poll, so the printed name shows which source
    // was used. PLUs 12 and 13 have no program row.
    db::Table &plus = model_->FindPrg("tEcrPrgSamPLU")->OpenPrgTable();
    plus.Append();
    plus.FieldByName("PLU_Code").SetAsFloat(11);
    plus.FieldByName("Index").SetAsInteger(0);
    plus.FieldByName("Descriptor").SetAsString("BREAD");
    plus.Post();
    const std::vector<Values> rows{
        {{"Number", 11.0}, {"Desc", "ROLL"}, {"Count", 4.0}, {"Amount", 10.0}, {"Promo", 1}, {"Waste", 2}},
        {{"Number", 12.0}, {"Desc", "TEA"}, {"Count", 0.0}, {"Amount", 0.0}, {"Promo", 0}, {"Waste", 3}},
        {{"Number", 13.0}, {"Desc", "JAM"}, {"Count", 1.5}, {"Amount", 3.0}, {"Promo", 0}, {"Waste", 0}}};
    ZeroSkip = true;
    EXPECT_REFERENCE(document<TfrmEcrRptSam6500PluQr>("tEcrRptSamPLU", rows, {}).lines(), "sam6500_plu_zero_skip.txt");
    // The same rows are stored again, now with -1 in Misc Info 3 where the first poll keeps the
    // fixture's 3.
    ZeroSkip = false;
    EXPECT_REFERENCE(document<TfrmEcrRptSam6500PluQr>("tEcrRptSamPLU", rows, {{"Misc Info 3", -1}}).lines(),
                     "sam6500_plu_consolidated.txt");
}

TEST_F(Sam6500Prints, APollWithoutRowsAnswersNoDataAvailable)
{
    // Present gets its form by registered name, unlike the other tests, which construct the form
    // class directly.
    RegisterSam6500Prints();
    tEcrRpt &report = rpt("tEcrRptSamFinancial");
    report.Present(false, fftest::storePoll(report, {}, {}));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No Data Available"});
}

} // namespace
