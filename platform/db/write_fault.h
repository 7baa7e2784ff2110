#pragma once

#include <functional>
#include <string>

namespace db {

// For tests: a full disk at a chosen write. Before every row write (insert,
// update, delete) and before a table file is made the installed fault is
// asked with the table file's host path; true makes the write raise the engine's write error, as SQLite's
// "database or disk is full" does. None is installed outside tests.
using TWriteFault = std::function<bool(const std::string &HostFile)>;
void SetWriteFault(TWriteFault Fault);

// Raises the write error when the installed fault answers true for the file.
void CheckWriteFault(const std::string &HostFile);

} // namespace db
