// The SAM5200 report option form and report prints, headless: the option
// form through its named controls, the prints as printed lines against
// reference texts, one read back from its PDF.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "models/sam5200/forms/report_options.h"
#include "models/sam5200/forms/report_prints.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "models/sam5200/model.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/exports.h"
#include "platform/ui/radio_group.h"
#include "testsupport/pdf_text.h"
#include "testsupport/reference_text.h"

namespace {

using Row = std::vector<std::pair<const char *, db::Value>>;

// The 5200 machine with a manual clock and zero skip off.
class Sam5200Forms : public Sam5200PrgForms {
protected:

    // The program's table holding exactly Rows, closed as a print finds it.
    void fill(const char *PrgClass, const std::vector<Row> &Rows) { Sam5200PrgForms::fill(PrgClass, Rows).Close(); }

    // A poll of the report with Rows, laid out by its print form, the
    // report's descriptor table opened into it as the report opens it.
    template <class T>
    print::Document document(const char *Cls, const std::vector<Row> &Rows)
    {
        tEcrRpt &r = rpt(Cls);
        // The header is fixed, so the poll date, type and area are the same in each run and can
        // stand in a reference text.
        const std::int32_t poll = storePoll(Cls,
                                            {{"Poll Date", db::Value::DateTime(plat::EncodeDate(2026, 12, 1))},
                                             {"Poll Type", "X"},
                                             {"Polled Area", "AREA 1"}},
                                            Rows);
        T form(r);
        // This has to be if constexpr: for a form not derived from TSam5200DescForm the pointer
        // conversion inside would not compile.
        if constexpr (std::is_base_of_v<TSam5200DescForm, T>) {
            TSam5200DescForm *desc = &form;
            // The cast is unchecked, so a report printed through a descriptor form must carry a
            // TSam5200RptInfo, whose DescPrg names the program that holds the labels.
            const auto *info = static_cast<const TSam5200RptInfo *>(r.RptInfo());
            tEcrPrg *prg = model_->FindPrg(info->DescPrg);
            // The program opens its table and closes it again before the form's own DescTbl is
            // pointed at the same table by database and name.
            prg->OpenPrgTable().Close();
            desc->DescTbl().SetDatabaseName(prg->DataBaseName());
            desc->DescTbl().SetTableName(prg->GetProgramID() + "." + prg->TableName());
            desc->DescTbl().Open();
        }
        // The poll is opened by the number storePoll returned, so a second print in one test reads
        // its own rows and not those of the first. Both tables must be open before Prepare lays
        // out the report.
        openPoll(Cls, form.TheTable, poll);
        return form.Prepare();
    }

    // The printed lines after the title band.
    template <class T>
    std::vector<std::string> print(const char *Cls, const std::vector<Row> &Rows)
    {
        std::vector<std::string> lines = document<T>(Cls, Rows).lines();
        // Erasing the first element of an empty vector is undefined, so an empty print is returned
        // as it is.
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }

