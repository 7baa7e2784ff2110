#include "platform/db/read_snapshot.h"

#include "platform/db/file_access.h"
#include "platform/db/store.h"
#include "platform/db/table.h"

namespace db {

ReadSnapshot::ReadSnapshot(const Table &Rows)
    : store_(Store::forDirectory(files::placeOf(Rows.TableFileName()).hostDir))
{
    if (store_->inTransaction())
        return;
    store_->begin(this);
    began_ = true;
}

ReadSnapshot::~ReadSnapshot()
{
    if (!began_)
        return;
    // Nothing was written: ending the transaction only lets go of the state.
    try {
        store_->commit();
    } catch (...) {
        try {
            store_->rollback();
        } catch (...) {
        }
    }
}

} // namespace db
