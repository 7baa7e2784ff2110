#pragma once

#include <string>
#include <vector>

#include "platform/print/document.h"

namespace testsupport {

// The texts of one printed band that print over each other, as
// "page 1 TitleBand1: "Type:" over "From Reg:"" lines. Each line of a text
// takes the box the outputs draw it in: its left, its alignment and its
// width in the document's font, and one line height of that font.
std::vector<std::string> OverlappingTexts(const print::Document &Document);

} // namespace testsupport