    // Pins the moment of printing to 12 December 2026, 10:30, as reference texts could not match a
    // moving time. As a member it stays in force for the whole test.
    fftest::PrintSettings printing_{plat::EncodeDate(2026, 12, 12) + plat::EncodeTime(10, 30, 0, 0)};
};

// Matches Text anywhere within a line, so a test need not know the columns around it.
bool has(const std::vector<std::string> &Lines, const std::string &Text)
{
    for (const std::string &line : Lines)
        if (line.find(Text) != std::string::npos)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Option form.

TEST_F(Sam5200Forms, TheOptionFormForcesTheAreaOfTheDayStockAndOpenTableReports)
{
    // For the three forced reports the stored area is the opposite of the one shown, so a form
    // that merely displayed the stored value would fail. Time and Financial are the control cases:
    // they show what was stored and leave the choice enabled.
    const struct {
        const char *cls;
        int stored, shown;
        bool enabled;
    } cases[] = {
        {"tEcrRptSam5200Day", 0, 1, false},
        {"tEcrRptSam5200PLUStock", 1, 0, false},
        {"tEcrRptSam5200OpenTable", 1, 0, false},
        {"tEcrRptSam5200Time", 1, 1, true},
        {"tEcrRptSam5200Financial", 0, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRpt &r = rpt(c.cls);
        // Option 1 is the area, 2 the tape option, and 3 and 4 the first and last register. They
        // are set before the form is created, because it shows them from the start.
        r.SetIntOpt(1, c.stored);
        r.SetIntOpt(2, 1);
        auto form = CreateRptOptForm<TfmEcrRptOptSam5200>(r);
        auto *area = form->findChild<ui::RadioGroup *>("rgArea");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->ItemIndex(), c.shown);
        EXPECT_EQ(area->isEnabled(), c.enabled);
        // isVisibleTo asks whether the widget would show if the form did. The form is not shown
        // here, so isVisible would be false even for controls that are not hidden.
        EXPECT_FALSE(form->findChild<QWidget *>("rgPrntAtEcr")->isVisibleTo(form.get()));
        EXPECT_FALSE(form->findChild<QWidget *>("OvcNumToReg")->isVisibleTo(form.get()));
        form->findChild<QSpinBox *>("OvcNumFromReg")->setValue(5);
        form->findChild<QPushButton *>("btnAccept")->click();
        // Accept stores the area on display, so for a forced report the stored value changes too:
        // Day goes from 0 to 1.
        EXPECT_EQ(r.GetIntOpt(1), c.shown);
        EXPECT_EQ(r.GetIntOpt(2), 1) << "the hidden tape option is kept";
        EXPECT_EQ(r.GetIntOpt(3), 5);
        // The last register has no visible field, so the 5 entered as the first is stored as the
        // last as well.
        EXPECT_EQ(r.GetIntOpt(4), 5);
    }
}

TEST_F(Sam5200Forms, CancelStoresNotEvenTheForcedArea)
{
    tEcrRpt &r = rpt("tEcrRptSam5200Day");
    // Zero differs from the 1 that the Day form shows, so a Cancel that stored the shown area
    // would be noticed.
    r.SetIntOpt(1, 0);
    auto form = CreateRptOptForm<TfmEcrRptOptSam5200>(r);
    form->findChild<QPushButton *>("btnCancel")->click();
    EXPECT_EQ(r.GetIntOpt(1), 0);
}

// ---------------------------------------------------------------------------
// Prints.

std::vector<Row> financialRows()
{
    // The rows mix the cases zero skip has to tell apart: both fields set, both zero, amount alone
    // and count alone. One descriptor is the word Blank and one is null, so the two can be
    // compared in the reference texts.
    return {
        {{"Number", 1}, {"Descriptor", "AddPLUTtl"}, {"Count", 12.5}, {"Amount", 1234.5}},
        {{"Number", 2}, {"Descriptor", "VOID"}, {"Count", 0}, {"Amount", 0}},
        {{"Number", 3}, {"Descriptor", "AdjustTtl"}, {"Count", 0}, {"Amount", 7}},
        {{"Number", 83}, {"Descriptor", "ITEMS/CUST"}, {"Count", 3.12}, {"Amount", 0}},
        {{"Number", 84}, {"Descriptor", "AVG $/CUST"}, {"Count", 0}, {"Amount", 25}},
        {{"Number", 85}, {"Descriptor", "Blank"}, {"Count", 1}, {"Amount", 2}},
        {{"Number", 86}, {"Descriptor", db::Value()}, {"Count", 40}, {"Amount", 12345.67}},
    };
}

TEST_F(Sam5200Forms, FinancialPrintsItsGrandTotalAndAveragesWithAndWithoutZeroSkip)
{
    EXPECT_REFERENCE(print<TQrEcrRptSam5200Financial>("tEcrRptSam5200Financial", financialRows()),
                     "sam5200_financial.txt");
    // The same rows are printed again as a new poll. The setting is read for each print, so
    // switching it between the two is enough.
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5200Financial>("tEcrRptSam5200Financial", financialRows()),
                     "sam5200_financial_zero_skip.txt");
}

TEST_F(Sam5200Forms, PluAndStockSkipTheirZeroLinesAndSumEveryRow)
{
    // TEA is zero in both fields, while CAKE has an amount without a count. The amounts come to 10
    // over all rows but to 5 if CAKE is left out, so the total shows whether a row without a count
    // is summed.
    const std::vector<Row> rows = {
        {{"PLU Code", 1}, {"Descriptor", "COFFEE"}, {"Count", 4}, {"Amount", 5}},
        {{"PLU Code", 2}, {"Descriptor", "TEA"}, {"Count", 0}, {"Amount", 0}},
        {{"PLU Code", 3}, {"Descriptor", "CAKE"}, {"Count", 0}, {"Amount", 5}},
    };
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5200PLU>("tEcrRptSam5200PLU", rows), "sam5200_plu_zero_skip.txt");
    // Stock rows have no amount, so the count alone decides: FLOUR at 0 is dropped and SUGAR at
    // 2.5 is printed.
    const std::vector<std::string> stock = print<TQrEcrRptSam5200PLUStock>(
        "tEcrRptSam5200PLUStock", {{{"PLU Code", 1}, {"Descriptor", "FLOUR"}, {"Count", 0}},
                                   {{"PLU Code", 2}, {"Descriptor", "SUGAR"}, {"Count", 2.5}}});
    EXPECT_FALSE(has(stock, "FLOUR"));
    EXPECT_TRUE(has(stock, "SUGAR"));
}

