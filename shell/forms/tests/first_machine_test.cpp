#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "comms/com_ctrl.h"
#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/forms/registration.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "comms/tests/queue_fixture.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/get_comm_port.h"
#include "framework/forms/machine_maint.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/qt_pickers.h"
#include "framework/machine.h"
#include "framework/table_staging.h"
#include "models/sam1000/forms/registration.h"
#include "models/sam1000/model.h"
#include "platform/core/ports.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/serial/serial_devices.h"
#include "platform/ui/controls.h"
#include "shell/effector.h"
#include "shell/forms/main_menu.h"
#include "testsupport/modal_script.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"

extern char **environ;

namespace {

// The names of the comm ports the environment sets up (TILLHOST_COM<n>).
std::vector<std::string> firstMachineComVariables()
{
    std::vector<std::string> names;
    for (char **env = environ; env && *env; ++env) {
        const std::string entry(*env);
        if (entry.rfind("TILLHOST_COM", 0) == 0)
            names.push_back(entry.substr(0, entry.find('=')));
    }
    return names;
}

// Clicks the line of a list box that shows Text, as the mouse does.
void firstMachineClickLine(QWidget &Window, const char *List, const char *Text)
{
    auto *list = Window.findChild<QListWidget *>(List);
    ASSERT_NE(list, nullptr) << List;
    const QList<QListWidgetItem *> found = list->findItems(QString::fromLatin1(Text), Qt::MatchExactly);
    std::string lines;
    for (int row = 0; row < list->count(); ++row)
        lines += " | " + list->item(row)->text().toStdString();
    ASSERT_EQ(found.size(), 1) << Text << " among" << lines;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

void firstMachineRetype(QLineEdit *Edit, const char *Text)
{
    Edit->selectAll();
    Edit->del();
    QTest::keyClicks(Edit, Text);
}

// A new user's first machine: nothing in the environment or the registry
// names a port, and the register's line is a pseudo-terminal no device
// listing offers. The machine is added through the windows, its port typed
// into the port chooser, and a poll goes through it; the link runs on
// virtual time.
class FirstMachine : public queuetest::CommsTest {
protected:
    FirstMachine() : FirstMachine("5100") {}
    // A register of the model group (simreg's profile name).
    explicit FirstMachine(const char *Model)
        : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor(Model), 0)
    {
        for (const std::string &name : firstMachineComVariables())
            ::unsetenv(name.c_str());
        serial::SetSerialDeviceLister([] { return std::vector<serial::SerialDevice>{}; });
        previousPickers_ = SetPickers(&qtPickers_);
        RegisterCommsForms();
        shell::SetEffector(&effector_);
        SetSessionStarter(
            [this](tMachine &Machine, tHistoryEvent &Event) { return ctrl_.StartNewSessionHistory(Machine, Event); });
        reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1),
                       {std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01')});
    }
    ~FirstMachine() override
    {
        // As tillhost closes: the sessions with their links, then the poll
        // index they log into.
        SetSessionStarter({});
        ownedCtrl_.reset();
        FreeAllPolls();
        shell::SetEffector(nullptr);
        SetPickers(previousPickers_);
        serial::SetSerialDeviceLister({});
    }

    simreg::Register reg_;
    std::unique_ptr<TfmComCtrl> ownedCtrl_ = std::make_unique<TfmComCtrl>();
    TfmComCtrl &ctrl_ = *ownedCtrl_;
    TQtPickers qtPickers_;
    TPickers *previousPickers_ = nullptr;
    shell::TdmEffector effector_;
    testsupport::ModalScript script_;
};

TEST_F(FirstMachine, SetupMachinesAddMachineOnATypedDevicePathThenPollsThroughIt)
{
    ASSERT_TRUE(firstMachineComVariables().empty());
    const std::string path = reg_.DevicePath();
    std::vector<std::string> offered;
    std::string chosen;
    // The list's Add Machine runs the model picks and the machine form in
    // loops of their own, and returns with the machine added.
    std::vector<std::string> listed;
    script_.then("fmMachSelct", [&](QWidget &w) {
        w.findChild<QPushButton *>("btnAddMachine")->click();
        auto *list = w.findChild<QListWidget *>("MachineList");
        for (int row = 0; row < list->count(); ++row)
            listed.push_back(list->item(row)->text().toStdString());
        w.findChild<QPushButton *>("btnCancel")->click();
    });
    script_.then("fmEcrGet", [](QWidget &w) { firstMachineClickLine(w, "lbMfgGet", "Samsung"); });
    script_.then("fmEcrGet", [](QWidget &w) { firstMachineClickLine(w, "lbMfgGet", "5100"); });
    script_.then("fmEcrGet", [](QWidget &w) { firstMachineClickLine(w, "lbMfgGet", "3.7"); });
    script_.then("fmMachineMaint", [&](QWidget &w) {
        auto &form = static_cast<TfmMachineMaint &>(w);
        firstMachineRetype(form.edtMachineID, "Front");
        firstMachineRetype(form.edtProgramID, "Default");
        form.cbBaudRate->setCurrentText("9600");
        QTest::mouseClick(form.EdtComPort, Qt::LeftButton);
        chosen = ui::textOf(form.EdtComPort);
        form.btnSave->click();
    });
    script_.then("fmDeviceSelection", [&](QWidget &w) {
        auto &chooser = static_cast<TfmDeviceSelection &>(w);
        for (int i = 0; i < chooser.lvDevices->topLevelItemCount(); ++i)
            offered.push_back(chooser.lvDevices->topLevelItem(i)->text(0).toStdString());
        firstMachineRetype(chooser.edtDevicePath, path.c_str());
        chooser.btnOK->click();
    });
    {
        TfrmMainMenu frm;
        frm.findChild<QAction *>("Machines1")->trigger();
    }
    ASSERT_TRUE(script_.done());
    EXPECT_TRUE(offered.empty()) << "no device present, no port set up";
    EXPECT_EQ(listed, std::vector<std::string>{"Front"});
    EXPECT_EQ(chosen, "Direct to COM1");
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(plat::comPortDevice(1), path) << "kept in the registry";
    const std::unique_ptr<tMachine> front = machine("Front");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->CommPort, "Direct to COM1");

