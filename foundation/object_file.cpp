/*
 * Moves objects of one class between memory and the records of a driver's file. Two things are
 * tracked: the driver's position behind FHandle and the loaded object in FCurrent. First, Last,
 * Next and FindKey move the driver and load the object, while the key-only moves leave FCurrent
 * alone. Loading goes from stream to object to fields; storing fills the fields from the object,
 * checks unique keys where the driver asks for it, then streams the object and hands both to the
 * driver. Record operations need an open file and a living database.
 */
#include "foundation/object_file.h"

#include "foundation/memory_stream.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_list.h"
#include "foundation/object_database.h"
#include "foundation/object_stream.h"
#include "foundation/odb_exceptions.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(TObjectFile, TObject)

TOdbBookmark::TOdbBookmark(std::string indexName, TObjectFile &file,
                           std::unique_ptr<TOdbDriverBookmark> driverBookmark)
    : FIndexName(std::move(indexName)), FFile(file), FDriverBookmark(std::move(driverBookmark))
{
}

TObjectFile::TObjectFile(TObjectDatabase &database, std::string fileName, TClass itemClass)
    : FDatabase(&database), FFileName(std::move(fileName)), FItemClass(itemClass),
      FFields(std::make_unique<TUnorderedList>(TOdbField::ClassRef(), CompareOdbField)),
      FIndexes(std::make_unique<TUnorderedList>(TOdbIndex::ClassRef(), CompareOdbIndex))
{
    database.AddFile(*this);
}

TObjectFile::~TObjectFile()
{
    if (IsOpen() && FDatabase) {
        try {
            Close();
        } catch (...) {
            // Destruction goes on; the driver forgets the handle with the database.
        }
    }
    // FDatabase is null when the database was destroyed first; there is then no list to leave.
    if (FDatabase)
        FDatabase->RemoveFile(*this);
}

TOdbDriver &TObjectFile::Driver() const
{
    if (!FDatabase)
        OdbError<EOdbDatabaseNotOpened>();
    return FDatabase->Driver();
}

void TObjectFile::EnsureDefined()
{
    if (FDefined)
        return;
    // Set before the definitions run, because a DefineFields or DefineIndexes that reaches
    // Fields() or FieldByName() comes back here and would otherwise recurse.
    FDefined = true;
    try {
        DefineFields();
        DefineIndexes();
    } catch (...) {
        // Drops a half-made definition, so that the next call starts from empty lists and does not
        // add the same fields twice.
        FFields->Clear();
        FIndexes->Clear();
        FDefined = false;
        throw;
    }
}

TUnorderedList &TObjectFile::Fields()
{
    EnsureDefined();
    return *FFields;
}

TUnorderedList &TObjectFile::Indexes()
{
    EnsureDefined();
    return *FIndexes;
}

void TObjectFile::AddField(const std::string &name, TOdbFieldKind kind, std::uint8_t size)
{
    // The range test comes first, so a kind beyond fkAutoInc is refused before it is used to index
    // the driver's set.
    if (kind > fkAutoInc || !Driver().SupportedFieldKinds().test(kind))
        OdbError<EOdbFieldTypeNotSupported>();
    FFields->Append(new TOdbField(name, kind, size));
}

void TObjectFile::AddIndex(const std::string &name, TOdbIndexOptions options, const std::vector<std::string> &fieldNames)
{
    FIndexes->Append(new TOdbIndex(name, options, fieldNames));
}

TOdbField &TObjectFile::FieldByName(std::string_view name)
{
    TOdbField *field = FindOdbField(Fields(), name);
    if (!field)
        OdbError<EOdbFieldDoesNotExist>(name);
    return *field;
}

void TObjectFile::CreateFile()
{
    EnsureDefined();
    Driver().CreateFile(FFileName, *this);
}

void TObjectFile::Open()
{
    if (IsOpen())
        return;
    EnsureDefined();
    BeforeOpen();
    FHandle = Driver().OpenFile(FFileName, *this);
    // Handlers run with the file open, but before the starting index is chosen and the first
    // record loaded.
    AfterOpen();
    // The first item of the index list becomes the active index; it is set before First() so that
    // the record loaded is the first in that order.
    if (!FIndexes->IsEmpty())
        SetIndexName(OdbIndexItems(*FIndexes).front()->Name());
    First();
}

void TObjectFile::Close()
{
    if (!IsOpen())
        return;
    BeforeClose();
    Driver().CloseFile(FHandle);
    FHandle = 0;
    AfterClose();
}

