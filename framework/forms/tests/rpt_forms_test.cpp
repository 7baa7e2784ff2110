/*
 * Prints reports and runs option dialogs against a model supplied by the fixture, then checks what
 * the user would see. The print tests store a poll, add detail rows under its Poll Id, and either
 * call Present and read the lines a recording previewer kept, or build the form by hand and
 * inspect the prepared document. The dialog tests hand whenShown a lambda before the modal call,
 * because that call returns only once the lambda has clicked a button. The small journal classes
 * share one table and one print form, so a difference in their output comes from the report's
 * class.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/ecr_rpt_opt.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/qr_ecr_rpt.h"
#include "framework/forms/qr_ecr_rpt_sam1000_ej.h"
#include "framework/forms/tax_entry.h"
#include "framework/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/radio_group.h"

namespace fftest {
namespace {

// The print form of the test report: one column of descriptions.
class TQrFormsRpt : public TQrEcrRpt {
public:
    explicit TQrFormsRpt(tEcrRpt &Owner) : TQrEcrRpt(Owner)
    {
        ColumnHeaderBand1.label("Description", 16);
        DetailBand1.field("Description", 16);
    }
};

// Journal reports of the families, by the class names the journal form tests.
class tEcrRptSam600EJ : public tFormsRpt {
    DECLARE_OBJ_CLASS(tEcrRptSam600EJ);
    std::string GetReportFormClass() override { return "TQrEcrRptSam1000EJ"; }
    const db::TableDef *GetTableDef() override;
    // The descendants inherit this name, so the rows of all three journal reports lie in one table
    // and only their Poll Id tells them apart.
    std::string GetTableName() override { return "tJournal"; }

protected:
    tEcrRptSam600EJ() = default;
};

class tEcrRptSam1000EJ : public tEcrRptSam600EJ {
    DECLARE_OBJ_CLASS(tEcrRptSam1000EJ);

protected:
    tEcrRptSam1000EJ() = default;
};

// Descends from tEcrRptSam600EJ yet has a name the journal form does not list: its flagged rows
// stay off the print, which shows that ancestry alone does not count.
class tOtherEJ : public tEcrRptSam600EJ {
    DECLARE_OBJ_CLASS(tOtherEJ);

protected:
    tOtherEJ() = default;
};

IMPLEMENT_OBJ_CLASS(tEcrRptSam600EJ, tFormsRpt)
IMPLEMENT_OBJ_CLASS(tEcrRptSam1000EJ, tEcrRptSam600EJ)
IMPLEMENT_OBJ_CLASS(tOtherEJ, tEcrRptSam600EJ)

const db::TableDef *tEcrRptSam600EJ::GetTableDef()
{
    // Built once by the lambda on the first call; being static, the definition outlives every
    // caller that keeps the returned pointer.
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Poll Id", db::ftInteger);
        d.Fields.Add("EJ ID", db::ftInteger);
        d.Fields.Add("EJ Kind Flag", db::ftInteger);
        d.Fields.Add("Description", db::ftString, 40);
        // The key starts with Poll Id, so each poll can number its lines from 1, while a repeated
        // line number within one poll would break the unique index.
        d.Indexes.Add("", "Poll Id;EJ ID", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return &def;
}

struct RptForms : FormsTest {
    std::unique_ptr<tEcr> ecr = newModel();
    RecordingPreviewer previewer;

    RptForms()
    {
        // The test framework makes a new fixture for each test; the static initialiser keeps the
        // registration to one run per process.
        static const bool registered = [] {
            RegisterQrEcrRpt<TQrFormsRpt>("TQrFormsRpt");
            return true;
        }();
        (void)registered;
    }

    // The result of FindRpt is dereferenced unchecked, so the model must have a report named
    // "tFormsRpt".
    tEcrRpt &report() { return *ecr->FindRpt("tFormsRpt"); }

    // An AllPolls row of the machine "Store A" (consolidated: Misc Info 3 -1).
    std::int32_t addPoll(bool consolidated, const std::string &rptClass = "tFormsRpt")
    {
        OpenAllPolls();
        db::Table &polls = dmAllPolls()->tblAllPolls;
        polls.Append();
        polls.FieldByName("EcrRptClass").SetAsString(rptClass);
        polls.FieldByName("Report Name").SetAsString("Test Report");
        polls.FieldByName("Machine Id").SetAsString("Store A");
        polls.FieldByName("Store Number").SetAsInteger(12);
        polls.FieldByName("Machine Number").SetAsInteger(3);
        polls.FieldByName("Z Counter").SetAsInteger(41);
        polls.FieldByName("Poll Date").SetAsDateTime(plat::EncodeDate(2005, 3, 1));
        polls.FieldByName("Ecr Date").SetAsDateTime(plat::EncodeDate(2005, 2, 28));
        // The journal's header is expected to show these two as "From Reg" 1 and "To Reg" 16.
        polls.FieldByName("Misc Data 2").SetAsString("1");
        polls.FieldByName("Misc Data 3").SetAsString("16");
        if (consolidated)
            polls.FieldByName("Misc Info 3").SetAsInteger(-1);
        polls.Post();
        // Poll Id is not set above, so it is read back after Post, when the row has the number the
        // table gave it.
        return polls.FieldByName("Poll Id").AsInteger();
    }
    // Detail rows of a poll in a report's table.
    void addRows(tEcrRpt &rpt, std::int32_t pollId, const std::vector<std::pair<int, std::string>> &rows)
    {
        db::Table table;
        rpt.OpenRptTable(table);
        int item = 0;
        for (const auto &[flag, text] : rows) {
            table.Append();
            table.FieldByName("Poll Id").SetAsInteger(pollId);
            // Journal tables number their rows in "EJ ID", the others in "Item". The counter is
            // raised before use, so three rows get 1, 2 and 3.
            table.FieldByName(table.FindField("EJ ID") ? "EJ ID" : "Item").SetAsInteger(++item);
            // A table without this column drops the flag, so callers may pass any value for it.
            if (db::Field *f = table.FindField("EJ Kind Flag"))
                f->SetAsInteger(flag);
            table.FieldByName("Description").SetAsString(text);
            table.Post();
        }
    }
    static QWidget *modal() { return QApplication::activeModalWidget(); }
};

TEST_F(RptForms, AnOrdinaryPollPrintsItsMachineAndZCounterInTheHeader)
{
    const std::int32_t poll = addPoll(false);
    addRows(report(), poll, {{0, "Cash"}, {0, "Check"}});
    report().Present(false, poll);
    ASSERT_EQ(previewer.shown.size(), 1u);
    const std::vector<std::string> &lines = previewer.shown[0];
    // One title band, one column header and one line for each of the two rows.
    ASSERT_EQ(lines.size(), 4u);
    // A recorded line joins the items of a band with " | ", so a label and its value are found as
    // one text, such as "Z Counter: | 41".
    for (const char *text : {"Date Printed: ", "Test Report", "Page: 1", "Machine ID: | Store A", "Store Number: | 12",
                             "Machine Number: | 3", "Z Counter: | 41", "Polled Date: | 3/1/2005"})
        EXPECT_NE(lines[0].find(text), std::string::npos) << text;
    EXPECT_EQ(lines[1], "ColumnHeader: Description");
    EXPECT_EQ(lines[2], "Detail: Cash");
    EXPECT_EQ(lines[3], "Detail: Check");
}

TEST_F(RptForms, AConsolidatedPollRelabelsTheHeaderAndMovesItsValues)
{
    const std::int32_t poll = addPoll(true);
    addRows(report(), poll, {{0, "Cash"}});
    // The form is built by hand here instead of through Present, because the item positions
    // checked below are read from the prepared document.
    TQrFormsRpt form(report());
    OpenAllPolls();
    // The details follow the poll under the master's cursor, so FindKey must have reached the
    // right poll before Prepare reads any rows.
    form.TheTable.SetMasterSource(&dmAllPolls()->tblAllPolls, "Poll Id");
    report().OpenRptTable(form.TheTable);
    ASSERT_TRUE(dmAllPolls()->tblAllPolls.FindKey({poll}));
    const print::Document doc = form.Prepare();
    const std::vector<std::string> lines = doc.lines();
    // These values keep their places while the labels change: the machine id "Store A" now reads
    // as the first store, store number 12 as the last one and machine number 3 as the first
    // machine.
    for (const char *text : {"First Store: | Store A", "Last Store: | 12", "First Machine: | 3", "Last Machine:",
                             "First Date:", "Last Date:"})
        EXPECT_NE(lines[0].find(text), std::string::npos) << text;
    for (const char *text : {"Machine ID:", "Z Counter:", "Polled Date:", "ECR Date:"})
        EXPECT_EQ(lines[0].find(text), std::string::npos) << text;
    const print::PrintedBand &header = doc.pages[0].bands[0];
    const double margin = doc.page.LeftMargin;
    // Printed positions count from the page edge, so the page's left margin is added to the offset
    // expected inside the band.
    for (const char *moved : {"qrdPollDate", "qrdEcrDate", "qrdZCounter"})
        EXPECT_DOUBLE_EQ(header.item(moved)->left, margin + 370) << moved;
    EXPECT_DOUBLE_EQ(header.item("qrdMachineId")->left, margin + 128);
    // The counter's value is still 41 although its label is gone; on a consolidated poll it stands
    // beside "Last Machine:".
    EXPECT_EQ(header.item("qrdZCounter")->text, "41");
}

TEST_F(RptForms, AConsolidatedPollShowsTheLastMachineWhereOrdinaryPollsHideTheZCounter)
{
    for (const bool consolidated : {false, true}) {
        SCOPED_TRACE(consolidated);
        const std::int32_t poll = addPoll(consolidated);
        addRows(report(), poll, {{0, "Cash"}});
        TQrFormsRpt form(report());
        // Label and value are both switched off before Prepare. An ordinary poll must then print
        // neither, while a consolidated one must still bring the pair back as "Last Machine:".
        for (const char *name : {"qrlZCounter", "qrdZCounter"})
            form.TitleBand1.find(name)->Enabled = false;
        OpenAllPolls();
        form.TheTable.SetMasterSource(&dmAllPolls()->tblAllPolls, "Poll Id");
        report().OpenRptTable(form.TheTable);
        ASSERT_TRUE(dmAllPolls()->tblAllPolls.FindKey({poll}));
        const std::string header = form.Prepare().lines()[0];
        EXPECT_EQ(header.find("Z Counter:"), std::string::npos) << header;
        // One comparison covers both rounds: the text must be absent when consolidated is false
        // and present when it is true.
        EXPECT_EQ(header.find("Last Machine: | 41") != std::string::npos, consolidated) << header;
    }
}

TEST_F(RptForms, TheJournalPrintsFlaggedRowsOnlyForItsOwnReports)
{
    struct Case {
        TClass cls;
        std::vector<std::string> details;
    } cases[] = {
        {tEcrRptSam600EJ::ClassRef(), {"Detail: 1 | Sale", "Detail: 2 | Void", "Detail: 3 | Total"}},
        {tEcrRptSam1000EJ::ClassRef(), {"Detail: 1 | Sale", "Detail: 2 | Void", "Detail: 3 | Total"}},
        {tOtherEJ::ClassRef(), {"Detail: 1 | Sale", "Detail: 3 | Total"}},
    };
    bool first = true;
    for (const Case &c : cases) {
        std::unique_ptr<tEcrRpt> rpt(static_cast<tEcrRpt *>(CreateComponent(c.cls, ecr.get())));
        // The poll names the class of the report under test, not the default "tFormsRpt".
        const std::int32_t poll = addPoll(false, rpt->ClassName());
        addRows(*rpt, poll, {{0, "Sale"}, {1, "Void"}, {0, "Total"}});
        if (first) {
            TQrEcrRptSam1000EJ form(*rpt);
            EXPECT_EQ(form.QuickRep.ReportTitle, "Electronic Journal");
            first = false;
        }
        // Emptied in each round, so that the count of one below speaks for this report alone.
        previewer.shown.clear();
        rpt->Present(false, poll);
        ASSERT_EQ(previewer.shown.size(), 1u) << rpt->ClassName();
        const std::vector<std::string> &lines = previewer.shown[0];
        EXPECT_NE(lines[0].find("From Reg: | 1"), std::string::npos);
        EXPECT_NE(lines[0].find("To Reg: | 16"), std::string::npos);
        EXPECT_EQ(lines[1], "ColumnHeader: EJ Line # | Descriptor");
        // The first two lines are the title band and the column header; the remainder must match
        // the expected details exactly, in order.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.details) << rpt->ClassName();
    }
}

TEST_F(RptForms, SamsungOptionsLoadFromTheReportAndAcceptStoresThem)
{
    tEcrRpt &rpt = report();
    EXPECT_EQ(rpt.GetIntOpt(3), 1);
    EXPECT_EQ(rpt.GetIntOpt(4), 16);
    // Both values differ from what a fresh option would show, so the dialog can only display 2 and
    // 1 if it read them from the report.
    rpt.SetIntOpt(1, 2);
    rpt.SetIntOpt(5, 1);
    whenShown([] {
        // modal() is static, so the lambda can find the open dialog without capturing the test.
        auto *form = qobject_cast<TfmEcrRptOptSam *>(modal());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Caption(), "Test Report");
        EXPECT_EQ(form->rgArea->ItemIndex(), 2);
        EXPECT_EQ(form->rgPrntAtEcr->ItemIndex(), 0);
        EXPECT_EQ(form->OvcNumFromReg->value(), 1);
        EXPECT_EQ(form->OvcNumToReg->value(), 16);
        EXPECT_EQ(form->rgMode->ItemIndex(), 1);
        EXPECT_EQ(form->rgArea->Items(),
                  (std::vector<std::string>{"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)", "Monthly (X3/Z3 area)"}));
        form->rgPrntAtEcr->setItemIndex(1);
        form->OvcNumToReg->setValue(8);
        form->rgMode->setItemIndex(0);
        form->btnAccept->click();
    });
    EXPECT_TRUE(rpt.MntRptOpts());
    // The area was left alone and keeps 2. The changed controls land in option 2 (print at
    // register), 4 (last register) and 5 (mode).
    EXPECT_EQ(rpt.GetIntOpt(1), 2);
    EXPECT_EQ(rpt.GetIntOpt(2), 1);
    EXPECT_EQ(rpt.GetIntOpt(3), 1);
    EXPECT_EQ(rpt.GetIntOpt(4), 8);
    EXPECT_EQ(rpt.GetIntOpt(5), 0);

    // The second round changes the area to 0 and the first register to 5, then cancels; the report
    // must still hold 2 and 1.
    whenShown([] {
        auto *form = qobject_cast<TfmEcrRptOptSam *>(modal());
        ASSERT_NE(form, nullptr);
        form->rgArea->setItemIndex(0);
        form->OvcNumFromReg->setValue(5);
        form->btnCancel->click();
    });
    EXPECT_FALSE(rpt.MntRptOpts());
    EXPECT_EQ(rpt.GetIntOpt(1), 2);
    EXPECT_EQ(rpt.GetIntOpt(3), 1);
}

TEST_F(RptForms, TaxEntryRefusesAnAmountBelowTheBoundAndAcceptsTheBoundItself)
{
    TfrmEcrPrgSam650TaxEntry form;
    EXPECT_EQ(form.Caption(), "Enter New Number");
    EXPECT_EQ(ui::textOf(form.lbl1), "Must Be Greater Than $0.00");
    // 500 units with 2 decimals is 5.00, so "4.99" falls just below the bound and "5" lies exactly
    // on it.
    form.LowerBound = plat::Currency::FromUnits(500, 2);
    struct Case {
        const char *text;
        int tag;
        const char *message;
    } cases[] = {{"4.99", 0, "Invalid Value"}, {"abc", 0, "'abc' is not a valid floating point value"}, {"5", 1, nullptr}};
    // A refused text leaves the tag at 0 and the form open with one message; an accepted one sets
    // the tag to 1 and closes the form silently.
    for (const Case &c : cases) {
        dialogs_.clear();
        form.Show();
        form.edtNumber->setText(QString::fromLatin1(c.text));
        form.btnOK->click();
        EXPECT_EQ(ui::tag(&form), c.tag) << c.text;
        EXPECT_EQ(form.isVisible(), c.tag == 0) << c.text;
        EXPECT_EQ(dialogs_.messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // The last case left the tag at 1. It is cleared first, so that a 0 after Cancel shows that
    // Cancel does not set it.
    ui::setTag(&form, 0);
    form.Show();
    form.btnCancel->click();
    EXPECT_EQ(ui::tag(&form), 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(RptForms, FillOptionsStartOnRegisterDefaults)
{
    TEcrPrgSam1000PLUFillerOpt form;
    EXPECT_EQ(form.Caption(), "Fill blanks option");
    EXPECT_EQ(form.rgOpts->Items(), (std::vector<std::string>{"Register Defaults", "User Defined Defaults"}));
    EXPECT_EQ(form.rgOpts->ItemIndex(), 0);
    whenShown([&] {
        form.rgOpts->setItemIndex(1);
        form.btnOK->click();
    });
    EXPECT_EQ(form.ShowModal(), plat::mrOk);
    // The form object outlives its modal run, so the choice can still be read after OK has closed
    // it.
    EXPECT_EQ(form.rgOpts->ItemIndex(), 1);
}

} // namespace
} // namespace fftest
