#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/record_layout.h"

class tEcrPrg;

namespace familytest {

// An edit of a program's form that hides what is typed into it (a password's
// echo), and the column it is bound to (empty when none).
struct THiddenEntry {
    std::string Form;
    std::string Control;
    std::string Column;
};

// Opens each form Prg names (its maintenance form, its detail form) on the
// program's table as Maintain opens it, headless, and lists the edits that
// hide what they show. A form the program names that nobody registered raises.
std::vector<THiddenEntry> HiddenEntries(tEcrPrg &Prg);

} // namespace familytest