TObject &TObjectFile::GetCurrent() const
{
    if (!FCurrent)
        OdbError<EOdbObjectFileNotPositioned>();
    return *FCurrent;
}

void TObjectFile::SetCurrent(const TObject *obj)
{
    if (obj && !obj->InheritsFrom(FItemClass))
        throw EInvalidObjectType();
    // The copy is finished before the old object is released, so passing the current object itself
    // works and a failed copy leaves it in place.
    std::unique_ptr<TObject> copy(CloneObject(obj));
    FCurrent = std::move(copy);
}

std::unique_ptr<TObject> TObjectFile::TakeCurrent()
{
    // Called only for its exception when there is no current object. After the move the file has
    // none until one is set or loaded.
    GetCurrent();
    return std::move(FCurrent);
}

std::string TObjectFile::GetIndexName() { return Driver().GetIndexName(FHandle); }

void TObjectFile::SetIndexName(const std::string &name)
{
    if (name != GetIndexName())
        Driver().SetIndexName(FHandle, name);
}

TOdbIndex &TObjectFile::CurrentIndex()
{
    // The driver knows the active index by name only; the name must match one of the indexes
    // defined here.
    const std::string name = GetIndexName();
    TOdbIndex *index = FindOdbIndex(Indexes(), name);
    if (!index)
        OdbError<EOdbIndexDoesNotExist>(name);
    return *index;
}

// A move that fails loads nothing: when Next() returns false after the last record, that record's
// object is still the current one.
bool TObjectFile::loadedIf(bool Moved)
{
    if (Moved)
        LoadCurrent();
    return Moved;
}

// Reads only the key fields of the new record. FCurrent is not touched, so it may belong to a
// different record afterwards.
bool TObjectFile::keysIf(bool Moved)
{
    if (Moved)
        Driver().ReadKeyFields(FHandle, Fields());
    return Moved;
}

bool TObjectFile::First() { return loadedIf(Driver().First(FHandle)); }

bool TObjectFile::Last() { return loadedIf(Driver().Last(FHandle)); }

bool TObjectFile::Next() { return loadedIf(Driver().Next(FHandle)); }

bool TObjectFile::FirstKey() { return keysIf(Driver().First(FHandle)); }

bool TObjectFile::NextKey() { return keysIf(Driver().Next(FHandle)); }

bool TObjectFile::LastKey() { return keysIf(Driver().Last(FHandle)); }

bool TObjectFile::PriorKey() { return keysIf(Driver().Prior(FHandle)); }

// Searches with the values already placed in the fields, not with those of the current object.
bool TObjectFile::FindStoredKey() { return keysIf(Driver().FindKey(FHandle, Fields(), CurrentIndex())); }

bool TObjectFile::FindNearestStoredKey() { return keysIf(Driver().FindNearest(FHandle, Fields(), CurrentIndex())); }

void TObjectFile::DeleteStored()
{
    // No current object is needed here, and none is loaded afterwards; callers that want the next
    // object must move to it.
    FCurrent.reset();
    BeforeDelete();
    Driver().Delete(FHandle);
    AfterDelete();
}

void TObjectFile::DeleteAll()
{
    FCurrent.reset();
    Driver().DeleteAll(FHandle);
}

bool TObjectFile::IsEmpty() { return Driver().IsEmpty(FHandle); }

std::int32_t TObjectFile::ObjectCount() { return Driver().RecordCount(FHandle); }

void TObjectFile::ReadStoredObject(TMemoryStream &Stream)
{
    Stream.Clear();
    Driver().ReadObject(FHandle, Stream);
    Stream.Seek(0);
    AfterReadStream(Stream);
    // Rewound again because the hook may have read the stream, and the caller reads from the
    // start.
    Stream.Seek(0);
}

void TObjectFile::LoadCurrent()
{
    TMemoryStream stream;
    ReadStoredObject(stream);
    // From here on a stream that cannot be read, or an object of the wrong class, leaves no
    // current object instead of the previous record's.
    FCurrent.reset();
    TObjectStream objects(&stream, false);
    std::unique_ptr<TObject> obj(objects.ReadObject());
    // A record written by something else may hold any class, or none.
    if (!obj || !obj->InheritsFrom(FItemClass))
        throw EInvalidObjectType();
    FCurrent = std::move(obj);
    // Brings the fields in line with the object; Update() later compares against them to see which
    // keys changed.
    ObjectToFields(*FCurrent);
}

