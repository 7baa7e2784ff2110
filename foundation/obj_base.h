#pragma once

#include <cstdint>
#include <functional>

#include "foundation/obj_compare.h"
#include "foundation/object.h"

// Called for each item of a container with the caller's argument.
using TForEachProc = void (*)(TObject *Item, std::int32_t Arg);
// The same as a bound method (any callable).
using TForEachMethod = std::function<void(TObject *Item, std::int32_t Arg)>;

// Holds one item of a node container. A node that still holds its item when
// it is destroyed frees the item.
class TNode : public TObject {
    DECLARE_OBJ_CLASS(TNode);
    explicit TNode(TObject *item) : Item(item) {}
    ~TNode() override;

    TObject *Item = nullptr;

protected:
    TNode() = default;
};

class TListNode : public TNode {
    DECLARE_OBJ_CLASS(TListNode);
    explicit TListNode(TObject *item) : TNode(item) {}

    TListNode *PriorNode = nullptr;
    TListNode *NextNode = nullptr;

protected:
    TListNode() = default;
};

// Base of the typed containers: they accept only objects of ItemClass or of
// its descendants, own them unless told otherwise, and order them only
// through CompareFunc.
class TContainer : public TObject {
    DECLARE_OBJ_CLASS(TContainer);
    explicit TContainer(TClass itemClass, TCompareFunc compareFunc = nullptr);

    virtual std::int32_t Count() const { return FCount; }
    virtual bool IsEmpty() const { return Count() == 0; }
    virtual bool GetOwnsObjects() const { return FOwnsObjects; }
    virtual void SetOwnsObjects(bool value) { FOwnsObjects = value; }
    virtual void ForEach(TForEachProc proc, std::int32_t arg) = 0;
    virtual void ForEachMethod(std::int32_t arg, const TForEachMethod &method) = 0;
    // Removes every item, disposing of each.
    virtual void Clear() = 0;

    TClass ItemClass() const { return FItemClass; }
    TCompareFunc CompareFunc() const { return FCompareFunc; }

    // EInvalidObjectType unless obj is an instance of ItemClass or a descendant.
    void CheckItemClass(const TObject *obj) const;
    // Frees obj when the container owns its objects.
    void DisposeItem(TObject *obj) const;

protected:
    TContainer() = default;
    // CompareFunc(a, b); ECompareFuncNotRegistered when the container has none.
    TCompareResult Compare(const TObject *a, const TObject *b) const;

    TClass FItemClass = nullptr;
    TCompareFunc FCompareFunc = nullptr;
    std::int32_t FCount = 0;
    bool FOwnsObjects = true;

    friend struct ContainerStreamer;
};

// A container of linked nodes with a cursor. Current is empty only when the
// container is empty.
class TNodeContainer : public TContainer {
    DECLARE_OBJ_CLASS(TNodeContainer);
    TNodeContainer(TClass itemClass, TCompareFunc compareFunc) : TContainer(itemClass, compareFunc) {}

    // The item under the cursor; EContainerIsEmpty when there is none.
    virtual TObject *Current() const;
    // Disposes of the current item and puts obj in its node (no re-ordering).
    virtual void ReplaceCurrent(TObject *obj);
    // Makes the index-th item (1-based) current and returns it.
    virtual TObject *MoveTo(std::int32_t index) = 0;
    virtual void Add(TObject *obj) = 0;
    // Find, then DeleteCurrent when found; whether it was found.
    virtual bool Remove(const TObject *obj, std::int32_t occurrence) = 0;
    // Unlinks the current node and hands back its item without disposing of it.
    virtual TObject *Detach() = 0;
    virtual void DeleteCurrent();
    // Puts the cursor on the occurrence-th item equal to obj; false (cursor
    // unchanged) when there is none.
    virtual bool Find(const TObject *obj, std::int32_t occurrence) = 0;
    virtual bool First() = 0;
    virtual bool Last() = 0;
    virtual bool Next() = 0;
    virtual bool Prior() = 0;

    void GoTo(std::int32_t index) { MoveTo(index); }

protected:
    TNodeContainer() = default;

    TListNode *FCurrent = nullptr;
};
