#pragma once

#include "framework/class_list.h"

// The received-block fuzz pass of a family that speaks the SAM650 blocks
// (the SAM650 and SAM600 families): their register's framing of program
// and report blocks over the family's class list.
int RunSam650FamilyFuzz(int argc, char **argv, const TFamilyClassList &List, void (*Register)());
