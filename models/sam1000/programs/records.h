#pragma once

#include "framework/record_layout.h"

// Six flags of one byte in the family's bit order 6, 5, 4, 2, 1, 0.
#define SAM1000_FLAGS6(At, A, B, Cc, D, E, F)                                                      \
    {At, 1, TRecordCodec::Bit, A, 6}, {At, 1, TRecordCodec::Bit, B, 5}, {At, 1, TRecordCodec::Bit, Cc, 4}, \
        {At, 1, TRecordCodec::Bit, D, 2}, {At, 1, TRecordCodec::Bit, E, 1}, {At, 1, TRecordCodec::Bit, F, 0}

// The records of the SAM1000 programs as field tables.
namespace sam1000 {

extern const TRecordLayout kAuthLevelsRecord;
extern const TRecordLayout kCashDrawerRecord;
extern const TRecordLayout kEndorsementRecord;
extern const TRecordLayout kCustomReportRecord;
extern const TRecordLayout kDetailRoutingRecord;
extern const TRecordLayout kEJournalRecord;
extern const TRecordLayout kEJournal50Record;
extern const TRecordLayout kEJrnlPrintRecord;
extern const TRecordLayout kEmployeeRecord;
extern const TRecordLayout kCardReadRecord;
extern const TRecordLayout kEmployeeGroupRecord;
extern const TRecordLayout kReportDefRecord;
extern const TRecordLayout kMessage17Record;
extern const TRecordLayout kMessage30Record;
extern const TRecordLayout kGenFunctionRecord;
extern const TRecordLayout kGroupRecord;
extern const TRecordLayout kAmbleMsgRecord;
extern const TRecordLayout kIngredientRecord;
extern const TRecordLayout kJobCodeRecord;
extern const TRecordLayout kNluRecord;
extern const TRecordLayout kKpKvOptionRecord;
extern const TRecordLayout kKvRoutingRecord;
extern const TRecordLayout kLevelOptionRecord;
extern const TRecordLayout kMacroRecord;
extern const TRecordLayout kMemAllocRecord;
extern const TRecordLayout kMemAlloc324Record;
extern const TRecordLayout kMemAllocSendRecord;
extern const TRecordLayout kMemAllocSend324Record;
extern const TRecordLayout kChkTableRecord;
extern const TRecordLayout kPayRateRecord;
extern const TRecordLayout kProdMixGroupRecord;
extern const TRecordLayout kProdMixPeriodRecord;
extern const TRecordLayout kReceiptRoutingRecord;
extern const TRecordLayout kShiftTimeRecord;
extern const TRecordLayout kPrintOptionRecord;
extern const TRecordLayout kReportOptionRecord;
extern const TRecordLayout kRptPrintOptionRecord;
extern const TRecordLayout kSModeOptionRecord;
extern const TRecordLayout kTaxRecord;
extern const TRecordLayout kTaxOptionRecord;
extern const TRecordLayout kPrinterDriverRecord;
extern const TRecordLayout kSerialPortRecord;
extern const TRecordLayout kRecipeRecord;
extern const TRecordLayout kTaLevelRecord;
extern const TRecordLayout kTaMacroRecord;
extern const TRecordLayout kTaStringReportRecord;
extern const TRecordLayout kStringReportRecord;
extern const TRecordLayout kSuperMacroRecord;
extern const TRecordLayout kSysDescriptorRecord;
extern const TRecordLayout kSysPrintConfigRecord;
extern const TRecordLayout kTareTableRecord;
extern const TRecordLayout kWluRecord;
extern const TRecordLayout kTimeKeepOptionRecord;
extern const TRecordLayout kTrackOptionRecord;
extern const TRecordLayout kTrainingOptionRecord;
extern const TRecordLayout kValidSubttlOptionRecord;
extern const TRecordLayout kValidMsgRecord;
extern const TRecordLayout kTimePeriodRecord;

} // namespace sam1000
