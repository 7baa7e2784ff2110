/*
 * Builds owned objects from run-time class records and tests an object's ancestry by class name.
 */
#include "framework/component.h"

#include <memory>

#include "framework/errors.h"

IMPLEMENT_OBJ_CLASS(TComponent, TObject)

void TComponent::Create(TComponent *AOwner)
{
    FOwner = AOwner;
}

TComponent *CreateComponent(TClass cls, TComponent *AOwner)
{
    if (!cls || !cls->Factory || !cls->InheritsFrom(TComponent::ClassRef()))
        throw EAssertionFailed("CreateComponent: not a component class");
    // The smart pointer frees the blank instance if Create throws; release then hands the object
    // to the caller, not to AOwner.
    std::unique_ptr<TComponent> obj(static_cast<TComponent *>(cls->Factory()));
    obj->Create(AOwner);
    return obj.release();
}

bool ClassIs(const TObject *obj, std::string_view className)
{
    if (!obj)
        return false;
    for (TClass cls = obj->ClassType(); cls; cls = cls->Parent)
        if (className == cls->Name)
            return true;
    return false;
}
