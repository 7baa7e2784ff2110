#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/db/definitions.h"

// The message programs' slots: the table columns in the register's order,
// and their tables (a file kept by two firmware lists holds the columns of both).
namespace sam6500 {

const std::vector<std::string> &RegisterMessageColumns();
const std::vector<std::string> &ErrorMessageColumns();
const std::vector<std::string> &ErrorMessage237Columns();
const std::vector<std::string> &FinancialMessageColumns();
const std::vector<std::string> &CashierMessageColumns();
// "Logo Msg 1" to "Logo Msg 6" (or 8).
const std::vector<std::string> &LogoColumns(int Lines);
// "Labor Group 01" to "Labor Group 30".
const std::vector<std::string> &LaborGroupColumns();

const db::TableDef &RegMsgsTable();
const db::TableDef &ErrMsgsTable();
const db::TableDef &FnclRptMsgsTable();
const db::TableDef &CshrMsgsTable();
const db::TableDef &LogoMsgTable();
const db::TableDef &LaborGroupTable();

} // namespace sam6500
