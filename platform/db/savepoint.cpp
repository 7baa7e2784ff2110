/*
 * Ties a savepoint in the database's store to a C++ scope, ended by Release, Rollback or the
 * destructor.
 */
#include "platform/db/savepoint.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/store.h"

namespace db {
namespace {

Store &storeOf(Database &database)
{
    if (!database.store()) RaiseEngineError(err::kNoActiveTransaction);
    return *database.store();
}

} // namespace

Savepoint::Savepoint(Database &database) : database_(database) { storeOf(database_).savepoint(); }

Savepoint::~Savepoint()
{
    if (done_) return;
    try {
        Rollback();
    } catch (...) {
    }
}

void Savepoint::Release()
{
    // Set before the store call, so that a release that throws is not followed by a second attempt
    // in the destructor.
    done_ = true;
    storeOf(database_).releaseSavepoint();
}

void Savepoint::Rollback()
{
    done_ = true;
    storeOf(database_).rollbackToSavepoint();
}

} // namespace db
