/*
 * Sets up the SAM600 machines for tests and moves program data between tables, transfer files and
 * byte blocks. The constructor registers classes and prepares the database alias and work folder;
 * machines are then created by class name on first use and cached. send() writes a table out as
 * blocks, and receive() stores framed blocks back into it.
 */
#include "models/sam600/tests/sam600_fixture.h"

#include <stdexcept>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/component.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam650/model.h"
#include "models/sam650/tests/report_blocks.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/table.h"

namespace sam600test {

// Registration comes first because model() finds its classes by name.
Sam600Test::Sam600Test()
{
    RegisterFrameworkClasses();
    RegisterSam650Classes();
    RegisterSam600Classes();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work", 0700);
}

// Machines go before the shared files and databases they may use. The temporary root is a member,
// so it outlives this body and everything is closed while it still exists.
Sam600Test::~Sam600Test()
{
    models_.clear();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

tEcr &Sam600Test::model(const std::string &RomClass)
{
    auto &m = models_[RomClass];
    // The lookup leaves a null entry for a new name, so if creation throws, the next call tries
    // again.
    if (!m)
        m.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(RomClass), nullptr)));
    return *m;
}

tEcrPrg &Sam600Test::prg(const std::string &ClassName, const std::string &RomClass)
{
    if (tEcrPrg *p = model(RomClass).FindPrg(ClassName))
        return *p;
    throw std::runtime_error(RomClass + " has no program " + ClassName);
}

void Sam600Test::fillTable(tEcrPrg &Prg, const std::vector<Row> &Rows)
{
    familytest::fill(Prg.OpenPrgTable(), Rows);
    Prg.OpenPrgTable().Close();
}

std::vector<Snapshot> Sam600Test::rows(tEcrPrg &Prg)
{
    db::Table &t = Prg.OpenPrgTable();
    // The rows are copied out before the table closes.
    std::vector<Snapshot> out = familytest::snapshots(t);
    t.Close();
    return out;
}

std::vector<Bytes> Sam600Test::send(tEcrPrg &Prg)
{
    Prg.PrgFlFromTbl(file("send"), true);
    std::vector<Bytes> blocks;
    for (const std::string &b : ReadBlockFile(file("send")).Blocks)
        blocks.emplace_back(b.begin(), b.end());
    return blocks;
}

void Sam600Test::receive(tEcrPrg &Prg, const std::vector<std::string> &Frames)
{
    TBlockFileData data;
    data.Blocks = Frames;
    // Count must agree with the number of frames.
    data.Count = std::int32_t(Frames.size());
    WriteBlockFile(file("recv"), data);
    Prg.PrgFlToTbl(file("recv"));
}

std::string Sam600Test::framed(const Bytes &Data, int BlkNum)
{
    return sam650test::receivedBlock(Data, BlkNum);
}

} // namespace sam600test
