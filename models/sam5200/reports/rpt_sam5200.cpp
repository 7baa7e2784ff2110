#include "models/sam5200/reports/rpt_sam5200.h"

#include "framework/wire_codecs.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrRptSam5200, tEcrRptSam)

namespace {

constexpr int kAreaOption = 1;
constexpr int kModeOption = 5;

} // namespace

const TSam5200RptInfo *tEcrRptSam5200::Sam5200Info()
{
    // Every report row of the family is a TSam5200RptInfo.
    return static_cast<const TSam5200RptInfo *>(RptInfo());
}

std::int32_t tEcrRptSam5200::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    return tEcrFnct::RecsInThisBlock(Bytes, RecSize, MaxRecs);
}

std::int64_t tEcrRptSam5200::BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    CheckBufRange(Pos, Len);
    if (Len == 2 && Buf[Pos] == 0xFF && Buf[Pos + 1] == 0xFF)
        return 65535;
    return wire::BinFromBuf(Buf, Pos, Len, true, Signed);
}

std::int16_t tEcrRptSam5200::GetPrgRecSize()
{
    if (const TSam5200RptInfo *info = Sam5200Info())
        return info->RecSize;
    return GetIntOpt(kAreaOption) == 1 ? 12 : 8;
}

std::string tEcrRptSam5200::GetOptFrmClass() { return "TfmEcrRptOptSam5200"; }

std::int16_t tEcrRptSam5200::GetBlkAdnlBytes()
{
    const TSam5200RptInfo *info = Sam5200Info();
    return info ? info->AdnlBytes : 5;
}

std::int16_t tEcrRptSam5200::GetRecOffset()
{
    const TSam5200RptInfo *info = Sam5200Info();
    return info ? info->RecOffset : 0;
}

std::int16_t tEcrRptSam5200::GetMaxRecsInBlk()
{
    const TSam5200RptInfo *info = Sam5200Info();
    return info ? info->RecsInBlk : 1;
}

void tEcrRptSam5200::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1)
        BufToAllPoll(Table, Buf);
    const std::int32_t n = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    Table.Append();
    for (std::int16_t k = 0; k < n; ++k) {
        std::int16_t pos = std::int16_t(k * GetPrgRecSize() + GetRecOffset());
        BufToRec(Table, Buf, pos, k);
        if (k == n - 1)
            Table.Post();
    }
    if (n == 0)
        Table.Cancel();
}

void tEcrRptSam5200::BufToAllPoll(db::Table &, const TBlockBuf &)
{
    FillAllPoll([&](db::Table &allPolls) {
        const plat::TDateTime now = plat::Now();
        allPolls.FieldByName("Poll Date").SetAsDateTime(now);
        allPolls.FieldByName("Ecr Date").SetAsDateTime(now);
        allPolls.FieldByName("Poll Type").SetAsString(GetIntOpt(kModeOption) == 0 ? "X" : "Z");
        allPolls.FieldByName("Polled Area").SetAsString(GetIntOpt(kAreaOption) == 0 ? "AREA 1" : "AREA 2");
        allPolls.FieldByName("Z Counter").SetAsInteger(0);
    });
}
