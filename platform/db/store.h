#pragma once

#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

#include "platform/db/table_shape.h"

namespace db {

// One table file as the folder's connection sees it. It keeps its schema name
// for the life of the store, so SQL texts stay valid when it is detached and
// attached again; its prepared statements are finalized on detach.
class Attachment {
public:
    std::string hostFile;
    std::string schema;          // "t3", or "temp" for a query result
    std::string table;           // the data table's name (UTF-8)
    std::string from;            // "t3"."AllPolls"
    bool isTemp = false;

    bool attached = false;
    uint64_t epoch = 0;          // new on every attach and shape change
    dev_t device = 0;
    ino_t inode = 0;
    std::shared_ptr<const TableShape> shape;
    uint64_t shapeSerial = 0;    // new whenever the shape was read again
    int64_t schemaVersion = -1;
    uint64_t version = 0;        // bumped by every change made in this process
    bool pinned = false;         // used by the running transaction
    int holds = 0;               // must stay attached (a statement being built over it)
    uint64_t lastUse = 0;
    std::unordered_map<std::string, sqlite3_stmt *> statements;
};

// A statement of a plan: its text and the prepared statement of the current attach.
struct StatementRef {
    std::string text;
    sqlite3_stmt *stmt = nullptr;
    uint64_t epoch = 0;
};

// The connection of this process to one data folder. Its main database is an
// empty anchor file in the folder (".tillhost-txn"), so that a transaction
// over several attached table files commits atomically (SQLite's super-journal
// lives beside it). Table files are attached on demand, at most as many as
// SQLite allows (the least recently used one not in the transaction is
// detached to make room).
class Store {
public:
    static std::shared_ptr<Store> forDirectory(const std::string &hostDir);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    sqlite3 *db() const { return db_; }
    const std::string &hostDir() const { return hostDir_; }

    // The attachment of a table file: attached, checked against the file on
    // disk (a file replaced by another process is attached anew) and with a
    // current shape. kNoSuchTable when the file is missing.
    Attachment &open(const std::string &hostFile);
    // Before a statement runs: attached, marked used, pinned in a transaction.
    void use(Attachment &a);
    // Before a statement that writes rows: use, after the test write fault
    // (write_fault.h) had its say.
    void write(Attachment &a);
    sqlite3_stmt *statement(Attachment &a, StatementRef &ref);
    sqlite3_stmt *prepare(Attachment &a, const std::string &text);
    // Reads the shape again (after this process changed the structure).
    void reloadShape(Attachment &a);
    // Detaches a file (before it is deleted, renamed or replaced).
    void release(const std::string &hostFile);
    void changed(Attachment &a) { ++a.version; }
    // Deletes every row of the file in one statement.
    void deleteAllRows(Attachment &a, FreedRows freed);

    // Query results.
    Attachment &createResult(const std::string &createSql, const std::string &name,
                             std::shared_ptr<const TableShape> shape);
    void dropResult(Attachment &a);

    // A transaction of the folder; `owner` is the database object that started it.
    void begin(const void *owner);
    void commit();
    void rollback();
    // A savepoint inside the running transaction; savepoints nest. Undoing
    // one takes back what was written since it was set and ends it too.
    void savepoint();
    void releaseSavepoint();
    void rollbackToSavepoint();
    bool inTransaction() const { return inTransaction_; }
    const void *transactionOwner() const { return inTransaction_ ? owner_ : nullptr; }

    // The bounded wait for other processes' locks.
    static int64_t busyTimeoutMs();

private:
    explicit Store(std::string hostDir);
    void attach(Attachment &a);
    void detach(Attachment &a);
    void makeRoom();
    void finalizeStatements(Attachment &a);
    // Runs a statement of no results that is prepared on first use and kept.
    void execKept(sqlite3_stmt *&stmt, const char *text);

    std::string hostDir_;
    sqlite3 *db_ = nullptr;
    std::map<std::string, std::unique_ptr<Attachment>> files_;
    std::vector<std::unique_ptr<Attachment>> results_;
    int nextSchema_ = 1;
    uint64_t useCounter_ = 0;
    bool inTransaction_ = false;
    const void *owner_ = nullptr;
    sqlite3_stmt *savepointStmt_ = nullptr;
    sqlite3_stmt *releaseStmt_ = nullptr;
    sqlite3_stmt *rollbackToStmt_ = nullptr;
};

// A globally unique number for epochs and shape serials.
uint64_t nextSerial();

} // namespace db
