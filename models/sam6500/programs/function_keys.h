#pragma once

#include <span>

// The SAM6500 function-key catalogue, as data for the function-key and
// keyboard forms: the 66 programmable keys (Tag 0) and the 14 keys that
// only the keyboard places (Tag 1), each under its component name.
namespace sam6500 {

struct TFunctionKeyEntry {
    const char *Component;
    int KeyNumber;
    const char *Title;
    int Tag;
};

// The 80 entries: programmable keys 1 to 66, then the keyboard-only ones.
std::span<const TFunctionKeyEntry> FunctionKeyCatalogue();
// The option form class of programmable key KeyNumber (VII: the firmware
// from V2.05 on, whose charge keys have a form of their own); nil for a
// key without one (0, above 66).
const char *FunctionKeyForm(int KeyNumber, bool VII);

} // namespace sam6500
