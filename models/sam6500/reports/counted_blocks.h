#pragma once

#include <cstdint>
#include <span>

#include "framework/samsung.h"

// Data blocks that announce their record count (bytes 7 and 8, a signed
// 16-bit little-endian number) and whose record size follows from their
// length: the PLU, group, cashier and clerk time reports. Their header
// block leaves one row holding only "Poll Id", which the first record of
// block 2 fills.
namespace sam6500 {

// The record size of the data block in hand, of BlkLen bytes with its
// framing: (BlkLen - 13) / count, one of Sizes. ERecMismatch, nothing read,
// for a count of 0 or less, records that do not fill the block exactly,
// more than MaxRecs records or a size not listed.
std::int16_t CountedRecordSize(tEcrRptSam &Rpt, const TBlockBuf &Buf, std::int32_t BlkLen,
                               std::span<const std::int16_t> Sizes, std::int32_t MaxRecs);
// A money column's value from its count of hundredths.
double Hundredths(std::int64_t Value);
// The number of records of that block.
std::int32_t CountedRecords(const TBlockBuf &Buf);

// Block 1: the placeholder row of the poll.
void AddPlaceholderRow(tEcrRptSam &Rpt, db::Table &Table);
// The row record Index of the block in hand goes to: the placeholder for the
// first record of block 2, else a new row.
void StartRecordRow(tEcrRptSam &Rpt, db::Table &Table, std::int32_t Index);

} // namespace sam6500
