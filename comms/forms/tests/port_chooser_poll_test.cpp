/*
 * Checks that a machine set up by hand, with a device path typed into the port chooser, can be
 * polled through that path. The fixture removes configured ports and detected devices, so the
 * typed path is the only route to the simulated register. The test saves the machine through its
 * maintenance form, inserts it into the machine file, queues a report and starts it. It then pumps
 * events until the session ends and reads the outcome from the history, the stored polls and the
 * communications log.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "comms/com_ctrl.h"
#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "comms/tests/queue_fixture.h"
#include "framework/all_polls.h"
#include "framework/forms/get_comm_port.h"
#include "framework/forms/machine_maint.h"
#include "framework/machine.h"
#include "models/sam5100/model.h"
#include "platform/core/ports.h"
#include "platform/db/table.h"
#include "platform/serial/serial_devices.h"
#include "platform/ui/controls.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"
#include "testsupport/when_modal.h"

extern char **environ;

namespace queuetest {
namespace {

// The names of the comm ports the environment configures.
std::vector<std::string> comEnvironment()
{
    std::vector<std::string> names;
    for (char **env = environ; env && *env; ++env) {
        const std::string entry(*env);
        // rfind with position 0 matches only at the start of the entry; "TILLHOST_COM3=/dev/x"
        // yields "TILLHOST_COM3".
        if (entry.rfind("TILLHOST_COM", 0) == 0)
            names.push_back(entry.substr(0, entry.find('=')));
    }
    return names;
}

// A new user's first poll: the register's line is a pseudo-terminal that no
// setting names; the machine gets it through the port chooser.
class PortChooserPoll : public CommsTest {
protected:
    PortChooserPoll() : reg_(*simreg::profileFor("5100"), 0)
    {
        // The names are copies in a finished list, so unsetting variables here does not disturb a
        // walk over environ.
        for (const std::string &name : comEnvironment())
            ::unsetenv(name.c_str());
        serial::SetSerialDeviceLister([] { return std::vector<serial::SerialDevice>{}; });
        SetSessionStarter(
            [this](tMachine &Machine, tHistoryEvent &Event) { return ctrl_.StartNewSessionHistory(Machine, Event); });
        reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1),
                       {std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01')});
    }
    ~PortChooserPoll() override
    {
        FreeAllPolls();
        // The starter captures this fixture, so it is cleared before ctrl_ is destroyed.
        SetSessionStarter({});
        serial::SetSerialDeviceLister({});
    }

    static void type(QLineEdit *Edit, const char *Text)
    {
        Edit->selectAll();
        Edit->del();
        QTest::keyClicks(Edit, Text);
    }

    // Declared before ctrl_, so it is destroyed after it and the line outlives the controller.
    simreg::Register reg_;
    TfmComCtrl ctrl_;
};

TEST_F(PortChooserPoll, AMachineSavedOnATypedDevicePathPollsThroughIt)
{
    ASSERT_TRUE(comEnvironment().empty());
    tMachine machine;
    machine.SetEcr(CreateComponent<tEcrSam510037>(nullptr));
    {
        TfmMachineMaint form(machine, 1);
        form.Show();
        type(form.edtMachineID, "Front");
        type(form.edtProgramID, "Default");
        form.cbBaudRate->setCurrentText("9600");
        const std::string path = reg_.SlavePath();
        // Set up before the click below, because the chooser is modal and has to be answered while
        // it is open.
        whenModal<TfmDeviceSelection>([&path](TfmDeviceSelection *chooser) {
            chooser->edtDevicePath->setText(QString::fromStdString(path));
            chooser->btnOK->click();
        });
        QTest::mouseClick(form.EdtComPort, Qt::LeftButton);
        EXPECT_EQ(ui::textOf(form.EdtComPort), "Direct to COM1");
        form.btnSave->click();
        EXPECT_EQ(form.ModalResult(), plat::mrOk);
    }
    EXPECT_EQ(machine.CommPort, "Direct to COM1");
    EXPECT_EQ(plat::comPortDevice(1), reg_.SlavePath()) << "kept in the registry";
    OpenMachineFile();
    MachineFile()->SetCurrent(&machine);
    MachineFile()->Insert();

    // The report is queued by machine name, so the record must already be in the machine file.
    queueReport("Front");
    HistoryManager().StartNextEvent("Direct to COM1");
    // Zero also holds when no session ever started; the single history entry required below shows
    // that one ran.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ctrl_.SessionCount() == 0; }, 10000));
    const std::vector<std::string> history = storedIds("History");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(tHistory::StatusText(HistoryManager().LoadHistoryEvent(history.front())->Status), "Successful");
    OpenAllPolls();
    dmAllPolls()->tblAllPolls.Refresh();
    EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), 1);
    auto log = NewCommLogTable();
    log->Open();
    log->Last();
    EXPECT_NE(log->FieldByName("LogEntry").AsString().find("Using Direct to COM1"), std::string::npos);
}

} // namespace
} // namespace queuetest
