#include "models/sam6500/reports/tables.h"

#include "framework/table_def.h"

namespace sam6500 {

using namespace db;

const TableDef &GrandTotalRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Poll Id", ftInteger},
                                              {"Gross", ftCurrency},
                                              {"Net", ftCurrency},
                                              {"Negative", ftCurrency}})
                                    .Primary("Poll Id")
                                    .Def();
    return def;
}

} // namespace sam6500
