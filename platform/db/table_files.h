#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/definitions.h"

// Operations on table files by their system paths ("C:\...\AllPolls.DB"),
// for code that manages tables without opening them: copies, moves, deletes
// and the structure check of the table-scan library.
namespace db {

// The file name of a table: the name as given when it ends in ".DB" or ".DBF"
// (any case), else the name plus ".DBF" for dBase and ".DB" otherwise.
std::string TableFileNameFor(std::string_view tableName, TableType type);

// The file's table definition. EDBEngineError kNoSuchTable when missing,
// kCorruptTable when the file is no table.
TableDef ReadTableDef(std::string_view tablePath);
// Creates the table file (owner only, 0600) with the definition, replacing an
// existing one (which must not be open elsewhere: kTableBusy). A table file
// takes no name where anything but a table file stands (a folder, a FIFO, a
// link to no regular file): kNotAFile, and it stays as it is. The same holds
// for the target of a copy or a rename.
void CreateTableFile(std::string_view tablePath, const TableDef &def);
// The same for a table file nothing needs after a crash (a staging copy in a
// temporary folder): its creation is not synced to disk.
void CreateScratchTableFile(std::string_view tablePath, const TableDef &def);
// Whether a table file stands at the path: a regular file or a link to one.
// Operations on a path where something else stands raise kNotAFile.
bool TableFileExists(std::string_view tablePath);
// Reads every page of the table file (its rows and indexes as stored):
// kCorruptTable when one is damaged, kNoSuchTable when the file is missing.
// Meant for small tables, before a transaction that must not meet the damage.
void CheckTablePages(std::string_view tablePath);
// Deletes / renames a table that is not open anywhere (kTableBusy otherwise).
void DeleteTableFile(std::string_view tablePath);
void RenameTableFile(std::string_view fromPath, std::string_view toPath);
// Deletes every row (the table may be open elsewhere, not exclusively).
void EmptyTableFile(std::string_view tablePath, FreedRows freed = FreedRows::Wiped);
// Adds or drops an index of a table file (the table may be open, not exclusively elsewhere).
void AddTableIndex(std::string_view tablePath, const IndexDef &index);
void DeleteTableIndex(std::string_view tablePath, std::string_view indexName);
// Copies a table, also one in use, through SQLite's backup interface (a
// consistent snapshot), replacing the target.
void CopyTableFile(std::string_view fromPath, std::string_view toPath);

// Keeps a damaged table file (and its journal, when it has one) aside so that
// a fresh table can take its place: the file becomes
// "<file>.damaged-YYYYMMDD-HHMMSS" and the journal that name + "-journal", so
// the two still open together. Both are owner-only; an existing file is never
// replaced (a further "-2", "-3" ... is added). Returns the kept files' system
// paths, the table's first. kTableBusy when the table is open anywhere.
// Only regular files are kept: when the table's name or its journal's is a
// link (even to a regular file) or anything else, kNotAFile names it and
// nothing is moved. Neither is opened through a link nor waited on as a FIFO,
// and each kept file is made owner-only through the file itself, never
// through its name.
std::vector<std::string> KeepDamagedTableFile(std::string_view tablePath);

enum class StructureOutcome { Created, Unchanged, Restructured };

// Brings a table file to a definition: creates it when missing, leaves it when
// its fields and indexes equal the definition, and otherwise rebuilds it in
// one transaction, copying every row by field name (a field's OldName names
// the column it takes) and converting values whose type changed. A failure
// raises EDBEngineError and leaves the table as it was; a table open anywhere
// else is not restructured (kTableBusy).
StructureOutcome CheckTableStructure(std::string_view tablePath, const TableDef &def);

} // namespace db
