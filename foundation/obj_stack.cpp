/*
 * Implements a stack by forwarding to an owned list whose end serves as the top. Push appends
 * there, while Pop and Top first move the list to its last item and then act on the list's current
 * one.
 */
#include "foundation/obj_stack.h"

#include "foundation/obj_exceptions.h"

IMPLEMENT_OBJ_CLASS(TStack, TContainer)

TStack::TStack(TClass itemClass, TCompareFunc compareFunc)
    : TContainer(itemClass, compareFunc), FList(new TUnorderedList(itemClass, compareFunc))
{
}

TStack::~TStack() { delete FList; }

// A blank instance from the default constructor has no list yet and counts as empty.
std::int32_t TStack::Count() const { return FList ? FList->Count() : 0; }

bool TStack::IsEmpty() const { return Count() == 0; }

void TStack::SetOwnsObjects(bool value)
{
    FOwnsObjects = value;
    if (FList)
        FList->SetOwnsObjects(value);
}

void TStack::ForEach(TForEachProc proc, std::int32_t arg)
{
    if (FList)
        FList->ForEach(proc, arg);
}

void TStack::ForEachMethod(std::int32_t arg, const TForEachMethod &method)
{
    if (FList)
        FList->ForEachMethod(arg, method);
}

void TStack::Clear()
{
    if (FList)
        FList->Clear();
}

void TStack::Push(TObject *obj)
{
    FList->Append(obj);
}

TObject *TStack::Pop()
{
    // Last() also sets the position that Detach() works on.
    if (!FList->Last())
        throw EContainerIsEmpty();
    return FList->Detach();
}

TObject *TStack::Top() const
{
    if (!FList->Last())
        throw EContainerIsEmpty();
    return FList->Current();
}
