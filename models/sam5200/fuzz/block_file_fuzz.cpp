// The received-block fuzz pass of the SAM5200 family.
#include "models/sam5200/model.h"
#include "models/sam5200/programs/prg_sam5200.h"
#include "testsupport/family/block_fuzz.h"

int main(int argc, char **argv)
{
    TFamilyFuzz family;
    family.List = &Sam5200ClassList();
    family.Register = RegisterSam5200Classes;
    family.OncePerClass = true;
    // The link hands a block as a send block lays it out (two head bytes and
    // the records) with three bytes after the records.
    family.ReceivedBlock = [](const std::string &Sent, int) { return Sent + std::string(3, '\0'); };
    return RunFamilyBlockFuzz(argc, argv, family);
}
