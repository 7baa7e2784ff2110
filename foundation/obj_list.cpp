/*
 * Keeps items in a doubly linked list with a cursor that insertions, searches and moves
 * reposition. Both insertion routines link a fresh node, make it current and raise the count; the
 * Add variants only choose the place, by compare order or by the cursor. Removal goes through
 * Detach, which unlinks the current node and hands its item back, so the caller decides whether to
 * free it. The first and last pointers and the cursor are all null exactly when the list is empty.
 */
#include "foundation/obj_list.h"

#include "foundation/obj_exceptions.h"

IMPLEMENT_OBJ_CLASS(TOrderedList, TNodeContainer)
IMPLEMENT_OBJ_CLASS(TUnorderedList, TOrderedList)
IMPLEMENT_OBJ_CLASS(TCircularList, TUnorderedList)

TOrderedList::~TOrderedList() { Clear(); }

void TOrderedList::ForEach(TForEachProc proc, std::int32_t arg)
{
    // NextNode is read after proc returns, so proc must not remove the node being visited.
    for (TListNode *node = FFirstNode; node; node = node->NextNode)
        proc(node->Item, arg);
}

void TOrderedList::ForEachMethod(std::int32_t arg, const TForEachMethod &method)
{
    for (TListNode *node = FFirstNode; node; node = node->NextNode)
        method(node->Item, arg);
}

void TOrderedList::Clear()
{
    while (FFirstNode) {
        TListNode *node = FFirstNode;
        FFirstNode = node->NextNode;
        TObject *item = node->Item;
        // A node frees the item it still holds, so the item is taken out first; DisposeItem then
        // applies the ownership setting.
        node->Item = nullptr;
        delete node;
        DisposeItem(item);
    }
    FLastNode = FCurrent = nullptr;
    FCount = 0;
}

TObject *TOrderedList::MoveTo(std::int32_t index)
{
    if (index < 1 || index > FCount)
        throw EInvalidIndex();
    TListNode *node;
    // Walks from the nearer end. With 10 items, index 4 takes 3 steps from the front and index 5
    // takes 5 steps back from the last node.
    if (index < FCount / 2) {
        node = FFirstNode;
        for (std::int32_t i = 1; i < index; ++i)
            node = node->NextNode;
    } else {
        node = FLastNode;
        for (std::int32_t i = FCount; i > index; --i)
            node = node->PriorNode;
    }
    FCurrent = node;
    return node->Item;
}

void TOrderedList::InsertBefore(TListNode *before, TObject *obj)
{
    // Null means past the end; on an empty list FLastNode is null too, which InsertAfter handles.
    if (!before) {
        InsertAfter(FLastNode, obj);
        return;
    }
    auto *node = new TListNode(obj);
    node->NextNode = before;
    // The old predecessor must be read here, before before->PriorNode is overwritten below.
    node->PriorNode = before->PriorNode;
    if (before->PriorNode)
        before->PriorNode->NextNode = node;
    else
        FFirstNode = node;
    before->PriorNode = node;
    FCurrent = node;
    ++FCount;
}

void TOrderedList::InsertAfter(TListNode *after, TObject *obj)
{
    auto *node = new TListNode(obj);
    if (!after) { // empty list
        FFirstNode = FLastNode = node;
    } else {
        node->PriorNode = after;
        // The successor is taken over before after->NextNode is redirected, or the rest of the
        // list would be lost.
        node->NextNode = after->NextNode;
        if (after->NextNode)
            after->NextNode->PriorNode = node;
        else
            FLastNode = node;
        after->NextNode = node;
    }
    FCurrent = node;
    ++FCount;
}

void TOrderedList::Add(TObject *obj)
{
    CheckItemClass(obj);
    TListNode *node = FFirstNode;
    // Stops at the first item not below obj: adding 3 to 1 3 3 5 puts it before the first 3. An
    // empty list takes its first item without comparing, so a missing compare function shows only
    // at the second.
    while (node && Compare(obj, node->Item) == crGreater)
        node = node->NextNode;
    InsertBefore(node, obj);
}

