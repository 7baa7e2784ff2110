// The received-block fuzz pass of the SAM6500 family.
#include "framework/ecr_rpt.h"
#include "models/sam6500/model.h"
#include "models/sam6500/tests/framing.h"
#include "testsupport/family/block_fuzz.h"

namespace {

// A block: the 7 bytes of block head (bytes 5 and 6 the record count), then the records.
std::string block(const std::string &Records, int Count, int BlkNum)
{
    std::string head(7, '\0');
    head[5] = char(Count);
    return sam6500test::ReceivedFrame(head + Records, BlkNum);
}

} // namespace

int main(int argc, char **argv)
{
    TFamilyFuzz family;
    family.List = &Sam6500ClassList();
    family.OncePerClass = true;
    family.Register = RegisterSam6500Classes;
    family.ReceivedBlock = [](const std::string &Data, int BlkNum) { return sam6500test::ReceivedFrame(Data, BlkNum); };
    // A header block and two data blocks of one record each, of the class's
    // record size (a PLU record of 29 bytes where the blocks tell the size).
    family.ReportPolls = [](tEcrRpt &Rpt) {
        const int size = Rpt.GetPrgRecSize() > 0 ? Rpt.GetPrgRecSize() : 29;
        const std::string record = PatternRecords(size, 1);
        return std::vector<std::vector<std::string>>{
            {block(std::string(32, '\x01'), 0, 1), block(record, 1, 2), block(record, 1, 3)}};
    };
    return RunFamilyBlockFuzz(argc, argv, family);
}
