#pragma once

#include <stdexcept>
#include <string>

namespace plat {

// Base of every exception the system raises. The message is the text the
// user sees, exactly as given; ClassName() names the exception class the way
// messages built from class names need it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
    virtual const char *ClassName() const { return "Exception"; }
};

} // namespace plat

// Declares an exception class Name derived from Base whose ClassName() is "Name".
#define PLAT_DECLARE_EXCEPTION(Name, Base)                                  \
    class Name : public Base {                                              \
    public:                                                                 \
        using Base::Base;                                                   \
        const char *ClassName() const override { return #Name; }            \
    }
