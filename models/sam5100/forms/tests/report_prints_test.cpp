/*
 * Checks what the report forms print from a stored poll. The fixture stores the rows as a poll,
 * opens that poll in the form's table and prepares a document, whose lines are compared with
 * reference texts or searched for single values. ZeroSkip is shared by the prints of a test and
 * must be set before the one it is meant for. Further tests read a document back from its PDF,
 * look at the drawn lines, check which flags printing changes in the stored rows, and go through
 * the options form.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "models/sam5100/forms/report_options.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/ui/radio_group.h"
#include <QPushButton>
#include "models/sam5100/forms/report_prints.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "models/sam5100/reports/rpt_sam5100.h"
#include "platform/print/exports.h"
#include "testsupport/pdf_text.h"
#include "testsupport/reference_text.h"

namespace {

// print() gives the text lines for comparison; document() gives the whole document to tests that
// also need its bands or export it.
class Sam5100ReportPrints : public Sam5100Forms {
protected:

    // A poll of the report with Rows, printed by the form T (after Setup).
    template <class T>
    std::vector<std::string> print(const char *Cls, const std::vector<Row> &Rows,
                                   const std::function<void(T &)> &Setup = {})
    {
        std::vector<std::string> lines = document<T>(Cls, Rows, Setup).lines();
        // Erasing the first element of an empty vector is undefined, so a print without lines is
        // passed on as it is.
        if (!lines.empty())
            lines.erase(lines.begin());  // the title band, the base's
        return lines;
    }

    // The order matters: the poll must be stored before its id can open the form's table, and
    // Setup comes after that, so it finds the rows open and may attach more tables or even print.
    // Prepare() runs last and takes in whatever Setup did. The form lives just for this call, so
    // the document is returned by value.
    template <class T>
    print::Document document(const char *Cls, const std::vector<Row> &Rows, const std::function<void(T &)> &Setup = {})
    {
        const std::int32_t poll = storePoll(
            Cls, {{"Z Counter", 41}, {"Poll Date", db::Value::DateTime(plat::EncodeDate(2005, 3, 1))}}, Rows);
        T form(rpt(Cls));
        openPoll(Cls, form.TheTable, poll);
        if (Setup)
            Setup(form);
        return form.Prepare();
    }

    // As a member it is built before the test body and stays until the end of the test, so it
    // covers each print in it, with 4 March 2005 10:30 as its time.
    fftest::PrintSettings printing_{plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0)};
};

using Rows = std::vector<std::vector<std::pair<const char *, db::Value>>>;

// VOID is the row with neither count nor amount, the one ZeroSkip must drop.
const Rows financialRows = {
    {{"Item Number", 1}, {"Descriptor", "Gross Sales"}, {"Count", 12}, {"Amount", 1234.5}},
    {{"Item Number", 2}, {"Descriptor", "VOID"}, {"Count", 0}, {"Amount", 0}},
    {{"Item Number", 3}, {"Descriptor", "CASH"}, {"Count", 10}, {"Amount", 1000}},
};

TEST_F(Sam5100ReportPrints, FinancialPrintsItsGrandTotalAndSkipsZeroRowsOnRequest)
{
    EXPECT_REFERENCE(print<TQrEcrRptSam5100Financial>("tEcrRptSam5100Financial", financialRows),
                     "sam5100_financial.txt");
    // The same rows again, now with the zero row left out; the first print above ran without this
    // being set.
    ZeroSkip = true;
    const std::vector<std::string> skipped = print<TQrEcrRptSam5100Financial>("tEcrRptSam5100Financial", financialRows);
    for (const std::string &line : skipped)
        EXPECT_EQ(line.find("VOID"), std::string::npos) << line;
    // The grand total is the Gross Sales amount, 1234.5, and not the sum of the rows, which would
    // be 2234.5.
    EXPECT_NE(skipped.back().find("Grand | $1234.5"), std::string::npos) << skipped.back();

    // Without a Gross Sales row the grand total is $0, even though CASH has an amount of 5.
    const std::vector<std::string> noGross = print<TQrEcrRptSam5100Financial>(
        "tEcrRptSam5100Financial", {{{"Item Number", 3}, {"Descriptor", "CASH"}, {"Count", 1}, {"Amount", 5}}});
    EXPECT_NE(noGross.back().find("Grand | $0"), std::string::npos) << noGross.back();
}

TEST_F(Sam5100ReportPrints, PluTotalsLeaveOutTheTotalsRecord)
{
    // TEA is zero in both columns, while CAKE has a count of 0 but an amount of 1. The record
    // numbered 1001 already holds the sums, 4 and 6, so printing it as a PLU would count
    // everything twice.
    const std::vector<Row> rows = {
        {{"PLU Number", 1}, {"Descriptor", "COFFEE"}, {"Count", 4}, {"Amount", 5}},
        {{"PLU Number", 2}, {"Descriptor", "TEA"}, {"Count", 0}, {"Amount", 0}},
        {{"PLU Number", 3}, {"Descriptor", "CAKE"}, {"Count", 0}, {"Amount", 1}},
        {{"PLU Number", 1001}, {"Descriptor", "TOTAL"}, {"Count", 4}, {"Amount", 6}},
    };
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5100PLU>("tEcrRptSam5100PLU", rows), "sam5100_plu_zero_skip.txt");
}

TEST_F(Sam5100ReportPrints, TimeAndClerkPrintTheirColumns)
{
    // The second clerk has no count and a negative amount, so the row is not a zero row; a test
    // for amounts above 0 would lose it.
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5100Time>(
                         "tEcrRptSam5100Time",
                         {{{"Time Period", 0}, {"Descriptor", "08:00-09:00"}, {"Count", 3}, {"Amount", 12.5}},
                          {{"Time Period", 1}, {"Descriptor", "09:00-10:00"}, {"Count", 0}, {"Amount", 0}}}),
                     "sam5100_time.txt");
    EXPECT_REFERENCE(print<TQrEcrRptSam5100Clerk>(
                         "tEcrRptSam5100Clerk",
                         {{{"Clerk Number", 1}, {"Item Number", 1}, {"Descriptor", "NET SALES"}, {"Count", 4},
                           {"Amount", 1250}},
                          {{"Clerk Number", 2}, {"Item Number", 1}, {"Descriptor", "NET SALES"}, {"Count", 0},
                           {"Amount", -3}}}),
                     "sam5100_clerk.txt");
}

TEST_F(Sam5100ReportPrints, OpenTableSkipsOnAmountAlone)
{
    // These rows have no count at all, so the amount of 0 must be enough to skip table 1.
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5100OpenTable>("tEcrRptSam5100OpenTbl",
                                                      {{{"Number", 1}, {"Clerk", 2}, {"Amount", 0}},
                                                       {{"Number", 2}, {"Clerk", 3}, {"Amount", 12.5}}}),
                     "sam5100_open_table.txt");
}

// The last record holds the sums of the five rows above it: 3 + 0 + 1.5 + 2 + 1 = 7.5 and 4.50 + 0
// + 2.25 + 1.10 + 0.99 = 8.84. Adding it to the printed totals would double them.
const Rows pluByGroupRows = {
    {{"Group Number", 1}, {"PLU Number", 1}, {"Descriptor", "COLA"}, {"Count", 3}, {"Amount", 4.5}},
    {{"Group Number", 1}, {"PLU Number", 2}, {"Descriptor", "TEA"}, {"Count", 0}, {"Amount", 0}},
    {{"Group Number", 1}, {"PLU Number", 4}, {"Descriptor", "JUICE"}, {"Count", 1.5}, {"Amount", 2.25}},
    {{"Group Number", 2}, {"PLU Number", 3}, {"Descriptor", "BUN"}, {"Count", 2}, {"Amount", 1.1}},
    {{"Group Number", 7}, {"PLU Number", 9}, {"Descriptor", "SOAP"}, {"Count", 1}, {"Amount", 0.99}},
    {{"Group Number", 7}, {"PLU Number", 1001}, {"Descriptor", "TOTALS:"}, {"Count", 7.5}, {"Amount", 8.84}},
};

// The group names come from the machine's group program; group 7 has none.
void openGroups(TQrEcrRptSam5100PLUByGroup &Form)
{
    // Passed as Setup, because the group table is opened for a form that must exist already. The
    // cast to a reference throws std::bad_cast if the form's owner is another report.
    dynamic_cast<tEcrRptSam5100PLUByGroup &>(Form.Owner()).OpenGroupTbl(Form);
}

TEST_F(Sam5100ReportPrints, PluByGroupPrintsGroupNamesAndSubtotalsOfThePrintedRows)
{
    fill("tEcrPrgSam5100Groups", {{{"Group Number", 1}, {"Descriptor", "DRINKS"}},
                                  {{"Group Number", 2}, {"Descriptor", "BAKERY"}}});
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5100PLUByGroup>("tEcrRptSam5100PLUByGroup", pluByGroupRows, openGroups),
                     "sam5100_plu_by_group.txt");
    // Switched off again to print TEA, whose zero row must appear with its average as $.00 and not
    // fail on a division by its count of 0.
    ZeroSkip = false;
    const std::vector<std::string> all =
        print<TQrEcrRptSam5100PLUByGroup>("tEcrRptSam5100PLUByGroup", pluByGroupRows, openGroups);
    EXPECT_NE(std::find(all.begin(), all.end(), "Detail: 2 | TEA | .00 | $.00 | $.00"), all.end());
    // The last figure is the amount per printed row: 8.84 / 5 = 1.768, shown as $1.77. With the
    // totals record as a sixth row all three figures would differ.
    EXPECT_EQ(all.back(), "Summary: TOTAL: | 7.50 | $8.84 | $1.77") << "five rows, the totals record left out";
}

TEST_F(Sam5100ReportPrints, PluByGroupReadsBackFromItsPdf)
{
    // Group 2 has no name here either; the texts looked for below do not depend on it.
    fill("tEcrPrgSam5100Groups", {{{"Group Number", 1}, {"Descriptor", "DRINKS"}}});
    const print::Document doc =
        document<TQrEcrRptSam5100PLUByGroup>("tEcrRptSam5100PLUByGroup", pluByGroupRows, openGroups);
    // The export takes a Windows path, and root_.host() gives the same file's place on the host
    // for reading it back.
    print::exportDocument(doc, print::ExportFormat::Pdf, "C:\\plu by group.pdf");
    const std::string text = testsupport::PdfText(root_.host("plu by group.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    for (const char *printed : {"PLU By Group", "Group:", "DRINKS", "JUICE", "7.50", "$8.84", "TOTAL:"})
        EXPECT_NE(text.find(printed), std::string::npos) << printed;
    // The poll does hold a Z Counter, but this report must not print it.
    EXPECT_EQ(text.find("Z Counter"), std::string::npos);
    // Looks for the record's own descriptor with its S; the "TOTAL:" of the summary line does not
    // match it.
    EXPECT_EQ(text.find("TOTALS:"), std::string::npos) << "the totals record";
}

TEST_F(Sam5100ReportPrints, DailyPrintsDay32AsTheTotalsLineUnderARule)
{
    // Day 32 is no calendar day but the record of the sums: 12 + 0 + 3 = 15 and 150.25 + 20 =
    // 170.25.
    const std::vector<Row> rows = {
        {{"Day", 1}, {"Count", 12}, {"Amount", 150.25}},
        {{"Day", 2}, {"Count", 0}, {"Amount", 0}},
        {{"Day", 3}, {"Count", 3}, {"Amount", 20}},
        {{"Day", 32}, {"Count", 15}, {"Amount", 170.25}},
    };
    // The whole document is kept because the rule is a drawn item and not text; the title line is
    // then dropped here as print() does it.
    const print::Document doc = document<TQrEcrRptSam5100Daily>("tEcrRptSam5100Daily", rows);
    std::vector<std::string> lines = doc.lines();
    lines.erase(lines.begin());
    EXPECT_REFERENCE(lines, "sam5100_daily.txt");
    // Counts the drawn lines on the first page. Each must be in the total's band, and there must
    // be exactly one, so a rule above an ordinary day fails the test.
    int rules = 0;
    for (const print::PrintedBand &band : doc.pages.at(0).bands)
        for (const print::PrintedItem &item : band.items)
            if (item.kind == print::ItemKind::Line) {
                ++rules;
                EXPECT_EQ(band.texts().front(), "Total Count :");
                EXPECT_EQ(item.top, band.top) << "the rule stands at the band's top";
            }
    EXPECT_EQ(rules, 1);
}

TEST_F(Sam5100ReportPrints, GroupTotalsTheRowsAddedToTotalAndKeepGroupZeroOut)
{
    // Group 0 is flagged for the total but must stay out of it, and DEPOSIT is not flagged. That
    // leaves DRINKS and BAKERY, 3 + 1.5 = 4.5 and 4.50 + 1234.56 = 1239.06.
    const std::vector<Row> rows = {
        {{"Group Number", 0}, {"Descriptor", "OTHER"}, {"Count", 50}, {"Amount", 500}, {"Add To Total", true}},
        {{"Group Number", 1}, {"Descriptor", "DRINKS"}, {"Count", 3}, {"Amount", 4.5}, {"Add To Total", true}},
        {{"Group Number", 2}, {"Descriptor", "DEPOSIT"}, {"Count", 2}, {"Amount", 0.5}, {"Add To Total", false}},
        {{"Group Number", 3}, {"Descriptor", "BAKERY"}, {"Count", 1.5}, {"Amount", 1234.56}, {"Add To Total", true}},
    };
    // Another poll's group 0, which printing this poll leaves alone.
    tEcrRpt &rpt = *model_->FindRpt("tEcrRptSam5100Group");
    constexpr std::int32_t otherPoll = 999;
    {
        // The table is local to this block, so it is gone before the print works on the same
        // report data.
        db::Table other;
        rpt.OpenRptTable(other);
        other.Append();
        other.FieldByName("Poll Id").SetAsInteger(otherPoll);
        other.FieldByName("Group Number").SetAsInteger(0);
        other.FieldByName("Add To Total").SetAsBoolean(true);
        other.Post();
    }
    ZeroSkip = true;
    std::vector<std::string> firstPrint;
    // Setup prints once on the open form, then print() prepares the same form again. Equal lines
    // show that the first pass leaves nothing behind that alters the second, such as totals
    // carried on.
    const std::vector<std::string> secondPrint =
        print<TQrEcrRptSam5100Group>("tEcrRptSam5100Group", rows, [&](TQrEcrRptSam5100Group &Form) {
            firstPrint = Form.Prepare().lines();
            firstPrint.erase(firstPrint.begin());
        });
    EXPECT_REFERENCE(secondPrint, "sam5100_group.txt");
    EXPECT_EQ(firstPrint, secondPrint);

    db::Table stored;
    rpt.OpenRptTable(stored);
    int storedRows = 0;
    for (stored.First(); !stored.Eof(); stored.Next(), ++storedRows) {
        const std::int64_t group = stored.FieldByName("Group Number").AsInteger();
        const bool otherPolls = stored.FieldByName("Poll Id").AsInteger() == otherPoll;
        // Printing clears the flag of group 0 in the stored row of its own poll, although it was
        // stored as true. Group 2 was false from the start, and the other poll's group 0 must
        // still be true.
        EXPECT_EQ(stored.FieldByName("Add To Total").AsBoolean(), otherPolls || (group != 0 && group != 2))
            << "poll " << stored.FieldByName("Poll Id").AsInteger() << ", group " << group;
    }
    // The four rows of the printed poll and the one of the other poll, so printing neither adds
    // nor removes any.
    EXPECT_EQ(storedRows, 5);
}

TEST_F(Sam5100ReportPrints, TheOptionsFixTheDailyAreaAtPeriodic)
{
    // The daily report is stored with area 0 but must show 1 and not let the user change it; the
    // other two show what was stored and stay free to change.
    const struct {
        const char *cls;
        int storedArea;
        int shownArea;
        bool areaEnabled;
    } cases[] = {
        {"tEcrRptSam5100Daily", 0, 1, false},
        {"tEcrRptSam5100Financial", 0, 0, true},
        {"tEcrRptSam5100PLU", 1, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRpt &rpt = *model_->FindRpt(c.cls);
        // Option 1 holds the area as the index of the radio button, 0 for X1/Z1 and 1 for X2/Z2.
        rpt.SetIntOpt(1, c.storedArea);
        std::unique_ptr<TfmEcrRptOptSam5100> form = CreateRptOptForm<TfmEcrRptOptSam5100>(rpt);
        EXPECT_EQ(form->rgArea->Items(),
                  (std::vector<std::string>{"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)"}));
        EXPECT_EQ(form->rgArea->ItemIndex(), c.shownArea);
        EXPECT_EQ(form->rgArea->isEnabled(), c.areaEnabled);
        EXPECT_FALSE(form->rgPrntAtEcr->isEnabled());
        form->btnAccept->click();
        // Accept writes back the area shown, so for the daily report the stored 0 becomes 1, even
        // though its radio group is disabled.
        EXPECT_EQ(rpt.GetIntOpt(1), c.shownArea);
    }
}

} // namespace
