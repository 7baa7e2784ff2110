/*
 * Builds a set of object graphs and returns each one as the bytes of an object stream.
 * SampleStreams registers the record class first, then builds one graph per block and passes it to
 * streamed, which writes it to a fresh memory stream. readSample and writeSample must handle the
 * same fields in the same order, since the stream is read strictly in sequence.
 */
#include "foundation/fuzz/stream_corpus.h"

#include <cstring>
#include <limits>
#include <memory>

#include "foundation/graphic.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/obj_bucket.h"
#include "foundation/obj_compare_funcs.h"
#include "foundation/obj_list.h"
#include "foundation/obj_registry.h"
#include "foundation/obj_stack.h"
#include "foundation/object_stream.h"

IMPLEMENT_OBJ_CLASS(TSampleRecord, TObject)

namespace {

void readSample(TObject &obj, TObjectReader &r)
{
    auto &s = static_cast<TSampleRecord &>(obj);
    s.Number = r.ReadInteger();
    s.When = r.ReadFloat();
    s.Whole = r.ReadFloatAsInt64();
    s.Text = r.ReadString();
    s.Flag = r.ReadBoolean();
    // The tag of the next value tells whether the optional float is there. Otherwise the integer
    // in its place is still consumed, so the reader ends up just past the record.
    if (r.NextValue() == vaExtended)
        s.Optional = r.ReadFloat();
    else
        r.ReadInteger(); // the marker written when there is no float
}

void writeSample(const TObject &obj, TObjectWriter &w)
{
    const auto &s = static_cast<const TSampleRecord &>(obj);
    w.WriteInteger(s.Number);
    w.WriteFloat(s.When);
    w.WriteInt64AsFloat(s.Whole);
    w.WriteString(s.Text);
    w.WriteBoolean(s.Flag);
    // Zero stands for "no float", so a record with Optional 0 writes the integer 0 and reads back
    // with its default.
    if (s.Optional != 0)
        w.WriteFloat(s.Optional);
    else
        w.WriteInteger(0);
}

TSampleRecord *sample(std::int32_t number, double when, std::int64_t whole, std::string text, double optional = 0)
{
    auto *s = new TSampleRecord;
    s->Number = number;
    s->When = when;
    s->Whole = whole;
    s->Text = std::move(text);
    // Testing against 0 rather than 1 also works for negative numbers: -129 % 2 is -1, which gives
    // true.
    s->Flag = number % 2 != 0;
    s->Optional = optional;
    return s;
}

template <class Bucket, class T>
TBucket *bucketOf(T value)
{
    // The bucket gets the value's raw bytes as they lie in memory, with the size taken from T, so
    // T must match the width that Bucket expects.
    char data[sizeof(T)];
    std::memcpy(data, &value, sizeof value);
    return new Bucket(sizeof data, data);
}

std::string streamed(const TObject *obj)
{
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    // Bytes is only a view into the stream's buffer, so it is copied before the local stream goes
    // away.
    return std::string(stream.Stream().Bytes());
}

} // namespace

void RegisterSampleClasses()
{
    // A static local is initialised on the first call only, so repeated calls do not register the
    // class again.
    static const bool registered = [] {
        RegisterStreamable(TSampleRecord::ClassRef(), {readSample}, {writeSample});
        return true;
    }();
    (void)registered;
}

