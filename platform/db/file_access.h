#pragma once

#include <sqlite3.h>
#include <string>
#include <string_view>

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
bool exists(const Place &place);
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
