#pragma once

#include "framework/record_layout.h"
#include "platform/db/definitions.h"

// The guest-check records of the five firmware generations: 0 the first
// (174 bytes), 1 without the last three bytes (171), 2 with a 5-byte check
// number (175), 3 with a byte after the table number (176), 4 (of the
// 5-byte check number, without that byte) with the non-add number before
// the training byte (182).
namespace sam6500 {

TRecordLayout GuestCheckRecord(int Generation);
std::int16_t GuestCheckRecordSize(int Generation);
const db::TableDef &GuestCheckRptTable();

} // namespace sam6500
