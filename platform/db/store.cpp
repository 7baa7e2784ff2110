/*
 * Runs one SQLite connection per folder and attaches table files to it under schema names of their
 * own, so that one transaction can span several tables. forDirectory shares stores through a
 * process-wide registry; open checks a file, attaches it or refreshes its shape, and returns the
 * Attachment that the other calls take. A transaction pins the attachments it uses until commit or
 * rollback, while unpinned ones may be detached to make room. Finalizing an attachment's
 * statements gives it a new epoch, which tells holders of old statement pointers to prepare again.
 */
#include "platform/db/store.h"

#include <climits>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/named_file.h"
#include "platform/core/waits.h"
#include "platform/db/errors.h"
#include "platform/db/file_access.h"
#include "platform/db/lock_file.h"
#include "platform/db/path_limit.h"
#include "platform/db/sqlite_util.h"
#include "platform/db/super_journals.h"
#include "platform/db/temporary_tables.h"
#include "platform/db/text_functions.h"
#include "platform/db/write_fault.h"

namespace db {
namespace {

struct Registry {
    // Weak, so an entry here does not keep a connection open by itself.
    std::map<std::string, std::weak_ptr<Store>> stores;
    std::deque<std::shared_ptr<Store>> recent;   // kept alive a little while after their last user
};

Registry *registryInstance()
{
    static Registry r;
    return &r;
}

// A child process must not use its parent's connections: after fork() it
// starts with no stores (the inherited ones are left alone, never closed).
void forgetAfterFork()
{
    // Allocated and never freed, so that these references outlast even static destruction in the
    // child.
    static auto *inherited = new std::vector<std::shared_ptr<Store>>;
    Registry &r = *registryInstance();
    // The references are taken before the lists are cleared; otherwise clearing could drop the
    // last one and run ~Store on the parent's connection.
    for (auto &s : r.recent) inherited->push_back(s);
    for (auto &[key, weak] : r.stores)
        if (auto s = weak.lock()) inherited->push_back(s);
    r.recent.clear();
    r.stores.clear();
    forgetRowLocksAfterFork();
}

Registry &registry()
{
    // The static initializer installs the fork handler once, on the first use of the registry and
    // so before a store is entered in it.
    static bool registered = [] { return ::pthread_atfork(nullptr, nullptr, forgetAfterFork) == 0; }();
    (void)registered;
    return *registryInstance();
}

std::string uriOf(const std::string &path)
{
    static const char *hex = "0123456789ABCDEF";
    std::string out = "file:";
    // Bytes with a meaning in a URI are escaped, as a bare ? would end the path: "a b?" becomes
    // "a%20b%3F". UTF-8 names are escaped byte by byte.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // mode=rw makes attaching a missing file fail instead of creating an empty one.
    return out + "?mode=rw";
}

int64_t pragmaInteger(sqlite3 *db, sqlite3_stmt *stmt)
{
    // The return value is computed before the guard resets the statement, so the column is still
    // readable. No row gives 0.
    sql::ResetGuard reset(stmt);
    return sql::step(db, stmt) ? sqlite3_column_int64(stmt, 0) : 0;
}

// While one is alive, rows deleted from the attachment's file leave their
// storage as it was; the connection's own setting comes back after.
class FreedStorageLeft {
public:
    FreedStorageLeft(Store &store, Attachment &a)
        : db_(store.db()), setting_("PRAGMA " + sql::quote(a.schema) + ".secure_delete")
    {
        was_ = pragmaInteger(db_, store.prepare(a, setting_));
        sql::exec(db_, setting_ + " = FAST");
    }
    ~FreedStorageLeft()
    {
        const std::string was = was_ == 2 ? "FAST" : std::to_string(was_);
        // Errors are ignored because a destructor must not throw.
        sqlite3_exec(db_, (setting_ + " = " + was).c_str(), nullptr, nullptr, nullptr);
    }
    FreedStorageLeft(const FreedStorageLeft &) = delete;
    FreedStorageLeft &operator=(const FreedStorageLeft &) = delete;

private:
    sqlite3 *db_;
    std::string setting_;
    int64_t was_ = 0;
};

} // namespace

// Epochs and shape serials draw from this one counter. It starts at 1, so 0 is never handed out.
uint64_t nextSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

// At least 1, because SQLite turns waiting off for a timeout of zero or less.
int64_t Store::busyTimeoutMs() { return std::max<int64_t>(1, plat::scaledMs(5000)); }

std::shared_ptr<Store> Store::forDirectory(const std::string &hostDir)
{
    char resolved[PATH_MAX];
    // Resolving links and relative parts gives two spellings of a folder the same key, and so the
    // same store.
    if (!::realpath(hostDir.c_str(), resolved)) RaiseEngineError(err::kNoSuchFile, "Path: " + hostDir);
    const std::string key = resolved;
    Registry &r = registry();
    // The lookup adds an empty entry for a new key; that and an expired one both lock to null and
    // lead to a new store.
    if (auto existing = r.stores[key].lock()) return existing;
    std::shared_ptr<Store> store(new Store(key));
    r.stores[key] = store;
    r.recent.push_back(store);
    // A fifth store pushes out the oldest reference, and that store closes if nobody else holds
    // it.
    if (r.recent.size() > 4) r.recent.pop_front();
    return store;
}

Store::Store(std::string hostDir) : hostDir_(std::move(hostDir))
{
    // The main database is a file in the folder because SQLite can commit several attached files
    // as one unit only when the main database is not in memory.
    const std::string anchor = hostDir_ + "/.tillhost-txn";
    const int fd = ::open(anchor.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    plat::KeepFromNamedFiles(anchor);
    // NOMUTEX leaves out the connection's own locking, so two threads must not use a store at
    // once. URI lets ATTACH accept the names uriOf builds.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (fd < 0 || sqlite3_open_v2(anchor.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A folder this process cannot write: reads still work.
        sqlite3_close(db_);
        db_ = nullptr;
        if (sqlite3_open_v2(":memory:", &db_, flags, nullptr) != SQLITE_OK) sql::fail(db_, SQLITE_CANTOPEN, hostDir_);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, int(busyTimeoutMs()));
        sql::RegisterTextFunctions(db_);
        RemoveLeftOverSuperJournals(hostDir_);
        RemoveLeftOverTemporaryTables(hostDir_);
    } catch (...) {
        // The destructor does not run for a store that was never made.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// Statements go before the connection, since sqlite3_close_v2 would keep it alive until the last
// one is finalized.
Store::~Store()
{
    for (auto &[path, a] : files_) finalizeStatements(*a);
    for (auto &a : results_) finalizeStatements(*a);
    for (sqlite3_stmt *stmt : {savepointStmt_, releaseStmt_, rollbackToStmt_}) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

void Store::finalizeStatements(Attachment &a)
{
    for (auto &[text, stmt] : a.statements) sqlite3_finalize(stmt);
    a.statements.clear();
    // Marks every StatementRef filled earlier as outdated, so statement() does not hand out a
    // freed pointer.
    a.epoch = nextSerial();
}

namespace {

// One name per file, so that a file is never attached twice under two names.
std::string canonical(const std::string &hostFile)
{
    char resolved[PATH_MAX];
    return ::realpath(hostFile.c_str(), resolved) ? std::string(resolved) : hostFile;
}

} // namespace

Attachment &Store::open(const std::string &hostFileName)
{
    struct stat st{};
    if (::stat(hostFileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        files::raiseNoTable(hostFileName, "File: " + hostFileName);
    const std::string hostFile = canonical(hostFileName);
    files::checkJournal(hostFile);
    // The slot stays after a detach, so the schema name is reused and references to the Attachment
    // remain valid.
    auto &slot = files_[hostFile];
    if (!slot) {
        slot = std::make_unique<Attachment>();
        slot->hostFile = hostFile;
        slot->schema = "t" + std::to_string(nextSchema_++);
    }
    Attachment &a = *slot;
    // Another device or inode means the file was replaced under the same path, while the
    // connection still reads the old one. A pinned attachment cannot be swapped in
    // mid-transaction, so the caller gets kTableBusy.
    if (a.attached && (a.device != st.st_dev || a.inode != st.st_ino)) {
        if (a.pinned) RaiseEngineError(err::kTableBusy, "File: " + hostFile);
        detach(a);
    }
    if (!a.attached) {
        attach(a);
    } else {
        // SQLite raises this number when the schema changes, also through another connection, so a
        // difference means the cached shape is stale.
        const int64_t version = pragmaInteger(db_, prepare(a, "PRAGMA " + sql::quote(a.schema) + ".schema_version"));
        if (version != a.schemaVersion || !a.shape) reloadShape(a);
    }
    use(a);
    return a;
}

void Store::attach(Attachment &a)
{
    CheckTablePath(a.hostFile);
    // Must come before ATTACH, which fails once SQLite's limit is reached.
    makeRoom();
    {
        sql::Statement s(db_, "ATTACH DATABASE ?1 AS " + sql::quote(a.schema));
        const std::string uri = uriOf(a.hostFile);
        sqlite3_bind_text(s.get(), 1, uri.c_str(), int(uri.size()), SQLITE_TRANSIENT);
        s.step();
    }
    // Set before the shape is read, so that detach in the handler below really detaches the file.
    a.attached = true;
    a.epoch = nextSerial();
    struct stat st{};
    if (::stat(a.hostFile.c_str(), &st) == 0) {
        a.device = st.st_dev;
        a.inode = st.st_ino;
    }
    try {
        const int64_t version = pragmaInteger(db_, prepare(a, "PRAGMA " + sql::quote(a.schema) + ".schema_version"));
        if (version != a.schemaVersion || !a.shape) reloadShape(a);
    } catch (...) {
        detach(a);
        throw;
    }
}

void Store::detach(Attachment &a)
{
    // Comes first, because a statement in the middle of a run would make SQLite refuse the DETACH.
    finalizeStatements(a);
    if (a.attached) sql::exec(db_, "DETACH DATABASE " + sql::quote(a.schema));
    a.attached = false;
    a.pinned = false;
}

void Store::makeRoom()
{
    // The value -1 asks for the limit without changing it.
    const int limit = sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1);
    int count = 0;
    Attachment *oldest = nullptr;
    for (auto &[path, a] : files_) {
        if (!a->attached) continue;
        ++count;
        // Chooses the least recently used attachment that is neither pinned nor held: with lastUse
        // 3, 8 and 5, all free, the one with 3 goes.
        if (!a->pinned && a->holds == 0 && (!oldest || a->lastUse < oldest->lastUse)) oldest = a.get();
    }
    // One detach is enough, as attach adds one file at a time: with a limit of 10, nine attached
    // files pass and a tenth makes the next attach drop one.
    if (count < limit) return;
    if (!oldest) RaiseEngineError(err::kTooManyTables, "At most " + std::to_string(limit) + " tables take part in one transaction or query.");
    detach(*oldest);
}

void Store::use(Attachment &a)
{
    // makeRoom may have detached the file since the caller got its reference.
    if (!a.attached) attach(a);
    a.lastUse = ++useCounter_;
    // Keeps makeRoom and release from detaching a file that the running transaction has touched.
    if (inTransaction_) a.pinned = true;
}

void Store::write(Attachment &a)
{
    // Checked before use, so a refused write neither attaches nor pins the file.
    CheckWriteFault(a.hostFile);
    use(a);
}

sqlite3_stmt *Store::prepare(Attachment &a, const std::string &text)
{
    // Statements are kept per attachment under their SQL text and belong to it: callers reset them
    // but never finalize them.
    auto it = a.statements.find(text);
    if (it != a.statements.end()) return it->second;
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, text.c_str(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        sql::fail(db_, sqlite3_extended_errcode(db_));
    }
    a.statements.emplace(text, stmt);
    return stmt;
}

sqlite3_stmt *Store::statement(Attachment &a, StatementRef &ref)
{
    // Runs before the epoch is compared, because attaching again changes the epoch.
    use(a);
    if (!ref.stmt || ref.epoch != a.epoch) {
        ref.stmt = prepare(a, ref.text);
        ref.epoch = a.epoch;
    }
    return ref.stmt;
}

void Store::reloadShape(Attachment &a)
{
    // The old statements were written for the former shape and table name. This also drops the
    // schema_version statement, which is prepared again below.
    finalizeStatements(a);
    a.shape = loadShape(db_, a.schema);
    a.table = a.shape->dataTable;
    a.from = sql::quote(a.schema) + "." + sql::quote(a.table);
    a.schemaVersion = pragmaInteger(db_, prepare(a, "PRAGMA " + sql::quote(a.schema) + ".schema_version"));
    a.shapeSerial = nextSerial();
}

void Store::deleteAllRows(Attachment &a, FreedRows freed)
{
    write(a);
    sqlite3_stmt *stmt = prepare(a, "DELETE FROM " + a.from);
    // Stays empty unless the caller asked for FreedRows::Left. It is destroyed when the function
    // ends, which restores the setting.
    std::optional<FreedStorageLeft> left;
    if (freed == FreedRows::Left)
        left.emplace(*this, a);
    {
        // The inner scope resets the DELETE before the setting is restored.
        sql::ResetGuard reset(stmt);
        sql::step(db_, stmt);
    }
    changed(a);
}

void Store::release(const std::string &hostFile)
{
    // For a file already gone, canonical returns the path as given, so it is found only if that
    // equals the resolved path.
    auto it = files_.find(canonical(hostFile));
    if (it == files_.end()) return;
    Attachment &a = *it->second;
    if (a.pinned) RaiseEngineError(err::kTableBusy, "File: " + hostFile);
    detach(a);
    a.shape.reset();
    // With no shape and version -1, the next attach has to load the shape afresh.
    a.schemaVersion = -1;
    ++a.version;
}

// The SQL must create a table called name in the temp schema, since from is built on that. The
// Attachment is owned by results_ and lives until dropResult or the end of the store.
Attachment &Store::createResult(const std::string &createSql, const std::string &name,
                                std::shared_ptr<const TableShape> shape)
{
    sql::exec(db_, createSql);
    auto a = std::make_unique<Attachment>();
    a->schema = "temp";
    a->isTemp = true;
    a->table = name;
    a->from = "\"temp\"." + sql::quote(name);
    a->attached = true;
    a->epoch = nextSerial();
    a->shape = std::move(shape);
    a->shapeSerial = nextSerial();
    results_.push_back(std::move(a));
    return *results_.back();
}

void Store::dropResult(Attachment &a)
{
    finalizeStatements(a);
    // Finalized first, as SQLite will not drop a table that a running statement still reads. A
    // failure is not reported.
    sqlite3_exec(db_, ("DROP TABLE IF EXISTS " + a.from).c_str(), nullptr, nullptr, nullptr);
    for (auto it = results_.begin(); it != results_.end(); ++it) {
        if (it->get() == &a) {
            // Destroys a itself, so nothing may touch it afterwards.
            results_.erase(it);
            return;
        }
    }
}

void Store::begin(const void *owner)
{
    if (inTransaction_) RaiseEngineError(err::kActiveTransaction);
    // A plain BEGIN takes no file locks yet; they come with the first read or write. If it throws,
    // the flag below stays false.
    sql::exec(db_, "BEGIN");
    inTransaction_ = true;
    owner_ = owner;
}

void Store::commit()
{
    if (!inTransaction_) RaiseEngineError(err::kNoActiveTransaction);
    // In this case rollback() sends no ROLLBACK and just clears the pins and raises the versions.
    if (sqlite3_get_autocommit(db_)) {
        // SQLite already rolled the transaction back after an error.
        rollback();
        RaiseEngineError(err::kWriteError, "The transaction was rolled back.");
    }
    // If COMMIT throws, for instance because a file is busy, inTransaction_ and the pins stay, so
    // the caller can commit again or roll back.
    sql::exec(db_, "COMMIT");
    inTransaction_ = false;
    for (auto &[path, a] : files_) a->pinned = false;
}

void Store::rollback()
{
    if (!inTransaction_) RaiseEngineError(err::kNoActiveTransaction);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
    for (auto &[path, a] : files_) {
        a->pinned = false;
        // Raised for every file, touched or not, since what was read during the transaction may
        // now be undone. Results follow below, as SQLite rolls temp tables back too.
        ++a->version;
    }
    for (auto &a : results_) ++a->version;
}

void Store::savepoint()
{
    if (!inTransaction_) RaiseEngineError(err::kNoActiveTransaction);
    // Outside a transaction SQLite would start a new one.
    if (sqlite3_get_autocommit(db_)) RaiseEngineError(err::kWriteError, "The transaction was rolled back.");
    // Nested savepoints share the name step. SQLite picks the newest one of that name, so they
    // must end in reverse order of setting.
    execKept(savepointStmt_, "SAVEPOINT step");
}

void Store::releaseSavepoint()
{
    if (!inTransaction_) RaiseEngineError(err::kNoActiveTransaction);
    execKept(releaseStmt_, "RELEASE step");
}

void Store::execKept(sqlite3_stmt *&stmt, const char *text)
{
    // Prepared on first use and kept in the caller's member until ~Store finalizes it.
    if (!stmt) {
        const int rc = sqlite3_prepare_v2(db_, text, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) sql::fail(db_, rc, text);
    }
    sql::ResetGuard reset(stmt);
    sql::step(db_, stmt);
}

void Store::rollbackToSavepoint()
{
    if (!inTransaction_) RaiseEngineError(err::kNoActiveTransaction);
    // After some errors SQLite has rolled the whole transaction back already;
    // the commit says so.
    if (!sqlite3_get_autocommit(db_)) {
        // ROLLBACK TO undoes the writes but leaves the savepoint set. Without the RELEASE, an
        // outer savepoint's release would end this one instead of its own.
        execKept(rollbackToStmt_, "ROLLBACK TO step");
        execKept(releaseStmt_, "RELEASE step");
    }
    for (auto &[path, a] : files_) ++a->version;
    for (auto &a : results_) ++a->version;
}

} // namespace db
