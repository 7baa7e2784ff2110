/*
 * Exercises the ini files and the registry kept on top of them against real files under a
 * temporary root, where a "C:\\" path stands for a host file. Files are seeded or created, changed
 * through IniFile, and then compared byte for byte or read back by a second object. What the
 * caller did not touch has to survive, names match in any case, and writers in several processes
 * must not lose each other's keys.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/exception.h"
#include "platform/core/ini_file.h"
#include "platform/core/registry.h"
#include "testsupport/temp_root.h"

using namespace plat;

namespace {

// Binary mode keeps the line ends as they are on disk, so the comparisons can tell "\r\n" from
// "\n". A file that cannot be opened gives an empty text.
std::string slurp(const std::string &host)
{
    std::ifstream in(host, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(IniFile, KeepsSpellingCommentsAndUnknownKeys)
{
    testsupport::TempRoot root;
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // IniFile opens the file.
    std::ofstream(root.host("ipsa626.cgr"), std::ios::binary)
        << "; settings\r\n[History]\r\nAppendCommErr=TRUE\r\nUnknown=kept\r\n\r\n[Reports]\r\nZero Skip=FALSE\r\n";
    {
        // The inner block ends this object before the file is compared; by then its writes must
        // have reached the disk.
        IniFile ini("C:\\IPSA626.CGR");
        EXPECT_TRUE(ini.ReadBool("history", "appendcommerr", false));
        EXPECT_FALSE(ini.ReadBool("Reports", "Zero Skip", true));
        EXPECT_EQ(ini.ReadString("Missing", "Key", "def"), "def");
        // Changing a key under another spelling must replace the value in place and keep the
        // file's own "AppendCommErr".
        ini.WriteBool("HISTORY", "APPENDCOMMERR", false);
        ini.WriteInteger("History", "InitRetry", 3);
        ini.WriteString("New Section", "Key", "a=b");
    }
    // The new InitRetry goes after the section's last key, ahead of the blank line that separates
    // it from [Reports]; a new section goes to the end after a blank line.
    EXPECT_EQ(slurp(root.host("ipsa626.cgr")),
              "; settings\r\n[History]\r\nAppendCommErr=FALSE\r\nUnknown=kept\r\nInitRetry=3\r\n\r\n"
              "[Reports]\r\nZero Skip=FALSE\r\n\r\n[New Section]\r\nKey=a=b\r\n");
    IniFile again("C:\\ipsa626.cgr");
    EXPECT_EQ(again.ReadInteger("History", "InitRetry", 0), 3);
    // Only the first "=" divides key from value, so "a=b" comes back whole.
    EXPECT_EQ(again.ReadString("New Section", "key", ""), "a=b");
    EXPECT_EQ(again.ReadSection("History"), (std::vector<std::string>{"AppendCommErr", "Unknown", "InitRetry"}));
}

TEST(IniFile, DeleteAndErase)
{
    testsupport::TempRoot root;
    {
        IniFile ini("C:\\x.ini");
        ini.WriteString("A", "k1", "1");
        ini.WriteString("A", "k2", "2");
        ini.WriteString("B", "k", "3");
        ini.DeleteKey("A", "K1");
        ini.EraseSection("b");
        EXPECT_FALSE(ini.SectionExists("B"));
    }
    IniFile ini("C:\\x.ini");
    // ReadSectionValues gives whole "key=value" lines, where ReadSection gives the names alone.
    EXPECT_EQ(ini.ReadSectionValues("A"), std::vector<std::string>{"k2=2"});
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"A"});
}

TEST(IniFile, AFileHoldingANulByteReadsAsEmptyAndIsNeverRewritten)
{
    testsupport::TempRoot root;
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full length; as a plain C string the text would end
    // at the NUL.
    const std::string bytes = "[History]\r\nInitRetry=7\r\n\0\xff\x01junk\nWaitTime=9"s;
    std::ofstream(root.host("DbAliases.ini"), std::ios::binary) << bytes;
    IniFile ini("C:\\DbAliases.ini");
    // The default 1 comes back although the bytes before the NUL say 7: the file is refused as a
    // whole, not read up to the bad byte.
    EXPECT_EQ(ini.ReadInteger("History", "InitRetry", 1), 1);
    EXPECT_FALSE(ini.SectionExists("History"));
    // The write itself must not throw; the refusal comes from UpdateFile, with a message that
    // names the file.
    ini.WriteInteger("History", "InitRetry", 3);
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "wrote over a file that is not a text file";
    } catch (const plat::Exception &e) {
        EXPECT_NE(std::string(e.what()).find(plat::ShownPath("C:\\DbAliases.ini")), std::string::npos) << e.what();
    }
    EXPECT_EQ(slurp(root.host("DbAliases.ini")), bytes);
}

TEST(IniFile, OddLinesOfATextFileSurviveAWriteAndTheFileIsOwnerOnly)
{
    testsupport::TempRoot root;
    std::ofstream(root.host("odd.ini"), std::ios::binary) << "no equals sign\n\x81\xfe high bytes\r\n[A]\r\n=x\r\n";
    {
        IniFile ini("C:\\odd.ini");
        ini.WriteString("A", "k", "v");
    }
    // The bare "\n" becomes "\r\n" while the high bytes stay. The line "=x" has no name, so it
    // does not count as a key and the new one goes in ahead of it.
    EXPECT_EQ(slurp(root.host("odd.ini")), "no equals sign\r\n\x81\xfe high bytes\r\n[A]\r\nk=v\r\n=x\r\n");
    struct stat st{};
    ASSERT_EQ(::stat(root.host("odd.ini").c_str(), &st), 0);
    // The mask 07777 takes in the special bits too, so nothing beyond the owner's read and write
    // may be set.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(IniFile, WritersInOtherProcessesKeepEachOthersKeys)
{
    testsupport::TempRoot root;
    constexpr int kWriters = 4, kKeys = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        // A child must not return from here, or it would carry on as a second test runner; _exit
        // ends it without running the exit handlers it inherited.
        if (pid == 0) {
            for (int k = 0; k < kKeys; ++k) {
                // A fresh object for each key makes every write a load and store of its own,
                // interleaved with those of the other writers.
                IniFile ini("C:\\shared.ini");
                ini.WriteInteger("S", "w" + std::to_string(w) + "k" + std::to_string(k), k);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }
    IniFile ini("C:\\shared.ini");
    // The 4 * 25 names are all different, so a single lost update leaves fewer than 100.
    EXPECT_EQ(ini.ReadSection("S").size(), size_t(kWriters * kKeys));
}

TEST(Registry, KeysAndValuesLiveInOneIniFile)
{
    testsupport::TempRoot root;
    Registry reg("HKEY_LOCAL_MACHINE");
    // With false a missing key is not created and the call fails; with true the whole path comes
    // into being.
    EXPECT_FALSE(reg.OpenKey("SOFTWARE\\Borland\\Database Engine", false));
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Borland\\Database Engine", true));
    reg.WriteString("DLLPath", "C:\\Program Files\\Borland\\Common Files\\BDE");
    // A second object sees the value while the first still has its key open.
    Registry other("HKEY_LOCAL_MACHINE");
    ASSERT_TRUE(other.OpenKey("software\\borland\\database engine", false));
    EXPECT_EQ(other.ReadString("DLLPATH"), "C:\\Program Files\\Borland\\Common Files\\BDE");
    EXPECT_EQ(other.GetValueNames(), std::vector<std::string>{"DLLPath"});
    // The path is taken from the root key, not from the key already open.
    ASSERT_TRUE(other.OpenKey("SOFTWARE\\Borland", false));
    EXPECT_EQ(other.GetKeyNames(), std::vector<std::string>{"Database Engine"});
    // Here the name is relative to the open key.
    EXPECT_TRUE(other.DeleteKey("Database Engine"));
    // Borland held no values and only this one subkey, so it ceases to exist along with it.
    EXPECT_FALSE(Registry("HKEY_LOCAL_MACHINE").KeyExists("SOFTWARE\\Borland"));
}
