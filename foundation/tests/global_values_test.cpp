/*
 * These tests cover the two program-wide databases, ProgDatabase and ObjectDatabase, which are
 * opened through functions and held in global pointers. Both need the data alias to lead to a
 * usable folder, and without one the open call ends the process. Opening again keeps the existing
 * object, and ObjectDatabaseUsers decides whether closing the object database takes effect. As all
 * this state is global, the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "foundation/global_values.h"
#include "foundation/object_database.h"
#include "foundation/tests/odb_test_support.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/database.h"
#include "testsupport/temp_root.h"

namespace {

class GlobalValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this style the child process starts the test program again and runs the test from its
        // beginning up to the death statement, instead of continuing from a fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        RegisterOdbTestItems();
    }

    void TearDown() override
    {
        // The count has to be zero first, because CloseObjectDatabase does nothing while users
        // remain. A test that stopped halfway would otherwise hand its open database to the next
        // one. The temporary root still exists here, as members are destroyed after TearDown.
        ObjectDatabaseUsers = 0;
        CloseObjectDatabase();
        CloseProgDatabase();
    }

    // The data alias on a folder of the test's root, with its "Program Data".
    void makeDataFolder()
    {
        plat::ForceDirectories("C:\\Data\\Program Data", 0700);
        db::AddStandardAlias(DataAlias, "C:\\Data");
    }

    testsupport::TempRoot root;
};

// A regular expression matched against what the dying process writes to stderr. The ".*" stands
// for the underlying error text, and the other dots are escaped to match literally.
constexpr const char *kFatalPattern = "Got Error: .*\\.   Can not find DB\\.  Program will terminate\\.";

TEST_F(GlobalValuesTest, NamesAndTheUserAbort)
{
    EXPECT_EQ(DataAlias, "Korvel_SAMSUNG_DATA");
    EXPECT_EQ(GetAliasName(), "Korvel_SAMSUNG_DATA");
    EXPECT_EQ(ProgDatabaseName, "ProgDatabase");
    EXPECT_STREQ(EUserAbort().what(), "User Abort");
    EXPECT_EQ(CanNotFindDbMessage("Oops"), "Got Error: Oops.   Can not find DB.  Program will terminate.");
}

TEST_F(GlobalValuesTest, ProgramDatabaseIsTheProgramDataFolderOfTheAlias)
{
    makeDataFolder();
    OpenProgDatabase();
    ASSERT_NE(ProgDatabase, nullptr);
    // Keeping the pointer shows that the second open reuses the object instead of replacing it.
    db::Database *first = ProgDatabase;
    OpenProgDatabase();
    EXPECT_EQ(ProgDatabase, first);
    EXPECT_EQ(ProgDatabase->DatabaseName(), "ProgDatabase");
    EXPECT_EQ(ProgDatabase->DriverName(), "STANDARD");
    EXPECT_EQ(ProgDatabase->Params(), (std::vector<std::string>{"PATH=" + db::GetAliasPath(DataAlias) +
                                                                   "\\Program Data",
                                                               "DEFAULT DRIVER=PARADOX", "ENABLE BCD=FALSE"}));
    EXPECT_TRUE(ProgDatabase->Connected());
    EXPECT_EQ(db::Database::ResolveDirectory("ProgDatabase"), "C:\\Data\\Program Data");
}

// Opening does not count as use; the callers change the counter themselves. With two users,
// closing at 2 and at 1 leaves the same object open, and closing at 0 destroys it and clears the
// pointer.
TEST_F(GlobalValuesTest, ObjectDatabaseLivesWhileItHasUsers)
{
    makeDataFolder();
    OpenObjectDatabase();
    ASSERT_NE(ObjectDatabase, nullptr);
    EXPECT_TRUE(ObjectDatabase->IsOpen());
    TObjectDatabase *first = ObjectDatabase;
    OpenObjectDatabase();
    EXPECT_EQ(ObjectDatabase, first);

    // The file object outlives its database here, so closing must also close the file and clear
    // its link to the database.
    auto file = std::make_unique<TTestItemFile>(*ObjectDatabase);
    file->CreateFile();
    file->Open();
    ++ObjectDatabaseUsers;
    ++ObjectDatabaseUsers;
    CloseObjectDatabase();
    EXPECT_EQ(ObjectDatabase, first);
    EXPECT_TRUE(file->IsOpen());

    --ObjectDatabaseUsers;
    CloseObjectDatabase();
    EXPECT_EQ(ObjectDatabase, first);
    --ObjectDatabaseUsers;
    CloseObjectDatabase();
    EXPECT_EQ(ObjectDatabase, nullptr);
    EXPECT_FALSE(file->IsOpen()); // closed with the database
    EXPECT_EQ(file->Database(), nullptr);

    OpenObjectDatabase();
    ASSERT_NE(ObjectDatabase, nullptr);
    // The file created earlier is still on disk, so a reopened database can open it without
    // creating it again.
    TTestItemFile again(*ObjectDatabase);
    again.Open();
    EXPECT_TRUE(again.IsEmpty());
}

// The exits happen in child processes, so the test goes on after each. The first two run before
// any alias exists; the third has an alias, but it names a plain file.
TEST_F(GlobalValuesTest, MissingDataEndsTheProgram)
{
    EXPECT_EXIT(OpenObjectDatabase(), ::testing::ExitedWithCode(1), kFatalPattern);
    EXPECT_EXIT(OpenProgDatabase(), ::testing::ExitedWithCode(1), kFatalPattern);
    // The alias names a file, where no "Program Data" can be made.
    std::ofstream(plat::hostPath("C:\\Data")) << "not a folder";
    db::AddStandardAlias(DataAlias, "C:\\Data");
    EXPECT_EXIT(OpenProgDatabase(), ::testing::ExitedWithCode(1), kFatalPattern);
}

// Only the alias's own folder exists, so opening has to create "Program Data" below it.
TEST_F(GlobalValuesTest, ProgramDataIsMadeOnFirstUse)
{
    plat::ForceDirectories("C:\\Data", 0700);
    db::AddStandardAlias(DataAlias, "C:\\Data");
    OpenProgDatabase();
    ASSERT_NE(ProgDatabase, nullptr);
    struct stat st{};
    ASSERT_EQ(::stat(plat::hostPath("C:\\Data\\Program Data").c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions, which must give access to
    // the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

} // namespace
