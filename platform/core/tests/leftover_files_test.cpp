/*
 * Checks which files left behind by ended processes are removed and which must stay. The first
 * test reads process ids out of names alone; the second uses that reading as the name rule for a
 * sweep of one folder; the third sweeps a list of folders, each with a rule of its own, twice over
 * the same files. Ids of ended processes come from testsupport, and the test's own id stands for a
 * process that still runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>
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
    // The name refused in the table with an empty suffix gives its id once "-journal" is passed as
    // the suffix: the digits must fill all the room between the two.
    EXPECT_EQ(plat::ProcessIdIn(".x.DB.new4711-journal", ".x.DB.new", "-journal"), 4711);
}

TEST(LeftoverFiles, OnlyPlainFilesOfEndedProcessesGo)
{
    testsupport::TempRoot root;
    const std::string dir = root.host("d");
    fs::create_directories(dir);
    const auto left = [&](pid_t pid) { return dir + "/left." + std::to_string(pid); };
    // left() builds names that differ only by the id, so a file, a folder and a link side by side
    // need an id each.
    const pid_t file = testsupport::EndedProcessId(), folder = testsupport::EndedProcessId(),
                link = testsupport::EndedProcessId();
    std::ofstream(left(file)) << "x";
    std::ofstream(left(::getpid())) << "x";
    std::ofstream(dir + "/target") << "kept";
    fs::create_directory(left(folder));
    // The link's target is a plain file, so a sweep that looked through the link would take it for
    // one it may remove.
    fs::create_symlink(dir + "/target", left(link));

    plat::RemoveFilesOfGoneProcesses(dir, [](const std::string &name) { return plat::ProcessIdIn(name, "left.", ""); });
    EXPECT_FALSE(fs::exists(left(file)));
    EXPECT_TRUE(fs::exists(left(::getpid())));
    EXPECT_TRUE(fs::is_directory(left(folder)));
    // is_symlink looks at the link itself, so this holds only if the link was left in place.
    EXPECT_TRUE(fs::is_symlink(left(link)));
    EXPECT_TRUE(fs::exists(dir + "/target"));
}

// The temporary files of owner-only writes killed before their rename go
// from the folders listed, each by itself, where the folder's own rule names
// the file they were written for: not below a folder, not of another name,
// not through a link, not a FIFO or a folder, not of a running process. The
// sweep asks before each folder whether to stop, and stops when told.
TEST(LeftoverFiles, OnlyTheNamedTemporariesOfTheListedFoldersGoUntilTheSweepIsStopped)
{
    testsupport::TempRoot root;
    const std::string first = root.host("first"), below = root.host("first/below"), second = root.host("second"),
                      outside = root.host("outside");
    // Making "first/below" makes "first" as well, so "first" is not in this list.
    for (const std::string &dir : {below, second, outside})
        fs::create_directories(dir);
    const auto tmp = [](pid_t pid) { return ".tmp" + std::to_string(pid); };
    const pid_t gone = testsupport::EndedProcessId();
    enum Kind { File, Folder, Fifo, Link };
    const struct {
        std::string path;
        Kind kind;
        // Whether a sweep run to its end removes the file. After the stopped sweep this holds for
        // the first folder only.
        bool goes;
    } files[] = {
        {first + "/Settings.ini" + tmp(gone), File, true},
        {first + "/settings.INI" + tmp(testsupport::EndedProcessId()), File, true},   // names match without case
        {first + "/Settings.ini" + tmp(::getpid()), File, false},
        {first + "/Settings.ini", File, false},
        {first + "/notes" + tmp(gone), File, false},
        {first + "/prices.tmp20241214", File, false},
        {first + "/Settings.ini.tmp", File, false},
        {first + "/Settings.ini.bak" + std::to_string(gone), File, false},
        {first + tmp(gone), File, false},
        {below + "/Settings.ini" + tmp(gone), File, false},
        {first + "/Settings.ini" + tmp(testsupport::EndedProcessId()), Folder, false},
        {first + "/Settings.ini" + tmp(testsupport::EndedProcessId()), Fifo, false},
        {first + "/Settings.ini" + tmp(testsupport::EndedProcessId()), Link, false},
        {outside + "/Settings.ini" + tmp(gone), File, false},
        {second + "/Log.txt" + tmp(gone), File, true},
        {second + "/Settings.ini" + tmp(gone), File, false},
    };
    // The file in "outside" has a name the first folder's rule accepts, so it would go if the
    // sweep followed this link.
    fs::create_directory_symlink(outside, first + "/linked");
    for (const auto &f : files) {
        switch (f.kind) {
        case File: std::ofstream(f.path) << "x"; break;
        case Folder: fs::create_directory(f.path); break;
        // mkfifo only makes the entry. Opening a FIFO for writing, as the File case does, would
        // wait for a reader.
        case Fifo: ASSERT_EQ(::mkfifo(f.path.c_str(), 0600), 0) << f.path; break;
        // The target is made by the next row of the table, so the link dangles for a moment but
        // leads to a plain file when the sweep runs.
        case Link: fs::create_symlink(outside + "/Settings.ini" + tmp(gone), f.path); break;
        }
    }
    // A rule is given the name without ".tmp" and the id: "Settings.ini.tmp4711" is asked about as
    // "Settings.ini", 12 characters. The length check is needed because strncasecmp compares only
    // the first 12 and would accept a longer name.
    const std::vector<plat::OwnerOnlyFolder> folders = {
        {first, [](const std::string &name) { return name.size() == 12 && ::strncasecmp(name.c_str(), "settings.ini", 12) == 0; }},
        {second, [](const std::string &name) { return name == "Log.txt"; }},
    };
    // fs::exists on the path alone would follow a link and answer for its target; symlink_status
    // answers for the entry itself.
    const auto exists = [](const std::string &path) { return fs::exists(fs::symlink_status(path)); };

    int asked = 0;
    // The first question gets false and the second true, so "first" is swept and "second" is not
    // reached.
    plat::RemoveLeftOverOwnerOnlyFiles(folders, [&] { return ++asked > 1; });
    EXPECT_EQ(asked, 2) << "stopped before the second folder";
    // "Log.txt.tmp" with the ended id may go, but lies in "second", so it must still be there now.
    // The full sweep below removes it.
    for (const auto &f : files)
        EXPECT_EQ(exists(f.path), !f.goes || f.path.starts_with(second)) << f.path;

    plat::RemoveLeftOverOwnerOnlyFiles(folders, [] { return false; });
    for (const auto &f : files)
        EXPECT_EQ(exists(f.path), !f.goes) << f.path;
}
