#pragma once

#include "framework/record_layout.h"

// The records of the SAM6500 programs as field tables.
namespace sam6500 {

extern const TRecordLayout kGroupRecord;
extern const TRecordLayout kGroup237Record;
extern const TRecordLayout kCashierRecord;
// The PLU record but its price (half-even cents, or a sale price).
extern const TRecordLayout kPluRecord;
extern const TRecordLayout kAgeVerifRecord;
extern const TRecordLayout kNluRecord;
extern const TRecordLayout kCommOptionsRecord;
extern const TRecordLayout kCommPortRecord;
extern const TRecordLayout kLongDeviceRecord;
extern const TRecordLayout kShortDeviceRecord;
extern const TRecordLayout kTareRecord;
extern const TRecordLayout kGuestCheckRecord;
extern const TRecordLayout kGuestCheck028Record;
extern const TRecordLayout kGuestCheck205Record;
extern const TRecordLayout kGuestCheck223Record;
extern const TRecordLayout kStringReportRecord;
extern const TRecordLayout kStringReport205Record;
// A function key but its HALO.
extern const TRecordLayout kFunctionKeyRecord;
extern const TRecordLayout kMacroRecord;
// The time schedule's numbers; the times are converted in code.
extern const TRecordLayout kTimeScheduleRecord;
// The 30-byte print options but their inverted flags, and the ports that
// the 31- and 32-byte records add (each carried when the record reaches it).
extern const TRecordLayout kPrintRecord;
extern const TRecordLayout kPrintPorts;
extern const TRecordLayout kPModeRecord;
extern const TRecordLayout kPMode223Record;
extern const TRecordLayout kPMode231Record;
extern const TRecordLayout kSModeRecord;
extern const TRecordLayout kSMode223Record;
// The tax record; "Type" comes from the type byte's low bits on receipt.
extern const TRecordLayout kTaxRecord;

} // namespace sam6500
