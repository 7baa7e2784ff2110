/*
 * Runs one session of the calendar window: loads the lists, cleans the automatic sets, hands
 * everything to the installed editor by reference and saves the three calendar files. The schedule
 * names are passed along but not saved here.
 */
#include "automation/calendar_command.h"

#include "automation/calendar_routines.h"
#include "automation/schedules.h"
#include "platform/core/dialogs.h"

namespace {

TCalendarEditor calendarEditor;

} // namespace

void SetCalendarEditor(TCalendarEditor Editor)
{
    calendarEditor = std::move(Editor);
}

void RunCalendarCommand()
{
    std::vector<std::string> names;
    LoadScheduleList(names);
    std::vector<std::string> calendar = LoadCalendarFile(kCalendarFile);
    std::vector<std::string> colors = LoadCalendarFile(kColorsFile);
    std::vector<std::string> autoSets = LoadCalendarFile(kAutoSetsFile);
    CheckCalendarLines(calendar, autoSets);
    const std::vector<std::string> dropped = DropAutoSetsWithoutSchedules(autoSets, names);
    if (!dropped.empty()) {
        std::string text = "These automatic schedule sets name no existing schedule and were removed:";
        for (const std::string &line : dropped)
            text += "\n" + LineKey(line);
        plat::dialogs().ShowMessage(text);
    }
    // With no editor installed the files are still saved, so dropped sets leave the file; an
    // exception from the editor skips all three saves.
    if (calendarEditor)
        calendarEditor(calendar, names, colors, autoSets);
    SaveCalendarFile(kCalendarFile, calendar);
    SaveCalendarFile(kColorsFile, colors);
    SaveCalendarFile(kAutoSetsFile, autoSets);
}
