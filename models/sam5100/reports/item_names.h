#pragma once

#include <string>

namespace sam5100 {

// Number of named financial items (1 to 62).
inline constexpr int kFinancialItems = 62;
// Items of the clerk report per clerk (1 to 50).
inline constexpr int kClerkItems = 50;

// The financial item name of Item (1 to 62); "Unused" for any other number.
std::string FinancialItemName(int Item);
// The clerk item name of Item (1 to 50), upper-cased; "UNUSED" for any other number.
std::string ClerkItemName(int Item);

} // namespace sam5100
