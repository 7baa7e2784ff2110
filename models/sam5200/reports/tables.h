#pragma once

#include "platform/db/definitions.h"

// The SAM5200 report tables: "Poll Id" first, one primary index over the leading fields.
namespace sam5200 {

const db::TableDef &FinancialRptTable();
const db::TableDef &ClerkRptTable();
const db::TableDef &MClerkRptTable();
const db::TableDef &GroupRptTable();
const db::TableDef &MGroupRptTable();
const db::TableDef &OpenTableRptTable();
const db::TableDef &MOpenTableRptTable();
const db::TableDef &PluRptTable();
const db::TableDef &MPluRptTable();
const db::TableDef &PluByGroupRptTable();
const db::TableDef &MPluByGroupRptTable();
const db::TableDef &PluStockRptTable();
const db::TableDef &MPluStockRptTable();
const db::TableDef &DayRptTable();
const db::TableDef &TimeRptTable();

// The stems of the clerk report's 70 lines: line n's columns are its stem
// followed by " Cnt" and " Amt".
extern const char *const kClerkLineStems[70];

} // namespace sam5200