    queueReport("Front");
    HistoryManager().StartNextEvent("Direct to COM1");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ctrl_.SessionCount() == 0; }, 60000));
    const std::vector<std::string> history = storedIds("History");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(tHistory::StatusText(HistoryManager().LoadHistoryEvent(history.front())->Status), "Successful");
    OpenAllPolls();
    dmAllPolls()->tblAllPolls.Refresh();
    EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), 1);
    EXPECT_EQ(dmAllPolls()->tblAllPolls.FieldByName("Machine Id").AsString(), "Front");
    auto log = NewCommLogTable();
    log->Open();
    log->Last();
    const std::string entry = log->FieldByName("LogEntry").AsString();
    EXPECT_EQ(log->FieldByName("Result").AsString(), "Successful") << entry;
    EXPECT_NE(entry.find("Using Direct to COM1"), std::string::npos) << entry;
}

// A new shop's SAM1000 register: Communicate > Save Programs receives its
// WLUs alone, the register's "Memory & Version" coming with the session's
// logon; the WLU is edited in its window from Maintain, laid out on the
// item lines that logon read, and Communicate > Send Programs takes the edit
// to the register, in records of those lines.
class FirstSam1000 : public FirstMachine {
protected:
    FirstSam1000() : FirstMachine("1000") { RegisterSam1000Forms(); }

    using Row = std::vector<std::pair<const char *, db::Value>>;

    // The register's memory of the program: the records of each block the
    // family's class writes from Rows, less the head the register numbers.
    std::vector<std::string> registerMemory(tEcrPrg &Prg, const std::vector<Row> &Rows)
    {
        Prg.SetProgramID("Register");
        db::Table &table = Prg.OpenPrgTable();
        DeleteAllRows(table);
        for (const auto &row : Rows) {
            table.Append();
            for (const auto &[column, value] : row)
                table.FieldByName(column).SetValue(value);
            table.Post();
        }
        table.Close();
        const std::string file = "C:\\registerMemory.blk";
        Prg.PrgFlFromTbl(file, true);
        std::vector<std::string> memory;
        for (const std::string &block : ReadBlockFile(file).Blocks)
            memory.push_back(block.substr(kSendHead));
        return memory;
    }

    // Answers the windows of a Communicate command or of Maintain Programs:
    // the machine "Front", then the programs picked in the program list.
    void pickFrontAnd(std::vector<const char *> Programs, bool Several)
    {
        script_.then("fmMachSelct", [](QWidget &w) {
            firstMachineClickLine(w, "MachineList", "Front");
            w.findChild<QPushButton *>("btnSelect")->click();
        });
        script_.then("fmEcrPrgSlct", [Programs, Several](QWidget &w) {
            auto *list = w.findChild<QListWidget *>("lbPrgSlct");
            for (const char *program : Programs) {
                const QList<QListWidgetItem *> found = list->findItems(QString::fromLatin1(program), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << program;
                list->scrollToItem(found.first());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Several ? Qt::ControlModifier : Qt::NoModifier,
                                  list->visualItemRect(found.first()).center());
            }
            if (Several)
                w.findChild<QPushButton *>("Accept")->click();
        });
    }

    // Runs the menu command and the sessions it queues to their end, every
    // window the script answers answered.
    void command(TfrmMainMenu &Menu, const char *Item)
    {
        Menu.findChild<QAction *>(Item)->trigger();
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return ctrl_.SessionCount() == 0 && pendingIds().empty() && script_.done(); }, 120000))
            << Item;
    }

    static constexpr int kSendHead = 7;
};

