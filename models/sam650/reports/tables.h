#pragma once

#include "platform/db/definitions.h"

// The SAM650 report tables: "Poll Id" first, one primary index over the leading fields.
namespace sam650 {

const db::TableDef &FinancialRptTable();
const db::TableDef &TimeRptTable();
const db::TableDef &PluRptTable();
const db::TableDef &PluByGroupRptTable();
const db::TableDef &ClerkRptTable();
const db::TableDef &GroupRptTable();
const db::TableDef &DailyRptTable();
const db::TableDef &StockRptTable();
const db::TableDef &ClerkTimeRptTable();
const db::TableDef &OpenTableRptTable();

} // namespace sam650
