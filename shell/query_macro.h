#pragma once

#include <string>

namespace shell {

// One macro of the query server: the first line of the text, fields separated
// by TABs. The first three end at the next TAB; the parameter is the rest of
// the line (for "Poll": the poll id, a TAB and the area number). Missing
// fields are empty.
struct TQueryMacro {
    std::string Command;
    std::string MachineId;
    std::string AnswerFile;
    std::string Param;
};

TQueryMacro ParseQueryMacro(const std::string &text);

} // namespace shell
