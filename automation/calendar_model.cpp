/*
 * Keeps the calendar as text lines and as sets of schedule positions for the days of the window,
 * and carries changes from one form to the other. BuildDaySets fills the sets from the lines, and
 * StoreLines writes the window's days back. CalendarDays holds what the lines say, while
 * CombinedDays adds the automatic sets and decides the colours. Edits change the day sets first
 * and must be stored before the window moves, the lines are filtered or colour sets are pruned.
 * Layout turns the same window into rows of weeks.
 */
#include "automation/calendar_model.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/string_to_number.h"

const std::array<std::uint32_t, 24> TCalendarModel::kPalette = {
    8421631, 8454143, 8454016, 16744448, 12615935, 255,     12615808, 16711935, 4210816,  4227327,  8421376,  8404992,
    4194432, 8388863, 128,     8388736,  16384,    8388608, 4210688,  8421504,  15317656, 11121112, 9096951, 10661227};

namespace {

const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::int64_t days(plat::TDateTime Date)
{
    return std::int64_t(std::trunc(Date));
}

void addTo(TScheduleSet &Set, int Position)
{
    // Keeps the set sorted and free of duplicates, so that two sets of the same schedules compare
    // equal whatever order they were added in; the colour lookup relies on it.
    const auto at = std::lower_bound(Set.begin(), Set.end(), Position);
    if (at == Set.end() || *at != Position)
        Set.insert(at, Position);
}

void removeFrom(TScheduleSet &Set, int Position)
{
    Set.erase(std::remove(Set.begin(), Set.end(), Position), Set.end());
}

} // namespace

TCalendarModel::TCalendarModel(std::vector<std::string> ANames, std::vector<std::string> Calendar,
                               std::vector<std::string> AColorSets, std::vector<std::string> AAutoSets,
                               plat::TDateTime ToDay, const std::vector<plat::TDateTime> &OpenDueTimes)
    : Names(std::move(ANames)), CalendarLines(std::move(Calendar)), ColorSets(std::move(AColorSets)),
      AutoSets(std::move(AAutoSets)), Today(plat::DateOf(ToDay)), FirstDay(Today)
{
    for (const plat::TDateTime due : OpenDueTimes)
        for (const std::int64_t day : {days(due) - 1, days(due)})
            FOpenRunDays.insert(day);
    BuildDaySets();
}

std::int64_t TCalendarModel::lineDay(std::size_t I) const
{
    return days(CalendarDate(CalendarLines[0])) + plat::StrToInt(LineKey(CalendarLines[I]));
}

bool TCalendarModel::reachable(std::int64_t Day) const
{
    return Day == days(Today) - 1 || FOpenRunDays.contains(Day);
}

void TCalendarModel::dropLines(const std::function<bool(std::size_t Line)> &Drop)
{
    if (CalendarLines.empty())
        return;
    std::vector<std::string> kept{CalendarLines[0]};
    // Past days are kept before Drop is asked. The date line stays as it is, so the offsets of the
    // kept lines remain right.
    for (std::size_t i = 1; i < CalendarLines.size(); ++i)
        if (lineDay(i) < days(Today) || !Drop(i))
            kept.push_back(CalendarLines[i]);
    CalendarLines = std::move(kept);
}

TScheduleSet TCalendarModel::Positions(const std::vector<std::string> &List) const
{
    TScheduleSet set;
    for (const std::string &name : List) {
        // The first match in Names wins, so names repeated in List or written in another order or
        // case come to the same set.
        const auto found = std::find_if(Names.begin(), Names.end(),
                                        [&](const std::string &n) { return plat::sameTextNoCase(n, name); });
        if (found != Names.end())
            addTo(set, int(found - Names.begin()));
    }
    return set;
}

std::string TCalendarModel::NamesText(const TScheduleSet &Set) const
{
    std::vector<std::string> names;
    for (int position : Set)
        names.push_back(Names[std::size_t(position)]);
    return JoinNames(names);
}

void TCalendarModel::BuildDaySets()
{
    for (auto *sets : {&CalendarDays, &CombinedDays})
        for (TScheduleSet &s : *sets)
            s.clear();
    if (!CalendarLines.empty()) {
        // Turns offsets from the file's date into window days: with that date on day 1000 and
        // FirstDay on 1061, shift is 61 and key 70 falls on window day 9.
        const std::int64_t shift = days(FirstDay) - days(CalendarDate(CalendarLines[0]));
        for (std::size_t i = 1; i < CalendarLines.size(); ++i) {
            const std::int64_t day = plat::StrToInt(LineKey(CalendarLines[i])) - shift;
            if (day < 0 || day >= kCalendarWindowDays)
                continue;
            for (int position : Positions(SplitNames(LineValue(CalendarLines[i])))) {
                addTo(CalendarDays[std::size_t(day)], position);
                // Automatic sets below go into CombinedDays alone; in CalendarDays, StoreLines
                // would write them out as calendar lines.
                addTo(CombinedDays[std::size_t(day)], position);
            }
        }
    }
    for (std::size_t i = 0; i < AutoSets.size(); ++i) {
        const TAutoSetRule rule = ParseAutoSetRule(AutoSets[i]);
        // Skips rules that do not touch the window; its last day is FirstDay + kCalendarWindowDays
        // - 1.
        if (rule.End < FirstDay || rule.Start > FirstDay + kCalendarWindowDays - 1)
            continue;
        const TScheduleSet positions = AutoSetScheduleIndexes(AutoSets, int(i), Names);
        const TDaySet ruleDays = AutoSetRuleDays(rule, FirstDay);
        for (int d = 0; d < kCalendarWindowDays; ++d)
            if (ruleDays[std::size_t(d)])
                for (int position : positions)
                    addTo(CombinedDays[std::size_t(d)], position);
    }
}