TEST_F(FirstSam1000, SavesItsProgramsThenAWluEditedInItsWindowGoesToTheRegister)
{
    plat::setComPortDevice(1, reg_.DevicePath());
    {
        tMachine front;
        front.MachineId = "Front";
        front.CommPort = "Direct to COM1";
        front.ProgramID = "Front";
        front.SetEcr(CreateComponent<tEcrSam1000V388>(nullptr));
        OpenMachineFile();
        MachineFile()->SetCurrent(&front);
        MachineFile()->Insert();
    }
    // The register: 5 item lines a WLU, and two WLUs of two items each.
    const std::unique_ptr<tEcrSam1000V388> held(CreateComponent<tEcrSam1000V388>(nullptr));
    TSam1000MemoryParams sizes;
    sizes.LinesWLU = 5;
    held->SetMemoryParams(sizes);
    reg_.SetProgram(std::string(1, '\xF1'),
                    registerMemory(*held->FindPrg("tEcrPrgSam1000MemAlloc324"),
                                   {{{"Mode", "P"}, {"Version", "3.88"}, {"Digit Rpt Totals", 10},
                                     {"Digit Rpt Ctrs", 8}, {"Price Lvls", 5}, {"WLU", 200}, {"Lines WLU", 5}}}));
    const std::string wluKey(1, '\x39');
    const std::vector<std::string> wlusBefore =
        registerMemory(*held->FindPrg("tEcrPrgSam1000WLU"),
                       {{{"Number", 1}, {"Descriptor", "DRINKS"}, {"PLU", true}, {"Num of Items", 2},
                         {"Code01", 1001}, {"Code02", 1002}},
                        {{"Number", 2}, {"Descriptor", "SIDES"}, {"PLU", true}, {"Num of Items", 2},
                         {"Code01", 2001}, {"Code02", 2002}}});
    reg_.SetProgram(wluKey, wlusBefore);
    reg_.SetRecordSize(wluKey, 19 + 8 * 5, 1300 / (19 + 8 * 5));

    const auto cancel = [](QWidget &w) { w.findChild<QPushButton *>("btnCancel")->click(); };
    TfrmMainMenu menu;
    pickFrontAnd({"WLU"}, true);
    command(menu, "SavePrograms2");

    // Maintain: the WLU list, the first WLU's window, an item added, OK.
    std::vector<std::string> items;
    pickFrontAnd({"WLU"}, false);
    script_.then("frmEcrPrgMntSam1000WluGrd", [&](QWidget &w) {
        w.findChild<QPushButton *>("btnDetail")->click();
        TFrmEcrPrgMnt *detail = static_cast<TFrmEcrPrgMntGrd &>(w).DetailForm();
        ASSERT_NE(detail, nullptr);
        // Shown, the window comes up as the active one.
        QApplication::setActiveWindow(detail);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(detail->objectName(), "frmEcrPrgSam1000WLU");
        detail->findChild<QPushButton *>("btnAdd")->click();
        firstMachineRetype(detail->findChild<QLineEdit *>("edtCode"), "4711");
        detail->findChild<QPushButton *>("btnOKAdd")->click();
        auto *list = detail->findChild<QListWidget *>("lbxWLUItems");
        for (int row = 0; row < list->count(); ++row)
            items.push_back(list->item(row)->text().toStdString());
        detail->findChild<QPushButton *>("btnOK")->click();
        w.close();
    });
    script_.then("fmEcrPrgSlct", cancel);
    menu.findChild<QAction *>("MaintainPrograms1")->trigger();
    ASSERT_TRUE(script_.done());
    EXPECT_EQ(items, (std::vector<std::string>{"1001  Not Found", "1002  Not Found", "4711  Not Found"}));

    // The session offers another program once the WLU went.
    pickFrontAnd({"WLU"}, false);
    script_.then("fmEcrPrgSlct", cancel);
    command(menu, "SendAProgram1");

    EXPECT_TRUE(dialogs_.messages().empty());
    const std::vector<std::string> history = storedIds("History");
    ASSERT_EQ(history.size(), 2u);
    for (const std::string &id : history)
        EXPECT_EQ(tHistory::StatusText(HistoryManager().LoadHistoryEvent(id)->Status), "Successful") << id;
    // The first WLU's third line: a PLU (type bits 0) of code 4711, and its
    // count of items 3; the second WLU as it was.
    const std::vector<std::string> wlus = reg_.Program(wluKey);
    ASSERT_EQ(wlus.size(), 1u);
    ASSERT_EQ(wlus[0].size(), std::size_t(2 * 59));
    EXPECT_EQ(wlus[0].substr(0, 15), wlusBefore[0].substr(0, 15)) << "its descriptor and options";
    EXPECT_EQ(wlus[0].substr(15, 2), std::string("\x00\x03", 2));
    EXPECT_EQ(wlus[0].substr(19 + 2 * 8, 8), std::string("\x00\x00\x00\x00\x00\x00\x47\x11", 8));
    EXPECT_EQ(wlus[0].substr(19 + 3 * 8, 16), std::string(16, '\0'));
    EXPECT_EQ(wlus[0].substr(59), wlusBefore[0].substr(59));
}

} // namespace
