#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/datetime.h"

// What the "Auto Schedule options" editor holds for one automatic set, and
// the line of "autosets.txt" it writes.
struct TAutoSetEdit {
    enum Daily { Weekday = 0, Everyday = 1, EveryNDays = 2 };
    std::vector<std::string> Set;   // the schedules of the set, in their list order
    plat::TDateTime Start = 0;
    plat::TDateTime End = 0;
    int Mode = 1;                   // 1 daily, 2 weekly, 3 monthly
    Daily Variant = Weekday;
    int NumDays = 3;                // 2 to 99
    int NumWeeks = 2;               // 2 to 52
    int DayOfMonth = 1;             // 1 to 31
    std::array<bool, 7> Days{};     // Sunday first
};

// Adds a schedule to the set unless it holds it (case ignored), before the
// first name not less than it (upper-cased); false when it was there.
bool AddToAutoSet(std::vector<std::string> &Set, const std::string &Name);
// The refusal of the editor's OK ("Empty set!", "Illegal date range!",
// "No weekdays selected!"), or empty.
std::string AutoSetEditError(const TAutoSetEdit &Edit);
// The "autosets.txt" line of the editor's set.
std::string AutoSetLine(const TAutoSetEdit &Edit);
// The editor prefilled from a line, its schedules in the order of Names.
TAutoSetEdit AutoSetEditOf(const std::string &Line, const std::vector<std::string> &Names);
// The set in words, one line per item, as the browser describes it.
std::vector<std::string> AutoSetDescription(const std::string &Line);
