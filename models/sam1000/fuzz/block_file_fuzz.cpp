// The received-block fuzz pass of the SAM1000 family.
#include "models/sam1000/model.h"
#include "models/sam1000/programs/prg_sam1000.h"
#include "testsupport/family/block_fuzz.h"

int main(int argc, char **argv)
{
    TFamilyFuzz family;
    family.List = &Sam1000ClassList();
    // No class decodes its records by the firmware it belongs to.
    family.OncePerClass = true;
    family.Register = RegisterSam1000Classes;
    // A register whose WLU holds 10 item lines.
    family.LoggedOn = [](tEcr &Machine) {
        TSam1000MemoryParams params;
        params.LinesWLU = 10;
        dynamic_cast<tEcrSam1000 &>(Machine).SetMemoryParams(params);
    };
    // DLE STX and the register's head (the block number in BCD), the records, DLE ETX and the check.
    family.ReceivedBlock = [](const std::string &Records, int BlkNum) {
        std::string block(tEcrPrgSam1000::kHeadBytes, '\0');
        block[0] = '\x10';
        block[1] = '\x02';
        block[3] = char((BlkNum / 10 % 10) << 4 | BlkNum % 10);
        return block + Records + std::string("\x10\x03\x00\x00", tEcrPrgSam1000::kTailBytes);
    };
    return RunFamilyBlockFuzz(argc, argv, family);
}