std::vector<std::string> SampleStreams()
{
    RegisterSampleClasses();
    std::vector<std::string> out;
    // A null object is a valid stream of its own.
    out.push_back(streamed(nullptr));

    // A sorted array of combos: short and long texts, nested records and buckets.
    {
        // With capacity 4 and growth step 4, the fifth Add raises the capacity to 8.
        TArray combos(TStringCombo::ClassRef(), CompareStringCombo, 4, 4);
        combos.Add(new TStringCombo("Apple", nullptr));
        combos.Add(new TStringCombo("banana", sample(1, 45000.5, -7, "nested", 2.5)));
        // 255 is the longest length that fits in one byte, and the 256 of the next text is the
        // first that does not.
        combos.Add(new TStringCombo(std::string(255, 'c'), nullptr));
        combos.Add(new TStringCombo(std::string(256, 'd'), bucketOf<TIntegerBucket>(42)));
        combos.Add(new TStringCombo("\xC9t\xE9", nullptr));
        out.push_back(streamed(&combos));
    }
    // Arrays nested three deep, with a nil-free mix of records.
    {
        // The second Add grows this array from capacity 1 to 3. The inner arrays have a growth
        // step of 0 but hold one item out of three, so they never need to grow.
        TArray outer(TArray::ClassRef(), CompareEqual, 1, 2);
        for (int i = 0; i < 2; ++i) {
            auto *middle = new TArray(TArray::ClassRef(), CompareEqual, 1, 1);
            auto *inner = new TArray(TSampleRecord::ClassRef(), CompareEqual, 3, 0);
            // The largest 64-bit integer needs 63 significant bits, more than the 53 a double
            // holds, which tests the writing of whole numbers as floats.
            inner->Add(sample(i, 36526.25, std::numeric_limits<std::int64_t>::max(), "deep"));
            middle->Add(inner);
            outer.Add(middle);
        }
        out.push_back(streamed(&outer));
    }
    {
        TOrderedList list(TIntegerBucket::ClassRef(), CompareIntegerBucket);
        // The values arrive out of order, so the list has to place them, and they need different
        // integer widths: 5 fits in one byte, 300 in two, 70000 in more.
        for (std::int32_t v : {300, -2, 70000, 5})
            list.Add(bucketOf<TIntegerBucket>(v));
        out.push_back(streamed(&list));
    }
    {
        TUnorderedList list(TStringCombo::ClassRef(), CompareStringComboNoCase);
        for (const char *t : {"Zeta", "alpha", "", "Mu"})
            list.Add(new TStringCombo(t, nullptr));
        out.push_back(streamed(&list));
    }
    {
        TCircularList list(TDoubleBucket::ClassRef(), CompareDoubleBucket);
        // -0.0 equals 0.0 yet differs in its sign bit, and 1e300 lies beyond the range of a
        // single.
        for (double d : {19.99, -0.0, 1e300})
            list.Add(bucketOf<TDoubleBucket>(d));
        out.push_back(streamed(&list));
    }
    {
        TStack stack(TSampleRecord::ClassRef(), CompareEqual);
        // The two records take both branches of writeSample: this one has no optional float, while
        // the next has the smallest positive double, which is still not zero.
        stack.Push(sample(-129, 0.0, std::numeric_limits<std::int64_t>::min(), "bottom"));
        stack.Push(sample(40000, -1.25, 0, "top", std::numeric_limits<double>::denorm_min()));
        out.push_back(streamed(&stack));
    }
    // Buckets of every type in one list.
    {
        TUnorderedList buckets(TBucket::ClassRef(), CompareEqual);
        // The buckets below share these bytes, so the array must be as long as the largest size
        // passed, the 10 of the extended bucket.
        const char data[10] = {1, 2, 3, 4, 5, 6, 7, -128, -1, 63};
        for (TBucket *bucket : std::initializer_list<TBucket *>{
                 new TBucket(0, data), new TShortIntBucket(1, data), new TIntegerBucket(4, data),
                 new TLongIntBucket(2, data), new TByteBucket(1, data), new TWordBucket(2, data),
                 new TCharBucket(1, data + 7), new TBooleanBucket(1, data + 8), new TWordBoolBucket(2, data),
                 new TLongBoolBucket(4, data), new TRealBucket(6, data), new TSingleBucket(4, data),
                 new TDoubleBucket(8, data), new TExtendedBucket(10, data), new TCompBucket(8, data),
                 new TDateTimeBucket(8, data)})
            buckets.Add(bucket);
        out.push_back(streamed(&buckets));
    }
    {
        // The explicit length is needed because the text begins with a zero byte; without it the
        // string would be empty.
        TMemoryStream stream(std::string("\0\x01memory\xFF", 9));
        out.push_back(streamed(&stream));
        TBitmap bitmap;
        bitmap.SetData(std::string("BM\x3E\0\0\0", 6));
        out.push_back(streamed(&bitmap));
    }
    {
        // 9007199254740993 is 2^53 + 1, the first positive whole number a double cannot hold
        // exactly. No container takes this record, so the unique_ptr frees it.
        std::unique_ptr<TSampleRecord> extremes(sample(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<double>::max(), 9007199254740993,
                                                       std::string(300, 'x'), -std::numeric_limits<double>::min()));
        out.push_back(streamed(extremes.get()));
    }
    return out;
}
