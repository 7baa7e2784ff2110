#pragma once

namespace db {
class Table;
}

// The columns of a family's PLU table that the listing export writes.
struct TPluListingColumns {
    // Negative: the logical column of a negative item; nil for a family without one.
    const char *Code, *Description, *Price, *Negative, *Group;
    // The header line of each layout; nil: "AutoNum", "PLU Num", "PLU Name",
    // "Price 1" and "Group Num" as each layout has them.
    const char *const *Headers = nullptr;
    // A family whose layouts quote nothing: only a description holding a
    // comma or a quote is quoted (so its line keeps its fields), and a layout
    // beyond 2 writes an empty file.
    bool PlainFields = false;
    // Prices with both decimals ("1.50") instead of as few as needed ("1.5").
    bool TwoDecimals = false;
};

// "Listing Export" of the Samsung PLU grids: asks for a text file and writes
// the PLUs of Table, from its first row in its current order, in the layout
// "ListingIndex" of section "SamsungExport" names (0: running number, code,
// description, price; 1: code, description, price; 2: code, description,
// price, group), after a header line of quoted titles when "Headers" is set.
// The description is quoted (a quote inside doubled, so every line keeps its
// fields), the price negated for a negative item; numbers in their shortest
// decimal form. The table is left on its first row. A layout beyond 2 (unless
// PlainFields) or a file that cannot be written is said through Dialogs.
void ExportPluListing(db::Table &Table, const TPluListingColumns &Columns);
