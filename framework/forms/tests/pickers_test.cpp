/*
 * Drives the model, program, report and program ID windows as a user would and checks what each
 * pick hands back. A test registers a step with whenShown and then makes the call that opens the
 * window. That call returns only once the window has closed, so the step has to be registered
 * first and has to close the window itself. The step finds its window through modalForm, and what
 * it clicks decides the call's result. Two tests build their form directly instead, so that they
 * can reach its members without a search.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/ecr_get.h"
#include "framework/forms/ecr_prg_opts.h"
#include "framework/forms/ecr_prg_slct.h"
#include "framework/forms/ecr_rpt_slct.h"
#include "framework/forms/tests/forms_fixture.h"
#include "framework/forms/tests/pick_helpers.h"
#include "platform/ui/controls.h"

namespace fftest {
namespace {

// gtest builds a new fixture for each test, so no test sees the model object another one has
// changed.
struct Pickers : FormsTest {
    std::unique_ptr<tEcr> ecr = newModel();
};

// Each window's step registers the step for the next window before it clicks, because that click
// is what opens the next one. The steps therefore nest three deep: manufacturer, model, ROM
// version.
TEST_F(Pickers, TheModelPickDescendsOneLevelAtATime)
{
    std::vector<std::string> captions, models;
    int manufacturerRow = -1;
    whenShown([&] {
        auto *mfg = modalForm<TfmEcrGet>();
        ASSERT_NE(mfg, nullptr);
        captions.push_back(mfg->Caption());
        EXPECT_EQ(linesOf(mfg->lbMfgGet), std::vector<std::string>{"Samsung"});
        manufacturerRow = mfg->lbMfgGet->currentRow();
        whenShown([&] {
            auto *model = modalForm<TfmEcrGet>();
            ASSERT_NE(model, nullptr);
            captions.push_back(model->Caption());
            models = linesOf(model->lbMfgGet);
            // The model list opens on its last line, so with three models the current row would be
            // 2.
            EXPECT_EQ(model->lbMfgGet->currentRow(), model->lbMfgGet->count() - 1);
            whenShown([&] {
                auto *rom = modalForm<TfmEcrGet>();
                ASSERT_NE(rom, nullptr);
                captions.push_back(rom->Caption());
                clickLine(rom->lbMfgGet, "1.0");
            });
            // clickLine matches the whole text, so the leading blank of the model's name is needed
            // here.
            clickLine(model->lbMfgGet, " TEST");
        });
        clickLine(mfg->lbMfgGet, "Samsung");
    });
    tEcr *chosen = nullptr;
    tEcr::CreateBySelection(nullptr, chosen);
    // Takes ownership before the checks, so that the model is freed even when an ASSERT leaves the
    // test early.
    std::unique_ptr<tEcr> owned(chosen);
    EXPECT_EQ(captions, (std::vector<std::string>{"Select Manufacturer", "Select Model", "Select ROM Version"}));
    EXPECT_EQ(manufacturerRow, 0);
    EXPECT_TRUE(std::is_sorted(models.begin(), models.end()));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ClassName(), "tTestSamModelV10");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The third window is closed without a choice, although a manufacturer and a model were already
// picked. The count of 3 shows that the pick really got as far as the ROM window, and was not
// ended by an earlier one.
TEST_F(Pickers, CancellingTheRomWindowEndsThePickWithNothing)
{
    int windows = 0;
    whenShown([&] {
        auto *mfg = modalForm<TfmEcrGet>();
        ++windows;
        whenShown([&] {
            auto *model = modalForm<TfmEcrGet>();
            ++windows;
            whenShown([&] {
                ++windows;
                modalForm<TfmEcrGet>()->Close();
            });
            clickLine(model->lbMfgGet, " TEST");
        });
        clickLine(mfg->lbMfgGet, "Samsung");
    });
    tEcr *chosen = nullptr;
    tEcr::CreateBySelection(nullptr, chosen);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(windows, 3);
}

TEST_F(Pickers, OneProgramPickClosesOnAClick)
{
    whenShown([] {
        auto *form = modalForm<TfmEcrPrgSlct>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Caption(), "Program Selector");
        EXPECT_TRUE(form->Accept->isHidden());
        EXPECT_EQ(ui::textOf(form->lblPrgSlct), "Select a program or cancel");
        // The list is in alphabetical order, not in the model's own: the program ID form below
        // shows "Test Items" before "PLU".
        EXPECT_EQ(linesOf(form->lbPrgSlct), (std::vector<std::string>{"PLU", "Test Items"}));
        clickLine(form->lbPrgSlct, "Test Items");
    });
    std::unique_ptr<tEcrPrg> prg = ecr->SelectAPrg(2);
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->PrgName(), "Test Items");
    // The caller gets a program object of its own, not the one the model keeps.
    EXPECT_NE(prg.get(), ecr->FindPrg("tFormsPrg"));

    whenShown([] { modalForm<TfmEcrPrgSlct>()->btnCancel->click(); });
    EXPECT_EQ(ecr->SelectAPrg(0), nullptr);
}

TEST_F(Pickers, SeveralPicksTakeTheSelectedLinesFromTopToBottom)
{
    whenShown([] {
        auto *form = modalForm<TfmEcrPrgSlct>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Caption(), "Programs To Send");
        EXPECT_FALSE(form->Accept->isHidden());
        // The lower line is selected first, so that a result in order of selection would differ
        // from the expected one in order of lines.
        form->lbPrgSlct->item(1)->setSelected(true);
        form->lbPrgSlct->item(0)->setSelected(true);
        form->Accept->click();
    });
    std::vector<TNamedPrg> chosen;
    ASSERT_TRUE(ecr->SelectPrgs(0, chosen));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].Name, "PLU");
    EXPECT_EQ(chosen[1].Name, "Test Items");
    EXPECT_EQ(chosen[1].Prg->PrgName(), "Test Items");

    // Accept with no line selected still counts as accepted: the call returns true and empties
    // chosen, which held two programs from the pick before. Only Cancel, below, returns false.
    whenShown([] {
        auto *form = modalForm<TfmEcrPrgSlct>();
        EXPECT_EQ(form->Caption(), "Programs To Maintain");
        form->Accept->click();
    });
    ASSERT_TRUE(ecr->SelectPrgs(2, chosen));
    EXPECT_TRUE(chosen.empty());

    whenShown([] { modalForm<TfmEcrPrgSlct>()->btnCancel->click(); });
    EXPECT_FALSE(ecr->SelectPrgs(1, chosen));
}

TEST_F(Pickers, AcceptOnAnEmptyListDoesNothing)
{
    TfmEcrPrgSlct form(1, {}, true);
    EXPECT_EQ(form.Caption(), "Programs To Save");
    bool stillOpen = false;
    whenShown([&] {
        form.Accept->click();
        // The check waits for the next turn of the event loop, when a close caused by the Accept
        // click would show. The form is then cancelled, as ShowModal would otherwise not return.
        QTimer::singleShot(0, [&] {
            stillOpen = form.isVisible();
            form.btnCancel->click();
        });
    });
    EXPECT_EQ(form.ShowModal(), plat::mrCancel);
    EXPECT_TRUE(stillOpen);
}

// A click on a line closes the selector with that report, and Cancel gives null. The returned
// report belongs to the caller.
TEST_F(Pickers, TheReportSelectorHandsOutACopyOfTheClickedReport)
{
    whenShown([] {
        auto *form = modalForm<TfmEcrRptSlct>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Caption(), "Report Selection");
        EXPECT_EQ(ui::textOf(form->lblRptSlct), "Select a report  or cancel");
        clickLine(form->lbRptSlct, "Test Report");
    });
    std::unique_ptr<tEcrRpt> rpt = ecr->SelectARpt();
    ASSERT_NE(rpt, nullptr);
    EXPECT_EQ(rpt->RptName(), "Test Report");

    whenShown([] { modalForm<TfmEcrRptSlct>()->btnCancel->click(); });
    EXPECT_EQ(ecr->SelectARpt(), nullptr);
}

TEST_F(Pickers, ProgramIdFormShowsTheSetsAndDatesAndEditsTwentyCharacters)
{
    // This is the model's own program, not a copy, so what the form writes can be read back
    // through it.
    tEcrPrg &items = *ecr->FindPrg("tFormsPrg");
    items.SetLastSnt(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(14, 5, 0, 0));
    items.SetProgramID("Front");
    TfmEcrPrgOpts form(*ecr, "Store2");
    EXPECT_EQ(form.Caption(), "Edit Ecr - Program ID's");
    form.Show();
    form.FormActivate();
    QTableWidget *table = form.OvcTable1;
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Program ID");
    // Rows count from 1 here but from 0 in the table widget: cell(1, 0) belongs to item(0, 0), and
    // item(1, 2) below is the "PLU" cell that cell(2, 2) reads.
    const auto cell = [&](int row, int col) { return form.OvcTable1GetCellData(row, col); };
    // One row per program in Prgs order: "Test Items", then "PLU".
    EXPECT_EQ(cell(1, 0), "Test Items");
    EXPECT_EQ(cell(1, 1), "Front");
    EXPECT_EQ(cell(1, 2), "Friday, March 4, 2005, 02:05 PM");
    EXPECT_EQ(cell(2, 0), "PLU");
    EXPECT_EQ(cell(2, 1), "Default");
    EXPECT_EQ(cell(2, 2), "Never");
    EXPECT_EQ(cell(2, 3), "Never");
    EXPECT_EQ(table->item(1, 2)->text(), "Never");

    // The cell editor open now.
    const auto openEditor = [&] {
        // An editor that was closed can stay a child of the table until its deferred deletion
        // runs, so only a visible one counts.
        for (QLineEdit *e : table->findChildren<QLineEdit *>("OvcTCString1"))
            if (e->isVisible())
                return e;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<QLineEdit *>(nullptr);
    };
    table->editItem(table->item(1, 1));
    QLineEdit *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 20);
    editor->selectAll();
    // 23 characters are typed into an edit that takes 20, so "Back Office Till Twelve" loses its
    // last three and is stored as "Back Office Till Twe".
    QTest::keyClicks(editor, "Back Office Till Twelve");
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate commits a Return through a queued call, so the events have to run before
    // the program has its new ID.
    QCoreApplication::processEvents();
    EXPECT_EQ(ecr->FindPrg("tFormsPlu")->GetProgramID(), "Back Office Till Twe");

    // The button gives the ID passed to the form's constructor to both programs, replacing "Front"
    // as well as the ID just typed.
    form.btnSetPrgId->click();
    EXPECT_EQ(cell(1, 1), "Store2");
    EXPECT_EQ(cell(2, 1), "Store2");
    EXPECT_EQ(items.GetProgramID(), "Store2");

    // An edit still open when the window closes is kept.
    table->editItem(table->item(0, 1));
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Late");
    // No Return is sent first: the exit itself has to commit "Late", and to the edited row alone.
    form.btnExit->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(items.GetProgramID(), "Late");
    EXPECT_EQ(ecr->FindPrg("tFormsPlu")->GetProgramID(), "Store2");
}

TEST_F(Pickers, ProgramIdFormThroughTheModel)
{
    whenShown([] {
        auto *form = modalForm<TfmEcrPrgOpts>();
        ASSERT_NE(form, nullptr);
        form->FormActivate();
        form->btnSetPrgId->click();
        form->btnExit->click();
    });
    ecr->MntPrgIds("Store7");
    EXPECT_EQ(ecr->FindPrg("tFormsPrg")->GetProgramID(), "Store7");
    // The table's file name starts with the program ID, followed by the class name: "Store7" and
    // "tFormsPrg" give "Store7.tFormsPrg.db". Changing the ID therefore makes the program use
    // another file.
    EXPECT_EQ(ecr->FindPrg("tFormsPrg")->PrgTableFileName(), "Store7.tFormsPrg.db");
}

} // namespace
} // namespace fftest
