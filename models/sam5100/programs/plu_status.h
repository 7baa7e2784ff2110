#pragma once

#include <cstdint>

namespace db {
class DataSet;
}

namespace sam5100 {

// The PLU status number of the current row: the flags and "PLU Type" written
// as eight decimal digits (kPluStatusFlags). ERangeError when "PLU Type" is
// not a single digit.
std::int64_t PluStatusFromRow(const db::DataSet &Row);
// Sets the flags and "PLU Type" from a status number: its decimal text,
// padded on the left with zeros to eight characters, gives digit i as its
// character i.
void PluStatusToRow(std::int64_t Status, db::DataSet &Row);

} // namespace sam5100
