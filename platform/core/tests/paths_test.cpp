#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/cp1252.h"
#include "platform/core/exception.h"
#include "platform/core/ini_file.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "testsupport/temp_root.h"

using namespace plat;
namespace fs = std::filesystem;

TEST(Paths, DriveCIsTheRootAndExistingNamesMatchWithoutCase)
{
    testsupport::TempRoot root;
    fs::create_directories(root.host("Program Files/MERLOW SYSTEMS/Data"));
    std::ofstream(root.host("Program Files/MERLOW SYSTEMS/Data/AllPolls.DB")) << "x";
    EXPECT_EQ(hostPath("C:\\program files\\merlow systems\\DATA\\allpolls.db"),
              root.host("Program Files/MERLOW SYSTEMS/Data/AllPolls.DB"));
    EXPECT_EQ(hostPath("c:/Program Files/Merlow Systems/data/New Folder/x.txt"),
              root.host("Program Files/MERLOW SYSTEMS/Data/New Folder/x.txt"));
    EXPECT_EQ(hostPath("\\CommError.txt"), root.host("CommError.txt"));
    EXPECT_EQ(hostPath("D:\\x"), fs::path(root.path()).parent_path().string() + "/d/x");
    EXPECT_EQ(hostPath("/tmp/abc"), "/tmp/abc");
    EXPECT_TRUE(FileExists("C:\\PROGRAM FILES\\merlow systems\\data\\ALLPOLLS.DB"));
    EXPECT_TRUE(DirectoryExists("C:\\program files"));
}

TEST(Paths, EightBitNamesBecomeUtf8)
{
    testsupport::TempRoot root;
    EXPECT_EQ(hostPath("C:\\Caf\xE9.txt"), root.host("Caf\xC3\xA9.txt"));
}

