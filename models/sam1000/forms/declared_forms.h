#pragma once

#include "models/sam1000/forms/declared_form.h"

// The family's forms written as rows, by group; each registers its forms
// under the class names the programs give.
namespace sam1000 {

void RegisterSam1000ProgramForms();
void RegisterSam1000OptionForms();
void RegisterSam1000RecordForms();
void RegisterSam1000TimedForms();

// The choices of a rounding column, by its code.
inline const char *const kRoundings[] = {"Up at .5", "Always Up", "Always Down"};

} // namespace sam1000
