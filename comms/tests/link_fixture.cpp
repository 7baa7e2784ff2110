/*
 * Runs a Samsung link against a simulated register so that tests can look at both ends. start()
 * builds the register, the machine, the port and the link in that order, and relink() attaches the
 * link to them. Outcomes then collect in outcomes_ through a callback, while frames() and
 * nextFrame() read what the register heard. The destructor takes everything down in reverse
 * dependency order.
 */
#include "comms/tests/link_fixture.h"

#include <cctype>
#include <cstdlib>

#include "comms/registration.h"
#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/ecr_prg.h"
#include "framework/registration.h"
#include "models/sam5100/model.h"
#include "models/sam1000/model.h"
#include "models/sam5200/model.h"
#include "models/sam650/model.h"
#include "models/sam600/model.h"
#include "models/sam6500/model.h"
#include "platform/core/tasks.h"
#include "platform/db/aliases.h"
#include "testsupport/pump.h"

namespace commstest {

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

std::vector<std::string> ProgressTexts(const TProgressLog &Log)
{
    std::vector<std::string> out;
    for (const std::string &line : Log.Lines()) {
        // The text begins after the second space: in "10:15:00 AM Logon Failed" cut is 11, leaving
        // "Logon Failed". A timed line with fewer than two spaces yields an empty string.
        const std::size_t cut = line.find(' ', line.find(' ') + 1);
        const bool timed = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
        out.push_back(!timed ? line : line.substr(cut == std::string::npos ? line.size() : cut + 1));
    }
    return out;
}

LinkTest::LinkTest(testsupport::RootFolder folder) : root_(folder)
{
    // A function-local static runs the registrations once per process, however many fixtures are
    // built.
    static const bool registered = [] {
        RegisterFrameworkClasses();
        RegisterSam600Classes();
        RegisterSam5100Classes();
        RegisterSam650Classes();
        RegisterSam1000Classes();
        RegisterSam5200Classes();
        RegisterSam6500Classes();
        RegisterComms();
        return true;
    }();
    (void)registered;
    db::EnsureDataAlias();
}

LinkTest::~LinkTest()
{
    // A step the test left waiting ends before its link goes.
    plat::DrainTasks();
    // The link was given *machine_ by reference, and the extra programs were created on its ECR,
    // so both go before the machine.
    link_.reset();
    extraPrgs_.clear();
    machine_.reset();
    ::unsetenv("TILLHOST_COM1");
    CloseProgDatabase();
    CloseObjectDatabase();
}

void LinkTest::start(const std::string &ecrClass, const std::string &simModel)
{
    reg_ = std::make_unique<simreg::Register>(*simreg::profileFor(simModel), 0);
    ::setenv("TILLHOST_COM1", reg_->SlavePath().c_str(), 1);
    machine_ = std::make_unique<tMachine>();
    machine_->MachineId = "Till 1";
    machine_->BaudRate = 9600;
    machine_->StoreNumber = 1234;
    machine_->MachineNumber = 1;
    machine_->SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass(ecrClass), nullptr)));
    port_.Open("COM1");
    std::unique_ptr<TCommDm> dm = machine_->GetEcr()->CreateCommDm();
    link_.reset(dynamic_cast<TdmCommSam *>(dm.release()));
    ASSERT_TRUE(link_) << "the Samsung model makes a TdmCommSam";
    relink();
}

void LinkTest::relink()
{
    link_->CreateLink(*machine_, port_, 12,
                      {&receiver_, [this](std::uint8_t slot, tMpMessage m) { outcomes_.emplace_back(slot, m); }},
                      log_);
}

tEcrPrg &LinkTest::program(const std::string &className)
{
    // The model's own program is preferred; otherwise each call creates another object, kept in
    // extraPrgs_ so the reference lasts until teardown.
    if (tEcrPrg *p = machine_->GetEcr()->FindPrg(className))
        return *p;
    extraPrgs_.emplace_back(CreateComponent(FindStreamableClass(className), machine_->GetEcr()));
    return static_cast<tEcrPrg &>(*extraPrgs_.back());
}

std::vector<std::string> LinkTest::frames(std::size_t n)
{
    // The wait's result is ignored, so after a time-out the list may hold fewer than n frames.
    reg_->WaitFor([&](const std::vector<simreg::Event> &) { return reg_->FramesHeard().size() >= n; }, 2000);
    std::vector<std::string> out;
    for (const std::string &f : reg_->FramesHeard())
        out.push_back(hex(f));
    return out;
}

std::string LinkTest::nextFrame()
{
    const std::vector<std::string> all = frames(framesSeen_ + 1);
    framesSeen_ = all.size();
    // Frames between calls are skipped: with 2 seen and 4 heard, the fourth is returned.
    return all.empty() ? std::string() : all.back();
}

bool LinkTest::waitOutcomes(std::size_t n)
{
    // n is a total since the fixture began, since relink() keeps earlier outcomes.
    return testsupport::PumpUntil([&] { return outcomes_.size() >= n; });
}

} // namespace commstest
