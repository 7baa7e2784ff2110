/*
 * Gives a simulated register the programs and the memory-allocation record of a SAM6500.
 * LoadSam6500Memory has each two-way program class write its table to a scratch file, reads the
 * blocks back into the register and then limits it to the keys from Sam6500ProgramKeys. The record
 * under key 67 is set separately.
 */
#include "testsupport/simreg/sam6500_memory.h"

#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"

namespace simreg {

namespace {

constexpr char kMemoryKey = 67;

// Digits of Value as packed BCD in Bytes bytes, the most significant first.
std::string bcd(int Value, int Bytes)
{
    std::string out(std::size_t(Bytes), '\0');
    for (int i = Bytes - 1; i >= 0; --i) {
        // Each pass takes two digits, so 237 in 2 bytes gives 02 37; digits beyond the field are
        // dropped.
        out[std::size_t(i)] = char((Value / 10 % 10) << 4 | Value % 10);
        Value /= 100;
    }
    return out;
}

} // namespace

std::string Sam6500MemoryBytes(const Sam6500MemoryRecord &R)
{
    std::string out = bcd(R.Version, 2) + bcd(R.Month, 1) + bcd(R.Day, 1) + bcd(R.Year, 1);
    for (int count : {R.CashiersReserved, R.CashiersAssigned, R.PLUsReserved, R.PLUsAssigned, R.ChecksReserved,
                      R.ChecksAssigned})
        out += bcd(count, 3);
    out += bcd(R.MemorySize, 2);
    for (bool flag : {R.Z3Allocated, R.GroupByCashier, R.TimePeriods48})
        out += char(flag ? 1 : 0);
    return out + std::string(10, '\0');
}

void SetSam6500MemoryRecord(Register &Reg, const std::optional<Sam6500MemoryRecord> &Record)
{
    // Without a record the program still has one block, an empty one.
    Reg.SetProgram(std::string(1, kMemoryKey), {Record ? Sam6500MemoryBytes(*Record) : std::string()});
}

std::set<std::string> Sam6500ProgramKeys(tEcr &Rom)
{
    std::set<std::string> keys{std::string(1, kMemoryKey)};
    // Programs are numbered from 1, so the last index is PrgCount itself.
    for (int i = 1; i <= Rom.PrgCount(); ++i)
        if (Rom.Prg(i)->PrgCapSet() & (EcrPrgSend | EcrPrgReceive))
            keys.insert(std::string(1, char(Rom.Prg(i)->PrgCode())));
    return keys;
}

void LoadSam6500Memory(Register &Reg, tEcr &Rom, const std::string &Scratch)
{
    for (int i = 1; i <= Rom.PrgCount(); ++i) {
        tEcrPrg &prg = *Rom.Prg(i);
        // Send-only programs (the date and time, the changes-only PLU) leave nothing to read back.
        const tEcrPrgCapSet caps = prg.PrgCapSet();
        if (!(caps & EcrPrgSend) || !(caps & EcrPrgReceive))
            continue;
        prg.PrgFlFromTbl(Scratch, true);
        std::vector<std::string> blocks;
        // Scratch is reused by the next program, so its blocks must be read here. A block shorter
        // than 7 bytes makes substr throw.
        for (const std::string &block : ReadBlockFile(Scratch).Blocks)
            blocks.push_back(block.substr(7));
        Reg.SetProgram(std::string(1, char(prg.PrgCode())), std::move(blocks));
    }
    Reg.HoldOnly(Sam6500ProgramKeys(Rom));
}

} // namespace simreg
