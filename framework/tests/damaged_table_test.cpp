#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/all_polls.h"
#include "framework/table_open.h"
#include "framework/tests/test_model.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "testsupport/file_state.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;

// A forked process that runs `body` and writes what it has to say to a pipe.
class Child {
public:
    explicit Child(const std::function<std::string(int out)> &body)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            std::string said;
            try {
                said = body(fds[1]);
            } catch (const std::exception &e) {
                said = std::string("raised: ") + e.what();
            }
            (void)!::write(fds[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        in_ = fds[0];
    }
    ~Child()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(in_);
    }
    // What the child wrote up to `count` bytes (or until it closed the pipe).
    std::string read(size_t count = 4096)
    {
        std::string text;
        while (text.size() < count) {
            pollfd p{in_, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0)
                break;
            char buf[512];
            const ssize_t n = ::read(in_, buf, std::min(sizeof buf, count - text.size()));
            if (n <= 0)
                break;
            text.append(buf, size_t(n));
        }
        return text;
    }

private:
    pid_t pid_ = 0;
    int in_ = -1;
};

[[noreturn]] void waitToBeKilled()
{
    for (;;)
        ::pause();
}

const Bytes kGarbage = [] {
    Bytes b(5000);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = std::uint8_t(i * 37 + 11);
    return b;
}();

