/*
 * Works out how many records a data block holds and how long each one is, and picks the table row
 * for each record. The size is derived from the block's length and its announced count, and is
 * checked before the caller reads a record. Block 1 leaves a placeholder row, which the first
 * record of block 2 takes over so that it does not remain beside the real rows.
 */
#include "models/sam6500/reports/counted_blocks.h"

#include <algorithm>

#include "framework/ecr_fnct.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam6500 {

namespace {

// Block head and trailer around the records.
constexpr std::int32_t kFraming = 13;

std::string sizesText(std::span<const std::int16_t> Sizes)
{
    std::string text;
    for (std::size_t i = 0; i < Sizes.size(); ++i)
        text += (i == 0 ? "" : i + 1 == Sizes.size() ? " or " : ", ") + std::to_string(Sizes[i]);
    return text;
}

} // namespace

double Hundredths(std::int64_t Value)
{
    return plat::Currency::FromUnits(Value, 2).ToDouble();
}

std::int32_t CountedRecords(const TBlockBuf &Buf)
{
    // The cast makes the count signed: bytes FF FF give -1, not 65535, and CountedRecordSize then
    // refuses the block.
    return std::int16_t(Buf[7] | (Buf[8] << 8));
}

std::int16_t CountedRecordSize(tEcrRptSam &Rpt, const TBlockBuf &Buf, std::int32_t BlkLen,
                               std::span<const std::int16_t> Sizes, std::int32_t MaxRecs)
{
    const std::int32_t bytes = BlkLen - kFraming;
    const std::int32_t records = CountedRecords(Buf);
    if (records <= 0)
        throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(bytes) + " bytes for " +
                           std::to_string(records) + " records");
    // The division drops a remainder, so the product is compared with the length below: 123 bytes
    // for 2 records give 61, but 2 * 61 is 122 and the block is refused.
    const std::int32_t size = bytes / records;
    if (std::find(Sizes.begin(), Sizes.end(), size) == Sizes.end())
        throw ERecMismatch("Record Size Mismatch, got: " + std::to_string(size) + "\r  expecting: " +
                           sizesText(Sizes));
    // Called for its check against MaxRecs; its result is not used.
    Rpt.RecsInThisBlock(BlkLen, size, MaxRecs);
    if (size * records != bytes)
        throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(bytes) + "\r  expecting: " +
                           std::to_string(size * records));
    return std::int16_t(size);
}

void AddPlaceholderRow(tEcrRptSam &Rpt, db::Table &Table)
{
    Table.Append();
    Table.FieldByName("Poll Id").SetAsInteger(Rpt.PollId);
    Table.Post();
}

void StartRecordRow(tEcrRptSam &Rpt, db::Table &Table, std::int32_t Index)
{
    // On both paths the row stays open, and the caller fills and posts it.
    if (Rpt.BlkNum == 2 && Index == 0 && Table.Locate("Poll Id", {db::Value(Rpt.PollId)})) {
        Table.Edit();
        return;
    }
    Table.Append();
    Table.FieldByName("Poll Id").SetAsInteger(Rpt.PollId);
}

} // namespace sam6500
