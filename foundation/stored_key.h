#pragma once

class TObjectFile;

// Whether an object is stored under the key the file's key fields hold in
// its current index, as FindStoredKey finds it, without reading the object
// or moving the file: asking whether a record is there costs none of its
// bytes, however large the objects are.
bool HasStoredKey(TObjectFile &File);
