/*
 * Drives the editor that builds one automatic set and the browser that pages through the sets.
 * Both work on the test's own vector of lines, so the outcome of the clicks is read from that
 * vector. A line holds schedule names separated by tabs, an equals sign, two dates and some
 * numbers. The dialogs member collects the messages shown and gives the answers queued for it, and
 * the clock stands at 14 March 2026.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "automation/forms/auto_set_forms.h"
#include "foundation/forms/bar_list_box.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "testsupport/recording_dialogs.h"

namespace {

class AutoSetForms : public ::testing::Test {
protected:
    // setClock returns the clock in use before; the destructor puts it back while clock_ still
    // exists, so later tests are not left with a dead clock.
    AutoSetForms() : clock_(plat::EncodeDate(2026, 3, 14)) { previous_ = plat::setClock(&clock_); }
    ~AutoSetForms() override { plat::setClock(previous_); }

    testsupport::RecordingDialogs dialogs_;
    plat::ManualClock clock_;
    plat::Clock *previous_;
    const std::vector<std::string> names_{"Alpha", "Backup", "Close", "Delta"};
};

TEST_F(AutoSetForms, EditorChecksThenAppendsItsLine)
{
    std::vector<std::string> sets{"Close=1/1/2026,1/2/2026,1,1"};
    TfrmAutoSchedule f(sets);
    TAutoSetEdit edit;
    edit.Start = edit.End = plat::EncodeDate(2026, 3, 14);
    f.Prefill(names_, edit);
    EXPECT_TRUE(f.rgpWeekdays->isChecked());
    // No row is selected and the set is still empty, so this click and the next give the first two
    // messages expected below.
    f.btnAddScheduleClick();
    f.btnOKClick();
    // Delta, Alpha, Backup and Backup again.
    for (int row : {3, 0, 1, 1}) {
        f.lstAllSchedules->setCurrentRow(row);
        f.btnAddScheduleClick();
    }
    // The second Backup adds nothing, so four clicks make three lines. They are sorted, which puts
    // Backup between Alpha and Delta.
    EXPECT_EQ(f.lstSchedulesInSet->count(), 3);
    EXPECT_EQ(f.lstSchedulesInSet->item(1)->text(), "Backup");
    // One day before the start date is refused; the same day as the start, set next, is accepted
    // as a range of one day.
    f.cbxEndDate->setDate(QDate(2026, 3, 13));
    f.btnOKClick();
    f.cbxEndDate->setDate(QDate(2026, 3, 14));
    // Weekly without a day ticked is refused, while every day, chosen further down, needs no
    // ticks.
    f.rgpWeekly->click();
    EXPECT_FALSE(f.spnNumDays->isVisibleTo(&f));
    f.btnOKClick();
    f.rgpDaily->click();
    f.rgpEveryday->click();
    EXPECT_FALSE(f.cbxDays[1]->isEnabled());
    f.btnOKClick();
    EXPECT_EQ(f.ModalResult(), plat::mrOk);
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"No item selected", "Empty set!", "Illegal date range!",
                                                              "No weekdays selected!"}));
    // The new line is appended after the Close line, with its names in sorted order and not in the
    // order of the clicks.
    EXPECT_EQ(sets.back(), "Alpha\tBackup\tDelta=3/14/2026,3/14/2026,1,1");
}

TEST_F(AutoSetForms, BrowserPagesEditsAndDeletes)
{
    std::vector<std::string> sets{"Close=1/1/2026,12/31/2026,3,22", "Alpha\tDelta=1/1/2026,12/31/2026,1,1",
                                  "Backup=1/1/2026,12/31/2026,2,2,1000001"};
    TAutoBrowser b(sets, names_);
    EXPECT_EQ(b.edtCurrentSet->text(), "Set 1 of 3");
    EXPECT_FALSE(b.btnPrev->isEnabled());
    EXPECT_NE(b.mmoDescription->toPlainText().indexOf("Performed every 22-nd day of the month."), -1);
    // Edit, then Cancel: the line stays where it was.
    b.RunEditor = [](TfrmAutoSchedule &) { return int(plat::mrCancel); };
    b.btnEditClick();
    EXPECT_EQ(sets[0], "Close=1/1/2026,12/31/2026,3,22");
    // Current() counts from 1, as the "Set 1 of 3" text does.
    EXPECT_EQ(b.Current(), 1);
    // Edit, then OK: the edited line goes to the end and is shown.
    b.RunEditor = [](TfrmAutoSchedule &e) {
        // The callback takes the place of showing the editor: it changes the day, presses OK and
        // returns the result the browser acts on.
        e.spnDayOfMonth->setValue(15);
        e.btnOKClick();
        return e.ModalResult();
    };
    b.btnEditClick();
    EXPECT_EQ(sets.back(), "Close=1/1/2026,12/31/2026,3,15");
    EXPECT_EQ(b.edtCurrentSet->text(), "Set 3 of 3");
    EXPECT_FALSE(b.btnNext->isEnabled());
    // Deleting the last set shown leaves the browser on the new last one.
    dialogs_.answer(plat::mrYes);
    // The answer has to be queued before the click, because the question is asked during it.
    b.btnDeleteClick();
    EXPECT_EQ(b.edtCurrentSet->text(), "Set 2 of 2");
    // Steps back to the first of the two sets left, so the next delete has a set after it and the
    // last one empties the list.
    b.Move(-1);
    dialogs_.answer(plat::mrYes);
    b.btnDeleteClick();
    dialogs_.answer(plat::mrYes);
    b.btnDeleteClick();
    EXPECT_EQ(b.edtCurrentSet->text(), "Set 0 of 0");
    EXPECT_FALSE(b.btnDelete->isEnabled());
    EXPECT_TRUE(sets.empty());
    // The handler is called directly to show that editing without sets ends in a message.
    b.btnEditClick();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "No sets available!");
}

} // namespace
