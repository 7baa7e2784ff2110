#pragma once

#include "platform/db/definitions.h"

// The tables of the SAM6500 programs. A table file shared by firmware
// variants has one definition, the union of the variants' columns, so that
// opening it with one variant drops no other variant's column.
namespace sam6500 {

const db::TableDef &MemTable();
const db::TableDef &GroupTable();
const db::TableDef &CashierTable();
const db::TableDef &PluTable();
// One file for the three P-mode variants: every variant's columns.
const db::TableDef &PModeTable();
const db::TableDef &SModeTable();
// One file for the four print-option variants: every variant's columns.
const db::TableDef &PrintOptionsTable();
const db::TableDef &SMode223Table();
const db::TableDef &DateTimeTable();
const db::TableDef &AgeVerifTable();
const db::TableDef &NluTable();
const db::TableDef &CommOptionsTable();
const db::TableDef &CommPortsTable();
const db::TableDef &KpKvDevicesTable();
const db::TableDef &TareTable();
const db::TableDef &KeyboardTable();
// "Non Add Num" holds fourteen digits.
const db::TableDef &GuestCheckTable();
const db::TableDef &StringReportTable();
const db::TableDef &FunctionKeyTable();
const db::TableDef &MacroTable();
const db::TableDef &TimeScheduleTable();
// The totals are long integers: the register sends four bytes.
const db::TableDef &TaxTable();
// The changes-only work table: the PLU table's columns but its dates, keyed as it.
const db::TableDef &PluChangesTable();

} // namespace sam6500
