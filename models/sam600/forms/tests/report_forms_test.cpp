// The SAM600 report option form and report prints, headless, against
// reference texts; one print read back from its PDF.
#include <QCheckBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj_registry.h"
#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/qr_ecr_rpt_sam1000_ej.h"
#include "framework/forms/tests/model_forms_fixture.h"
#include "framework/registration.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/forms/report_options.h"
#include "models/sam600/forms/report_prints.h"
#include "models/sam600/model.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/exports.h"
#include "platform/ui/radio_group.h"
#include "testsupport/pdf_text.h"
#include "testsupport/recording_previewer.h"
#include "testsupport/reference_text.h"

namespace {

using Rows = std::vector<fftest::Values>;

// A "3.4" machine with the clock stopped and zero skip off.
class Sam600ReportForms : public fftest::ModelForms {
protected:
    Sam600ReportForms()
    {
        RegisterFrameworkClasses();
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }

    // The machine's report, or one of the class made for the test when the
    // machine has none (the journal).
    tEcrRpt &report(const char *Cls)
    {
        if (tEcrRpt *r = model_->FindRpt(Cls))
            return *r;
        own_.emplace_back(static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(Cls), nullptr)));
        return *own_.back();
    }

    // Rows of the machine's program Cls, set by Number (added when missing).
    void setPrgRows(const char *Cls, const Rows &R)
    {
        db::Table &table = prg(Cls).OpenPrgTable();
        for (const auto &row : R) {
            if (table.FindKey({row.front().second}))
                table.Edit();
            else
                table.Append();
            for (const auto &[column, value] : row)
                table.FieldByName(column).SetValue(value);
            table.Post();
        }
    }

    // A poll of the report with Rows ("Misc Info 3" -1: a consolidated poll); its Poll Id.
    std::int32_t addPoll(const char *Cls, const Rows &R, double MiscInfo3 = 2)
    {
        return fftest::storePoll(report(Cls),
                                 {{"Machine Id", "Till 6"},
                                  {"Poll Date", db::Value::DateTime(plat::EncodeDate(2005, 3, 1))},
                                  {"Misc Info 1", 77.0},
                                  {"Misc Info 3", MiscInfo3}},
                                 R);
    }

    // A poll of the report with Rows, printed by the form T without its title band.
    template <class T>
    std::vector<std::string> print(const char *Cls, const Rows &R, const char *Pdf = nullptr)
    {
        const std::int32_t poll = addPoll(Cls, R);
        T form(report(Cls));
        fftest::openPoll(report(Cls), form.TheTable, poll);
        const print::Document document = form.Prepare();
        if (Pdf)
            print::exportDocument(document, print::ExportFormat::Pdf, Pdf);
        std::vector<std::string> lines = document.lines();
        if (!lines.empty() && lines.front().starts_with("PageHeader"))
            lines.erase(lines.begin());
        std::erase_if(lines, [](const std::string &l) { return l.starts_with("Title"); });
        return lines;
    }

    fftest::PrintSettings printing_{plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0)};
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
        tEcrRpt &r = report(c.cls);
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
    tEcrRpt &r = report("tEcrRptSam600Fncl");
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

// Presented with zero skip on: a consolidated poll names each printed PLU
// from the PLU program (an empty name included) and leaves the poll's rows as
// stored; an ordinary poll prints the poll's own names. The transaction
// number stays empty.
TEST_F(Sam600ReportForms, ThePluPrintNamesAConsolidatedPollsPlusFromThePluProgram)
{
    setPrgRows("tEcrPrgSam600Plu", {{{"Number", 1}, {"PLU Code", 11}, {"Description", "GREEN TEA"}},
                                    {{"Number", 2}, {"PLU Code", 12}, {"Description", ""}}});
    const Rows rows = {
        {{"Index", 1}, {"PLU Code", 11}, {"Description", "TEA"}, {"Count", 1}, {"Total", 2}},
        {{"Index", 2}, {"PLU Code", 99}, {"Description", "STORED"}, {"Count", 1}, {"Total", 1}},
        {{"Index", 3}, {"PLU Code", 12}, {"Description", "MILK"}, {"Count", 2}, {"Total", 3}},
        {{"Index", 4}, {"PLU Code", 13}, {"Description", "NONE"}, {"Count", 0}, {"Total", 0}},
    };
    tEcrRpt &r = report("tEcrRptSam600Plu024");
    EXPECT_EQ(r.GetReportFormClass(), "TQrEcrRptSam600PLU");
    ZeroSkip = true;
    testsupport::RecordingPreviewer previewer;
    r.Present(false, addPoll("tEcrRptSam600Plu024", rows, -1));
    r.Present(false, addPoll("tEcrRptSam600Plu024", rows));
    ASSERT_EQ(previewer.shown.size(), 2u);
    EXPECT_REFERENCE(previewer.shown[0], "sam600_plu_consolidated.txt");
    EXPECT_REFERENCE(previewer.shown[1], "sam600_plu.txt");
    EXPECT_TRUE(dialogs_.messages().empty());

    db::Table table;
    r.OpenRptTable(table);
    std::vector<std::string> stored;
    for (table.First(); !table.Eof(); table.Next())
        stored.push_back(table.FieldByName("Description").AsString());
    EXPECT_EQ(stored, (std::vector<std::string>{"TEA", "STORED", "MILK", "NONE", "TEA", "STORED", "MILK", "NONE"}));
}

// The by-group report names its groups from the group program; a poll that
// is not stored shows nothing, one without rows "No Data Available".
TEST_F(Sam600ReportForms, ThePluByGroupReportNamesItsGroupsFromTheGroupProgram)
{
    setPrgRows("tEcrPrgSam600Grp", {{{"Number", 3}, {"Description", "HOT DRINKS"}}});
    setPrgRows("tEcrPrgSam600Plu", {{{"Number", 1}, {"PLU Code", 11}, {"Description", "GREEN TEA"}}});
    const Rows rows = {
        {{"Group Number", 3}, {"Index", 1}, {"PLU Code", 11}, {"Description", "TEA"}, {"Count", 1}, {"Total", 2}},
        {{"Group Number", 31}, {"Index", 2}, {"PLU Code", 12}, {"Description", "MILK"}, {"Count", 1}, {"Total", 1}},
    };
    tEcrRpt &r = report("tEcrRptSam600PluByGroup");
    testsupport::RecordingPreviewer previewer;
    r.Present(false, addPoll("tEcrRptSam600PluByGroup", rows, -1));
    ASSERT_EQ(previewer.shown.size(), 1u);
    const std::vector<std::string> &lines = previewer.shown[0];
    const auto has = [&lines](const std::string &Line) {
        return std::find(lines.begin(), lines.end(), Line) != lines.end();
    };
    EXPECT_TRUE(has("GroupHeader: Group: HOT DRINKS"));
    EXPECT_TRUE(has("GroupHeader: Group: 31"));
    EXPECT_TRUE(has("Detail: 11 | GREEN TEA | 1 | $2.00 | $2.00"));

    r.Present(false, 999999);
    EXPECT_TRUE(dialogs_.messages().empty());
    r.Present(false, addPoll("tEcrRptSam600PluByGroup", {}));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No Data Available"});
    EXPECT_EQ(previewer.shown.size(), 1u);
}

} // namespace
