#pragma once

#include <string>
#include <string_view>

#include "platform/core/exception.h"

// Exceptions of the object database. The message is the exception's class
// name; with a detail it is the class name, ".", a carriage return (no line
// feed) and the detail: "EOdbKeyViolation.\rMachineId".
std::string OdbMessage(std::string_view className, std::string_view detail);

#define DECLARE_ODB_EXCEPTION(Name)                                          \
    class Name : public plat::Exception {                                    \
    public:                                                                  \
        explicit Name(std::string_view detail = {})                          \
            : plat::Exception(OdbMessage(#Name, detail)) {}                  \
        const char *ClassName() const override { return #Name; }             \
    }

DECLARE_ODB_EXCEPTION(EOdbTransactionNotSupported);
DECLARE_ODB_EXCEPTION(EOdbFileLockingNotSupported);
DECLARE_ODB_EXCEPTION(EOdbObjectLockingNotSupported);
DECLARE_ODB_EXCEPTION(EOdbFieldTypeNotSupported);
DECLARE_ODB_EXCEPTION(EOdbInvalidFieldType);
DECLARE_ODB_EXCEPTION(EOdbInvalidObjectFileHandle);
DECLARE_ODB_EXCEPTION(EOdbDatabaseNotOpened);
DECLARE_ODB_EXCEPTION(EOdbObjectFileNotPositioned);
DECLARE_ODB_EXCEPTION(EOdbFieldsNotComparable);
DECLARE_ODB_EXCEPTION(EOdbFieldDoesNotExist);       // detail: the field name
DECLARE_ODB_EXCEPTION(EOdbIndexDoesNotExist);       // detail: the index name
DECLARE_ODB_EXCEPTION(EOdbKeyViolation);            // detail: the index name
DECLARE_ODB_EXCEPTION(EOdbDriverAlreadyRegistered); // detail: the driver name

// Raises E with the detail; every object-database failure goes through here.
template <class E>
[[noreturn]] void OdbError(std::string_view detail = {})
{
    throw E(detail);
}