// What follows the name of the file in the names beside it that start with
// that name (in any case) and ".damaged-".
std::vector<std::string> keptBeside(const std::string &systemPath)
{
    const fs::path host(plat::hostPath(systemPath));
    const std::string prefix = plat::lowerCase(host.filename().string() + ".damaged-");
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(host.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (plat::lowerCase(name).rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether a message names the table's file (in any case).
bool namesFile(const std::string &message, const std::string &systemPath)
{
    return plat::lowerCase(message).find(plat::lowerCase(plat::ExtractFileName(systemPath))) != std::string::npos;
}

// A table the system makes itself: its file, how the system opens it (giving
// its row count), the rows of a fresh one, and how a row is added to it.
struct SystemTable {
    std::string path;
    std::function<int()> open;
    int freshRows;
    std::function<void(db::Table &)> addRow;
};

// The messages shown that say a table was left as it is.
std::vector<std::string> saidLeft(const std::vector<std::string> &messages)
{
    std::vector<std::string> left;
    for (const std::string &m : messages)
        if (m.find("was left as it is") != std::string::npos)
            left.push_back(m);
    return left;
}

class DamagedTableTest : public FrameworkTest {
protected:
    DamagedTableTest()
    {
        tTestPrg::DefaultRecords = 3;
        ecr_.reset(CreateComponent<tTestEcr>(nullptr));
        // Both tables exist and hold rows before they are damaged.
        for (const SystemTable &t : tables())
            t.open();
    }

    std::vector<SystemTable> tables()
    {
        return {
            {dataPath("AllPolls.DB"),
             [] {
                 OpenAllPolls();
                 db::Table &table = dmAllPolls()->tblAllPolls;
                 const int rows = int(table.RecordCount());
                 table.Close();
                 return rows;
             },
             0,
             [](db::Table &table) {
                 table.Append();
                 table.FieldByName("EcrRptClass").SetAsString("tTestRpt");
                 table.Post();
             }},
            {progPath("Default.tTestPrg.db"),
             [] {
                 std::unique_ptr<tEcrPrg> prg(CreateComponent<tTestPrg>(nullptr));
                 db::Table &table = prg->OpenPrgTable();
                 const int rows = int(table.RecordCount());
                 table.Close();
                 return rows;
             },
             3,
             [](db::Table &table) {
                 table.Append();
                 table.FieldByName("Number").SetAsInteger(99);
                 table.Post();
             }},
        };
    }

    std::unique_ptr<tEcr> ecr_;
};

TEST_F(DamagedTableTest, ADamagedTableIsKeptByteForByteBeforeAFreshOneIsMade)
{
    plat::ManualClock clock(plat::EncodeDateTime({2026, 3, 4}, {5, 6, 7, 0}));
    plat::Clock *previous = plat::setClock(&clock);
    for (const SystemTable &t : tables()) {
        SCOPED_TRACE(t.path);
        // A journal SQLite does not take for a hot one (it leaves it alone).
        const Bytes journal = {0, 0, 0, 0, 'j', 'o', 'u', 'r', 'n', 'a', 'l'};
        std::string name;
        for (int round = 0; round < 2; ++round) {
            writeFileBytes(t.path, kGarbage);
            name = fs::path(plat::hostPath(t.path)).filename().string();
            if (round == 1)
                writeFileBytes(plat::ExtractFilePath(t.path) + name + "-journal", journal);
            dialogs_.clear();
            EXPECT_EQ(t.open(), t.freshRows);
        }
        // The second damage in the same second never replaces the first.
        const std::vector<std::string> kept = keptBeside(t.path);
        ASSERT_EQ(kept, (std::vector<std::string>{name + ".damaged-20260304-050607",
                                                  name + ".damaged-20260304-050607-2",
                                                  name + ".damaged-20260304-050607-2-journal"}));
        const std::string folder = plat::ExtractFilePath(t.path);
        for (const std::string &k : {kept[0], kept[1]}) {
            EXPECT_EQ(fileBytes(folder + k), kGarbage);
            EXPECT_EQ(fs::status(plat::hostPath(folder + k)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_EQ(fileBytes(folder + kept[2]), journal);
        // Said once, naming the table and where it and its journal are kept
        // by their host paths.
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        const std::string said = dialogs_.messages().front();
        EXPECT_NE(said.find(plat::ShownPath(t.path)), std::string::npos) << said;
        EXPECT_NE(said.find(plat::ShownPath(folder + kept[1])), std::string::npos) << said;
        EXPECT_NE(said.find(plat::ShownPath(folder + kept[2])), std::string::npos) << said;
        // The fresh table opens as it is from now on.
        dialogs_.clear();
        EXPECT_EQ(t.open(), t.freshRows);
        EXPECT_TRUE(dialogs_.messages().empty());
    }
    plat::setClock(previous);
}

TEST_F(DamagedTableTest, AMissingTableIsMadeAfreshWithoutAWord)
{
    for (const SystemTable &t : tables()) {
        SCOPED_TRACE(t.path);
        fs::remove(plat::hostPath(t.path));
        dialogs_.clear();
        EXPECT_EQ(t.open(), t.freshRows);
        EXPECT_TRUE(dialogs_.messages().empty());
        EXPECT_TRUE(keptBeside(t.path).empty());
    }
}

TEST_F(DamagedTableTest, ATableInUseElsewhereIsNeverReplacedAndTheErrorNamesIt)
{
    for (const SystemTable &t : tables()) {
        SCOPED_TRACE(t.path);
        const Bytes before = fileBytes(t.path);
        Child holder([&](int out) -> std::string {
            db::Table table;
            table.SetDatabaseName(plat::ExcludeTrailingBackslash(plat::ExtractFilePath(t.path)));
            table.SetTableName(plat::ExtractFileName(t.path));
            table.SetExclusive(true);
            table.Open();
            (void)!::write(out, "held", 4);
            waitToBeKilled();
        });
        ASSERT_EQ(holder.read(4), "held");
        try {
            t.open();
            ADD_FAILURE() << "opened a table held exclusively elsewhere";
        } catch (const db::EDBEngineError &e) {
            EXPECT_EQ(e.ErrorCode(), db::err::kTableBusy);
            EXPECT_TRUE(namesFile(e.Message(), t.path)) << e.Message();
        }
        EXPECT_EQ(fileBytes(t.path), before);
        EXPECT_TRUE(keptBeside(t.path).empty());
    }
}

// Run as another user when the tests run as root, who may read any file.
TEST_F(DamagedTableTest, ATableThisUserMayNotReadIsNeverReplacedAndTheErrorNamesIt)
{
    const uid_t nobody = 65534;
    for (const SystemTable &t : tables()) {
        SCOPED_TRACE(t.path);
        const Bytes before = fileBytes(t.path);
        const std::string host = plat::hostPath(t.path);
        if (::geteuid() == 0)
            for (const auto &entry : fs::recursive_directory_iterator(root_.path()))
                (void)!::lchown(entry.path().c_str(), nobody, nobody);
        for (const fs::path &dir : {fs::path(root_.path()), fs::path(root_.path()).parent_path()})
            (void)!::chown(dir.c_str(), nobody, nobody);
        fs::permissions(host, fs::perms::none);
        Child reader([&](int) {
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                return std::string("could not become another user");
            t.open();
            return std::string("opened");
        });
        const std::string said = reader.read();
        fs::permissions(host, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(said.rfind("raised: ", 0), 0u) << said;
        EXPECT_TRUE(namesFile(said, t.path)) << said;
        EXPECT_EQ(fileBytes(t.path), before);
        EXPECT_TRUE(keptBeside(t.path).empty());
    }
}

// Something other than a table file of its own in a table's place: a link
// (to a damaged file, to a file that is no table, to a folder, to nothing),
// a FIFO, a folder; or a link or a FIFO in its journal's place. The system
// neither follows nor replaces it, nor waits on it: the table is not used,
// its open fails naming the file, the first open says in one message that it
// was left as it is, and nothing there or where a link leads changes (no
// mode, no byte, no name). Once it is moved away, the table opens as it was,
// or a fresh one is made as for a missing one.
TEST_F(DamagedTableTest, ALinkOrAnythingButAFileInATablesPlaceIsLeftAsItIs)
{
    const fs::path elsewhere = root_.host("Elsewhere");
    struct Case {
        const char *what;
        std::function<void(const fs::path &place)> make;
        const char *said; // after the table's name
        bool atJournal = false; // made at the journal's name beside the sound table
    };
    const auto file = [&](const char *name, const Bytes &bytes) {
        const fs::path target = elsewhere / name;
        std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        fs::permissions(target, fs::perms(0644));
        return target;
    };
    const std::string notes = "Till 2: the drawer sticks.\n";
    const Case cases[] = {
        {"a link to a damaged file", [&](const fs::path &place) { fs::create_symlink(file("Damaged.DB", kGarbage), place); },
         "is damaged or not a table file, and was left as it is: it is a symbolic link to a file."},
        {"a link to a file that is no table",
         [&](const fs::path &place) { fs::create_symlink(file("notes.txt", Bytes(notes.begin(), notes.end())), place); },
         "is damaged or not a table file, and was left as it is: it is a symbolic link to a file."},
        {"a link to a folder",
         [&](const fs::path &place) {
             fs::create_directory(elsewhere / "folder");
             file("folder/kept.txt", Bytes(notes.begin(), notes.end()));
             fs::create_directory_symlink(elsewhere / "folder", place);
         },
         "is not a table file, and was left as it is: it is a symbolic link to a folder."},
        {"a link to nothing", [&](const fs::path &place) { fs::create_symlink(elsewhere / "gone", place); },
         "is not a table file, and was left as it is: it is a symbolic link to nothing."},
        {"a FIFO", [&](const fs::path &place) { ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0); },
         "is not a table file, and was left as it is: it is a named pipe."},
        {"a folder",
         [&](const fs::path &place) {
             fs::create_directory(place);
             std::ofstream(place / "inside.txt") << notes;
         },
         "is not a table file, and was left as it is: it is a folder."},
        {"a sound table with a link as its journal",
         [&](const fs::path &place) { fs::create_symlink(file("journal.txt", Bytes(notes.begin(), notes.end())), place); },
         "cannot be used, and was left as it is: its journal is a symbolic link to a file.", true},
        {"a sound table with a FIFO as its journal", [&](const fs::path &place) { ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0); },
         "cannot be used, and was left as it is: its journal is a named pipe.", true},
    };
    for (const SystemTable &t : tables()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(t.path + " is " + c.what);
            const fs::path table = plat::hostPath(t.path);
            const fs::path place = c.atJournal ? fs::path(table.string() + "-journal") : table;
            if (!c.atJournal)
                fs::remove(place);
            fs::create_directory(elsewhere);
            c.make(place);
            const auto before = testsupport::FileState(place), beforeElsewhere = testsupport::FileState(elsewhere);
            const auto tableBefore = testsupport::FileState(table);
            dialogs_.clear();
            for (int round = 0; round < 2; ++round) {
                try {
                    t.open();
                    ADD_FAILURE() << "opened the table in round " << round;
                } catch (const std::exception &e) {
                    EXPECT_TRUE(namesFile(e.what(), t.path)) << e.what();
                }
            }
            EXPECT_EQ(saidLeft(dialogs_.messages()), std::vector<std::string>{"The table " + plat::ShownPath(t.path) + " " + c.said})
                << testing::PrintToString(dialogs_.messages());
            EXPECT_EQ(testsupport::FileState(place), before);
            EXPECT_EQ(testsupport::FileState(table), tableBefore);
            EXPECT_EQ(testsupport::FileState(elsewhere), beforeElsewhere);
            EXPECT_TRUE(keptBeside(t.path).empty());

            fs::remove_all(place);
            fs::remove_all(elsewhere);
            dialogs_.clear();
            EXPECT_EQ(t.open(), t.freshRows);
            EXPECT_TRUE(saidLeft(dialogs_.messages()).empty());
        }
    }
}

// Opened on its own, with no check before it, a table left as it is fails
// with the engine's kNotAFile, is said once however often it is opened, and
// is never made afresh.
TEST_F(DamagedTableTest, OpenOrCreateLeavesWhatIsNoTableFileAsItIs)
{
    const fs::path elsewhere = root_.host("Elsewhere");
    fs::create_directory(elsewhere);
    writeFileBytes("C:\\Elsewhere\\Damaged.DB", kGarbage);
    const fs::path place = plat::hostPath(dataPath("Table.DB"));
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"a link to a damaged file", [&] { fs::create_symlink(elsewhere / "Damaged.DB", place); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); }},
    };
    for (const auto &[what, make] : cases) {
        SCOPED_TRACE(what);
        make();
        const auto before = testsupport::FileState(place), beforeElsewhere = testsupport::FileState(elsewhere);
        std::vector<std::string> said;
        int created = 0;
        for (int round = 0; round < 2; ++round) {
            db::Table table;
            table.SetDatabaseName(plat::ExcludeTrailingBackslash(dataPath()));
            table.SetTableName("Table.DB");
            try {
                OpenOrCreateTable(
                    table, [&] { ++created; }, [&](const std::string &text) { said.push_back(text); });
                ADD_FAILURE() << "opened";
            } catch (const db::EDBEngineError &e) {
                EXPECT_EQ(e.Errors().back().code, db::err::kNotAFile);
                EXPECT_TRUE(namesFile(e.Message(), dataPath("Table.DB"))) << e.Message();
            }
        }
        EXPECT_EQ(created, 0);
        EXPECT_EQ(saidLeft(said).size(), 1u) << testing::PrintToString(said);
        EXPECT_EQ(said.size(), 1u);
        EXPECT_EQ(testsupport::FileState(place), before);
        EXPECT_EQ(testsupport::FileState(elsewhere), beforeElsewhere);
        fs::remove(place);
    }
}

// A link in a table's place that leads to a sound table is the table: the
// system opens, reads and writes it through the link, and the link stays.
TEST_F(DamagedTableTest, ALinkToASoundTableIsUsedThroughIt)
{
    const fs::path elsewhere = root_.host("Elsewhere");
    fs::create_directory(elsewhere);
    for (const SystemTable &t : tables()) {
        SCOPED_TRACE(t.path);
        const fs::path place = plat::hostPath(t.path);
        const fs::path target = elsewhere / place.filename();
        fs::rename(place, target);
        fs::create_symlink(target, place);
        const fs::perms mode = fs::status(target).permissions();
        dialogs_.clear();
        EXPECT_EQ(t.open(), t.freshRows);
        {
            db::Table table;
            table.SetDatabaseName(plat::ExcludeTrailingBackslash(plat::ExtractFilePath(t.path)));
            table.SetTableName(plat::ExtractFileName(t.path));
            table.Open();
            t.addRow(table);
        }
        EXPECT_EQ(t.open(), t.freshRows + 1);
        EXPECT_TRUE(fs::is_symlink(place));
        EXPECT_EQ(fs::read_symlink(place), target);
        EXPECT_EQ(fs::status(target).permissions(), mode);
        EXPECT_TRUE(dialogs_.messages().empty()) << testing::PrintToString(dialogs_.messages());
        EXPECT_TRUE(keptBeside(t.path).empty());
        // The file it leads to holds the row added through it.
        db::Table direct;
        direct.SetDatabaseName("C:\\Elsewhere");
        direct.SetTableName(target.filename().string());
        direct.Open();
        EXPECT_EQ(direct.RecordCount(), t.freshRows + 1);
    }
}

} // namespace
} // namespace fwtest
