/*
 * Turns the lines of the calendar's text files into lists of schedule names per day, and loads and
 * saves those files. A day's list starts with the names placed on that date, counted from the base
 * date on the first calendar line, and then takes the schedules of the sets whose rule falls on
 * the day. The two line classes parse when built and store a failure instead of raising it; a
 * look-up raises it on getting that far. Damaged text becomes an ECalendarLine in wrapLine, which
 * adds the file name and line number.
 */
#include "automation/calendar_routines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/cp1252.h"
#include "platform/core/errors.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/string_to_number.h"
#include "platform/db/aliases.h"

// The base class is built before the members, so the message is put together while File and Text
// still hold their text; the moves come after it.
ECalendarLine::ECalendarLine(std::string File, int LineNumber, std::string Text, const std::string &Reason)
    : plat::Exception("\"" + File + "\" line " + std::to_string(LineNumber) + " is damaged: \"" + Text + "\" (" +
                      Reason + ")"),
      FFile(std::move(File)), FLineNumber(LineNumber), FText(std::move(Text))
{
}

namespace {

// Drops the time of day, so that two moments of one date give the same number and days can be
// subtracted as integers.
std::int64_t dayNumber(plat::TDateTime Date)
{
    return std::int64_t(std::trunc(Date));
}

bool hasName(const std::vector<std::string> &List, const std::string &Name)
{
    return std::any_of(List.begin(), List.end(),
                       [&](const std::string &listed) { return plat::sameTextNoCase(listed, Name); });
}

// The fields of a set line after its "=", split at ",".
std::vector<std::string> fields(const std::string &Line)
{
    // The line must hold a "=": without one, npos + 1 wraps to 0 and the key would be split as
    // well. An empty tail gives one empty field, and "a=1,,2" gives "1", "" and "2".
    std::vector<std::string> out;
    const std::size_t eq = Line.find('=');
    std::size_t at = eq + 1;
    while (true) {
        const std::size_t comma = Line.find(',', at);
        out.push_back(Line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            return out;
        at = comma + 1;
    }
}

// A field the line does not have reads as empty text, so a short line is left to the conversion of
// that field to judge.
std::string field(const std::vector<std::string> &Fields, std::size_t Index)
{
    return Index < Fields.size() ? Fields[Index] : std::string();
}

// Any character but "0" switches its day on, and days past the end of the text stay off: "0111110"
// is Monday to Friday, "01" is Monday alone.
std::array<bool, 7> mask(const std::string &Text)
{
    std::array<bool, 7> out{};
    for (std::size_t i = 0; i < 7 && i < Text.size(); ++i)
        out[i] = Text[i] != '0';
    return out;
}

// The weekday of a date, Sunday 0.
int weekday(std::int64_t Day)
{
    return plat::DayOfWeek(plat::TDateTime(Day)) - 1;
}

// The check comes first because LineKey gives the whole line when there is no "=", and a bare "12"
// would then pass as a day line.
std::int32_t dayOffset(const std::string &Line)
{
    if (Line.find('=') == std::string::npos)
        throw plat::EConvertError("'" + Line + "' is not a valid day line");
    return plat::StrToInt(LineKey(Line));
}

// Whether Rule falls on Day, a day from its start to its end.
bool fallsOn(const TAutoSetRule &Rule, std::int64_t Day)
{
    // Callers pass a Day from the rule's start on, so the differences below are not negative. A
    // Count of 0 is dealt with before each division by it.
    const std::int64_t start = dayNumber(Rule.Start);
    switch (Rule.Mode) {
    case 1:
        if (Rule.Count == 0)
            return Rule.Mask[std::size_t(weekday(Day))];
        // Every Count days from the start, as a walk from the start finds them.
        return (Day - start) % Rule.Count == 0;
    case 2: {
        if (Rule.Count == 0)
            return false;
        // Weeks are counted from the Sunday on or before the start, not from the start itself.
        // With a start on a Wednesday and Count 2, the Monday 5 days later is in week (8 - 1) / 7
        // = 1 and is passed over; the Monday 12 days later is in week (15 - 1) / 7 = 2 and counts
        // if the mask has Monday.
        const std::int64_t firstSunday = start - weekday(start);
        const std::int64_t week = (Day - weekday(Day) - firstSunday) / 7;
        return week % Rule.Count == 0 && Rule.Mask[std::size_t(weekday(Day))];
    }
    case 3:
        // A month without that day has no match: a Count of 31 passes over April. A Count of 0
        // matches no day.
        return plat::DecodeDate(plat::TDateTime(Day)).day == Rule.Count;
    default:
        return false;
    }
}

// Runs Do for one line and gives whatever standard exception it raises the line's place; Index
// counts from 0, the reported number from 1. An ECalendarLine passes through as it is, since it
// already names its line.
template <class Work>
void wrapLine(const char *File, std::size_t Index, const std::string &Line, Work &&Do)
{
    try {
        Do();
    } catch (const ECalendarLine &) {
        throw;
    } catch (const std::exception &e) {
        throw ECalendarLine(File, int(Index) + 1, Line, e.what());
    }
}

} // namespace

std::string CalendarDateText(plat::TDateTime Date)
{
    return plat::FormatDateTime("m/d/yyyy", Date);
}

plat::TDateTime CalendarDate(const std::string &Text)
{
    // Without a blank, find gives npos and the whole text is kept. For "3/7/24" the last separator
    // is at 3 and 6 - 3 - 1 = 2 digits follow, so "20" goes in before them; "3/7/97" becomes
    // "3/7/1997".
    std::string date = Text.substr(0, Text.find(' '));
    const std::size_t slash = date.find_last_of("/-.");
    if (slash != std::string::npos && date.size() - slash - 1 == 2 && std::isdigit(std::uint8_t(date[slash + 1])) &&
        std::isdigit(std::uint8_t(date[slash + 2])))
        date.insert(slash + 1, date[slash + 1] == '9' ? "19" : "20");
    try {
        return plat::DateOf(plat::StrToDate(date));
    } catch (const plat::EConvertError &) {
        // The message quotes Text as it stood in the file, not the shortened and widened copy that
        // failed to convert.
        throw plat::EConvertError("'" + Text + "' is not a valid date");
    }
}

std::string LineKey(const std::string &Line)
{
    // A line without "=" is all key: find gives npos, and substr then takes everything. Callers
    // that need the "=" look for it themselves.
    return Line.substr(0, Line.find('='));
}

std::string LineValue(const std::string &Line)
{
    const std::size_t eq = Line.find('=');
    return eq == std::string::npos ? std::string() : Line.substr(eq + 1);
}

// Gives at least one name: empty text comes back as a single empty name, and two TABs in a row
// have an empty name between them.
std::vector<std::string> SplitNames(const std::string &Text)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (true) {
        const std::size_t tab = Text.find('\t', at);
        names.push_back(Text.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos)
            return names;
        at = tab + 1;
    }
}

