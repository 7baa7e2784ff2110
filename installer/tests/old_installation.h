#pragma once

#include <map>
#include <string>
#include <vector>

// An installation of an older release, built through the engine: the alias
// "KORVEL DATA" on a single data folder holding every maker's tables, the
// poll index, QB and common files, "\Backup", "\TextBkup" and the old exports
// folder "C:\Merlow Exports".
namespace oldinstall {

inline constexpr const char *kOldFolder = "C:\\Korvel Data";
// Its program folder and the database engine's.
inline constexpr const char *kInstall = "C:\\Program Files\\MERLOW SYSTEMS";
inline constexpr const char *kBde = "C:\\Program Files\\Borland\\Common Files\\BDE";

// A table with the fields "Poll Id" and "EcrClass" (AllPolls.DB) or "Id" and "Name".
void makePollIndex(const std::string &path, const std::vector<std::string> &ecrClasses);
void makeTable(const std::string &path, const std::string &name = "row");
void writeText(const std::string &path, const std::string &text);
std::string readText(const std::string &path);

// The whole old installation under the current root, the old folder on `folder`.
void build(const std::string &folder = kOldFolder);

// The "EcrClass" values of a poll index, in row order.
std::vector<std::string> pollClasses(const std::string &path);

// Every file under a system folder (engine files left out) with a hash of its
// bytes, keyed by the path relative to it ("Backup/x.DB").
std::map<std::string, std::string> snapshot(const std::string &folder);
// The relative paths of the files under a folder.
std::vector<std::string> tree(const std::string &folder);

} // namespace oldinstall
