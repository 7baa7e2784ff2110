/*
 * Manages table files by path, each an SQLite database whose first table holds the rows: creating,
 * copying, renaming, deleting, checking, indexing and setting aside. A path is split into host
 * file, folder and name; the folder picks the shared store, and folder and name together pick the
 * lock. Work that replaces, moves or removes a file takes the open lock exclusively, while work on
 * rows, indexes and pages goes through the store under a shared lock. Created and copied tables
 * are built in a temporary file beside the target and renamed over it, so the target's name never
 * shows a half-written table.
 */
#include "platform/db/table_files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/codec.h"
#include "platform/db/errors.h"
#include "platform/db/file_access.h"
#include "platform/db/lock_file.h"
#include "platform/db/path_limit.h"
#include "platform/db/sqlite_util.h"
#include "platform/db/store.h"
#include "platform/db/temporary_tables.h"
#include "platform/db/write_fault.h"

namespace db {
namespace files {

Place placeOf(std::string_view systemPath)
{
    Place p;
    p.systemPath = std::string(systemPath);
    p.host = plat::hostPath(systemPath);
    const std::filesystem::path path(p.host);
    p.hostDir = path.parent_path().string();
    p.fileName = path.filename().string();
    return p;
}

// stat follows links, so a link to a regular file counts as a table, while a dangling link, a
// folder or a path that cannot be looked up does not.
bool exists(const Place &place)
{
    struct stat st{};
    return ::stat(place.host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

std::string kindOf(mode_t mode)
{
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// What stands at a host path, in words ("a symbolic link to a folder").
std::string whatStands(const std::string &host)
{
    struct stat st{};
    // The first look is at the name itself and the second goes through it, so a link whose target
    // is gone reads as a link to nothing.
    if (::lstat(host.c_str(), &st) != 0) return "nothing";
    if (!S_ISLNK(st.st_mode)) return kindOf(st.st_mode);
    return ::stat(host.c_str(), &st) == 0 ? "a symbolic link to " + kindOf(st.st_mode) : "a symbolic link to nothing";
}

} // namespace

// Picks between two errors: kNoSuchTable when nothing stands at the name, otherwise kNotAFile with
// a description. Because lstat does not follow links, a dangling link is reported as a link, not
// as a missing table.
void raiseNoTable(const std::string &host, const std::string &detail)
{
    struct stat st{};
    if (::lstat(host.c_str(), &st) != 0) RaiseEngineError(err::kNoSuchTable, detail);
    raiseNotAFile(host);
}

void raiseNotAFile(const std::string &host)
{
    RaiseEngineError(err::kNotAFile, plat::eightBitText(host) + " is " + whatStands(host));
}

void checkReplaceable(const Place &place)
{
    struct stat st{};
    // Three cases pass: a free name, a regular file, and a link that exists() finds leading to a
    // regular file.
    if (::lstat(place.host.c_str(), &st) != 0 || S_ISREG(st.st_mode) || exists(place)) return;
    raiseNotAFile(place.host);
}

EDBEngineError namingFile(const EDBEngineError &e, const std::string &path)
{
    // An error whose message already holds the bare file name is returned unchanged; otherwise a
    // File entry is added under the same error code.
    if (e.Message().find(plat::ExtractFileName(path)) != std::string::npos) return e;
    std::vector<ErrorEntry> entries = e.Errors();
    entries.push_back({e.ErrorCode(), "File: " + path});
    return EDBEngineError(std::move(entries));
}

void checkJournal(const std::string &host)
{
    char resolved[PATH_MAX];
    // SQLite keeps the journal beside the real file, not beside a link to it, so the name is built
    // from the resolved path. When the path cannot be resolved, the given one is used.
    const std::string journal = std::string(::realpath(host.c_str(), resolved) ? resolved : host) + "-journal";
    struct stat st{};
    if (::lstat(journal.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) raiseNotAFile(journal);
}

// Cuts at the last dot: "Polls.DB" gives "Polls" and "a.b.DB" gives "a.b". A name without a dot,
// or with its only dot in front, is kept whole.
std::string dataTableName(const std::string &fileName)
{
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

FileConnection::FileConnection(const std::string &hostPath)
{
    CheckTablePath(hostPath);
    checkJournal(hostPath);
    // Without the CREATE flag a missing file is an error instead of a new empty database. NOMUTEX
    // means that only one thread at a time may use the connection.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(hostPath.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        // A failed open can still hand back a handle, and the destructor does not run when the
        // constructor throws, so the handle is closed here, after its error code has been read.
        sqlite3_close(db_);
        db_ = nullptr;
        sql::fail(nullptr, rc, hostPath);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, int(Store::busyTimeoutMs()));
}

FileConnection::~FileConnection() { sqlite3_close_v2(db_); }

void FileConnection::exec(const std::string &text) { sql::exec(db_, text); }

bool createOwnerOnly(const std::string &hostPath)
{
    // O_EXCL refuses any name already in use, links included, so callers remove a leftover first.
    // The new file is empty, which SQLite accepts as an empty database, and FileConnection can
    // therefore open it without creating it.
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

// Side files are found by name alone, so one left behind could be applied to a different database
// that later takes the same path. Those that do not exist are skipped silently.
void removeJournal(const std::string &hostPath)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"}) std::remove((hostPath + suffix).c_str());
}

} // namespace files

using files::FileConnection;
using files::Place;

namespace {

[[noreturn]] void missing(const Place &p) { files::raiseNoTable(p.host, "File: " + plat::eightBitText(p.host)); }

// Runs `action` while no other user of the engine has the table open and no
// connection is in a transaction on it (a hot journal is rolled back first).
// The action gets the connection holding the file exclusively (nullptr when
// the file does not exist); what it leaves uncommitted is rolled back.
template <typename Action>
void withExclusiveFile(const Place &p, Action action)
{
    LockHandle lock(p.hostDir, p.fileName);
    lock.lockOpen(true, Store::busyTimeoutMs());
    // Order matters: the exclusive open lock comes first, then the folder's store is told to
    // release the file, and only then does BEGIN EXCLUSIVE run, which another connection's
    // transaction on the file would hold up.
    Store::forDirectory(p.hostDir)->release(p.host);
    if (!files::exists(p)) {
        action(static_cast<FileConnection *>(nullptr));
        return;
    }
    FileConnection c(p.host);
    c.exec("BEGIN EXCLUSIVE");
    auto finish = [&] {
        // Autocommit is off only while a transaction is open, so an action that has committed by
        // itself, as a rename does, is left alone.
        if (!sqlite3_get_autocommit(c.db())) sqlite3_exec(c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    };
    try {
        action(&c);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Runs `action` on the store and attachment of the existing table file at
// `tablePath`, opened the way a shared user opens it: kNoSuchTable when the
// file is missing; the open lock keeps exclusive users out meanwhile.
template <typename Action>
void withSharedFile(std::string_view tablePath, Action action)
{
    const Place p = files::placeOf(tablePath);
    if (!files::exists(p)) missing(p);
    LockHandle lock(p.hostDir, p.fileName);
    lock.lockOpen(false, Store::busyTimeoutMs());
    // The store is held in a local for the whole action, since the attachment passed along belongs
    // to it.
    auto store = Store::forDirectory(p.hostDir);
    action(*store, store->open(p.host));
}

// The temporary file shares the target's folder because rename cannot cross file systems.
std::string temporaryBeside(const Place &p) { return TemporaryTableBeside(p.hostDir, p.fileName); }

void renameInto(const std::string &from, const Place &to)
{
    // The old table's journal must go before the new file takes the name, or SQLite could roll the
    // old pages back into the new table.
    files::removeJournal(to.host);
    if (std::rename(from.c_str(), to.host.c_str()) != 0) {
        std::remove(from.c_str());
        RaiseEngineError(err::kWriteError, "File: " + plat::eightBitText(to.host));
    }
}

std::string firstTable(sqlite3 *db)
{
    // The escape makes the underscore literal instead of a wildcard, which leaves out SQLite's own
    // tables such as sqlite_sequence. Of the rest, the lowest rowid wins.
    sql::Statement s(db, "SELECT name FROM main.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid");
    if (!s.step()) RaiseEngineError(err::kCorruptTable, "The file holds no table.");
    return reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0));
}

} // namespace

TableDef ReadTableDef(std::string_view tablePath)
{
    const Place p = files::placeOf(tablePath);
    if (!files::exists(p)) missing(p);
    return Store::forDirectory(p.hostDir)->open(p.host).shape->definition();
}

bool TableFileExists(std::string_view tablePath) { return files::exists(files::placeOf(tablePath)); }

void CheckTablePages(std::string_view tablePath)
{
    withSharedFile(tablePath, [](Store &store, Attachment &a) {
        store.use(a);
        // The argument 1 stops the check at the first problem. A sound file gives the single row
        // "ok"; any other text becomes the error's detail.
        sql::Statement check(store.db(), "PRAGMA " + sql::quote(a.schema) + ".quick_check(1)");
        const char *found = check.step() ? reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)) : nullptr;
        if (!found || std::string_view(found) != "ok")
            RaiseEngineError(err::kCorruptTable, found ? found : "The file's pages cannot be read.");
    });
}

namespace {

void createTableFile(std::string_view tablePath, const TableDef &def, bool durable)
{
    // Validation and the path checks come before anything is written, so a bad definition leaves
    // the folder untouched.
    validateDef(def);
    const Place p = files::placeOf(tablePath);
    if (!plat::HostDirectoryExists(p.hostDir)) RaiseEngineError(err::kNoSuchFile, "Path: " + plat::eightBitText(p.hostDir));
    files::checkReplaceable(p);
    CheckWriteFault(p.host);
    const std::string temp = temporaryBeside(p);
    std::remove(temp.c_str());
    if (!files::createOwnerOnly(temp)) RaiseEngineError(err::kWriteError, "File: " + plat::eightBitText(p.host));
    try {
        FileConnection c(temp);
        if (!durable) {
            // Both settings have to be made before BEGIN, as SQLite does not change them inside a
            // transaction. With the journal off nothing can be rolled back, which is acceptable
            // because a failure here deletes the whole temporary file.
            c.exec("PRAGMA synchronous = OFF");
            c.exec("PRAGMA journal_mode = OFF");
        }
        c.exec("BEGIN");
        // The inner table is named after the final file, not the temporary one, so "Polls.DB"
        // holds a table "Polls".
        for (const std::string &s : createStatements(def, "main", files::dataTableName(p.fileName))) c.exec(s);
        c.exec("COMMIT");
    } catch (...) {
        // The connection is local to the try block, so it is already closed when the files are
        // removed.
        std::remove(temp.c_str());
        files::removeJournal(temp);
        throw;
    }
    withExclusiveFile(p, [&](FileConnection *) { renameInto(temp, p); });
}

} // namespace

void CreateTableFile(std::string_view tablePath, const TableDef &def) { createTableFile(tablePath, def, true); }

void CreateScratchTableFile(std::string_view tablePath, const TableDef &def) { createTableFile(tablePath, def, false); }

void DeleteTableFile(std::string_view tablePath)
{
    const Place p = files::placeOf(tablePath);
    if (!files::exists(p)) missing(p);
    withExclusiveFile(p, [&](FileConnection *) {
        if (std::remove(p.host.c_str()) != 0) RaiseEngineError(err::kWriteError, "File: " + plat::eightBitText(p.host));
    });
    files::removeJournal(p.host);
}

void RenameTableFile(std::string_view fromPath, std::string_view toPath)
{
    const Place from = files::placeOf(fromPath), to = files::placeOf(toPath);
    if (!files::exists(from)) missing(from);
    files::checkReplaceable(to);
    // Unlike a create or a copy, a rename does not replace an existing table.
    if (files::exists(to)) RaiseEngineError(err::kTableExists, "File: " + plat::eightBitText(to.host));
    LockHandle target(to.hostDir, to.fileName);
    target.lockOpen(true, Store::busyTimeoutMs());
    withExclusiveFile(from, [&](FileConnection *c) {
        const std::string old = firstTable(c->db());
        const std::string wanted = files::dataTableName(to.fileName);
        // The inner table follows the file's name. When the names are equal, as in a move to
        // another folder, the statement is skipped because SQLite refuses to rename a table to its
        // own name.
        if (old != wanted) c->exec("ALTER TABLE " + sql::quote(old) + " RENAME TO " + sql::quote(wanted));
        // The commit must come before the file moves: a journal is tied to the old path and would
        // not follow the file.
        c->exec("COMMIT");
        if (std::rename(from.host.c_str(), to.host.c_str()) != 0) RaiseEngineError(err::kWriteError, "File: " + plat::eightBitText(to.host));
    });
}

void CopyTableFile(std::string_view fromPath, std::string_view toPath)
{
    const Place from = files::placeOf(fromPath), to = files::placeOf(toPath);
    if (!files::exists(from)) missing(from);
    if (!plat::HostDirectoryExists(to.hostDir)) RaiseEngineError(err::kNoSuchFile, "Path: " + plat::eightBitText(to.hostDir));
    files::checkReplaceable(to);
    const std::string temp = temporaryBeside(to);
    std::remove(temp.c_str());
    if (!files::createOwnerOnly(temp)) RaiseEngineError(err::kWriteError, "File: " + plat::eightBitText(to.host));
    try {
        auto store = Store::forDirectory(from.hostDir);
        Attachment &source = store->open(from.host);
        FileConnection c(temp);
        sqlite3_backup *backup = sqlite3_backup_init(c.db(), "main", store->db(), source.schema.c_str());
        if (!backup) sql::fail(c.db(), sqlite3_extended_errcode(c.db()));
        // The step count -1 copies all pages in one call, so no write to the source can fall
        // between two steps. Only SQLITE_DONE means a complete copy, and the backup is finished
        // before the result is judged so that it is released on failure too.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) sql::fail(nullptr, rc, from.host);
        const std::string old = firstTable(c.db());
        const std::string wanted = files::dataTableName(to.fileName);
        if (old != wanted) c.exec("ALTER TABLE " + sql::quote(old) + " RENAME TO " + sql::quote(wanted));
    } catch (...) {
        std::remove(temp.c_str());
        files::removeJournal(temp);
        throw;
    }
    withExclusiveFile(to, [&](FileConnection *) { renameInto(temp, to); });
}

namespace {

// A file of a table kept aside, open for as long as it is moved: the regular
// file standing at the name itself, never what a link leads to, opened
// without waiting on a FIFO, so that its mode is set through it and through
// no name. kNoSuchTable when nothing stands there, kNotAFile when anything but
// a regular file does (a link, a folder, a FIFO: none is opened).
class KeptFile {
public:
    explicit KeptFile(const std::string &host)
    {
        struct stat named{}, opened{};
        if (::lstat(host.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
            files::raiseNoTable(host, "File: " + plat::eightBitText(host));
        fd_ = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const int error = errno;
        // ELOOP means that a link took the name after the lstat above; it falls through to
        // kNotAFile. Other failures to open are reported as missing rights or as a read error.
        if (fd_ < 0 && error != ELOOP) RaiseEngineError(error == EACCES ? err::kNoRights : err::kReadError, "File: " + plat::eightBitText(host));
        // The opened file is checked again because the name could have changed hands between lstat
        // and open.
        if (fd_ < 0 || ::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            if (fd_ >= 0) ::close(fd_);
            files::raiseNotAFile(host);
        }
    }
    ~KeptFile() { ::close(fd_); }
    KeptFile(const KeptFile &) = delete;
    KeptFile &operator=(const KeptFile &) = delete;

    void restrictToOwner() const { ::fchmod(fd_, 0600); }

private:
    int fd_ = -1;
};

} // namespace

std::vector<std::string> KeepDamagedTableFile(std::string_view tablePath)
{
    const Place p = files::placeOf(tablePath);
    const KeptFile table(p.host);
    LockHandle lock(p.hostDir, p.fileName);
    lock.lockOpen(true, Store::busyTimeoutMs());
    Store::forDirectory(p.hostDir)->release(p.host);

    auto standing = [](const std::string &host) {
        struct stat st{};
        return ::lstat(host.c_str(), &st) == 0;
    };
    const std::string journalHost = p.host + "-journal";
    // Both files are opened and checked before the first move, so a journal that is a link or a
    // folder raises while the table is still in place.
    std::optional<KeptFile> journal;
    if (standing(journalHost)) journal.emplace(journalHost);

    auto taken = [&](const std::string &host) { return standing(host) || standing(host + "-journal"); };
    const std::string stamp = ".damaged-" + plat::FormatDateTime("yyyymmdd-hhnnss", plat::Now());
    std::string suffix = stamp;
    // Table and journal need the same suffix, so a suffix counts as taken when either name is in
    // use. The first retry adds "-2", the next "-3".
    for (int n = 2; taken(p.host + suffix); ++n) suffix = stamp + "-" + std::to_string(n);

    const std::string systemFolder = plat::ExtractFilePath(p.systemPath);
    std::vector<std::string> kept;
    auto keep = [&](const std::string &from, const std::string &to, const KeptFile &file) {
        // RENAME_NOREPLACE also covers a file that appears after the search for a free name; the
        // move then fails instead of overwriting it.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
            RaiseEngineError(err::kWriteError, "File: " + plat::eightBitText(to));
        file.restrictToOwner();
        kept.push_back(systemFolder + std::filesystem::path(to).filename().string());
    };
    keep(p.host, p.host + suffix, table);
    if (journal) keep(journalHost, p.host + suffix + "-journal", *journal);
    return kept;
}

void EmptyTableFile(std::string_view tablePath, FreedRows freed)
{
    withSharedFile(tablePath, [&](Store &store, Attachment &a) { store.deleteAllRows(a, freed); });
}

void AddTableIndex(std::string_view tablePath, const IndexDef &index)
{
    withSharedFile(tablePath, [&](Store &store, Attachment &a) {
        TableDef def = a.shape->definition();
        // A second primary index is refused whatever its name, while a secondary one is refused
        // only when its name is found.
        if ((index.Options & ixPrimary) ? def.Indexes.Primary() != nullptr : def.Indexes.Find(index.Name) != nullptr)
            RaiseEngineError(err::kInvalidParameter, "Index already exists: " + index.Name);
        def.Indexes.Add(index);
        // Checking the definition with the new index included ensures that its fields exist, which
        // createIndexStatement takes for granted.
        validateDef(def);
        store.use(a);
        sql::exec(store.db(), createIndexStatement(def, index, a.schema, a.table));
        store.reloadShape(a);
        store.changed(a);
    });
}

void DeleteTableIndex(std::string_view tablePath, std::string_view indexName)
{
    withSharedFile(tablePath, [&](Store &store, Attachment &a) {
        // An empty name selects the primary index, and -1 means that there is no such index.
        const int i = a.shape->indexOf(indexName);
        if (i < 0) RaiseEngineError(err::kNoSuchIndex, "Index: " + std::string(indexName));
        store.use(a);
        // The drop uses the name stored in SQLite, which can carry a prefix that the definition's
        // name lacks.
        sql::exec(store.db(), "DROP INDEX " + sql::quote(a.schema) + "." + sql::quote(a.shape->indexes[size_t(i)].sqlName));
        store.reloadShape(a);
        store.changed(a);
    });
}

} // namespace db
