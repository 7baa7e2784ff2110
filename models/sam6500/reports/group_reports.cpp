/*
 * Stores a group report as one row per group, with its count, total and name. Block 1 resets
 * RecBase and adds the placeholder row; each later block has its record size worked out first,
 * which selects the field widths that BufToRec uses. The records carry no group number, so it
 * comes from RecBase plus the position in the block. The programmed group table supplies the name
 * where the record has none, and decides whether the group adds to the total.
 */
#include <algorithm>

#include "models/sam6500/model.h"
#include "models/sam6500/reports/counted_blocks.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/currency.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam6500;

namespace {

struct TGroupLayout {
    std::int16_t RecSize;
    TPairWidthsOfBlock Widths;
};

// RecSize is the count and total widths, plus 12 where the record carries a name: 6 + 8 + 12 = 26.
// Each size in groupSizes needs an entry here, since BufToTbl uses the lookup result without
// testing it.
const TGroupLayout groupLayouts[] = {{12, {5, 7, false}}, {14, {6, 8, false}}, {24, {5, 7, true}}, {26, {6, 8, true}}};
const std::int16_t groupSizes[] = {12, 14, 24, 26};
constexpr std::uint8_t kGroupNameLen = 12;
// The bytes after the records of a later firmware's block whose byte 2 is 0.
constexpr std::int32_t kGroupTrailer = 15;

} // namespace

const char *sam6500::GroupPrgOf(const TComponent *Owner)
{
    // The cast also yields null for a null owner, which then gets the general name.
    return dynamic_cast<const tEcrSam6500V0237 *>(Owner) ? "tEcrPrgSamGroup237" : "tEcrPrgSamGroup";
}

std::int32_t tEcrRptSamGroup::RecordBlockLength(const TBlockBuf &) { return BlkLen; }

std::int32_t tEcrRptSamGrp025::RecordBlockLength(const TBlockBuf &Buf)
{
    // CountedRecordSize divides the remaining length by the count, so the trailer has to come off
    // first: two 12-byte records in a block of 52 bytes give (52 - 15 - 13) / 2 = 12.
    return Buf[2] == 0 ? BlkLen - kGroupTrailer : BlkLen;
}

std::string tEcrRptSamGrp025::GetTableName() { return "tEcrRptSamGroup"; }

void tEcrRptSamGroup::ResetTotals() { RecBase = 0; }

void tEcrRptSamGroup::SetSQLGroupList()
{
    tEcrRptSam::SetSQLGroupList();
    SQLGroupList = {"Number", "Name"};
}

void tEcrRptSamGroup::SetSQLFieldsList()
{
    tEcrRptSam::SetSQLFieldsList();
    SQLFieldsList = {"Number", "Name", "Count", "Total"};
}

void tEcrRptSamGroup::SetSQLSumFieldsList()
{
    tEcrRptSam::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Count", "Total"};
}

void tEcrRptSamGroup::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1) {
        RecBase = 0;
        BufToAllPoll(Table, Buf);
        AddPlaceholderRow(*this, Table);
        return;
    }
    const std::int32_t records = CountedRecords(Buf);
    const std::int16_t size = CountedRecordSize(*this, Buf, RecordBlockLength(Buf), groupSizes, std::max(records, 1));
    // Kept in a member because BufToRec takes its widths from it, so it must be set before the
    // loop.
    FLayout = std::find_if(std::begin(groupLayouts), std::end(groupLayouts),
                           [&](const TGroupLayout &l) { return l.RecSize == size; })
                  ->Widths;
    for (std::int32_t i = 0; i < records; ++i) {
        plat::Application::ProcessMessages();
        std::int16_t pos = std::int16_t(9 + i * size);
        StartRecordRow(*this, Table, i);
        BufToRec(Table, Buf, pos, std::int16_t(i));
        Table.Post();
    }
    RecBase += records;
}

std::vector<TTypedRule> tEcrRptSamGroup::PolledRules(const std::string &Column)
{
    static const TRecordField fields[] = {
        {0, kZ3PairWidths.Count, TRecordCodec::BcdSigned, "Count", 2, TRecordScale::Truncate},
        {kZ3PairWidths.Count, kZ3PairWidths.Total, TRecordCodec::BcdSigned, "Total", 2, TRecordScale::Truncate}};
    return LayoutRules({fields}, Column);
}

void tEcrRptSamGroup::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // RecBase still holds the count before this block: after ten groups in block 2, the first
    // record of block 3 is group 11.
    const std::int32_t number = RecBase + Index + 1;
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Number").SetAsInteger(number);
    Table.FieldByName("Count").SetAsFloat(Hundredths(BcdNumFromBuf(Buf, Pos, FLayout.Count, true)));
    Pos = std::int16_t(Pos + FLayout.Count);
    Table.FieldByName("Total").SetAsFloat(Hundredths(BcdNumFromBuf(Buf, Pos, FLayout.Total, true)));
    Pos = std::int16_t(Pos + FLayout.Total);
    db::Table *groups = ProgramTable(GroupPrgOf(Owner()));
    // Looked up even when the record carries a name, because "Add To Ttl" depends on it. Without
    // the table or the group, found is false: a record with no name becomes "Undefined", and the
    // group counts towards the total.
    const bool found = groups && groups->FindKey({db::Value(number)});
    std::string name;
    if (FLayout.HasName) {
        StrFromBuf(Buf, Pos, kGroupNameLen, name);
        std::erase(name, '~');
        Pos = std::int16_t(Pos + kGroupNameLen);
    } else {
        name = found ? groups->FieldByName("Descriptor").AsString() : "Undefined";
    }
    Table.FieldByName("Name").SetAsString(name);
    Table.FieldByName("Add To Ttl").SetAsBoolean(!(found && groups->FieldByName("NONAddToGrpTtl").AsBoolean()));
}
