/*
 * Runs the extract and pack commands against target folders that are hostile, unusable or full,
 * and compares the exit status, the exact error text and what is left on disk. The tests start
 * from a small archive built in a fresh workspace, then go through a table of cases that set up
 * the target just before the command runs. Some cases need root and others need a plain user, so a
 * single run covers part of the tables and reports the rest as skipped.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "installer/tests/archive_fixture.h"

using namespace installer::test;
namespace fs = std::filesystem;

namespace {

// A user other than the one running the tests: nobody, or daemon when that is nobody.
uid_t otherUser() { return ::geteuid() == 65534 ? 1 : 65534; }

// An archive of small.txt ("small") and big.bin (incompressible) in the workspace.
std::string packed(const Workspace &ws, size_t bigSize = 1000)
{
    WriteFile(ws.path("src/small.txt"), "small");
    // Noise does not compress, so the archive grows with bigSize. The full-disk test needs that
    // for its packing case.
    WriteFile(ws.path("src/big.bin"), NoiseBytes(bigSize, 7));
    const std::string archive = ws.path("a.arc");
    EXPECT_EQ(Tillsetup({"pack", archive, "--base", ws.path("src"), "small.txt", "big.bin"}), 0);
    return archive;
}

// A tmpfs of 64 KiB mounted for the object's lifetime.
class SmallDisk {
public:
    explicit SmallDisk(const std::string &folder) : folder_(folder)
    {
        fs::create_directories(folder);
        // The mount can fail even for root, for instance in a container, so the result is kept for
        // the test to ask about.
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the mount out of the tree even if something on it is still open, so the
        // folder below can be deleted afterwards.
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    // Writes a file until the disk holds no more.
    void Fill() const
    {
        std::ofstream out(folder_ + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The flush after each 4096-byte block sends it to the disk at once, so the loop ends at
        // the block that no longer fits and not at a later, buffered failure.
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
        }
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

} // namespace

// The target folder is opened as the query server's answer files are: a
// link of the caller or of root is followed, one of another user never, as
// the target nor on the way to it.
TEST(ExtractTarget, AnotherUsersLinkIsNeverFollowed)
{
    Workspace ws;
    const std::string archive = packed(ws);
    const std::string shared = ws.path("shared"), victim = ws.path("victim/autostart");
    // Mode 01777 makes the folder world-writable with the sticky bit, as /tmp is: a place where
    // another user really could leave a link.
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    const bool root = ::geteuid() == 0;
    const struct {
        const char *what;
        uid_t owner;
        const char *target;
        bool followed;
    } cases[] = {
        {"another user's link as the target", otherUser(), "out", false},
        {"another user's link on the way", otherUser(), "out/sub", false},
        {"the caller's own link as the target", ::geteuid(), "out", true},
        {"the caller's own link on the way", ::geteuid(), "out/sub", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != ::geteuid() && !root) {
            std::cout << "[ SKIPPED  ] " << c.what << ": a link owned by another user can only be made as root\n";
            continue;
        }
        fs::remove_all(victim);
        fs::create_directories(victim);
        // This unlinks the previous case's link and does not touch the folder behind it; victim
        // itself was emptied and made anew just above.
        fs::remove(shared + "/out");
        fs::create_directory_symlink(victim, shared + "/out");
        if (root) {
            // lchown changes the owner of the link itself, where chown would follow it and change
            // victim.
            ASSERT_EQ(::lchown((shared + "/out").c_str(), c.owner, c.owner), 0);
        }
        std::string err;
        const int status = Tillsetup({"extract", archive, shared + "/" + c.target}, nullptr, &err);
        // Dropping the three letters of "out" leaves the part below the link: "out" gives victim
        // itself, "out/sub" gives victim/sub.
        const std::string landed = victim + std::string(c.target).substr(3);
        if (c.followed) {
            EXPECT_EQ(status, 0) << err;
            EXPECT_EQ(ReadFile(landed + "/small.txt"), "small");
        } else {
            EXPECT_EQ(status, 1);
            // Both refused cases name shared/out, the link, even when the target asked for was
            // out/sub.
            EXPECT_EQ(err, "Cannot create the folder " + shared +
                               "/out: a folder on its path is a symbolic link of another user\n");
            EXPECT_TRUE(fs::is_empty(victim));
        }
    }
}

// What could not be made is named, with the system's reason after the text.
TEST(ExtractTarget, AFailureNamesThePlaceAndTheSystemsReason)
{
    Workspace ws;
    const std::string archive = packed(ws);
    const bool root = ::geteuid() == 0;
    // The message names the path component that failed, which need not be the whole target: for
    // plain/out it is the file plain, and for ro2/new/deeper it is ro2/new, the first folder that
    // had to be made.
    const struct {
        const char *what;
        const char *target;
        std::function<void()> prepare;
        std::string said;
        bool asPlainUser;
    } cases[] = {
        {"a folder where the file goes", "dir", [&] { fs::create_directories(ws.path("dir/small.txt")); },
         "Cannot create the file " + ws.path("dir/small.txt") + ": Is a directory", false},
        {"a file where a folder goes", "plain/out", [&] { WriteFile(ws.path("plain"), ""); },
         "Cannot create the folder " + ws.path("plain") + ": Not a directory", false},
        {"a read-only target folder", "ro",
         [&] {
             fs::create_directories(ws.path("ro"));
             ::chmod(ws.path("ro").c_str(), 0500);
         },
         "Cannot create the file " + ws.path("ro/small.txt") + ": Permission denied", true},
        {"a folder to make under a read-only one", "ro2/new/deeper",
         [&] {
             fs::create_directories(ws.path("ro2"));
             ::chmod(ws.path("ro2").c_str(), 0500);
         },
         "Cannot create the folder " + ws.path("ro2/new") + ": Permission denied", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asPlainUser && root) {
            std::cout << "[ SKIPPED  ] " << c.what << ": root writes into read-only folders\n";
            continue;
        }
        c.prepare();
        std::string err;
        EXPECT_EQ(Tillsetup({"extract", archive, ws.path(c.target)}, nullptr, &err), 1);
        EXPECT_EQ(err, c.said + "\n");
    }
}

// A full disk names the file being written and the reason; nothing is left
// behind on it.
TEST(ExtractTarget, AFullDiskNamesTheFileAndLeavesNothing)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a small disk to fill needs root to mount a tmpfs";
    Workspace ws;
    // 200000 bytes of noise cannot fit on the 65536-byte disk, neither extracted nor packed, while
    // the five bytes of small.txt can.
    const std::string archive = packed(ws, 200000);
    const std::string disk = ws.path("disk");
    // Declared after the workspace, so it is destroyed first and the tmpfs is unmounted before the
    // workspace goes.
    const SmallDisk small(disk);
    if (!small.Mounted()) GTEST_SKIP() << "this root may not mount a tmpfs";
    const std::string full = ": No space left on device\n";
    // The filling case has to stay last, because its filler file remains on the disk. There even
    // the file headers find no room, hence the different message from the case where the space
    // runs out later.
    const struct {
        const char *what;
        bool fill;
        std::vector<std::string> arguments;
        std::string said;
    } cases[] = {
        {"extracting", false, {"extract", archive, disk + "/out"}, "The disk is full: " + disk + "/out/big.bin" + full},
        {"packing onto a disk that fills up", false, {"pack", disk + "/b.arc", "--base", ws.path("src"), "big.bin"},
         "The disk is full: " + disk + "/b.arc" + full},
        {"packing onto a full disk", true, {"pack", disk + "/c.arc", "--base", ws.path("src"), "small.txt"},
         "Could not write the file headers for the compressed file: " + disk + "/c.arc" + full},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fill) small.Fill();
        std::string err;
        EXPECT_EQ(Tillsetup(c.arguments, nullptr, &err), 1);
        EXPECT_EQ(err, c.said);
        // small.txt was complete before big.bin failed, so it may stay. A partial big.bin or a
        // started archive would show up here by name.
        for (const auto &[name, bytes] : Snapshot(disk))
            EXPECT_TRUE(name == "filler" || name == "out/small.txt") << name;
    }
}
