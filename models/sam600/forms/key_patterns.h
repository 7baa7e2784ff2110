#pragma once

#include <span>

#include "models/sam650/forms/key_patterns.h"

// The SAM600's own pattern forms (9, 12, 21, 23, 25 and 28): against the
// SAM650 forms of those numbers, "Overtender" on the food-stamp tender,
// ports 0 to 4 on the print-check, service, endorsement and validation keys,
// and three more check-track bits.
std::span<const TKeyPattern> Sam600KeyPatterns();

// The pattern forms of the firmware "2.3 - 2.4" and "3.4": the SAM600 forms
// where there is one, else the SAM650 forms of firmware 3.3.
const TKeyPattern *Sam600KeyPattern23(int Pattern);
// The pattern forms of the firmware "1.1" to "1.9": as above, but the
// "F/S Tend" key (pattern 9) on the SAM650 form, without "Overtender".
const TKeyPattern *Sam600KeyPattern33(int Pattern);
