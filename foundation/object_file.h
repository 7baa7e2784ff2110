#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/odb_driver.h"
#include "foundation/odb_field.h"
#include "foundation/odb_index.h"
#include "foundation/object.h"

class TMemoryStream;
class TObjectDatabase;
class TObjectFile;
class TUnorderedList;

// A position in an object file: the index selected then and the driver's
// bookmark, which is freed with it.
class TOdbBookmark {
public:
    TOdbBookmark(std::string indexName, TObjectFile &file, std::unique_ptr<TOdbDriverBookmark> driverBookmark);

    const std::string &IndexName() const { return FIndexName; }
    TObjectFile &File() const { return FFile; }
    const TOdbDriverBookmark &DriverBookmark() const { return *FDriverBookmark; }

private:
    std::string FIndexName;
    TObjectFile &FFile;
    std::unique_ptr<TOdbDriverBookmark> FDriverBookmark;
};

// A file of objects of one class (ItemClass) in an object database, one
// object per record. A subclass declares the key fields (DefineFields:
// AddField calls) and indexes (DefineIndexes: AddIndex calls) and copies the
// key values out of an object (ObjectToFields). The declarations are made on
// the first use of the file's fields or indexes.
//
// Current is the object under the cursor, owned by the file: it is always a
// copy (SetCurrent clones), never a caller's instance. Users look an object
// up by selecting an index, putting the key into Current and calling
// FindKey, then reading GetCurrent; they store with SetCurrent and Insert, or
// after FindKey with Update; they walk with First/Next and GetCurrent.
class TObjectFile : public TObject {
    DECLARE_OBJ_CLASS(TObjectFile);
    TObjectFile(TObjectDatabase &database, std::string fileName, TClass itemClass);
    // Closes the file when open and leaves the database.
    ~TObjectFile() override;

    using TNotifyEvent = std::function<void(TObjectFile &sender)>;
    using TStreamEvent = std::function<void(TObjectFile &sender, TMemoryStream &stream)>;
    // Optional notification handlers, one per event hook.
    TNotifyEvent OnBeforeInsert, OnAfterInsert, OnBeforeUpdate, OnAfterUpdate, OnBeforeDelete, OnAfterDelete;
    TStreamEvent OnBeforeStoreStream, OnAfterReadStream;
    TNotifyEvent OnBeforeOpen, OnAfterOpen, OnBeforeClose, OnAfterClose;

    // 0 while closed.
    std::int32_t Handle() const { return FHandle; }
    // The database, or nullptr once the database has been destroyed.
    TObjectDatabase *Database() const { return FDatabase; }
    // The table name, without extension.
    const std::string &FileName() const { return FFileName; }
    TClass ItemClass() const { return FItemClass; }
    // The key fields (TOdbField) and indexes (TOdbIndex) in declaration order.
    TUnorderedList &Fields();
    TUnorderedList &Indexes();

    // EOdbFieldTypeNotSupported unless the driver supports the kind.
    void AddField(const std::string &name, TOdbFieldKind kind, std::uint8_t size);
    void AddIndex(const std::string &name, TOdbIndexOptions options, const std::vector<std::string> &fieldNames);
    // EOdbFieldDoesNotExist (detail: the name); the name without regard to case.
    TOdbField &FieldByName(std::string_view name);

    // Creates the table of the file in the storage.
    void CreateFile();
    // Opens the file (nothing when open), selects the first declared index and
    // goes to the first object.
    void Open();
    void Close();
    bool IsOpen() const { return FHandle != 0; }

    // EOdbObjectFileNotPositioned when there is no current object.
    TObject &GetCurrent() const;
    // A copy of obj becomes current (nothing for nullptr); EInvalidObjectType
    // unless obj is of ItemClass.
    void SetCurrent(const TObject *obj);
    // Hands the current object over to the caller; no current object remains.
    // EOdbObjectFileNotPositioned when there is none.
    std::unique_ptr<TObject> TakeCurrent();

    std::string GetIndexName();
    // Selects an index; the driver is asked only when the name differs exactly.
    void SetIndexName(const std::string &name);
    // The declared index of the selected name; EOdbIndexDoesNotExist (detail: the name).
    TOdbIndex &CurrentIndex();

    // Move and load the object there; false when there is none.
    bool First();
    bool Last();
    bool Next();
    bool IsEmpty();
    std::int32_t ObjectCount();

