#pragma once

namespace db {

class Database;

// A savepoint inside the transaction running on a database's folder (the
// database must be open). Release keeps what was written since it was set as
// part of the transaction; Rollback, or leaving the scope without Release,
// undoes just those writes, and the rest of the transaction stays.
// EDBEngineError kNoActiveTransaction outside a transaction.
class Savepoint {
public:
    explicit Savepoint(Database &database);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void Release();
    void Rollback();

private:
    Database &database_;
    bool done_ = false;
};

} // namespace db
