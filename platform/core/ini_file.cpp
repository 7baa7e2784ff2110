/*
 * Reads settings into memory as parsed lines and writes changes back while keeping the file's
 * other lines. Each write edits the lines in memory at once and joins a queue; UpdateFile reads
 * the file afresh under a lock, replays the queue on it and saves the result, so other keys saved
 * meanwhile by another instance survive. The destructor calls it for what is still queued. Lookups
 * ignore case and take the first match, and the typed reads convert what ReadString returns.
 */
#include "platform/core/ini_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/cp1252.h"
#include "platform/core/exception.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"

namespace plat {
namespace {

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// Sorts a line into section, key with value, or neither. "k = a=b" gives key k and value a=b,
// since the first = splits. Blank lines, comments, "=x" and "[]" leave section and key empty and
// so count as neither. The raw text, less its carriage return, is kept for writing back.
IniFile::Line parseLine(std::string text)
{
    IniFile::Line line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string t = trim(text);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
        line.section = t.substr(1, t.size() - 2);
    } else if (!t.empty() && t[0] != ';' && t[0] != '#') {
        if (const size_t eq = t.find('='); eq != t.npos && eq > 0) {
            line.key = trim(std::string_view(t).substr(0, eq));
            line.value = trim(std::string_view(t).substr(eq + 1));
        }
    }
    line.text = std::move(text);
    return line;
}

// The file's lines. A file holding a NUL byte is no text file: it gives no
// lines (so every read gives its default) and sets `binary`.
std::vector<IniFile::Line> readLines(const std::string &host, bool &binary)
{
    // A file that cannot be opened gives no bytes, and so no lines and no binary flag.
    std::ifstream file(host, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<IniFile::Line> lines;
    binary = bytes.find('\0') != std::string::npos;
    if (binary) return lines;
    std::istringstream in(bytes);
    for (std::string text; std::getline(in, text);) lines.push_back(parseLine(std::move(text)));
    return lines;
}

// The range [begin, end) of the lines in a section: begin is the section line,
// end the next section line or the end. Returns false when there is no such section.
bool findSection(const std::vector<IniFile::Line> &lines, std::string_view section, size_t &begin, size_t &end)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].section.empty() && sameTextNoCase(lines[i].section, section)) {
            begin = i;
            end = i + 1;
            while (end < lines.size() && lines[end].section.empty()) ++end;
            return true;
        }
    }
    return false;
}

// The keys of a section in file order, as "key=value" when withValues.
std::vector<std::string> sectionEntries(const std::vector<IniFile::Line> &lines, std::string_view section,
                                        bool withValues)
{
    std::vector<std::string> out;
    size_t b, e;
    if (!findSection(lines, section, b, e)) return out;
    for (size_t i = b + 1; i < e; ++i) {
        const IniFile::Line &l = lines[i];
        if (!l.key.empty()) out.push_back(withValues ? l.key + "=" + l.value : l.key);
    }
    return out;
}

const IniFile::Line *findKey(const std::vector<IniFile::Line> &lines, std::string_view section, std::string_view key)
{
    size_t b, e;
    if (!findSection(lines, section, b, e)) return nullptr;
    for (size_t i = b + 1; i < e; ++i)
        if (!lines[i].key.empty() && sameTextNoCase(lines[i].key, key)) return &lines[i];
    return nullptr;
}

void setKey(std::vector<IniFile::Line> &lines, const std::string &section, const std::string &key,
            const std::string &value)
{
    IniFile::Line line = parseLine(key + "=" + value);
    size_t b, e;
    if (!findSection(lines, section, b, e)) {
        if (!lines.empty() && !trim(lines.back().text).empty()) lines.push_back(parseLine(""));
        lines.push_back(parseLine("[" + section + "]"));
        lines.push_back(std::move(line));
        return;
    }
    // Tracks the last key so that a new one goes in before the blanks and comments ending the
    // section: keys at 1 and 2, a blank at 3 and the next header at 4 put it at 3. With no keys it
    // lands right below the header.
    size_t lastKey = b;
    for (size_t i = b + 1; i < e; ++i) {
        if (lines[i].key.empty()) continue;
        if (sameTextNoCase(lines[i].key, key)) {
            line.key = lines[i].key;  // keep the spelling the file has
            line.text = line.key + "=" + value;
            lines[i] = std::move(line);
            return;
        }
        lastKey = i;
    }
    lines.insert(lines.begin() + std::ptrdiff_t(lastKey + 1), std::move(line));
}

