/*
 * Writes and reads the text lines of a table backup: one function quotes a value, two split text
 * back into values, and one lays out a fixed-width line. ParseBackupRecords and ParseHeaderNames
 * share readQuoted for quoted values and fall back to the raw text when it refuses. They differ in
 * blanks: record values keep theirs, header names lose those around them. The functions keep no
 * state between calls.
 */
#include "foundation/backup_lines.h"

#include "platform/core/number_format.h"

std::string QuoteBackupValue(std::string_view value)
{
    // A value with none of these characters goes out unchanged. Otherwise it is wrapped and inner
    // quotes doubled, so a"b becomes "a""b".
    if (value.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Moves past the line break at pos (CR LF counts as one).
std::size_t skipBreak(std::string_view text, std::size_t pos)
{
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A quoted value starting at pos: its text, and the position after the
// closing quote, which blanks may follow when `blanksAfter`; false when the
// value is not a well-formed quoted value.
bool readQuoted(std::string_view text, std::size_t pos, std::string &value, std::size_t &end, bool blanksAfter = false)
{
    value.clear();
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            value += text[i];
            continue;
        }
        // Two quotes in a row stand for one, so both are consumed here; a single quote ends the
        // value.
        if (i + 1 < text.size() && text[i + 1] == '"') {
            value += '"';
            ++i;
            continue;
        }
        end = i + 1;
        std::size_t next = end;
        while (blanksAfter && next < text.size() && isBlank(text[next]))
            ++next;
        // Text right after the closing quote makes the value not a quoted one: "a"b is refused,
        // and the caller reads it raw.
        return next == text.size() || text[next] == ',' || isBreak(text[next]);
    }
    // The text ran out before a closing quote.
    return false;
}

} // namespace

std::vector<BackupRecord> ParseBackupRecords(std::string_view text)
{
    std::vector<BackupRecord> records;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Skips empty lines, so they yield no record.
        if (isBreak(text[pos])) {
            pos = skipBreak(text, pos);
            continue;
        }
        BackupRecord record;
        const std::size_t start = pos;
        for (;;) {
            std::string value;
            std::size_t end = pos;
            if (!(pos < text.size() && text[pos] == '"' && readQuoted(text, pos, value, end))) {
                // A refused readQuoted may have moved end and partly filled value, so the raw read
                // starts over from pos.
                end = pos;
                while (end < text.size() && text[end] != ',' && !isBreak(text[end]))
                    ++end;
                value.assign(text.substr(pos, end - pos));
            }
            record.values.push_back(std::move(value));
            pos = end;
            if (pos < text.size() && text[pos] == ',') {
                // After a comma another value is read even at the end of the text, so "a," gives
                // two values, the second empty.
                ++pos;
                continue;
            }
            break;
        }
        // This is a view into the caller's text, not a copy, so that text must outlive the
        // records.
        record.text = text.substr(start, pos - start);
        records.push_back(std::move(record));
        if (pos < text.size())
            pos = skipBreak(text, pos);
    }
    return records;
}

std::vector<std::string> ParseHeaderNames(std::string_view line)
{
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < line.size() && !isBreak(line[pos])) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        std::string name;
        std::size_t end = pos;
        if (pos < line.size() && line[pos] == '"' && readQuoted(line, pos, name, end, true)) {
            pos = end;
        } else {
            while (end < line.size() && line[end] != ',' && !isBreak(line[end]))
                ++end;
            std::size_t last = end;
            while (last > pos && isBlank(line[last - 1]))
                --last;
            name.assign(line.substr(pos, last - pos));
        }
        names.push_back(std::move(name));
        while (end < line.size() && line[end] != ',' && !isBreak(line[end]))
            ++end;
        if (end >= line.size() || line[end] != ',')
            break;
        pos = end + 1;
        // The outer loop stops at the line's end, so the empty name after a trailing comma is
        // added here.
        if (pos == line.size() || isBreak(line[pos]))
            names.emplace_back();
    }
    return names;
}

namespace {

// A number text with its leading "-" made a "0", zero-filled on the left to
// `width` characters, signed.
std::string signedZeroFilled(double value, std::string text, std::size_t width)
{
    // With width 8, -5 gives "-5", then "05", "00000005" and finally "-00000005". A text longer
    // than width is not cut.
    if (!text.empty() && text[0] == '-')
        text[0] = '0';
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return (value < 0 ? "-" : "+") + text;
}

} // namespace

std::string FixedWidthPluLine(std::string_view pluNumber, std::string_view name, double quantity, double amount)
{
    std::string plu(pluNumber);
    // "12" becomes "0012", while "12345" is later cut to "1234".
    if (plu.size() < 4)
        plu.insert(0, 4 - plu.size(), '0');
    std::string paddedName(name.substr(0, 16));
    paddedName.resize(16, ' ');
    return plu.substr(0, 4) + "," + paddedName + "," + signedZeroFilled(quantity, plat::FloatToStr(quantity), 8) + "," +
           signedZeroFilled(amount, plat::FormatFloat("0.00", amount), 15);
}
