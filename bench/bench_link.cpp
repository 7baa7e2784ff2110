/*
 * Drives exchanges between one machine and a register on a serial port, and fills a simulated
 * register with the memory a logon reads. The classes must be registered before a link is made,
 * because its constructor finds the model by class name. The link's callback appends each outcome
 * to a list, and Run waits for that list to grow.
 */
#include "bench/bench_link.h"

#include "comms/registration.h"
#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/registration.h"
#include "models/sam1000/model.h"
#include "models/sam5100/model.h"
#include "models/sam5200/model.h"
#include "models/sam600/model.h"
#include "models/sam650/model.h"
#include "models/sam6500/model.h"
#include "platform/db/aliases.h"
#include "platform/db/table.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"

void RegisterBenchClasses()
{
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    RegisterSam650Classes();
    RegisterSam600Classes();
    RegisterSam5200Classes();
    RegisterSam6500Classes();
    RegisterSam1000Classes();
    RegisterComms();
    db::EnsureDataAlias();
}

BenchLink::BenchLink(const char *EcrClass, const std::string &Device)
{
    ::setenv("TILLHOST_COM1", Device.c_str(), 1);
    machine.MachineId = "Bench";
    machine.BaudRate = 9600;
    machine.StoreNumber = 1;
    machine.MachineNumber = 1;
    machine.SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass(EcrClass), nullptr)));
    port.Open("COM1");
    std::unique_ptr<TCommDm> made = machine.GetEcr()->CreateCommDm();
    dm.reset(dynamic_cast<TdmCommSam *>(made.release()));
    // The callback keeps this, so the object must stay at its address while dm lives.
    dm->CreateLink(machine, port, 1, {&receiver, [this](std::uint8_t, tMpMessage m) { outcomes.push_back(m); }},
                   log);
}

BenchLink::~BenchLink()
{
    dm.reset();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

tMpMessage BenchLink::Run(const std::function<void()> &Start, const std::function<bool()> &GiveUp)
{
    // Counted before Start, so an outcome that arrives while Start is still running also ends the
    // wait.
    const std::size_t before = outcomes.size();
    Start();
    testsupport::PumpUntil([&] { return outcomes.size() > before || (GiveUp && GiveUp()); }, 600000);
    return outcomes.size() > before ? outcomes.back() : MpmInitial;
}

void SetSam6500LogonMemory(simreg::Register &Reg)
{
    // The lengths are given because the second part holds zero bytes, at which a plain C string
    // would end. With the ten zeros added below, the block is 5 + 23 + 10 = 38 bytes.
    std::string memory("\x02\x37\x12\x25\x98", 5);
    memory += std::string("\x00\x01\x00\x00\x00\x42\x01\x00\x00\x00\x50\x00\x00\x02\x00\x00\x01\x99\x01\x28"
                          "\x00\x00\x01",
                          23);
    Reg.SetProgram("\x43", {memory + std::string(10, '\0')});
}

void SetSam1000LogonMemory(tEcrPrg &Mem, const testsupport::TableRow &Values, const std::string &Scratch,
                           simreg::Register &Reg)
{
    Mem.SetProgramID("Register");
    db::Table &table = Mem.OpenPrgTable();
    testsupport::FillTable(table, {Values});
    table.Close();
    Mem.PrgFlFromTbl(Scratch, true);
    // The register's memory holds the blocks without the seven bytes of the send's head.
    std::vector<std::string> blocks;
    // A block of 40 bytes leaves 33; one shorter than seven would make substr throw.
    for (const std::string &block : ReadBlockFile(Scratch).Blocks)
        blocks.push_back(block.substr(7));
    Reg.SetProgram(std::string(1, '\xF1'), blocks);
}
