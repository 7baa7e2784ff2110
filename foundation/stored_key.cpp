/*
 * Asks a TBdeOdbDriver for the key directly; a file with no database, or with another driver,
 * falls back to its own FindStoredKey.
 */
#include "foundation/stored_key.h"

#include "foundation/bde_odb_driver.h"
#include "foundation/object_database.h"
#include "foundation/object_file.h"

bool HasStoredKey(TObjectFile &File)
{
    TObjectDatabase *database = File.Database();
    if (const auto *driver = database ? dynamic_cast<const TBdeOdbDriver *>(&database->Driver()) : nullptr)
        return driver->HasKey(File.Handle(), File.Fields(), File.CurrentIndex());
    return File.FindStoredKey();
}
