#pragma once

#include "framework/record_layout.h"
#include "platform/db/definitions.h"

// The records and tables of the SAM1000 PLU group, mix and match, the
// keyboard and the option records of firmware 3.24 and later.
namespace sam1000 {

// The PLU record up to its prices (bytes 0 to 32); the prices follow, one
// per price level of the register, and are converted in code.
extern const TRecordLayout kPluRecord;
extern const TRecordLayout kNonPluRecord;
extern const TRecordLayout kPluStatusGrpRecord;
extern const TRecordLayout kPluStatusGrp047Record;
extern const TRecordLayout kPluStatusGrp324Record;
// The PLU code of a stock record; its count, as wide as the register's
// report counters, is converted in code.
extern const TRecordLayout kPluStockRecord;
extern const TRecordLayout kMandMRecord;
extern const TRecordLayout kPrintOption324Record;
extern const TRecordLayout kReportOption324Record;
extern const TRecordLayout kRptPrintOption324Record;
extern const TRecordLayout kRptPrintOption345Record;
extern const TRecordLayout kTaxOption324Record;
extern const TRecordLayout kSModeOption324Record;

const db::TableDef &PluTable();
const db::TableDef &NonPluTable();
// Both status-group generations before 3.24 keep this table, "Age Verf" included.
const db::TableDef &PluStatusGrpTable();
const db::TableDef &PluStatusGrp324Table();
const db::TableDef &PluStockTable();
// "TripLevel" and "Price" are refused above what the record's digits carry.
const db::TableDef &MandMTable();
const db::TableDef &KeyboardTable();
const db::TableDef &PrintOption324Table();
const db::TableDef &ReportOption324Table();
const db::TableDef &RptPrintOption324Table();
const db::TableDef &RptPrintOption345Table();
const db::TableDef &TaxOption324Table();
const db::TableDef &SModeOption324Table();

} // namespace sam1000