TEST_F(Sam5200Forms, PluByGroupNamesItsGroupsAndSubtotalsThePrintedLines)
{
    // Group 1 is the sole group with a name here. The LOOSE row below belongs to group 0, which
    // has no entry, so the report must also cope with a failed lookup.
    fill("tEcrPrgSam5200Group", {{{"Group Number", 1}, {"Description", "DRINKS"}}});
    // Group 1 comes to a count of 3 + 1.5 = 4.5 and an amount of 4.5 + 1234.5 = 1239. TEA is zero
    // in both, so skipping its line changes neither figure.
    const std::vector<Row> rows = {
        {{"Group Number", 0}, {"PLU Code", 9}, {"Descriptor", "LOOSE"}, {"Count", 1}, {"Amount", 0.99}},
        {{"Group Number", 1}, {"PLU Code", 1}, {"Descriptor", "COLA"}, {"Count", 3}, {"Amount", 4.5}},
        {{"Group Number", 1}, {"PLU Code", 2}, {"Descriptor", "TEA"}, {"Count", 0}, {"Amount", 0}},
        {{"Group Number", 1}, {"PLU Code", 4}, {"Descriptor", "JUICE"}, {"Count", 1.5}, {"Amount", 1234.5}},
    };
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5200PLUByGroup>("tEcrRptSam5200PLUByGroup", rows),
                     "sam5200_plu_by_group.txt");
}

TEST_F(Sam5200Forms, GroupTotalsOnlyTheGroupsAddedToTheGroupTotal)
{
    // Group 1 is flagged for the total, group 2 is not, and groups 3 and 4 of the poll have no
    // entry at all. Just FOOD, with 1000 and 2000.50, is marked as counting.
    fill("tEcrPrgSam5200Group", {{{"Group Number", 1}, {"Description", "FOOD"}, {"Add To Group Ttl", true}},
                                 {{"Group Number", 2}, {"Description", "TOBACCO"}, {"Add To Group Ttl", false}}});
    // EMPTY has an amount but no count, which shows how zero skip treats a line with one of its
    // two fields set.
    const std::vector<Row> rows = {
        {{"Group Num", 1}, {"Descriptor", "FOOD"}, {"Count", 1000}, {"Amount", 2000.5}},
        {{"Group Num", 2}, {"Descriptor", "TOBACCO"}, {"Count", 3}, {"Amount", 30}},
        {{"Group Num", 3}, {"Descriptor", "UNKNOWN"}, {"Count", 4}, {"Amount", 40}},
        {{"Group Num", 4}, {"Descriptor", "EMPTY"}, {"Count", 0}, {"Amount", 9}},
    };
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5200Group>("tEcrRptSam5200Group", rows), "sam5200_group.txt");
}

