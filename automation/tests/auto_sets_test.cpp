/*
 * Checks the auto set editor and browser through their text forms: the error for a faulty edit,
 * the line an edit is written as and read back from, the upkeep of the name list, and the
 * description in words. The cases start from the edit made by edit() or from literal lines, so no
 * files are needed.
 */
#include <gtest/gtest.h>

#include "automation/auto_sets.h"
#include "automation/calendar_routines.h"
#include "platform/core/datetime.h"

namespace {

using plat::EncodeDate;

TAutoSetEdit edit()
{
    TAutoSetEdit e;
    e.Set = {"Close", "Night"};
    e.Start = EncodeDate(1999, 12, 31);
    e.End = EncodeDate(2002, 3, 5);
    return e;
}

// Faults are removed one at a time to show which message wins: at first both the set and the range
// are wrong, and the empty set is reported.
TEST(AutoSetEditor, ChecksInOrder)
{
    TAutoSetEdit e = edit();
    e.Set.clear();
    e.End = e.Start - 1;
    EXPECT_EQ(AutoSetEditError(e), "Empty set!");
    e.Set = {"Close"};
    EXPECT_EQ(AutoSetEditError(e), "Illegal date range!");
    // A range of a single day is legal, so the check moves on to the weekdays.
    e.End = e.Start;
    EXPECT_EQ(AutoSetEditError(e), "No weekdays selected!");
    e.Mode = 2;
    e.NumWeeks = 4;
    EXPECT_EQ(AutoSetEditError(e), "No weekdays selected!");
    e.Mode = 1;
    // These two daily variants need no weekdays, so the same edit now passes.
    for (TAutoSetEdit::Daily v : {TAutoSetEdit::Everyday, TAutoSetEdit::EveryNDays}) {
        e.Variant = v;
        EXPECT_EQ(AutoSetEditError(e), "");
    }
}

TEST(AutoSetEditor, LinesOfEveryRuleReadBackIntoTheEditor)
{
    struct Case {
        int mode;
        TAutoSetEdit::Daily variant;
        const char *rule;
    } cases[] = {
        {1, TAutoSetEdit::Everyday, "1,1"},
        {1, TAutoSetEdit::Weekday, "1,0,0101010"},
        {1, TAutoSetEdit::EveryNDays, "1,5"},
        {2, TAutoSetEdit::Weekday, "2,3,0101010"},
        {3, TAutoSetEdit::Weekday, "3,22"},
    };
    for (const Case &c : cases) {
        TAutoSetEdit e = edit();
        e.Mode = c.mode;
        e.Variant = c.variant;
        // All values are set in every case, but the line holds only those its rule uses: 5 shows
        // up in "1,5", 3 in "2,3,0101010" and 22 in "3,22".
        e.NumDays = 5;
        e.NumWeeks = 3;
        e.DayOfMonth = 22;
        // The flags run from Sunday to Saturday, so this is Monday, Wednesday and Friday, written
        // 0101010.
        e.Days = {false, true, false, true, false, true, false};
        const std::string line = AutoSetLine(e);
        EXPECT_EQ(line, std::string("Close\tNight=12/31/1999,3/5/2002,") + c.rule);
        // The names come back in the order of the list passed in, not of the line, and "Other" is
        // left out. The original order is therefore restored before the lines are compared.
        const TAutoSetEdit back = AutoSetEditOf(line, {"Night", "Other", "Close"});
        EXPECT_EQ(back.Set, (std::vector<std::string>{"Night", "Close"}));
        EXPECT_EQ(AutoSetLine([&] {
                      TAutoSetEdit again = back;
                      again.Set = e.Set;
                      return again;
                  }()),
                  line);
    }
}

TEST(AutoSetEditor, AddingKeepsTheSetAlphabeticalAndSingle)
{
    std::vector<std::string> set{"Alpha", "Delta"};
    EXPECT_TRUE(AddToAutoSet(set, "Backup"));
    // Differs from "Backup" only in case, so it is refused and the first spelling stays.
    EXPECT_FALSE(AddToAutoSet(set, "backup"));
    EXPECT_TRUE(AddToAutoSet(set, "zulu"));
    EXPECT_EQ(set, (std::vector<std::string>{"Alpha", "Backup", "Delta", "zulu"}));
}

TEST(AutoSetBrowser, DescriptionsInWords)
{
    // The endings cover 22-nd and 31-st as well as 11-th, which does not follow its last digit. An
    // interval of 1 reads "every day", not "every 1 days".
    const std::pair<const char *, std::vector<std::string>> cases[] = {
        {"A=1/1/2026,12/31/2026,1,0,0101010",
         {"Date range for this set: ", "1/1/2026 to 12/31/2026.", "Performed every week on the following days:",
          "Monday, Wednesday, Friday."}},
        {"A=1/1/2026,1/1/2026,1,1", {"Date range for this set: ", "1/1/2026 to 1/1/2026.", "Performed every day."}},
        {"A=1/1/2026,12/31/2026,1,4", {"Date range for this set: ", "1/1/2026 to 12/31/2026.", "Performed on every 4 days."}},
        {"A=1/1/2026,12/31/2026,2,2,1000001",
         {"Date range for this set: ", "1/1/2026 to 12/31/2026.", "Performed every 2 weeks on the following days:",
          "Sunday, Saturday."}},
        {"A=1/1/2026,12/31/2026,3,22",
         {"Date range for this set: ", "1/1/2026 to 12/31/2026.", "Performed every 22-nd day of the month."}},
        {"A=1/1/2026,12/31/2026,3,11",
         {"Date range for this set: ", "1/1/2026 to 12/31/2026.", "Performed every 11-th day of the month."}},
        {"A=1/1/2026,12/31/2026,3,31",
         {"Date range for this set: ", "1/1/2026 to 12/31/2026.", "Performed every 31-st day of the month."}},
    };
    for (const auto &[line, words] : cases)
        EXPECT_EQ(AutoSetDescription(line), words) << line;
}

} // namespace
