#pragma once

#include <string_view>

// Compares two Windows-1252 texts in the system's fixed collation (see
// CompareStrings). Negative, zero or positive like strcmp.
int CollateText(std::string_view a, std::string_view b, bool ignoreCase);
