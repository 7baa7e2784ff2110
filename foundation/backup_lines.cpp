#include "foundation/backup_lines.h"

#include "platform/core/number_format.h"

std::string QuoteBackupValue(std::string_view value)
{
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

// A quoted value starting at pos: its text, and the position after the
// closing quote; false when the value is not a well-formed quoted value.
bool readQuoted(std::string_view text, std::size_t pos, std::string &value, std::size_t &end)
{
    value.clear();
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            value += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '"') {
            value += '"';
            ++i;
            continue;
        }
        end = i + 1;
        return end == text.size() || text[end] == ',' || isBreak(text[end]);
    }
    return false;
}

} // namespace

std::vector<BackupRecord> ParseBackupRecords(std::string_view text)
{
    std::vector<BackupRecord> records;
    std::size_t pos = 0;
    while (pos < text.size()) {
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
                end = pos;
                while (end < text.size() && text[end] != ',' && !isBreak(text[end]))
                    ++end;
                value.assign(text.substr(pos, end - pos));
            }
            record.values.push_back(std::move(value));
            pos = end;
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            break;
        }
        record.text = text.substr(start, pos - start);
        records.push_back(std::move(record));
        if (pos < text.size())
            pos = skipBreak(text, pos);
    }
    return records;
}

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !isBreak(text[end]))
            ++end;
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end < text.size() ? skipBreak(text, end) : end;
    }
    return lines;
}

std::vector<std::string> SplitAtCommas(std::string_view line)
{
    std::vector<std::string> values;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t comma = line.find(',', pos);
        values.emplace_back(line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
        if (comma == std::string_view::npos)
            return values;
        pos = comma + 1;
    }
}

std::vector<std::string> ParseHeaderNames(std::string_view line)
{
    std::vector<std::string> names;
    bool inQuotes = false;
    std::string name;
    for (char c : line) {
        if (c == '"') {
            if (inQuotes)
                names.push_back(name);
            name.clear();
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            name += c;
        }
    }
    return names;
}

namespace {

// A number text with its leading "-" made a "0", zero-filled on the left to
// `width` characters, signed.
std::string signedZeroFilled(double value, std::string text, std::size_t width)
{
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
    if (plu.size() < 4)
        plu.insert(0, 4 - plu.size(), '0');
    std::string paddedName(name.substr(0, 16));
    paddedName.resize(16, ' ');
    return plu.substr(0, 4) + "," + paddedName + "," + signedZeroFilled(quantity, plat::FloatToStr(quantity), 8) + "," +
           signedZeroFilled(amount, plat::FormatFloat("0.00", amount), 15);
}
