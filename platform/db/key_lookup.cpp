/*
 * Turns the key values into typed cells, one for each leading column of the cursor's order, and
 * asks the cursor's plan whether a row matches that prefix exactly.
 */
#include "platform/db/key_lookup.h"

#include "platform/core/datetime.h"
#include "platform/db/codec.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"

namespace db {

bool HasKey(Cursor &Rows, const Values &KeyValues)
{
    Plan &plan = Rows.plan();
    if (KeyValues.empty() || KeyValues.size() > plan.view.order.size())
        DatabaseError("Invalid number of key values");
    std::vector<Cell> prefix;
    prefix.reserve(KeyValues.size());
    for (size_t k = 0; k < KeyValues.size(); ++k) {
        // The k-th value belongs to the k-th column of the order, whose place in the table may be
        // a different one.
        const FieldDef &f = plan.shape().columns[size_t(plan.view.order[k].column)].def;
        try {
            prefix.push_back(codec::toCell(f.DataType, f.Size, KeyValues[k]));
        } catch (const plat::EConvertError &) {
            return false;
        }
    }
    return plan.hasExact(prefix);
}

} // namespace db
