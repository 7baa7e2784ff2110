#pragma once

#include "framework/record_layout.h"

// The record layouts of the SAM5200 programs (offsets from a record's first byte).
namespace sam5200 {

extern const TRecordLayout kClerkRecord, kMClerkRecord, kGroupRecord, kMGroupRecord;
extern const TRecordLayout kFunctionKeysRecord, kMFunctionKeysRecord;
// The PLU records without their description and price, which the class writes.
extern const TRecordLayout kPluRecord, kMPluRecord;
extern const TRecordLayout kPluStockRecord, kMPluStockRecord;
extern const TRecordLayout kPrintRecord, kPrint24Record, kPrint27Record;
extern const TRecordLayout kSysRecord, kSys25Record, kSys46Record;
// The M tax record without its status byte, which the class writes.
extern const TRecordLayout kTaxRecord, kMTaxRecord;
extern const TRecordLayout kTimeDateMiscRecord, kMTimeDateMiscRecord;
extern const TRecordLayout kMacroRecord, kMixMatchRecord, kMMixMatchRecord;
extern const TRecordLayout kLogoDescrRecord, kLogoFinRecord, kMLogoFinRecord, kLogoClerkRecord, kMLogoClerkRecord;

} // namespace sam5200
