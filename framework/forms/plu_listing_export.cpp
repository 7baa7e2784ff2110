/*
 * Writes a PLU table as comma-separated text to a file the user picks. The settings choose the
 * layout and whether a header line comes first; the column struct adapts names, quoting and price
 * form to the family. The whole text is gathered in memory during one pass over the table and
 * written in one go at the end.
 */
#include "framework/forms/plu_listing_export.h"

#include <cstdint>
#include <string>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/paths.h"
#include "platform/core/owner_only_file.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// With WhenNeeded a plain Cola stays as it is, while 6" Sub becomes "6"" Sub". Without it the
// quotes are put round every text.
std::string quoted(const std::string &Text, bool WhenNeeded)
{
    if (WhenNeeded && Text.find_first_of(",\"") == std::string::npos)
        return Text;
    std::string out = "\"";
    for (char c : Text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The price to the nearest cent with both decimals: "1.50", "-0.05".
std::string twoDecimals(plat::Currency Price)
{
    const std::int64_t cents = Price.ToUnits(2, plat::Currency::Rounding::Nearest);
    // The size is taken in unsigned arithmetic, so even the lowest int64 value has one. The sign
    // is written apart from it: -5 cents gives "-", "0", "." and "05", where a plain division by
    // 100 would lose the minus.
    const std::uint64_t size = cents < 0 ? 0 - std::uint64_t(cents) : std::uint64_t(cents);
    const std::string decimals = std::to_string(size % 100);
    return (cents < 0 ? "-" : "") + std::to_string(size / 100) + "." + (size % 100 < 10 ? "0" : "") + decimals;
}

const char *const headers[] = {
    R"("AutoNum","PLU Num","PLU Name","Price 1")",
    R"("PLU Num","PLU Name","Price 1")",
    R"("PLU Num","PLU Name","Price 1","Group Num")",
};

} // namespace

void ExportPluListing(db::Table &Table, const TPluListingColumns &Columns)
{
    plat::FilePath file;
    if (!plat::dialogs().SaveFileName("", "Text File|*.txt|All Files|*.*", file))
        return;
    const std::int64_t layout =
        OpenSettings(SettingKeys::SamsungListingIndex.Section)->Read(SettingKeys::SamsungListingIndex);
    // Guards the header array, which has one entry for each of the layouts 0 to 2. With
    // PlainFields an unknown layout goes on with an empty text.
    const bool known = layout >= 0 && layout <= 2;
    if (!known && !Columns.PlainFields) {
        plat::dialogs().ShowMessage("Listing Export layout " + std::to_string(layout) + " is not one of 0, 1 or 2");
        return;
    }
    std::string text;
    if (known) {
        if (OpenSettings(SettingKeys::SamsungHeaders.Section)->Read(SettingKeys::SamsungHeaders))
            text += std::string((Columns.Headers ? Columns.Headers : headers)[layout]) + "\r\n";
        Table.CheckBrowseMode();
        int running = 0;
        for (Table.First(); !Table.Eof(); Table.Next()) {
            plat::Currency price = plat::Currency::FromDouble(Table.FieldByName(Columns.Price).AsFloat());
            if (Columns.Negative && Table.FieldByName(Columns.Negative).AsBoolean())
                price = plat::Currency() - price;
            std::string line = layout == 0 ? std::to_string(++running) + "," : "";
            line += plat::FloatToStr(Table.FieldByName(Columns.Code).AsFloat()) + "," +
                    quoted(Table.FieldByName(Columns.Description).AsString(), Columns.PlainFields) + "," +
                    (Columns.TwoDecimals ? twoDecimals(price) : price.ToString());
            if (layout == 2)
                line += "," + plat::FloatToStr(Table.FieldByName(Columns.Group).AsFloat());
            text += line + "\r\n";
        }
        Table.First();
    }
    // The table is back on its first row by now, whether or not the write succeeds.
    try {
        plat::WriteOwnerOnlyFile(file, text);
    } catch (const std::exception &error) {
        plat::dialogs().ShowText("Cannot write the file " + file.Shown() + ": " + plat::cp1252ToQString(error.what()));
    }
}
