/*
 * Keeps object pointers in a 1-based array, with a flag that tells whether they are known to stand
 * in compare order. Changes go through UpdateSorted, which looks only at the neighbours of the
 * changed slot, and BinarySearch refuses to run once the flag is lost. If a compare throws during
 * PutAt, Add, Delete or Exchange, the items and the flag are put back. Replaced or deleted items
 * are disposed of only after the change has succeeded.
 */
#include "foundation/obj_array.h"

#include <algorithm>
#include <utility>

#include "foundation/obj_exceptions.h"

IMPLEMENT_OBJ_CLASS(TArray, TContainer)

TArray::TArray(TClass itemClass, TCompareFunc compareFunc, std::int32_t capacity, std::int32_t delta)
    : TContainer(itemClass, compareFunc), FCapacity(capacity), FDelta(delta)
{
    if (capacity < 1)
        throw EInvalidArrayCapacity();
}

TArray::~TArray() { Clear(); }

void TArray::ForEach(TForEachProc proc, std::int32_t arg)
{
    for (std::int32_t i = 1; i <= FCount; ++i)
        proc(slot(i), arg);
}

void TArray::ForEachMethod(std::int32_t arg, const TForEachMethod &method)
{
    for (std::int32_t i = 1; i <= FCount; ++i)
        method(slot(i), arg);
}

void TArray::Clear()
{
    // The items move to a local vector first, so the array is already empty and consistent while
    // they are disposed of.
    std::vector<TObject *> items;
    items.swap(FItems);
    FCount = 0;
    FSorted = true;
    for (TObject *item : items)
        DisposeItem(item);
}

TObject *TArray::At(std::int32_t index) const
{
    CheckIndex(index);
    return slot(index);
}

void TArray::PutAt(std::int32_t index, TObject *obj)
{
    // Both checks come before any change, so a refused object is never stored.
    CheckItemClass(obj);
    CheckIndex(index);
    TObject *old = slot(index);
    const bool wasSorted = FSorted;
    slot(index) = obj;
    try {
        UpdateSorted(index);
    } catch (...) {
        slot(index) = old;
        FSorted = wasSorted;
        throw;
    }
    // Putting an object back into its own slot must not dispose of it.
    if (old != obj)
        DisposeItem(old);
}

void TArray::Add(TObject *obj)
{
    CheckItemClass(obj);
    if (FCount >= kMaxCount)
        throw EContainerIsFull();
    // The new capacity is stored only after the item is in, so a failed Add does not grow the
    // array. The sum below is taken in 64 bits so that it cannot overflow before it is capped at
    // kMaxCount.
    std::int32_t capacity = FCapacity;
    if (FCount >= FCapacity) {
        // A growth step that does not make room (0 or negative) leaves the array full.
        const std::int64_t grown = std::min<std::int64_t>(std::int64_t(FCapacity) + FDelta, kMaxCount);
        if (FDelta == 0 || grown <= FCount)
            throw EContainerIsFull();
        capacity = std::int32_t(grown);
    }
    FItems.push_back(obj);
    ++FCount;
    const bool wasSorted = FSorted;
    try {
        UpdateSorted(FCount);
    } catch (...) {
        FItems.pop_back();
        --FCount;
        FSorted = wasSorted;
        throw;
    }
    FCapacity = capacity;
}

void TArray::Delete(std::int32_t index)
{
    CheckIndex(index);
    TObject *item = slot(index);
    const bool wasSorted = FSorted;
    // The last item fills the hole instead of the rest moving down, so the order can change:
    // deleting slot 1 of A, B, C, D leaves D, B, C, and the array no longer counts as sorted.
    slot(index) = FItems.back();
    FItems.pop_back();
    --FCount;
    try {
        // Fewer than two items are in order by definition. Removing the last slot moves nothing,
        // so the flag then stays as it was.
        if (FCount < 2)
            FSorted = true;
        else if (index <= FCount)
            UpdateSorted(index);
    } catch (...) {
        // Only a compare of the moved item fails: it goes back to the end and
        // the deleted item to its slot.
        FItems.push_back(slot(index));
        slot(index) = item;
        ++FCount;
        FSorted = wasSorted;
        throw;
    }
    DisposeItem(item);
}

void TArray::SetCapacity(std::int32_t newCapacity)
{
    if (newCapacity < 1)
        throw EInvalidArrayCapacity();
    if (newCapacity == FCapacity)
        return;
    if (newCapacity < FCount)
        throw ENewArraySizeTooSmall();
    // Only the limit changes; the item storage is not touched.
    FCapacity = newCapacity;
}

void TArray::CheckIndex(std::int32_t index) const
{
    if (index < 1 || index > FCount)
        throw EInvalidIndex();
}

// Returns 0 when nothing matches, which no item can have as its index. Among equal items it
// returns the first one probed, not necessarily the lowest: with five items slot 3 is tried first,
// then 1 or 4.
std::int32_t TArray::BinarySearch(const TObject *key) const
{
    if (!FSorted && FCount > 0)
        throw EArrayNotSorted();
    CheckItemClass(key);
    std::int32_t low = 1, high = FCount;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        switch (Compare(key, slot(middle))) {
        case crLess: high = middle - 1; break;
        case crGreater: low = middle + 1; break;
        default: return middle;
        }
    }
    return 0;
}

std::int32_t TArray::LinearSearch(const TObject *key) const
{
    // Needs no order and finds the lowest matching index. The item is the first argument of
    // Compare here, while BinarySearch passes the key first.
    for (std::int32_t i = 1; i <= FCount; ++i)
        if (Compare(slot(i), key) == crEqual)
            return i;
    return 0;
}

void TArray::Exchange(std::int32_t i, std::int32_t j)
{
    CheckIndex(i);
    CheckIndex(j);
    const bool wasSorted = FSorted;
    std::swap(slot(i), slot(j));
    try {
        // Both slots have new neighbours. If the first check clears the flag, the second returns
        // at once.
        UpdateSorted(i);
        UpdateSorted(j);
    } catch (...) {
        std::swap(slot(i), slot(j));
        FSorted = wasSorted;
        throw;
    }
}

void TArray::Sort()
{
    if (FCount > 1 && !FCompareFunc)
        throw ECompareFuncNotRegistered();
    // Compares items a gap apart and repeats each gap until nothing is exchanged, then halves it;
    // five items use gaps 2 and 1. The final gap of 1 leaves every neighbouring pair in order.
    // Equal items are not exchanged with each other, but may still change their relative order
    // through the wider gaps.
    std::int32_t gap = FCount;
    while (gap > 1) {
        gap /= 2;
        bool exchanged;
        do {
            exchanged = false;
            for (std::int32_t i = 1; i <= FCount - gap; ++i) {
                if (Compare(slot(i), slot(i + gap)) == crGreater) {
                    std::swap(slot(i), slot(i + gap));
                    exchanged = true;
                }
            }
        } while (exchanged);
    }
    FSorted = true;
}

void TArray::UpdateSorted(std::int32_t index)
{
    // The flag is only ever cleared here, never regained: once order is lost, two neighbours in
    // order say nothing about the rest.
    if (FCount < 2 || !FSorted)
        return;
    // Without a compare function there is no order to keep.
    if (!FCompareFunc) {
        FSorted = false;
        return;
    }
    // Equal neighbours count as sorted, since only crGreater breaks the order.
    bool sorted = true;
    if (index > 1)
        sorted = Compare(slot(index - 1), slot(index)) != crGreater;
    if (sorted && index < FCount)
        sorted = Compare(slot(index), slot(index + 1)) != crGreater;
    FSorted = sorted;
}
