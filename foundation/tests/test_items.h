#pragma once

#include <cstdint>

#include "foundation/obj_compare.h"
#include "foundation/object.h"

// The item of the container tests: a key and a tag, counted while alive so
// that tests can see what was freed.
class TTestItem : public TObject {
    DECLARE_OBJ_CLASS(TTestItem);
    explicit TTestItem(std::int32_t key, std::int32_t tag = 0) : Key(key), Tag(tag) { ++Live; }
    ~TTestItem() override { --Live; }

    std::int32_t Key = 0;
    std::int32_t Tag = 0;
    static inline int Live = 0;

protected:
    TTestItem() { ++Live; }
};

// A descendant of the item class, accepted wherever TTestItem is.
class TTestChild : public TTestItem {
    DECLARE_OBJ_CLASS(TTestChild);
    using TTestItem::TTestItem;

protected:
    TTestChild() = default;
};

// A class unrelated to TTestItem.
class TOtherItem : public TObject {
    DECLARE_OBJ_CLASS(TOtherItem);
    TOtherItem() = default;
};

// Orders TTestItem by Key.
TCompareResult CompareTestItems(const TObject *A, const TObject *B);

// Registers TTestItem ("CompareTestItems" included) for streaming, once per
// process; TTestChild stays unregistered.
void RegisterTestItems();
