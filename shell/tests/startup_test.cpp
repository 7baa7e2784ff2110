#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "shell/startup.h"
#include "testsupport/temp_root.h"

// A first start on an empty root creates the data alias at the installer's
// default folder, with the folder and its "Program Data" private to the user;
// a second start finds them and changes nothing.
TEST(Startup, FirstStartMakesTheDataAliasAndFolders)
{
    testsupport::TempRoot root;
    const std::string dataDir = shell::PrepareDataFolders();
    EXPECT_EQ(dataDir, db::kDefaultDataPath);
    EXPECT_EQ(db::GetAliasPath("Korvel_SAMSUNG_DATA"), db::kDefaultDataPath);
    const std::string host = root.host("Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA");
    for (const std::string &dir : {host, host + "/Program Data"}) {
        struct stat st{};
        ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << dir;
    }
    EXPECT_EQ(shell::PrepareDataFolders(), dataDir);
}
