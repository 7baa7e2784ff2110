#pragma once

#include "framework/record_layout.h"

// The records of the Sam650 programs as field tables.
namespace sam650 {

extern const TRecordLayout kPluRecord;
extern const TRecordLayout kClerkRecord;
extern const TRecordLayout kGroupRecord;
extern const TRecordLayout kGroup020Record;
extern const TRecordLayout kStockRecord;
extern const TRecordLayout kTaxRecord;
extern const TRecordLayout kTax058Record;
extern const TRecordLayout kRTaxRecord;

} // namespace sam650
