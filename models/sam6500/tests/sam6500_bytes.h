#pragma once

#include <initializer_list>
#include <utility>

#include "testsupport/bytes.h"

// Example records written as zero bytes with hex pieces at their offsets.
namespace sam6500test {

using testsupport::Bytes;

Bytes rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces);
Bytes cat(std::initializer_list<Bytes> Parts);

} // namespace sam6500test
