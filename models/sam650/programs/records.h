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

// The slots of the composite parts and of the function keys (part_records.cpp).
extern const TRecordLayout kNluSlot;
extern const TRecordLayout kTareSlot;
extern const TRecordLayout kMacroSlot;
extern const TRecordLayout kMiscSlot;
extern const TRecordLayout kPortSlot;
extern const TRecordLayout kPort43Slot;
extern const TRecordLayout kProgramKeySlot;
extern const TRecordLayout kLookUpSlot;
extern const TRecordLayout kAgeSlot;
extern const TRecordLayout kLogo32Slot;
extern const TRecordLayout kLogo26Slot;
extern const TRecordLayout kDescriptorSlot;
extern const TRecordLayout kFunctionKeySlot;
// The two function look-ups at the end of the function-key record.
extern const TRecordLayout kFunctionKeyLookUps;

} // namespace sam650
