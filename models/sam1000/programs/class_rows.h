#pragma once

#include "framework/class_list.h"

// The shorthand of the family's class-list rows, for the files that write them
// (using namespace sam1000::class_rows).
namespace sam1000::class_rows {

inline constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint, NotAll = EcrPrgNotSendAll;
inline constexpr const char *Grid = "TFrmEcrPrgMntGrd";
inline constexpr TWord compulsory[] = {{1, "Compulsory"}, {0, "Optional"}};

} // namespace sam1000::class_rows
