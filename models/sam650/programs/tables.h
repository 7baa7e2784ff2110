#pragma once

#include "platform/db/definitions.h"

// The tables of the Sam650 programs.
namespace sam650 {

const db::TableDef &PluTable();
// The changes-only work table: the PLU table's columns that travel.
const db::TableDef &PluChangesTable();
const db::TableDef &ClerkTable();
// One definition for every group class: they share one file.
const db::TableDef &GroupTable();
const db::TableDef &StockTable();
const db::TableDef &TaxTable();
const db::TableDef &Tax058Table();
const db::TableDef &RTaxTable();
const db::TableDef &BroadcastTable();
const db::TableDef &KeyboardTable();
// One definition for every firmware step of the option programs, each the
// union of the steps' fields: the steps share one file, and opening it with
// an earlier step's fields would drop the later ones.
const db::TableDef &PrintOptionsTable();
const db::TableDef &SystemOptionsTable();

// The composites and their parts, and the function keys (part_tables.cpp).
const db::TableDef &DtTmMiscTable();
const db::TableDef &NluTable();
const db::TableDef &TareTable();
const db::TableDef &MacroTable();
const db::TableDef &MiscTable();
const db::TableDef &PortTable();
const db::TableDef &Port43Table();
const db::TableDef &ProgramKeyTable();
const db::TableDef &LookUpTable();
const db::TableDef &AgeTable();
const db::TableDef &DtTmTable();
const db::TableDef &DescriptorsTable();
const db::TableDef &Logo32Table();
const db::TableDef &Logo26Table();
const db::TableDef &DescriptorTable();
const db::TableDef &FunctionKeyTable();

} // namespace sam650
