#pragma once

#include "framework/record_layout.h"

// The SAM650 report records: little-endian numbers, counts and totals in
// hundredths where scaled, 8-byte totals in the signed two-half form, PLU
// codes in the unsigned one, names as 12 zero-filled bytes.
namespace sam650 {

// 0 count (unscaled), 4 total: financial (its count coded), time, daily, clerk.
extern const TRecordLayout kFnclRptRecord;
// The financial count the class reads itself: whole, in hundredths on lines 1 to 3.
extern const TRecordLayout kFnclCountFields;
extern const TRecordLayout kCountTotalRptRecord;
// 0 count in hundredths, 4 total: group.
extern const TRecordLayout kGroupRptRecord;
// 0 PLU code, 8 count in hundredths, 12 total; from firmware 2.4 a name first.
extern const TRecordLayout kPluRptRecord;
extern const TRecordLayout kPlu024RptRecord;
// 0 PLU code, 8 count in hundredths; from firmware 2.4 a name first.
extern const TRecordLayout kStockRptRecord;
extern const TRecordLayout kStock024RptRecord;
// 0 table number, 4 clerk byte, 5 total (4 bytes); from firmware 2.3 the clerk's name first.
extern const TRecordLayout kOpenTableRptRecord;
extern const TRecordLayout kOpenTable023RptRecord;
// The group report from firmware 2.3: entries of 24 bytes (name, count,
// total), then the totals entry (unsigned count and total).
extern const TRecordLayout kGroupEntry;
extern const TRecordLayout kGroupTotalsEntry;
inline constexpr int kGroupEntryBytes = 24;
// The clerk's name record of the clerk report from firmware 2.3.
extern const TRecordLayout kClerkNameRecord;
// The clerk-time record's index byte, after the clock entries and the work time.
extern const TRecordLayout kClerkTimeIndexField;

} // namespace sam650
