/*
 * Resolves database settings to one folder of table files and, while open, holds that folder's
 * shared Store. The helpers for file names, listings and default drivers all build on the same
 * resolution: closed, the folder is worked out on each call; open, the stored one is used.
 * Registration with a session runs alongside, so the static lookups can turn a name into a
 * Database or a folder. Transactions are handed to the Store, which remembers the Database that
 * began one.
 */
#include "platform/db/database.h"

#include <filesystem>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/store.h"
#include "platform/db/table_files.h"

namespace db {
// A name that already carries an extension keeps it, even against the type: "Polls.dbf" with
// ttParadox stays as it is. "Polls" becomes "Polls.DBF" for ttDBase and "Polls.DB" for every other
// type.
std::string TableFileNameFor(std::string_view tableName, TableType type)
{
    if (plat::endsWithNoCase(tableName, ".db") || plat::endsWithNoCase(tableName, ".dbf")) return std::string(tableName);
    return std::string(tableName) + (type == ttDBase ? ".DBF" : ".DB");
}

Database::Database() = default;

Database::Database(std::string databaseName) { SetDatabaseName(std::move(databaseName)); }

Database::~Database()
{
    // Closing comes first so that a transaction still owned by this object is rolled back while
    // its address identifies a live owner.
    Close();
    if (Session *s = FindSession(sessionName_)) s->removeDatabase(this);
}

void Database::SetDatabaseName(std::string name)
{
    // Unregistered before the name changes and registered again after it, so the session holds no
    // entry under the old name. An empty name stays unregistered.
    if (Session *s = FindSession(sessionName_)) s->removeDatabase(this);
    databaseName_ = std::move(name);
    if (!databaseName_.empty()) OpenSession(sessionName_).addDatabase(this);
}

void Database::SetSessionName(std::string name)
{
    // The removal has to look up the old session, so it precedes the assignment.
    if (Session *s = FindSession(sessionName_)) s->removeDatabase(this);
    sessionName_ = std::move(name);
    if (!databaseName_.empty()) OpenSession(sessionName_).addDatabase(this);
}

std::string Database::Param(std::string_view name) const
{
    // The first matching line wins and is split at its first '=', so "PATH=a=b" gives "a=b". A
    // missing parameter and an empty value both give an empty string.
    for (const std::string &p : params_) {
        const size_t eq = p.find('=');
        if (eq != std::string::npos && plat::sameTextNoCase(std::string_view(p).substr(0, eq), name))
            return p.substr(eq + 1);
    }
    return {};
}

// Only the last candidate is tested for existence here; a PATH or alias folder is returned
// unchecked, and Open tests it.
std::string Database::resolveOwnDirectory() const
{
    const std::string path = Param("PATH");
    if (!path.empty()) return path;
    if (!aliasName_.empty()) return GetAliasPath(aliasName_);
    if (!databaseName_.empty() && AliasExists(databaseName_)) return GetAliasPath(databaseName_);
    if (!databaseName_.empty() && plat::DirectoryExists(databaseName_)) return databaseName_;
    RaiseEngineError(err::kUnknownDatabase, "Database: " + databaseName_);
}

void Database::Open()
{
    if (store_) return;
    const std::string dir = resolveOwnDirectory();
    if (!plat::DirectoryExists(dir)) RaiseEngineError(err::kUnknownDatabase, "Path: " + plat::ShownPath(dir));
    // From here the folder is fixed: later changes to the settings have no effect on Directory()
    // until the database is closed and opened again.
    store_ = Store::forDirectory(plat::hostPath(dir));
    directory_ = dir;
}

void Database::Close()
{
    if (!store_) return;
    // A transaction this database started ends with it.
    if (store_->transactionOwner() == this) store_->rollback();
    store_.reset();
}

std::string Database::Directory() const { return store_ ? directory_ : resolveOwnDirectory(); }

// Tries the parameter, then the alias, then the database name as an alias, and falls back to
// PARADOX. Upper case matters because DefaultTableType compares with "DBASE" exactly.
std::string Database::DefaultDriver() const
{
    std::string driver = Param("DEFAULT DRIVER");
    if (driver.empty() && !aliasName_.empty() && AliasExists(aliasName_)) driver = GetAliasDriver(aliasName_);
    if (driver.empty() && AliasExists(databaseName_)) driver = GetAliasDriver(databaseName_);
    return driver.empty() ? "PARADOX" : plat::upperCase(driver);
}

TableType Database::DefaultTableType() const { return DefaultDriver() == "DBASE" ? ttDBase : ttParadox; }

void Database::StartTransaction()
{
    Open();
    store_->begin(this);
}

void Database::Commit()
{
    // A closed database cannot have a transaction of its own, so this reports the same error as
    // having none active.
    if (!store_) RaiseEngineError(err::kNoActiveTransaction);
    store_->commit();
}

void Database::Rollback()
{
    if (!store_) RaiseEngineError(err::kNoActiveTransaction);
    store_->rollback();
}

bool Database::InTransaction() const { return store_ && store_->inTransaction(); }

std::string Database::TableFileName(std::string_view tableName, TableType type) const
{
    return plat::IncludeTrailingBackslash(Directory()) +
           TableFileNameFor(tableName, type == ttDefault ? DefaultTableType() : type);
}

bool Database::TableExists(std::string_view tableName, TableType type) const
{
    return plat::FileExists(TableFileName(tableName, type));
}

std::vector<std::string> Database::GetTableNames() const
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads end the listing at a folder that cannot be read instead of
    // throwing; names found so far are still returned.
    for (std::filesystem::directory_iterator it(plat::hostPath(Directory()), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !it->is_regular_file(ec)) continue;
        if (plat::endsWithNoCase(name, ".db") || plat::endsWithNoCase(name, ".dbf")) {
            std::string out;
            // A file whose name has no form in code page 1252 is left out, since callers get names
            // in that encoding.
            if (plat::utf8ToCp1252(name, out)) names.push_back(out);
        }
    }
    return names;
}

Database *Database::FindNamed(std::string_view databaseName, std::string_view sessionName)
{
    if (databaseName.empty()) return nullptr;
    // The caller's session takes precedence, so a name used in two sessions resolves to the
    // caller's own; the other sessions are searched only after that.
    if (Session *s = FindSession(sessionName))
        if (Database *d = s->FindDatabase(databaseName)) return d;
    for (Session *s : AllSessions())
        if (Database *d = s->FindDatabase(databaseName)) return d;
    return nullptr;
}

std::string Database::ResolveDirectory(std::string_view databaseName, std::string_view sessionName)
{
    if (Database *d = FindNamed(databaseName, sessionName)) return d->Directory();
    if (!databaseName.empty() && AliasExists(databaseName)) return GetAliasPath(databaseName);
    if (!databaseName.empty() && plat::DirectoryExists(databaseName)) return std::string(databaseName);
    RaiseEngineError(err::kUnknownDatabase, "Database: " + std::string(databaseName));
}

} // namespace db
