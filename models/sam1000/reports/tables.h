/*
 * Declares one accessor per report table, each returning a reference to a definition that is built
 * on first use and then kept for the rest of the program. Callers may hold on to the reference but
 * do not own the object, and a later call returns the same one.
 */
#pragma once

#include "platform/db/definitions.h"

// The SAM1000 report tables.
namespace sam1000 {

const db::TableDef &CheckTrackRptTable();
const db::TableDef &CustomRptTable();
const db::TableDef &DailyRptTable();
const db::TableDef &DayShiftRptTable();
const db::TableDef &EJRptTable();
const db::TableDef &EmployeeRptTable();
const db::TableDef &FinancialRptTable();
const db::TableDef &GroupRptTable();
const db::TableDef &GroupTimeRptTable();
const db::TableDef &GrandTotalRptTable();
const db::TableDef &GroupEmployeeRptTable();
const db::TableDef &InventoryRptTable();
const db::TableDef &NotFoundPluRptTable();
const db::TableDef &PluRptTable();
const db::TableDef &PluByGroupRptTable();
const db::TableDef &PluStockRptTable();
const db::TableDef &ProdMixRptTable();
const db::TableDef &ProjectionRptTable();
const db::TableDef &SalesLaborRptTable();
const db::TableDef &StationRptTable();
const db::TableDef &TimeKeepingRptTable();
const db::TableDef &TimePeriodRptTable();

} // namespace sam1000
