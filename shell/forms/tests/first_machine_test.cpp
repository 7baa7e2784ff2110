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
#include "framework/forms/get_comm_port.h"
#include "framework/forms/machine_maint.h"
#include "framework/forms/qt_pickers.h"
#include "framework/machine.h"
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
    FirstMachine() : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor("5100"), 0)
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

} // namespace
