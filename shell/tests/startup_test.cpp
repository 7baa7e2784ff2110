#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "foundation/settings.h"
#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "models/sam5100/model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/ui/help.h"
#include "shell/registration.h"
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
    shell::CloseDataFiles();
}

// The tests are built beside tillhost: the help it shows when started from
// the build tree (scripts/run.sh) is there.
TEST(Startup, TheHelpPagesStandBesideTheProgramInTheBuildTree)
{
    EXPECT_EQ(ui::helpFolder(), plat::programDir() + "/help");
    EXPECT_NE(ui::helpPage("Contents"), "");
}

// Everything a first start, a stored poll, a program send and a written
// setting leave under the root is its owner's alone, whatever the umask.
TEST(Startup, NothingUnderTheRootIsOpenToOthers)
{
    testsupport::TempRoot root;
    const mode_t previous = ::umask(022);
    shell::RegisterClasses();
    shell::PrepareDataFolders();
    OpenMachineFile();
    {
        std::unique_ptr<tEcrSam510037> model(CreateComponent<tEcrSam510037>(nullptr));
        const std::string folder = db::kDefaultDataPath + std::string("\\");
        // A poll: a block of fifteen empty records and an empty last block.
        TBlockFileData poll;
        for (const std::string &records : {std::string(120, '\0'), std::string()})
            poll.Blocks.push_back(std::string({'\x10', '\x02', '\0', char(poll.Blocks.size() + 1), '\0', '\0', '\0',
                                               '\0', '\0'}) +
                                  records + std::string("\x10\x03\x5A\xA5", 4));
        poll.Count = 2;
        WriteBlockFile(folder + "poll.dat", poll);
        model->FindRpt("tEcrRptSam5100Daily")->RptFlToTbl(folder + "poll.dat");
        // A program's transfer file, and a link's work file.
        model->FindPrg("tEcrPrgSam5100PLU")->PrgFlFromTbl(folder + "send.dat", true);
        TBlockFileWriter work(folder + "work.dat");
        work.Create();
        const std::uint8_t block[3] = {1, 2, 3};
        work.AddBlock(block, 3);
        work.Close();
        OpenSettings("History")->WriteInteger("InitRetry", 2);
    }
    shell::CloseDataFiles();
    ::umask(previous);

    std::vector<std::string> open;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root.path())) {
        struct stat st{};
        ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
        const mode_t expected = S_ISDIR(st.st_mode) ? 0700 : 0600;
        if ((st.st_mode & 0777) != expected)
            open.push_back(entry.path().string());
    }
    EXPECT_EQ(open, std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(
        root.host("Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Backup")));
}
