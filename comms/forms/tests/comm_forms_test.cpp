/*
 * Tests the communication windows together with the logic behind them: the session window, the log
 * viewer and its printout, the queue's setup, the device editor and the menu. The fixture installs
 * the window hooks before a test body runs, since a session gets its window through them. The
 * tests find widgets by object name, click or fill them, and compare the texts, files, settings or
 * messages that result. Where a serial line is needed, a pseudo-terminal takes its place, and the
 * event loop is pumped until the expected state shows.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <sstream>

#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/forms/comm_setup.h"
#include "comms/forms/communicate_form.h"
#include "comms/forms/log_prints.h"
#include "comms/forms/registration.h"
#include "comms/forms/view_com_log.h"
#include "comms/history.h"
#include "comms/tests/queue_fixture.h"
#include "foundation/forms/save_progress.h"
#include "framework/data_paths.h"
#include "framework/forms/get_comm_port.h"
#include "framework/forms/merlow_edit.h"
#include "framework/machine.h"
#include "platform/core/paths.h"
#include "platform/core/ports.h"
#include "platform/db/table.h"
#include "platform/print/text_metrics.h"
#include "platform/serial/com_port.h"
#include "platform/serial/serial_devices.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/held_window.h"
#include "platform/ui/text.h"
#include "testsupport/form_fit.h"
#include "testsupport/pump.h"
#include "testsupport/recording_previewer.h"
#include "testsupport/simreg/pty.h"
#include "testsupport/virtual_time.h"
#include "testsupport/when_modal.h"

namespace queuetest {
namespace {

// Reads in binary mode so that the "\r\n" line ends reach the comparison unchanged. A file that
// cannot be opened gives an empty string.
std::string readHost(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CommForms : public CommsTest {
protected:
    // Runs anew for each test, but the hooks are installed by the first call alone.
    CommForms() { RegisterCommsForms(); }
};

TEST_F(CommForms, TheCommunicateWindowShowsTheSessionAndSendsItsButtons)
{
    tMachine machine;
    machine.MachineId = "Front";
    QObject receiver;
    std::vector<tMpMessage> got;
    const int columns[] = {0, 1, 2};
    std::vector<int> lefts;
    for (int portIndex : columns) {
        // The session owns the round: it ends with the loop body, so the window's position must be
        // read before that.
        TCommunicate logic(9, machine, 1, {&receiver, [&](std::uint8_t, tMpMessage m) { got.push_back(m); }},
                           portIndex);
        auto *form = dynamic_cast<TfrmCommunicate *>(logic.View());
        ASSERT_NE(form, nullptr) << "the forms install the window";
        lefts.push_back(form->x());
        // The first round goes on to the texts and buttons; the other two only supply their
        // position.
        if (portIndex != 0)
            continue;
        EXPECT_EQ(form->windowTitle(), "Communicating with: Front");
        EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
        logic.AddStatusLine("Hello", true);
        logic.ShowStatusMsg("CTS: OFF");
        // The first line is compared by its end, because other text stands before "Hello"; the
        // status message has to match whole.
        const QStringList shown = form->findChild<QPlainTextEdit *>("mmoProgress")->toPlainText().split('\n');
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[0].endsWith(" Hello"));
        EXPECT_EQ(shown[1], "CTS: OFF");
        // Enter presses none of its buttons: a key pressed in passing cancels nothing.
        form->show();
        QTest::keyClick(form, Qt::Key_Return);
        // Messages to the receiver can arrive through the event queue. Without emptying it here,
        // got would be empty even if the key had pressed a button.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(got.empty());
        EXPECT_TRUE(form->findChild<QPushButton *>("btnCancelAll")->isEnabled());
        form->findChild<QPushButton *>("btnCancel")->click();
        // Cancel All has to be disabled as soon as the click returns, before the cancel message
        // has been waited for.
        EXPECT_FALSE(form->findChild<QPushButton *>("btnCancelAll")->isEnabled());
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !got.empty(); }));
        EXPECT_EQ(got.front(), MpmUserCancel);
    }
    // The order from left to right is index 0, 2, 1, each 234 apart. With the middle window at 500
    // the others stand at 266 and 734.
    EXPECT_EQ(lefts[0] + 234, lefts[2]) << "port index mod 3 = 0 stands left of the middle";
    EXPECT_EQ(lefts[2] + 234, lefts[1]) << "and 1 right of it";
}

TEST_F(CommForms, TheWatchdogCancelsTheSessionsDialogsUnlessAStoreIsInProgress)
{
    tMachine machine;
    machine.MachineId = "Front";
    QObject receiver;
    TCommunicate logic(9, machine, 1, {&receiver, [](std::uint8_t, tMpMessage) {}}, 0);
    auto *form = dynamic_cast<TfrmCommunicate *>(logic.View());
    ASSERT_NE(form, nullptr);
    // Being a child of the form makes this one of the session's own dialogs, the kind
    // CancelOwnDialogs looks for.
    auto *question = new QDialog(form);
    question->show();
    {
        // The block limits how long the progress window is held. After it ends, the same call is
        // expected to cancel the question and answer 1, where it answered -1 and left it open
        // before.
        const ui::HeldWindow<TfmSaveProgress> receiving; // the link's receive opens it on its own
        receiving->Show();
        EXPECT_EQ(form->CancelOwnDialogs(), -1) << "a store in progress is activity";
        EXPECT_TRUE(question->isVisible());
    }
    EXPECT_EQ(form->CancelOwnDialogs(), 1);
    EXPECT_FALSE(question->isVisible());
}

TEST_F(CommForms, TheTrafficAndErrorLightsShowWhatHappenedSinceTheLastLook)
{
    // The lights look on the clock; a byte the test writes is waited for.
    testsupport::VirtualTime clock;
    // The session opens the slave end as its COM7, so a byte written to the master end arrives at
    // the session's port as received data.
    simreg::PtyPair line("lights");
    ::setenv("TILLHOST_COM7", line.SlavePath().c_str(), 1);
    addMachine("Front", "Direct to COM7");
    const std::unique_ptr<tMachine> machine = this->machine("Front");
    QObject receiver;
    TCommunicate logic(9, *machine, 1, {&receiver, [](std::uint8_t, tMpMessage) {}}, 0);
    auto *form = dynamic_cast<TfrmCommunicate *>(logic.View());
    ASSERT_NE(form, nullptr);
    logic.OpenPort("Direct to COM7", "");
    ASSERT_NE(logic.LinePort(), nullptr);
    // Lit means the bright green or the bright red; the dark shades of both count as unlit.
    const auto lit = [form](const char *Name) {
        const QColor c = form->findChild<QLabel *>(Name)->palette().color(QPalette::Window);
        return c == QColor(Qt::green) || c == QColor(Qt::red);
    };
    const char *const txd = "ApdStatusLight1", *const rxd = "ApdStatusLight2", *const error = "ApdStatusLight6";
    for (const char *name : {txd, rxd, error}) {
        // Checks the dark shades by name, because lit would also answer false for a lamp that was
        // never coloured.
        const QColor c = form->findChild<QLabel *>(name)->palette().color(QPalette::Window);
        EXPECT_TRUE(c == QColor(Qt::darkGreen) || c == QColor(Qt::darkRed)) << name << " shows from the start";
    }
    // Every lamp's caption stands out from the lamp, lit or dark: a contrast of 4.5 to 1 at least.
    const auto readable = [form] {
        // Relative luminance as the web accessibility guidelines define it: each channel is made
        // linear, then weighted by how bright the eye finds it. Black on pure red gives 0.2626 /
        // 0.05, about 5.3, and passes; white on it gives 1.05 / 0.2626, about 4.0, and would fail.
        const auto luminance = [](const QColor &c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        for (int i = 1; i <= 6; ++i) {
            const QPalette p = form->findChild<QLabel *>(QString("ApdStatusLight%1").arg(i))->palette();
            const double a = luminance(p.color(QPalette::Window)), b = luminance(p.color(QPalette::WindowText));
            // The lighter of the two goes on top, so the ratio is at least 1 whichever of lamp and
            // caption is brighter.
            if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) < 4.5)
                return false;
        }
        return true;
    };
    // Waits for all three to be dark first, so that a lamp lit later is owed to the step just
    // before it.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !lit(txd) && !lit(rxd) && !lit(error); }));
    EXPECT_TRUE(readable()) << "on the dark lamps";

    logic.LinePort()->PutString("A");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return lit(txd); }));
    EXPECT_FALSE(lit(rxd));
    EXPECT_TRUE(readable()) << "on a lit lamp";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !lit(txd); })) << "dark again without traffic";

    // Counts as busy until the port has received its first byte. The byte crosses the
    // pseudo-terminal in real time, which the virtual clock does not measure. It works for one
    // byte only, as BytesReceived is compared with 1, and it is set up before the write so that it
    // covers the whole way.
    struct Arriving : plat::Activity {
        const serial::ComPort &port;
        explicit Arriving(const serial::ComPort &Port) : port(Port) {}
        bool Busy() const override { return port.BytesReceived() < 1; }
    } arriving(*logic.LinePort());
    ASSERT_EQ(::write(line.Master(), "B", 1), 1);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return lit(rxd); }));
    // Received data must light its own lamp alone, just as sent data did above.
    EXPECT_FALSE(lit(txd));
    EXPECT_FALSE(lit(error));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !lit(rxd); }));

    logic.LineError(3, false);
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        // Compared with red itself, since lit would accept a green lamp too.
        return form->findChild<QLabel *>(error)->palette().color(QPalette::Window) == QColor(Qt::red);
    })) << "a line error lights the error light";
    EXPECT_TRUE(readable()) << "on the lit error lamp";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !lit(error); }));
    ::unsetenv("TILLHOST_COM7");
}

TEST_F(CommForms, TheWindowSaysWhatItWaitsForApartFromItsProgressLines)
{
    simreg::PtyPair line("waiting");
    ::setenv("TILLHOST_COM7", line.SlavePath().c_str(), 1);
    addMachine("Front", "Direct to COM7");
    const std::unique_ptr<tMachine> machine = this->machine("Front");
    QObject receiver;
    TCommunicate logic(9, *machine, 1, {&receiver, [](std::uint8_t, tMpMessage) {}}, 0);
    logic.WaitCheckTimer.stop(); // the test looks itself
    auto *form = dynamic_cast<TfrmCommunicate *>(logic.View());
    ASSERT_NE(form, nullptr);
    const auto shown = [form] { return form->findChild<QLabel *>("lblWaiting")->text().toStdString(); };

    // Looks twice, since a wait shows from the second look without change; after a single look the
    // empty text would prove little.
    logic.CheckWaiting();
    logic.CheckWaiting();
    EXPECT_EQ(shown(), "") << "no line: nothing to wait for";
    logic.OpenPort("Direct to COM7", "");
    // The pointer is used right below to stop the timer, so the test cannot go on without it.
    ASSERT_NE(logic.CommDm(), nullptr);
    // Nobody answers the logon, and its block timer is stopped: a hang.
    logic.CommDm()->TmrBlock.stop();
    logic.CheckWaiting();
    EXPECT_EQ(shown(), "") << "the first look after the line opened only notes it";
    // A copy from before the text appears, to compare with after it. The waiting text has its own
    // label so that it does not count as progress.
    const std::vector<std::string> lines = logic.mmoProgress.Lines();
    logic.CheckWaiting();
    EXPECT_EQ(shown(), "Waiting for the register");
    EXPECT_EQ(logic.mmoProgress.Lines(), lines) << "the lines the watchdog compares are left alone";

    ASSERT_EQ(::write(line.Master(), "B", 1), 1);
    // The byte must have been counted before the next look, or that look would find nothing new
    // and keep the text.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return logic.LinePort()->BytesReceived() > 0; }));
    logic.CheckWaiting();
    EXPECT_EQ(shown(), "") << "the register sent something";
    // The look before took note of the new byte. Nothing has arrived since, so this one finds the
    // line silent again.
    logic.CheckWaiting();
    EXPECT_EQ(shown(), "Waiting for the register");
    // The text is showing at this point, so the empty label afterwards is the work of Finish.
    logic.Finish(MpmFailed);
    EXPECT_EQ(shown(), "") << "a finished session waits for nothing";
    ::unsetenv("TILLHOST_COM7");
}

TEST_F(CommForms, TheLogViewerExportsTheCurrentRowsLines)
{
    tMachine machine;
    machine.MachineId = "Front";
    TCommLogRow row;
    // Start comes before Complete: the first takes the machine, the second the session's lines and
    // its result.
    row.Start(machine, "", {});
    row.Complete({"1:00:00 PM Initiating Communications", "1:00:05 PM Terminating Communications"}, "Successful");

    auto *viewer = new TfrmViewComLog;
    viewer->Show();
    // The answer is laid ready before the click, because the click runs the whole export, file
    // dialog included, before it returns.
    dialogs_.answerFile("C:\\LogExp.TXT");
    viewer->findChild<QPushButton *>("BtnExport")->click();
    EXPECT_EQ(readHost(root_.host("LogExp.TXT")), "1:00:00 PM Initiating Communications\r\n1:00:05 PM Terminating Communications\r\n");

    // The folder does not exist, so the file cannot be made. The user has to be told in a message,
    // and the viewer stays usable.
    dialogs_.answerFile("C:\\no-such-folder\\LogExp.TXT");
    viewer->findChild<QPushButton *>("BtnExport")->click();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "File I/O error.");
    viewer->Close();
}

// The viewer's column titles ("MachineNumber", "CommType" ...), buttons and
// cells show whole: a start and end of two-digit month, day and hour, and
// each result a session ends with.
TEST_F(CommForms, TheLogViewerShowsItsTextsWhole)
{
    tMachine machine;
    machine.MachineId = "Front";
    clock_.set(plat::EncodeDateTime({2026, 12, 28}, {22, 58, 58, 0}));
    for (const char *result : {"Successful", "User Cancel", "TAPI CLOSED", "Cancelled"}) {
        TCommLogRow row;
        row.Start(machine, "", {});
        row.Complete({"10:58:58 PM Initiating Communications"}, result);
    }
    auto *viewer = new TfrmViewComLog;
    viewer->Show();
    // The faults come back as texts, so a failing comparison prints which ones were found.
    EXPECT_EQ(testsupport::FormFitFaults(*viewer), std::vector<std::string>{});
    viewer->Close();
}

// "Print Table" previews the listing with its headers only when the log is
// empty, and so when there is no log at all (a root that never communicated).
TEST_F(CommForms, TheLogListingPrintsItsHeadersAlsoWhenEmpty)
{
    // The round without a log has to come first, since the log made in the second stays in the
    // data folder.
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "an empty log" : "no log");
        if (made)
            CheckCommLog(TblScnFolderArgs(DataFolder()), {});
        // A new recorder for each round, so that exactly one document is expected in it.
        testsupport::RecordingPreviewer previewer;
        auto *viewer = new TfrmViewComLog;
        viewer->Show();
        viewer->findChild<QPushButton *>("btnPrintTable")->click();
        viewer->Close();
        ASSERT_EQ(previewer.shown.size(), 1u);
        const std::vector<std::string> &lines = previewer.shown[0];
        // One title line and one header line; a detail line for a row that does not exist would
        // make it three.
        ASSERT_EQ(lines.size(), 2u);
        // Only the start is compared, because the date, time and page number follow in the same
        // band.
        EXPECT_EQ(lines[0].rfind("Title: Log Table", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1],
                  "ColumnHeader: Number | Result | Machine ID | Store # | Machine # | Comm Type | Start Time | End Time | "
                  "Duration");
    }
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    // Progress lines print without title or header, one detail band to a line.
    EXPECT_EQ(LinesDocument({"a", "b"}).lines(), (std::vector<std::string>{"Detail: a", "Detail: b"}));
}

// The viewer's grid shows its nine column titles over a log of rows, an
// empty log, and on a root that never communicated (no log at all).
TEST_F(CommForms, TheLogViewerShowsItsColumnTitlesAlsoWithoutALog)
{
    const std::vector<std::string> titles = {"ID",          "Result",   "MachineID", "StoreNumber", "MachineNumber",
                                             "CommType",    "StartTime", "EndTime",  "Duration"};
    // The three states build on each other in one data folder, so their order matters: nothing,
    // then the empty log, then a row in it.
    for (const char *log : {"no log", "an empty log", "a log of one row"}) {
        SCOPED_TRACE(log);
        // Made a std::string so that the texts are compared and not the addresses of two literals.
        if (log != std::string("no log"))
            CheckCommLog(TblScnFolderArgs(DataFolder()), {});
        if (log == std::string("a log of one row")) {
            tMachine machine;
            machine.MachineId = "Front";
            TCommLogRow row;
            row.Start(machine, "", {});
            row.Complete({"1:00:00 PM Initiating Communications"}, "Successful");
        }
        auto *viewer = new TfrmViewComLog;
        viewer->Show();
        auto *grid = viewer->findChild<ui::DBGrid *>("grdTblLogs");
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->horizontalHeader()->isVisible());
        std::vector<std::string> shown;
        for (int col = 0; col < grid->model()->columnCount(); ++col)
            shown.push_back(grid->model()->headerData(col, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(shown, titles);
        viewer->Close();
    }
}

TEST_F(CommForms, TheLogListingsColumnsNeverRunIntoEachOther)
{
    tMachine machine;
    // The id, numbers, type and result are as long as the samples the listing measures its columns
    // by, such as 16 letters for the id, so the columns are tried at their full width.
    machine.MachineId = "Register 12 Back";
    machine.StoreNumber = 12345;
    machine.MachineNumber = 54321;
    TCommLogRow row;
    row.Start(machine, "Send Selected Progs", {});
    row.Complete({"line"}, "TAPI CLOSED");
    auto table = NewCommLogTable();
    // The table must be open before the listing is built. From a closed one the listing takes no
    // rows, and the test would see the headers alone.
    table->Open();
    TQrLogTable listing(*table);
    const print::Document doc = listing.Prepare();
    print::TextMeasure measure;
    for (const print::PrintedBand &band : doc.pages.at(0).bands) {
        // The title band is left out, as its three items do not follow the columns.
        if (band.kind != print::BandKind::ColumnHeader && band.kind != print::BandKind::Detail)
            continue;
        ASSERT_EQ(band.items.size(), 9u);
        // Stops one short of the end, because each item is compared with the left edge of the
        // next. The last has no neighbour and is held against the page's right margin below.
        for (std::size_t i = 0; i + 1 < band.items.size(); ++i) {
            const print::PrintedItem &item = band.items[i];
            // Measured in the font the document itself records for the item, so the check follows
            // a change of type size.
            const double right = item.left + measure.width(doc.fonts.at(std::size_t(item.font)).font, item.text);
            EXPECT_LT(right, band.items[i + 1].left) << item.text << " | " << band.items[i + 1].text;
        }
        const print::PrintedItem &last = band.items.back();
        EXPECT_LE(last.left + measure.width(doc.fonts.at(std::size_t(last.font)).font, last.text),
                  doc.page.LeftMargin + doc.page.contentWidth())
            << "the last column fits the page";
    }
}

TEST_F(CommForms, SetupWritesHistoryTxtAndTheQueuesSettings)
{
    auto *setup = new TfmCommSetup;
    setup->Show();
    // The form has to open with the queue's present value, before the test types its own.
    EXPECT_EQ(setup->edtInitRetry->AsInteger(), HistoryManager().GetInitRetry());
    setup->edtInitRetry->setAsInteger(3);
    // Zero retries is a valid setting and must be kept as 0, not taken for an empty field.
    setup->edtDefRetry->setAsInteger(0);
    setup->edtTime->setAsInteger(45);
    setup->findChild<QPushButton *>("btnAccept")->click();
    EXPECT_EQ(HistoryManager().GetInitRetry(), 3);
    EXPECT_EQ(HistoryManager().GetDefRetry(), 0);
    EXPECT_EQ(HistoryManager().GetWaitTime(), 45);
    // The file holds one value to a line. The first three are those typed above, in the same
    // order; the other three were not touched by this test. The data folder's path is turned into
    // one of the host system before reading.
    const std::string text = readHost(plat::hostPath(plat::IncludeTrailingBackslash(DataFolder()) + "History.txt"));
    EXPECT_EQ(text, "3\r\n0\r\n45\r\n100\r\n0\r\n2\r\n");
}

TEST_F(CommForms, TheDeviceEditorKeepsPortInitAndDial)
{
    TfmDialingDevice editor;
    editor.cbxDevice->setEditText("Office Modem");
    editor.edtPort->setText("COM2");
    editor.edtInit->setText("ATZ");
    editor.edtDial->setText("ATDP");
    ASSERT_TRUE(editor.Save());
    // A second editor has to find the values in the stored settings, as it shares no fields with
    // the first. It also comes up with the saved device without being told its name.
    TfmDialingDevice again;
    EXPECT_EQ(again.cbxDevice->currentText(), "Office Modem");
    EXPECT_EQ(again.edtPort->text(), "COM2");
    EXPECT_EQ(again.edtInit->text(), "ATZ");
    EXPECT_EQ(again.edtDial->text(), "ATDP");
    // This text names no port, so Save has to refuse it and say so by its result.
    again.edtPort->setText("nowhere");
    EXPECT_FALSE(again.Save());
}

TEST_F(CommForms, TheDeviceEditorChoosesItsPortThroughThePortChooser)
{
    serial::SetSerialDeviceLister([] {
        return std::vector<serial::SerialDevice>{{"/dev/ttyUSB0", "", "USB-Serial Controller (Prolific)"}};
    });
    // Takes COM2 beforehand, so that the chooser has a number to pass over.
    plat::setDialingDevice("Office Modem", "COM2");
    TfmDialingDevice editor;
    editor.cbxDevice->setEditText("Back Line");
    std::vector<std::string> offered;
    // Set up before the click, because the click returns only when the chooser has closed. The
    // list is copied while the chooser is still open.
    whenModal<TfmDeviceSelection>([&](TfmDeviceSelection *chooser) {
        for (int i = 0; i < chooser->lvDevices->topLevelItemCount(); ++i)
            offered.push_back(ui::fromQt(chooser->lvDevices->topLevelItem(i)->text(0)));
        // A path typed by hand that is not among the listed devices, so it needs a port number of
        // its own.
        chooser->edtDevicePath->setText("/dev/pts/33");
        chooser->btnOK->click();
    });
    editor.btnPort->click();
    // Takes the test's lister out again ahead of the ASSERT below, which could leave the test
    // early.
    serial::SetSerialDeviceLister({});
    EXPECT_EQ(offered, (std::vector<std::string>{"Direct to COM1"})) << "comm ports only, the device present";
    EXPECT_EQ(editor.edtPort->text(), "COM3") << "the typed device's port; COM2 is the modem's";
    // The path belongs to port 3 as soon as the chooser is accepted, before the editor saves.
    // Saving then ties the device's name to that port.
    EXPECT_EQ(plat::comPortDevice(3), "/dev/pts/33");
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(plat::dialingDevicePort("Back Line"), "COM3");
}

TEST_F(CommForms, EveryMenuButtonRunsItsOperation)
{
    std::vector<std::string> ran;
    TCommMenuOps ops;
    // Makes an operation that only notes its name. It keeps a reference to ran and a pointer to
    // the name, which is sound here because the names are literals and ran outlives the menu.
    const auto record = [&](const char *name) { return [&ran, name] { ran.push_back(name); }; };
    ops.PromptedPoll = record("PromptedPoll");
    ops.PollAScript = record("PollAScript");
    ops.PollASchedule = record("PollASchedule");
    ops.SaveAPrg = record("SaveAPrg");
    ops.SaveSelectedPrgs = record("SaveSelectedPrgs");
    ops.SaveAllPrg = record("SaveAllPrg");
    ops.SendAPrg = record("SendAPrg");
    ops.SendSelectedPrgs = record("SendSelectedPrgs");
    ops.SendAllPrg = record("SendAllPrg");
    TfrmCommMenu menu(nullptr, ops);
    menu.Show();
    // The letter after each ampersand is the button's Alt key. All nine differ (P, C, H, A, V, L,
    // E, D, R) and leave X to Exit, so a new caption has to pick a free one.
    const std::pair<const char *, const char *> buttons[] = {
        {"btnPrompted", "&Prompted"},          {"btnScript", "S&cript"},
        {"btnSchedule", "Sc&hedule"},          {"btnSaveAPrg", "S&ave a Program"},
        {"BitBtnSavePrgs", "Sa&ve Programs"},  {"BitBtnSaveAll", "Save A&ll Programs"},
        {"btnSndAPrg", "S&end a Program"},     {"BitBtnSendPrgs", "Sen&d Programs"},
        {"BitBtnSendAll", "Send All P&rograms"},
    };
    for (const auto &[name, caption] : buttons) {
        auto *b = menu.findChild<QToolButton *>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), caption);
        b->click();
    }
    // The buttons were clicked in the order of the table, so one comparison shows that each ran
    // its own operation, and ran it once.
    EXPECT_EQ(ran, (std::vector<std::string>{"PromptedPoll", "PollAScript", "PollASchedule", "SaveAPrg",
                                             "SaveSelectedPrgs", "SaveAllPrg", "SendAPrg", "SendSelectedPrgs",
                                             "SendAllPrg"}));
    auto *exit = menu.findChild<QAction *>("Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence("Alt+X"));
    // Triggers the action directly, so closing is tested without depending on keyboard focus.
    exit->trigger();
    EXPECT_FALSE(menu.isVisible());
}

} // namespace
} // namespace queuetest
