#pragma once

#include <memory>
#include <string>

#include "foundation/odb_driver.h"
#include "foundation/object.h"

class TObjectFile;
class TUnorderedList;

// An object database: a storage driver (owned) and the object files made on
// it (not owned). Each object file keeps objects of one class, one object per
// record: a few key columns copied out of the object and the whole object
// streamed into the record.
class TObjectDatabase : public TObject {
    DECLARE_OBJ_CLASS(TObjectDatabase);
    // Creates the driver through its virtual constructor.
    TObjectDatabase(TOdbDriverClass driverClass, const std::string &databaseName);
    // Closes the database when open, frees the driver and lets go of its files.
    ~TObjectDatabase() override;

    void Open(const std::string &serverName, const std::string &userName, const std::string &password);
    // Closes every open file of the database, then the driver.
    void Close();
    bool IsOpen() const { return FDriver->Opened(); }

    TOdbDriver &Driver() const { return *FDriver; }
    // The object files of the database, in the order they were made.
    TUnorderedList &Files() const { return *FFiles; }

private:
    friend class TObjectFile;
    void AddFile(TObjectFile &file);
    void RemoveFile(TObjectFile &file);

    std::unique_ptr<TOdbDriver> FDriver;
    std::unique_ptr<TUnorderedList> FFiles;
};
