#pragma once

#include <functional>
#include <string>

namespace db {
class Table;
}

// Opening the tables the system makes itself when they are missing (the poll
// index, program tables). A table is made afresh only when its file is
// missing or the engine finds it damaged, and a damaged file is never lost: it
// is kept aside (db::KeepDamagedTableFile) before the fresh table takes its
// place, and Report says so once, naming the files. Any other failure (a table
// in use elsewhere, a file this user may not read) reaches the caller, and
// nothing is created.
//
// A link in a table's place is followed only to use a sound table it leads
// to. Anything else there that is not a regular file (a link to a damaged
// file or to no file, a folder, a FIFO), and a table whose journal's name
// holds anything but a regular file, is left as it is: nothing is moved,
// opened through a link or made in its place. Report says so, naming the file, the first time the program
// meets it so, and the table's use fails with the engine's kNotAFile.

using TTableReport = std::function<void(const std::string &)>;

// How closely KeepDamagedTable looks at a file: its definition (cheap, for
// tables of any size), or every page of it too (for a small table whose
// damage must show before a transaction that writes it meets it).
enum class TDamageCheck { Definition, EveryPage };

// Before a table's check: when the file at TablePath exists and the engine
// finds it damaged, keeps it aside so that the check and the open make a fresh
// one. Returns whether it did (not for a table left as it is, as above).
bool KeepDamagedTable(const std::string &TablePath, const TTableReport &Report,
                      TDamageCheck Check = TDamageCheck::Definition);

// Opens Table. When its file is missing, or damaged (kept aside as above),
// Create makes it afresh (the table's definitions are the caller's) and it is
// opened. Returns whether the table was made afresh. A table left as it is
// raises the engine's error.
bool OpenOrCreateTable(db::Table &Table, const std::function<void()> &Create, const TTableReport &Report);
