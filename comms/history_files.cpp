/*
 * Keeps the Pending and History tables open as one shared object each, held in two file-local
 * pointers. The openers fill a pointer on first use and afterwards return the same object, so
 * references to it end at CloseEventFiles. Both tables take their field, index and conversion from
 * the common base class.
 */
#include "comms/history_files.h"

#include <memory>

#include "comms/history_event.h"
#include "foundation/global_values.h"
#include "foundation/object_database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEventFile, TObjectFile)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tPendingFile, tEventFile)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tHistoryFile, tEventFile)

namespace {

tPendingFile *pendingFile = nullptr;
tHistoryFile *historyFile = nullptr;

template <class T>
T &openOnce(T *&Slot)
{
    if (Slot)
        return *Slot;
    OpenObjectDatabase();
    auto file = std::make_unique<T>(*ObjectDatabase);
    OpenObjectFile(*file);
    // The slot is filled only after the open succeeded: if it throws, the object is freed and the
    // next call tries again.
    Slot = file.release();
    return *Slot;
}

template <class T>
void closeOnce(T *&Slot)
{
    if (!Slot)
        return;
    std::unique_ptr<T> file(Slot);
    // Emptied before closing, so a close that throws leaves no pointer to the freed object.
    Slot = nullptr;
    CloseObjectFile(*file);
}

} // namespace

tEventFile::tEventFile(TObjectDatabase &Database, const std::string &FileName)
    : TObjectFile(Database, FileName, tHistoryEvent::ClassRef())
{
}

void tEventFile::ObjectToFields(const TObject &Obj)
{
    FieldByName("HisEvId").SetAsString(static_cast<const tHistoryEvent &>(Obj).HisEvId);
}

void tEventFile::FieldsToObject(TObject &Obj)
{
    static_cast<tHistoryEvent &>(Obj).HisEvId = FieldByName("HisEvId").GetAsString();
}

void tEventFile::DefineFields()
{
    AddField("HisEvId", fkString, 10);
}

void tEventFile::DefineIndexes()
{
    AddIndex("HisEvId", 3, {"HisEvId"});
}

tPendingFile &OpenPendingFile()
{
    return openOnce(pendingFile);
}

tHistoryFile &OpenHistoryFile()
{
    return openOnce(historyFile);
}

void CloseEventFiles()
{
    closeOnce(pendingFile);
    closeOnce(historyFile);
}

std::string LargestStoredId(tEventFile &File)
{
    db::Query query;
    query.SetDatabaseName(GetAliasName());
    // Ids are text, where "9" sorts above "10"; comparing length first puts "10" on top. This
    // holds for ids without leading zeros.
    query.SetSQL("select \"HisEvId\" from \"" + File.FileName() +
                 ".DB\" order by length(\"HisEvId\") desc, \"HisEvId\" desc limit 1");
    query.Open();
    std::string id = query.Eof() ? std::string() : query.FieldByName("HisEvId").AsString();
    query.Close();
    return id;
}
