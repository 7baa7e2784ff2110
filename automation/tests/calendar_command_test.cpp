#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "automation/calendar_command.h"
#include "automation/calendar_routines.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "platform/core/paths.h"

namespace autotest {
namespace {

class CalendarCommand : public AutomationTest {
protected:
    CalendarCommand()
    {
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
        storeSchedule(*schedule("Close", {{"M1", "Z", 22, 0}}));
    }
    // The editors capture locals of the test body by reference, so none may stay installed once
    // the test ends.
    ~CalendarCommand() override { SetCalendarEditor(nullptr); }

    // Binary mode keeps the CR LF line ends visible; a file that is absent gives an empty string,
    // as an empty one does.
    std::string bytes(const char *File)
    {
        std::ifstream in(plat::hostPath(CalendarFilePath(File)), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CalendarCommand, DropsSetsOfNoScheduleRunsTheEditorAndWritesTheFilesBack)
{
    // "Closed" matches no schedule, while "close\tGone" stays: one of its names matches "Close"
    // when case is ignored.
    SaveCalendarFile(kAutoSetsFile, {"Closed=1/1/2026,12/31/2026,1,1", "close\tGone=1/1/2026,12/31/2026,1,1"});
    std::vector<std::string> seenNames, seenSets;
    SetCalendarEditor([&](std::vector<std::string> &Calendar, std::vector<std::string> &Names,
                          std::vector<std::string> &Colors, std::vector<std::string> &AutoSets) {
        seenNames = Names;
        seenSets = AutoSets;
        Calendar = {"3/14/2026", "1=Close"};
        Colors = {"Close=255"};
    });
    RunCalendarCommand();
    EXPECT_EQ(seenNames, std::vector<std::string>{"Close"});
    EXPECT_EQ(seenSets, std::vector<std::string>{"close\tGone=1/1/2026,12/31/2026,1,1"});
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{
                  "These automatic schedule sets name no existing schedule and were removed:\nClosed"});
    EXPECT_EQ(bytes(kCalendarFile), "3/14/2026\r\n1=Close\r\n");
    EXPECT_EQ(bytes(kColorsFile), "Close=255\r\n");
    EXPECT_EQ(bytes(kAutoSetsFile), "close\tGone=1/1/2026,12/31/2026,1,1\r\n");
}

TEST_F(CalendarCommand, ADamagedLineIsReportedWithItsPlaceAndNothingIsRewritten)
{
    SaveCalendarFile(kAutoSetsFile, {"Close=1/1/2026,12/31/2026,1,1", "Close=1/1/2026,notadate,1,1"});
    const std::string before = bytes(kAutoSetsFile);
    bool edited = false;
    SetCalendarEditor([&](auto &, auto &, auto &, auto &) { edited = true; });
    try {
        RunCalendarCommand();
        ADD_FAILURE();
    } catch (const ECalendarLine &e) {
        EXPECT_EQ(e.File(), "autosets.txt");
        EXPECT_EQ(e.LineNumber(), 2);
    }
    EXPECT_FALSE(edited);
    EXPECT_EQ(bytes(kAutoSetsFile), before);
    // The fixture stores no colours file, so its presence would mean the command had written one.
    EXPECT_FALSE(plat::FileExists(CalendarFilePath(kColorsFile)));
}

} // namespace
} // namespace autotest
