/*
 * Runs the alias functions inside a temporary root: looking up an unknown name, creating the data
 * alias with its folder, and changing one parameter of an alias. Every test makes its own TempRoot
 * first and then sets up the aliases it needs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/errors.h"
#include "testsupport/temp_root.h"

using namespace db;

TEST(Aliases, UnknownAliasRaisesTheEngineError)
{
    testsupport::TempRoot root;
    // Caught by hand because the engine code is checked as well as the exception type.
    try {
        GetAliasPath("NoSuchAlias");
        FAIL() << "no error";
    } catch (const EDBEngineError &e) {
        EXPECT_EQ(e.ErrorCode(), err::kUnknownDatabase);
    }
    EXPECT_FALSE(AliasExists("NoSuchAlias"));
}

TEST(Aliases, FirstStartCreatesTheDataAliasAndAnOwnerOnlyFolder)
{
    testsupport::TempRoot root;
    ASSERT_FALSE(AliasExists(kDataAlias));
    EXPECT_EQ(EnsureDataAlias(), kDefaultDataPath);
    EXPECT_EQ(GetAliasPath("korvel_samsung_data"), kDefaultDataPath);
    EXPECT_EQ(GetAliasDriver(kDataAlias), "PARADOX");
    ASSERT_TRUE(plat::DirectoryExists(kDefaultDataPath));
    struct stat st{};
    ASSERT_EQ(::stat(plat::hostPath(kDefaultDataPath).c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits; 0700 leaves group and others
    // without access.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // An alias the installer moved elsewhere is kept.
    AddStandardAlias(kDataAlias, "C:\\Data\\Elsewhere");
    // A second call returns the changed path instead of resetting it, and creates the folder
    // there.
    EXPECT_EQ(EnsureDataAlias(), "C:\\Data\\Elsewhere");
    EXPECT_TRUE(plat::DirectoryExists("C:\\Data\\Elsewhere"));
    const auto params = GetAliasParams(kDataAlias);
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0], "TYPE=STANDARD");
    EXPECT_EQ(params[1], "PATH=C:\\Data\\Elsewhere");

    DeleteAlias(kDataAlias);
    EXPECT_FALSE(AliasExists(kDataAlias));
}

TEST(Aliases, ModifyChangesTheNamedParameterAndKeepsTheRest)
{
    testsupport::TempRoot root;
    plat::ForceDirectories("C:\\Windows");
    {
        // The block destroys the writer before ModifyAlias works on the same file.
        plat::IniFile ini(AliasFileName());
        ini.WriteString("KORVEL DATA", "TYPE", "STANDARD");
        ini.WriteString("KORVEL DATA", "Path", "C:\\Korvel Data");
        ini.WriteString("KORVEL DATA", "DEFAULT DRIVER", "PARADOX");
        ini.WriteString("KORVEL DATA", "ENABLE BCD", "FALSE");
    }
    // PATH matches the key stored as Path; the stored spelling, the order of the keys and the
    // other values stay.
    ModifyAlias("KORVEL DATA", {"PATH=D:\\Data\\Korvel_QB_DATA"});
    EXPECT_EQ(GetAliasParams("KORVEL DATA"),
              (std::vector<std::string>{"TYPE=STANDARD", "Path=D:\\Data\\Korvel_QB_DATA", "DEFAULT DRIVER=PARADOX",
                                        "ENABLE BCD=FALSE"}));
    // An unknown alias is refused, not created.
    try {
        ModifyAlias("Korvel_SAMSUNG_DATA", {"PATH=C:\\x"});
        FAIL() << "an unknown alias was modified";
    } catch (const EDBEngineError &e) {
        EXPECT_EQ(e.ErrorCode(), err::kUnknownDatabase);
    }
}
