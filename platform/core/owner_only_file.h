#pragma once

#include <string>
#include <string_view>

#include "platform/core/paths.h"

namespace plat {

// Writes a file that only its owner may read or write (mode 0600), replacing
// it by a rename so that no other mode is ever seen. For files that hold
// register secrets such as clerk codes. Raises plat::Exception on failure.
void WriteOwnerOnlyFile(const FilePath &path, std::string_view bytes);

// Removes, in the host folder and every folder under it (links not followed),
// the temporary files "<file>.tmp<pid>" that WriteOwnerOnlyFile of a process
// that is gone left behind, killed between its write and its rename; those of
// a running process and every file of another name stay. Never raises.
void RemoveLeftOverOwnerOnlyFiles(const std::string &hostFolder);

// Adds bytes to the end of a file that only its owner may read or write,
// creating it (mode 0600) when missing; an existing file is restricted to its
// owner too. A failed write leaves the file as it was and raises
// plat::Exception.
void AppendOwnerOnlyFile(const FilePath &path, std::string_view bytes);

// Creates a file only its owner may read or write, or empties an existing one
// (which then keeps its mode), for writers that append to it afterwards.
// Raises plat::Exception on failure.
void CreateOwnerOnlyFile(const FilePath &path);

// Restricts an existing host file or folder to its owner (0600 / 0700).
void RestrictToOwner(const char *hostPath);

// Makes everything this process creates from now on, also through libraries
// (SQLite's journals, Qt's files), its owner's alone: the process's umask
// becomes 077. Called first thing by every program and test main.
void UseOwnerOnlyUmask();
// The umask the process was started with, read by the first UseOwnerOnlyUmask
// (the umask in force when that was never called): for the few files a program
// makes by its caller's choice, such as the files tillsetup extracts.
unsigned CallersUmask();

} // namespace plat
