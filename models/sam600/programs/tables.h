#pragma once

#include "platform/db/definitions.h"

// The tables of the SAM600 programs that the SAM650 family has no table for.
namespace sam600 {

const db::TableDef &GroupTable();
const db::TableDef &MaxInfoTable();
const db::TableDef &ComOptTable();
const db::TableDef &PluTable();
// The changes-only work table: the PLU table's columns that travel.
const db::TableDef &PluChangesTable();
const db::TableDef &MixMatchTable();
const db::TableDef &System34Table();
const db::TableDef &LogoTable();

} // namespace sam600
