#pragma once

#include <string>

class TObject;

// A class reference: the class's name, its parent and a factory of blank
// instances. Every class of the object model has exactly one, reached through
// its static ClassRef(); comparing references compares classes.
struct TClassInfo {
    const char *Name;
    const TClassInfo *Parent;
    // Creates a blank instance (default-constructed); null for abstract classes.
    TObject *(*Factory)();

    // True when this class is `ancestor` or derives from it; false for null.
    bool InheritsFrom(const TClassInfo *ancestor) const;
};
using TClass = const TClassInfo *;

// Root of every class that is kept in containers or streamed: containers,
// machines, models, programs, reports, actions, events. Objects are handled
// through pointers and copied only through streaming (CloneObject).
class TObject {
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;

    static TClass ClassRef();
    virtual TClass ClassType() const;

    std::string ClassName() const { return ClassType()->Name; }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
};

// In the body of every class derived from TObject (public section follows).
#define DECLARE_OBJ_CLASS(Name)                                              \
public:                                                                      \
    static TClass ClassRef();                                                \
    TClass ClassType() const override

// In the .cpp of a concrete class: its class reference, whose factory uses
// the class's default constructor (which may be protected).
#define IMPLEMENT_OBJ_CLASS(Name, Parent)                                    \
    TClass Name::ClassRef()                                                  \
    {                                                                        \
        static const TClassInfo info{#Name, Parent::ClassRef(),              \
                                     []() -> TObject * { return new Name; }}; \
        return &info;                                                        \
    }                                                                        \
    TClass Name::ClassType() const { return ClassRef(); }

// In the .cpp of an abstract class: a class reference without a factory.
#define IMPLEMENT_ABSTRACT_OBJ_CLASS(Name, Parent)                           \
    TClass Name::ClassRef()                                                  \
    {                                                                        \
        static const TClassInfo info{#Name, Parent::ClassRef(), nullptr};    \
        return &info;                                                        \
    }                                                                        \
    TClass Name::ClassType() const { return ClassRef(); }
