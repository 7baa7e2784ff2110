#pragma once

#include <string>

#include "foundation/object_file.h"

class TObjectDatabase;

// The object files of queued events: "Pending" (events waiting) and
// "History" (events ended). Key "HisEvId" (string of size 10), index
// "HisEvId" (primary and unique); the event's HisEvId is copied into the key
// field when it is stored.
class tEventFile : public TObjectFile {
    DECLARE_OBJ_CLASS(tEventFile);

protected:
    tEventFile(TObjectDatabase &Database, const std::string &FileName);
    void ObjectToFields(const TObject &Obj) override;
    void FieldsToObject(TObject &Obj) override;
    void DefineFields() override;
    void DefineIndexes() override;
};

class tPendingFile : public tEventFile {
    DECLARE_OBJ_CLASS(tPendingFile);
    explicit tPendingFile(TObjectDatabase &Database) : tEventFile(Database, "Pending") {}
};

class tHistoryFile : public tEventFile {
    DECLARE_OBJ_CLASS(tHistoryFile);
    explicit tHistoryFile(TObjectDatabase &Database) : tEventFile(Database, "History") {}
};

// Each file is opened once, on first use (the object database first; a table
// that does not exist is created), and counts one user of the object database.
tPendingFile &OpenPendingFile();
tHistoryFile &OpenHistoryFile();
// Program end: closes and frees the Pending file, then the History file,
// each time one user of the object database fewer.
void CloseEventFiles();

// The numerically largest HisEvId stored in the file, empty when it is empty.
std::string LargestStoredId(tEventFile &File);