    // Walk the stored records by the current index without reading their
    // objects, for a file whose objects may not all read: each move leaves
    // the record's stored key values in the key fields (Current unchanged);
    // false when there is none. LoadCurrent then reads the object there.
    bool FirstKey();
    bool NextKey();
    bool LastKey();
    bool PriorKey();
    // Looks up the key fields' present values (set by the caller) in the
    // selected index without reading the object found; its stored key values
    // are then in the key fields.
    bool FindStoredKey();
    // The same, on the first key at or after them in the index (on the last
    // record when there is none); false when the file is empty.
    bool FindNearestStoredKey();
    // Deletes the record under the cursor without reading any object, for one
    // whose object does not read; no current object remains.
    void DeleteStored();
    // Deletes every stored record at once, without reading any object or
    // locking any record (the caller keeps other users off them); no current
    // object remains. For records whose objects were just stored elsewhere:
    // the storage they leave is not wiped.
    void DeleteAll();
    // Reads the object of the record under the cursor into Current and mirrors
    // its key into the key fields. A stream that cannot be read raises the
    // streaming error and leaves no current object.
    void LoadCurrent();
    // The stored bytes of the object under the cursor, as LoadCurrent decodes
    // them, into Stream (emptied first) at position 0; Current unchanged.
    void ReadStoredObject(TMemoryStream &Stream);

    // Looks up Current's key in the selected index and loads the object found;
    // false without a current object (the cursor untouched) or when not found.
    bool FindKey();
    void Insert();
    // Stores obj as Insert stores a current copy of it, without making the
    // copy: no current object remains. EInvalidObjectType unless obj is of
    // ItemClass.
    void InsertObject(const TObject &obj);
    void Update();
    void Delete();
    // Record locks of the object under the cursor; false when another user holds it.
    bool LockObject();
    void UnlockObject();

    std::unique_ptr<TOdbBookmark> GetBookmark();
    // Selects the bookmark's index, goes back to it and loads the object there.
    void GotoBookmark(const TOdbBookmark &bookmark);

protected:
    // Copy the object's key values into the key fields.
    virtual void ObjectToFields(const TObject &obj) = 0;
    // Copy key values the storage assigned (autoinc) back into the object.
    virtual void FieldsToObject(TObject &obj);
    virtual void DefineFields() = 0;
    virtual void DefineIndexes() = 0;

    // Hooks; each fires its handler when one is set.
    virtual void BeforeInsert();
    virtual void AfterInsert();
    virtual void BeforeUpdate();
    virtual void AfterUpdate();
    virtual void BeforeDelete();
    virtual void AfterDelete();
    // After the object was streamed, before the driver stores the bytes.
    virtual void BeforeStoreStream(TMemoryStream &stream);
    // After the driver read the bytes, before they are decoded.
    virtual void AfterReadStream(TMemoryStream &stream);
    virtual void BeforeOpen();
    virtual void AfterOpen();
    virtual void BeforeClose();
    virtual void AfterClose();

private:
    friend class TObjectDatabase;

    TOdbDriver &Driver() const;
    // After a move of the cursor (Moved): the object there loaded, or the
    // record's key values in the key fields; Moved.
    bool loadedIf(bool Moved);
    bool keysIf(bool Moved);
    void EnsureDefined();
    // The primary and unique indexes, and those of them whose key changed
    // between the fields and `before`.
    std::vector<TOdbIndex *> UniqueIndexes();
    std::vector<TOdbIndex *> ChangedUniqueIndexes(TUnorderedList &before);
    // Runs the key-violation check; on failure the key fields get `saved` back.
    void CheckKeysOrRestore(const std::vector<TOdbIndex *> &indexes, TUnorderedList &saved);
    // EOdbKeyViolation (detail: the index name) when an index already holds
    // the key of the fields; the cursor and the selected index stay as they were.
    void CheckKeyViolations(const std::vector<TOdbIndex *> &indexes);
    void RestoreFields(TUnorderedList &saved);
    std::unique_ptr<TUnorderedList> CopyFields();
    bool HasAutoIncField();
    // The key fields take obj's key values, checked against the unique
    // indexes where the driver needs it.
    void KeysForInsert(const TObject &obj);
    std::unique_ptr<TMemoryStream> StreamObject(const TObject &obj);
    void StoreStream(TMemoryStream &stream, bool update);

    TObjectDatabase *FDatabase;
    std::string FFileName;
    TClass FItemClass;
    std::int32_t FHandle = 0;
    std::unique_ptr<TObject> FCurrent;
    std::unique_ptr<TUnorderedList> FFields;
    std::unique_ptr<TUnorderedList> FIndexes;
    bool FDefined = false;
};
