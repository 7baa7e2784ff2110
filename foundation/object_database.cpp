/*
 * Ties a storage driver to the object files made on it. Files enter and leave the list through
 * AddFile and RemoveFile, and both closing and destruction walk that list so that no file is left
 * relying on a driver that is gone.
 */
#include "foundation/object_database.h"

#include "foundation/obj_list.h"
#include "foundation/object_file.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(TObjectDatabase, TObject) // made only with a driver

namespace {

// The database's files are compared by identity.
TCompareResult CompareFileIdentity(const TObject *A, const TObject *B)
{
    if (A == B)
        return crEqual;
    return A < B ? crLess : crGreater;
}

} // namespace

TObjectDatabase::TObjectDatabase(TOdbDriverClass driverClass, const std::string &databaseName)
    : FDriver(driverClass(databaseName)),
      FFiles(std::make_unique<TUnorderedList>(TObjectFile::ClassRef(), CompareFileIdentity))
{
    RegisterOdbStreamables();
    // The list only refers to the files; it must not delete them.
    FFiles->SetOwnsObjects(false);
}

TObjectDatabase::~TObjectDatabase()
{
    if (IsOpen()) {
        try {
            Close();
        } catch (...) {
            // The storage is let go of regardless.
        }
    }
    // A file may outlive its database: with the link cleared, its destructor skips closing and
    // RemoveFile.
    FFiles->ForEachMethod(0, [](TObject *item, std::int32_t) { static_cast<TObjectFile *>(item)->FDatabase = nullptr; });
}

void TObjectDatabase::Open(const std::string &serverName, const std::string &userName, const std::string &password)
{
    FDriver->Open(serverName, userName, password);
}

void TObjectDatabase::Close()
{
    // Files go first, since closing one still needs the driver.
    FFiles->ForEachMethod(0, [](TObject *item, std::int32_t) { static_cast<TObjectFile *>(item)->Close(); });
    FDriver->Close();
}

void TObjectDatabase::AddFile(TObjectFile &file) { FFiles->Append(&file); }

void TObjectDatabase::RemoveFile(TObjectFile &file) { FFiles->Remove(&file, 1); }
