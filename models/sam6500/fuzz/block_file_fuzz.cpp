// The received-block fuzz pass of the SAM6500 family.
#include "models/sam6500/model.h"
#include "models/sam6500/tests/framing.h"
#include "testsupport/family/block_fuzz.h"

int main(int argc, char **argv)
{
    TFamilyFuzz family;
    family.List = &Sam6500ClassList();
    family.OncePerClass = true;
    family.Register = RegisterSam6500Classes;
    family.ReceivedBlock = [](const std::string &Data, int BlkNum) { return sam6500test::ReceivedFrame(Data, BlkNum); };
    return RunFamilyBlockFuzz(argc, argv, family);
}
