/*
 * Implements a text-object pair and raw-byte values that containers can hold; the typed buckets
 * differ only in class identity, which compare functions and streams rely on.
 */
#include "foundation/obj_bucket.h"

#include <cstring>

IMPLEMENT_OBJ_CLASS(TStringCombo, TObject)
IMPLEMENT_OBJ_CLASS(TBucket, TObject)
IMPLEMENT_OBJ_CLASS(TShortIntBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TIntegerBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TLongIntBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TByteBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TWordBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TCharBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TBooleanBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TWordBoolBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TLongBoolBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TRealBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TSingleBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TDoubleBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TExtendedBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TCompBucket, TBucket)
IMPLEMENT_OBJ_CLASS(TDateTimeBucket, TBucket)

TStringCombo::~TStringCombo()
{
    if (FOwnsObject)
        delete FObj;
}

// The explicit length keeps zero bytes inside the value, where a C-string copy would stop.
TBucket::TBucket(std::uint16_t size, const void *data)
    : FData(static_cast<const char *>(data), size)
{
}

void TBucket::GetData(void *buffer) const
{
    // The buffer needs room for Size() bytes; an empty bucket leaves it untouched.
    if (!FData.empty())
        std::memcpy(buffer, FData.data(), FData.size());
}
