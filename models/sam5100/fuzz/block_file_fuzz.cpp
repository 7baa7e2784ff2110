// The received-block fuzz pass of the SAM5100 family: its class list, its
// block framing and polls of either report area.
#include "framework/ecr_rpt.h"
#include "models/sam5100/model.h"
#include "testsupport/family/block_fuzz.h"

namespace {

// A block as the register sends it: DLE STX and a head with the block number
// and the area, the records, DLE ETX and two check bytes.
std::string received(int blkNum, int area, const std::string &records)
{
    return std::string({'\x10', '\x02', '\0', char(blkNum), '\0', char(area), '\0', '\0', '\0'}) + records +
           std::string("\x10\x03\x5A\xA5", 4);
}

// A polled report of either area: an empty header block, then full blocks.
std::vector<std::vector<std::string>> reportPolls(tEcrRpt &rpt)
{
    std::vector<std::vector<std::string>> polls;
    for (int area : {0, 1}) {
        rpt.SetIntOpt(1, area);
        const std::string full = PatternRecords(rpt.GetPrgRecSize(), 15);
        polls.push_back({received(1, area, ""), received(2, area, full), received(3, area, full.substr(0, 40))});
    }
    rpt.SetIntOpt(1, 0);
    return polls;
}

} // namespace

int main(int argc, char **argv)
{
    TFamilyFuzz family;
    family.List = &Sam5100ClassList();
    family.Register = RegisterSam5100Classes;
    family.ReceivedBlock = [](const std::string &Records, int BlkNum) { return received(BlkNum, 0, Records); };
    family.ReportPolls = reportPolls;
    return RunFamilyBlockFuzz(argc, argv, family);
}
