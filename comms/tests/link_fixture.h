#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comms/comm_sam.h"
#include "framework/machine.h"
#include "platform/serial/com_port.h"
#include "testsupport/simreg/register.h"
#include "testsupport/temp_root.h"
#include "testsupport/virtual_time.h"

namespace commstest {

std::string bytes(std::initializer_list<int> values);
// The text of each progress line without the time in front (a line appended
// to an empty one has none).
std::vector<std::string> ProgressTexts(const TProgressLog &Log);
using simreg::hex;
using simreg::unhex;

// A Samsung link on COM1 wired to a simulated register of the model's group,
// with a machine of the given model class (store 1234, machine 1) and a
// receiver that collects the outcomes. Time is a manual clock with virtual
// timers: a time-out runs out only when no answer is on its way.
class LinkTest : public ::testing::Test {
protected:
    explicit LinkTest(testsupport::RootFolder folder = testsupport::RootFolder::Accented);
    ~LinkTest() override;

    // ecrClass: "tEcrSam510037", "tEcrSam6500V0237", "tEcrSam1000V388", "tEcrSam650", "tEcrSam521520" ...
    // simModel: the register's row ("5100", "6500", "1000", "650", "5200").
    void start(const std::string &ecrClass, const std::string &simModel);
    // CreateLink again (after the machine changed).
    void relink();
    // A program object of the class owned by the model (the model's own when it has one).
    tEcrPrg &program(const std::string &className);
    // Waits until the register has heard n frames; returns them as hex.
    std::vector<std::string> frames(std::size_t n);
    // Waits for the register to hear more frames than before and returns the last one.
    std::string nextFrame();
    // Delivers events until n outcomes came (or a while passed).
    bool waitOutcomes(std::size_t n);

    testsupport::VirtualTime clock_;
    testsupport::TempRoot root_;
    std::unique_ptr<simreg::Register> reg_;
    serial::ComPort port_;
    std::unique_ptr<tMachine> machine_;
    TProgressLog log_;
    QObject receiver_;
    std::vector<std::pair<int, tMpMessage>> outcomes_;
    std::unique_ptr<TdmCommSam> link_;
    std::vector<std::unique_ptr<TComponent>> extraPrgs_;
    std::size_t framesSeen_ = 0;
};

} // namespace commstest
