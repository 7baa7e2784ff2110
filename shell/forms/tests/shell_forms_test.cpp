/*
 * Drives the shell's windows in one process and checks what they show, store and announce. The
 * cases press the real buttons and menu items, while scripted pickers and dialogs answer for the
 * user. A modal window holds the case in its own event loop, so the steps meant for the inside of
 * such a window are put on a timer before the window is opened. Outcomes are then read from the
 * History and Pending tables, the settings, the recorded dialog messages and the sessions started.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "automation/calendar_routines.h"
#include "comms/history.h"
#include "comms/tests/queue_fixture.h"
#include "foundation/global_values.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/all_polls.h"
#include "framework/data_paths.h"
#include "framework/forms/merlow_edit.h"
#include "framework/machine.h"
#include "platform/core/datetime.h"
#include "platform/core/exception.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "shell/calendar_timer.h"
#include "shell/effector.h"
#include "shell/forms/about_box.h"
#include "shell/forms/main_menu.h"
#include "shell/forms/preferences.h"
#include "shell/forms/setup_menu.h"
#include "shell/forms/windows.h"
#include "testsupport/pump.h"

namespace {

// The shell's windows over the queue's fixture: SAM5100 machines, scripted
// picks and dialogs, and the dispatcher of the process.
class ShellForms : public queuetest::CommsTest {
protected:
    // Gives the case one machine, "M1" on COM1, for the pickers to name, and registers this
    // fixture's effector as the process's own for as long as the case runs.
    ShellForms()
    {
        addMachine("M1", "COM1");
        shell::SetEffector(&effector_);
    }
    ~ShellForms() override
    {
        // The poll index belongs to this test's root.
        FreeAllPolls();
        // The registered pointer refers to a member of this fixture, so it is taken back here,
        // while effector_ still exists; left in place it would dangle into the next case.
        shell::SetEffector(nullptr);
    }

    // Leaves an event pending as a run that ended would, with no queue open.
    std::string pendingFromLastRun()
    {
        // Queuing creates the queue and stores the event. Freeing the manager afterwards leaves
        // the stored row behind, so the next manager to be created meets it as the remains of an
        // earlier run.
        const std::string id = queueReport("M1");
        FreeHistoryManager();
        return id;
    }

    shell::TdmEffector effector_;
};

// Returns the texts in menu order with their "&" marks kept. A submenu counts by its title, and a
// separator would appear as an empty string, so the expected lists pin the exact content and
// order.
std::vector<std::string> captions(const QMenu *menu)
{
    std::vector<std::string> list;
    for (const QAction *a : menu->actions())
        list.push_back(a->text().toStdString());
    return list;
}

TEST_F(ShellForms, TheMainWindowHoldsEveryMenuAndButton)
{
    TfrmMainMenu frm;
    EXPECT_EQ(frm.windowTitle().toStdString(), "Merlow Systems");
    EXPECT_EQ(frmMainMenu(), &frm);
    const std::vector<std::vector<std::string>> menus = {
        {"Prompted", "Scripted", "Scheduled", "Save Programs", "Send Programs"},
        {"Polled Data", "Polling Logs", "Open Data Directory", "History"},
        {"Maintain Programs"},
        {"Schedules", "Scripts", "Machines"},
        {"Exit Merlow"},
        {"Contents", "About"},
    };
    // Runs parallel to menus and to mnuMain: entry i of each describes the same menu. A menu added
    // or moved has to change in both lists, and the loop's bound of 6 with them.
    const std::vector<std::string> titles = {"Co&mmunicate", "&Data", "Maintai&n", "&Setup", "E&xit", "&Help"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frm.mnuMain[i]->title().toStdString(), titles[i]);
        EXPECT_EQ(captions(frm.mnuMain[i]), menus[i]) << titles[i];
    }
    for (const char *sub : {"SavePrograms1", "SendPrograms1"})
        EXPECT_EQ(captions(frm.findChild<QMenu *>(sub)),
                  (std::vector<std::string>{"A Program", "Programs", "All Programs"}));
    // The shortcuts are looked up on the actions by object name; the buttons checked further down
    // are compared by caption only.
    const std::vector<std::pair<std::string, std::string>> shortCuts = {
        {"Communicate1", "Ctrl+M"}, {"Data1", "Ctrl+D"}, {"Maintain1", "Ctrl+N"},
        {"Setup1", "Ctrl+S"},       {"Help1", "Ctrl+H"}, {"Exit1", "Ctrl+X"}};
    for (const auto &[name, keys] : shortCuts) {
        const QAction *action = frm.findChild<QAction *>(QString::fromStdString(name));
        // Ends the case with the name of the missing action, since the next line dereferences it.
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->shortcut().toString().toStdString(), keys);
    }
    const std::vector<std::pair<QPushButton *, std::string>> buttons = {
        {frm.bbtnComm, "Co&mmunicate"}, {frm.bbtnData, "&Data"}, {frm.bbtnMaint, "Maintai&n"},
        {frm.bbtnSetup, "&Setup"},      {frm.bbtnHelp, "&Help"}, {frm.BBtnClose, "E&xit"}};
    for (const auto &[button, caption] : buttons)
        EXPECT_EQ(button->text().toStdString(), caption);
}

TEST_F(ShellForms, OpenDataDirectoryNamesTheFolderWhenNoFileManagerShowsIt)
{
    TfrmMainMenu frm;
    // The folder as the host names it, not as the alias stores it; both the opener and the message
    // must use this form.
    const std::string folder = plat::hostPath(db::GetAliasPath(DataAlias));
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        std::vector<std::string> opened;
        // Stands in for the desktop and reports success or failure as the round wants. The lambda
        // holds references to opened and shown, which end with the round, so it is removed right
        // after the trigger.
        ui::setDesktopOpener([&](const std::string &Path) {
            opened.push_back(Path);
            return shown;
        });
        // Messages pile up over both rounds, so each round compares with the count it began with:
        // unchanged when the folder was shown, one more when it was not.
        const std::size_t before = dialogs_.messages().size();
        frm.findChild<QAction *>("OpenDataDirectory1")->trigger();
        ui::setDesktopOpener(nullptr);
        EXPECT_EQ(opened, (std::vector<std::string>{folder}));
        if (shown) {
            EXPECT_EQ(dialogs_.messages().size(), before);
        } else {
            ASSERT_EQ(dialogs_.messages().size(), before + 1);
            EXPECT_EQ(dialogs_.shownMessages().back(),
                      "No file manager could show the data directory. It is the folder " + QString::fromStdString(folder) +
                          ".");
        }
    }
}

// The text is shown as it reads: 8-bit text converted, a host path it names
// in UTF-8 (one Windows-1252 cannot hold) as it stands.
TEST_F(ShellForms, AnErrorThatReachesTheLoopIsShownAndTheProgramGoesOn)
{
    TfrmMainMenu frm;
    ui::handleException(plat::Exception("Table is busy"));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"This program has generated an error - Table is busy"});
    // One text in two encodings: the lone byte E9 is "é" in Windows-1252 and no valid UTF-8 before
    // a colon, while C3 BC and E6 A0 B9 are the UTF-8 forms of "ü" and U+6839. Converting the
    // whole text in either single way would spoil one of the two parts.
    ui::handleException(plat::Exception("Caf\xE9: /tmp/Kassen M\xC3\xBCller/\xE6\xA0\xB9 is too long"));
    ASSERT_FALSE(dialogs_.shownMessages().empty());
    EXPECT_EQ(dialogs_.shownMessages().back(),
              QString::fromUtf8("This program has generated an error - Caf\u00e9: /tmp/Kassen M\u00fcller/\u6839 is too long"));
}

// A calendar tick that fails reaches the main window's handler with its text,
// once for as long as the file stays as it is.
TEST_F(ShellForms, AFailedCalendarTickIsShownOnceWithTheProgramsErrorText)
{
    TfrmMainMenu frm;
    OpenSettings(SettingKeys::CalendarActive.Section)->Write(SettingKeys::CalendarActive, true);
    // A file with today's date whose second line the calendar rejects, so that a tick fails with
    // ECalendarLine.
    SaveCalendarFile(kCalendarFile, {CalendarDateText(plat::Now()), "x=Close"});
    shell::TCalendarTimer timer;
    std::string message;
    try {
        // Tick() called directly lets the exception out, which yields the text to expect. If it
        // did not throw, message would stay empty and the assertion below would end the case.
        timer.Tick();
    } catch (const ECalendarLine &error) {
        message = error.what();
    }
    ASSERT_FALSE(message.empty());
    // Three failing ticks over an unchanged file must leave a single message. The direct Tick()
    // above does not use up that one showing.
    for (int tick = 0; tick < 3; ++tick)
        timer.theTimerTimer();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"This program has generated an error - " + message});
    // A failed tick must not stop the timer, or a corrected file would not be noticed.
    EXPECT_TRUE(timer.theTimer().isActive());
}

// A scripted poll whose machine pick is cancelled opens no script list.
TEST_F(ShellForms, ACancelledScriptedPollOpensNothing)
{
    TfrmMainMenu frm;
    QAction *communicate = frm.findChild<QAction *>("Communicate1");
    EXPECT_EQ(communicate->shortcut(), QKeySequence("Ctrl+M"));

    // An empty machine name is how the scripted pickers express a cancelled pick.
    pickers_.machine = "";
    frm.findChild<QAction *>("Scripted1")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dialogs_.messages().empty());
}

// The first activation fails what the last run left pending before anything
// can run it; every activation, and every return from the setup menu, says
// KorvelOpen.
TEST_F(ShellForms, FirstActivationFailsThePendingEventsOfTheLastRun)
{
    // Has to come before the window is shown, because the first activation is what deals with the
    // leftover event.
    pendingFromLastRun();
    TfrmMainMenu frm;
    int announced = 0;
    QObject::connect(&frm, &TfrmMainMenu::KorvelOpen, [&] { ++announced; });
    frm.show();
    frm.activateWindow();
    // Activation arrives through the event loop, so the case pumps for it. It waits for at least
    // one announcement, as the window system may activate the window more than once.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return announced >= 1; }));
    // The event has moved from Pending to History without a session being started and without a
    // result being reported.
    EXPECT_EQ(storedIds("History").size(), 1u);
    EXPECT_TRUE(storedIds("Pending").empty());
    EXPECT_TRUE(sessions_.started.empty());
    EXPECT_EQ(results_.size(), 0u);

    // The number of activations so far is not fixed, so the following checks count from here: one
    // more after the setup menu returns, and another after the direct FormActivate().
    const int before = announced;
    // Queued before ShowSetupMenu(), which returns only when the menu has closed; the shot fires
    // inside the menu's loop and closes it.
    QTimer::singleShot(0, [] {
        if (auto *setup = qobject_cast<TfmSetup *>(QApplication::activeModalWidget()))
            setup->Close();
    });
    frm.ShowSetupMenu();
    EXPECT_EQ(announced, before + 1);
    frm.FormActivate();
    EXPECT_EQ(announced, before + 2);
    // Later activations must not fail the same event again, which would show as a second row.
    EXPECT_EQ(storedIds("History").size(), 1u);
}

// Ctrl+M (the Communicate item) shows the "Communications Menu" with its nine
// operations.
TEST_F(ShellForms, CommunicateShowsTheCommunicationsMenu)
{
    TfrmMainMenu frm;
    QAction *communicate = frm.findChild<QAction *>("Communicate1");
    ASSERT_EQ(communicate->shortcut(), QKeySequence("Ctrl+M"));
    std::string title;
    std::vector<std::string> buttons;
    QTimer poll;
    // Runs inside the menu's modal loop, since trigger() below does not return until the menu is
    // closed. It notes the title and buttons in locals, and the comparison follows once the menu
    // is gone.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == "frmCommMenu") {
            title = modal->windowTitle().toStdString();
            for (QToolButton *b : modal->findChildren<QToolButton *>())
                buttons.push_back(b->objectName().toStdString());
            poll.stop();
            modal->close();
        }
    });
    poll.start(20);
    // A failsafe that ends with the case, not in a later one's window.
    QTimer::singleShot(5000, &poll, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    communicate->trigger();
    EXPECT_EQ(title, "Communications Menu");
    // findChildren() follows the object tree, not the layout, so the names are sorted. The order
    // is by character code, which puts "BitBtn" ahead of "btn".
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"BitBtnSaveAll", "BitBtnSavePrgs", "BitBtnSendAll", "BitBtnSendPrgs",
                                                 "btnPrompted", "btnSaveAPrg", "btnSchedule", "btnScript",
                                                 "btnSndAPrg"}));
}

// "Polled Data" and the Data button show "All Polls" modally; the setup menu's
// "&Exports" opens the inventory interface.
TEST_F(ShellForms, DataOpensAllPollsAndExportsTheInventoryInterface)
{
    TfrmMainMenu frm;
    shell::InstallWindows(effector_, &frm);
    std::string shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == "frmAllPolls") {
            shown = modal->windowTitle().toStdString();
            poll.stop();
            modal->close();
        }
    });
    poll.start(20);
    // A failsafe that ends with the case, not in a later one's window.
    QTimer::singleShot(5000, &poll, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Returns only after the timer above has closed "All Polls", so shown is already filled in on
    // the next line.
    frm.bbtnData->click();
    EXPECT_EQ(shown, "All Polls");

    OpenSettings("KorvelInvtUpdate")->WriteString("File Name", "C:\\Brisco\\STORE.DTA");
    TfmSetup setup(&frm);
    setup.btnExports->click();
    QWidget *inventory = nullptr;
    // The inventory interface is not modal: the click returns with its window still open, and it
    // is found among the visible top-level windows by object name.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "frmInvtUpdt")
            inventory = w;
    ASSERT_NE(inventory, nullptr);
    inventory->close();
    EXPECT_TRUE(dialogs_.messages().empty());
}

// The steps run within ShowModal(), queued beforehand. Each button must be enabled again once its
// click returns, and the menu must outlive the windows opened over it until CloseMenu is
// triggered.
TEST_F(ShellForms, SetupMenuClosesWithAltXAndReEnablesItsButtons)
{
    TfmSetup setup;
    QTimer::singleShot(0, &setup, [&] {
        // A window the calendar or the schedule list opens over the menu is
        // closed; the menu stays open. (A closer still waiting when the case
        // ends goes with the menu.)
        for (QPushButton *button : {setup.btnCalendar, setup.btnSchedules}) {
            // Queued ahead of the click, because the click may not return while a modal window is
            // open. It spares the menu itself, which is the active modal widget when the button
            // opened no modal window.
            QTimer::singleShot(0, &setup, [&setup] {
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != &setup)
                    modal->close();
            });
            button->click();
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        }
        EXPECT_TRUE(setup.isVisible());
        QAction *closeMenu = setup.findChild<QAction *>("CloseMenu");
        EXPECT_EQ(closeMenu->shortcut(), QKeySequence("Alt+X"));
        closeMenu->trigger();
        EXPECT_FALSE(setup.isVisible());
    });
    setup.ShowModal();
    EXPECT_FALSE(setup.isVisible());
}

// Counts the program picks and leaves the answer to the scripted pickers, so a case can tell a
// pick that was cancelled from one that was not asked for.
class CountingPickers : public queuetest::ScriptedPickers {
public:
    bool PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen) override
    {
        ++programPicks;
        return ScriptedPickers::PickProgram(Mode, Names, Chosen);
    }
    int programPicks = 0;
};

// An empty machine ends TestFm() before any program pick. With "M1" and an empty program it asks
// exactly once and then ends, and the effector is left holding no machine.
TEST_F(ShellForms, ProgramMaintenanceEndsAtTheFirstEmptyPick)
{
    CountingPickers pickers;
    pickers.machine = "";
    effector_.TestFm();
    EXPECT_EQ(pickers.programPicks, 0);   // a cancelled machine pick opens nothing

    pickers.machine = "M1";
    pickers.program = "";
    effector_.TestFm();
    EXPECT_EQ(pickers.programPicks, 1);
    EXPECT_EQ(effector_.Machine(), nullptr);
}

// No window is shown here, so the transfer itself brings the queue into being. Creating the queue
// fails the leftover poll, which gives the one History row, and only then does the send start its
// session.
TEST_F(ShellForms, ATransferBeforeAnyActivationCreatesTheQueueFailingTheLastRunsEvents)
{
    pendingFromLastRun();
    ASSERT_EQ(HistoryManagerIfCreated(), nullptr);
    pickers_.machine = "M1";
    effector_.SendAllPrg();
    ASSERT_NE(HistoryManagerIfCreated(), nullptr);
    EXPECT_EQ(storedIds("History").size(), 1u);
    EXPECT_EQ(sessions_.started.size(), 1u);   // the send, not the failed poll
}

class Preferences : public ShellForms {
protected:
    // The default "(none)" separates a key that was not written from one stored as "FALSE" or "0".
    static std::string setting(const char *Section, const char *Key)
    {
        return OpenSettings(Section)->ReadString(Key, "(none)");
    }

    // Shows the preferences, runs Steps in them, and closes them with Button.
    void run(const std::function<void(TfrmFiles &)> &Steps, bool Ok)
    {
        // A new window for each run, so a second run shows what the first one stored. The steps
        // and the closing click are queued first and run inside ShowModal().
        TfrmFiles files;
        QTimer::singleShot(0, [&] {
            Steps(files);
            (Ok ? files.btnOK : files.btnCancel)->click();
        });
        files.ShowModal();
    }
};

// In the first run cbHeaders is ticked without its page being opened, so OK leaves the
// SamsungExport keys unwritten. The second run makes tsSamsung the current page, and the same
// checkbox is then stored.
TEST_F(Preferences, OkWritesTheGeneralKeysAndTheSamsungOnesOnlyFromTheirPage)
{
    run([](TfrmFiles &f) {
        EXPECT_EQ(f.cmbExportType->count(), 6);
        EXPECT_EQ(f.cmbExportType->itemText(5).toStdString(), "DenView500 (PLU Only)");
        EXPECT_FALSE(f.cbHeaders->isChecked());
        EXPECT_TRUE(f.cbDefault->isChecked());
        f.cmbExportType->setCurrentIndex(5);
        f.edtInitRetry->setText("3");
        f.edtDefRetry->setText("2");
        f.edtWaitTime->setText("45");
        f.cbAppendCommErr->setChecked(true);
        f.cbHeaders->setChecked(true);
    }, true);
    EXPECT_EQ(setting("History", "InitRetry"), "3");
    EXPECT_EQ(setting("History", "DefRetry"), "2");
    EXPECT_EQ(setting("History", "WaitTime"), "45");
    EXPECT_EQ(setting("History", "AppendCommErr"), "TRUE");
    // The export type is stored as its index in the list: the sixth entry, "DenView500 (PLU
    // Only)", gives "5".
    EXPECT_EQ(setting("ExportFormat", "Format"), "5");
    EXPECT_EQ(setting("CalendarFiles", "Active"), "FALSE");
    // The queue's own values must follow the settings, not just the stored keys.
    EXPECT_EQ(HistoryManager().GetInitRetry(), 3);
    EXPECT_EQ(HistoryManager().GetWaitTime(), 45);
    for (const char *key : {"Headers", "Default", "ListingIndex"})
        EXPECT_EQ(setting("SamsungExport", key), "(none)") << key;

    run([](TfrmFiles &f) {
        EXPECT_EQ(f.edtInitRetry->AsInteger(), 3);
        f.PageControl1->setCurrentWidget(f.tsSamsung);
        f.cbHeaders->setChecked(true);
        f.cbDefault->setChecked(false);
        f.cmbListing->setCurrentIndex(2);
    }, true);
    EXPECT_EQ(setting("SamsungExport", "Headers"), "TRUE");
    EXPECT_EQ(setting("SamsungExport", "Default"), "FALSE");
    EXPECT_EQ(setting("SamsungExport", "ListingIndex"), "2");
}

// Cancel drops the edits even with the Samsung page current. On OK, the text "x" is stored as "0"
// and is not refused.
TEST_F(Preferences, CancelWritesNothingAndARetryThatIsNoNumberStoresZero)
{
    run([](TfrmFiles &f) {
        f.edtInitRetry->setText("7");
        f.PageControl1->setCurrentWidget(f.tsSamsung);
        f.cbHeaders->setChecked(true);
    }, false);
    EXPECT_EQ(setting("History", "InitRetry"), "(none)");
    EXPECT_EQ(setting("SamsungExport", "Headers"), "(none)");

    run([](TfrmFiles &f) { f.edtDefRetry->setText("x"); }, true);
    EXPECT_EQ(setting("History", "DefRetry"), "0");
}

TEST_F(Preferences, ClearHistoryAndPendingAsksTwiceAndEmptiesBoth)
{
    // The leftover event is failed into History when queueReport() below creates the queue again,
    // so the case starts with one row in each table.
    pendingFromLastRun();
    const std::string current = queueReport("M1");
    const std::vector<std::string> old = storedIds("History");
    ASSERT_EQ(old.size(), 1u);
    ASSERT_EQ(storedIds("Pending"), std::vector<std::string>{current});
    // Two ways to refuse: No to the first question, or Yes to the first and No to the second.
    // Neither may touch the tables.
    for (const std::vector<int> &answers : {std::vector<int>{plat::mrNo}, std::vector<int>{plat::mrYes, plat::mrNo}}) {
        for (int a : answers)
            dialogs_.answer(a);
        run([](TfrmFiles &f) { f.btnClearHistory->click(); }, false);
        EXPECT_EQ(storedIds("History"), old);
        EXPECT_EQ(storedIds("Pending"), std::vector<std::string>{current});
    }
    dialogs_.clear();
    dialogs_.answer(plat::mrYes);
    dialogs_.answer(plat::mrYes);
    // The window is closed with Cancel, yet both tables end up empty: clearing takes effect at its
    // own button and does not wait for OK.
    run([](TfrmFiles &f) { f.btnClearHistory->click(); }, false);
    EXPECT_TRUE(storedIds("History").empty());
    EXPECT_TRUE(storedIds("Pending").empty());
    EXPECT_TRUE(HistoryManager().GetPendingList().empty());
    // The event that was still pending is reported as failed, once; the old History row produces
    // no result.
    EXPECT_EQ(results_, std::vector<int>{kEventFailed});
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "Your History && Pending files have been cleared");
}

TEST_F(ShellForms, AboutBoxShowsTheSystemAndTheContactWithoutAPreReleaseMark)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle().toStdString(), "About Polling");
    // rfind() from position 0 tests for a prefix. The version, system and memory figures depend on
    // the build and the host, so only their form is checked.
    EXPECT_EQ(ui::textOf(box.Version).rfind("VERSION: ", 0), 0u);
    EXPECT_NE(ui::textOf(box.OSVersion).find(' '), std::string::npos);
    const std::string memory = ui::textOf(box.PhysMem);
    EXPECT_EQ(memory.rfind("Memory Available to Windows: ", 0), 0u);
    EXPECT_EQ(memory.substr(memory.size() - 3), " KB");
    // isHidden() is used because the box is not shown: isVisible() would be false for every label
    // here, whereas isHidden() is true only for one hidden on its own account.
    EXPECT_TRUE(box.lblPreRelease->isHidden());
    EXPECT_EQ(ui::textOf(box.Contact), SupportContact());
}

} // namespace
