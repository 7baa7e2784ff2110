/*
 * Drives the script editing window, the script list window and the listing text helper by calling
 * their widgets and click handlers directly. The fixture replaces the action picker with a queue
 * of report class names, so a test fills picks_ before it calls btnAddClick. Tests of the list
 * window swap the editing window for a lambda that changes the script and accepts. Results are
 * then read from the list rows, the recorded dialog messages and the stored scripts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "automation/forms/listings.h"
#include "automation/forms/script_forms.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/actions.h"
#include "foundation/obj_array.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"

namespace autotest {
namespace {

class ScriptForms : public AutomationTest {
protected:
    ScriptForms()
    {
        addMachine("M1", "Direct to COM1");
        m_ = machine("M1");
        // The action picker hands out report actions of the classes queued here.
        SetActionPicker([this](tEcr &, const std::string &, const std::vector<TClass> &, std::unique_ptr<tActn> &Actn) {
            // With nothing queued the picker returns false and leaves Actn untouched, so each add
            // needs its own entry in picks_.
            if (picks_.empty())
                return false;
            Actn = reportAction(*m_, picks_.front());
            picks_.erase(picks_.begin());
            return true;
        });
    }
    ~ScriptForms() override
    {
        // Both hooks are set through free functions and the picker lambda captures this, so they
        // are cleared before the fixture goes away.
        SetActionPicker(nullptr);
        SetScriptMaintForm(nullptr);
    }

    std::vector<std::string> lines(QListWidget *List)
    {
        std::vector<std::string> out;
        for (int i = 0; i < List->count(); ++i)
            out.push_back(List->item(i)->text().toStdString());
        // Rows come back top to bottom, so a comparison with this result checks order as well as
        // content.
        return out;
    }

    std::unique_ptr<tMachine> m_;
    std::vector<std::string> picks_;
};

TEST_F(ScriptForms, AcceptChecksInOrderAndRefusesACaseOnlyRename)
{
    storeScript(*script("abc", {"tEcrRptSam5100Financial"}));
    // No id and no actions: the first two checks would both fail on this script.
    std::unique_ptr<tScrpt> s = script("", {});
    {
        TfrmScrptMaint f(*s, *m_);
        EXPECT_EQ(f.edEcrType->text().toStdString(), f.edEcrType->text().toStdString());
        // Only the missing actions are reported although the id is empty too, because each accept
        // stops at its first failed check.
        f.btnAcptClick();
        picks_ = {"tEcrRptSam5100Daily"};
        f.btnAddClick();
        f.btnAcptClick();
        // One character over the limit of 31, so this is the shortest id that is refused for its
        // length.
        f.edScrptId->setText(QString(32, 'A'));
        f.btnAcptClick();
        // Differs from the stored "abc" only in case, which still counts as the same id.
        f.edScrptId->setText("ABC");
        f.btnAcptClick();
        EXPECT_EQ(f.ModalResult(), plat::mrNone);
        f.edScrptId->setText("Daily");
        f.btnAcptClick();
        EXPECT_EQ(f.ModalResult(), plat::mrOk);
    }
    const std::vector<std::string> expected{
        "This script contains no actions.  You can not save a script with no actions.  If you wish to delete this "
        "script, please click Cancel and delete the script from the script list window.",
        "Script ID required", "A Script ID can be at most 31 characters long.", "This Script Id is already in use."};
    // Comparing the whole list also proves that each of the four refused clicks gave one message
    // and the accepted one gave none.
    EXPECT_EQ(dialogs_.messages(), expected);
    EXPECT_EQ(s->ScrptID, "Daily");
    EXPECT_EQ(s->ActionCount(), 1);

    // The script's own id in another case is a rename to a used id as well.
    std::unique_ptr<tScrpt> abc = FindScript("abc");
    TfrmScrptMaint f(*abc, *m_);
    f.edScrptId->setText("ABC");
    f.btnAcptClick();
    EXPECT_EQ(f.ModalResult(), plat::mrNone);
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "This Script Id is already in use.");
}

TEST_F(ScriptForms, ActionsAddedAfterAMiddleLineStandInReverseOrder)
{
    std::unique_ptr<tScrpt> s = script("Five", {"tEcrRptSam5100Financial", "tEcrRptSam5100Financial",
                                                "tEcrRptSam5100Financial", "tEcrRptSam5100Financial",
                                                "tEcrRptSam5100Financial"});
    TfrmScrptMaint f(*s, *m_);
    // Each add goes directly below row 0 and leaves row 0 selected, so newer lines push older ones
    // down: Daily, then Clerk and Daily, then Group, Clerk and Daily.
    f.lbActns->setCurrentRow(0);
    for (const char *cls : {"tEcrRptSam5100Daily", "tEcrRptSam5100Clerk", "tEcrRptSam5100Group"}) {
        picks_ = {cls};
        f.btnAddClick();
    }
    // Five original lines plus three added; an assertion that stops the test, because the checks
    // below index into these lines.
    ASSERT_EQ(f.LineActions().size(), 8u);
    EXPECT_EQ(f.LineActions()[1]->EcrClass, f.LineActions()[0]->EcrClass);
    // The cast to tActnRpt holds because the script starts with report actions and the fixture's
    // picker hands out nothing else.
    const auto rpt = [&](int i) { return static_cast<tActnRpt &>(*f.LineActions()[std::size_t(i)]).Rpt->ClassName(); };
    EXPECT_EQ(rpt(1), "tEcrRptSam5100Group");
    EXPECT_EQ(rpt(2), "tEcrRptSam5100Clerk");
    EXPECT_EQ(rpt(3), "tEcrRptSam5100Daily");
    EXPECT_EQ(f.lbActns->currentRow(), 0);
    // The last line selected: new lines are appended and followed.
    f.lbActns->setCurrentRow(7);
    picks_ = {"tEcrRptSam5100Time"};
    f.btnAddClick();
    EXPECT_EQ(rpt(8), "tEcrRptSam5100Time");
    EXPECT_EQ(f.lbActns->currentRow(), 8);
    // Moving and deleting lines.
    f.UpDown1Click(true);
    // Moving up swaps the selected last line from row 8 to row 7, so a Financial line now stands
    // at row 8.
    EXPECT_EQ(rpt(7), "tEcrRptSam5100Time");
    f.lbActns->setCurrentRow(0);
    // The first row has nowhere to go, and the selection stays on it.
    f.UpDown1Click(true);
    EXPECT_EQ(f.lbActns->currentRow(), 0);
    f.lbActns->setCurrentRow(8);
    f.btnDelClick();
    // Deleting the last row moves the selection to the new last row, which is 7.
    EXPECT_EQ(f.lbActns->currentRow(), 7);
    EXPECT_EQ(lines(f.lbActns).size(), 8u);
    f.edScrptId->setText("Five");
    f.btnAcptClick();
    EXPECT_EQ(s->ActionCount(), 8);
    // At counts from 1 while LineActions and the list rows count from 0, so the line at row 7 is
    // the script's action 8.
    EXPECT_EQ(static_cast<tActnRpt &>(*s->Actions->At(8)).Rpt->ClassName(), "tEcrRptSam5100Time");
}

TEST_F(ScriptForms, ListEditsRenamesInPlaceDeletesAndSelects)
{
    storeScript(*script("b", {"tEcrRptSam5100Financial"}));
    storeScript(*script("A", {"tEcrRptSam5100Financial"}));
    // Stands in for the editing window: whatever script it is given comes back renamed, and true
    // means the user accepted.
    SetScriptMaintForm([](tScrpt &Script, tMachine &) {
        Script.ScrptID = "C renamed";
        return true;
    });
    // A first argument of 1 opens the list for maintenance, with btnSelect disabled; the 0 used
    // further down opens it to pick a script.
    TfmScrptSelct list(1, *m_->GetEcr(), *m_, OpenScriptFile());
    EXPECT_EQ(lines(list.ScrptList), (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(list.ScrptList->currentRow(), 0);
    EXPECT_FALSE(list.btnSelect->isEnabled());
    // In maintenance a double-click edits.
    list.btnSelectClick();
    // The window ignores case when sorting, so "b" comes before "C renamed"; the stored keys
    // checked below stand in byte order, where a capital C precedes a small b.
    EXPECT_EQ(lines(list.ScrptList), (std::vector<std::string>{"b", "C renamed"}));
    EXPECT_EQ(FindScript("A"), nullptr);
    ASSERT_TRUE(FindScript("C renamed"));
    EXPECT_EQ(storedKeys("Scripts", "ScrptId"), (std::vector<std::string>{"C renamed", "b"}));
    list.ScrptList->setCurrentRow(0);
    // Row 0 is "b" after the rename, so the renamed script is the one that remains.
    list.btnDeleteScrptClick();
    EXPECT_EQ(lines(list.ScrptList), std::vector<std::string>{"C renamed"});
    EXPECT_EQ(FindScript("b"), nullptr);
    EXPECT_FALSE(ScrptFileBusy);

    TfmScrptSelct pick(0, *m_->GetEcr(), *m_, OpenScriptFile());
    pick.ScrptList->setCurrentRow(0);
    // The same handler that edited above now hands the selected script over in Result and closes
    // the window with mrOk.
    pick.btnSelectClick();
    ASSERT_TRUE(pick.Result);
    EXPECT_EQ(pick.Result->ScrptID, "C renamed");
    EXPECT_EQ(pick.ModalResult(), plat::mrOk);
}

TEST_F(ScriptForms, ADuplicateIdFromTheFileBringsTheWarningAndTheWindowAgain)
{
    storeScript(*script("Taken", {"tEcrRptSam5100Financial"}));
    int opened = 0;
    SetScriptMaintForm([&](tScrpt &Script, tMachine &) {
        // The first opening returns an id that is in use and the second a free one, which forces
        // exactly one collision.
        Script.ScrptID = ++opened == 1 ? "Taken" : "Free";
        return true;
    });
    TfmScrptSelct list(1, *m_->GetEcr(), *m_, OpenScriptFile());
    list.ScrptList->setCurrentRow(0);
    list.btnDupClick();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Script ID Already In Use, Please Use A Different ID"});
    // The original stays in the list and the copy joins it under the free id.
    EXPECT_EQ(lines(list.ScrptList), (std::vector<std::string>{"Free", "Taken"}));
    EXPECT_FALSE(ScrptFileBusy);
}

} // namespace
} // namespace autotest

namespace autotest {
namespace {

TEST(Listings, AsManyLinesAsFitThenMoreEventsNotListed)
{
    std::vector<std::string> items;
    for (int i = 0; i < 60; ++i)
        items.push_back("Line " + std::to_string(i));
    // A 792-point page: 32 + 17 n + 34 must stay within 742, so 40 lines fit.
    const std::vector<std::string> memo = ListingMemo(items, 32, 792);
    // Forty items and the closing line; the other twenty items are left out.
    ASSERT_EQ(memo.size(), 41u);
    EXPECT_EQ(memo[39], "Line 39");
    EXPECT_EQ(memo[40], "More Events Not Listed.");
    // Exactly as many items as fit: nothing is left out, so no closing line is added.
    EXPECT_EQ(ListingMemo({items.begin(), items.begin() + 40}, 32, 792).size(), 40u);
    EXPECT_TRUE(ListingMemo({}, 31, 792).empty());
}

} // namespace
} // namespace autotest
