#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/errors.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace db {
class DataSet;
}

// A line asked for beyond the end of a text list.
PLAT_DECLARE_EXCEPTION(EStringListError, EPlatException);

namespace sam5100 {

// One item of a sale list ("List Items" of the PLU sale program): text lines
// separated by CR LF, the item count first, then four lines per item.
struct TSaleItem {
    std::string PluNumber;
    std::string Descriptor;
    std::string RegularPrice;
    std::string SalePrice;
};

// The items of a "List Items" text; an empty text holds none. EConvertError
// when the count is no number, EStringListError when the text ends before
// the last item's four lines.
std::vector<TSaleItem> ParseSaleItems(std::string_view Text);
// A price line in the currency format ("$1,234.50"): the first character is
// dropped and the rest read as a decimal number. EConvertError when it is none.
plat::Currency SalePriceValue(const std::string &Line);

// The sale price of a PLU today: the sale-list table's rows are visited in
// their order; a list applies when Today's calendar day lies within its begin
// and end days; the first applying list that holds the PLU gives its price
// (the later item when it holds the PLU twice). Nothing when no list has it.
std::optional<plat::Currency> FindSalePrice(db::DataSet &Lists, std::int64_t PluNumber, plat::TDateTime Today);

} // namespace sam5100
