#pragma once

#include "platform/db/value.h"

namespace db {

class Cursor;

// Whether the rows in the cursor's order hold one whose leading order values
// are the key values, found as Table::FindKey finds it (a value that does not
// convert to its column's type finds none), without moving the cursor or
// reading more of the row than its key: a lookup that only asks whether a
// record is stored never reads the record's other columns, however large.
bool HasKey(Cursor &Rows, const Values &KeyValues);

} // namespace db
