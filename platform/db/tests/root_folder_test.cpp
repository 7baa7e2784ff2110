// Tables under a root whose folder name is not ASCII: a letter Windows-1252
// holds and one it cannot. The root is a host path in UTF-8 and is never read
// as 8-bit text again.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table_files.h"
#include "platform/db/tests/db_fixture.h"

using namespace db;
namespace fs = std::filesystem;

namespace {

// Runs each test once for every entry of testsupport::kRootFolders. Tables are named by their
// C:\Data path, while root_.host() gives the place on the real file system, so a path turned into
// the wrong bytes shows up as a missing file.
class RootFolderTables : public DbTest, public ::testing::WithParamInterface<testsupport::RootFolder> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() is already
    // valid here in the base class initializer.
    RootFolderTables() : DbTest(GetParam()) {}
};

TEST_P(RootFolderTables, TablesAreMadeCopiedRenamedAndDeletedUnderTheRoot)
{
    makeTable("Plu.DB", {"Code:I", "Name:S20"}, {"=Code:P"});
    ASSERT_TRUE(fs::is_regular_file(root_.host("Data/Plu.DB")));
    {
        Table t;
        open(t, "Plu.DB");
        // The byte E9 is one letter in Windows-1252 but no complete UTF-8 sequence. Row text keeps
        // its 8-bit form even though the root's path is UTF-8.
        add(t, {{"Code", 7}, {"Name", "Caf\xE9"}});
    }

    CopyTableFile("C:\\Data\\Plu.DB", "C:\\Data\\Copy.DB");
    RenameTableFile("C:\\Data\\Copy.DB", "C:\\Data\\Kept.DB");
    EXPECT_FALSE(TableFileExists("C:\\Data\\Copy.DB"));
    ASSERT_TRUE(fs::is_regular_file(root_.host("Data/Kept.DB")));
    Table kept;
    open(kept, "Kept.DB");
    EXPECT_EQ(column(kept, "Name"), std::vector<std::string>{"Caf\xE9"});
    kept.Close();

    CreateScratchTableFile("C:\\Data\\Scratch.DB", ReadTableDef("C:\\Data\\Plu.DB"));
    EXPECT_TRUE(TableFileExists("C:\\Data\\Scratch.DB"));
    DeleteTableFile("C:\\Data\\Scratch.DB");
    EXPECT_FALSE(fs::exists(root_.host("Data/Scratch.DB")));
    // No New.DB exists yet, so the check makes the table from the definition read out of Plu.DB.
    EXPECT_EQ(CheckTableStructure("C:\\Data\\New.DB", ReadTableDef("C:\\Data\\Plu.DB")), StructureOutcome::Created);
    EXPECT_TRUE(fs::is_regular_file(root_.host("Data/New.DB")));
}

TEST_P(RootFolderTables, AStoreKeepsAllItsRowsOrNone)
{
    makeTable("AllPolls.DB", {"Poll Id:I", "Report Name:S24"}, {"=Poll Id:P"});
    Database d{std::string(kDir)};
    Table polls;
    open(polls, "AllPolls.DB");
    d.StartTransaction();
    add(polls, {{"Poll Id", 1}, {"Report Name", "Financial"}});
    add(polls, {{"Poll Id", 2}, {"Report Name", "PLU"}});
    d.Commit();

    d.StartTransaction();
    add(polls, {{"Poll Id", 3}, {"Report Name", "Clerk"}});
    // Key 1 is already committed, so this row is refused. The rollback then takes back row 3 as
    // well, which had been accepted, and two rows remain.
    EXPECT_EQ(engineCode([&] { add(polls, {{"Poll Id", 1}, {"Report Name", "Again"}}); }), err::kKeyViolation);
    polls.Cancel();
    d.Rollback();
    EXPECT_EQ(polls.RecordCount(), 2);

    Query q;
    q.SetDatabaseName(kDir);
    q.SetSQL("SELECT \"Report Name\" FROM \"AllPolls.DB\" ORDER BY \"Poll Id\"");
    q.Open();
    EXPECT_EQ(column(q, "Report Name"), (std::vector<std::string>{"Financial", "PLU"}));
}

// GoogleTest allows only ASCII letters, digits and underscores in these suffixes, so the folder
// names themselves could not serve.
INSTANTIATE_TEST_SUITE_P(Roots, RootFolderTables, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

} // namespace