// The reverse of SplitNames, except that an empty list also gives empty text, which SplitNames
// reads as one empty name.
std::string JoinNames(const std::vector<std::string> &Names)
{
    std::string text;
    for (std::size_t i = 0; i < Names.size(); ++i)
        text += (i ? "\t" : "") + Names[i];
    return text;
}

// The part after "=" reads as start, end, mode, count and, where used, the weekday mask. The dates
// and the mode are converted first, so damage there raises even when the mode turns out to be
// unknown. A rule that selects nothing is returned with Mode 0, which fallsOn answers with false.
TAutoSetRule ParseAutoSetRule(const std::string &Line)
{
    TAutoSetRule rule;
    if (Line.find('=') == std::string::npos)
        return rule;
    const std::vector<std::string> f = fields(Line);
    rule.Start = CalendarDate(field(f, 0));
    rule.End = CalendarDate(field(f, 1));
    const std::int32_t mode = plat::StrToInt(field(f, 2));
    const auto count = [](const std::string &Text) {
        const std::int32_t n = plat::StrToInt(Text);
        // Count is kept in eight bits, so 256 would wrap to 0 and change the rule's meaning. A
        // negative number is handed back for the caller to turn into a rule without days.
        if (n > 255)
            throw plat::ERangeError("Count " + Text + " is out of range");
        return n;
    };
    if (mode == 1) {
        const std::int32_t n = count(field(f, 3));
        if (n < 0)
            return TAutoSetRule{rule.Start, rule.End};
        rule.Mode = 1;
        rule.Count = std::uint8_t(n);
        // The mask counts in daily mode for a count of 0 alone; otherwise the field is not looked
        // at and may be missing.
        if (n == 0)
            rule.Mask = mask(field(f, 4));
    } else if (mode == 2) {
        const std::int32_t n = count(field(f, 3));
        if (n < 0)
            return TAutoSetRule{rule.Start, rule.End};
        rule.Mode = 2;
        rule.Count = std::uint8_t(n);
        rule.Mask = mask(field(f, 4));
    } else if (mode == 3) {
        // The day is the whole rest of the line.
        std::string rest = field(f, 3);
        // The split fields are joined again so that "15,2" reaches the conversion whole, instead
        // of passing as day 15 with the rest dropped.
        for (std::size_t i = 4; i < f.size(); ++i)
            rest += "," + f[i];
        const std::int32_t n = count(rest);
        if (n < 0)
            return TAutoSetRule{rule.Start, rule.End};
        rule.Mode = 3;
        rule.Count = std::uint8_t(n);
    }
    return rule;
}

