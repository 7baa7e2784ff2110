// The received-block fuzz pass of the Sam650 family.
#include "models/sam650/model.h"
#include "models/sam650/programs/prg_sam650.h"
#include "testsupport/family/block_fuzz.h"

int main(int argc, char **argv)
{
    TFamilyFuzz family;
    family.List = &Sam650ClassList();
    family.OncePerClass = true;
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