TEST(Paths, FolderCreationRenameDelete)
{
    testsupport::TempRoot root;
    ASSERT_TRUE(ForceDirectories("C:\\A\\B\\C\\", 0700));
    struct stat st{};
    ASSERT_EQ(::stat(root.host("A/B/C").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(root.host("A/f.txt")) << "x";
    EXPECT_TRUE(RenameFile("C:\\a\\F.TXT", "C:\\A\\g.txt"));
    EXPECT_FALSE(RenameFile("C:\\A\\missing", "C:\\A\\h.txt"));
    EXPECT_TRUE(DeleteFile("C:\\A\\G.txt"));
    EXPECT_FALSE(FileExists("C:\\A\\g.txt"));
}

// A folder that cannot be made is reported with the reason its making
// failed for, not with that of a later look at it. The root user may write
// anywhere, so as root the attempt runs as nobody.
TEST(Paths, AFolderThatCannotBeMadeGivesTheSystemsReason)
{
    testsupport::TempRoot root;
    const fs::path above = fs::path(root.path()).parent_path();
    fs::create_directories(root.host("Locked"));
    ::chmod(above.c_str(), 0755);
    ::chmod(root.path().c_str(), 0755);
    ::chmod(root.host("Locked").c_str(), 0555);
    const bool asRoot = ::geteuid() == 0;
    std::string message;
    if (asRoot) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    try {
        MakeDirectories("C:\\Locked\\Windows\\Sub", 0700);
    } catch (const Exception &e) {
        message = e.what();
    }
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ::chmod(root.host("Locked").c_str(), 0700);
    EXPECT_EQ(message, "Cannot create the folder " + eightBitText(root.host("Locked/Windows")) + ": Permission denied");
}

TEST(Paths, TextHelpers)
{
    EXPECT_EQ(ExtractFilePath("C:\\a\\b.txt"), "C:\\a\\");
    EXPECT_EQ(ExtractFileName("C:\\a\\b.txt"), "b.txt");
    EXPECT_EQ(ExtractFileExt("C:\\a.b\\c.DB"), ".DB");
    EXPECT_EQ(ExtractFileExt("C:\\a.b\\c"), "");
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\c", ".mem"), "C:\\a.b\\c.mem");
    EXPECT_EQ(ChangeFileExt("x.db", ".mem"), "x.mem");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\a"), "C:\\a\\");
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\a\\"), "C:\\a");
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\"), "C:\\");
}

TEST(OwnerOnlyFile, IsWrittenWithMode0600)
{
    testsupport::TempRoot root;
    std::ofstream(root.host("secret.txt")) << "old";
    ::chmod(root.host("secret.txt").c_str(), 0644);
    WriteOwnerOnlyFile("C:\\secret.txt", "clerk 1234");
    struct stat st{};
    ASSERT_EQ(::stat(root.host("secret.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(root.host("secret.txt"));
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "clerk 1234");
}

// A host path is taken as it stands: an existing name of another case is
// another file, only a "\" still separates.
TEST(Paths, HostPathsAreNeverMatchedWithoutCase)
{
    testsupport::TempRoot root;
    fs::create_directories(root.host("Folder"));
    std::ofstream(root.host("Folder/CaseTarget.txt")) << "x";
    // The root's folder name is not ASCII: a system path names it in 8-bit text.
    std::string folder;
    ASSERT_TRUE(utf8ToCp1252(root.host("Folder"), folder));
    EXPECT_EQ(hostPath(folder + "/casetarget.TXT"), root.host("Folder/casetarget.TXT"));
    EXPECT_EQ(hostPath(folder + "\\casetarget.TXT"), root.host("Folder/casetarget.TXT"));
    EXPECT_EQ(hostPath("C:\\folder\\casetarget.TXT"), root.host("Folder/CaseTarget.txt"));
}

// One run lists a folder once: a file made behind its back under another case
// is not seen, a file the run reports as made is.
TEST(Paths, FolderNamesListAFolderOnceAndKeepTheRunsOwnFiles)
{
    testsupport::TempRoot root;
    fs::create_directories(root.host("Out"));
    std::ofstream(root.host("Out/Old.TXT")) << "x";
    FolderNames names;
    EXPECT_EQ(names.hostPath("C:\\out\\old.txt"), root.host("Out/Old.TXT"));
    EXPECT_EQ(names.hostPath("C:\\out\\new.txt"), root.host("Out/new.txt"));

    std::ofstream(root.host("Out/Other.TXT")) << "x";
    EXPECT_EQ(names.hostPath("C:\\out\\other.txt"), root.host("Out/other.txt"));
    EXPECT_EQ(hostPath("C:\\out\\other.txt"), root.host("Out/Other.TXT"));

    std::ofstream(root.host("Out/Made.txt")) << "x";
    names.Added(root.host("Out/Made.txt"));
    EXPECT_EQ(names.hostPath("C:\\OUT\\MADE.TXT"), root.host("Out/Made.txt"));
}

// Host paths (the root is one) are taken as they stand, whatever letters the
// root's folder name holds; the same places named as system paths are found
// through the root.
class HostPaths : public ::testing::TestWithParam<testsupport::RootFolder> {};

TEST_P(HostPaths, AreNeverReadAsEightBitTextAgain)
{
    testsupport::TempRoot root(GetParam());
    EXPECT_TRUE(HostDirectoryExists(root.path()));
    EXPECT_TRUE(DirectoryExists("C:\\"));
    EXPECT_FALSE(HostFileExists(root.path()));

    ASSERT_TRUE(ForceHostDirectories(root.host("Data/Program Data"), 0700));
    struct stat st{};
    ASSERT_EQ(::stat(root.host("Data/Program Data").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(DirectoryExists("C:\\DATA\\program data"));
    EXPECT_EQ(hostPath("C:\\data\\PROGRAM DATA\\x.txt"), root.host("Data/Program Data/x.txt"));

    std::ofstream(root.host("Data/Program Data/x.txt")) << "x";
    EXPECT_TRUE(HostFileExists(root.host("Data/Program Data/x.txt")));
    EXPECT_TRUE(FileExists("C:\\Data\\Program Data\\X.TXT"));
    EXPECT_TRUE(ForceDirectories("C:\\Data\\Program Data\\"));
    EXPECT_FALSE(ForceHostDirectories(root.host("Data/Program Data/x.txt/below")));
}

// A file named by a host path is opened where that path points, written for
// its owner only, and shown to the user in the letters of its folder's name.
TEST_P(HostPaths, NameFilesThroughFilePathAsTheyStand)
{
    testsupport::TempRoot root(GetParam());
    const std::string folder = root.host("Data");
    ASSERT_TRUE(ForceHostDirectories(folder));
    const FilePath ini = FilePath::Host(folder + "/x.ini");
    EXPECT_TRUE(ini.IsHost());
    EXPECT_EQ(ini.HostText(), folder + "/x.ini");
    IniFile(ini).WriteString("Section", "Key", "value");
    EXPECT_TRUE(HostFileExists(folder + "/x.ini"));
    EXPECT_EQ(IniFile("C:\\Data\\X.INI").ReadString("Section", "Key", ""), "value");
    EXPECT_EQ(IniFile(ini).FileName(), ini);

    WriteOwnerOnlyFile(FilePath::Host(folder + "/secret.txt"), "clerk 1234");
    struct stat st{};
    ASSERT_EQ(::stat((folder + "/secret.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const QString shown = QString::fromStdString(folder + "/secret.txt");
    EXPECT_EQ(FilePath::Host(folder + "/secret.txt").Shown(), shown);
    EXPECT_EQ(FilePath("C:\\data\\SECRET.TXT").Shown(), shown);
    EXPECT_EQ(ShownPath(FilePath::Host(folder + "/secret.txt")), eightBitText(folder + "/secret.txt"));
    EXPECT_EQ(ShownPath("C:\\data\\SECRET.TXT"), eightBitText(folder + "/secret.txt"));
}

INSTANTIATE_TEST_SUITE_P(Roots, HostPaths, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });
