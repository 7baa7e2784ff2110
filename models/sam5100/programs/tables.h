#pragma once

#include "platform/db/definitions.h"

// The table definitions of the SAM5100 programs, column by column.
namespace sam5100 {

const db::TableDef &PluTable();
const db::TableDef &PluDescTable();
const db::TableDef &CashierTable();
const db::TableDef &CashierDescTable();
const db::TableDef &FunctionKeyDescTable();
const db::TableDef &GroupsTable();
const db::TableDef &GroupDescTable();
const db::TableDef &LogoMessageTable();
const db::TableDef &KeyboardTable();
const db::TableDef &FunctionKeysTable();
// The soft-key and the opening program share it.
const db::TableDef &SoftKeyTable();
const db::TableDef &MacroTable();
const db::TableDef &SysOptionsTable();
const db::TableDef &TaxTable();

} // namespace sam5100
