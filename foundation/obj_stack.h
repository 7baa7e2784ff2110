#pragma once

#include "foundation/obj_list.h"

// A stack over an unordered list: the list's last item is the top.
class TStack : public TContainer {
    DECLARE_OBJ_CLASS(TStack);
    TStack(TClass itemClass, TCompareFunc compareFunc);
    ~TStack() override;

    std::int32_t Count() const override;
    bool IsEmpty() const override;
    void SetOwnsObjects(bool value) override;
    void ForEach(TForEachProc proc, std::int32_t arg) override;
    void ForEachMethod(std::int32_t arg, const TForEachMethod &method) override;
    void Clear() override;

    void Push(TObject *obj);
    // Takes the top item off and hands it to the caller; EContainerIsEmpty when empty.
    TObject *Pop();
    // The top item, left in place; EContainerIsEmpty when empty.
    TObject *Top() const;

    TUnorderedList *List() const { return FList; }

protected:
    TStack() = default;

    TUnorderedList *FList = nullptr;

    friend struct ContainerStreamer;
};
