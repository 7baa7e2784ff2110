/*
 * Checks the linked containers: ordered, unordered and circular lists, which share the
 * TNodeContainer interface and a cursor, and a stack. Tests fill a list with listOf, move the
 * cursor or change the current node, and compare the keys read back in order. Adding, detaching,
 * deleting and replacing depend on or move the cursor, so many tests position it explicitly
 * between steps. As with arrays, the fixture requires the count of live items to return to zero,
 * which exposes wrong ownership.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/obj_exceptions.h"
#include "foundation/obj_list.h"
#include "foundation/obj_stack.h"
#include "foundation/tests/test_items.h"

namespace {

int key(TObject *obj) { return static_cast<TTestItem *>(obj)->Key; }
// Tells items with equal keys apart; listOf numbers them from 1 in the order they are added.
int tag(TObject *obj) { return static_cast<TTestItem *>(obj)->Tag; }

// Keys from the first node on, walking with Next (which leaves the cursor at the end).
std::vector<int> keys(TNodeContainer &list)
{
    std::vector<int> out;
    // Positions the cursor on each index in turn, so it ends on the last node and a caller that
    // needs another position must set it again. An empty list makes no MoveTo call, which would
    // raise an index error.
    for (int i = 1; i <= list.Count(); ++i)
        out.push_back(key(list.MoveTo(i)));
    return out;
}

// Because Add leaves the new node current and an unordered list inserts after the current node,
// the values keep their given order there. An ordered list places them by key.
template <class List>
std::unique_ptr<List> listOf(std::vector<int> values)
{
    auto list = std::make_unique<List>(TTestItem::ClassRef(), CompareTestItems);
    int t = 0;
    for (int v : values)
        list->Add(new TTestItem(v, ++t));
    return list;
}

class ListTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TTestItem::Live, 0) << "items leaked or freed twice"; }
};

TEST_F(ListTest, OrderedListPutsANewItemBeforeEqualOnes)
{
    auto list = listOf<TOrderedList>({3, 1, 2, 2});
    EXPECT_EQ(keys(*list), (std::vector<int>{1, 2, 2, 3}));
    // Tags count the additions: the second 2 (tag 4) stands before the first (tag 3).
    EXPECT_EQ(tag(list->MoveTo(2)), 4);
    EXPECT_EQ(tag(list->MoveTo(3)), 3);
}

TEST_F(ListTest, AddMakesTheNewNodeCurrent)
{
    auto ordered = listOf<TOrderedList>({5, 1});
    // The 1 goes in front of the 5 and is current although it is not the last node.
    EXPECT_EQ(key(ordered->Current()), 1);
    auto unordered = listOf<TUnorderedList>({5, 1, 3});
    EXPECT_EQ(keys(*unordered), (std::vector<int>{5, 1, 3}));
    // A new item goes right after the current one.
    unordered->MoveTo(1);
    unordered->Add(new TTestItem(9));
    EXPECT_EQ(key(unordered->Current()), 9);
    EXPECT_EQ(keys(*unordered), (std::vector<int>{5, 9, 1, 3}));
    unordered->MoveTo(1);
    // Append ignores the cursor on the first node and adds behind the last one, where Add would
    // have inserted after the 5.
    unordered->Append(new TTestItem(7));
    EXPECT_EQ(keys(*unordered), (std::vector<int>{5, 9, 1, 3, 7}));
}

TEST_F(ListTest, EveryListChecksTheItemClass)
{
    TOtherItem other;
    auto ordered = listOf<TOrderedList>({});
    auto circular = listOf<TCircularList>({});
    TStack stack(TTestItem::ClassRef(), CompareTestItems);
    // Runs the same checks through the base interface for both list kinds. The stack takes its
    // items through Push and is checked separately below.
    for (TNodeContainer *list : std::initializer_list<TNodeContainer *>{ordered.get(), circular.get()}) {
        EXPECT_THROW(list->Add(nullptr), EInvalidObjectType);
        EXPECT_THROW(list->Add(&other), EInvalidObjectType);
        // A descendant of the item class is accepted, and the count of 1 shows that the two
        // refused calls left nothing behind.
        list->Add(new TTestChild(1));
        EXPECT_EQ(list->Count(), 1);
    }
    EXPECT_THROW(circular->Append(&other), EInvalidObjectType);
    EXPECT_THROW(stack.Push(&other), EInvalidObjectType);
}

TEST_F(ListTest, FindPositionsOnTheRequestedOccurrence)
{
    // Both lists hold two items of key 2 and end with the 3, so one set of expectations fits a
    // sorted and an unsorted sequence.
    auto ordered = listOf<TOrderedList>({1, 2, 2, 3});
    auto unordered = listOf<TUnorderedList>({2, 1, 2, 3});
    TTestItem two(2), four(4);
    for (TNodeContainer *list : std::initializer_list<TNodeContainer *>{ordered.get(), unordered.get()}) {
        EXPECT_TRUE(list->Find(&two, 2));
        EXPECT_EQ(key(list->Current()), 2);
        // Both matches have the key 2, so only the tag can show that occurrences 1 and 2 are
        // different nodes.
        const int tagOfSecond = tag(list->Current());
        EXPECT_TRUE(list->Find(&two, 1));
        EXPECT_NE(tag(list->Current()), tagOfSecond);

        // Parks the cursor on the 3, a key neither failing search asks for, so any movement would
        // show.
        list->MoveTo(4);
        EXPECT_FALSE(list->Find(&two, 3));
        EXPECT_FALSE(list->Find(&four, 1));
        EXPECT_EQ(key(list->Current()), 3) << "a failed Find moves the cursor";
        try {
            // Occurrences count from 1; 0 is an error, not merely "not found".
            list->Find(&two, 0);
            ADD_FAILURE();
        } catch (const EInvalidOccurrenceSought &e) {
            EXPECT_STREQ(e.what(), "Invalid occurrence sought in TContainer");
        }
        TOtherItem other;
        EXPECT_THROW(list->Find(&other, 1), EInvalidObjectType);
    }
}

TEST_F(ListTest, RemoveDeletesTheFoundItem)
{
    auto list = listOf<TUnorderedList>({4, 5, 4});
    TTestItem four(4), nine(9);
    // The stack item only describes what to look for; the list frees its own matching object.
    // Removing the second 4 leaves 4, 5, and a key that is absent gives false without an
    // exception.
    EXPECT_TRUE(list->Remove(&four, 2));
    EXPECT_FALSE(list->Remove(&nine, 1));
    EXPECT_EQ(keys(*list), (std::vector<int>{4, 5}));
}

TEST_F(ListTest, DetachHandsOverTheItemAndMovesTheCursor)
{
    auto list = listOf<TUnorderedList>({1, 2, 3});
    list->MoveTo(2);
    // Detach passes ownership to the caller, so the unique_ptr has to free the item; the list will
    // not.
    std::unique_ptr<TObject> middle(list->Detach());
    EXPECT_EQ(key(middle.get()), 2);
    EXPECT_EQ(key(list->Current()), 3) << "the following node becomes current";
    std::unique_ptr<TObject> last(list->Detach());
    EXPECT_EQ(key(list->Current()), 1) << "after the last node its predecessor does";
    std::unique_ptr<TObject> only(list->Detach());
    EXPECT_TRUE(list->IsEmpty());
    try {
        list->Current();
        ADD_FAILURE();
    } catch (const EContainerIsEmpty &e) {
        EXPECT_STREQ(e.what(), "TContainer is empty");
    }
    EXPECT_THROW(list->Detach(), EContainerIsEmpty);
    EXPECT_THROW(list->DeleteCurrent(), EContainerIsEmpty);
    // The call fails before the list takes the item, so middle still belongs to its unique_ptr
    // alone.
    EXPECT_THROW(list->ReplaceCurrent(middle.get()), EContainerIsEmpty);
    // Moving the cursor in an empty list reports false, whereas access to a current item raises an
    // exception.
    EXPECT_FALSE(list->First());
    EXPECT_FALSE(list->Last());
    EXPECT_FALSE(list->Next());
}

TEST_F(ListTest, CursorMovesAndStopsAtTheEnds)
{
    auto list = listOf<TUnorderedList>({1, 2, 3, 4, 5});
    EXPECT_TRUE(list->First());
    // A refused move leaves the cursor where it is, so Current still gives the first item and not
    // an error.
    EXPECT_FALSE(list->Prior());
    EXPECT_EQ(key(list->Current()), 1);
    EXPECT_TRUE(list->Last());
    EXPECT_FALSE(list->Next());
    EXPECT_EQ(key(list->Current()), 5);
    EXPECT_TRUE(list->Prior());
    EXPECT_EQ(key(list->Current()), 4);
    for (int i : {1, 2, 3, 4, 5})
        EXPECT_EQ(key(list->MoveTo(i)), i);
    list->GoTo(2);
    EXPECT_EQ(key(list->Current()), 2);
    for (int bad : {0, 6})
        EXPECT_THROW(list->MoveTo(bad), EInvalidIndex);
}

TEST_F(ListTest, CircularCursorWrapsAround)
{
    auto single = listOf<TCircularList>({7});
    // With one node, both neighbours are the node itself, so moving succeeds and stays on the 7.
    EXPECT_TRUE(single->Next());
    EXPECT_EQ(key(single->Current()), 7);
    EXPECT_TRUE(single->Prior());

    auto list = listOf<TCircularList>({1, 2, 3});
    list->Last();
    EXPECT_TRUE(list->Next());
    EXPECT_EQ(key(list->Current()), 1);
    EXPECT_TRUE(list->Prior());
    EXPECT_EQ(key(list->Current()), 3);

    auto empty = listOf<TCircularList>({});
    // Wrapping needs at least one node; an empty ring answers false like the other lists.
    EXPECT_FALSE(empty->Next());
    EXPECT_FALSE(empty->Prior());
}

TEST_F(ListTest, ReplaceCurrentDisposesOfTheOldItemWithoutReordering)
{
    auto list = listOf<TOrderedList>({1, 2, 3});
    list->MoveTo(1);
    // The 9 takes over the slot of the 1 and is not moved to its sorted place, so the ordered list
    // no longer ascends. Code that relies on the order must not replace an item with one of a
    // different rank.
    list->ReplaceCurrent(new TTestItem(9));
    EXPECT_EQ(keys(*list), (std::vector<int>{9, 2, 3}));
    list->MoveTo(1);
    list->ReplaceCurrent(list->Current()); // the same item stays alive
    EXPECT_EQ(key(list->Current()), 9);
    EXPECT_THROW(list->ReplaceCurrent(nullptr), EInvalidObjectType);
}

TEST_F(ListTest, OwnershipDecidesWhatIsFreed)
{
    TTestItem a(1), b(2);
    {
        TUnorderedList borrowing(TTestItem::ClassRef(), CompareTestItems);
        borrowing.SetOwnsObjects(false);
        borrowing.Add(&a);
        borrowing.Add(&b);
        // Takes out the node of b, which is current as the latest addition, without freeing the
        // object.
        borrowing.DeleteCurrent();
    }
    // The two stack items are still in scope, so 2 and not 0 is the expected count, before and
    // after the owning list.
    EXPECT_EQ(TTestItem::Live, 2);
    { auto owning = listOf<TCircularList>({1, 2, 3}); }
    EXPECT_EQ(TTestItem::Live, 2);
}

TEST_F(ListTest, ForEachVisitsFromTheFirstNode)
{
    auto list = listOf<TOrderedList>({3, 1, 2});
    std::vector<int> seen;
    list->ForEachMethod(10, [&](TObject *item, std::int32_t arg) { seen.push_back(key(item) + arg); });
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 13}));
}

TEST_F(ListTest, StackPushesAndPopsAtTheTop)
{
    TStack stack(TTestItem::ClassRef(), CompareTestItems);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_THROW(stack.Pop(), EContainerIsEmpty);
    EXPECT_THROW(stack.Top(), EContainerIsEmpty);
    for (int k : {1, 2, 3})
        stack.Push(new TTestItem(k));
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_EQ(key(stack.Top()), 3);
    // Pop hands the item over as Detach does, so the caller has to free it.
    std::unique_ptr<TObject> top(stack.Pop());
    EXPECT_EQ(key(top.get()), 3);
    EXPECT_EQ(key(stack.Top()), 2);
    // Frees the two items still stacked and leaves the stack usable for the next Push.
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    stack.Push(new TTestItem(4)); // freed with the stack
}

} // namespace
