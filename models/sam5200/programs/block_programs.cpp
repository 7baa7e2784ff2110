#include "models/sam5200/programs/programs.h"
#include "models/sam5200/programs/register_clock.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Bytes of a received 5215 block besides its record: the program base's, or the link's framing.
constexpr std::int32_t kAdnl = 5;
constexpr std::int32_t kLinkAdnl = 13;
// The record of a received block starts a byte further on than in a sent one.
constexpr std::int16_t kReceivedRecordAt = 3;

} // namespace

std::int16_t tEcrPrgSam5200TimeDateMisc::DateAt() { return 350; }
std::int16_t tEcrPrgSam5200MTimeDateMisc::DateAt() { return 1060; }

void tEcrPrgSam5200TimeDateMisc::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5200::BufFromRec(Buf, Table, Pos, Index);
    sam5200::RegisterClockToBuf(Buf, Pos + DateAt(), "DateTime", Table.FieldByName("Date").AsDateTime(),
                                Table.FieldByName("Time").AsDateTime());
}

void tEcrPrgSam5200TimeDateMisc::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                          std::int16_t Index)
{
    tEcrPrgSam5200::BufToRec(Table, Buf, Pos, Index);
    plat::TDateTime date = 0, time = 0;
    sam5200::RegisterClockFromBuf(Buf, Pos + DateAt(), date, time, [this](const std::string &Text) { ShowMessage(Text); });
    Table.FieldByName("Date").SetAsDateTime(date);
    Table.FieldByName("Time").SetAsDateTime(time);
}

void tEcrPrgSam5200TimeDateMisc::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    const std::int32_t size = GetPrgRecSize();
    // Any other length is the program base's: refused, or a block of no record.
    if (BlkLen != size + kAdnl && BlkLen != size + kLinkAdnl && RecsInThisBlock(BlkLen - kAdnl, size, 1) == 0)
        return;
    std::int16_t pos = kReceivedRecordAt;
    Table.Append();
    try {
        BufToRec(Table, Buf, pos, 0);
        Table.Post();
    } catch (...) {
        Table.Cancel();
        throw;
    }
}

void tEcrPrgSam5200DateTime::CreateDeflt(db::Table &Table)
{
    Table.Append();
    Table.FieldByName("Date").SetAsDateTime(0);
    Table.FieldByName("Time").SetAsDateTime(0);
    Table.Post();
}
