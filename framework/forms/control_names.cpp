/*
 * Joins prefix and column name; only spaces are dropped, other punctuation stays.
 */
#include "framework/forms/control_names.h"

std::string ControlName(std::string_view Prefix, std::string_view Column)
{
    std::string name(Prefix);
    for (char c : Column)
        if (c != ' ')
            name += c;
    return name;
}
