/*
 * Holds a read snapshot of an object file's table for the lifetime of the object.
 */
#include "foundation/odb_read_state.h"

#include "foundation/bde_odb_driver.h"
#include "foundation/object_database.h"
#include "foundation/object_file.h"
#include "platform/db/read_snapshot.h"

struct TOdbReadState::TSnapshot {
    explicit TSnapshot(const db::Table &Rows) : Snapshot(Rows) {}
    db::ReadSnapshot Snapshot;
};

TOdbReadState::TOdbReadState(TObjectFile &File)
{
    TObjectDatabase *database = File.Database();
    // Without a database, or with a driver other than TBdeOdbDriver, FSnapshot stays null and
    // nothing is held.
    if (const auto *driver = database ? dynamic_cast<const TBdeOdbDriver *>(&database->Driver()) : nullptr)
        FSnapshot = std::make_unique<TSnapshot>(driver->Table(File.Handle()));
}

TOdbReadState::~TOdbReadState() = default;
