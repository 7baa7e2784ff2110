/*
 * Declares the print-option and system-option layouts that the program class rows name; extern
 * gives these const objects external linkage, so the single definitions in option_records.cpp
 * serve the files that include this header.
 */
#pragma once

#include "framework/record_layout.h"

// The records of the Sam650 option programs, one per firmware step.
namespace sam650 {

extern const TRecordLayout kPrintRecord;
extern const TRecordLayout kPrint020Record;
extern const TRecordLayout kPrint023Record;
extern const TRecordLayout kPrint033Record;
extern const TRecordLayout kPrint043Record;
extern const TRecordLayout kPrint045Record;
extern const TRecordLayout kPrint070Record;
extern const TRecordLayout kPrint081Record;

extern const TRecordLayout kSystemRecord;
extern const TRecordLayout kSystem020Record;
extern const TRecordLayout kSystem027Record;
extern const TRecordLayout kSystem033Record;
extern const TRecordLayout kSystem070Record;
extern const TRecordLayout kSystem081Record;

} // namespace sam650
