#pragma once

#include <vector>

#include "platform/core/owner_only_file.h"

namespace shell {

// The folders tillhost's own owner-only writes use, each with the files it
// writes there:
//   - the root's top folder: CommError.txt and a closing tillhost's note
//     (tillhost.closing);
//   - its Windows folder: Registry.ini and DbAliases.ini;
//   - the settings file's folder: the settings file;
//   - the data directory: the calendar files, the port's log and trace, the
//     link's work files "tillhostWORKFILE<slot>.ECR" and History.txt;
//   - its Program Exports folder and its TextBkup folder: the table backup's
//     "<table>.txt" and "<table>.mem" of a table of the program database and
//     of the data directory, in turn.
// A folder whose place cannot be read (a broken alias) is left out. The
// exports a clerk writes to a file chosen in a Save dialog may lie anywhere,
// in a shop's own folders or outside the root: theirs are not listed.
std::vector<plat::OwnerOnlyFolder> OwnerOnlyFolders();

// The start-up sweep: removes from those folders the temporary files of
// owner-only writes that a tillhost killed midway left behind
// (plat::RemoveLeftOverOwnerOnlyFiles), each folder by itself, never walking
// below it. A termination signal ends it before the next folder.
void RemoveLeftOverFiles();

} // namespace shell
