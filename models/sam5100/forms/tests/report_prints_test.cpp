#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "models/sam5100/forms/report_options.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/ui/radio_group.h"
#include <QPushButton>
#include "models/sam5100/forms/report_prints.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/reference_text.h"

namespace {

class Sam5100ReportPrints : public Sam5100Forms {
protected:
    Sam5100ReportPrints() : clock_(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0))
    {
        previous_ = plat::setClock(&clock_);
        zeroSkip_ = ZeroSkip;
        ZeroSkip = false;
    }
    ~Sam5100ReportPrints() override
    {
        ZeroSkip = zeroSkip_;
        plat::setClock(previous_);
    }

    // A poll of the report with Rows, printed by the form T.
    template <class T>
    std::vector<std::string> print(const char *Cls, const std::vector<Row> &Rows)
    {
        tEcrRpt &rpt = *model_->FindRpt(Cls);
        OpenAllPolls();
        db::Table &polls = dmAllPolls()->tblAllPolls;
        polls.Append();
        polls.FieldByName("EcrRptClass").SetAsString(Cls);
        polls.FieldByName("Report Name").SetAsString(rpt.RptName());
        polls.FieldByName("Machine Id").SetAsString("Till 1");
        polls.FieldByName("Z Counter").SetAsInteger(41);
        polls.FieldByName("Poll Date").SetAsDateTime(plat::EncodeDate(2005, 3, 1));
        polls.Post();
        const std::int32_t poll = polls.FieldByName("Poll Id").AsInteger();
        db::Table table;
        rpt.OpenRptTable(table);
        for (const Row &row : Rows) {
            table.Append();
            table.FieldByName("Poll Id").SetAsInteger(poll);
            for (const auto &[column, value] : row)
                table.FieldByName(column).SetValue(value);
            table.Post();
        }
        table.Close();
        T form(rpt);
        form.TheTable.SetMasterSource(&polls, "Poll Id");
        rpt.OpenRptTable(form.TheTable);
        EXPECT_TRUE(polls.FindKey({poll}));
        std::vector<std::string> lines = form.Prepare().lines();
        if (!lines.empty())
            lines.erase(lines.begin());  // the title band, the base's
        return lines;
    }

    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
    bool zeroSkip_ = true;
};

using Rows = std::vector<std::vector<std::pair<const char *, db::Value>>>;

const Rows financialRows = {
    {{"Item Number", 1}, {"Descriptor", "Gross Sales"}, {"Count", 12}, {"Amount", 1234.5}},
    {{"Item Number", 2}, {"Descriptor", "VOID"}, {"Count", 0}, {"Amount", 0}},
    {{"Item Number", 3}, {"Descriptor", "CASH"}, {"Count", 10}, {"Amount", 1000}},
};

TEST_F(Sam5100ReportPrints, FinancialPrintsItsGrandTotalAndSkipsZeroRowsOnRequest)
{
    EXPECT_REFERENCE(print<TQrEcrRptSam5100Financial>("tEcrRptSam5100Financial", financialRows),
                     "sam5100_financial.txt");
    ZeroSkip = true;
    const std::vector<std::string> skipped = print<TQrEcrRptSam5100Financial>("tEcrRptSam5100Financial", financialRows);
    for (const std::string &line : skipped)
        EXPECT_EQ(line.find("VOID"), std::string::npos) << line;
    EXPECT_NE(skipped.back().find("Grand | $1234.5"), std::string::npos) << skipped.back();

    const std::vector<std::string> noGross = print<TQrEcrRptSam5100Financial>(
        "tEcrRptSam5100Financial", {{{"Item Number", 3}, {"Descriptor", "CASH"}, {"Count", 1}, {"Amount", 5}}});
    EXPECT_NE(noGross.back().find("Grand | $0"), std::string::npos) << noGross.back();
}

TEST_F(Sam5100ReportPrints, PluTotalsLeaveOutTheTotalsRecord)
{
    const std::vector<Row> rows = {
        {{"PLU Number", 1}, {"Descriptor", "COFFEE"}, {"Count", 4}, {"Amount", 5}},
        {{"PLU Number", 2}, {"Descriptor", "TEA"}, {"Count", 0}, {"Amount", 0}},
        {{"PLU Number", 3}, {"Descriptor", "CAKE"}, {"Count", 0}, {"Amount", 1}},
        {{"PLU Number", 1001}, {"Descriptor", "TOTAL"}, {"Count", 4}, {"Amount", 6}},
    };
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5100PLU>("tEcrRptSam5100PLU", rows), "sam5100_plu_zero_skip.txt");
}

TEST_F(Sam5100ReportPrints, OpenTableSkipsOnAmountAlone)
{
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam5100OpenTable>("tEcrRptSam5100OpenTbl",
                                                      {{{"Number", 1}, {"Clerk", 2}, {"Amount", 0}},
                                                       {{"Number", 2}, {"Clerk", 3}, {"Amount", 12.5}}}),
                     "sam5100_open_table.txt");
}

TEST_F(Sam5100ReportPrints, TheOptionsFixTheDailyAreaAtPeriodic)
{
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
        rpt.SetIntOpt(1, c.storedArea);
        std::unique_ptr<TfmEcrRptOptSam5100> form = CreateRptOptForm<TfmEcrRptOptSam5100>(rpt);
        EXPECT_EQ(form->rgArea->Items(),
                  (std::vector<std::string>{"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)"}));
        EXPECT_EQ(form->rgArea->ItemIndex(), c.shownArea);
        EXPECT_EQ(form->rgArea->isEnabled(), c.areaEnabled);
        EXPECT_FALSE(form->rgPrntAtEcr->isEnabled());
        form->btnAccept->click();
        EXPECT_EQ(rpt.GetIntOpt(1), c.shownArea);
    }
}

} // namespace
