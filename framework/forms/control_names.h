#pragma once

#include <string>
#include <string_view>

// The name of a control bound to a column: the prefix and the column's name
// without its blanks ("chk", "Print On Rcpt" gives "chkPrintOnRcpt").
std::string ControlName(std::string_view Prefix, std::string_view Column);
