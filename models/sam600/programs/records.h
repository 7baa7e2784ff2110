#pragma once

#include "framework/record_layout.h"

// The records of the SAM600 programs as field tables; the records the
// SAM650 shares are taken from its family (models/sam650/programs).
namespace sam600 {

extern const TRecordLayout kGroupRecord;
extern const TRecordLayout kMaxInfoRecord;
extern const TRecordLayout kComOptRecord;
extern const TRecordLayout kMixMatchRecord;
extern const TRecordLayout kLogoSlot;
extern const TRecordLayout kFunctionKeyLookUps;

// The 58-byte PLU record.
TRecordLayout PluRecord();

// The print and system options of each firmware step.
TRecordLayout PrintRecord();
TRecordLayout Print19Record();
TRecordLayout Print34Record();
TRecordLayout SystemRecord();
TRecordLayout System23Record();
TRecordLayout System34Record();

} // namespace sam600
