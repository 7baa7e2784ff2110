/*
 * Pins the byte format of the object streaming layer and its behaviour on damaged input. Tests
 * assemble expected streams by hand from small helpers (signature, tagged names, version word,
 * fields), compare them in hex with what the writer produces, then feed the same or altered bytes
 * back to the reader. Objects hold other objects as complete nested streams, so the helpers
 * compose by plain concatenation. The fixture registers the test classes before a test body runs
 * and checks the live item counter after it, which turns any failed read that leaks a test item
 * into a test failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/fuzz/stream_corpus.h"
#include "foundation/graphic.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/obj_bucket.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_list.h"
#include "foundation/obj_registry.h"
#include "foundation/obj_stack.h"
#include "foundation/object_stream.h"
#include "foundation/tests/stream_test_util.h"
#include "foundation/tests/test_items.h"

namespace {

// Stands for the program base class of the model layer, which names the
// item class of a model's program array.
class tEcrPrg : public TObject {
    DECLARE_OBJ_CLASS(tEcrPrg);
    tEcrPrg() = default;
};
IMPLEMENT_OBJ_CLASS(tEcrPrg, TObject)

TCompareResult ComparePrgs(const TObject *, const TObject *) { return crEqual; }

// Shared fixture: a class or compare function must be registered before its name can be written or
// read, so the tests that stream objects derive from it.
class ObjectStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestItems();
        // The static initialiser runs once per process although SetUp runs before each test.
        // Repeating it would register tEcrPrg twice, and a second registration of a class throws
        // EDuplicateRegisteredClass.
        static const bool registered = [] {
            RegisterStreamable(tEcrPrg::ClassRef(), {[](TObject &, TObjectReader &) {}},
                               {[](const TObject &, TObjectWriter &) {}});
            RegisterCompareFunc("ComparePrgs", ComparePrgs);
            return true;
        }();
        (void)registered;
    }
    // Runs after the test body has returned, when its local owners are already destroyed, so a
    // nonzero count means an item outlived its container or was destroyed more than once.
    void TearDown() override { EXPECT_EQ(TTestItem::Live, 0) << "objects leaked or freed twice"; }
};

TEST_F(ObjectStreamTest, EmptyProgramArrayIsTheStoredFortyThreeBytes)
{
    TArray prgs(tEcrPrg::ClassRef(), ComparePrgs, 1, 1);
    // Sizes: signature 4, "TArray" 6 + 2, version 2, "tEcrPrg" 7 + 2, "ComparePrgs" 11 + 2 and 7
    // trailing bytes, which makes 43. The tail holds count 0, capacity 1 and delta 1 as one-byte
    // integers behind the tag 0x02, then a one-byte true, 0x09.
    const std::string expected = bytes({0x54, 0x50, 0x46, 0x30}) + tagged("TArray") + bytes({0x01, 0x00}) +
                                 tagged("tEcrPrg") + tagged("ComparePrgs") +
                                 bytes({0x02, 0x00, 0x02, 0x01, 0x02, 0x01, 0x09});
    ASSERT_EQ(expected.size(), 43u);
    EXPECT_EQ(hexOf(streamOf(&prgs)), hexOf(expected));

    std::unique_ptr<TObject> back(objectFrom(expected));
    // The exact class is checked first because the static_cast below does no check of its own.
    ASSERT_TRUE(back && back->ClassType() == TArray::ClassRef());
    auto &array = static_cast<TArray &>(*back);
    EXPECT_EQ(array.ItemClass(), tEcrPrg::ClassRef());
    EXPECT_EQ(array.CompareFunc(), &ComparePrgs);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 1);
    EXPECT_EQ(array.Delta(), 1);
    EXPECT_TRUE(array.Sorted());
    EXPECT_TRUE(array.GetOwnsObjects());
}

TEST_F(ObjectStreamTest, NilIsTheSignatureAndTheNilName)
{
    // A nil object has no version word and no fields; the reserved name alone ends it.
    const std::string nil = std::string("TPF0") + tagged("*NilObject*");
    EXPECT_EQ(hexOf(streamOf(nullptr)), hexOf(nil));
    EXPECT_EQ(objectFrom(nil), nullptr);
    EXPECT_EQ(CloneObject(nullptr), nullptr);
}

} // namespace

namespace {

// The caller owns the returned array, and the array frees the added items. Add keeps the order
// given, so {3, 1, 2} yields an unsorted array.
TArray *testArray(std::vector<int> keys, std::int32_t capacity = 4, std::int32_t delta = 4)
{
    auto *a = new TArray(TTestItem::ClassRef(), CompareTestItems, capacity, delta);
    for (int k : keys)
        a->Add(new TTestItem(k));
    return a;
}

// Key and tag are written in the one-byte integer form, which is signed, so values must stay
// within -128 to 127. A larger key would need the longer form behind tag 0x04.
std::string itemStream(int key, int tag = 0)
{
    return std::string("TPF0") + tagged("TTestItem") + bytes({0x01, 0x00, 0x02, key, 0x02, tag});
}

// The version word is 1, stored low byte first.
std::string header(const char *className) { return std::string("TPF0") + tagged(className) + bytes({0x01, 0x00}); }

// Containers store the names of their item class and compare function ahead of their own fields;
// reading looks both up in the registry.
std::string commonPart() { return tagged("TTestItem") + tagged("CompareTestItems"); }

// E is caught by reference, so a class derived from E also matches; the message comparison narrows
// that down. An exception of an unrelated type escapes and fails the calling test. If the read
// succeeds, the unique_ptr frees the result.
template <class E>
void expectReadFails(const std::string &data, const char *message)
{
    try {
        std::unique_ptr<TObject> obj(objectFrom(data));
        ADD_FAILURE() << "read " << hexOf(data);
    } catch (const E &e) {
        EXPECT_STREQ(e.what(), message) << hexOf(data);
    }
}

TEST_F(ObjectStreamTest, ContainerFormats)
{
    std::unique_ptr<TArray> array(testArray({1, 2}));
    // After the common part come count 2, capacity 4, delta 4 and the flag, then the items, each a
    // full stream with its own signature.
    EXPECT_EQ(hexOf(streamOf(array.get())),
              hexOf(header("TArray") + commonPart() + bytes({0x02, 0x02, 0x02, 0x04, 0x02, 0x04, 0x09}) +
                    itemStream(1) + itemStream(2)));

    // Lists have no capacity or delta, so only the count stands between the common part and the
    // items.
    const std::string items = bytes({0x02, 0x02}) + itemStream(1) + itemStream(2);
    auto fill = [](TNodeContainer &list) {
        list.Add(new TTestItem(1));
        list.Add(new TTestItem(2));
    };
    TOrderedList ordered(TTestItem::ClassRef(), CompareTestItems);
    TUnorderedList unordered(TTestItem::ClassRef(), CompareTestItems);
    TCircularList circular(TTestItem::ClassRef(), CompareTestItems);
    fill(ordered);
    fill(unordered);
    fill(circular);
    EXPECT_EQ(hexOf(streamOf(&ordered)), hexOf(header("TOrderedList") + commonPart() + items));
    EXPECT_EQ(hexOf(streamOf(&unordered)), hexOf(header("TUnorderedList") + commonPart() + items));
    EXPECT_EQ(hexOf(streamOf(&circular)), hexOf(header("TCircularList") + commonPart() + items));

    TStack stack(TTestItem::ClassRef(), CompareTestItems);
    stack.Push(new TTestItem(1));
    stack.Push(new TTestItem(2));
    // A stack has no item count of its own: it nests a complete TUnorderedList that repeats the
    // common part. Items appear in push order, the top of the stack last.
    EXPECT_EQ(hexOf(streamOf(&stack)),
              hexOf(header("TStack") + commonPart() + header("TUnorderedList") + commonPart() + items));
}

TEST_F(ObjectStreamTest, ValueClassFormats)
{
    TStringCombo plain("abc", nullptr);
    // The boolean after the text says whether an object follows: 0x08 for none, 0x09 with the
    // nested stream right behind it.
    EXPECT_EQ(hexOf(streamOf(&plain)), hexOf(header("TStringCombo") + tagged("abc") + bytes({0x08})));
    TStringCombo holding("k", new TTestItem(5));
    EXPECT_EQ(hexOf(streamOf(&holding)), hexOf(header("TStringCombo") + tagged("k") + bytes({0x09}) + itemStream(5)));

    const char data[4] = {1, 0, 0, 0};
    TIntegerBucket bucket(4, data);
    // Raw data is preceded by its length as an integer, here 4, and carries no tag of its own.
    EXPECT_EQ(hexOf(streamOf(&bucket)), hexOf(header("TIntegerBucket") + bytes({0x02, 0x04, 1, 0, 0, 0})));
    TMemoryStream memory(std::string("xyz"));
    EXPECT_EQ(hexOf(streamOf(&memory)), hexOf(header("TMemoryStream") + bytes({0x02, 0x03}) + "xyz"));
    TMetafile picture;
    picture.SetData("WMF");
    EXPECT_EQ(hexOf(streamOf(&picture)), hexOf(header("TMetafile") + bytes({0x02, 0x03}) + "WMF"));

    // Writing the object that was read back must give the first bytes again, which shows that no
    // stored field was lost or altered on the way in.
    for (const TObject *obj : std::initializer_list<const TObject *>{&plain, &holding, &bucket, &memory, &picture}) {
        const std::string first = streamOf(obj);
        std::unique_ptr<TObject> back(objectFrom(first));
        EXPECT_EQ(back->ClassType(), obj->ClassType());
        EXPECT_EQ(hexOf(streamOf(back.get())), hexOf(first));
    }
}

TEST_F(ObjectStreamTest, CloneOfAnArrayIsADeepCopy)
{
    // One sorted and one unsorted set of keys, so that both values of Sorted pass through the
    // clone.
    for (const std::vector<int> &keys : {std::vector<int>{1, 2, 3}, std::vector<int>{3, 1, 2}}) {
        // Capacity 3 and delta 7 differ from each other and from the helper's defaults, so swapped
        // or defaulted fields would show up below.
        std::unique_ptr<TArray> original(testArray(keys, 3, 7));
        std::unique_ptr<TArray> copy(CloneAs(original.get()));
        ASSERT_EQ(copy->Count(), 3);
        // Three originals plus three copies; a shallow copy would leave the counter at 3.
        EXPECT_EQ(TTestItem::Live, 6);
        // At counts from 1, while the vector counts from 0, hence the i - 1 below.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NE(copy->At(i), original->At(i));
            EXPECT_EQ(static_cast<TTestItem *>(copy->At(i))->Key, keys[std::size_t(i - 1)]);
        }
        EXPECT_EQ(copy->Sorted(), original->Sorted());
        EXPECT_EQ(copy->Capacity(), 3);
        EXPECT_EQ(copy->Delta(), 7);
    }
}

TEST_F(ObjectStreamTest, ListsAreRebuiltThroughTheirOwnAdd)
{
    // The same items, stored as 3, 1, 2, go into an ordered and a circular list, so the difference
    // in the result comes from each list's Add.
    const std::string stored = commonPart() + bytes({0x02, 0x03}) + itemStream(3) + itemStream(1) + itemStream(2);
    auto keysOf = [](TNodeContainer &list) {
        std::vector<int> out;
        // The walk moves the list's own cursor, which is why the list is taken by non-const
        // reference. Count bounds the loop because Next on a circular list need not report an end.
        for (bool more = list.First(); more && int(out.size()) < list.Count(); more = list.Next())
            out.push_back(static_cast<TTestItem *>(list.Current())->Key);
        return out;
    };
    std::unique_ptr<TObject> ordered(objectFrom(header("TOrderedList") + stored));
    EXPECT_EQ(keysOf(static_cast<TNodeContainer &>(*ordered)), (std::vector<int>{1, 2, 3}));
    std::unique_ptr<TObject> circular(objectFrom(header("TCircularList") + stored));
    EXPECT_EQ(keysOf(static_cast<TNodeContainer &>(*circular)), (std::vector<int>{3, 1, 2}));
    // A stored array keeps its order; its Sorted flag is checked as items arrive.
    std::unique_ptr<TObject> array(objectFrom(header("TArray") + commonPart() +
                                              bytes({0x02, 0x02, 0x02, 0x02, 0x02, 0x00, 0x09}) + itemStream(2) +
                                              itemStream(1)));
    // Keys 2 and 1 arrive in descending order, so the array cannot count as sorted even though the
    // flag byte stored with it is true.
    EXPECT_FALSE(static_cast<TArray &>(*array).Sorted());
}

TEST_F(ObjectStreamTest, RegistryFailuresCarryTheirMessages)
{
    expectReadFails<EClassNotRegistered>(header("TNoSuchClass"), "Class not registered");
    // TTestChild has a registered ancestor but no entry itself. Writing it under the ancestor's
    // name would silently drop its type, so the lookup must match the exact class.
    TTestChild child(1);
    try {
        streamOf(&child);
        ADD_FAILURE() << "an unregistered class was written because its ancestor is registered";
    } catch (const EClassNotRegistered &e) {
        EXPECT_STREQ(e.what(), "Class not registered");
    }
    // Version 1 is the registered one; 0 and 2 test the values on either side of it.
    for (int version : {0, 2})
        expectReadFails<EClassVersionNotRegistered>(std::string("TPF0") + tagged("TTestItem") +
                                                        bytes({version, 0x00, 0x02, 0x01, 0x02, 0x00}),
                                                    "Class version not registered");
    // The data ends right after the compare function's name, so this error also shows that the
    // name is resolved before the count is read; otherwise the result would be a read error.
    expectReadFails<ECompareFuncNotRegistered>(header("TArray") + tagged("TTestItem") + tagged("NoSuchCompare"),
                                               "Compare function not registered");
    // An array may be built without a compare function, but it cannot be written, since there is
    // no registered name to store for it.
    TArray noCompare(TTestItem::ClassRef(), nullptr, 1, 1);
    EXPECT_THROW(streamOf(&noCompare), ECompareFuncNotRegistered);

    try {
        // The empty procedure lists would make TTestItem unreadable if they replaced the first
        // entry, so the duplicate must be refused without touching it.
        RegisterStreamable(TTestItem::ClassRef(), {}, {});
        ADD_FAILURE();
    } catch (const EDuplicateRegisteredClass &e) {
        EXPECT_STREQ(e.what(), "Duplicate registered class");
    }
    EXPECT_EQ(FindStreamableEntry("TTestItem").CurrentVersion(), 1) << "the first entry stays";
    EXPECT_EQ(FindStreamableClass("TArray"), TArray::ClassRef());
    // Class names are matched with regard to case.
    EXPECT_THROW(FindStreamableClass("tarray"), EClassNotRegistered);
    EXPECT_THROW(FindStreamableEntry("TArray").GetReadProc(0), EClassVersionNotRegistered);
    EXPECT_THROW(FindStreamableEntry("TArray").GetWriteProc(2), EClassVersionNotRegistered);
}

TEST_F(ObjectStreamTest, BadBytesRaiseTheFilerErrors)
{
    expectReadFails<EReadError>("TPF1" + tagged("TArray"), "Invalid stream format");
    expectReadFails<EReadError>("TPF", "Stream read error");
    // An integer tag stands where the class name is expected.
    expectReadFails<EReadError>(std::string("TPF0") + bytes({0x02, 0x01}), "Invalid property value");
    // A field with a tag its reader does not accept.
    expectReadFails<EReadError>(header("TTestItem") + tagged("1") + bytes({0x02, 0x00}), "Invalid property value");
    // Items that the container refuses are freed.
    expectReadFails<EInvalidObjectType>(header("TArray") + commonPart() +
                                            bytes({0x02, 0x02, 0x02, 0x02, 0x02, 0x00, 0x09}) + itemStream(1) +
                                            "TPF0" + tagged("*NilObject*"),
                                        "Invalid object type in TContainer");
    // The combo is a registered class and reads correctly; it is refused because it is not a
    // TTestItem.
    expectReadFails<EInvalidObjectType>(header("TUnorderedList") + commonPart() + bytes({0x02, 0x01}) +
                                            header("TStringCombo") + tagged("x") + bytes({0x08}),
                                        "Invalid object type in TContainer");
    // A stack accepts only its inner list as the nested object, so a valid combo in that place is
    // refused as well.
    expectReadFails<EInvalidObjectType>(header("TStack") + commonPart() + header("TStringCombo") + tagged("x") +
                                            bytes({0x08}),
                                        "Invalid object type in TContainer");
}

TEST_F(ObjectStreamTest, HostileSizesAllocateNothing)
{
    // A stored Capacity is kept as stored, however large; slots come with items.
    const std::string huge = header("TArray") + commonPart() +
                             bytes({0x02, 0x01, 0x04, 0xFF, 0xFF, 0xFF, 0x1F, 0x02, 0x00, 0x09}) + itemStream(4);
    // The capacity bytes FF FF FF 1F are little-endian 0x1FFFFFFF, equal to kMaxCount, while the
    // count is only 1.
    std::unique_ptr<TObject> obj(objectFrom(huge));
    EXPECT_EQ(static_cast<TArray &>(*obj).Capacity(), TArray::kMaxCount);
    std::unique_ptr<TArray> copy(CloneAs(static_cast<TArray *>(obj.get())));
    EXPECT_EQ(copy->Capacity(), TArray::kMaxCount);
    EXPECT_EQ(hexOf(streamOf(copy.get())), hexOf(huge));

    const std::string countOnly = commonPart() + bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F});
    // A count of 0x7FFFFFFF with no items behind it must fail on the first missing item, before
    // the capacity of 1 matters and without reserving room for the claimed count.
    expectReadFails<EReadError>(header("TArray") + countOnly + bytes({0x02, 0x01, 0x02, 0x00, 0x09}),
                                "Stream read error");
    expectReadFails<EReadError>(header("TOrderedList") + countOnly, "Stream read error");
    // A capacity of 0 is refused even when the count is 0.
    expectReadFails<EInvalidArrayCapacity>(header("TArray") + commonPart() + bytes({0x02, 0x00, 0x02, 0x00, 0x02,
                                                                                    0x00, 0x09}),
                                           "Invalid array capacity in TArray");
    // Two items, capacity 1 and delta 0: the second item does not fit, and a zero delta does not
    // let the array grow.
    expectReadFails<EContainerIsFull>(header("TArray") + commonPart() + bytes({0x02, 0x02, 0x02, 0x01, 0x02, 0x00,
                                                                               0x09}) +
                                          itemStream(1) + itemStream(2),
                                      "TContainer is full");
    // The length is 0x00011170, or 70000, which a bucket rejects as a value before it looks for
    // the data. A length of 5 with two bytes present passes that check and fails on reading
    // instead.
    expectReadFails<EReadError>(header("TBucket") + bytes({0x04, 0x70, 0x11, 0x01, 0x00}), "Invalid property value");
    expectReadFails<EReadError>(header("TBucket") + bytes({0x02, 0x05, 1, 2}), "Stream read error");
    // 0xFF in the one-byte form is -1, so the length is negative.
    expectReadFails<EReadError>(header("TMemoryStream") + bytes({0x02, 0xFF}), "Invalid property value");
    // 0x40000000 claims 1 GiB of picture data. The value itself is accepted, and the read fails
    // because nothing follows.
    expectReadFails<EReadError>(header("TBitmap") + bytes({0x04, 0x00, 0x00, 0x00, 0x40}), "Stream read error");
}

// Combos nested `depth` objects deep, the innermost holding nothing.
std::string comboChain(int depth)
{
    std::string s;
    // Outer combos end in 0x09, announcing the next one, and the last ends in 0x08. For depth 3
    // the loop adds two and the return statement adds the third.
    for (int i = 0; i < depth - 1; ++i)
        s += header("TStringCombo") + tagged("") + bytes({0x09});
    return s + header("TStringCombo") + tagged("") + bytes({0x08});
}

TEST_F(ObjectStreamTest, NestingIsBoundedAtSixtyFour)
{
    // A chain exactly at the limit must still work in both directions; one more level must fail.
    std::unique_ptr<TObject> deepest(objectFrom(comboChain(TObjectStream::kMaxDepth)));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(streamOf(deepest.get()), comboChain(TObjectStream::kMaxDepth));
    expectReadFails<EReadError>(comboChain(TObjectStream::kMaxDepth + 1), "Invalid stream format");

    // The loop wraps the first combo kMaxDepth times, giving kMaxDepth + 1 levels, one more than
    // may be written.
    auto *tooDeep = new TStringCombo("", nullptr);
    for (int i = 0; i < TObjectStream::kMaxDepth; ++i)
        tooDeep = new TStringCombo("", tooDeep);
    // Each combo owns the one inside it, so owning the outermost frees the whole chain.
    std::unique_ptr<TObject> guard(tooDeep);
    try {
        streamOf(tooDeep);
        ADD_FAILURE();
    } catch (const EWriteError &e) {
        EXPECT_STREQ(e.what(), "Stream write error");
    }
}

// Holds an object that may fail to read; goes on reading after such a failure.
class TTolerantHolder : public TObject {
    DECLARE_OBJ_CLASS(TTolerantHolder);
    TTolerantHolder() = default;
    ~TTolerantHolder() override { delete Held; }
    // Owned, and deleted in the destructor; stays null when the nested read throws.
    TObject *Held = nullptr;
    bool HeldFailed = false;
    std::int32_t After = 0;
};
IMPLEMENT_OBJ_CLASS(TTolerantHolder, TObject)

TEST_F(ObjectStreamTest, ReadingGoesOnAfterACaughtNestedFailure)
{
    static const bool registered = [] {
        RegisterStreamable(
            TTolerantHolder::ClassRef(),
            {[](TObject &obj, TObjectReader &r) {
                // The nested failure is swallowed here, so the integer that follows is read from
                // wherever the failed read left the stream.
                auto &h = static_cast<TTolerantHolder &>(obj);
                try {
                    h.Held = ReadNestedObject(r);
                } catch (const plat::Exception &) {
                    h.HeldFailed = true;
                }
                h.After = r.ReadInteger();
            }},
            {[](const TObject &, TObjectWriter &) {}});
        return true;
    }();
    (void)registered;
    // The unknown class fails right after its version word; the integer follows.
    const std::string data = header("TTolerantHolder") + header("TGone") + bytes({0x02, 0x2A}) + itemStream(9);
    TObjectStream stream(new TMemoryStream(data));
    std::unique_ptr<TObject> holder(stream.ReadObject());
    auto &h = static_cast<TTolerantHolder &>(*holder);
    EXPECT_TRUE(h.HeldFailed);
    EXPECT_EQ(h.Held, nullptr);
    EXPECT_EQ(h.After, 42);
    // The nested read must give back its nesting level even when it throws; otherwise caught
    // failures would add up and use up the depth limit.
    EXPECT_EQ(stream.Depth(), 0);
    std::unique_ptr<TObject> next(stream.ReadObject());
    EXPECT_EQ(static_cast<TTestItem &>(*next).Key, 9);

    // A failure that reaches the caller leaves the stream usable too.
    TObjectStream second(new TMemoryStream(header("TGone") + itemStream(3)));
    EXPECT_THROW(second.ReadObject(), EClassNotRegistered);
    EXPECT_EQ(second.Depth(), 0);
    std::unique_ptr<TObject> after(second.ReadObject());
    EXPECT_EQ(static_cast<TTestItem &>(*after).Key, 3);
}

TEST_F(ObjectStreamTest, StreamsCutAtEveryByteFailCleanly)
{
    std::vector<std::string> streams = SampleStreams();
    std::unique_ptr<TArray> items(testArray({5, 6, 7}));
    // release() hands the array to the combo, which frees it and its three items at the end of the
    // test.
    TStringCombo holder("h", items.release());
    streams.push_back(streamOf(&holder));
    const int baseline = TTestItem::Live; // the items held by holder
    for (const std::string &full : streams) {
        std::unique_ptr<TObject> whole(objectFrom(full));
        EXPECT_EQ(hexOf(streamOf(whole.get())), hexOf(full)) << "a valid stream reads and writes back the same";
        // Must come before the loop, as the items inside the whole object would otherwise raise
        // the live counter above the baseline.
        whole.reset();
        // Covers every proper prefix, from the empty stream to the one that lacks just its last
        // byte.
        for (std::size_t cut = 0; cut < full.size(); ++cut) {
            try {
                std::unique_ptr<TObject> partial(objectFrom(full.substr(0, cut)));
                ADD_FAILURE() << "a stream cut at " << cut << " of " << hexOf(full) << " was read";
            } catch (const plat::Exception &) {
            }
            // Checked after each cut, so a leak is reported at the length that caused it, and
            // ASSERT stops there instead of repeating the failure for later cuts.
            ASSERT_EQ(TSampleRecord::Live, 0) << "cut at " << cut;
            ASSERT_EQ(TTestItem::Live, baseline) << "cut at " << cut;
        }
    }
}

// Needs no fixture: the exceptions are thrown directly, without registry or streams.
TEST(ObjStreamExceptionsTest, EveryExceptionHasItsFixedMessage)
{
    struct Case {
        std::function<void()> raise;
        const char *className, *message;
    };
    // Most classes carry a fixed message of their own. EReadError takes its text as an argument,
    // so it appears once for each of three messages.
    const Case cases[] = {
        {[] { throw EInvalidObjectType(); }, "EInvalidObjectType", "Invalid object type in TContainer"},
        {[] { throw EContainerIsEmpty(); }, "EContainerIsEmpty", "TContainer is empty"},
        {[] { throw EContainerIsFull(); }, "EContainerIsFull", "TContainer is full"},
        {[] { throw EInvalidIndex(); }, "EInvalidIndex", "Invalid index in TContainer"},
        {[] { throw ENewArraySizeTooSmall(); }, "ENewArraySizeTooSmall", "TArray new size is too small"},
        {[] { throw EArrayNotSorted(); }, "EArrayNotSorted", "TArray is not sorted"},
        {[] { throw EInvalidOccurrenceSought(); }, "EInvalidOccurrenceSought",
         "Invalid occurrence sought in TContainer"},
        {[] { throw EInvalidArrayCapacity(); }, "EInvalidArrayCapacity", "Invalid array capacity in TArray"},
        {[] { throw EClassNotRegistered(); }, "EClassNotRegistered", "Class not registered"},
        {[] { throw ECompareFuncNotRegistered(); }, "ECompareFuncNotRegistered", "Compare function not registered"},
        {[] { throw EClassVersionNotRegistered(); }, "EClassVersionNotRegistered", "Class version not registered"},
        {[] { throw EDuplicateCompareFunc(); }, "EDuplicateCompareFunc", "Duplicate compare function"},
        {[] { throw EDuplicateRegisteredClass(); }, "EDuplicateRegisteredClass", "Duplicate registered class"},
        {[] { throw EReadError(SInvalidImage); }, "EReadError", "Invalid stream format"},
        {[] { throw EReadError(SInvalidPropertyValue); }, "EReadError", "Invalid property value"},
        {[] { throw EReadError(SReadError); }, "EReadError", "Stream read error"},
    };
    for (const Case &c : cases) {
        try {
            c.raise();
        } catch (const plat::Exception &e) {
            // The exception is caught through its base class, so ClassName has to report the class
            // actually thrown.
            EXPECT_STREQ(e.ClassName(), c.className);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
