#include "automation/calendar_record_aside.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/calendar_days.h"

namespace {

// "<hex id> <due> <event> <offset> <events>", a hand-out's events after them
// where it says them, and, where the schedule was renamed since, the hex id
// its due time was handed out under after those (empty where it says none);
// the rows split by ";". Leaves Row as read so far and raises, saying why,
// when the text is no row the record could hold; each number is read whole
// and checked against both ends of its range.
void readRow(std::string_view Text, TCalendarRowAside &Row)
{
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (std::size_t space; (space = Text.find(' ', from)) != std::string_view::npos; from = space + 1)
        fields.push_back(Text.substr(from, space - from));
    fields.push_back(Text.substr(from));
    if (fields.size() < 5 || fields.size() > 7 || fields[0].empty() || !FromHexText(fields[0], Row.ScheduleId)) {
        Row.ScheduleId.clear();
        throw std::runtime_error("\"" + LogExcerpt(Text, 80) + "\" does not read as a row.");
    }
    const auto number = [](std::string_view Field, std::int64_t Low, std::int64_t High, const char *What) {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(Field.data(), Field.data() + Field.size(), value);
        if (Field.empty() || ec != std::errc() || end != Field.data() + Field.size())
            throw std::runtime_error(std::string(What) + " does not read as a number.");
        if (value < Low || value > High)
            throw std::runtime_error(std::string(What) + " " + std::string(Field) + " is out of range.");
        return value;
    };
    constexpr std::int64_t kDayMs = std::int64_t(plat::kMSecsPerDay);
    constexpr std::int64_t kMaxNumber = std::numeric_limits<std::int32_t>::max();
    // What the calendar can place: a due time of the years 1 to 9999, an
    // offset within a day, an event number and a count of a row of the record.
    Row.DueMs = number(fields[1], std::int64_t(plat::kFirstCalendarDay - 1) * kDayMs + 1,
                       std::int64_t(plat::kLastCalendarDay + 1) * kDayMs - 1, "its due time");
    Row.Event = std::int32_t(number(fields[2], -1, kMaxNumber, "its event"));
    Row.OffsetMs = number(fields[3], -kDayMs, kDayMs, "its offset");
    Row.Events = std::int32_t(number(fields[4], 0, kMaxNumber, "its number of events"));
    if (fields.size() == 6 && fields[5].empty())
        throw std::runtime_error("the events it was handed out with do not read.");
    if (fields.size() >= 6 && !fields[5].empty())
        Row.HandedOutWith = ReadHandedOutEvents(fields[5], Row.Events);
    if (fields.size() == 7 && (fields[6].empty() || !FromHexText(fields[6], Row.HandedOutAs)))
        throw std::runtime_error("the id it was handed out under does not read.");
}

std::string rowText(const TCalendarRowAside &Row)
{
    return HexText(Row.ScheduleId) + ' ' + std::to_string(Row.DueMs) + ' ' + std::to_string(Row.Event) + ' ' +
           std::to_string(Row.OffsetMs) + ' ' + std::to_string(Row.Events) +
           (Row.HandedOutWith.empty() && Row.HandedOutAs.empty() ? "" : ' ' + EventIdsText(Row.HandedOutWith)) +
           (Row.HandedOutAs.empty() ? "" : ' ' + HexText(Row.HandedOutAs));
}

void writeRows(const std::vector<TCalendarRowAside> &Rows)
{
    std::string text;
    for (const TCalendarRowAside &row : Rows)
        text += (text.empty() ? "" : ";") + rowText(row);
    const std::unique_ptr<TSettings> settings = OpenSettings(SettingKeys::CalendarRowsAside.Section);
    settings->Write(SettingKeys::CalendarRowsAside, text);
    settings->UpdateFile();
}

} // namespace

void KeepCalendarRowAside(const TCalendarRowAside &Row)
{
    std::vector<TCalendarRowAside> rows = CalendarRowsAside();
    rows.push_back(Row);
    writeRows(rows);
}

std::vector<TCalendarRowAside> CalendarRowsAside(const TUnreadableRowAside &Unreadable)
{
    const std::string text = OpenSettings(SettingKeys::CalendarRowsAside.Section)->Read(SettingKeys::CalendarRowsAside);
    std::vector<TCalendarRowAside> rows;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        TCalendarRowAside row;
        try {
            readRow(rest.substr(0, end), row);
            rows.push_back(std::move(row));
        } catch (const std::runtime_error &e) {
            if (Unreadable)
                Unreadable(row.ScheduleId, e.what());
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return rows;
}

void DropCalendarRowsAside(const std::function<bool(const TCalendarRowAside &)> &Drop)
{
    std::vector<TCalendarRowAside> rows = CalendarRowsAside();
    if (std::erase_if(rows, Drop) != 0)
        writeRows(rows);
}

void ChangeCalendarRowsAside(const std::function<void(std::vector<TCalendarRowAside> &Rows)> &Change)
{
    std::vector<TCalendarRowAside> rows = CalendarRowsAside();
    if (rows.empty())
        return;
    Change(rows);
    writeRows(rows);
}