void TCalendarModel::StoreLines()
{
    if (CalendarLines.empty())
        CalendarLines.push_back(CalendarDateText(Today));
    const std::int64_t today = days(Today), first = days(FirstDay);
    // The new list counts from Today, so each kept offset is worked out again: with the old date
    // on day 1000 and Today on 1003, key 5 becomes 2. Yesterday's line gets -1.
    std::vector<std::string> kept{CalendarDateText(Today)};
    for (std::size_t i = 1; i < CalendarLines.size(); ++i) {
        const std::int64_t day = lineDay(i);
        // Lines inside the window are left out because its day sets, which may have changed, are
        // written below. Lines outside it keep their text, names not in Names included.
        if ((day < today && !reachable(day)) || (day >= first && day < first + kCalendarWindowDays))
            continue;
        kept.push_back(std::to_string(day - today) + "=" + LineValue(CalendarLines[i]));
    }
    for (int d = 0; d < kCalendarWindowDays; ++d)
        if (!CalendarDays[std::size_t(d)].empty())
            kept.push_back(std::to_string(first - today + d) + "=" + NamesText(CalendarDays[std::size_t(d)]));
    CalendarLines = std::move(kept);
}

void TCalendarModel::Finish()
{
    StoreLines();
    // Just the date line is left, which stands for no day.
    if (CalendarLines.size() == 1)
        CalendarLines.clear();
}

TScheduleSet TCalendarModel::ColorSetSchedules(const std::string &Line) const
{
    return Positions(SplitNames(LineKey(Line)));
}

std::uint32_t TCalendarModel::ColorSetColour(const std::string &Line)
{
    std::int64_t colour = 0;
    plat::TryStrToInt64(LineValue(Line), colour);
    return std::uint32_t(colour);
}

bool TCalendarModel::colourUsed(std::uint32_t Colour) const
{
    return std::any_of(ColorSets.begin(), ColorSets.end(),
                       [&](const std::string &line) { return ColorSetColour(line) == Colour; });
}

std::uint32_t TCalendarModel::newColour() const
{
    // The palette needs no check against the reserved colours, as it holds none of them.
    for (std::uint32_t colour : kPalette)
        if (!colourUsed(colour))
            return colour;
    // Drawn again while it is taken or reserved.
    while (true) {
        const auto colour = std::uint32_t(plat::random().next(16000000));
        if (!colourUsed(colour) && colour != kWhite && colour != kSelected && colour != kAqua)
            return colour;
    }
}

// Can add to ColorSets, so asking for a colour is also a change to what is saved. Day 61, the mark
// of an empty grid cell, gets white like a day without schedules.
std::uint32_t TCalendarModel::DayColour(int Day)
{
    if (Day < 0 || Day >= kCalendarWindowDays || CombinedDays[std::size_t(Day)].empty())
        return kWhite;
    const TScheduleSet &set = CombinedDays[std::size_t(Day)];
    // The whole set has to match: a day with schedules 0 and 2 does not take the colour of a set
    // holding just 0.
    for (const std::string &line : ColorSets)
        if (ColorSetSchedules(line) == set)
            return ColorSetColour(line);
    const std::uint32_t colour = newColour();
    ColorSets.push_back(NamesText(set) + "=" + std::to_string(colour));
    return colour;
}

void TCalendarModel::PruneColorSets()
{
    // The window's days alone would not do: lines and automatic sets that fall outside it would
    // lose their colours. The lines are read as they stand, so StoreLines has to come first after
    // an edit.
    std::vector<TScheduleSet> used;
    if (!CalendarLines.empty())
        for (std::size_t i = 1; i < CalendarLines.size(); ++i)
            used.push_back(Positions(SplitNames(LineValue(CalendarLines[i]))));
    for (const std::string &line : AutoSets)
        used.push_back(Positions(SplitNames(LineKey(line))));
    for (const TScheduleSet &day : CombinedDays)
        used.push_back(day);
    std::erase_if(ColorSets, [&](const std::string &line) {
        const TScheduleSet set = ColorSetSchedules(line);
        return std::find(used.begin(), used.end(), set) == used.end();
    });
}

