#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sam5100 {

// Macro key translation: key number as the macro table holds it and the
// macro editor lists it, and the register's key code. The pairs stand in the
// order 0, 1, 2, 3, 9 to 56, 101 to 230; both lookups take the first match.
struct TMacroKey {
    std::int32_t Key;
    std::uint16_t Code;
};
std::span<const TMacroKey> MacroKeys();

// The code of a key number; nothing when no pair has it (no key of the
// register's: its macro cannot take it).
std::optional<std::uint16_t> MacroKeyCode(std::int64_t Key);
// The key numbers that have a code, as a clerk is told them:
// "0-3, 9-56 or 101-230".
const std::string &MacroKeyNumbers();
// The key number of a code; 0 when no pair has it.
std::int32_t MacroKeyNumber(std::uint16_t Code);
// The column of a key's code in the keyboard and macro tables: "Key 01" to "Key 160".
std::string MacroKeyColumn(int Key);

} // namespace sam5100
