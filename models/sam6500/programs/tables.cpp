#include "models/sam6500/programs/tables.h"

#include "framework/table_def.h"

namespace sam6500 {

using namespace db;

const TableDef &MemTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Version", ftInteger},
                                              {"Date", ftDateTime},
                                              {"Cashiers Reserved", ftInteger},
                                              {"Cashiers Assigned", ftInteger},
                                              {"PLUs Reserved", ftInteger},
                                              {"PLUs Assigned", ftInteger},
                                              {"Checks Reserved", ftInteger},
                                              {"Checks Assigned", ftInteger},
                                              {"Memory Size", ftInteger},
                                              {"Z3 Allocated", ftBoolean},
                                              {"Group By Cashier", ftBoolean},
                                              {"48 Time Periods", ftBoolean}})
                                    .Def();
    return def;
}

const TableDef &GroupTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger},
                                              {"Descriptor", ftString, 12},
                                              {"NONAddToGrpTtl", ftBoolean},
                                              {"KV", ftBoolean},
                                              {"KP", ftBoolean},
                                              {"AgeVerif", ftInteger}})
                                    .Columns(NumberedColumns("KPDevice", 1, 7, 0, ftInteger))
                                    .Columns(NumberedColumns("KVDevice", 1, 7, 0, ftInteger))
                                    .Columns({{"KVNum", ftInteger}})
                                    .Primary("Number")
                                    .Index("Descriptor", "Descriptor", ixCaseInsensitive)
                                    .Def();
    return def;
}

const TableDef &CashierTable()
{
    static const TableDef def = TTableDefBuilder()
                                    .Columns({{"Number", ftInteger},
                                              {"Secret Code", ftFloat},
                                              {"Description", ftString, 12},
                                              {"Labor Group", ftSmallint},
                                              {"Drawer Num", ftSmallint},
                                              {"Disabled", ftBoolean}})
                                    .Columns(NumberedColumns("Link Group", 1, 20, 2, ftSmallint))
                                    .Primary("Number")
                                    .Index("Description", "Description", ixCaseInsensitive)
                                    .Def();
    return def;
}

} // namespace sam6500
