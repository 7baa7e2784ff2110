#pragma once

#include <cstdint>
#include <optional>

#include "framework/sale_lists.h"

namespace sam5100 {

// The sale price of a PLU today: a list applies when Today's calendar day
// lies within its begin and end days (FindSalePrice of the framework).
std::optional<plat::Currency> FindSalePrice(db::DataSet &Lists, std::int64_t PluNumber, plat::TDateTime Today);

} // namespace sam5100
