#pragma once

#include <string>

namespace db {

// A table file is first written beside its place, under the name
// ".<file>.new<process id>" in the same folder, and renamed over it when
// complete (table creation, copies such as backups).
std::string TemporaryTableBeside(const std::string &hostDir, const std::string &fileName);

// Removes from a folder the temporary table files, and their journals, that
// a process left when it was killed midway: those whose process is gone.
// Never raises.
void RemoveLeftOverTemporaryTables(const std::string &hostDir);

} // namespace db
