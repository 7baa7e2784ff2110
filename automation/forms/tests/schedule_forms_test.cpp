/*
 * Tests the windows that maintain a schedule, list the stored schedules and maintain a single
 * event. Schedules are built in memory or stored in the schedule file, the windows' buttons and
 * handlers are then used as a user would, and the results are read from the schedule, the list's
 * Result or the recorded messages. Each test starts with one machine, M1, and one script, Z, so an
 * event that names another one stands for a deleted machine or script. The delete test also holds
 * the file's busy flag to let clicks arrive during the wait.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

#include "automation/forms/schedule_forms.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/stored_objects.h"
#include "automation/tests/automation_fixture.h"
#include "foundation/obj_array.h"
#include "framework/machine.h"
#include "platform/core/datetime.h"
#include "platform/ui/controls.h"
#include "platform/ui/radio_group.h"
#include "testsupport/chosen_name.h"

namespace autotest {
namespace {

class ScheduleForms : public AutomationTest {
protected:
    ScheduleForms()
    {
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
    }
    // The maintenance callback outlives a test, and one test sets a callback that refers to its
    // own local counter, so it is cleared here.
    ~ScheduleForms() override { SetScheduleMaintForm(nullptr); }
};

// The schedule keeps its export file's name as 8-bit text.
TEST_F(ScheduleForms, BrowseTakesAnExportFileWindows1252CanName)
{
    const std::unique_ptr<tSchedule> s = schedule("", {});
    TfmScheduleMaint f(*s, {"Night"});
    // Auto export is switched on first, because the file name cannot be edited while it is off.
    f.cbxAutoExport->click();
    f.edtFileName->setText("C:\\Polls\\Night.txt");
    testsupport::ExpectChosenNameKeptAsText(
        dialogs_, "Night.txt", "", "the schedule keeps its export file's name as 8-bit Windows-1252 text",
        [&] { f.btnBrowse->click(); }, [&] { return ui::textOf(f.edtFileName); });
}

TEST_F(ScheduleForms, MaintenanceAcceptChecksInOrder)
{
    std::unique_ptr<tSchedule> s = schedule("", {});
    TfmScheduleMaint f(*s, {"Night"});
    EXPECT_FALSE(f.edtFileName->isEnabled());
    // The schedule has no events, which is the first check and gives the first of the messages
    // expected below.
    f.btnAcptClick();
    s->Events->Add(CreateComponent<tSchEvent>(s.get()));
    // The window works on the schedule it is given for as long as it is open.
    std::unique_ptr<tSchedule> night = schedule("", {{"M1", "Z", 9, 0}, {"M1", "A", 8, 0}});
    TfmScheduleMaint g(*night, {"Night"});
    EXPECT_EQ(g.lbSchEvents->count(), 2);
    // The event for script A comes first in the list although it was added second. The 42
    // characters compared are the padded machine and script columns.
    EXPECT_EQ(g.lbSchEvents->item(0)->text().toStdString().substr(0, 42), "M1                   A                    ");
    g.cbxAutoExport->click();
    EXPECT_TRUE(g.edtFileName->isEnabled());
    // File name and id are both empty, and only the file name is complained about: that check
    // comes before those of the id.
    g.btnAcptClick();
    g.edtFileName->setText("C:\\Polls\\Night");
    // Leaving the field adds ".txt" to a name without an extension; "Night.CSV" further down keeps
    // its own.
    g.edtFileNameExit();
    EXPECT_EQ(g.edtFileName->text().toStdString(), "C:\\Polls\\Night.txt");
    g.edtFileName->setText("Night.CSV");
    g.edtFileNameExit();
    EXPECT_EQ(g.edtFileName->text().toStdString(), "Night.CSV");
    // The file name is now given, so the check gets as far as the empty id.
    g.btnAcptClick();
    // The id differs from the used "Night" only in case and still counts as taken.
    g.edSchId->setText("night");
    g.btnAcptClick();
    // Each accept was refused, so the window must still be open.
    EXPECT_EQ(g.ModalResult(), plat::mrNone);
    const std::vector<std::string> expected{
        "This schedule contains no events.  You can not save a schedule with no events.  If you wish to delete "
        "this schedule, please click Cancel and delete the schedule from the schedule list window.",
        "You must have a filename selected if you plan on using Auto Export.", "Schedule ID required",
        "This Schedule Id is already in use."};
    EXPECT_EQ(dialogs_.messages(), expected);
}

TEST_F(ScheduleForms, MaintenanceStoresEventsInKeyOrder)
{
    std::unique_ptr<tSchedule> s = schedule("Day", {{"M1", "Z", 9, 0}, {"M1", "A", 8, 0}});
    TfmScheduleMaint f(*s, {"Day"});
    // "Day" is in the list of used ids, but it is this schedule's own and so is accepted.
    f.edSchId->setText("Day");
    f.rgpExportFile->setItemIndex(2);
    f.btnAcptClick();
    EXPECT_EQ(f.ModalResult(), plat::mrOk);
    ASSERT_EQ(s->EventCount(), 2);
    // Events count from 1. Accepting has put A before Z in the schedule itself, though Z was added
    // first.
    EXPECT_EQ(s->Event(1).ScrptId, "A");
    EXPECT_EQ(s->AppendFile, 2);
}

TEST_F(ScheduleForms, ListInMaintenanceHasNoRunModesAndEditsOnDoubleClick)
{
    storeSchedule(*schedule("Night", {{"M1", "Z", 22, 0}}));
    int edited = 0;
    // The comma expression counts the call and then returns false, as if the user had cancelled,
    // so nothing is stored.
    SetScheduleMaintForm([&](tSchedule &, const std::vector<std::string> &) { return ++edited, false; });
    // The first argument 1 opens the list for maintenance; the tests that choose a schedule pass
    // 0.
    TfmSchedSelct list(1, OpenSchedFile());
    EXPECT_FALSE(list.rgMode->isVisibleTo(&list));
    EXPECT_FALSE(list.edtListTime->isVisibleTo(&list));
    EXPECT_FALSE(list.btnSelect->isEnabled());
    // The handler is called past the disabled button, and the selected schedule is edited instead
    // of chosen.
    list.btnSelectClick();
    EXPECT_EQ(edited, 1);
}

// Each time edit stands in the gap its item's caption leaves: on that item's
// row, after the words before the gap and before "hrs".
TEST_F(ScheduleForms, EachTimeEditStandsInTheGapOfItsItem)
{
    TfmSchedSelct list(0, OpenSchedFile());
    list.show();
    // Item 2 of the run modes holds the list time and item 3 the schedule time.
    for (const auto &[edit, item] : {std::pair{list.edtListTime, 2}, std::pair{list.edtSchedTime, 3}}) {
        SCOPED_TRACE(item);
        const QAbstractButton *b = list.rgMode->button(item);
        const QRect button(b->mapTo(&list, QPoint(0, 0)), b->size());
        const QRect field(edit->mapTo(&list, QPoint(0, 0)), edit->size());
        EXPECT_GE(field.top(), button.top());
        EXPECT_LE(field.bottom(), button.bottom());
        const QString caption = b->text();
        const QFontMetrics metrics = b->fontMetrics();
        // The gap starts at the first double blank of the caption, so the text up to there gives
        // the width the edit must stay clear of.
        const int wordsBefore = metrics.horizontalAdvance(caption.left(caption.indexOf(QStringLiteral("  "))));
        EXPECT_GT(field.left(), button.left() + wordsBefore);
        // The right limit is the button's preferred width less that of "hrs", the words that
        // follow the gap.
        EXPECT_LT(field.right(), button.left() + b->sizeHint().width() - metrics.horizontalAdvance(QStringLiteral("hrs")));
        // Its frame and margins besides.
        EXPECT_GE(field.width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 8);
    }
}

TEST_F(ScheduleForms, SelectGivesTheRunModeAndItsTime)
{
    storeSchedule(*schedule("Night", {{"M1", "Z", 22, 0}}));
    TfmSchedSelct list(0, OpenSchedFile());
    // The list opens with its first line selected, so Select works without a click on a line.
    ASSERT_EQ(list.SchedList->currentRow(), 0);
    // Blanks left in the time count as zeros: "1 :3 " is read as 10:30.
    list.edtListTime->setText("1 :3 ");
    list.timeEditChange(list.edtListTime);
    EXPECT_EQ(list.edtListTime->text().toStdString(), "10:30");
    list.rgMode->setItemIndex(2);
    list.edtListTime->setText("00:30");
    list.btnSelectClick();
    ASSERT_TRUE(list.Result);
    EXPECT_EQ(list.Result->RunMode, 2);
    // The offset is a fraction of a day: 00:30 is 30 of 1440 minutes.
    EXPECT_DOUBLE_EQ(list.Result->RunOffset, 30.0 / 1440);

    TfmSchedSelct again(0, OpenSchedFile());
    again.SchedList->setCurrentRow(0);
    again.rgMode->setItemIndex(3);
    again.edtSchedTime->setText("24:00");
    // 24:00 is not a time of day, so the conversion throws before a result is set.
    EXPECT_THROW(again.btnSelectClick(), plat::EConvertError);
    EXPECT_FALSE(again.Result);
}

// A Delete waits for the Schedule file while another holds it (the
// calendar's load, a running schedule), processing messages. What the user
// does in that pause changes nothing of it: a second Delete or a Select
// starts nothing, another line selected is not taken for the one in hand;
// the list then lists what the file holds.
TEST_F(ScheduleForms, ADeleteWaitingForTheFileDeletesTheScheduleItStartedOn)
{
    const struct {
        const char *Name;
        std::function<void(TfmSchedSelct &)> InPause;
    } cases[] = {
        {"a second Delete", [](TfmSchedSelct &List) { List.btnDelete->click(); }},
        {"another line selected", [](TfmSchedSelct &List) { List.SchedList->setCurrentRow(2); }},
        {"Select", [](TfmSchedSelct &List) { List.btnSelect->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // All three are stored anew for each case, as the previous one deleted them.
        for (const char *id : {"A", "B", "C"})
            storeSchedule(*schedule(id, {{"M1", "Z", 22, 0}}));
        TfmSchedSelct list(0, OpenSchedFile());
        ASSERT_EQ(list.SchedList->currentRow(), 0);
        // Sets the flag as another holder of the file would, so the delete below has to wait.
        SchedFileBusy = true;
        // The timer can fire only once the waiting delete processes messages. It frees the file
        // and then does what the user does in the pause, before the delete goes on.
        QTimer::singleShot(0, &list, [&] {
            SchedFileBusy = false;
            c.InPause(list);
        });
        list.btnDelete->click();
        EXPECT_FALSE(SchedFileBusy);
        std::vector<std::string> lines;
        for (int row = 0; row < list.SchedList->count(); ++row)
            lines.push_back(list.SchedList->item(row)->text().toStdString());
        // Only A, the line selected at the click, may be missing. A second delete would have taken
        // another id too, and following the new selection would have removed C.
        EXPECT_EQ(lines, (std::vector<std::string>{"B", "C"}));
        std::vector<std::string> stored;
        LoadScheduleList(stored);
        EXPECT_EQ(stored, lines) << "the list lists what the file holds";
        EXPECT_FALSE(list.Result) << "nothing chosen";
        // Empties the file for the next case, which stores the same ids again.
        for (const std::string &id : stored)
            DeleteStoredObject(OpenSchedFile(), SchedFileBusy, "SchedFileBusy", "SchedId", *FindSchedule(id));
    }
}

TEST_F(ScheduleForms, AnEventWhoseMachineWasDeletedSaysSoAndWantsANewOne)
{
    std::unique_ptr<tSchedule> s = schedule("Night", {{"M9", "Z", 22, 0}});
    TfmSchedEventMaint f(s->Event(1));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"M9 was deleted, select a new machine."});
    // The only machine offered is M1, and it is not selected on the user's behalf.
    EXPECT_EQ(f.cbMachId->currentIndex(), -1);
    EXPECT_EQ(f.cbMachId->count(), 1);
    f.btnAcceptClick();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "Machine must be specified");
    f.cbMachId->setCurrentIndex(0);
    // Setting the index in code is followed by the change handler, which does here what a user's
    // choice would set off.
    f.cbMachIdChange();
    f.btnAcceptClick();
    // A machine alone is not enough: the script has to be chosen again after the machine, although
    // Z still exists.
    EXPECT_EQ(dialogs_.messages().back(), "Script must be specified");
    f.cbScrptId->setCurrentIndex(0);
    f.btnAcceptClick();
    EXPECT_EQ(f.ModalResult(), plat::mrOk);
    EXPECT_EQ(s->Event(1).MachineId, "M1");
    EXPECT_EQ(s->Event(1).ScrptId, "Z");
    // The time was not touched and must survive the change of machine.
    EXPECT_EQ(plat::FormatDateTime("hh:nn", s->Event(1).GetTimeOfDay()), "22:00");
}

TEST_F(ScheduleForms, AnEventWhoseScriptWasDeletedSaysSo)
{
    std::unique_ptr<tSchedule> s = schedule("Night", {{"M1", "Gone", 22, 0}});
    TfmSchedEventMaint f(s->Event(1));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Gone was deleted, select a new Script."});
    // The machine still exists and stays selected; just the script, of which only Z is offered,
    // has to be chosen anew.
    EXPECT_EQ(f.cbMachId->currentText(), "M1");
    EXPECT_EQ(f.cbScrptId->count(), 1);
    EXPECT_EQ(f.cbScrptId->currentIndex(), -1);
}

} // namespace
} // namespace autotest
