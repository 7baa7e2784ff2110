#include "models/sam650/fuzz/sam650_family_fuzz.h"

#include "models/sam650/programs/prg_sam650.h"
#include "models/sam650/reports/rpt_sam650.h"
#include "testsupport/family/block_fuzz.h"

namespace {

// A report block: DLE STX, the machine number's digits (12), the command,
// X mode area 1, the records a block holds; the records; DLE ETX and a check byte.
std::string reportBlock(int RecsPerBlk, const std::string &Records)
{
    std::string head(tEcrRptSam650::kHeadBytes, '\0');
    head[0] = '\x10';
    head[1] = '\x02';
    head[8] = 1;
    head[9] = 2;
    head[10] = 1;
    head[19] = char(RecsPerBlk);
    return head + Records + std::string("\x10\x03\x00", tEcrRptSam650::kTailBytes);
}

// A poll of three records a block: two full blocks and a shorter one.
std::vector<std::vector<std::string>> reportPolls(tEcrRpt &Rpt)
{
    auto &rpt = dynamic_cast<tEcrRptSam650 &>(Rpt);
    const int perBlk = 3;
    rpt.RecsPerBlk = perBlk;
    const std::string full = PatternRecords(rpt.GetPrgRecSize(), rpt.GetMaxRecsInBlk());
    const std::string one = PatternRecords(rpt.GetPrgRecSize(), 1);
    rpt.RecsPerBlk = 0;
    return {{reportBlock(perBlk, full), reportBlock(perBlk, full), reportBlock(perBlk, one)}};
}

} // namespace

int RunSam650FamilyFuzz(int argc, char **argv, const TFamilyClassList &List, void (*Register)())
{
    TFamilyFuzz family;
    family.List = &List;
    family.OncePerClass = true;
    family.Register = Register;
    // The register's frame head, the data as a send block lays it out, its tail.
    family.ReceivedBlock = [](const std::string &Data, int BlkNum) {
        std::string block(tEcrPrgSam650::kHeadBytes - tEcrPrgSam650::kCountBytes, '\0');
        block[0] = '\x10';
        block[1] = '\x02';
        block[3] = char(BlkNum);
        return block + Data + std::string("\x10\x03\x00", tEcrPrgSam650::kTailBytes);
    };
    family.ReportPolls = reportPolls;
    return RunFamilyBlockFuzz(argc, argv, family);
}
