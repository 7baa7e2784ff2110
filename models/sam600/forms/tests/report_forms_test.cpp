// The SAM600 report option form and report prints, headless, against
// reference texts; one print read back from its PDF.
#include <QCheckBox>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/qr_ecr_rpt_sam1000_ej.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/forms/report_options.h"
#include "models/sam600/forms/report_prints.h"
#include "models/sam600/model.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/exports.h"
#include "platform/ui/radio_group.h"
#include "testsupport/pdf_text.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/reference_text.h"
#include "testsupport/temp_root.h"

namespace {

using Rows = std::vector<std::vector<std::pair<const char *, db::Value>>>;

class Sam600ReportForms : public ::testing::Test {
protected:
    Sam600ReportForms() : clock_(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0))
    {
        previous_ = plat::setClock(&clock_);
        RegisterFrameworkClasses();
        RegisterSam600Classes();
        RegisterSam600Forms();
        db::EnsureDataAlias();
        model_.reset(CreateComponent<tEcrSam600V034>(nullptr));
        zeroSkip_ = ZeroSkip;
        ZeroSkip = false;
    }
    ~Sam600ReportForms() override
    {
        ZeroSkip = zeroSkip_;
        model_.reset();
        own_.clear();
        FreeAllPolls();
        CloseProgDatabase();
        CloseObjectDatabase();
        plat::setClock(previous_);
    }

    tEcrRpt &rpt(const char *Cls)
    {
        if (tEcrRpt *r = model_->FindRpt(Cls))
            return *r;
        own_.emplace_back(static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(Cls), nullptr)));
        return *own_.back();
    }

    // A poll of the report with Rows, printed by the form T without its title band.
    template <class T>
    std::vector<std::string> print(const char *Cls, const Rows &R, const char *Pdf = nullptr)
    {
        tEcrRpt &r = rpt(Cls);
        OpenAllPolls();
        db::Table &polls = dmAllPolls()->tblAllPolls;
        polls.Append();
        polls.FieldByName("EcrRptClass").SetAsString(Cls);
        polls.FieldByName("Report Name").SetAsString(r.RptName());
        polls.FieldByName("Machine Id").SetAsString("Till 6");
        polls.FieldByName("Poll Date").SetAsDateTime(plat::EncodeDate(2005, 3, 1));
        polls.FieldByName("Misc Info 1").SetAsFloat(77);
        polls.FieldByName("Misc Info 3").SetAsFloat(2);
        polls.Post();
        const std::int32_t poll = polls.FieldByName("Poll Id").AsInteger();
        db::Table table;
        r.OpenRptTable(table);
        for (const auto &row : R) {
            table.Append();
            table.FieldByName("Poll Id").SetAsInteger(poll);
            for (const auto &[column, value] : row)
                table.FieldByName(column).SetValue(value);
            table.Post();
        }
        table.Close();
        T form(r);
        form.TheTable.SetMasterSource(&polls, "Poll Id");
        r.OpenRptTable(form.TheTable);
        EXPECT_TRUE(polls.FindKey({poll}));
        const print::Document document = form.Prepare();
        if (Pdf)
            print::exportDocument(document, print::ExportFormat::Pdf, Pdf);
        std::vector<std::string> lines = document.lines();
        if (!lines.empty() && lines.front().starts_with("PageHeader"))
            lines.erase(lines.begin());
        std::erase_if(lines, [](const std::string &l) { return l.starts_with("Title"); });
        return lines;
    }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
    bool zeroSkip_ = true;
    std::unique_ptr<tEcr> model_;
    std::vector<std::unique_ptr<tEcrRpt>> own_;
};

