/*
 * Gives access to the table definitions, one function per table. Each definition is built at the
 * first call and kept until the program ends, so the returned reference may be held, and repeated
 * calls give the same object.
 */
#pragma once

#include "platform/db/definitions.h"

// The tables of the SAM5200 programs.
namespace sam5200 {

const db::TableDef &ClerkTable();
const db::TableDef &MClerkTable();
const db::TableDef &GroupTable();
const db::TableDef &MGroupTable();
const db::TableDef &FunctionKeysTable();
const db::TableDef &MFunctionKeysTable();
const db::TableDef &PluTable();
const db::TableDef &MPluTable();
// The columns of PluTable up to "Group 3", without its three dates and its secondary indexes.
const db::TableDef &PluCOTable();
const db::TableDef &MPluCOTable();
const db::TableDef &PluStockTable();
const db::TableDef &MPluStockTable();
const db::TableDef &PrintTable();
const db::TableDef &Print24Table();
// Its last two columns stand in the opposite order to the record's, so the two must be matched by
// name.
const db::TableDef &Print27Table();
const db::TableDef &SysTable();
const db::TableDef &Sys25Table();
const db::TableDef &Sys46Table();
const db::TableDef &TaxTable();
// Has one column more than TaxTable, "TStatus" at the end.
const db::TableDef &MTaxTable();
const db::TableDef &LogoDescrTable();
const db::TableDef &LogoFinTable();
const db::TableDef &MLogoFinTable();
const db::TableDef &LogoClerkTable();
const db::TableDef &MLogoClerkTable();
const db::TableDef &GraphicLogoTable();
const db::TableDef &MacroTable();
const db::TableDef &MixMatchTable();
const db::TableDef &MMixMatchTable();
const db::TableDef &KeyboardTable();
const db::TableDef &ChainTable();
const db::TableDef &TimeDateMiscTable();
const db::TableDef &MTimeDateMiscTable();
const db::TableDef &NluTable();
const db::TableDef &TareTable();
const db::TableDef &MiscTable();
const db::TableDef &CommOptsTable();
const db::TableDef &ChainKeyboardTable();
const db::TableDef &DateTimeTable();

} // namespace sam5200
