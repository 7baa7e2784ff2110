/*
 * Exercises a 1-based array of object pointers through its public calls: adding, replacing,
 * deleting, searching, sorting, resizing and iterating. Most tests build an array with arrayOf,
 * act on it, and read the result back with keys, while expectThrows pins both the type and the
 * text of an error. The fixture compares TTestItem::Live with zero after each test, so heap items
 * given to an owning array have to be freed exactly once. Items declared on the stack serve as
 * search keys, as rejected arguments or as borrowed contents, and the array must not free them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/obj_array.h"
#include "foundation/obj_compare_funcs.h"
#include "foundation/obj_exceptions.h"
#include "foundation/tests/test_items.h"

namespace {

// Indices run from 1 to Count inclusive. The cast is unchecked, so this may only be used on arrays
// whose items are TTestItem or a descendant.
std::vector<int> keys(const TArray &a)
{
    std::vector<int> out;
    for (int i = 1; i <= a.Count(); ++i)
        out.push_back(static_cast<TTestItem *>(a.At(i))->Key);
    return out;
}

// Adds the values in the order given, without sorting, so {3, 1} yields an unsorted array. The
// caller owns the returned array and has to delete it, which the tests do by wrapping it in a
// unique_ptr.
TArray *arrayOf(std::vector<int> values, std::int32_t capacity = 10, std::int32_t delta = 10)
{
    auto *a = new TArray(TTestItem::ClassRef(), CompareTestItems, capacity, delta);
    for (int v : values)
        a->Add(new TTestItem(v));
    return a;
}

// Catches E and classes derived from it, then compares the whole text. An exception of another
// type passes through and fails the test in gtest itself.
template <class E, class F>
void expectThrows(F f, const char *message)
{
    try {
        f();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const E &e) {
        EXPECT_STREQ(e.what(), message);
    }
}

class ArrayTest : public ::testing::Test {
protected:
    // Runs when the locals of the test body are already destroyed, so arrays and stack items no
    // longer count in Live at this point.
    void TearDown() override { EXPECT_EQ(TTestItem::Live, 0) << "items leaked or freed twice"; }
};

TEST_F(ArrayTest, AcceptsOnlyLiveObjectsOfTheItemClassOrItsDescendants)
{
    TArray a(TTestItem::ClassRef(), CompareTestItems, 4, 4);
    expectThrows<EInvalidObjectType>([&] { a.Add(nullptr); }, "Invalid object type in TContainer");
    // Lives on the stack: a refused item stays the caller's, and an array that kept it would later
    // free memory it does not own.
    TOtherItem other;
    expectThrows<EInvalidObjectType>([&] { a.Add(&other); }, "Invalid object type in TContainer");
    a.Add(new TTestChild(5));
    EXPECT_EQ(a.Count(), 1);
    expectThrows<EInvalidObjectType>([&] { a.PutAt(1, &other); }, "Invalid object type in TContainer");
}

TEST_F(ArrayTest, FixedSizeArrayIsFullAndGrowingArrayGrowsByDelta)
{
    TArray fixed(TTestItem::ClassRef(), CompareTestItems, 2, 0);
    fixed.Add(new TTestItem(1));
    fixed.Add(new TTestItem(2));
    // A stack object again, because a failed Add must leave ownership with the caller.
    TTestItem third(3);
    expectThrows<EContainerIsFull>([&] { fixed.Add(&third); }, "TContainer is full");
    EXPECT_EQ(fixed.Count(), 2);

    TArray growing(TTestItem::ClassRef(), CompareTestItems, 2, 5);
    for (int k : {1, 2, 3})
        growing.Add(new TTestItem(k));
    // The third Add finds both slots taken and grows once by the delta: 2 + 5 = 7.
    EXPECT_EQ(growing.Capacity(), 7);
    EXPECT_EQ(keys(growing), (std::vector<int>{1, 2, 3}));
}

TEST_F(ArrayTest, NegativeDeltaCannotMakeRoom)
{
    TArray a(TTestItem::ClassRef(), CompareTestItems, 1, -3);
    a.Add(new TTestItem(1));
    TTestItem second(2);
    // A delta below zero counts as no room to grow, just like zero, so the capacity stays at 1
    // instead of shrinking.
    expectThrows<EContainerIsFull>([&] { a.Add(&second); }, "TContainer is full");
    EXPECT_EQ(a.Capacity(), 1);
}

TEST_F(ArrayTest, DeleteMovesTheLastItemIntoTheHoleAndKeepsSortedHonest)
{
    struct Case {
        std::vector<int> before;
        int index;
        std::vector<int> after;
        bool sorted;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 2, {1, 4, 3}, false}, // A, D, C out of order
        {{1, 2, 3, 3}, 2, {1, 3, 3}, true},  // A, D, C happen to be in order
        {{1, 2, 3, 4}, 4, {1, 2, 3}, true},  // the last goes, nothing moves
        {{2, 1}, 1, {1}, true},              // under two items an array is sorted
    };
    for (const Case &c : cases) {
        std::unique_ptr<TArray> a(arrayOf(c.before));
        // Only the last item changes place, so the flag depends on its new neighbours. In the
        // second case a 3 lands beside a 3, which shows that equal neighbours count as ordered.
        a->Delete(c.index);
        EXPECT_EQ(keys(*a), c.after);
        EXPECT_EQ(a->Sorted(), c.sorted);
    }
}

TEST_F(ArrayTest, AnUnsortedArrayStaysUnsortedUntilSortOrClear)
{
    std::unique_ptr<TArray> a(arrayOf({3, 1}));
    EXPECT_FALSE(a->Sorted());
    a->Delete(1); // one item left
    EXPECT_TRUE(a->Sorted());

    std::unique_ptr<TArray> b(arrayOf({3, 1, 2}));
    // The array owns the replaced 3 and has to free it here, or the count in TearDown would be
    // off.
    b->PutAt(1, new TTestItem(0)); // 0, 1, 2 is in order, but the flag stays false
    EXPECT_FALSE(b->Sorted());
    b->Sort();
    EXPECT_TRUE(b->Sorted());
    // Clear drops the items but not the room: the capacity stays at the 10 that arrayOf asked for.
    // An empty array counts as sorted.
    b->Clear();
    EXPECT_TRUE(b->Sorted());
    EXPECT_EQ(b->Count(), 0);
    EXPECT_EQ(b->Capacity(), 10);
}

TEST_F(ArrayTest, PutAtChecksTheOrderAroundTheSlot)
{
    std::unique_ptr<TArray> a(arrayOf({1, 5, 9}));
    // 7 fits between its neighbours 1 and 9, so the order holds. The 8 put into slot 1 afterwards
    // is greater than that 7 and breaks it.
    a->PutAt(2, new TTestItem(7));
    EXPECT_TRUE(a->Sorted());
    a->PutAt(1, new TTestItem(8));
    EXPECT_FALSE(a->Sorted());
    EXPECT_EQ(keys(*a), (std::vector<int>{8, 7, 9}));
    // Putting the item already there keeps it alive.
    a->PutAt(3, a->At(3));
    EXPECT_EQ(static_cast<TTestItem *>(a->At(3))->Key, 9);
}

TEST_F(ArrayTest, SortOrdersAnyInput)
{
    // Eleven values exceed the initial capacity of 10, so the array also grows while being filled.
    // The 3 occurs twice to show that sorting keeps duplicates.
    std::unique_ptr<TArray> a(arrayOf({5, 3, 9, 1, 3, 7, 2, 8, 0, 6, 4}));
    a->Sort();
    EXPECT_EQ(keys(*a), (std::vector<int>{0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(a->Sorted());
}

TEST_F(ArrayTest, BinarySearchNeedsASortedArray)
{
    std::unique_ptr<TArray> unsorted(arrayOf({2, 1}));
    TTestItem key(1);
    // Searching an unsorted array raises an error rather than returning an unreliable index.
    expectThrows<EArrayNotSorted>([&] { unsorted->BinarySearch(&key); }, "TArray is not sorted");

    std::unique_ptr<TArray> empty(arrayOf({}));
    // 0 can stand for "not found" because valid indices start at 1.
    EXPECT_EQ(empty->BinarySearch(&key), 0);

    std::unique_ptr<TArray> a(arrayOf({1, 3, 5, 7, 9, 11}));
    for (int i = 1; i <= 6; ++i) {
        // Slot i holds 2 * i - 1, so i = 3 looks for 5 and expects 3. The even key 6 falls in the
        // gap after it, and for i = 6 the key 12 lies beyond the last item.
        TTestItem k(2 * i - 1);
        EXPECT_EQ(a->BinarySearch(&k), i);
        TTestItem missing(2 * i);
        EXPECT_EQ(a->BinarySearch(&missing), 0);
    }
    TOtherItem other;
    expectThrows<EInvalidObjectType>([&] { a->BinarySearch(&other); }, "Invalid object type in TContainer");
}

TEST_F(ArrayTest, LinearSearchFindsTheFirstEqualItem)
{
    std::unique_ptr<TArray> a(arrayOf({4, 2, 7, 2}));
    TTestItem two(2), six(6);
    // The 2 stands at indices 2 and 4, and the lower one is reported. The linear search accepts
    // this unsorted array, unlike the binary one.
    EXPECT_EQ(a->LinearSearch(&two), 2);
    EXPECT_EQ(a->LinearSearch(&six), 0);
    std::unique_ptr<TArray> empty(arrayOf({}));
    EXPECT_EQ(empty->LinearSearch(&two), 0);
}

TEST_F(ArrayTest, IndexAndCapacityErrors)
{
    std::unique_ptr<TArray> a(arrayOf({1, 2, 3}, 3, 0));
    // With three items the valid range is 1 to 3, so these values lie just below it, just above it
    // and below zero.
    for (int bad : {0, 4, -1})
        expectThrows<EInvalidIndex>([&] { a->At(bad); }, "Invalid index in TContainer");
    expectThrows<EInvalidIndex>([&] { a->Delete(4); }, "Invalid index in TContainer");
    expectThrows<ENewArraySizeTooSmall>([&] { a->SetCapacity(2); }, "TArray new size is too small");
    // Zero is also too small for three items, yet it is reported as an invalid capacity, so that
    // check takes precedence.
    expectThrows<EInvalidArrayCapacity>([&] { a->SetCapacity(0); }, "Invalid array capacity in TArray");
    expectThrows<EInvalidArrayCapacity>([] { TArray(TTestItem::ClassRef(), nullptr, 0, 1); },
                                        "Invalid array capacity in TArray");
    a->SetCapacity(3);
    // The delta of 0 only rules out automatic growth; an explicit call can still enlarge the array
    // and keeps its items.
    a->SetCapacity(10);
    EXPECT_EQ(a->Capacity(), 10);
    EXPECT_EQ(keys(*a), (std::vector<int>{1, 2, 3}));
}

TEST_F(ArrayTest, ExchangeSwapsAndNotesTheLostOrder)
{
    std::unique_ptr<TArray> a(arrayOf({1, 2, 3}));
    a->Exchange(1, 3);
    EXPECT_EQ(keys(*a), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(a->Sorted());
}

TEST_F(ArrayTest, OwnershipDecidesWhatIsFreed)
{
    { std::unique_ptr<TArray> owning(arrayOf({1, 2, 3})); }
    EXPECT_EQ(TTestItem::Live, 0);

    TTestItem a(1), b(2);
    {
        TArray borrowing(TTestItem::ClassRef(), CompareTestItems, 2, 0);
        // Has to be set before the array can delete anything: Delete, Clear and the destructor
        // would otherwise free the stack objects a and b.
        borrowing.SetOwnsObjects(false);
        borrowing.Add(&a);
        borrowing.Add(&b);
        borrowing.Delete(1);
        borrowing.Clear();
    }
    EXPECT_EQ(TTestItem::Live, 2); // both survive the container
}

TEST_F(ArrayTest, ForEachVisitsItemsInIndexOrder)
{
    std::unique_ptr<TArray> a(arrayOf({3, 1, 2}));
    // The callback for ForEach captures nothing, so it can only reach a variable of static
    // storage. That variable outlives the test body and is therefore emptied first.
    static std::vector<int> seen;
    seen.clear();
    a->ForEach([](TObject *item, std::int32_t arg) { seen.push_back(static_cast<TTestItem *>(item)->Key + arg); },
               100);
    EXPECT_EQ(seen, (std::vector<int>{103, 101, 102}));
    std::vector<int> viaMethod;
    // Accepts a capturing lambda, so the result can go into a local vector. The argument 1 is
    // handed on to each call as arg.
    a->ForEachMethod(1, [&](TObject *item, std::int32_t arg) {
        viaMethod.push_back(static_cast<TTestItem *>(item)->Key * arg);
    });
    EXPECT_EQ(viaMethod, (std::vector<int>{3, 1, 2}));
}

TEST_F(ArrayTest, WithoutACompareFunctionThereIsNoOrder)
{
    TArray a(TTestItem::ClassRef(), nullptr, 4, 4);
    a.Add(new TTestItem(1));
    a.Add(new TTestItem(2));
    // Two items without a way to compare them are reported as unsorted, even though their keys
    // ascend.
    EXPECT_FALSE(a.Sorted());
    expectThrows<ECompareFuncNotRegistered>([&] { a.Sort(); }, "Compare function not registered");
}

// A compare function that cannot compare items keyed -1.
TCompareResult compareOrFail(const TObject *A, const TObject *B)
{
    // Checks both operands, so the failure comes up whichever side the bad item is passed on.
    if (static_cast<const TTestItem *>(A)->Key < 0 || static_cast<const TTestItem *>(B)->Key < 0)
        throw EInvalidObjectType();
    return CompareTestItems(A, B);
}

TEST_F(ArrayTest, AFailingCompareChangesNothing)
{
    // Two items fill the capacity of 2, so adding a third would need growth by 1. An unchanged
    // capacity after the failed Add shows that the growth did not happen either.
    TArray a(TTestItem::ClassRef(), compareOrFail, 2, 1);
    a.Add(new TTestItem(1));
    a.Add(new TTestItem(2));
    TTestItem bad(-1);
    EXPECT_THROW(a.Add(&bad), EInvalidObjectType);
    // The comparison has to fail before the old item is freed or overwritten; the key 1 must still
    // be readable in slot 1 afterwards.
    EXPECT_THROW(a.PutAt(1, &bad), EInvalidObjectType);
    EXPECT_EQ(keys(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.Capacity(), 2);
    EXPECT_TRUE(a.Sorted());
}

} // namespace