TEST_F(Sam5200Forms, ClerkLinesTestBothFieldsAndLineOnePassesOnGrossSales)
{
    fill("tEcrPrgSam5200LogoClerk", {{{"LineNo", 1}, {"NetSale", "NET SALES"}, {"NonTax", "NON TAX"},
                                      {"Check Sales", "CHECKS"}, {"Cash Sales", "CASH"}}});
    // The figures are set on one side each: an amount for gross and check sales, a count for non
    // tax and cash sales. Testing one side alone would drop lines that must print. BOB has no
    // gross sales, unlike ANN.
    const std::vector<Row> rows = {
        {{"Clerk Number", 1}, {"Clerk Descriptor", "ANN"}, {"GrossSale Amt", 12}, {"NonTax Cnt", 3},
         {"CheckSale Amt", 4}, {"CashSale Cnt", 1}},
        {{"Clerk Number", 2}, {"Clerk Descriptor", "BOB"}, {"Guests Amt", 5}},
    };
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5200Clerk>("tEcrRptSam5200Clerk", rows), "sam5200_clerk_zero_skip.txt");
    ZeroSkip = false;
    const std::vector<std::string> all = print<TQrEcrRptSam5200Clerk>("tEcrRptSam5200Clerk", rows);
    // With zero skip off no line is dropped, so the two clerks give 140 lines between them, 70
    // each. rfind with position 0 tests whether the line starts with the band's name.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string &l) { return l.rfind("Detail", 0) == 0 || l.rfind("Child", 0) == 0; }),
              140);
}

TEST_F(Sam5200Forms, TimeAndDayLabelTheirPeriods)
{
    std::vector<Row> hours, days;
    // The periods include the last hour of a day, 24, and one past it, 25. The amounts follow from
    // the number, so period 10 has 15.
    for (int p : {1, 2, 10, 24, 25})
        hours.push_back({{"TimePeriod", p}, {"Count", p}, {"Amount", p * 1.5}});
    // The days cover the numbers whose English ordinals differ: 1 to 4, the teens 11 to 13, and 21
    // to 23. 31 is the last day a month can have, and 32 lies beyond it.
    for (int d : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 31, 32})
        days.push_back({{"DayNumber", d}, {"Count", d}, {"Amount", d * 2.25}});
    // An amount without a count, to show what zero skip does with such a day.
    days.push_back({{"DayNumber", 5}, {"Count", 0}, {"Amount", 3}});
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5200Time>("tEcrRptSam5200Time", hours), "sam5200_time.txt");
    EXPECT_REFERENCE(print<TQrEcrRptSam5200Day>("tEcrRptSam5200Day", days), "sam5200_day.txt");
}

TEST_F(Sam5200Forms, OpenTableSumsItsAmountsAndReadsBackFromItsPdf)
{
    // TABLE 2 has no amount and is skipped. The others add up to 12.5 + 1000, the $1,012.50 looked
    // for in the PDF below.
    const std::vector<Row> rows = {
        {{"IndexNo", 1}, {"Descriptor", "TABLE 1"}, {"ClerkNo", 2}, {"CheckNo", 1005}, {"Amount", 12.5}},
        {{"IndexNo", 2}, {"Descriptor", "TABLE 2"}, {"ClerkNo", 3}, {"CheckNo", 1006}, {"Amount", 0}},
        {{"IndexNo", 3}, {"Descriptor", "TABLE 3"}, {"ClerkNo", 1}, {"CheckNo", 1007}, {"Amount", 1000}},
    };
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5200OpenTable>("tEcrRptSam5200OpenTable", rows), "sam5200_open_table.txt");
    // The export needs the document itself, not its lines, so the report is laid out once more
    // from a second poll.
    const print::Document doc = document<TQrEcrRptSam5200OpenTable>("tEcrRptSam5200OpenTable", rows);
    print::exportDocument(doc, print::ExportFormat::Pdf, "C:\\open table.pdf");
    const std::string text = testsupport::PdfText(root_.host("open table.pdf"));
    // This must stop the test: with no text at all, the closing check that TABLE 2 is absent would
    // pass without proving anything.
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    for (const char *printed : {"Open Table Report", "Clerk Description", "TABLE 3", "Total Amount", "$1,012.50"})
        EXPECT_NE(text.find(printed), std::string::npos) << printed;
    EXPECT_EQ(text.find("TABLE 2"), std::string::npos);
}

TEST_F(Sam5200Forms, APollWithoutRowsSaysNoDataAvailable)
{
    tEcrRpt &r = rpt("tEcrRptSam5200Group");
    // Two ways to have no data: a poll that was stored without rows, and a number that this test
    // has not stored. Both must give the message and not an empty print.
    r.Present(false, storePoll("tEcrRptSam5200Group", {}, {}));
    r.Present(false, 999);
    // Asserted first because the two messages are then read by index.
    ASSERT_EQ(dialogs_.messages().size(), 2u);
    EXPECT_EQ(dialogs_.messages()[0], "No Data Available");
    EXPECT_EQ(dialogs_.messages()[1], "No Data Available");
}

} // namespace
