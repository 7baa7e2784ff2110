/*
 * Reduces text collation and integer comparison to the three results containers order by.
 */
#include "foundation/obj_compare.h"

#include "foundation/string_collation.h"

namespace {

// The results are numbered 0, 1 and 2, so a signed value cannot simply be cast.
TCompareResult fromSign(int v)
{
    return v < 0 ? crLess : v > 0 ? crGreater : crEqual;
}

} // namespace

TCompareResult CompareStrings(std::string_view A, std::string_view B)
{
    return fromSign(CollateText(A, B, false));
}

TCompareResult CompareStringsNoCase(std::string_view A, std::string_view B)
{
    return fromSign(CollateText(A, B, true));
}

// Comparing avoids the overflow of a subtraction such as 2147483647 - (-1).
TCompareResult CompareIntegers(std::int32_t A, std::int32_t B)
{
    return A < B ? crLess : A > B ? crGreater : crEqual;
}
