/*
 * Converts an automatic schedule set between the editor's fields, the text line that stores it and
 * sentences for display. AutoSetLine checks nothing itself, so AutoSetEditError has to be asked
 * first. Reading and describing both go through ParseAutoSetRule and tell the kinds of rule apart
 * by its mode and count, so what AutoSetLine writes must stay in step with both.
 */
#include "automation/auto_sets.h"

#include <algorithm>

#include "automation/calendar_routines.h"
#include "platform/core/cp1252.h"

namespace {

// Monday and Wednesday give "0101000": unset days are written too, since the position tells the
// day.
std::string maskText(const std::array<bool, 7> &Days)
{
    std::string text;
    for (bool day : Days)
        text += day ? '1' : '0';
    return text;
}

std::string weekdayList(const std::array<bool, 7> &Days)
{
    static const char *const names[] = {"Sunday, ",   "Monday, ", "Tuesday, ", "Wednesday, ",
                                        "Thursday, ", "Friday, ", "Saturday, "};
    std::string text;
    for (std::size_t i = 0; i < 7; ++i)
        if (Days[i])
            text += names[i];
    // Cuts the ", " after the last name; with no day set there is nothing to cut and the result is
    // ".".
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text + ".";
}

std::string ordinalSuffix(int Day)
{
    // 11, 12 and 13 take "-th" through the default, so a test of the last digit alone would not
    // do.
    switch (Day) {
    case 1:
    case 21:
    case 31:
        return "-st day of the month.";
    case 2:
    case 22:
        return "-nd day of the month.";
    case 3:
    case 23:
        return "-rd day of the month.";
    default:
        return "-th day of the month.";
    }
}

} // namespace

bool AddToAutoSet(std::vector<std::string> &Set, const std::string &Name)
{
    if (std::any_of(Set.begin(), Set.end(), [&](const std::string &n) { return plat::sameTextNoCase(n, Name); }))
        return false;
    const std::string upper = plat::upperCase(Name);
    // "beta" goes between "Alpha" and "Gamma", and a name greater than all goes to the end. The
    // list stays sorted if it was sorted before.
    const auto at = std::find_if(Set.begin(), Set.end(), [&](const std::string &n) { return !(plat::upperCase(n) < upper); });
    Set.insert(at, Name);
    return true;
}

std::string AutoSetEditError(const TAutoSetEdit &Edit)
{
    if (Edit.Set.empty())
        return "Empty set!";
    if (plat::DateOf(Edit.End) < plat::DateOf(Edit.Start))
        return "Illegal date range!";
    // The other daily variants and the monthly mode do not write the mask, so an empty one is no
    // error there.
    const bool needsDays = (Edit.Mode == 1 && Edit.Variant == TAutoSetEdit::Weekday) || Edit.Mode == 2;
    if (needsDays && std::none_of(Edit.Days.begin(), Edit.Days.end(), [](bool d) { return d; }))
        return "No weekdays selected!";
    return {};
}

std::string AutoSetLine(const TAutoSetEdit &Edit)
{
    std::string line = JoinNames(Edit.Set) + "=" + CalendarDateText(Edit.Start) + "," + CalendarDateText(Edit.End) + ",";
    switch (Edit.Mode) {
    case 2:
        return line + "2," + std::to_string(Edit.NumWeeks) + "," + maskText(Edit.Days);
    case 3:
        return line + "3," + std::to_string(Edit.DayOfMonth);
    default:
        if (Edit.Variant == TAutoSetEdit::Everyday)
            return line + "1,1";
        // Shares its field with the other daily kinds: 3 days give "1,3", but a NumDays of 0 or 1
        // would read back as Weekday or Everyday.
        if (Edit.Variant == TAutoSetEdit::EveryNDays)
            return line + "1," + std::to_string(Edit.NumDays);
        return line + "1,0," + maskText(Edit.Days);
    }
}

TAutoSetEdit AutoSetEditOf(const std::string &Line, const std::vector<std::string> &Names)
{
    TAutoSetEdit edit;
    // The line is passed as a list of one, hence index 0; the positions that come back index
    // Names.
    for (int position : AutoSetScheduleIndexes({Line}, 0, Names))
        edit.Set.push_back(Names[std::size_t(position)]);
    const TAutoSetRule rule = ParseAutoSetRule(Line);
    edit.Start = rule.Start;
    edit.End = rule.End;
    // A rule of mode 0 opens as daily, but the branches below test rule.Mode, so the variant and
    // numbers keep their defaults.
    edit.Mode = rule.Mode == 0 ? 1 : rule.Mode;
    edit.Days = rule.Mask;
    if (rule.Mode == 1) {
        edit.Variant = rule.Count == 0 ? TAutoSetEdit::Weekday
                       : rule.Count == 1 ? TAutoSetEdit::Everyday
                                         : TAutoSetEdit::EveryNDays;
        // For the other daily kinds the count is a marker, not an interval, so NumDays keeps its
        // default of 3.
        if (rule.Count >= 2)
            edit.NumDays = rule.Count;
    } else if (rule.Mode == 2) {
        edit.NumWeeks = rule.Count;
    } else if (rule.Mode == 3) {
        edit.DayOfMonth = rule.Count;
    }
    return edit;
}

std::vector<std::string> AutoSetDescription(const std::string &Line)
{
    const TAutoSetRule rule = ParseAutoSetRule(Line);
    std::vector<std::string> text{"Date range for this set: ",
                                  CalendarDateText(rule.Start) + " to " + CalendarDateText(rule.End) + "."};
    const std::string n = std::to_string(rule.Count);
    if (rule.Mode == 1 && rule.Count == 0) {
        text.push_back("Performed every week on the following days:");
        text.push_back(weekdayList(rule.Mask));
    } else if (rule.Mode == 1 && rule.Count == 1) {
        text.push_back("Performed every day.");
    } else if (rule.Mode == 1) {
        text.push_back("Performed on every " + n + " days.");
    } else if (rule.Mode == 2) {
        text.push_back("Performed every " + n + " weeks on the following days:");
        text.push_back(weekdayList(rule.Mask));
    } else if (rule.Mode == 3) {
        // A count of 22 gives "Performed every 22-nd day of the month."; a rule of a mode not
        // handled here leaves just the date range.
        text.push_back("Performed every " + n + ordinalSuffix(rule.Count));
    }
    return text;
}
