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

// The texts that print past the page's margins, as
// "page 1 DetailBand1: "Device Type" ends at 1015, past the right margin at
// 1008" lines (places on the page); each line takes its box as above.
std::vector<std::string> TextsPastTheMargins(const print::Document &Document);

} // namespace testsupport
