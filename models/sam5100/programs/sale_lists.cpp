/*
 * Gives the framework's sale-price search a date test that works in whole days.
 */
#include "models/sam5100/programs/sale_lists.h"

#include <cmath>
#include <string>

namespace sam5100 {

std::optional<plat::Currency> FindSalePrice(db::DataSet &Lists, std::int64_t PluNumber, plat::TDateTime Today)
{
    // Dropping the time keeps a list ending at 100.0 valid at 100.75, later that day.
    const double today = std::floor(Today);
    return ::FindSalePrice(Lists, std::to_string(PluNumber), [today](plat::TDateTime Begin, plat::TDateTime End) {
        return today >= std::floor(Begin) && today <= std::floor(End);
    });
}

} // namespace sam5100
