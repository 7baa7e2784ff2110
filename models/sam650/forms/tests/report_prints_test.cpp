/*
 * Stores report polls, prints them through the SAM650 print forms and compares the text lines with
 * reference files. The data goes from a row list into a stored poll, from there into the form's
 * table, and through Prepare into a document whose lines are returned. ZeroSkip is fixture state:
 * once set, it holds for the later prints of the same test.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "models/sam650/forms/report_prints.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/exports.h"
#include "testsupport/pdf_text.h"
#include "testsupport/reference_text.h"

namespace {

using Rows = std::vector<std::vector<std::pair<const char *, db::Value>>>;

class Sam650ReportPrints : public Sam650Forms {
protected:

    // The poll's AllPolls row: Misc Info 1 to 3 and Misc Data 1.
    struct Poll {
        // The defaults are a poll of one register. The tests of consolidated polls pass 0, 1 and
        // -1 instead.
        double TransNum = 1234, PrePolled = 1, Register = 3;
        std::string Terminals;
    };

    // A poll of the report with Rows, printed by the form T (the base's title band left out).
    template <class T>
    std::vector<std::string> print(const char *Cls, const Rows &R, const Poll &P = {}, bool TitleBand = false,
                                   const char *Pdf = nullptr)
    {
        // The returned poll number ties the steps together: openPoll uses it to put this poll into
        // the form's table, so a test can print several times without mixing up its polls.
        const std::int32_t poll = storePoll(Cls,
                                            {{"Z Counter", 41},
                                             {"Poll Date", db::Value::DateTime(plat::EncodeDate(2005, 3, 1))},
                                             {"Misc Info 1", P.TransNum},
                                             {"Misc Info 2", P.PrePolled},
                                             {"Misc Info 3", P.Register},
                                             {"Misc Data 1", P.Terminals}},
                                            R);
        T form(rpt(Cls));
        // The table has to be opened on the poll before Prepare, which lays out the document from
        // it.
        openPoll(Cls, form.TheTable, poll);
        const print::Document document = form.Prepare();
        if (Pdf)
            print::exportDocument(document, print::ExportFormat::Pdf, Pdf);
        std::vector<std::string> lines = document.lines();
        // The title band is the first line and starts with PageHeader. It is dropped unless asked
        // for, so most reference texts hold the report body alone.
        if (!TitleBand && !lines.empty() && lines.front().starts_with("PageHeader"))
            lines.erase(lines.begin());
        return lines;
    }

    // A date is a whole number of days and a time a fraction of one, 10:30 being 0.4375, so the
    // two add up to one moment. The member lives as long as the test, and the fixed moment keeps
    // the printed text independent of the clock.
    fftest::PrintSettings printing_{plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0)};
};

// VOID is the one line with both figures zero, while NO SALE has a count of 4 and no total.
// Together they tell a skip of empty lines from a skip on the total alone. The lines cover types
// 0, 1 and 2.
const Rows financialRows = {
    {{"Index", 1}, {"Description", "GROSS SALES"}, {"Count", 12}, {"Total", 1234.5}, {"Type", 2}},
    {{"Index", 2}, {"Description", "VOID"}, {"Count", 0}, {"Total", 0}, {"Type", 2}},
    {{"Index", 3}, {"Description", "CASH"}, {"Count", 10}, {"Total", 1000}, {"Type", 1}},
    {{"Index", 4}, {"Description", "NO SALE"}, {"Count", 4}, {"Total", 0}, {"Type", 0}},
    {{"Index", 80}, {"Description", "AVG ITEM/CUST"}, {"Count", 3.5}, {"Total", 9}, {"Type", 2}},
    {{"Index", 81}, {"Description", "AVG $/CUST"}, {"Count", 2}, {"Total", 12.5}, {"Type", 2}},
};

TEST_F(Sam650ReportPrints, TheFinancialPrintFollowsEachLinesTypeAndZeroSkip)
{
    EXPECT_REFERENCE(print<TQrEcrRptSam650Financial>("tEcrRptSam650Fncl", financialRows), "sam650_financial.txt");
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam650Financial>("tEcrRptSam650Fncl", financialRows),
                     "sam650_financial_zero_skip.txt");
}

TEST_F(Sam650ReportPrints, TheTitleBandNamesThePollAndItsRegisters)
{
    // The result is 48 characters: sixteen terminals of three places each. A terminal that does
    // not count leaves its three places blank, so the others keep their columns. The same byte
    // counts with 0 and 2 as second argument and not with 1.
    EXPECT_EQ(Sam650IrcTerminals(std::string(1, '\x05'), 0), "  1" + std::string(45, ' '));
    EXPECT_EQ(Sam650IrcTerminals(std::string(1, '\x05'), 1), std::string(48, ' '));
    EXPECT_EQ(Sam650IrcTerminals(std::string(1, '\x05'), 2), "  1" + std::string(45, ' '));
    // The length is given because the second byte is zero and would end a plain C string. That
    // zero leaves the gap between 1 and 3.
    EXPECT_EQ(Sam650IrcTerminals(std::string("\x01\x00\x03", 3) + std::string(13, '\x01'), 0),
              "  1     3  4  5  6  7  8  9 10 11 12 13 14 15 16");
    const Rows line = {{{"Index", 1}, {"PLU Code", 11}, {"Description", "TEA"}, {"Count", 1}, {"Total", 2}}};
    EXPECT_REFERENCE(print<TQrEcrRptSam650PLU>("tEcrRptSam650Plu024", line, {1234, 0, 3, std::string(1, '\x05')}, true),
                     "sam650_title_band.txt");
    const Rows daily = {{{"Index", 1}, {"Description", "NET"}, {"Count", 1}, {"Total", 2}}};
    EXPECT_REFERENCE(print<TQrEcrRptSam650Daily>("tEcrRptSam650Day", daily, {0, 1, -1, "\x02\x06"}, true),
                     "sam650_title_band_consolidated.txt");
}

// Group 3 has two counts of 1.4, which add up to 2.8; rounding each count first would give 2.
// Group 7 has no row in the group table, and the item NONE has only zeros for the zero skip to
// meet.
TEST_F(Sam650ReportPrints, PluByGroupSubtotalsAreDecimal)
{
    fill("tEcrPrgSam650Grp020", {{{"Number", 3}, {"Description", "DRINKS"}}});
    const Rows rows = {
        {{"Group Number", 3}, {"Index", 1}, {"PLU Code", 11}, {"Description", "TEA"}, {"Count", 1.4}, {"Total", 2.8}},
        {{"Group Number", 3}, {"Index", 2}, {"PLU Code", 12}, {"Description", "MILK"}, {"Count", 1.4}, {"Total", 1.4}},
        {{"Group Number", 3}, {"Index", 3}, {"PLU Code", 13}, {"Description", "NONE"}, {"Count", 0}, {"Total", 0}},
        {{"Group Number", 7}, {"Index", 4}, {"PLU Code", 14}, {"Description", "BUN"}, {"Count", 2}, {"Total", 3}},
    };
    ZeroSkip = true;
    const std::vector<std::string> lines = print<TQrEcrRptSam650PLUByGroup>("tEcrRptSam650PluByGroup024", rows);
    EXPECT_REFERENCE(lines, "sam650_plu_by_group.txt");
}

// The two codes tell the sources of a description apart: 11 is GREEN TEA in the PLU program but
// TEA in the poll, and 99 is in the poll alone.
TEST_F(Sam650ReportPrints, AConsolidatedPluPollTakesItsDescriptionsFromThePluProgram)
{
    fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 11}, {"Description", "GREEN TEA"}}});
    const Rows rows = {
        {{"Index", 1}, {"PLU Code", 11}, {"Description", "TEA"}, {"Count", 1}, {"Total", 2}},
        {{"Index", 2}, {"PLU Code", 99}, {"Description", "STORED"}, {"Count", 1}, {"Total", 1}},
    };
    EXPECT_REFERENCE(print<TQrEcrRptSam650PLU>("tEcrRptSam650Plu024", rows, {0, 1, -1, ""}),
                     "sam650_plu_consolidated.txt");
    // A poll without rows must still print, so this covers the empty table.
    EXPECT_REFERENCE(print<TQrEcrRptSam650PLU>("tEcrRptSam650Plu024", {}), "sam650_plu_empty.txt");
}

TEST_F(Sam650ReportPrints, ClerkTimeLinesWithAndWithoutZeroSkip)
{
    // The first day of 2000 marks a line without a clock time; the rows that use it carry no Time
    // value.
    const double empty = plat::EncodeDate(2000, 1, 1);
    // The figures agree with each other: from 8:00 to 15:05 is 7:05, which is 7 times 60 plus 5,
    // or 425 minutes. Number 20 is the line that carries the work time.
    const Rows rows = {
        {{"Clerk", 1}, {"Number", 1}, {"Clerk Name", "ANN"}, {"Date", plat::EncodeDate(2005, 3, 1)},
         {"Time", plat::EncodeTime(8, 0, 0, 0)}, {"Index", 1}},
        {{"Clerk", 1}, {"Number", 2}, {"Clerk Name", "ANN"}, {"Date", plat::EncodeDate(2005, 3, 1)},
         {"Time", plat::EncodeTime(15, 5, 0, 0)}, {"Index", 2}},
        {{"Clerk", 1}, {"Number", 3}, {"Clerk Name", "ANN"}, {"Date", empty}, {"Index", 0}},
        {{"Clerk", 1}, {"Number", 20}, {"Clerk Name", "ANN"}, {"Date", empty}, {"Work Time", "7:05"},
         {"Work Minute", 425}, {"Index", 20}},
    };
    EXPECT_REFERENCE(print<TQrEcrRptSam650ClerkTime>("tEcrRptSam650ClrkTm", rows), "sam650_clerk_time.txt");
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam650ClerkTime>("tEcrRptSam650ClrkTm", rows), "sam650_clerk_time_zero_skip.txt");
    // ZeroSkip is still on here, so this print combines it with a consolidated poll.
    EXPECT_REFERENCE(print<TQrEcrRptSam650ClerkTime>("tEcrRptSam650ClrkTm", rows, {0, 1, -1, ""}),
                     "sam650_clerk_time_consolidated.txt");
}

TEST_F(Sam650ReportPrints, AStoredFinancialPollPrintsToPdf)
{
    // The returned lines are not used; the call is made for the PDF it writes on the way.
    print<TQrEcrRptSam650Financial>("tEcrRptSam650Fncl", financialRows, {}, true, "C:\\fncl.pdf");
    const std::string text = testsupport::PdfText(root_.host("fncl.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    // One text in this list must be absent. The comparison expects each to be found except Only
    // PC/Modem Reg., which does not belong to the default poll with its Register of 3.
    for (const char *expected : {"Financial Report", "Transaction Num:", "Only PC/Modem Reg.", "GROSS SALES",
                                 "$1,234.50", "Pre-Polled Report"})
        EXPECT_EQ(text.find(expected) != std::string::npos, std::string(expected) != "Only PC/Modem Reg.") << expected;
}

} // namespace
