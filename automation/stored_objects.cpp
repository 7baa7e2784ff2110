/*
 * Looks up, inserts, deletes and updates single objects in an object file while the caller's busy
 * flag is held. The work goes through the file's index setting and its one current object, which
 * is reset to null once an operation has used it. The index name doubles as the name of the key
 * field, so both must match in the file's definition.
 */
#include "automation/stored_objects.h"

#include "comms/busy_flag.h"
#include "foundation/object_file.h"
#include "foundation/object_stream.h"
#include "foundation/stored_key.h"

namespace {

// Moves the cursor to the record stored under Key in the index; false when none.
bool findStored(TObjectFile &File, const std::string &Index, const std::string &Key)
{
    File.SetIndexName(Index);
    if (File.IsEmpty())
        return false;
    File.FieldByName(Index).SetAsString(Key);
    return File.FindStoredKey();
}

} // namespace

std::unique_ptr<TObject> FindStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index,
                                          const std::string &Key)
{
    const TBusyFlagHold busy(Busy, Name);
    if (!findStored(File, Index, Key))
        return nullptr;
    // The copy is made while the loaded object is still current; the caller owns it independently
    // of the file.
    File.LoadCurrent();
    std::unique_ptr<TObject> copy(CloneObject(&File.GetCurrent()));
    File.SetCurrent(nullptr);
    return copy;
}

bool HasStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index,
                     const std::string &Key)
{
    const TBusyFlagHold busy(Busy, Name);
    File.SetIndexName(Index);
    File.FieldByName(Index).SetAsString(Key);
    return HasStoredKey(File);
}

void InsertStoredObject(TObjectFile &File, bool &Busy, const char *Name, const TObject &Obj,
                        const std::function<void(const std::function<void()> &Write)> &Around)
{
    const TBusyFlagHold busy(Busy, Name);
    File.SetCurrent(&Obj);
    if (Around)
        Around([&File] { File.Insert(); });
    else
        File.Insert();
    File.SetCurrent(nullptr);
}

void DeleteStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index, const TObject &Obj)
{
    const TBusyFlagHold busy(Busy, Name);
    File.SetIndexName(Index);
    File.SetCurrent(&Obj);
    // A key that is not found is passed over without an error.
    if (File.FindKey())
        File.Delete();
    File.SetCurrent(nullptr);
}

void UpdateStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index,
                        const TObject &Edited, const std::function<void(TObject &)> &OldKey,
                        const std::function<void(const std::function<void()> &Write)> &Around)
{
    const TBusyFlagHold busy(Busy, Name);
    File.SetIndexName(Index);
    File.SetCurrent(&Edited);
    // The search needs the old key and the write needs the new one. When "A" is renamed to "B",
    // FindKey looks for "A", then Edited is made current again and written there as "B". If "A" is
    // gone, nothing is written.
    OldKey(File.GetCurrent());
    if (File.FindKey()) {
        File.SetCurrent(&Edited);
        if (Around)
            Around([&File] { File.Update(); });
        else
            File.Update();
    }
    File.SetCurrent(nullptr);
}
