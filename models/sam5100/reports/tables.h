#pragma once

#include "platform/db/definitions.h"

// The detail tables of the SAM5100 reports, column by column.
namespace sam5100 {

const db::TableDef &FinancialRptTable();
const db::TableDef &TimeRptTable();
const db::TableDef &PluRptTable();
const db::TableDef &ClerkRptTable();
const db::TableDef &DailyRptTable();
const db::TableDef &GroupRptTable();
const db::TableDef &OpenTblRptTable();
const db::TableDef &PluByGroupRptTable();

} // namespace sam5100
