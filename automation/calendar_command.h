#pragma once

#include <functional>
#include <string>
#include <vector>

// The "Schedule Calendar" window over the four lists (calendar lines,
// schedule names, colour sets, automatic sets), which it changes in place.
// The GUI installs it.
using TCalendarEditor = std::function<void(std::vector<std::string> &Calendar, std::vector<std::string> &Names,
                                           std::vector<std::string> &ColorSets, std::vector<std::string> &AutoSets)>;
void SetCalendarEditor(TCalendarEditor Editor);

// The setup menu's Calendar command: loads the schedule names and the three
// calendar files, refuses damaged files (ECalendarLine, nothing rewritten),
// drops the automatic sets that name no existing schedule and tells the user
// which, runs the calendar window and writes the three files back.
void RunCalendarCommand();