bool TOrderedList::Remove(const TObject *obj, std::int32_t occurrence)
{
    if (!Find(obj, occurrence))
        return false;
    DeleteCurrent();
    return true;
}

TObject *TOrderedList::Detach()
{
    TListNode *node = FCurrent;
    if (!node)
        throw EContainerIsEmpty();
    if (node->PriorNode)
        node->PriorNode->NextNode = node->NextNode;
    else
        FFirstNode = node->NextNode;
    if (node->NextNode)
        node->NextNode->PriorNode = node->PriorNode;
    else
        FLastNode = node->PriorNode;
    // The cursor moves to the following item, or to the preceding one when the last was removed;
    // it becomes null only when the list is empty.
    FCurrent = node->NextNode ? node->NextNode : node->PriorNode;
    --FCount;
    TObject *item = node->Item;
    // Without this, deleting the node would free the item about to be returned.
    node->Item = nullptr;
    delete node;
    return item;
}

bool TOrderedList::Find(const TObject *obj, std::int32_t occurrence)
{
    CheckItemClass(obj);
    if (occurrence < 1)
        throw EInvalidOccurrenceSought();
    // Every item not below obj is one step; in order, the steps are the equal
    // items and then the first larger one.
    std::int32_t steps = 0;
    for (TListNode *node = FFirstNode; node; node = node->NextNode) {
        const TCompareResult result = Compare(obj, node->Item);
        if (result == crGreater)
            continue;
        // In 1 3 3 5, seeking the second 3 succeeds at step 2; seeking a third reaches 5 at step
        // 3, which is not equal, and ends the search without visiting the rest.
        if (++steps == occurrence) {
            if (result != crEqual)
                return false;
            FCurrent = node;
            return true;
        }
    }
    return false;
}

bool TOrderedList::First()
{
    if (!FFirstNode)
        return false;
    FCurrent = FFirstNode;
    return true;
}

bool TOrderedList::Last()
{
    if (!FLastNode)
        return false;
    FCurrent = FLastNode;
    return true;
}

bool TOrderedList::Next()
{
    if (!FCurrent || !FCurrent->NextNode)
        return false;
    FCurrent = FCurrent->NextNode;
    return true;
}

bool TOrderedList::Prior()
{
    if (!FCurrent || !FCurrent->PriorNode)
        return false;
    FCurrent = FCurrent->PriorNode;
    return true;
}

void TUnorderedList::Add(TObject *obj)
{
    CheckItemClass(obj);
    // Since the new node becomes current, repeated calls keep the order of adding; on an empty
    // list the cursor is null and the item becomes the only one.
    InsertAfter(FCurrent, obj);
}

bool TUnorderedList::Find(const TObject *obj, std::int32_t occurrence)
{
    CheckItemClass(obj);
    if (occurrence < 1)
        throw EInvalidOccurrenceSought();
    std::int32_t found = 0;
    // Equal items may lie anywhere, so the scan cannot stop early at a larger one as the ordered
    // search does.
    for (TListNode *node = FFirstNode; node; node = node->NextNode) {
        if (Compare(obj, node->Item) == crEqual && ++found == occurrence) {
            FCurrent = node;
            return true;
        }
    }
    return false;
}

void TUnorderedList::Append(TObject *obj)
{
    CheckItemClass(obj);
    InsertAfter(FLastNode, obj);
}

// Fails only on an empty list, so a loop that runs until Next returns false does not end on a
// filled one. With a single item the cursor stays where it is and the result is true.
bool TCircularList::Next()
{
    if (!FCurrent)
        return false;
    FCurrent = FCurrent->NextNode ? FCurrent->NextNode : FFirstNode;
    return true;
}

bool TCircularList::Prior()
{
    if (!FCurrent)
        return false;
    FCurrent = FCurrent->PriorNode ? FCurrent->PriorNode : FLastNode;
    return true;
}
