#pragma once

#include <string>

// File operations of the installer's data code on system paths.

// The table engine's own files beside the tables (lock, transaction anchor,
// journals): never listed, copied or divided.
bool IsEngineFile(const std::string &name);

// Copies a data file, replacing the target (owner only, 0600): a table through
// the engine (a consistent copy, a hot journal resolved), any other file as
// bytes. Raises plat::Exception "Cannot move file <source>" when it cannot.
void CopyDataFile(const std::string &source, const std::string &target);

// Moves a file into a folder under its own name (a file of that name there is
// replaced): copied, then the source deleted. Raises "Cannot move file <source>".
void MoveFileInto(const std::string &source, const std::string &folder);

// Deletes a host file and the journals the engine may have left beside it.
void DeleteHostFile(const std::string &hostPath);
