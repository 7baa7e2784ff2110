/*
 * Keeps aliases as sections of one INI file and resolves a name to its directory or driver. No
 * state is held between calls: each lookup or change builds its own IniFile, and changes end with
 * UpdateFile. EnsureAlias ties the parts together: it adds the alias when absent, reads its path
 * back, then makes the folder.
 */
#include "platform/db/aliases.h"

#include "platform/core/cp1252.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"

namespace db {
namespace {

[[noreturn]] void unknownAlias(std::string_view alias)
{
    RaiseEngineError(err::kUnknownDatabase, "Alias: " + std::string(alias));
}

} // namespace

std::string AliasFileName() { return "C:\\Windows\\DbAliases.ini"; }

bool AliasExists(std::string_view alias)
{
    return !alias.empty() && plat::IniFile(AliasFileName()).SectionExists(alias);
}

std::vector<std::string> GetAliasNames() { return plat::IniFile(AliasFileName()).ReadSections(); }

std::vector<std::string> GetAliasParams(std::string_view alias)
{
    const plat::IniFile ini(AliasFileName());
    if (alias.empty() || !ini.SectionExists(alias)) unknownAlias(alias);
    return ini.ReadSectionValues(alias);
}

std::string GetAliasPath(std::string_view alias)
{
    const plat::IniFile ini(AliasFileName());
    if (alias.empty() || !ini.SectionExists(alias)) unknownAlias(alias);
    // A section without PATH gives an empty string, not an error; EnsureAlias turns that into
    // kNoSuchFile.
    return ini.ReadString(alias, "PATH", "");
}

std::string GetAliasDriver(std::string_view alias)
{
    const plat::IniFile ini(AliasFileName());
    if (alias.empty() || !ini.SectionExists(alias)) unknownAlias(alias);
    return plat::upperCase(ini.ReadString(alias, "DEFAULT DRIVER", "PARADOX"));
}

void AddStandardAlias(std::string_view alias, std::string_view path, std::string_view defaultDriver)
{
    plat::MakeDirectories(plat::ExtractFilePath(AliasFileName()));
    plat::IniFile ini(AliasFileName());
    // Clears parameters left by an earlier alias of this name, which would otherwise outlive the
    // replacement.
    ini.EraseSection(alias);
    ini.WriteString(alias, "TYPE", "STANDARD");
    ini.WriteString(alias, "PATH", path);
    ini.WriteString(alias, "DEFAULT DRIVER", defaultDriver);
    ini.UpdateFile();
}

void DeleteAlias(std::string_view alias)
{
    plat::IniFile ini(AliasFileName());
    ini.EraseSection(alias);
    ini.UpdateFile();
}

void ModifyAlias(std::string_view alias, const std::vector<std::string> &params)
{
    plat::IniFile ini(AliasFileName());
    if (alias.empty() || !ini.SectionExists(alias)) unknownAlias(alias);
    for (const std::string &param : params) {
        // Only the first '=' splits, so "PATH=C:\a=b" sets PATH to "C:\a=b". A parameter without
        // one raises before UpdateFile is reached.
        const size_t eq = param.find('=');
        if (eq == std::string::npos) RaiseEngineError(err::kInvalidParameter, "Alias parameter: " + param);
        ini.WriteString(alias, param.substr(0, eq), param.substr(eq + 1));
    }
    ini.UpdateFile();
}

std::string EnsureAlias(std::string_view alias, std::string_view defaultPath)
{
    if (!AliasExists(alias)) AddStandardAlias(alias, defaultPath);
    // Read back because an existing alias keeps its own PATH; defaultPath counts only when the
    // alias was just added.
    const std::string path = GetAliasPath(alias);
    if (path.empty()) RaiseEngineError(err::kNoSuchFile, "Alias " + std::string(alias) + " names no folder");
    if (!plat::DirectoryExists(path)) plat::MakeDirectories(path);
    return path;
}

std::string EnsureDataAlias() { return EnsureAlias(kDataAlias, kDefaultDataPath); }

} // namespace db
