/*
 * Splits the first line of a macro text into three TAB-ended fields and a remainder.
 */
#include "shell/query_macro.h"

namespace shell {

TQueryMacro ParseQueryMacro(const std::string &text)
{
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    TQueryMacro macro;
    std::string *const fields[] = {&macro.Command, &macro.MachineId, &macro.AnswerFile};
    std::size_t start = 0;
    for (std::string *field : fields) {
        if (start > line.size())
            return macro;
        const std::size_t tab = line.find('\t', start);
        *field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // Without a further TAB, start goes one past the line's end, which marks the rest as
        // missing: "Poll\tM1" has 7 characters, so start becomes 8 and the next pass returns.
        // After a trailing TAB start equals the size, giving an empty field.
        start = tab == std::string::npos ? line.size() + 1 : tab + 1;
    }
    if (start <= line.size())
        macro.Param = line.substr(start);
    return macro;
}

} // namespace shell
