#pragma once

#include "platform/db/definitions.h"

// The tables of the Sam650 programs.
namespace sam650 {

const db::TableDef &PluTable();
// The changes-only work table: the PLU table's columns that travel.
const db::TableDef &PluChangesTable();
const db::TableDef &PluSaleTable();
const db::TableDef &ClerkTable();
// One definition for every group class: they share one file.
const db::TableDef &GroupTable();
const db::TableDef &StockTable();
const db::TableDef &BroadcastTable();
const db::TableDef &KeyboardTable();

} // namespace sam650
