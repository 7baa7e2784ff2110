/*
 * Checks where a file named by the user ends up and when it is refused. Constructing
 * plat::NamedFile settles the place or throws plat::Exception, and Write then puts the text there.
 * The first test leads through symbolic links and the second through places that were kept from
 * named files. Keeping a place affects NamedFile objects made later, so that test releases each
 * place it kept.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exception.h"
#include "platform/core/named_file.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" as written. A file that cannot be opened gives an empty text, not an
// error.
std::string namedFileText(const std::string &host)
{
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The folder of a named file is walked link by link: the user's own links,
// absolute or relative and in chains, lead where they point; a loop is an
// error.
TEST(NamedFile, TheUsersOwnLinksAreFollowedPartByPart)
{
    QTemporaryDir tmp;
    const std::string base = tmp.path().toStdString();
    fs::create_directories(base + "/real/inner");
    fs::create_directory_symlink(base + "/real", base + "/absolute");
    // A relative target counts from the folder that holds the link, so this leads to
    // base/real/inner whatever the working directory is.
    fs::create_directory_symlink("real/inner", base + "/relative");
    // The ".." applies after "relative" has been followed: base/real/inner and one up is
    // base/real, so chain/inner/c.txt lands in real/inner. Striking out "relative/.." as text
    // would give base, which has no "inner".
    fs::create_directory_symlink(base + "/relative/..", base + "/chain");
    // A link may be made before its target exists, which is what allows the two to point at each
    // other.
    fs::create_directory_symlink(base + "/loop-b", base + "/loop-a");
    fs::create_directory_symlink(base + "/loop-a", base + "/loop-b");

    struct Case {
        std::string asked;
        std::string lands;   // empty: refused
    };
    const Case cases[] = {
        {base + "/absolute/a.txt", base + "/real/a.txt"},
        {base + "/relative/b.txt", base + "/real/inner/b.txt"},
        {base + "/chain/inner/c.txt", base + "/real/inner/c.txt"},
        {base + "/loop-a/d.txt", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        try {
            plat::NamedFile file(c.asked, "the file");
            file.Write("text\r\n");
            // This also catches a loop that is not refused: its "lands" is empty, the read gives
            // no text, and the comparison fails.
            EXPECT_EQ(namedFileText(c.lands), "text\r\n");
            struct stat st {};
            // lstat does not follow a last link, so the place itself must hold a regular file,
            // open to its owner only.
            ASSERT_EQ(::lstat(c.lands.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0600u);
        } catch (const plat::Exception &e) {
            EXPECT_EQ(c.lands, "") << e.what();
            // rfind with position 0 can match only at the start, so the message must begin with
            // this text.
            EXPECT_EQ(std::string(e.what()).rfind("Cannot create the file: ", 0), 0u) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(base + "/d.txt"));
}

// The places the program keeps (its lock and socket files) take no named
// file, whatever spelling of the path leads there and also while nothing
// stands at one; once given back they do.
TEST(NamedFile, AKeptPlaceIsRefusedUnderEverySpelling)
{
    QTemporaryDir tmp;
    const std::string base = tmp.path().toStdString();
    fs::create_directories(base + "/real");
    fs::create_directory_symlink(base + "/real", base + "/link");
    std::ofstream(base + "/real/kept.lock") << "lock";
    // The second place is kept by its path through the link while no file is there; below it is
    // asked for by its real path.
    const std::string kept[] = {base + "/real/kept.lock", base + "/link/missing.sock"};
    for (const std::string &place : kept)
        plat::KeepFromNamedFiles(place);

    for (const std::string &asked : {base + "/real/kept.lock", base + "/link/kept.lock", base + "/real/./kept.lock",
                                     base + "//real//kept.lock", base + "/real/missing.sock"}) {
        SCOPED_TRACE(asked);
        try {
            // The constructor alone must refuse: nothing is written here, and a return from it
            // counts as a failure.
            plat::NamedFile file(asked, "the file");
            ADD_FAILURE() << "made";
        } catch (const plat::Exception &e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create the file: it is a file this program keeps for itself");
        }
    }
    EXPECT_EQ(namedFileText(base + "/real/kept.lock"), "lock");
    EXPECT_FALSE(fs::exists(base + "/real/missing.sock"));
    // The one entry is kept.lock, so the refusals left no other file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(base + "/real"), fs::directory_iterator()), 1);

    for (const std::string &place : kept)
        plat::ReleaseForNamedFiles(place);
    plat::NamedFile(base + "/link/kept.lock", "the file").Write("answer");
    EXPECT_EQ(namedFileText(base + "/real/kept.lock"), "answer");
}
