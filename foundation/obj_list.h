#pragma once

#include "foundation/obj_base.h"

// Doubly linked list kept in the order of its compare function: a new item
// goes before the items equal to it.
class TOrderedList : public TNodeContainer {
    DECLARE_OBJ_CLASS(TOrderedList);
    TOrderedList(TClass itemClass, TCompareFunc compareFunc) : TNodeContainer(itemClass, compareFunc) {}
    ~TOrderedList() override;

    void ForEach(TForEachProc proc, std::int32_t arg) override;
    void ForEachMethod(std::int32_t arg, const TForEachMethod &method) override;
    void Clear() override;

    TObject *MoveTo(std::int32_t index) override;
    void Add(TObject *obj) override;
    bool Remove(const TObject *obj, std::int32_t occurrence) override;
    TObject *Detach() override;
    bool Find(const TObject *obj, std::int32_t occurrence) override;
    bool First() override;
    bool Last() override;
    bool Next() override;
    bool Prior() override;

protected:
    TOrderedList() = default;
    // Links a new node for obj before `before` (after the last node when null)
    // and makes it current.
    void InsertBefore(TListNode *before, TObject *obj);
    void InsertAfter(TListNode *after, TObject *obj);

    TListNode *FLastNode = nullptr;
    TListNode *FFirstNode = nullptr;

    friend struct ContainerStreamer;
};

// A list that keeps the order in which items are added: a new item goes
// right after the current one.
class TUnorderedList : public TOrderedList {
    DECLARE_OBJ_CLASS(TUnorderedList);
    TUnorderedList(TClass itemClass, TCompareFunc compareFunc) : TOrderedList(itemClass, compareFunc) {}

    void Add(TObject *obj) override;
    bool Find(const TObject *obj, std::int32_t occurrence) override;
    // Adds obj after the last node and makes it current.
    void Append(TObject *obj);

protected:
    TUnorderedList() = default;
};

// An unordered list whose cursor wraps around at both ends.
class TCircularList : public TUnorderedList {
    DECLARE_OBJ_CLASS(TCircularList);
    TCircularList(TClass itemClass, TCompareFunc compareFunc) : TUnorderedList(itemClass, compareFunc) {}

    bool Next() override;
    bool Prior() override;

protected:
    TCircularList() = default;
};