bool TObjectFile::FindKey()
{
    if (!FCurrent)
        return false;
    // The object supplies the key values to search for. On a miss it stays current, and the fields
    // keep its values.
    ObjectToFields(*FCurrent);
    if (!Driver().FindKey(FHandle, Fields(), CurrentIndex()))
        return false;
    LoadCurrent();
    return true;
}

std::unique_ptr<TUnorderedList> TObjectFile::CopyFields()
{
    return std::unique_ptr<TUnorderedList>(CloneAs(&Fields()));
}

void TObjectFile::RestoreFields(TUnorderedList &saved)
{
    // Pairs fields by position, which holds because the saved list is a clone of this one.
    const std::vector<TOdbField *> fields = OdbFieldItems(Fields());
    const std::vector<TOdbField *> values = OdbFieldItems(saved);
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
        fields[i]->AssignValue(*values[i]);
}

std::vector<TOdbIndex *> TObjectFile::UniqueIndexes()
{
    std::vector<TOdbIndex *> unique;
    for (TOdbIndex *index : OdbIndexItems(Indexes()))
        if (index->IsUnique())
            unique.push_back(index);
    return unique;
}

// Expects the new values in the fields and the old ones in before. One differing column is enough
// to list an index, and the break keeps it from being listed twice; a column absent from before
// counts as changed.
std::vector<TOdbIndex *> TObjectFile::ChangedUniqueIndexes(TUnorderedList &before)
{
    std::vector<TOdbIndex *> changed;
    for (TOdbIndex *index : UniqueIndexes()) {
        for (const std::string &name : index->FieldNames()) {
            const TOdbField &now = FieldByName(name);
            const TOdbField *was = FindOdbField(before, name);
            if (!was || !now.IsEqual(*was)) {
                changed.push_back(index);
                break;
            }
        }
    }
    return changed;
}

void TObjectFile::CheckKeyViolations(const std::vector<TOdbIndex *> &indexes)
{
    // The searches below switch the index and move the driver, so the place is remembered first.
    const std::unique_ptr<TOdbBookmark> bookmark = GetBookmark();
    std::exception_ptr failure;
    try {
        for (TOdbIndex *index : indexes) {
            SetIndexName(index->Name());
            if (Driver().FindKey(FHandle, Fields(), *index))
                OdbError<EOdbKeyViolation>(index->Name());
        }
    } catch (...) {
        // Held back until index and position are restored, so the caller gets the exception with
        // the file where it was.
        failure = std::current_exception();
    }
    // The index is set before the position, as the bookmark was taken while that index was active.
    SetIndexName(bookmark->IndexName());
    Driver().GotoBookmark(FHandle, bookmark->DriverBookmark());
    if (failure)
        std::rethrow_exception(failure);
}

void TObjectFile::CheckKeysOrRestore(const std::vector<TOdbIndex *> &indexes, TUnorderedList &saved)
{
    if (indexes.empty())
        return;
    try {
        CheckKeyViolations(indexes);
    } catch (...) {
        // The object's values were refused, so the fields go back to what they held before the
        // attempt.
        RestoreFields(saved);
        throw;
    }
}

std::unique_ptr<TMemoryStream> TObjectFile::StreamObject(const TObject &obj)
{
    auto stream = std::make_unique<TMemoryStream>();
    TObjectStream objects(stream.get(), false);
    objects.WriteObject(&obj);
    return stream;
}

void TObjectFile::StoreStream(TMemoryStream &stream, bool update)
{
    stream.Seek(0);
    BeforeStoreStream(stream);
    // The hook may have moved the position; the driver must get the stream from its beginning.
    stream.Seek(0);
    if (update)
        Driver().Update(FHandle, Fields(), stream);
    else
        Driver().Insert(FHandle, Fields(), stream);
}

bool TObjectFile::HasAutoIncField()
{
    for (TOdbField *field : OdbFieldItems(Fields()))
        if (field->Kind() == fkAutoInc)
            return true;
    return false;
}

void TObjectFile::KeysForInsert(const TObject &obj)
{
    // An empty file holds no key to clash with, so the check is left out even for drivers that ask
    // for it.
    if (!Driver().NeedsKeyCheckOnInsert() || IsEmpty()) {
        ObjectToFields(obj);
    } else {
        // The copy must be taken before ObjectToFields overwrites the values it is meant to
        // preserve.
        const std::unique_ptr<TUnorderedList> saved = CopyFields();
        ObjectToFields(obj);
        CheckKeysOrRestore(UniqueIndexes(), *saved);
    }
}

