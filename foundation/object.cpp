/*
 * Gives the root class its class reference and tests ancestry by following Parent links until one
 * matches or the chain ends.
 */
#include "foundation/object.h"

bool TClassInfo::InheritsFrom(const TClassInfo *ancestor) const
{
    for (const TClassInfo *cls = this; cls; cls = cls->Parent)
        if (cls == ancestor)
            return true;
    return false;
}

TClass TObject::ClassRef()
{
    static const TClassInfo info{"TObject", nullptr, []() -> TObject * { return new TObject; }};
    return &info;
}

TClass TObject::ClassType() const { return ClassRef(); }
