/*
 * Opens, shares and closes the two process-wide databases. Each opener sets its global only after
 * Open succeeds, so a non-null pointer means an opened database; a standard exception before that
 * ends the program. Object files are opened after OpenObjectDatabase, and the user count they keep
 * decides when CloseObjectDatabase really closes.
 */
#include "foundation/global_values.h"

#include <cstdlib>
#include <iostream>

#include "foundation/bde_odb_driver.h"
#include "foundation/object_database.h"
#include "foundation/object_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

db::Database *ProgDatabase = nullptr;
TObjectDatabase *ObjectDatabase = nullptr;
std::int32_t ObjectDatabaseUsers = 0;

void TerminateWithoutDatabase(const std::string &error)
{
    // The error may name host paths in UTF-8 among its 8-bit text.
    const std::string message = plat::eightBitTextToUtf8(CanNotFindDbMessage(error));
    std::cerr << "tillhost: " << message << std::endl;
    plat::dialogs().MessageText(QString::fromStdString(message), plat::MsgDlgType::Error, plat::mbOK);
    std::exit(EXIT_FAILURE);
}

std::string CanNotFindDbMessage(const std::string &error)
{
    return "Got Error: " + error + ".   Can not find DB.  Program will terminate.";
}

std::string GetAliasName() { return DataAlias; }

void OpenObjectDatabase()
{
    if (ObjectDatabase)
        return;
    // The driver must be registered before FindOdbDriver looks it up by name.
    RegisterBdeOdbDriver();
    try {
        auto database = std::make_unique<TObjectDatabase>(FindOdbDriver("BDE"), DataAlias);
        database->Open("", "", "");
        // Until this release the unique_ptr owns the database, so a failed Open frees it before
        // the handler runs.
        ObjectDatabase = database.release();
    } catch (const std::exception &e) {
        TerminateWithoutDatabase(e.what());
    }
}

void OpenObjectFile(TObjectFile &File)
{
    try {
        File.Open();
    } catch (const db::EDBEngineError &e) {
        // The last entry of the error list decides, or the exception's own code when the list is
        // empty.
        const int code = e.Errors().empty() ? e.ErrorCode() : e.Errors().back().code;
        // Only a missing table or file leads to creation; other errors go on to the caller, so
        // existing data is not replaced.
        if (code != db::err::kNoSuchTable && code != db::err::kNoSuchFile)
            throw;
        File.CreateFile();
        File.Open();
    }
    // Reached only when the file is open, so a failed opening is not counted.
    ++ObjectDatabaseUsers;
}

void CloseObjectFile(TObjectFile &File)
{
    File.Close();
    --ObjectDatabaseUsers;
    CloseObjectDatabase();
}

void CloseObjectDatabase()
{
    if (ObjectDatabaseUsers > 0 || !ObjectDatabase)
        return;
    std::unique_ptr<TObjectDatabase> database(ObjectDatabase);
    // The global is unset before Close, so it does not dangle if Close throws; the unique_ptr
    // frees the database either way.
    ObjectDatabase = nullptr;
    database->Close();
}

void OpenProgDatabase()
{
    if (ProgDatabase)
        return;
    try {
        // The program tables' folder is made on first use, private to the
        // user (it holds clerk codes).
        const std::string folder = db::GetAliasPath(DataAlias) + "\\Program Data";
        // The folder has to exist before a database whose PATH points to it is opened.
        plat::MakeDirectories(folder);
        auto database = std::make_unique<db::Database>();
        database->SetDatabaseName(ProgDatabaseName);
        database->SetDriverName("STANDARD");
        database->Params() = {
            "PATH=" + folder,
            "DEFAULT DRIVER=PARADOX",
            "ENABLE BCD=FALSE",
        };
        database->Open();
        ProgDatabase = database.release();
    } catch (const std::exception &e) {
        TerminateWithoutDatabase(e.what());
    }
}

void CloseProgDatabase()
{
    // Deleting null does nothing, so this may be called when the database was never opened.
    delete ProgDatabase;
    ProgDatabase = nullptr;
}
