#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What tells a scheduled event from the other events of its schedule,
// wherever it stands in it: its machine, its script and its time of day in
// whole milliseconds. Two events alike in all three are told apart only by
// their number.
struct TSchEventId {
    std::string MachineId;
    std::string ScrptId;
    std::int64_t TimeMs = 0;

    auto operator<=>(const TSchEventId &) const = default;
};

// A text written as hexadecimal digits, so that no byte of it can split the
// calendar's rows or leave the settings file's line, and read back; the
// reading fails for anything else.
std::string HexText(std::string_view Text);
bool FromHexText(std::string_view Hex, std::string &Text);

// What a line of the log quotes of a row's text: at most Most (more than 3)
// characters, cut short with "...", so that a damaged row makes a line of
// sane length.
std::string LogExcerpt(std::string_view Text, std::size_t Most);

// Events as the calendar's record keeps them: "<hex machine>.<hex script>.<ms>"
// each, in order, split by ",". The reading fails for anything else, a time
// of day beyond a day either way too.
std::string EventIdsText(const std::vector<TSchEventId> &Ids);
bool ReadEventIds(std::string_view Text, std::vector<TSchEventId> &Ids);

// A hand-out's events as a row of the record keeps them, beside their count
// (Events): raises std::runtime_error, saying why in a short line, where the
// text does not read as events or holds more or fewer of them than Events,
// as only an edit from outside or a damaged file leaves it.
std::vector<TSchEventId> ReadHandedOutEvents(std::string_view Text, std::int64_t Events);
