/*
 * Decodes the PLU blocks of a poll into rows of the report table. Block 1 goes to BufToAllPoll and
 * a placeholder row; in later blocks the measured record size picks the field widths and tells
 * whether a descriptor is in the record. A row is started, filled in the record's byte order,
 * completed by the virtual LookupPlu and then posted. The report by group changes only that
 * lookup, which adds the linked group from the PLU program's table.
 */
#include <algorithm>
#include <cmath>

#include "models/sam6500/reports/counted_blocks.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/currency.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam6500;

namespace {

struct TPluLayout {
    std::int16_t RecSize;
    std::uint8_t Count;    // count, promo and waste
    std::uint8_t Amount;
    bool Desc;
};

// Each size is the sum of its fields: 7 number bytes, three counts and one amount, so 7 + 3 * 4 +
// 6 = 25 and 7 + 3 * 5 + 7 = 29. The descriptor's 12 bytes make them 37 and 41.
const TPluLayout pluLayouts[] = {{25, 4, 6, false}, {29, 5, 7, false}, {37, 4, 6, true}, {41, 5, 7, true}};
// A size listed here needs its row in pluLayouts: BufToTbl finds the layout by this size and has
// no fallback.
const std::int16_t pluSizes[] = {25, 29, 37, 41};
constexpr std::int32_t kMaxPlusInBlock = 52;
constexpr std::uint8_t kNumberLen = 7;
constexpr std::uint8_t kDescLen = 12;
constexpr const char *kPluPrg = "tEcrPrgSamPLU";

// Promo and waste are whole numbers in their columns: hundredths rounded, halves to even.
std::int64_t roundedHundredths(std::int64_t Value)
{
    // 250 becomes 2 and 350 becomes 4 under the default rounding mode.
    return std::int64_t(std::nearbyint(double(Value) / 100.0));
}

} // namespace

// Promo and waste are kept as the whole numbers of their hundredths.
std::vector<TTypedRule> tEcrRptSamPLU::PolledRules(const std::string &Column)
{
    // The offsets are those of the 29-byte record, each the sum of the widths before it: 7, 5, 7,
    // 5 and 5.
    static const TRecordField fields[] = {{0, kNumberLen, TRecordCodec::Bcd, "Number"},
                                          {7, 5, TRecordCodec::BcdSigned, "Count", 2, TRecordScale::Truncate},
                                          {12, 7, TRecordCodec::BcdSigned, "Amount", 2, TRecordScale::Truncate},
                                          {19, 5, TRecordCodec::BcdSigned, "Promo", 2, TRecordScale::Truncate},
                                          {24, 5, TRecordCodec::BcdSigned, "Waste", 2, TRecordScale::Truncate}};
    return LayoutRules({fields}, Column);
}

void tEcrRptSamPLU::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1) {
        BufToAllPoll(Table, Buf);
        AddPlaceholderRow(*this, Table);
        return;
    }
    const std::int16_t size = CountedRecordSize(*this, Buf, BlkLen, pluSizes, kMaxPlusInBlock);
    const TPluLayout &layout = *std::find_if(std::begin(pluLayouts), std::end(pluLayouts),
                                             [&](const TPluLayout &l) { return l.RecSize == size; });
    const std::int32_t records = CountedRecords(Buf);
    for (std::int32_t i = 0; i < records; ++i) {
        plat::Application::ProcessMessages();
        // Records start at byte 9 without gaps: with 29-byte records, record 2 starts at 9 + 2 *
        // 29 = 67.
        std::int32_t pos = 9 + i * size;
        StartRecordRow(*this, Table, i);
        const std::int64_t number = BcdNumFromBuf(Buf, pos, kNumberLen, false);
        pos += kNumberLen;
        Table.FieldByName("Number").SetAsFloat(double(number));
        Table.FieldByName("Count").SetAsFloat(Hundredths(BcdNumFromBuf(Buf, pos, layout.Count, true)));
        pos += layout.Count;
        Table.FieldByName("Amount").SetAsFloat(Hundredths(BcdNumFromBuf(Buf, pos, layout.Amount, true)));
        pos += layout.Amount;
        Table.FieldByName("Promo").SetAsInteger(roundedHundredths(BcdNumFromBuf(Buf, pos, layout.Count, true)));
        pos += layout.Count;
        Table.FieldByName("Waste").SetAsInteger(roundedHundredths(BcdNumFromBuf(Buf, pos, layout.Count, true)));
        pos += layout.Count;
        if (layout.Desc) {
            std::string desc;
            StrFromBuf(Buf, pos, kDescLen, desc);
            std::erase(desc, '~');
            Table.FieldByName("Desc").SetAsString(desc);
        }
        // Runs before Post, while the row can still take the looked-up columns; a descriptor from
        // the record is kept by passing false.
        LookupPlu(Table, number, !layout.Desc);
        Table.Post();
    }
}

db::Table *tEcrRptSamPLU::PluRow(std::int64_t Number)
{
    db::Table *plus = ProgramTable(kPluPrg);
    // The program table is tested before the search, so a missing table and a missing PLU both
    // give nil and the callers write their defaults.
    return plus && plus->FindKey({db::Value(double(Number))}) ? plus : nullptr;
}

void tEcrRptSamPLU::LookupPlu(db::Table &Table, std::int64_t Number, bool WithDesc)
{
    if (!WithDesc)
        return;
    db::Table *plu = PluRow(Number);
    Table.FieldByName("Desc").SetAsString(plu ? plu->FieldByName("Descriptor").AsString() : "Undefined");
}

void tEcrRptSamPLUByGroup::LookupPlu(db::Table &Table, std::int64_t Number, bool WithDesc)
{
    // The row is looked up even when the record carried a descriptor, since the group is in no
    // record.
    db::Table *plu = PluRow(Number);
    Table.FieldByName("Group Number").SetAsInteger(plu ? plu->FieldByName("Link_Group_1").AsInteger() : 0);
    if (WithDesc)
        Table.FieldByName("Desc").SetAsString(plu ? plu->FieldByName("Descriptor").AsString() : "Undefined");
}
