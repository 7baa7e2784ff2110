#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Built-in name lists (totalizer names, default message texts) written as
// runs: Count names from Pattern, its "@" replaced by First, First + 1, ...
// (a pattern without "@" repeated); a Pair run gives each number a "+" and
// a "-" name, in this order.
struct TNameRun {
    int Count;
    const char *Pattern;
    int First = 1;
    bool Pair = false;
};

std::vector<std::string> ExpandNames(std::initializer_list<TNameRun> Runs);

namespace sam1000 {

// Financial totalizers 1 to 183 of the model's query maps.
const std::vector<std::string> &TotalizerNames();
// The names the report definitions give their rows: employee report 1 to
// 99, financial report 1 to 159.
const std::vector<std::string> &EmployeeRptNames();
const std::vector<std::string> &FinancialRptNames();
// The default texts of new message tables: employee report 1 to 98,
// financial report 1 to 143.
const std::vector<std::string> &EmployeeRptMessages();
const std::vector<std::string> &FinancialRptMessages();

} // namespace sam1000
