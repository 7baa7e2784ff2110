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

const TableDef &PluRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Poll Id", ftInteger},
                                              {"Number", ftFloat},
                                              {"Desc", ftString, 12},
                                              {"Count", ftFloat},
                                              {"Amount", ftCurrency},
                                              {"Promo", ftInteger},
                                              {"Waste", ftInteger}})
                                    .Primary("Poll Id;Number")
                                    .Def();
    return def;
}

const TableDef &GroupRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Poll Id", ftInteger},
                                              {"Number", ftInteger},
                                              {"Name", ftString, 12},
                                              {"Count", ftFloat},
                                              {"Total", ftCurrency},
                                              {"Add To Ttl", ftBoolean}})
                                    .Primary("Poll Id;Number")
                                    .Def();
    return def;
}

const TableDef &PluByGroupRptTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Poll Id", ftInteger},
                                              {"Group Number", ftInteger},
                                              {"Number", ftFloat},
                                              {"Desc", ftString, 12},
                                              {"Count", ftFloat},
                                              {"Amount", ftCurrency},
                                              {"Promo", ftInteger},
                                              {"Waste", ftInteger}})
                                    .Primary("Poll Id;Group Number;Number")
                                    .Def();
    return def;
}

} // namespace sam6500
