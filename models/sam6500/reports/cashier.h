#pragma once

#include "platform/db/definitions.h"

namespace sam6500 {

// "Poll ID", "Memory Number", "Name", the main section's columns, then
// "GroupN", "GroupN Count", "GroupN Total" for the 20 groups.
const db::TableDef &CashierRptTable();

} // namespace sam6500
