#pragma once

#include <vector>

#include "foundation/obj_base.h"

// An array of objects with 1-based indices that grows by Delta slots when it
// is full (Delta 0: fixed size) and knows whether it is in order.
class TArray : public TContainer {
    DECLARE_OBJ_CLASS(TArray);
    // The largest number of items an array holds.
    static constexpr std::int32_t kMaxCount = 536870911;

    // EInvalidArrayCapacity when capacity < 1.
    TArray(TClass itemClass, TCompareFunc compareFunc, std::int32_t capacity, std::int32_t delta);
    ~TArray() override;

    void ForEach(TForEachProc proc, std::int32_t arg) override;
    void ForEachMethod(std::int32_t arg, const TForEachMethod &method) override;
    // Disposes of every item; the capacity stays.
    void Clear() override;

    TObject *At(std::int32_t index) const;
    // Puts obj at index, disposing of the item that was there.
    virtual void PutAt(std::int32_t index, TObject *obj);
    // Appends obj, growing by Delta when full.
    void Add(TObject *obj);
    // Disposes of the item at index and moves the last item into its slot.
    void Delete(std::int32_t index);
    void SetCapacity(std::int32_t newCapacity);
    // EInvalidIndex unless 1 <= index <= Count.
    void CheckIndex(std::int32_t index) const;
    // Index of an item equal to key in a sorted array, 0 when none.
    std::int32_t BinarySearch(const TObject *key) const;
    // Index of the first item equal to key, 0 when none.
    std::int32_t LinearSearch(const TObject *key) const;
    // Swaps two slots (EInvalidIndex outside 1..Count); Sorted turns false
    // when the swap breaks the order.
    void Exchange(std::int32_t i, std::int32_t j);
    // Puts the items in the order of the compare function (not stable).
    void Sort();

    std::int32_t Capacity() const { return FCapacity; }
    std::int32_t Delta() const { return FDelta; }
    bool Sorted() const { return FSorted; }

protected:
    TArray() = default;

    // Keeps the Sorted flag after the item at index changed.
    void UpdateSorted(std::int32_t index);

    std::int32_t FCapacity = 1;
    std::int32_t FDelta = 0;
    bool FSorted = true;
    // The items 1..Count; slots are taken only as items arrive, so a large
    // Capacity costs nothing until it is used.
    std::vector<TObject *> FItems;

    friend struct ContainerStreamer;

private:
    TObject *&slot(std::int32_t index) { return FItems[std::size_t(index - 1)]; }
    TObject *slot(std::int32_t index) const { return FItems[std::size_t(index - 1)]; }
};
