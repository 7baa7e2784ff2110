#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/history.h"
#include "framework/form_registry.h"
#include "framework/pickers.h"
#include "platform/core/clock.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

class tActn;
class tMachine;

namespace queuetest {

using Bytes = std::vector<std::uint8_t>;
Bytes hex(const std::string &text);
std::string hexOf(const Bytes &bytes);
Bytes streamOf(const TObject *obj);
// A short string as a stream holds it: 0x06, its length, its bytes.
Bytes streamText(const std::string &s);
Bytes &operator+=(Bytes &a, const Bytes &b);

// Answers the machine, program and report picks from a script.
class ScriptedPickers : public TPickers {
public:
    ScriptedPickers();
    ~ScriptedPickers() override;

    std::string machine;               // MachineId to pick; empty cancels
    std::string program;               // program name to pick; empty cancels
    std::vector<std::string> programs; // several picks; empty cancels
    std::string report;                // report name to pick; empty cancels

    bool PickModel(const std::string &, const std::vector<std::string> &,
                   const std::function<void(int)> &) override { return false; }
    bool PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen) override;
    bool PickPrograms(int Mode, const std::vector<std::string> &Names, std::vector<std::string> &Chosen) override;
    bool PickReport(const std::vector<std::string> &Names, std::string &Chosen) override;
    void EditProgramIds(tEcr &, const std::string &) override {}
    bool MaintainMachine(tMachine &, int, const std::vector<std::string> &) override { return false; }
    tMachine *PickMachine(tMachineFile &File, int Mode) override;

private:
    TPickers *previous_;
};

// A session controller stand-in: records every session the queue starts
// (copies of the event and machine) and may refuse them.
struct FakeSessions {
    FakeSessions();
    ~FakeSessions();
    std::vector<std::unique_ptr<tHistoryEvent>> started;
    std::vector<std::string> machines;
    bool refuse = false;
    bool raise = false;
    std::vector<std::string> cancelled; // machines whose session was cancelled
    bool sessionRunning = false;
    // Runs inside every start and cancel, where a session's own waits
    // process messages.
    std::function<void()> pause;
};

// A test with its own system root, SAM5100 machines, scripted pickers and
// dialogs, a manual clock and a fake session controller; every class
// registered. The HistoryManager and the object files are freed afterwards.
class CommsTest : public ::testing::Test {
protected:
    // Timers: Virtual for tests that run sessions against simulated
    // registers, whose time-outs then run out only when no answer is on its way.
    explicit CommsTest(plat::ManualClock::Timers Timers = plat::ManualClock::Timers::Real);
    ~CommsTest() override;

    // Stores a machine of the model class (a SAM5100 when none) with the id
    // on the port (a dialing device's port dials DialStr).
    void addMachine(const std::string &Id, const std::string &Port, const std::string &DialStr = {},
                    const char *EcrClass = "tEcrSam510037");
    // A copy of the stored machine.
    std::unique_ptr<tMachine> machine(const std::string &Id);
    // How many rows the stored machine's program of the class holds.
    int programRows(const std::string &MachineId, const std::string &PrgClass);
    // A report action for the machine over its model's report of the class.
    std::unique_ptr<tActn> reportAction(const tMachine &Machine, const std::string &RptClass);
    // Queues an event of a report action on the machine, with a callback
    // that records its results in results_.
    std::string queueReport(const std::string &MachineId, const std::string &RptClass = "tEcrRptSam5100Financial");
    // Queues an event of the action on the machine, with the same callback.
    std::string queueActn(const tMachine &Machine, const tActn &Actn);
    // The same with a receive of the machine's program of the class.
    std::string queueReceive(const std::string &MachineId, const std::string &PrgClass);
    // The same with a send of the machine's program of the class.
    std::string queueSend(const std::string &MachineId, const std::string &PrgClass);
    std::vector<std::string> pendingIds();
    // A column of every row of the communication log.
    static std::vector<std::string> logged(const char *Field);
    // How many polls the poll index holds.
    static int storedPolls();
    // The ids stored in the Pending or History file, read with SQLite.
    std::vector<std::string> storedIds(const std::string &File);
    // The first bytes of the stored object of an id, read with SQLite.
    std::string storedObjectStart(const std::string &File, const std::string &Id, int Bytes = 4);

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    plat::ManualClock clock_;
    plat::Clock *previousClock_;
    ScriptedPickers pickers_;
    FakeSessions sessions_;
    std::vector<int> results_;

private:
    std::string queueProgram(TClass ActnClass, const std::string &MachineId, const std::string &PrgClass);
    // The SAM5100 report options form the test answers without a window.
    TOptionsForm sam5100Options_;
};

} // namespace queuetest
