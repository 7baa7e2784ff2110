#include "automation/calendar_record_aside.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/calendar_days.h"

namespace {

// A schedule id written as hexadecimal digits, so that no byte of it can
// split the rows or leave the settings file's line.
std::string hexOf(const std::string &Text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char c : Text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

bool fromHex(std::string_view Hex, std::string &Text)
{
    if (Hex.empty() || Hex.size() % 2 != 0)
        return false;
    Text.clear();
    for (std::size_t i = 0; i < Hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(Hex.data() + i, Hex.data() + i + 2, value, 16);
        if (ec != std::errc() || end != Hex.data() + i + 2)
            return false;
        Text += char(value);
    }
    return true;
}


// "<hex id> <due> <event> <offset> <events>", the rows split by ";".
bool readRow(std::string_view Text, TCalendarRowAside &Row)
{
    std::string_view fields[5];
    for (std::string_view &field : fields) {
        const std::size_t space = Text.find(' ');
        field = Text.substr(0, space);
        Text = space == std::string_view::npos ? std::string_view() : Text.substr(space + 1);
    }
    const auto number = [](std::string_view Field, auto &Value) {
        const auto [end, ec] = std::from_chars(Field.data(), Field.data() + Field.size(), Value);
        return !Field.empty() && ec == std::errc() && end == Field.data() + Field.size();
    };
    return Text.empty() && fromHex(fields[0], Row.ScheduleId) && number(fields[1], Row.DueMs) &&
           number(fields[2], Row.Event) && number(fields[3], Row.OffsetMs) && number(fields[4], Row.Events) &&
           // What the calendar can place: a due time of the years 1 to 9999,
           // an offset within a day, an event number of a row of the record.
           plat::IsCalendarDateTime(double(Row.DueMs) / plat::kMSecsPerDay) &&
           std::abs(Row.OffsetMs) <= plat::kMSecsPerDay && Row.Event >= -1 && Row.Events >= 0;
}

std::string rowText(const TCalendarRowAside &Row)
{
    return hexOf(Row.ScheduleId) + ' ' + std::to_string(Row.DueMs) + ' ' + std::to_string(Row.Event) + ' ' +
           std::to_string(Row.OffsetMs) + ' ' + std::to_string(Row.Events);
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

std::vector<TCalendarRowAside> CalendarRowsAside()
{
    const std::string text = OpenSettings(SettingKeys::CalendarRowsAside.Section)->Read(SettingKeys::CalendarRowsAside);
    std::vector<TCalendarRowAside> rows;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        TCalendarRowAside row;
        if (readRow(rest.substr(0, end), row))
            rows.push_back(std::move(row));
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
