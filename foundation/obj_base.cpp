/*
 * Gives containers their shared rules: which objects they accept, when they may free them and how
 * they compare them, plus the cursor operations that linked containers build on Detach.
 */
#include "foundation/obj_base.h"

#include "foundation/obj_exceptions.h"

IMPLEMENT_OBJ_CLASS(TNode, TObject)
IMPLEMENT_OBJ_CLASS(TListNode, TNode)
IMPLEMENT_ABSTRACT_OBJ_CLASS(TContainer, TObject)
IMPLEMENT_ABSTRACT_OBJ_CLASS(TNodeContainer, TContainer)

TNode::~TNode() { delete Item; }

TContainer::TContainer(TClass itemClass, TCompareFunc compareFunc)
    : FItemClass(itemClass), FCompareFunc(compareFunc)
{
}

void TContainer::CheckItemClass(const TObject *obj) const
{
    // Null fails here as well, so whatever passes can be stored and compared.
    if (!obj || !obj->InheritsFrom(FItemClass))
        throw EInvalidObjectType();
}

void TContainer::DisposeItem(TObject *obj) const
{
    if (FOwnsObjects)
        delete obj;
}

TCompareResult TContainer::Compare(const TObject *a, const TObject *b) const
{
    if (!FCompareFunc)
        throw ECompareFuncNotRegistered();
    return FCompareFunc(a, b);
}

TObject *TNodeContainer::Current() const
{
    if (!FCurrent)
        throw EContainerIsEmpty();
    return FCurrent->Item;
}

void TNodeContainer::ReplaceCurrent(TObject *obj)
{
    if (!FCurrent)
        throw EContainerIsEmpty();
    // An item is a live object: a nil would break every later compare.
    if (!obj)
        throw EInvalidObjectType();
    // Putting the same object back must not reach DisposeItem, which could free the item the node
    // still holds.
    if (obj == FCurrent->Item)
        return;
    TObject *old = FCurrent->Item;
    FCurrent->Item = obj;
    DisposeItem(old);
}

// Detach unlinks the item before DisposeItem may free it, so the container is already consistent
// when the item's destructor runs.
void TNodeContainer::DeleteCurrent()
{
    DisposeItem(Detach());
}