class FileLock {
public:
    explicit FileLock(const std::string &host)
    {
        // The lock sits on a file beside the data file and is advisory: it holds off only those
        // who lock the same name. O_CLOEXEC keeps a child program from inheriting the descriptor,
        // which would hold the lock after it is closed here.
        fd_ = ::open((host + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FileLock()
    {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_ = -1;
};

} // namespace

IniFile::IniFile(FilePath path) : path_(std::move(path))
{
    const std::string host = path_.HostText();
    FileLock lock(host);
    bool binary = false;
    // The binary flag is dropped here: such a file reads as empty, and only UpdateFile refuses it.
    lines_ = readLines(host, binary);
}

IniFile::~IniFile()
{
    // An exception must not leave a destructor, so a failed save is only logged; call UpdateFile
    // first to learn of it.
    try {
        UpdateFile();
    } catch (const std::exception &e) {
        std::cerr << "tillhost: " << e.what() << '\n';
    }
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    const Line *line = findKey(lines_, section, key);
    return line ? line->value : std::string(def);
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key, long long def) const
{
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return def;
    char *end = nullptr;
    errno = 0;
    // "$1F" reads as 31. A lone "$" is parsed as decimal, stops at once and gives def, as do
    // trailing characters ("12x") and values beyond long long.
    const bool hex = text.size() > 1 && text[0] == '$';
    const long long value = std::strtoll(text.c_str() + (hex ? 1 : 0), &end, hex ? 16 : 10);
    return (errno == 0 && end && *end == 0) ? value : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    const std::string text = ReadString(section, key, "");
    if (sameTextNoCase(text, "TRUE")) return true;
    if (sameTextNoCase(text, "FALSE")) return false;
    // Other text counts as a number: 2 is true, 0 is false, and a word such as "yes" falls back to
    // def, carried through as 1 or 0.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const
{
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return def;
    std::istringstream in(text);
    // The classic locale keeps the decimal point a dot whatever the program's own locale is.
    in.imbue(std::locale::classic());
    double value;
    in >> value;
    return (in && in.peek() == EOF) ? value : def;
}

bool IniFile::SectionExists(std::string_view section) const
{
    size_t b, e;
    return findSection(lines_, section, b, e);
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return findKey(lines_, section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSections() const
{
    std::vector<std::string> out;
    for (const Line &l : lines_)
        if (!l.section.empty()) out.push_back(l.section);
    return out;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const
{
    return sectionEntries(lines_, section, false);
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const
{
    return sectionEntries(lines_, section, true);
}

void IniFile::apply(Change change)
{
    // Applied before it is queued, so reads see it at once and it is called before being moved
    // from. The queue replays it later, so a Change must own its strings rather than hold views.
    change(lines_);
    pending_.push_back(std::move(change));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    apply([s = std::string(section), k = std::string(key), v = std::string(value)](std::vector<Line> &lines) {
        setKey(lines, s, k, v);
    });
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long long value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "TRUE" : "FALSE");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Seventeen significant digits are enough for a double to read back exactly.
    out.precision(17);
    out << value;
    WriteString(section, key, out.str());
}

void IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    apply([s = std::string(section), k = std::string(key)](std::vector<Line> &lines) {
        size_t b, e;
        if (!findSection(lines, s, b, e)) return;
        for (size_t i = b + 1; i < e; ++i)
            if (!lines[i].key.empty() && sameTextNoCase(lines[i].key, k)) {
                lines.erase(lines.begin() + std::ptrdiff_t(i));
                return;
            }
    });
}

void IniFile::EraseSection(std::string_view section)
{
    apply([s = std::string(section)](std::vector<Line> &lines) {
        // findSection gives the first match only, so the loop is what removes a section that
        // appears twice.
        size_t b, e;
        while (findSection(lines, s, b, e)) lines.erase(lines.begin() + std::ptrdiff_t(b), lines.begin() + std::ptrdiff_t(e));
    });
}

void IniFile::UpdateFile()
{
    if (pending_.empty()) return;
    const std::string host = path_.HostText();
    FileLock lock(host);
    bool binary = false;
    std::vector<Line> current = readLines(host, binary);
    // Whatever the file holds instead of settings is not ours to replace.
    if (binary) throw Exception("Cannot write " + ShownPath(path_) + ": it is not a text file");
    // If another instance saved key A since this one loaded, and B is queued here, the file ends
    // with both. On the same key the queued value wins.
    for (const Change &change : pending_) change(current);

    std::string text;
    // Lines are held without their ends, so a file with bare line feeds comes out with CRLF
    // throughout.
    for (const Line &l : current) text += l.text + "\r\n";
    WriteOwnerOnlyFile(path_, text);
    lines_ = std::move(current);
    // Reached only when the write has not thrown; until then the queue stays for another try, by
    // the destructor at the latest.
    pending_.clear();
}

} // namespace plat
