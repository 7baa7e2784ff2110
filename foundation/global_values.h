#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/exception.h"
#include "platform/db/aliases.h"

namespace db {
class Database;
}
class TObjectDatabase;
class TObjectFile;

// The process-wide handles to the system's data.

// The alias of the data directory, a constant of the system.
inline const std::string DataAlias = db::kDataAlias;
// The database name under which the program tables are opened.
inline const std::string ProgDatabaseName = "ProgDatabase";

// The program database over DataAlias's folder "Program Data": made and
// opened by OpenProgDatabase on first use, freed at program end.
extern db::Database *ProgDatabase;
// The one object database of the object files: made and opened by
// OpenObjectDatabase on first use, closed and freed by CloseObjectDatabase
// once no object file uses it.
extern TObjectDatabase *ObjectDatabase;
// The number of open object files of the system. Every opener of an object
// file calls OpenObjectDatabase, opens its file and then counts itself here;
// at program end it counts itself off and calls CloseObjectDatabase.
extern std::int32_t ObjectDatabaseUsers;

// Raised when the user cancels a pick or a maintenance window, with the
// message "User Abort"; callers catch it to end the operation quietly.
class EUserAbort : public plat::Exception {
public:
    EUserAbort() : plat::Exception("User Abort") {}
    using plat::Exception::Exception;
    const char *ClassName() const override { return "EUserAbort"; }
};

// DataAlias.
std::string GetAliasName();

// When ObjectDatabase is unset: makes it with the BDE driver on DataAlias and
// opens it with empty server name, user name and password.
void OpenObjectDatabase();
// Opens File, an object file of ObjectDatabase, creating its table first when
// the storage has none (any other failure raises), and counts it as one user
// of the object database.
void OpenObjectFile(TObjectFile &File);
// Closes File and counts it off; the object database is closed when it was
// the last user.
void CloseObjectFile(TObjectFile &File);
// Nothing while ObjectDatabaseUsers is above 0; otherwise closes and frees
// ObjectDatabase (closing any file still open) and unsets it.
void CloseObjectDatabase();
// When ProgDatabase is unset: makes the database "ProgDatabase" (driver
// "STANDARD"; parameters "PATH=" + the alias folder + "\Program Data",
// "DEFAULT DRIVER=PARADOX", "ENABLE BCD=FALSE") and opens it.
void OpenProgDatabase();
// Frees ProgDatabase (program end).
void CloseProgDatabase();

// When either database cannot be opened the opener shows
// "Got Error: " + message + ".   Can not find DB.  Program will terminate."
// and ends the program with exit status 1; the global stays unset.
std::string CanNotFindDbMessage(const std::string &error);
// Ends the program because its data cannot be reached: that message (for this
// error) on standard error and through the Dialogs service, then exit status 1.
[[noreturn]] void TerminateWithoutDatabase(const std::string &error);
