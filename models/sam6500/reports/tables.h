#pragma once

#include "platform/db/definitions.h"

// SAM6500 report tables beyond the pair reports: "Poll Id" first.
namespace sam6500 {

const db::TableDef &GrandTotalRptTable();
const db::TableDef &PluRptTable();
const db::TableDef &ClerkTimeRptTable();
const db::TableDef &GroupRptTable();
const db::TableDef &PluByGroupRptTable();

} // namespace sam6500
