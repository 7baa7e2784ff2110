/*
 * Carries out registry calls on the sections and values of one INI file. OpenKey sets current_,
 * the key the value methods and GetKeyNames then work on; with no key open they work on the root's
 * own section. Each access makes a new IniFile, so Registry objects share nothing but the file.
 * Subkeys are recognised by their section names, which begin with the parent's path and a
 * backslash.
 */
#include "platform/core/registry.h"

#include "platform/core/cp1252.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"

namespace plat {
namespace {

// A key's unnamed default value is stored under "@".
std::string valueKey(std::string_view name) { return name.empty() ? std::string("@") : std::string(name); }

std::string trimSlashes(std::string_view path)
{
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}

} // namespace

std::string registryFileName() { return "C:\\Windows\\Registry.ini"; }

Registry::Registry(std::string rootKey) : root_(std::move(rootKey)) {}

std::string Registry::section(std::string_view path) const
{
    const std::string p = trimSlashes(path);
    return p.empty() ? root_ : root_ + "\\" + p;
}

bool Registry::KeyExists(std::string_view path) const
{
    const IniFile ini(registryFileName());
    // A key also exists when only a deeper section does: "A\B\C" makes "A\B" exist. The closing
    // backslash keeps "A\BC" from counting as below "A\B".
    const std::string wanted = section(path) + "\\";
    if (ini.SectionExists(section(path))) return true;
    for (const std::string &s : ini.ReadSections())
        if (s.size() > wanted.size() && sameTextNoCase(s.substr(0, wanted.size()), wanted)) return true;
    return false;
}

// The path counts from the root, even while another key is open. When the key can't be opened, the
// one open before stays open.
bool Registry::OpenKey(std::string_view path, bool create)
{
    if (!KeyExists(path)) {
        if (!create) return false;
        ForceDirectories(ExtractFilePath(registryFileName()));
        IniFile ini(registryFileName());
        // Writing an empty default value gives the new key a section, so that KeyExists finds it
        // from then on.
        ini.WriteString(section(path), "@", "");
    }
    current_ = trimSlashes(path);
    return true;
}

void Registry::CloseKey() { current_.clear(); }

bool Registry::ValueExists(std::string_view name) const
{
    return IniFile(registryFileName()).ValueExists(section(current_), valueKey(name));
}

std::string Registry::ReadString(std::string_view name) const
{
    return IniFile(registryFileName()).ReadString(section(current_), valueKey(name), "");
}

void Registry::WriteString(std::string_view name, std::string_view value)
{
    ForceDirectories(ExtractFilePath(registryFileName()));
    IniFile(registryFileName()).WriteString(section(current_), valueKey(name), value);
}

bool Registry::DeleteValue(std::string_view name)
{
    // Checked first so that the result tells whether there was a value to delete.
    if (!ValueExists(name)) return false;
    IniFile(registryFileName()).DeleteKey(section(current_), valueKey(name));
    return true;
}

bool Registry::DeleteKey(std::string_view path)
{
    // Unlike OpenKey, this takes the path below the open key, and from the root only when none is
    // open.
    const std::string target = section(current_.empty() ? std::string(path) : current_ + "\\" + trimSlashes(path));
    IniFile ini(registryFileName());
    bool found = false;
    // Erases the key and everything below it. Deleting "Office" also takes "Office\X" but leaves
    // "Office Modem", as the longer comparison includes the backslash.
    for (const std::string &s : ini.ReadSections()) {
        if (sameTextNoCase(s, target) ||
            (s.size() > target.size() && sameTextNoCase(s.substr(0, target.size() + 1), target + "\\"))) {
            ini.EraseSection(s);
            found = true;
        }
    }
    return found;
}

std::vector<std::string> Registry::GetValueNames() const
{
    std::vector<std::string> names;
    // The default value is left out, so a key just created by OpenKey has no value names.
    for (const std::string &k : IniFile(registryFileName()).ReadSection(section(current_)))
        if (k != "@") names.push_back(k);
    return names;
}

std::vector<std::string> Registry::GetKeyNames() const
{
    const std::string prefix = section(current_) + "\\";
    std::vector<std::string> names;
    for (const std::string &s : IniFile(registryFileName()).ReadSections()) {
        if (s.size() <= prefix.size() || !sameTextNoCase(s.substr(0, prefix.size()), prefix)) continue;
        std::string child = s.substr(prefix.size());
        // Keeps the first component only: seen from "A", the section "A\B\C" gives "B", even when
        // "A\B" has no section itself.
        child = child.substr(0, child.find('\\'));
        bool seen = false;
        // Several sections can lie below one subkey, in differing case; the first spelling met is
        // the one returned.
        for (const std::string &n : names) seen = seen || sameTextNoCase(n, child);
        if (!seen) names.push_back(child);
    }
    return names;
}

} // namespace plat
