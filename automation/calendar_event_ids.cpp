/*
 * Writes event identities as text and reads them back strictly. The machine and script go through
 * HexText, whose digits can hold neither the "." nor the "," that ReadEventIds splits at.
 * ReadHandedOutEvents adds the check against a separately kept count and turns a failed reading
 * into an exception.
 */
#include "automation/calendar_event_ids.h"

#include <charconv>
#include <stdexcept>

#include "platform/core/datetime.h"

namespace {

constexpr auto kDayMs = std::int64_t(plat::kMSecsPerDay);

} // namespace

std::string HexText(std::string_view Text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Taken as unsigned, since a negative char would index outside kDigits; "A", byte 65, becomes
    // "41".
    for (const unsigned char c : Text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

bool FromHexText(std::string_view Hex, std::string &Text)
{
    if (Hex.size() % 2 != 0)
        return false;
    // An odd length leaves Text as it was, while a bad digit further on leaves the part decoded so
    // far.
    Text.clear();
    for (std::size_t i = 0; i < Hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(Hex.data() + i, Hex.data() + i + 2, value, 16);
        // from_chars stops at the first character that is no digit without an error: "4G" reads as
        // 4 and is refused by the end position alone.
        if (ec != std::errc() || end != Hex.data() + i + 2)
            return false;
        Text += char(value);
    }
    return true;
}

std::string LogExcerpt(std::string_view Text, std::size_t Most)
{
    // The dots count towards Most: with 10, a text of 12 characters keeps 7. A Most below 3 would
    // wrap round in the subtraction.
    return Text.size() <= Most ? std::string(Text) : std::string(Text.substr(0, Most - 3)) + "...";
}

// Machine "A", script "B" and 1000 ms give "41.42.1000"; no events give an empty text.
std::string EventIdsText(const std::vector<TSchEventId> &Ids)
{
    std::string text;
    for (const TSchEventId &id : Ids)
        text += (text.empty() ? "" : ",") + HexText(id.MachineId) + '.' + HexText(id.ScrptId) + '.' +
                std::to_string(id.TimeMs);
    return text;
}

bool ReadEventIds(std::string_view Text, std::vector<TSchEventId> &Ids)
{
    Ids.clear();
    while (!Text.empty()) {
        const std::size_t comma = Text.find(',');
        std::string_view event = Text.substr(0, comma);
        Text = comma == std::string_view::npos ? std::string_view() : Text.substr(comma + 1);
        // Refuses a trailing comma, which would otherwise end the loop as if the list were
        // complete.
        if (Text.empty() && comma != std::string_view::npos)
            return false;
        const std::size_t first = event.find('.');
        // A missing first dot carries over into second, so one check covers both.
        const std::size_t second = first == std::string_view::npos ? first : event.find('.', first + 1);
        if (second == std::string_view::npos)
            return false;
        TSchEventId id;
        const std::string_view time = event.substr(second + 1);
        const auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), id.TimeMs);
        // The end position catches anything after the number, a third dot included. On failure Ids
        // may already hold the events before this one.
        if (!FromHexText(event.substr(0, first), id.MachineId) ||
            !FromHexText(event.substr(first + 1, second - first - 1), id.ScrptId) || time.empty() ||
            ec != std::errc() || end != time.data() + time.size() || id.TimeMs < -kDayMs || id.TimeMs > kDayMs)
            return false;
        Ids.push_back(std::move(id));
    }
    return true;
}

std::vector<TSchEventId> ReadHandedOutEvents(std::string_view Text, std::int64_t Events)
{
    std::vector<TSchEventId> ids;
    if (!ReadEventIds(Text, ids))
        throw std::runtime_error("the events it was handed out with do not read.");
    // An empty text reads as no events, so it passes when Events is 0.
    if (std::int64_t(ids.size()) != Events)
        throw std::runtime_error("its list of the events it was handed out with holds " + std::to_string(ids.size()) +
                                 " where its number of events says " + std::to_string(Events) + ".");
    return ids;
}