void TObjectFile::Insert()
{
    BeforeInsert();
    KeysForInsert(GetCurrent());
    if (!HasAutoIncField()) {
        StoreStream(*StreamObject(*FCurrent), false);
    } else {
        // The storage assigns the autoinc values first; the object takes
        // them over and is then stored with them.
        TMemoryStream empty;
        // An empty stream holds the object's place for now. The second store is an update, so it
        // relies on the driver standing on the record just inserted.
        Driver().Insert(FHandle, Fields(), empty);
        FieldsToObject(*FCurrent);
        StoreStream(*StreamObject(*FCurrent), true);
    }
    AfterInsert();
}

void TObjectFile::InsertObject(const TObject &obj)
{
    if (!obj.InheritsFrom(FItemClass))
        throw EInvalidObjectType();
    if (HasAutoIncField()) {
        // The autoinc values the storage assigns go into the object stored:
        // that takes a copy.
        SetCurrent(&obj);
        Insert();
        FCurrent.reset();
        return;
    }
    FCurrent.reset();
    BeforeInsert();
    KeysForInsert(obj);
    // Without autoinc fields nothing has to be written back, so obj is streamed as it is and a
    // single insert stores it.
    StoreStream(*StreamObject(obj), false);
    AfterInsert();
}

void TObjectFile::Update()
{
    TObject &current = GetCurrent();
    BeforeUpdate();
    if (Driver().NeedsKeyCheckOnUpdate()) {
        const std::unique_ptr<TUnorderedList> saved = CopyFields();
        ObjectToFields(current);
        // Only changed keys are searched. With unique indexes on Id and Name and a Name going from
        // "A" to "B", just the Name index is checked; searching by the unchanged Id would find
        // this very record and report a violation.
        CheckKeysOrRestore(ChangedUniqueIndexes(*saved), *saved);
    } else {
        ObjectToFields(current);
    }
    StoreStream(*StreamObject(current), true);
    AfterUpdate();
}

void TObjectFile::Delete()
{
    // Throws when there is no current object, before any hook runs or anything is deleted.
    GetCurrent();
    BeforeDelete();
    Driver().Delete(FHandle);
    AfterDelete();
    // With records left, the one the driver stands on after the deletion becomes current.
    if (IsEmpty())
        FCurrent.reset();
    else
        LoadCurrent();
}

bool TObjectFile::LockObject() { return Driver().LockObject(FHandle); }

void TObjectFile::UnlockObject() { Driver().UnlockObject(FHandle); }

std::unique_ptr<TOdbBookmark> TObjectFile::GetBookmark()
{
    std::string indexName = GetIndexName();
    return std::make_unique<TOdbBookmark>(std::move(indexName), *this, Driver().GetBookmark(FHandle));
}

void TObjectFile::GotoBookmark(const TOdbBookmark &bookmark)
{
    // Restores the index the position was taken under, then the position, and then loads that
    // record's object.
    SetIndexName(bookmark.IndexName());
    Driver().GotoBookmark(FHandle, bookmark.DriverBookmark());
    LoadCurrent();
}

// Copies nothing by default. A file with an autoinc field has to override it, or the numbers the
// storage assigns do not reach the object that Insert() stores.
void TObjectFile::FieldsToObject(TObject &) {}

// Defines a hook that passes the file to its handler when one is set. The two stream hooks are
// written out below, as their handlers also take the stream.
#define FIRE_NOTIFY(Hook, Handler)                                           \
    void TObjectFile::Hook()                                                 \
    {                                                                        \
        if (Handler)                                                         \
            Handler(*this);                                                  \
    }

FIRE_NOTIFY(BeforeInsert, OnBeforeInsert)
FIRE_NOTIFY(AfterInsert, OnAfterInsert)
FIRE_NOTIFY(BeforeUpdate, OnBeforeUpdate)
FIRE_NOTIFY(AfterUpdate, OnAfterUpdate)
FIRE_NOTIFY(BeforeDelete, OnBeforeDelete)
FIRE_NOTIFY(AfterDelete, OnAfterDelete)
FIRE_NOTIFY(BeforeOpen, OnBeforeOpen)
FIRE_NOTIFY(AfterOpen, OnAfterOpen)
FIRE_NOTIFY(BeforeClose, OnBeforeClose)
FIRE_NOTIFY(AfterClose, OnAfterClose)

#undef FIRE_NOTIFY

void TObjectFile::BeforeStoreStream(TMemoryStream &stream)
{
    if (OnBeforeStoreStream)
        OnBeforeStoreStream(*this, stream);
}

void TObjectFile::AfterReadStream(TMemoryStream &stream)
{
    if (OnAfterReadStream)
        OnAfterReadStream(*this, stream);
}
