/*
 * Holds what the SAM5100 reports share: the number format, the record size, the numbering of
 * records across blocks and the loop that makes rows of a block. BufToTbl drives it for each
 * block, adding the AllPolls row on the first and handing every record to the BufToRec of the
 * concrete class.
 */
#include "models/sam5100/reports/rpt_sam5100.h"

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5100/reports/records.h"
#include "models/sam5100/sam5100_format.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrRptSam5100, tEcrRptSam)

namespace {

constexpr int kAreaOption = 1;
constexpr int kModeOption = 5;
constexpr int kAreaByte = 5;

} // namespace

std::int64_t tEcrRptSam5100::BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    // Despite the name the bytes are binary; ReadRptRecord reaches this through the virtual call.
    return Sam5100RptNumFromBuf(Buf, Pos, Len, Signed);
}

std::int16_t tEcrRptSam5100::GetPrgRecSize()
{
    return GetIntOpt(kAreaOption) == 1 ? 12 : 8;
}

std::string tEcrRptSam5100::GetOptFrmClass() { return "TfmEcrRptOptSam5100"; }
std::int16_t tEcrRptSam5100::GetMaxRecsInBlk() { return kRecsInBlk; }

std::int32_t tEcrRptSam5100::RecordIndex(std::int16_t Index)
{
    // Index 4 of block 3 gives 2 * 15 + 4 = 34.
    return RecordsBefore(1, kRecsInBlk) + Index;
}

std::vector<TTypedRule> tEcrRptSam5100::PolledRules(const std::string &Column)
{
    // Follows the way the rows are filled: by layout where there is one, else through
    // ReadRptRecord.
    if (RptInfo() && !RptInfo()->Layout.empty())
        return tEcrRptSam::PolledRules(Column);
    return sam5100::RptRecordRules(Column);
}

void tEcrRptSam5100::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1)
        BufToAllPoll(Table, Buf);
    const std::int16_t recSize = GetPrgRecSize();
    const std::int32_t records = RecsInThisBlock(BlkLen, recSize, GetMaxRecsInBlk());
    for (std::int16_t index = 0; index < records; ++index) {
        // BufToRec takes the position by reference, so it is worked out afresh for each record.
        // With 12-byte records the third starts at 9 + 2 * 12 = 33.
        std::int16_t pos = std::int16_t(9 + index * recSize);
        Table.Append();
        BufToRec(Table, Buf, pos, index);
        Table.Post();
    }
}

void tEcrRptSam5100::BufToAllPoll(db::Table &, const TBlockBuf &Buf)
{
    FillAllPoll([&](db::Table &allPolls) {
        // Taken once, so both dates are equal.
        const plat::TDateTime now = plat::Now();
        allPolls.FieldByName("Poll Date").SetAsDateTime(now);
        allPolls.FieldByName("Ecr Date").SetAsDateTime(now);
        allPolls.FieldByName("Poll Type").SetAsString(GetIntOpt(kModeOption) != 0 ? "Z" : "X");
        const std::uint8_t area = Buf[kAreaByte];
        allPolls.FieldByName("Polled Area").SetAsString(area == 0 ? "AREA 1" : area == 1 ? "AREA 2" : "UNDEF");
        allPolls.FieldByName("Z Counter").SetAsInteger(0);
    });
}
