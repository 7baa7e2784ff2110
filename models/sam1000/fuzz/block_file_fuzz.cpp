// The received-block fuzz pass of the Sam1000 family.
#include "models/sam1000/model.h"
#include "models/sam1000/programs/prg_sam1000.h"
#include "testsupport/family/block_fuzz.h"

int main(int argc, char **argv)
{
    TFamilyFuzz family;
    family.List = &Sam1000ClassList();
    family.Register = RegisterSam1000Classes;
    family.ReceivedBlock = [](const std::string &Records, int BlkNum) {
        std::string block(tEcrPrgSam1000::kHeadBytes, '\0');
        block[3] = char(BlkNum);
        return block + Records + std::string(tEcrPrgSam1000::kTailBytes, '\0');
    };
    return RunFamilyBlockFuzz(argc, argv, family);
}
