#pragma once

#include <string>

class tEcrPrg;

// What the SAM5200 forms tell apart by a machine's ROM label. Every form
// reads the label through here, so the firmware line, the record generation
// and the firmware versions the forms compare come from one place.
struct TSam5200Rom {
    std::string Label;
    // 5200 (160 keys), 5215 (60 keys) or 5240 (90 keys); 0 for a label no
    // ROM version of the family has.
    int Line = 0;
    // The firmware version after the line ("2.4", "4.3 M"); empty for an unknown label.
    std::string Version;
    // The wide records: the label holds a capital "M".
    bool M = false;
    // Firmware 2.0, 2.4 or 2.5 of any line.
    bool Early = false;
    // Firmware 4.6.
    bool Has46 = false;

    // The label's character at Position (counted from 1); a blank past its end.
    char At(std::size_t Position) const;
};

TSam5200Rom Sam5200Rom(const std::string &Label);
// The ROM label of the model that owns the program; an unowned program (or
// none) has the base model's label.
TSam5200Rom Sam5200RomOf(tEcrPrg *Prg);
