#pragma once

#include <string_view>

#include "foundation/object.h"

// Base of the framework's owned objects (model, program, report and machine
// objects): an object with an owner. The owner is a back reference only;
// whoever holds the object (a container, a machine, the caller) frees it.
//
// Objects are made in two steps, as the stream reader makes them: a blank
// instance (the class's default constructor, all fields zero), then Create,
// which does what the class's constructor does (fill a model's programs,
// set a report's default options). CreateComponent does both.
class TComponent : public TObject {
    DECLARE_OBJ_CLASS(TComponent);

    // The class's construction on a blank instance. Overrides call the
    // inherited Create first.
    virtual void Create(TComponent *AOwner);

    TComponent *Owner() const { return FOwner; }
    void SetOwner(TComponent *AOwner) { FOwner = AOwner; }

protected:
    TComponent() = default;

private:
    TComponent *FOwner = nullptr;
};

// A blank instance of cls (which must derive from TComponent) with Create run.
TComponent *CreateComponent(TClass cls, TComponent *AOwner);

template <class T>
T *CreateComponent(TComponent *AOwner)
{
    return static_cast<T *>(CreateComponent(T::ClassRef(), AOwner));
}

// Whether obj's class, or one of its ancestors, has this exact name: the
// class tests the link and the families make on classes they do not link
// against ("tEcrSam650", "tEcrRptSamPLU"). False for nil.
bool ClassIs(const TObject *obj, std::string_view className);
