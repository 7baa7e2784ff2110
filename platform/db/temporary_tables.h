#pragma once

#include <cstddef>
#include <string>

namespace db {

// A table file is first written beside its place, under the name
// ".<file>.new<process id>" in the same folder, and renamed over it when
// complete (table creation, copies such as backups).
std::string TemporaryTableBeside(const std::string &hostDir, const std::string &fileName);

// The digits of the longest process id the system gives (4194304, Linux's
// largest pid_max).
inline constexpr std::size_t kLongestProcessIdDigits = 7;

// For the path of a temporary table file, the path of its table; any other
// path as it is.
std::string TableOfTemporary(const std::string &hostFile);
// The longest path a temporary table file of the same table takes, that of
// the longest process id; any other path as it is.
std::string LongestTemporaryTable(const std::string &hostFile);

// Removes from a folder the temporary table files, and their journals, that
// a process left when it was killed midway: those whose process is gone.
// Never raises.
void RemoveLeftOverTemporaryTables(const std::string &hostDir);

} // namespace db