std::string TCalendarModel::SetColour(const TScheduleSet &Set, std::uint32_t Colour)
{
    if (Colour == kWhite || Colour == kSelected || Colour == kAqua)
        return "This color is reserved by the system!";
    // The colour the set itself has now counts as in use too.
    if (colourUsed(Colour))
        return "Color already in use";
    const std::string line = NamesText(Set) + "=" + std::to_string(Colour);
    for (std::string &existing : ColorSets)
        if (ColorSetSchedules(existing) == Set) {
            // Replaced in place, so the colour set keeps its index.
            existing = line;
            return {};
        }
    ColorSets.push_back(line);
    return {};
}

void TCalendarModel::DeleteColorSet(std::size_t Index)
{
    // Brings the window's edits into the lines before they are compared with the set.
    StoreLines();
    const TScheduleSet set = ColorSetSchedules(ColorSets[Index]);
    const std::size_t before = CalendarLines.size() + AutoSets.size();
    dropLines([&](std::size_t Line) { return Positions(SplitNames(LineValue(CalendarLines[Line]))) == set; });
    std::erase_if(AutoSets, [&](const std::string &line) { return Positions(SplitNames(LineKey(line))) == set; });
    // A smaller total shows that a line or an automatic set went. The day sets must then be
    // rebuilt, or the next StoreLines would write the deleted days back from CalendarDays.
    if (CalendarLines.size() + AutoSets.size() != before)
        BuildDaySets();
    // Erased last; nothing before this changes ColorSets, so Index still points at the same line.
    ColorSets.erase(ColorSets.begin() + std::ptrdiff_t(Index));
}

void TCalendarModel::AddSchedule(int Day, int Position)
{
    addTo(CalendarDays[std::size_t(Day)], Position);
    addTo(CombinedDays[std::size_t(Day)], Position);
    // Gives the new combination its colour set at once. Pruning comes last and drops the colour
    // set of the old combination if nothing else uses it.
    DayColour(Day);
    StoreLines();
    PruneColorSets();
}

void TCalendarModel::RemoveSchedule(int Day, int Position)
{
    removeFrom(CalendarDays[std::size_t(Day)], Position);
    removeFrom(CombinedDays[std::size_t(Day)], Position);
    // Stored before pruning, so that the day's old line no longer counts as a use. The combination
    // left over gets a colour when DayColour is next asked.
    StoreLines();
    PruneColorSets();
}

void TCalendarModel::Clear()
{
    dropLines([](std::size_t) { return true; });
    // Without emptying the days, StoreLines would write the window's schedules straight back.
    // BuildDaySets then returns the automatic sets, which Clear leaves alone, to CombinedDays.
    for (auto *sets : {&CalendarDays, &CombinedDays})
        for (TScheduleSet &s : *sets)
            s.clear();
    StoreLines();
    BuildDaySets();
}

void TCalendarModel::afterMove()
{
    BuildDaySets();
    if (CalendarLines.size() == 1)
        CalendarLines.clear();
    else if (!CalendarLines.empty())
        CalendarLines[0] = CalendarDateText(Today);
}

void TCalendarModel::Next()
{
    // Must come before FirstDay moves: StoreLines places the day sets by FirstDay, so afterwards
    // it would write them 61 days too late.
    StoreLines();
    FirstDay += kCalendarWindowDays;
    afterMove();
}

void TCalendarModel::Prev()
{
    // FirstDay starts at Today and Next and Prev move it by whole windows, so a step back does not
    // pass Today.
    if (!CanGoBack())
        return;
    StoreLines();
    FirstDay -= kCalendarWindowDays;
    afterMove();
}

// Places the days in order, starting a row at column 0 and at the first of a month. Up to row 11
// the height stays 304; each row beyond adds 25, so a last row of 13 gives 354.
TCalendarModel::TGrid TCalendarModel::Layout() const
{
    TGrid grid;
    for (auto &row : grid.DayMap)
        row.fill(kCalendarWindowDays);
    const auto banner = [](plat::TDateTime Day) {
        const plat::DateParts p = plat::DecodeDate(Day);
        return std::string(kMonths[p.month - 1]) + " " + std::to_string(p.year);
    };
    grid.Banners.push_back({1, banner(FirstDay)});
    int row = 2;
    bool rowHasDays = false;
    for (int d = 0; d < kCalendarWindowDays; ++d) {
        const plat::TDateTime day = FirstDay + d;
        const int column = plat::DayOfWeek(day) - 1;
        // After a banner the row is still empty, so no second row is taken. A month that starts in
        // column 0 moves on here and not again below.
        if (d > 0 && column == 0 && rowHasDays) {
            ++row;
            rowHasDays = false;
        }
        // A month starting in mid-week splits that week: the old days keep their row, the banner
        // takes the next and the new days the one after. The window's first day has its banner
        // already.
        if (d > 0 && plat::DecodeDate(day).day == 1) {
            if (rowHasDays)
                ++row;
            grid.Banners.push_back({row, banner(day)});
            ++row;
            rowHasDays = false;
        }
        // From row 2, at most nine week breaks and three month starts of up to two rows each bring
        // row to 17, the last index of DayMap.
        grid.DayMap[std::size_t(row)][std::size_t(column)] = d;
        rowHasDays = true;
    }
    // Rows are counted up to the last one holding a day.
    if (row >= 12)
        grid.Height = 304 + (row - 11) * 25;
    return grid;
}
