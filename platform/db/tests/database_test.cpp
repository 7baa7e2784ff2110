/*
 * Checks how a database name is turned into a folder and how long a transaction on that folder
 * lasts. Tables reach their files through a Database object, an alias or a plain directory path,
 * and a failed lookup shows up as an engine error on Open. The last test ties a database name to
 * its session and to the life of its Database object, then shows two objects on one folder seeing
 * the same transaction.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table_files.h"
#include "platform/db/tests/db_fixture.h"

using namespace db;

TEST_F(DbTest, TablesFindTheirFolderByNamedDatabaseAliasOrDirectory)
{
    plat::ForceDirectories("C:\\Data\\Program Data", 0700);
    AddStandardAlias(kDataAlias, kDir);
    Database prog("ProgDatabase");
    prog.SetDriverName("STANDARD");
    // The alias must exist by now, as its path is read here: "C:\Data" plus "\Program Data" gives
    // the folder expected below.
    prog.Params() = {"PATH=" + GetAliasPath(kDataAlias) + "\\Program Data", "DEFAULT DRIVER=PARADOX", "ENABLE BCD=FALSE"};
    prog.Open();
    EXPECT_EQ(prog.Directory(), "C:\\Data\\Program Data");
    EXPECT_EQ(prog.DefaultTableType(), ttParadox);

    Table plu;
    // Spelled in lower case on purpose: the name still has to find "ProgDatabase".
    plu.SetDatabaseName("progdatabase");
    plu.SetTableName("Default.tEcrPrgSam5100PLU");
    plu.SetTableType(ttParadox);
    plu.FieldDefs().Add("PLU Number", ftInteger);
    plu.IndexDefs().Add("", "PLU Number", ixPrimary);
    EXPECT_FALSE(plu.Exists());
    plu.CreateTable();
    // The dot inside the table name does not count as an extension, so ".DB" is still appended.
    EXPECT_EQ(plu.TableFileName(), "C:\\Data\\Program Data\\Default.tEcrPrgSam5100PLU.DB");
    EXPECT_TRUE(plat::FileExists("C:\\Data\\Program Data\\default.tecrprgsam5100plu.db"));
    plu.Open();
    EXPECT_EQ(plu.FieldDefs()[0].Name, "PLU Number");
    plu.Close();

    Table viaAlias;
    viaAlias.SetDatabaseName(kDataAlias);
    viaAlias.SetTableName("AllPolls");
    EXPECT_EQ(viaAlias.TableFileName(), "C:\\Data\\AllPolls.DB");
    Table viaDirectory;
    viaDirectory.SetDatabaseName("C:\\Data\\Program Data");
    viaDirectory.SetTableName("Default.tEcrPrgSam5100PLU");
    viaDirectory.Open();
    EXPECT_TRUE(viaDirectory.Active());

    AddStandardAlias("DBASE_DATA", kDir, "DBASE");
    // No table type is set, so both the type and the ".DBF" extension come from the alias's
    // driver.
    Table dbase;
    dbase.SetDatabaseName("DBASE_DATA");
    dbase.SetTableName("Machine");
    EXPECT_EQ(dbase.EffectiveTableType(), ttDBase);
    EXPECT_EQ(dbase.TableFileName(), "C:\\Data\\Machine.DBF");

    Table nowhere;
    nowhere.SetDatabaseName("NoSuchAliasOrFolder");
    nowhere.SetTableName("X");
    // Setting an unknown name raises nothing; the error comes from Open.
    EXPECT_EQ(engineCode([&] { nowhere.Open(); }), err::kUnknownDatabase);
}

// A database whose folder is missing is named where the folder would be on the host.
TEST_F(DbTest, ADatabaseWhoseFolderIsMissingNamesItsHostPath)
{
    Database gone("Gone");
    gone.Params() = {std::string("PATH=") + kDir + "\\Gone"};
    try {
        gone.Open();
        ADD_FAILURE() << "opened a missing folder";
    } catch (const EDBEngineError &e) {
        EXPECT_EQ(e.ErrorCode(), err::kUnknownDatabase);
        EXPECT_NE(e.Message().find("Path: " + plat::ShownPath(std::string(kDir) + "\\Gone")), std::string::npos)
            << e.Message();
    }
}

TEST_F(DbTest, SessionsNameDatabasesAndATransactionBelongsToItsDatabase)
{
    Session &temp = OpenSession("TempSession");
    {
        // The inner scope destroys d before the next lookup, which must then find nothing. d is
        // never opened, so naming it is enough to register it.
        Database d;
        d.SetSessionName("TempSession");
        d.SetDatabaseName("Scratch");
        d.Params() = {std::string("PATH=") + kDir};
        EXPECT_EQ(temp.FindDatabase("scratch"), &d);
        EXPECT_EQ(Database::ResolveDirectory("Scratch", "TempSession"), kDir);
    }
    EXPECT_EQ(temp.FindDatabase("Scratch"), nullptr);
    CloseSession("TempSession");
    EXPECT_EQ(FindSession("TempSession"), nullptr);
    EXPECT_EQ(FindSession("default"), &DefaultSession());

    makeTable("T", {"Id:I"}, {"=Id:P"});
    Database owner{std::string(kDir)};
    owner.StartTransaction();
    Table t;
    // The table is opened by folder, not through owner, yet its rows fall under owner's
    // transaction.
    open(t, "T");
    add(t, {{"Id", 1}});
    {
        Database other{std::string(kDir)};
        other.Open();
        EXPECT_TRUE(other.InTransaction());   // the folder's transaction
    }                                         // closing it leaves the transaction alone
    EXPECT_TRUE(owner.InTransaction());
    owner.Commit();
    EXPECT_EQ(t.RecordCount(), 1);
    owner.StartTransaction();
    add(t, {{"Id", 2}});
    owner.Close();                            // its own transaction ends with it
    // Id 1 was committed and Id 2 was rolled back by the close, so the still open table counts one
    // row.
    EXPECT_EQ(t.RecordCount(), 1);
}
