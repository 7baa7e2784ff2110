#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/object.h"

// Bytes written out as hex pairs ("54 50 46 30"), for readable failures.
std::string hexOf(std::string_view bytes);
// Concatenates byte values and texts: bytes({0x06, 0x06}) + "TArray".
std::string bytes(std::initializer_list<int> values);
// The tagged short string: 06, length, characters.
std::string tagged(std::string_view text);

// The stream of one object (or nil).
std::string streamOf(const TObject *obj);
// Reads one object from bytes; the caller frees it.
TObject *objectFrom(std::string_view bytes);
