#pragma once

#include <string>

namespace shell {

// Makes sure the data alias and the data folders exist, so that a first start
// on a machine without an installation works: the alias points at the
// installer's default folder, and the folder and its "Program Data" are made
// readable by their owner only. Returns the data directory. When the data
// cannot be reached (the root cannot be written, a file stands where a folder
// belongs, the alias names no folder) the program ends with the message of a
// database that cannot be found.
std::string PrepareDataFolders();

// Makes this tillhost the only one on its system root for the life of the
// process (an exclusive lock on the root folder itself): two on one root
// would both run the calendar's schedules, polling a Z twice. When another
// tillhost holds the root, or the lock cannot be taken, the program says so
// on standard error and in a box, and ends with status 1.
void LockDataRoot();

// Program end, after the event loop: the running sessions end once with
// their record and the session controller goes, the windows still open close,
// the files close (CloseDataFiles), and the data root's lock is given up, so
// that a new tillhost starts at once.
void CloseProgram();

// Program end: closes what the program opened (the event queue's Pending and
// History files, the machine file with the object database, the poll index,
// the program database).
void CloseDataFiles();

} // namespace shell
