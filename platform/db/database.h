#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/definitions.h"

namespace db {

class Store;

// A database: a directory of table files, reached by alias, by a named
// database with parameters ("PATH=...", "DEFAULT DRIVER=PARADOX"), or by the
// directory itself. A named database registers its DatabaseName with its
// session so that tables and queries can name it.
//
// Transactions span every table of the directory used in this process (all
// databases on one directory share one connection): a transaction's changes
// to several table files are committed all together or not at all, also when
// the process dies in the middle.
class Database {
public:
    Database();
    explicit Database(std::string databaseName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Settings, taken when the database is opened.
    const std::string &DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    const std::string &AliasName() const { return aliasName_; }
    void SetAliasName(std::string alias) { aliasName_ = std::move(alias); }
    const std::string &DriverName() const { return driverName_; }
    void SetDriverName(std::string driver) { driverName_ = std::move(driver); }
    // "NAME=VALUE" lines: PATH, DEFAULT DRIVER, ENABLE BCD, SERVER NAME, ...
    std::vector<std::string> &Params() { return params_; }
    const std::vector<std::string> &Params() const { return params_; }
    std::string Param(std::string_view name) const;
    const std::string &SessionName() const { return sessionName_; }
    void SetSessionName(std::string name);

    // Opening resolves the directory: PATH parameter, else the alias, else the
    // database name as alias, else the database name as a directory.
    // EDBEngineError kUnknownDatabase when none of them gives a directory that exists.
    void Open();
    // Closing rolls back a transaction this database started.
    void Close();
    bool Connected() const { return store_ != nullptr; }

    // The database's folder as a system path (resolved on Open, or now when closed).
    std::string Directory() const;
    // "STANDARD" for directory databases.
    std::string DatabaseType() const { return "STANDARD"; }
    // The default driver of the database: "PARADOX" or "DBASE".
    std::string DefaultDriver() const;
    TableType DefaultTableType() const;

    void StartTransaction();   // kActiveTransaction when one is running on the directory
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Table files of the database (table names as the engine takes them: "AllPolls"
    // or "AllPolls.DB"; files are found without regard to case).
    std::string TableFileName(std::string_view tableName, TableType type = ttDefault) const;
    bool TableExists(std::string_view tableName, TableType type = ttDefault) const;
    std::vector<std::string> GetTableNames() const;   // file names of the table files

    // Resolves a database name (named database of any session, alias, or directory)
    // to its directory; EDBEngineError kUnknownDatabase when none fits.
    static std::string ResolveDirectory(std::string_view databaseName, std::string_view sessionName = {});
    // The open named database of that name, or nullptr.
    static Database *FindNamed(std::string_view databaseName, std::string_view sessionName = {});

    // Engine internals.
    std::shared_ptr<Store> store() const { return store_; }

private:
    std::string resolveOwnDirectory() const;

    std::string databaseName_;
    std::string aliasName_;
    std::string driverName_ = "STANDARD";
    std::string sessionName_ = "Default";
    std::vector<std::string> params_;
    std::string directory_;
    std::shared_ptr<Store> store_;
};

} // namespace db
