// The received-block fuzz pass of the Sam650 family.
#include <algorithm>
#include <vector>

#include "models/sam650/model.h"
#include "models/sam650/programs/prg_sam650.h"
#include "testsupport/family/block_fuzz.h"

namespace {

// One ROM version for each list of programs and reports: versions that hold
// the same classes decode a received block the same way.
TFamilyClassList distinctRoms()
{
    static std::vector<TRomRow> roms;
    const TFamilyClassList &all = Sam650ClassList();
    for (const TRomRow &rom : all.Roms)
        if (std::none_of(roms.begin(), roms.end(), [&](const TRomRow &kept) {
                return std::ranges::equal(kept.Prgs, rom.Prgs) && std::ranges::equal(kept.Rpts, rom.Rpts);
            }))
            roms.push_back(rom);
    TFamilyClassList list = all;
    list.Roms = roms;
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    static const TFamilyClassList list = distinctRoms();
    TFamilyFuzz family;
    family.List = &list;
    family.Register = RegisterSam650Classes;
    // The register's frame head, the data as a send block lays it out, its tail.
    family.ReceivedBlock = [](const std::string &Data, int BlkNum) {
        std::string block(tEcrPrgSam650::kHeadBytes - tEcrPrgSam650::kCountBytes, '\0');
        block[0] = '\x10';
        block[1] = '\x02';
        block[3] = char(BlkNum);
        return block + Data + std::string("\x10\x03\x00", tEcrPrgSam650::kTailBytes);
    };
    return RunFamilyBlockFuzz(argc, argv, family);
}
