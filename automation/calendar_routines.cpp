#include "automation/calendar_routines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/cp1252.h"
#include "platform/core/errors.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/string_to_number.h"
#include "platform/db/aliases.h"

ECalendarLine::ECalendarLine(std::string File, int LineNumber, std::string Text, const std::string &Reason)
    : plat::Exception("\"" + File + "\" line " + std::to_string(LineNumber) + " is damaged: \"" + Text + "\" (" +
                      Reason + ")"),
      FFile(std::move(File)), FLineNumber(LineNumber), FText(std::move(Text))
{
}

namespace {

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

std::string field(const std::vector<std::string> &Fields, std::size_t Index)
{
    return Index < Fields.size() ? Fields[Index] : std::string();
}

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
    std::string date = Text.substr(0, Text.find(' '));
    const std::size_t slash = date.find_last_of("/-.");
    if (slash != std::string::npos && date.size() - slash - 1 == 2 && std::isdigit(std::uint8_t(date[slash + 1])) &&
        std::isdigit(std::uint8_t(date[slash + 2])))
        date.insert(slash + 1, date[slash + 1] == '9' ? "19" : "20");
    try {
        return plat::DateOf(plat::StrToDate(date));
    } catch (const plat::EConvertError &) {
        throw plat::EConvertError("'" + Text + "' is not a valid date");
    }
}

std::string LineKey(const std::string &Line)
{
    return Line.substr(0, Line.find('='));
}

std::string LineValue(const std::string &Line)
{
    const std::size_t eq = Line.find('=');
    return eq == std::string::npos ? std::string() : Line.substr(eq + 1);
}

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

std::string JoinNames(const std::vector<std::string> &Names)
{
    std::string text;
    for (std::size_t i = 0; i < Names.size(); ++i)
        text += (i ? "\t" : "") + Names[i];
    return text;
}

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

TDaySet AutoSetRuleDays(const TAutoSetRule &Rule, plat::TDateTime Reference)
{
    TDaySet result;
    const std::int64_t ref = dayNumber(Reference);
    const std::int64_t start = dayNumber(Rule.Start);
    const std::int64_t end = dayNumber(Rule.End);
    const std::int64_t first = std::max<std::int64_t>(0, start - ref);
    const std::int64_t last = std::min<std::int64_t>(kCalendarWindowDays - 1, end - ref);
    if (last < first)
        return result;
    switch (Rule.Mode) {
    case 1:
        if (Rule.Count == 0) {
            for (std::int64_t o = first; o <= last; ++o)
                result[std::size_t(o)] = Rule.Mask[std::size_t(weekday(ref + o))];
        } else if (Rule.Count == 1) {
            for (std::int64_t o = first; o <= last; ++o)
                result.set(std::size_t(o));
        } else {
            // start + k n for the k that reach the window, as a walk from start would.
            const std::int64_t n = Rule.Count;
            const std::int64_t from = ref + first;
            std::int64_t day = start + (from > start ? (from - start + n - 1) / n * n : 0);
            for (; day <= ref + last; day += n)
                result.set(std::size_t(day - ref));
        }
        break;
    case 2: {
        if (Rule.Count == 0)
            break;
        const std::int64_t firstSunday = start - weekday(start);
        for (std::int64_t o = first; o <= last; ++o) {
            const std::int64_t day = ref + o;
            const std::int64_t week = (day - weekday(day) - firstSunday) / 7;
            if (day >= start && week % Rule.Count == 0 && Rule.Mask[std::size_t(weekday(day))])
                result.set(std::size_t(o));
        }
        break;
    }
    case 3:
        for (std::int64_t o = first; o <= last; ++o)
            if (plat::DecodeDate(plat::TDateTime(ref + o)).day == Rule.Count)
                result.set(std::size_t(o));
        break;
    default:
        break;
    }
    return result;
}

void AutoSetSchedules(const std::vector<std::string> &AutoSets, const std::vector<std::string> &Names,
                      std::vector<std::string> &Result, plat::TDateTime Reference, int DayOffset,
                      std::string &SetName)
{
    SetName.clear();
    for (std::size_t i = 0; i < AutoSets.size(); ++i) {
        TAutoSetRule rule;
        wrapLine(kAutoSetsFile, i, AutoSets[i], [&] { rule = ParseAutoSetRule(AutoSets[i]); });
        if (!(rule.Start <= Reference && Reference <= rule.End))
            continue;
        if (DayOffset < 0 || DayOffset >= kCalendarWindowDays || !AutoSetRuleDays(rule, Reference)[std::size_t(DayOffset)])
            continue;
        for (int position : AutoSetScheduleIndexes(AutoSets, int(i), Names))
            if (!hasName(Result, Names[std::size_t(position)]))
                Result.push_back(Names[std::size_t(position)]);
        SetName = LineKey(AutoSets[i]);
    }
}

namespace {

std::int32_t dayOffset(const std::string &Line)
{
    if (Line.find('=') == std::string::npos)
        throw plat::EConvertError("'" + Line + "' is not a valid day line");
    return plat::StrToInt(LineKey(Line));
}

} // namespace

void CalendarSchedules(const std::vector<std::string> &Calendar, const std::vector<std::string> &,
                       std::vector<std::string> &Result, plat::TDateTime Reference, std::string &DayText)
{
    DayText.clear();
    if (Calendar.size() < 2)
        return;
    std::int64_t base = 0;
    wrapLine(kCalendarFile, 0, Calendar[0], [&] { base = dayNumber(CalendarDate(Calendar[0])); });
    for (std::size_t i = 1; i < Calendar.size(); ++i) {
        std::int32_t offset = 0;
        wrapLine(kCalendarFile, i, Calendar[i], [&] { offset = dayOffset(Calendar[i]); });
        if (base + offset != dayNumber(Reference))
            continue;
        DayText = LineValue(Calendar[i]);
        for (const std::string &name : SplitNames(DayText))
            Result.push_back(name);
        return;
    }
}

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
