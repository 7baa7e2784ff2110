/*
 * Builds the text of a desktop entry and finds the folders such entries go to. ExecValue applies
 * two layers of escaping and ParseExecValue removes them in the reverse order, so a change to one
 * needs the matching change in the other. The folder lookups try the environment first and fall
 * back to paths under HomeFolder.
 */
#include "installer/desktop_entry.h"

#include <cstdlib>
#include <fstream>

namespace installer {
namespace {

// A variable set to the empty string counts as unset.
std::string environmentOr(const char *name, const std::string &fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? value : fallback;
}

} // namespace

std::string HomeFolder()
{
    const char *value = std::getenv("HOME");
    return value && *value ? value : ".";
}

// The argument a$b is quoted as "a\$b" and then written as "a\\$b"; a single backslash ends up as
// four.
std::string ExecValue(const std::vector<std::string> &arguments)
{
    std::string quoted;
    for (const std::string &argument : arguments) {
        if (!quoted.empty()) quoted += ' ';
        quoted += '"';
        for (char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
            quoted += c;
            if (c == '%') quoted += '%';
        }
        quoted += '"';
    }
    // The string escape rule applies on top of the quoting rule.
    std::string value;
    for (char c : quoted) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

std::vector<std::string> ParseExecValue(const std::string &value)
{
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        // An unknown escape yields the character itself, which is also how a doubled backslash
        // becomes one.
        text += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
    }
    std::vector<std::string> arguments;
    std::string current;
    // any tells an empty quoted argument, which must be kept, from the gap between two blanks,
    // which must not add one.
    bool inQuotes = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') inQuotes = false;
            else if (c == '\\' && i + 1 < text.size()) current += text[++i];
            else if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') current += text[++i];
            else current += c;
        } else if (c == ' ') {
            if (any) arguments.push_back(current);
            current.clear();
            any = false;
        } else if (c == '"') {
            inQuotes = any = true;
        } else {
            current += c;
            any = true;
            if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
        }
    }
    if (any) arguments.push_back(current);
    return arguments;
}

std::string DesktopEntry(const std::string &name, const std::vector<std::string> &command)
{
    return "[Desktop Entry]\nType=Application\nVersion=1.5\nName=" + name + "\nExec=" + ExecValue(command) +
           "\nTerminal=false\nCategories=Office;\n";
}

std::string ApplicationsFolder() { return environmentOr("XDG_DATA_HOME", HomeFolder() + "/.local/share") + "/applications"; }

std::string DesktopFolder()
{
    std::ifstream dirs(environmentOr("XDG_CONFIG_HOME", HomeFolder() + "/.config") + "/user-dirs.dirs");
    std::string line;
    // The first line that gives an absolute path wins: "$HOME/Bureau" becomes the home folder plus
    // "/Bureau", while a relative value is passed over. A file that cannot be opened yields no
    // lines, and the default below applies.
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_DESKTOP_DIR=";
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) value = HomeFolder() + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return HomeFolder() + "/Desktop";
}

} // namespace installer
