#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/errors.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace db {
class DataSet;
struct TableDef;
}

// A line asked for beyond the end of a text list.
PLAT_DECLARE_EXCEPTION(EStringListError, EPlatException);

// The table of a PLU sale program: one row per list, its items in "List Items".
const db::TableDef &SaleListTable();

// One item of a sale list ("List Items" of a PLU sale program): text lines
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
// The "List Items" text of Items, as ParseSaleItems reads it back: the count,
// then each item's four lines, every line ended by CR LF.
std::string SaleItemsText(const std::vector<TSaleItem> &Items);
// A price line in the currency format ("$1,234.50"): the first character is
// dropped and the rest read as a decimal number. EConvertError when it is none.
plat::Currency SalePriceValue(const std::string &Line);
// The price line of Price: the currency format with 2 decimals ("$1,234.50").
std::string SalePriceText(plat::Currency Price);
// The decimals a sale price is kept and sent with.
inline constexpr int kSalePriceDecimals = 2;

// Whether a list with these begin and end dates applies.
using TSaleListActive = std::function<bool(plat::TDateTime Begin, plat::TDateTime End)>;
// The value of a sale-price line.
using TSalePriceReader = std::function<plat::Currency(const std::string &Line)>;
// The sale price of the item whose first line is Code: the sale-list table's
// rows are visited in their order; the first list that applies and holds the
// item gives its price (the later item when it holds it twice), read by
// Price. Nothing when no list has it. A failure leaves Lists on its list.
std::optional<plat::Currency> FindSalePrice(db::DataSet &Lists, const std::string &Code, const TSaleListActive &Active,
                                            const TSalePriceReader &Price = SalePriceValue);
