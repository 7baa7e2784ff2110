#pragma once

class TObjectFile;

// Whether an object is stored under the key the file's key fields hold in
// its current index, as FindStoredKey finds it. Over the table engine the
// object is not read and the file does not move: asking whether a record is
// there costs none of its bytes, however large the objects are. Another
// storage answers with FindStoredKey.
bool HasStoredKey(TObjectFile &File);
