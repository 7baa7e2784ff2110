/*
 * Clicks the buttons of a DBNavigator and checks both directions: a click moves, edits or deletes
 * in the data set, and the data set's position and state decide which buttons are enabled. Each
 * test fills the table with makeTable before make() ties the navigator to the fixture's source.
 * The fixture's dialogs supply the answers to the delete question.
 */
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/tests/table_fixture.h"

namespace {

// nav is a member of the derived fixture, so it is destroyed before the base's source, which it
// was given by pointer.
struct Navigator : TableFixture {
    std::unique_ptr<ui::DBNavigator> nav;
    void make() { nav = std::make_unique<ui::DBNavigator>(nullptr, "DBNavigator1", &source); }
    bool enabled(ui::NavigateBtn b) { return nav->button(b)->isEnabled(); }
    void click(ui::NavigateBtn b) { nav->button(b)->click(); }
};

TEST_F(Navigator, ButtonsMoveAndFollowTheDataSet)
{
    makeTable(3);
    make();
    EXPECT_EQ(nav->findChild<QToolButton *>(QStringLiteral("nbLast")), nav->button(ui::nbLast));
    // The table opens on row 1 of 3, so there is nothing before it; Post is off because no edit is
    // under way.
    EXPECT_FALSE(enabled(ui::nbFirst));
    EXPECT_FALSE(enabled(ui::nbPrior));
    EXPECT_TRUE(enabled(ui::nbNext));
    EXPECT_FALSE(enabled(ui::nbPost));
    click(ui::nbLast);
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 3);
    EXPECT_FALSE(enabled(ui::nbNext));
    click(ui::nbPrior);
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 2);
    click(ui::nbFirst);
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 1);
    click(ui::nbNext);
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 2);
}

TEST_F(Navigator, EditPostCancelInsertAndRefresh)
{
    makeTable(2);
    make();
    QWidget form;
    auto *edit = new ui::DBEdit(&form, "DBEdit1", &source, "Description");
    click(ui::nbEdit);
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_TRUE(enabled(ui::nbPost));
    EXPECT_FALSE(enabled(ui::nbEdit));
    edit->setText(QStringLiteral("Typed"));
    // Qt sends textEdited for typing but not for setText, so it is emitted by hand to make the
    // text count as typed.
    emit edit->textEdited(edit->text());
    click(ui::nbPost);   // the edit's pending text is written first
    EXPECT_EQ(stored(1, "Description"), "Typed");

    click(ui::nbInsert);
    EXPECT_EQ(table.State(), db::dsInsert);
    click(ui::nbCancel);
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(table.RecordCount(), 2);
    click(ui::nbRefresh);
    EXPECT_EQ(table.FieldByName("Description").AsString(), "Typed");
}

TEST_F(Navigator, DeleteAsksAndBeforeActionCanStopIt)
{
    makeTable(3);
    make();
    dialogs.answer(plat::mrCancel);
    click(ui::nbDelete);
    EXPECT_EQ(table.RecordCount(), 3);
    dialogs.answer(plat::mrOk);
    click(ui::nbDelete);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Delete record?", "Delete record?"}));

    std::vector<ui::NavigateBtn> before, after;
    nav->BeforeAction = [&](ui::NavigateBtn b, bool &abort) {
        before.push_back(b);
        abort = b == ui::nbDelete;
    };
    nav->OnClick = [&](ui::NavigateBtn b) { after.push_back(b); };
    // No question is asked from here on, so the count stays at 2 because BeforeAction aborts the
    // delete. An aborted click does not reach OnClick either.
    nav->ConfirmDelete = false;
    click(ui::nbDelete);
    click(ui::nbNext);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(before, (std::vector<ui::NavigateBtn>{ui::nbDelete, ui::nbNext}));
    EXPECT_EQ(after, std::vector<ui::NavigateBtn>{ui::nbNext});

    nav->setVisibleButtons(ui::navButton(ui::nbFirst) | ui::navButton(ui::nbLast));
    // The navigator itself is never shown, so isVisible would be false for both buttons;
    // isVisibleTo asks about the button's own setting.
    EXPECT_TRUE(nav->button(ui::nbFirst)->isVisibleTo(nav.get()));
    EXPECT_FALSE(nav->button(ui::nbDelete)->isVisibleTo(nav.get()));
}

} // namespace
