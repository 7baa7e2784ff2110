#pragma once

#include <sqlite3.h>
#include <string>
#include <string_view>

#include "platform/db/errors.h"

// Shared pieces of the table-file operations.
namespace db::files {

// A table file named by its system path, on the host.
struct Place {
    std::string host;       // host path of the file
    std::string hostDir;    // its folder
    std::string fileName;   // its name as on disk (or as given when missing)
    std::string systemPath; // as the caller named it
};
Place placeOf(std::string_view systemPath);
// Whether a table file stands at the place: a regular file, or a link to one.
bool exists(const Place &place);
// Each of these looks at what stands at a host path without opening it (a
// FIFO never blocks) and without changing it.
// Raises EDBEngineError when no table file stands there: kNoSuchTable with
// `detail` when nothing does, and otherwise kNotAFile saying what does (a
// folder, a FIFO, a link to one or to nothing).
[[noreturn]] void raiseNoTable(const std::string &host, const std::string &detail);
// Raises kNotAFile, saying what stands at the host path.
[[noreturn]] void raiseNotAFile(const std::string &host);
// Raises kNotAFile when what stands at the place is neither missing nor a
// table file, so that a new table file never takes its name: a folder, a FIFO
// or a link to no regular file is left as it is.
void checkReplaceable(const Place &place);
// Raises kNotAFile, naming the journal, when anything but a regular file
// stands at the name of the journal SQLite keeps beside a table file (its
// links resolved): SQLite would wait on a FIFO there, and write through a
// link to another file.
void checkJournal(const std::string &host);
// The engine's error with the table's file named (its shown host path), so
// that the caller can tell which table could not be opened.
EDBEngineError namingFile(const EDBEngineError &e, const std::string &path);
// The data table's name for a file name: the name without its last extension (UTF-8).
std::string dataTableName(const std::string &fileName);

// A connection of its own to one table file (the file as main database).
class FileConnection {
public:
    explicit FileConnection(const std::string &hostPath);
    ~FileConnection();
    FileConnection(const FileConnection &) = delete;
    FileConnection &operator=(const FileConnection &) = delete;
    sqlite3 *db() const { return db_; }
    void exec(const std::string &text);

private:
    sqlite3 *db_ = nullptr;
};

// Creates an empty file readable by its owner only; false when it exists.
bool createOwnerOnly(const std::string &hostPath);
// Removes a file's rollback journal when one was left behind.
void removeJournal(const std::string &hostPath);

} // namespace db::files
