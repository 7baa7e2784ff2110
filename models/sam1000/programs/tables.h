#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "platform/db/definitions.h"

// The tables of the SAM1000 programs.
namespace sam1000 {

// Columns of another type than a layout's codec gives them, by name.
using TColumnTypes = std::map<std::string, db::FieldType>;
// The columns of a layout in its order: flags logical, texts alpha of their
// width, bit groups short integers, other numbers long integers; Other
// names the columns of another type.
std::vector<TColDef> columnsOf(TRecordLayout Layout, const TColumnTypes &Other = {});
// A table numbered by Number, with the "Descriptor" index when it has one.
db::TableDef numbered(const char *Number, const std::vector<TColDef> &Cols, bool Descriptor);
// A table of one row, without indexes.
db::TableDef plain(const std::vector<TColDef> &Cols);

const db::TableDef &AuthLevelsTable();
const db::TableDef &CashDrawerTable();
const db::TableDef &EndorsementTable();
const db::TableDef &CustomReportTable();
const db::TableDef &DetailRoutingTable();
// One definition for both journal classes, each in a file of its own.
const db::TableDef &EJournalTable();
const db::TableDef &EJrnlPrintTable();
const db::TableDef &EmployeeTable();
const db::TableDef &CardReadTable();
const db::TableDef &EmployeeGroupTable();
const db::TableDef &ReportDefTable();
const db::TableDef &Message17Table();
const db::TableDef &Message30Table();
const db::TableDef &GenFunctionTable();
const db::TableDef &GroupTable();
const db::TableDef &AmbleMsgTable();
const db::TableDef &IngredientTable();
const db::TableDef &JobCodeTable();
const db::TableDef &NluTable();
const db::TableDef &KpKvOptionTable();
const db::TableDef &KpRoutingTable();
const db::TableDef &KpTimePeriodTable();
const db::TableDef &KvRoutingTable();
const db::TableDef &LevelOptionTable();
const db::TableDef &MacroTable();
const db::TableDef &MemAllocTable();
const db::TableDef &MemAlloc324Table();
const db::TableDef &MemAllocSendTable();
const db::TableDef &MemAllocSend324Table();
const db::TableDef &BitmapTable();
const db::TableDef &ChkTableTable();
const db::TableDef &PayRateTable();
const db::TableDef &ProdMixGroupTable();
const db::TableDef &ProdMixPeriodTable();
const db::TableDef &ReceiptRoutingTable();
const db::TableDef &ShiftTimeTable();
const db::TableDef &PrintOptionTable();
const db::TableDef &ReportOptionTable();
const db::TableDef &RptPrintOptionTable();
const db::TableDef &SModeOptionTable();
const db::TableDef &TaxTable();
const db::TableDef &TaxOptionTable();
const db::TableDef &PrinterDriverTable();
const db::TableDef &SerialPortTable();
const db::TableDef &RecipeTable();
const db::TableDef &TaLevelTable();
const db::TableDef &TaMacroTable();
const db::TableDef &TaStringReportTable();
const db::TableDef &StringReportTable();
const db::TableDef &SuperMacroTable();
const db::TableDef &SysDescriptorTable();
const db::TableDef &SysPrintConfigTable();
const db::TableDef &TareTableTable();
const db::TableDef &WluTable();
const db::TableDef &TimeKeepOptionTable();
const db::TableDef &TrackOptionTable();
const db::TableDef &TrainingOptionTable();
const db::TableDef &ValidSubttlOptionTable();
const db::TableDef &ValidMsgTable();
const db::TableDef &TimePeriodTable();

} // namespace sam1000
