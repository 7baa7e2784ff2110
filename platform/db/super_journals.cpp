/*
 * Scans the folder once, sorting entries into super-journals, journals and tables, and stops there
 * when no super-journal exists. Otherwise each table has to yield its write lock before any
 * super-journal is judged by searching the journals' bytes for its name.
 */
#include "platform/db/super_journals.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/db/file_access.h"

namespace db {
namespace {

namespace fs = std::filesystem;

constexpr char kSuperJournalPrefix[] = ".tillhost-txn-mj";

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string contents(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the file is an SQLite database (a table of the folder).
bool isDatabase(const fs::path &path)
{
    // The array's sixteenth byte is the terminating zero, which belongs to the SQLite header. A
    // file shorter than 16 bytes fails the read and does not count as a table.
    static const char kHeader[16] = "SQLite format 3";
    char header[16] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(header, sizeof header) && std::memcmp(header, kHeader, sizeof header) == 0;
}

// Takes the file's write lock for a moment, without waiting (rolling back a
// hot journal first, as every opener does); false when another process is
// writing it.
bool quiet(const fs::path &table)
{
    try {
        files::FileConnection c(table.string());
        sqlite3_busy_timeout(c.db(), 0);
        c.exec("BEGIN IMMEDIATE");
        c.exec("ROLLBACK");
        return true;
    } catch (const std::exception &) {
        // Any failure counts as a busy table, which makes the caller keep the super-journals.
        return false;
    }
}

} // namespace

void RemoveLeftOverSuperJournals(const std::string &hostDir)
{
    std::error_code ec;
    std::vector<fs::path> supers, journals, tables;
    for (const fs::directory_entry &entry : fs::directory_iterator(hostDir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        if (name.rfind(kSuperJournalPrefix, 0) == 0) supers.push_back(entry.path());
        else if (endsWith(name, "-journal")) journals.push_back(entry.path());
        else if (name[0] != '.' && isDatabase(entry.path())) tables.push_back(entry.path());
    }
    if (supers.empty()) return;
    for (const fs::path &table : tables)
        if (!quiet(table)) return;
    for (const fs::path &super : supers) {
        const std::string name = super.filename().string();
        bool named = false;
        // The list was made before the tables were rolled back, and a rollback may have deleted a
        // journal since, so existence is tested again. One mention is enough to keep the
        // super-journal.
        for (const fs::path &journal : journals)
            named = named || (fs::exists(journal, ec) && contents(journal).find(name) != std::string::npos);
        if (!named) fs::remove(super, ec);
    }
}

} // namespace db
