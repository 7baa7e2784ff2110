#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/leftover_files.h"
#include "platform/core/owner_only_file.h"
#include "testsupport/ended_process.h"
#include "testsupport/temp_root.h"

namespace fs = std::filesystem;

TEST(LeftoverFiles, TheProcessIdIsAllOfTheDigitsBetweenStemAndSuffix)
{
    const struct {
        const char *name;
        std::optional<pid_t> pid;
    } cases[] = {
        {".x.DB.new4711", 4711},
        {".x.DB.new4711-journal", std::nullopt},   // another suffix
        {".x.DB.new", std::nullopt},
        {".x.DB.new0", std::nullopt},              // 0 would ask about the own process group
        {".x.DB.new-1", std::nullopt},
        {".x.DB.new12a", std::nullopt},
        {".x.DB.new1234567890", std::nullopt},     // past any process id
        {".y.DB.new12", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::ProcessIdIn(c.name, ".x.DB.new", ""), c.pid);
    }
    EXPECT_EQ(plat::ProcessIdIn(".x.DB.new4711-journal", ".x.DB.new", "-journal"), 4711);
}

TEST(LeftoverFiles, OnlyPlainFilesOfEndedProcessesGo)
{
    testsupport::TempRoot root;
    const std::string dir = root.host("d");
    fs::create_directories(dir);
    const auto left = [&](pid_t pid) { return dir + "/left." + std::to_string(pid); };
    const pid_t file = testsupport::EndedProcessId(), folder = testsupport::EndedProcessId(),
                link = testsupport::EndedProcessId();
    std::ofstream(left(file)) << "x";
    std::ofstream(left(::getpid())) << "x";
    std::ofstream(dir + "/target") << "kept";
    fs::create_directory(left(folder));
    fs::create_symlink(dir + "/target", left(link));

    plat::RemoveFilesOfGoneProcesses(dir, [](const std::string &name) { return plat::ProcessIdIn(name, "left.", ""); });
    EXPECT_FALSE(fs::exists(left(file)));
    EXPECT_TRUE(fs::exists(left(::getpid())));
    EXPECT_TRUE(fs::is_directory(left(folder)));
    EXPECT_TRUE(fs::is_symlink(left(link)));
    EXPECT_TRUE(fs::exists(dir + "/target"));
}

// The temporary files of owner-only writes killed before their rename go in
// every folder under the given one, when their process is gone; a running
// process's, files of other names, and what lies behind a link stay.
TEST(LeftoverFiles, OwnerOnlyWriteTemporariesOfEndedProcessesGoInEveryFolder)
{
    testsupport::TempRoot root;
    testsupport::TempRoot outside;
    const pid_t gone = testsupport::EndedProcessId();
    const std::string goneTmp = ".tmp" + std::to_string(gone), liveTmp = ".tmp" + std::to_string(::getpid());
    fs::create_directories(root.host("Windows"));
    fs::create_directories(root.host("Data/Program Data/TextBkup"));
    fs::create_directories(outside.host("elsewhere"));
    fs::create_directory_symlink(outside.host("elsewhere"), root.host("Data/linked"));
    const struct {
        std::string file;
        bool goes;
    } files[] = {
        {root.host("CommError.txt" + goneTmp), true},
        {root.host("Windows/Registry.ini" + goneTmp), true},
        {root.host("Windows/Registry.ini" + liveTmp), false},
        {root.host("Windows/Registry.ini"), false},
        {root.host("Data/calendar.txt" + goneTmp), true},
        {root.host("Data/Program Data/TextBkup/Plu.txt" + goneTmp), true},
        {root.host("Data/Program Data/TextBkup/Plu.txt" + liveTmp), false},
        {root.host("Data" + goneTmp), false},          // a folder of that name
        {root.host("Data/" + goneTmp), false},         // no file's name before it
        {root.host("Data/calendar.txt.tmp"), false},
        {root.host("Data/calendar.txt.tmp" + std::to_string(gone) + "x"), false},
        {root.host("Data/calendar.txt.bak" + std::to_string(gone)), false},
        {outside.host("elsewhere/calendar.txt" + goneTmp), false},
    };
    for (const auto &f : files) {
        if (f.file == root.host("Data" + goneTmp))
            fs::create_directory(f.file);
        else
            std::ofstream(f.file) << "x";
    }

    plat::RemoveLeftOverOwnerOnlyFiles(root.path());
    for (const auto &f : files)
        EXPECT_EQ(fs::exists(f.file), !f.goes) << f.file;
}