// Index must be a valid position in AutoSets. With Names A, B, C and the key names C, a, c, the
// positions found are 2, 0, 2; sorting and dropping repeats leaves 0, 2.
TScheduleSet AutoSetScheduleIndexes(const std::vector<std::string> &AutoSets, int Index,
                                    const std::vector<std::string> &Names)
{
    TScheduleSet set;
    for (const std::string &name : SplitNames(LineKey(AutoSets[std::size_t(Index)]))) {
        const auto found = std::find_if(Names.begin(), Names.end(),
                                        [&](const std::string &n) { return plat::sameTextNoCase(n, name); });
        if (found != Names.end())
            set.push_back(int(found - Names.begin()));
    }
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

// Both ends are cut to the window, which keeps the index within the bitset. A rule from 10 days
// before Reference to 5 days after it is tried on offsets 0 to 5; one that ended before Reference
// has a negative last offset, and the loop does not run.
TDaySet AutoSetRuleDays(const TAutoSetRule &Rule, plat::TDateTime Reference)
{
    TDaySet result;
    const std::int64_t ref = dayNumber(Reference);
    const std::int64_t first = std::max<std::int64_t>(0, dayNumber(Rule.Start) - ref);
    const std::int64_t last = std::min<std::int64_t>(kCalendarWindowDays - 1, dayNumber(Rule.End) - ref);
    for (std::int64_t o = first; o <= last; ++o)
        result[std::size_t(o)] = fallsOn(Rule, ref + o);
    return result;
}

// The parsed files, of this file alone (a named namespace, for
// TCalendarDayLists holds them).
namespace calendar_lines {

// "calendar.txt" parsed: the names of each day line. A damaged line keeps
// its failure, raised by a look-up that reaches it.
class TCalendarLines {
public:
    struct TLine {
        std::string Text; // after the "="
        std::vector<std::string> Names;
    };

    // A calendar without a day line places nothing, so its first line is not even parsed.
    // Otherwise that line is the base date and each key after it a number of days from there: base
    // 3/1/2024 and key "5" mean 3/6/2024.
    explicit TCalendarLines(const std::vector<std::string> &Calendar)
    {
        if (Calendar.size() < 2)
            return;
        std::int64_t base = 0;
        try {
            wrapLine(kCalendarFile, 0, Calendar[0], [&] { base = dayNumber(CalendarDate(Calendar[0])); });
        } catch (...) {
            // With no base date no day line can be placed, so no day is found and every Find
            // raises this failure.
            FFailure = std::current_exception();
            return;
        }
        for (std::size_t i = 1; i < Calendar.size(); ++i) {
            std::int32_t offset = 0;
            try {
                wrapLine(kCalendarFile, i, Calendar[i], [&] { offset = dayOffset(Calendar[i]); });
            } catch (...) {
                // The lines after a damaged one are never reached.
                FFailure = std::current_exception();
                return;
            }
            const std::string text = LineValue(Calendar[i]);
            // The position is taken before the push_back below, so it is that of the line about to
            // be added. try_emplace leaves an existing entry alone, which lets the first line of a
            // day win over later ones.
            FFirst.try_emplace(base + offset, FLines.size());
            FLines.push_back({text, SplitNames(text)});
        }
    }

    // The first line of Day; nullptr when none. Raises the failure of the
    // first damaged line when Day has no line before it.
    const TLine *Find(std::int64_t Day) const
    {
        // The pointer returned goes into FLines and holds as long as this object does.
        const auto first = FFirst.find(Day);
        if (first == FFirst.end() && FFailure)
            std::rethrow_exception(FFailure);
        return first == FFirst.end() ? nullptr : &FLines[first->second];
    }

private:
    // The lines up to the first damaged one, its failure, and the first
    // line of each day.
    std::vector<TLine> FLines;
    std::exception_ptr FFailure;
    std::unordered_map<std::int64_t, std::size_t> FFirst;
};

// "autosets.txt" parsed against the schedule names: each set's rule, key and
// schedules. A damaged line keeps its failure, raised when a day's
// evaluation reaches it.
class TAutoSetLines {
public:
    TAutoSetLines(const std::vector<std::string> &AutoSets, const std::vector<std::string> &Names) : FNames(Names)
    {
        for (const std::string &name : Names)
            FUpperNames.push_back(plat::upperCase(name));
        for (std::size_t i = 0; i < AutoSets.size(); ++i) {
            // The entry is added before parsing, so a damaged line keeps its place among the sets
            // and the ones before it can still apply; the lines after it are parsed as well.
            TSet &set = FSets.emplace_back();
            try {
                wrapLine(kAutoSetsFile, i, AutoSets[i], [&] { set.Rule = ParseAutoSetRule(AutoSets[i]); });
            } catch (...) {
                set.Failure = std::current_exception();
                continue;
            }
            set.Key = LineKey(AutoSets[i]);
            set.Schedules = AutoSetScheduleIndexes(AutoSets, int(i), Names);
        }
    }

    // What AutoSetSchedules adds.
    void Add(std::vector<std::string> &Result, plat::TDateTime Reference, int DayOffset, std::string &SetName) const
    {
        // Sets are tried in file order. When a damaged one raises, Result may already hold the
        // names of the sets before it.
        SetName.clear();
        const std::int64_t day = dayNumber(Reference) + DayOffset;
        // The names on Result, upper-cased, once a set applies.
        std::unordered_set<std::string> listed;
        bool applied = false;
        for (const TSet &set : FSets) {
            if (set.Failure)
                std::rethrow_exception(set.Failure);
            // Reference itself must lie within the rule's dates, as well as the day being
            // evaluated: a set that starts tomorrow adds nothing for an offset of 1 from today.
            if (!(set.Rule.Start <= Reference && Reference <= set.Rule.End))
                continue;
            if (DayOffset < 0 || DayOffset >= kCalendarWindowDays || day < dayNumber(set.Rule.Start) ||
                day > dayNumber(set.Rule.End) || !fallsOn(set.Rule, day))
                continue;
            // Filled once, at the first set that applies, so a day without one costs no
            // upper-casing. From then on the inserts below keep it in step with Result.
            if (!applied)
                for (const std::string &name : Result)
                    listed.insert(plat::upperCase(name));
            applied = true;
            for (int position : set.Schedules)
                if (listed.insert(FUpperNames[std::size_t(position)]).second)
                    Result.push_back(FNames[std::size_t(position)]);
            // Overwritten by each set that applies, even one whose names were all listed before.
            SetName = set.Key;
        }
    }

private:
    struct TSet {
        std::exception_ptr Failure;
        TAutoSetRule Rule;
        std::string Key;
        TScheduleSet Schedules;
    };
    std::vector<TSet> FSets;
    // Parallel lists: a position in a set's Schedules is good for both, the upper-cased name for
    // comparing and the name as given for the result.
    std::vector<std::string> FNames, FUpperNames;
};

} // namespace calendar_lines

using calendar_lines::TAutoSetLines;
using calendar_lines::TCalendarLines;

void AutoSetSchedules(const std::vector<std::string> &AutoSets, const std::vector<std::string> &Names,
                      std::vector<std::string> &Result, plat::TDateTime Reference, int DayOffset,
                      std::string &SetName)
{
    TAutoSetLines(AutoSets, Names).Add(Result, Reference, DayOffset, SetName);
}

// The schedule names are not used: what the line names is appended as written, whether or not such
// a schedule exists and without dropping repeats.
void CalendarSchedules(const std::vector<std::string> &Calendar, const std::vector<std::string> &,
                       std::vector<std::string> &Result, plat::TDateTime Reference, std::string &DayText)
{
    DayText.clear();
    const TCalendarLines lines(Calendar);
    if (const TCalendarLines::TLine *line = lines.Find(dayNumber(Reference))) {
        DayText = line->Text;
        Result.insert(Result.end(), line->Names.begin(), line->Names.end());
    }
}

struct TCalendarDayLists::TParsed {
    TCalendarLines Calendar;
    TAutoSetLines AutoSets;
};

TCalendarDayLists::TCalendarDayLists(const std::vector<std::string> &Calendar,
                                     const std::vector<std::string> &AutoSets, const std::vector<std::string> &Names)
    : FParsed(new TParsed{TCalendarLines(Calendar), TAutoSetLines(AutoSets, Names)})
{
}

// Defined here, where TParsed is a complete type; the unique_ptr needs that to delete it.
TCalendarDayLists::~TCalendarDayLists() = default;

void TCalendarDayLists::DayList(plat::TDateTime Day, std::vector<std::string> &Result) const
{
    Result.clear();
    if (const TCalendarLines::TLine *line = FParsed->Calendar.Find(dayNumber(Day)))
        Result = line->Names;
    std::string setName;
    FParsed->AutoSets.Add(Result, Day, 0, setName);
}

// Stricter than the look-ups: a calendar holding nothing but its base date is checked too, and a
// set line without "=" raises here, where ParseAutoSetRule gives a rule without days.
void CheckCalendarLines(const std::vector<std::string> &Calendar, const std::vector<std::string> &AutoSets)
{
    for (std::size_t i = 0; i < Calendar.size(); ++i)
        wrapLine(kCalendarFile, i, Calendar[i], [&] {
            if (i == 0)
                CalendarDate(Calendar[0]);
            else
                dayOffset(Calendar[i]);
        });
    for (std::size_t i = 0; i < AutoSets.size(); ++i)
        wrapLine(kAutoSetsFile, i, AutoSets[i], [&] {
            if (AutoSets[i].find('=') == std::string::npos)
                throw plat::EConvertError("no \"=\"");
            ParseAutoSetRule(AutoSets[i]);
        });
}

// One known name is enough to keep a set, and both lists keep the file's order. The rule is not
// parsed, so damage after the "=" neither raises nor removes a line.
std::vector<std::string> DropAutoSetsWithoutSchedules(std::vector<std::string> &AutoSets,
                                                      const std::vector<std::string> &Names)
{
    std::vector<std::string> removed;
    std::vector<std::string> kept;
    for (const std::string &line : AutoSets) {
        const std::vector<std::string> key = SplitNames(LineKey(line));
        const bool used =
            std::any_of(key.begin(), key.end(), [&](const std::string &name) { return hasName(Names, name); });
        (used ? kept : removed).push_back(line);
    }
    AutoSets = std::move(kept);
    return removed;
}

std::string CalendarFilePath(const std::string &FileName)
{
    return plat::IncludeTrailingBackslash(db::GetAliasPath(db::kDataAlias)) + FileName;
}

std::vector<std::string> LoadCalendarFile(const std::string &FileName)
{
    std::vector<std::string> lines;
    const std::string path = CalendarFilePath(FileName);
    if (!plat::FileExists(path))
        return lines;
    // Opened as binary so that the CR is removed below in the same way on every platform. Empty
    // lines are kept, which keeps list positions in line with line numbers; a last line without an
    // ending is read too.
    std::ifstream in(plat::hostPath(path), std::ios::binary);
    if (!in)
        throw plat::EInOutError("Cannot open " + plat::ShownPath(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void SaveCalendarFile(const std::string &FileName, const std::vector<std::string> &Lines)
{
    std::string bytes;
    for (const std::string &line : Lines)
        bytes += line + "\r\n";
    plat::WriteOwnerOnlyFile(CalendarFilePath(FileName), bytes);
}
