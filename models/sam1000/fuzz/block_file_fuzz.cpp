// The received-block fuzz pass of the SAM1000 family.
#include "framework/ecr_rpt.h"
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
    // A register whose WLU holds 10 item lines, with 7-digit counts,
    // 10-digit totals, four product mix periods of three groups, 3 price
    // levels and 12 mix-and-match entries.
    family.LoggedOn = [](tEcr &Machine) {
        TSam1000MemoryParams params;
        params.LinesWLU = 10;
        params.DigitRptCtrs = 7;
        params.DigitRptTotals = 10;
        params.PMixTimePeriods = 4;
        params.PMixGroups = 3;
        params.PriceLvls = 3;
        params.NumMandM = 12;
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
    // A header block of a valid date, then a block of one patterned record
    // (a record size the report cannot tell without
    // a received memory program: 48 bytes).
    family.ReportPolls = [&family](tEcrRpt &Rpt) {
        std::string header(58 - 9, '\0');
        header[3] = '\x20';
        header[4] = '\x24';
        header[5] = header[6] = '\x01';
        std::int16_t size = 48;
        try {
            size = Rpt.GetPrgRecSize();
        } catch (const std::exception &) {
        }
        const std::string records = PatternRecords(size, 1);
        return std::vector<std::vector<std::string>>{
            {family.ReceivedBlock(header, 1), family.ReceivedBlock(records, 2)}};
    };
    return RunFamilyBlockFuzz(argc, argv, family);
}
