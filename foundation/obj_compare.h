#pragma once

#include <cstdint>
#include <string_view>

class TObject;

// The place of A relative to B in a container's order.
enum TCompareResult : std::uint8_t { crEqual = 0, crLess = 1, crGreater = 2 };

// Containers order and search only through such a function. Functions that
// containers use are registered under a name (obj_registry.h), which streams store.
using TCompareFunc = TCompareResult (*)(const TObject *A, const TObject *B);

// Text order of the system: one fixed collation on every machine, that of a
// US-English desktop. Letters compare without regard to case first, accented
// Windows-1252 letters with their base letters; then accents (unaccented
// first); then case (lower before upper); last the bytes themselves.
TCompareResult CompareStrings(std::string_view A, std::string_view B);
// The same order without the case and byte levels: texts that differ only in
// the case of their letters are equal.
TCompareResult CompareStringsNoCase(std::string_view A, std::string_view B);
TCompareResult CompareIntegers(std::int32_t A, std::int32_t B);
