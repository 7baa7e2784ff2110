#pragma once

#include <functional>
#include <memory>
#include <string>

class TObject;
class TObjectFile;

// The operations the script and schedule files share, each holding the
// file's busy flag (Name is the flag's name) for its duration.

// A copy of the object stored under Key in the index, nil when none.
std::unique_ptr<TObject> FindStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index,
                                          const std::string &Key);
// Whether an object is stored under Key in the index, by the same lookup,
// without reading it: a stored object that does not read counts.
bool HasStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index,
                     const std::string &Key);
// Stores Obj as a new object. Around, when given, runs that write (Write)
// with the file's flag held.
void InsertStoredObject(TObjectFile &File, bool &Busy, const char *Name, const TObject &Obj,
                        const std::function<void(const std::function<void()> &Write)> &Around = {});
// Deletes the stored object with Obj's key, when there is one.
void DeleteStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index, const TObject &Obj);
// Stores Edited over the stored object whose key OldKey puts back into a copy
// of Edited: the record keeps its place and takes the new key and content.
// Around, when given, runs that write (Write) with the file's flag held.
void UpdateStoredObject(TObjectFile &File, bool &Busy, const char *Name, const std::string &Index,
                        const TObject &Edited, const std::function<void(TObject &)> &OldKey,
                        const std::function<void(const std::function<void()> &Write)> &Around = {});
