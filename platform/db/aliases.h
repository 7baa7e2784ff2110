#pragma once

#include <string>
#include <string_view>
#include <vector>

// The engine's aliases: a name for a data directory. They live in one INI
// file under the system root (AliasFileName), a section per alias holding its
// parameters as the engine's configuration names them:
//
//   [Korvel_SAMSUNG_DATA]
//   TYPE=STANDARD
//   PATH=C:\Program Files\MERLOW SYSTEMS\Korvel_SAMSUNG_DATA
//   DEFAULT DRIVER=PARADOX
//
// The installer writes the same file.
namespace db {

// "C:\Windows\DbAliases.ini".
std::string AliasFileName();

bool AliasExists(std::string_view alias);
std::vector<std::string> GetAliasNames();
// The parameters of an alias as "NAME=VALUE" lines; EDBEngineError (kUnknownDatabase) when unknown.
std::vector<std::string> GetAliasParams(std::string_view alias);
// The alias's directory (its PATH); EDBEngineError (kUnknownDatabase) when the alias is unknown.
std::string GetAliasPath(std::string_view alias);
// Its "DEFAULT DRIVER" ("PARADOX" when not given).
std::string GetAliasDriver(std::string_view alias);

// Adds or replaces a standard (directory) alias.
void AddStandardAlias(std::string_view alias, std::string_view path, std::string_view defaultDriver = "PARADOX");
void DeleteAlias(std::string_view alias);
// Sets the given parameters ("NAME=VALUE") of an existing alias, keeping its
// other parameters, their order and the spelling of their names;
// EDBEngineError (kUnknownDatabase) when the alias is unknown.
void ModifyAlias(std::string_view alias, const std::vector<std::string> &params);

// The data alias of the system and the folder the installer gives it.
inline constexpr const char *kDataAlias = "Korvel_SAMSUNG_DATA";
inline constexpr const char *kDefaultDataPath = "C:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA";

// First start without an installer: when `alias` does not exist it is created
// pointing at `defaultPath`; the alias's folder is made (owner only, 0700)
// when missing. Returns the alias's directory. A folder or the alias file that
// cannot be made raises plat::Exception naming its host path and the reason.
std::string EnsureAlias(std::string_view alias, std::string_view defaultPath);
// EnsureAlias(kDataAlias, kDefaultDataPath).
std::string EnsureDataAlias();

} // namespace db
