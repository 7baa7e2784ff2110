/*
 * Turns sale lists between their stored text and items, and looks up the price a PLU has in them.
 * FindSalePrice walks the table's rows, has ParseSaleItems cut the text of each applicable list
 * into items, and passes the matching price line to a reader, SalePriceValue by default.
 * SaleItemsText and SalePriceText write the forms those two read back, so each pair must change
 * together.
 */
#include "framework/sale_lists.h"

#include "framework/table_def.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

const db::TableDef &SaleListTable()
{
    static const db::TableDef def = TTableDefBuilder()
                                        .Columns({{"List Num", db::ftInteger},
                                                  {"List Name", db::ftString, 20},
                                                  {"List Begin Date", db::ftDateTime},
                                                  {"List End Date", db::ftDateTime},
                                                  {"List Items", db::ftBlob}})
                                        .Primary("List Num")
                                        .Def();
    return def;
}

namespace {

// Blank lines inside the text are kept as empty strings, so an item with no descriptor still fills
// its four places. A final line break adds no extra line.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

std::vector<TSaleItem> ParseSaleItems(std::string_view Text)
{
    const std::vector<std::string> lines = splitLines(Text);
    if (lines.empty())
        return {};
    const std::int32_t count = plat::StrToInt(lines[0]);
    auto line = [&lines](std::size_t i) -> const std::string & {
        if (i >= lines.size())
            throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
        return lines[i];
    };
    std::vector<TSaleItem> items;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t first = 1 + 4 * std::size_t(i);
        items.push_back({line(first), line(first + 1), line(first + 2), line(first + 3)});
    }
    return items;
}

std::string SaleItemsText(const std::vector<TSaleItem> &Items)
{
    // A line break inside an item's text would shift every line after it when the text is read
    // back.
    std::string text = std::to_string(Items.size()) + "\r\n";
    for (const TSaleItem &item : Items)
        for (const std::string *line : {&item.PluNumber, &item.Descriptor, &item.RegularPrice, &item.SalePrice})
            text += *line + "\r\n";
    return text;
}

std::string SalePriceText(plat::Currency Price)
{
    return plat::FloatToStrF(Price.ToDouble(), plat::FloatFormat::Currency, 15, kSalePriceDecimals);
}

plat::Currency SalePriceValue(const std::string &Line)
{
    std::string number;
    // The first byte goes unseen, so the line must start with a one-byte currency sign:
    // "$1,234.50" becomes "1234.50".
    for (std::size_t i = 1; i < Line.size(); ++i)
        if (Line[i] != ',')
            number += Line[i];
    return plat::Currency::FromDouble(plat::StrToFloat(number));
}

std::optional<plat::Currency> FindSalePrice(db::DataSet &Lists, const std::string &Code, const TSaleListActive &Active,
                                            const TSalePriceReader &Price)
{
    for (Lists.First(); !Lists.Eof(); Lists.Next()) {
        if (!Active(Lists.FieldByName("List Begin Date").AsDateTime(), Lists.FieldByName("List End Date").AsDateTime()))
            continue;
        std::optional<plat::Currency> price;
        // The whole list is parsed before any match, so a damaged list fails the search even if
        // the item stands near its start. Lists that do not apply are never parsed.
        for (const TSaleItem &item : ParseSaleItems(Lists.FieldByName("List Items").AsBytes()))
            if (item.PluNumber == Code)
                price = Price(item.SalePrice);
        if (price)
            return price;
    }
    return std::nullopt;
}
