/*
 * Declares the errors that containers and their streaming raise, one class per kind of failure, so
 * callers can catch a single kind or the common base. The macro turns the class name into the
 * ClassName text, so the two cannot drift apart.
 */
#pragma once

#include "platform/core/exception.h"

// The container and streaming library's exceptions. Each carries one fixed
// message and derives directly from the platform's base exception.
#define DECLARE_OBJ_EXCEPTION(Name, Text)                                    \
    class Name : public plat::Exception {                                    \
    public:                                                                  \
        Name() : plat::Exception(Text) {}                                    \
        const char *ClassName() const override { return #Name; }             \
    }

// Also raised for a null object, since null is never an acceptable item.
DECLARE_OBJ_EXCEPTION(EInvalidObjectType, "Invalid object type in TContainer");
DECLARE_OBJ_EXCEPTION(EContainerIsEmpty, "TContainer is empty");
DECLARE_OBJ_EXCEPTION(EContainerIsFull, "TContainer is full");
DECLARE_OBJ_EXCEPTION(EInvalidIndex, "Invalid index in TContainer");
DECLARE_OBJ_EXCEPTION(ENewArraySizeTooSmall, "TArray new size is too small");
DECLARE_OBJ_EXCEPTION(EArrayNotSorted, "TArray is not sorted");
// Occurrences count from 1; list searches raise this for 0 or less, while an occurrence that is
// merely not found returns false.
DECLARE_OBJ_EXCEPTION(EInvalidOccurrenceSought, "Invalid occurrence sought in TContainer");
DECLARE_OBJ_EXCEPTION(EInvalidArrayCapacity, "Invalid array capacity in TArray");
// Writing a container that has no item class raises this too.
DECLARE_OBJ_EXCEPTION(EClassNotRegistered, "Class not registered");
// Raised at the first comparison, not at construction, where a null compare function is accepted.
DECLARE_OBJ_EXCEPTION(ECompareFuncNotRegistered, "Compare function not registered");
DECLARE_OBJ_EXCEPTION(EClassVersionNotRegistered, "Class version not registered");
DECLARE_OBJ_EXCEPTION(EDuplicateCompareFunc, "Duplicate compare function");
DECLARE_OBJ_EXCEPTION(EDuplicateRegisteredClass, "Duplicate registered class");
