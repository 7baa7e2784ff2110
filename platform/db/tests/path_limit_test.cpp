// The longest table file path the engine takes, and what it says of a root
// too long for it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/cp1252.h"
#include "platform/db/errors.h"
#include "platform/db/path_limit.h"
#include "platform/db/table.h"
#include "platform/db/temporary_tables.h"
#include "testsupport/temp_root.h"

using namespace db;
namespace fs = std::filesystem;

namespace {

// The folder's path followed by folders of "x" until it is `bytes` long.
std::string pathOfLength(std::string path, std::size_t bytes)
{
    while (path.size() < bytes) {
        const std::size_t left = bytes - path.size();
        path += left == 1 ? "x" : "/" + std::string(std::min<std::size_t>(left - 1, 200), 'x');
    }
    return path;
}

// What the engine raised for the path, or "" when it took it.
std::string refusal(const std::string &hostFile)
{
    try {
        CheckTablePath(hostFile);
    } catch (const EDBEngineError &e) {
        EXPECT_EQ(e.ErrorCode(), err::kNoSuchFile);
        EXPECT_EQ(e.ErrorCount(), 1);
        return e.what();
    }
    return "";
}

TEST(PathLimit, AFileUnderTheRootNamesTheRootItsLengthAndTheLongestRootThatFits)
{
    const testsupport::TempRoot root;
    const std::string &r = root.path();
    const std::string longest = pathOfLength(r + "/Data", kMaxTablePath);
    EXPECT_EQ(refusal(longest), "");
    const std::string over = longest + "x";
    const std::string relative = over.substr(r.size() + 1);
    EXPECT_EQ(refusal(over), plat::eightBitText("The data root's path is too long for the tables: " + r + " is " +
                                                std::to_string(r.size()) +
                                                " bytes, and the tables take file paths of at most 504 bytes, so the "
                                                "root may be at most " +
                                                std::to_string(r.size() - 1) + " bytes for " + relative));
    const std::string elsewhere = pathOfLength("/nowhere", kMaxTablePath + 1);
    EXPECT_EQ(refusal(elsewhere), "The path " + elsewhere +
                                      " is too long for the tables: it is 505 bytes, and the tables take file paths "
                                      "of at most 504 bytes");
}

// A temporary table file is named with the process id: whatever its digits,
// a root takes the table or refuses it the same way, and the refusal names
// the table and the same longest root.
TEST(PathLimit, ATemporaryTableGivesTheSameLimitWhateverTheProcessId)
{
    const testsupport::TempRoot root;
    const std::string &r = root.path();
    const std::string marker = "/.Machine.DB.new";
    for (const std::size_t over : {0u, 1u}) {
        SCOPED_TRACE(over ? "one byte too long" : "as long as fits");
        const std::string dir = pathOfLength(r + "/Data", kMaxTablePath - marker.size() - kLongestProcessIdDigits + over);
        const std::string relative = dir.substr(r.size() + 1) + "/Machine.DB";
        const std::string expected =
            over ? plat::eightBitText("The data root's path is too long for the tables: " + r + " is " +
                                      std::to_string(r.size()) +
                                      " bytes, and the tables take file paths of at most 504 bytes, so the root may "
                                      "be at most " +
                                      std::to_string(r.size() - 1) + " bytes for " + relative)
                 : "";
        for (const char *pid : {"7", "8582", "43510", "4194304"}) {
            SCOPED_TRACE(pid);
            EXPECT_EQ(TableOfTemporary(dir + marker + pid), dir + "/Machine.DB");
            EXPECT_EQ(refusal(dir + marker + pid), expected);
        }
    }
}

// A table under a root of 400 bytes is made; under one of 480 bytes its
// making is refused with the root's length, and no file is left.
TEST(PathLimit, TablesUnderALongRoot)
{
    const testsupport::TempRoot guard;
    for (const std::size_t bytes : {400u, 480u}) {
        SCOPED_TRACE(bytes);
        const std::string root = pathOfLength(guard.path() + "/Kassen M\u00fcller/\u6839", bytes);
        fs::create_directories(root);
        ::setenv("TILLHOST_ROOT", root.c_str(), 1);
        Table table;
        table.SetDatabaseName("C:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA");
        table.SetTableName("Machine.DB");
        table.FieldDefs().Add("Code", ftInteger, 0, true);
        fs::create_directories(root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA");
        std::string said;
        try {
            table.CreateTable();
        } catch (const EDBEngineError &e) {
            said = plat::eightBitTextToUtf8(e.what());
        }
        if (bytes == 400) {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(fs::is_regular_file(root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Machine.DB"));
        } else {
            EXPECT_EQ(said.rfind("The data root's path is too long for the tables: " + root + " is 480 bytes, and the "
                                 "tables take file paths of at most 504 bytes, so the root may be at most ",
                                 0),
                      0u)
                << said;
            for (const auto &entry : fs::directory_iterator(root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA"))
                EXPECT_EQ(entry.path().filename().string().find("Machine.DB"), std::string::npos) << entry.path();
        }
    }
}

} // namespace