// The day report reads the periodic area, the stock, clerk-time and
// open-table reports the daily one; the others leave the area free.
TEST_F(Sam600ReportForms, TheOptionFormFixesTheAreaOfFourReports)
{
    const struct {
        const char *cls;
        int stored, accepted;
        bool free;
    } cases[] = {{"tEcrRptSam600Day", 0, 1, false},       {"tEcrRptSam600Stk024", 1, 0, false},
                 {"tEcrRptSam600ClrkTm", 1, 0, false},    {"tEcrRptSam600OpnTbl023", 1, 0, false},
                 {"tEcrRptSam600Plu024", 1, 1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRpt &r = rpt(c.cls);
        EXPECT_EQ(r.GetOptFrmClass(), "TfmEcrRptOptSam600");
        r.SetIntOpt(1, c.stored);
        auto form = CreateRptOptForm<TfmEcrRptOptSam600>(r);
        EXPECT_EQ(form->Caption(), "Samsung 600 Report Options");
        EXPECT_EQ(form->rgArea->isEnabled(), c.free);
        EXPECT_TRUE(form->gbConsolidation->isVisible() || !form->isVisible());
        form->btnAcceptClick();
        EXPECT_EQ(r.GetIntOpt(1), c.accepted);
    }
}

TEST_F(Sam600ReportForms, TheConsolidationSetTicksItsRegisters)
{
    tEcrRpt &r = rpt("tEcrRptSam600Fncl");
    const struct {
        std::int32_t stored;
        std::vector<int> ticked;
        std::int32_t accepted;
    } cases[] = {{0, {}, 2}, {130, {1, 7}, 130}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        r.SetIntOpt(7, c.stored);
        auto form = CreateRptOptForm<TfmEcrRptOptSam600>(r);
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(form->cb[n - 1]->isChecked(),
                      std::find(c.ticked.begin(), c.ticked.end(), n) != c.ticked.end())
                << n;
        form->btnAcceptClick();
        EXPECT_EQ(r.GetIntOpt(7), c.accepted);
    }
}

// Lines 80 and 81 are ordinary lines: no average rule.
TEST_F(Sam600ReportForms, TheFinancialPrintFollowsEachLinesType)
{
    const Rows rows = {
        {{"Index", 1}, {"Description", "+PLU TTL"}, {"Count", 12}, {"Total", 1234.5}, {"Type", 2}},
        {{"Index", 2}, {"Description", "CASH"}, {"Count", 10}, {"Total", 1000}, {"Type", 1}},
        {{"Index", 3}, {"Description", "NOSALE"}, {"Count", 4}, {"Total", 0}, {"Type", 0}},
        {{"Index", 4}, {"Description", "NOTHING"}, {"Count", 4}, {"Total", 9}, {"Type", 3}},
        {{"Index", 80}, {"Description", "CHECKS PAID"}, {"Count", 3}, {"Total", 9}, {"Type", 2}},
        {{"Index", 84}, {"Description", "GRANDTTL"}, {"Count", 0}, {"Total", 99999.99}, {"Type", 2}},
    };
    EXPECT_REFERENCE(print<TQrEcrRptSam600Financial>("tEcrRptSam600Fncl", rows), "sam600_financial.txt");
}

TEST_F(Sam600ReportForms, TheMixAndMatchPrintMarksItsTotalsLine)
{
    const Rows rows = {
        {{"Index", 1}, {"Description", "TWO FOR 1"}, {"Count", 3}, {"Total", 4.5}},
        {{"Index", 2}, {"Description", "UNUSED"}, {"Count", 0}, {"Total", 0}},
        {{"Index", 100}, {"Description", ""}, {"Count", 3}, {"Total", 4.5}},
    };
    EXPECT_REFERENCE(print<TQrEcrRptSam600MixMatch>("tEcrRptSam600MixMatch", rows), "sam600_mix_match.txt");
    ZeroSkip = true;
    EXPECT_REFERENCE(print<TQrEcrRptSam600MixMatch>("tEcrRptSam600MixMatch", rows),
                     "sam600_mix_match_zero_skip.txt");
}

// Odd lines are "Time Out:", even ones "Time In:"; the work time on line 80 only.
TEST_F(Sam600ReportForms, TheClerkTimePrintClosesEachClerkOnLineEighty)
{
    Rows rows;
    for (int n = 1; n <= 80; ++n) {
        const bool clocked = n <= 2;
        rows.push_back({{"Clerk", 1},
                        {"Number", n},
                        {"Clerk Name", "ANN"},
                        {"Date", db::Value::DateTime(clocked ? plat::EncodeDate(2005, 3, 1) : plat::EncodeDate(2000, 1, 1))},
                        {"Time", db::Value::DateTime(plat::EncodeTime(clocked ? 8 + n : 0, 0, 0, 0))}});
    }
    rows.back().push_back({"Work Time", "7:05"});
    rows.back().push_back({"Work Minute", 425});
    rows.back().push_back({"Index", 1});
    EXPECT_REFERENCE(print<TQrEcrRptSam600ClerkTime>("tEcrRptSam600ClrkTm", rows), "sam600_clerk_time.txt");
}

// The journal prints every line of a SAM600 poll, numbered by "EJ ID"; the PDF reads back.
TEST_F(Sam600ReportForms, TheJournalPrintsEveryLine)
{
    const Rows rows = {{{"EJ ID", 1}, {"Description", "SALE 1.00"}, {"Status", 1}},
                       {{"EJ ID", 2}, {"Description", "VOID 1.00"}, {"Status", 65536}}};
    const std::vector<std::string> lines = print<TQrEcrRptSam1000EJ>("tEcrRptSam600EJ", rows, "C:\\journal.pdf");
    EXPECT_REFERENCE(lines, "sam600_journal.txt");
    const std::string text = testsupport::PdfText(root_.host("journal.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    EXPECT_NE(text.find("SALE 1.00"), std::string::npos);
    EXPECT_NE(text.find("VOID 1.00"), std::string::npos);
}

} // namespace
