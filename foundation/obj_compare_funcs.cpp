/*
 * Orders container items by value through functions that share one signature, so a container can
 * hold any of them as a plain pointer. Each typed function checks the class of its arguments,
 * decodes the text or bytes they hold and passes the two values to a common three-way comparison.
 * Bucket bytes are taken as little-endian, and the function chosen, not the bucket's own class,
 * decides how they are read.
 */
#include "foundation/obj_compare_funcs.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/extended_float.h"
#include "foundation/obj_bucket.h"
#include "foundation/obj_exceptions.h"

namespace {

// The argument as T; a stored container may name a compare function that
// does not fit its items, which must fail cleanly.
template <class T>
const T &as(const TObject *obj)
{
    // Descendants pass, so as<TBucket> accepts every typed bucket; the check must come before the
    // static_cast, which verifies nothing.
    if (!obj || !obj->InheritsFrom(T::ClassRef()))
        throw EInvalidObjectType();
    return static_cast<const T &>(*obj);
}

// The first `bytes` bytes of a bucket as a little-endian number, missing
// bytes read as zero.
std::uint64_t bucketBits(const TObject *obj, int bytes)
{
    const std::string_view data = as<TBucket>(obj).Data();
    std::uint64_t value = 0;
    // Runs from the highest byte down: bytes 34 12 (hex) give 0x12, then 0x1234. The cast to
    // uint8_t stops a negative char from spreading its sign into the upper bits. Missing bytes are
    // not sign-extended, so a lone FE read as four bytes is 254, not -2.
    for (int i = std::min<int>(bytes, int(data.size())) - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(data[std::size_t(i)]);
    return value;
}

// Needs only operator<. A NaN is neither below nor above anything, so it comes out as crEqual
// against every number.
template <class T>
TCompareResult order(T a, T b)
{
    return a < b ? crLess : b < a ? crGreater : crEqual;
}

// The cast to Int picks the width and the sign: the byte FF is -1 as int8_t but 255 as uint8_t.
template <class Int>
TCompareResult compareInt(const TObject *A, const TObject *B)
{
    return order(Int(bucketBits(A, sizeof(Int))), Int(bucketBits(B, sizeof(Int))));
}

// The 6-byte real: exponent byte (bias 129, 0 for zero), 39 fraction bits,
// sign in the top bit of the last byte.
double real48(const TObject *obj)
{
    const std::uint64_t bits = bucketBits(obj, 6);
    const int exponent = int(bits & 0xFF);
    if (!exponent)
        return 0.0;
    const std::uint64_t fraction = (bits >> 8) & ((std::uint64_t(1) << 39) - 1);
    // The leading 1 bit is not stored, so it is added as bit 39 above the fraction; subtracting 39
    // more from the exponent scales it back. Exponent byte 129 with fraction 0 gives 2^39 * 2^-39
    // = 1.0, and 130 gives 2.0.
    const double magnitude = std::ldexp(double((std::uint64_t(1) << 39) | fraction), exponent - 129 - 39);
    return bits >> 47 ? -magnitude : magnitude;
}

double doubleOf(const TObject *obj) { return std::bit_cast<double>(bucketBits(obj, 8)); }

Extended extendedOf(const TObject *obj)
{
    const std::string_view data = as<TBucket>(obj).Data();
    Extended e;
    // Copies no more than either side holds; bytes beyond the size of Extended are ignored.
    std::memcpy(e.Bytes.data(), data.data(), std::min(data.size(), e.Bytes.size()));
    return e;
}

} // namespace

TCompareResult CompareStringCombo(const TObject *A, const TObject *B)
{
    return CompareStrings(as<TStringCombo>(A).GetText(), as<TStringCombo>(B).GetText());
}

TCompareResult CompareStringComboNoCase(const TObject *A, const TObject *B)
{
    return CompareStringsNoCase(as<TStringCombo>(A).GetText(), as<TStringCombo>(B).GetText());
}

TCompareResult CompareShortIntBucket(const TObject *A, const TObject *B) { return compareInt<std::int8_t>(A, B); }
TCompareResult CompareIntegerBucket(const TObject *A, const TObject *B) { return compareInt<std::int32_t>(A, B); }
TCompareResult CompareLongIntBucket(const TObject *A, const TObject *B) { return compareInt<std::int32_t>(A, B); }
TCompareResult CompareByteBucket(const TObject *A, const TObject *B) { return compareInt<std::uint8_t>(A, B); }
TCompareResult CompareWordBucket(const TObject *A, const TObject *B) { return compareInt<std::uint16_t>(A, B); }
TCompareResult CompareCharBucket(const TObject *A, const TObject *B) { return compareInt<std::uint8_t>(A, B); }
TCompareResult CompareBooleanBucket(const TObject *A, const TObject *B) { return compareInt<std::uint8_t>(A, B); }

TCompareResult CompareWordBoolBucket(const TObject *A, const TObject *B)
{
    // Any nonzero value counts as true, so 1 and 0xFFFF are equal and false sorts before true.
    // CompareBooleanBucket, in contrast, orders the raw byte.
    return order(bucketBits(A, 2) != 0, bucketBits(B, 2) != 0);
}

TCompareResult CompareLongBoolBucket(const TObject *A, const TObject *B)
{
    return order(bucketBits(A, 4) != 0, bucketBits(B, 4) != 0);
}

TCompareResult CompareRealBucket(const TObject *A, const TObject *B) { return order(real48(A), real48(B)); }

TCompareResult CompareSingleBucket(const TObject *A, const TObject *B)
{
    return order(std::bit_cast<float>(std::uint32_t(bucketBits(A, 4))),
                 std::bit_cast<float>(std::uint32_t(bucketBits(B, 4))));
}

TCompareResult CompareDoubleBucket(const TObject *A, const TObject *B) { return order(doubleOf(A), doubleOf(B)); }

TCompareResult CompareExtendedBucket(const TObject *A, const TObject *B)
{
    const std::partial_ordering result = CompareExtended(extendedOf(A), extendedOf(B));
    // An unordered result fails both tests and becomes crEqual, as NaN does in order().
    return result < 0 ? crLess : result > 0 ? crGreater : crEqual;
}

TCompareResult CompareCompBucket(const TObject *A, const TObject *B) { return compareInt<std::int64_t>(A, B); }

TCompareResult CompareDateTimeBucket(const TObject *A, const TObject *B) { return order(doubleOf(A), doubleOf(B)); }

// These constants steer where TOrderedList::Add inserts: it walks on only while the result is
// crGreater, so equal and less put each new item first, and greater puts it last. With less or
// greater, a list's Find never succeeds.
TCompareResult CompareEqual(const TObject *, const TObject *) { return crEqual; }
TCompareResult CompareLess(const TObject *, const TObject *) { return crLess; }
TCompareResult CompareGreater(const TObject *, const TObject *) { return crGreater; }
