#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/paths.h"

namespace plat {

// Writes a file that only its owner may read or write (mode 0600), replacing
// it by a rename so that no other mode is ever seen. For files that hold
// register secrets such as clerk codes. Raises plat::Exception on failure.
void WriteOwnerOnlyFile(const FilePath &path, std::string_view bytes);

// A folder that owner-only writes of this program use, and which files of it
// they write: `written` answers for a file's name (without its folder).
struct OwnerOnlyFolder {
    std::string hostFolder;
    std::function<bool(const std::string &fileName)> written;
};

// Removes the temporary files "<file>.tmp<pid>" that WriteOwnerOnlyFile of a
// process that is gone left behind, killed between its write and its rename,
// in each of the folders (each listed by itself, nothing below it) where the
// folder's `written` names <file>. Only plain files go: links (and what they
// lead to), folders and other kinds of file stay, as do the temporaries of a
// running process and every file of another name. `stop` is asked before each
// folder; once it answers true nothing more is removed. Never raises.
void RemoveLeftOverOwnerOnlyFiles(const std::vector<OwnerOnlyFolder> &folders, const std::function<bool()> &stop);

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
