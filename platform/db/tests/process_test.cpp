#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/row_locks.h"
#include "platform/db/table_files.h"
#include "platform/db/temporary_tables.h"
#include "platform/db/tests/db_fixture.h"
#include "testsupport/ended_process.h"

using namespace db;

namespace {

// A forked process running `body`; it reports progress by writing bytes to
// the pipe it is given and is killed or waited for by the test.
class Child {
public:
    explicit Child(const std::function<void(int out)> &body)
    {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            try {
                body(fds[1]);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        in_ = fds[0];
    }
    ~Child()
    {
        kill();
        ::close(in_);
    }
    // Waits (at most 20 s) for `count` bytes from the child; false when it ended first.
    bool waitFor(int count = 1)
    {
        for (int got = 0; got < count;) {
            pollfd p{in_, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0) return false;
            char buf[64];
            const ssize_t n = ::read(in_, buf, size_t(std::min(64, count - got)));
            if (n <= 0) return false;
            got += int(n);
        }
        return true;
    }
    void kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int in_ = -1;
};

void signalReady(int out) { (void)!::write(out, "r", 1); }

[[noreturn]] void waitToBeKilled()
{
    for (;;) ::pause();
}

class ProcessTest : public DbTest {
protected:
    void SetUp() override
    {
        makeTable("Polls.DB", {"Poll Id:I", "Note:S40"}, {"=Poll Id:P"});
        makeTable("Lines.DB", {"Poll Id:I", "Line:I", "Text:S200"}, {"=Poll Id;Line:P"});
        Table polls;
        open(polls, "Polls.DB");
        add(polls, {{"Poll Id", 1}, {"Note", "first"}});
        add(polls, {{"Poll Id", 2}, {"Note", "second"}});
    }
    int64_t count(const char *table)
    {
        Table t;
        open(t, table);
        return t.RecordCount();
    }
    // Opens a table of the folder in a process that has not opened it yet.
    void openInAFreshProcess()
    {
        Child opener([&](int out) {
            Table t;
            open(t, "Polls.DB");
            signalReady(out);
            waitToBeKilled();
        });
        ASSERT_TRUE(opener.waitFor());
    }
};

TEST_F(ProcessTest, RecordLocksAreSeenByOtherProcessesAndDieWithTheirHolder)
{
    Child holder([&](int out) {
        Table t;
        open(t, "Polls.DB");
        t.FindKey({1});
        t.Edit();
        signalReady(out);
        waitToBeKilled();
    });
    ASSERT_TRUE(holder.waitFor());

    Table t, other;
    open(t, "Polls.DB");
    open(other, "Polls.DB");
    ASSERT_TRUE(t.FindKey({1}));
    EXPECT_EQ(engineCode([&] { t.Edit(); }), err::kRecordLocked);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(engineCode([&] { t.LockRecord(); }), err::kRecordLocked);
    EXPECT_EQ(engineCode([&] { t.Delete(); }), err::kRecordLocked);
    ASSERT_TRUE(t.FindKey({2}));
    t.LockRecord();                                       // another row is free
    EXPECT_TRUE(t.RecordLocked());
    t.LockRecord();                                       // locking it again is no error
    ASSERT_TRUE(other.FindKey({2}));
    EXPECT_EQ(engineCode([&] { other.Edit(); }), err::kAlreadyLocked);   // another data set of this process
    t.Edit();                                             // the holder itself may edit
    t.FieldByName("Note").SetAsString("changed");
    t.Post();
    EXPECT_TRUE(t.RecordLocked());                        // an explicit lock outlives the edit
    t.UnlockRecord();
    other.Edit();
    other.Cancel();

    holder.kill();
    ASSERT_TRUE(t.FindKey({1}));
    t.Edit();
    t.FieldByName("Note").SetAsString("mine now");
    t.Post();
    EXPECT_EQ(t.FieldByName("Note").AsString(), "mine now");
}

TEST_F(ProcessTest, EveryRowLockIsTakenOnlyWhenNoRowIsHeldAndKeepsOtherProcessesOffEveryRow)
{
    // Another process signals when its lock of row 1 came out as expected.
    const auto tryRowOne = [&](int Expected) {
        return Child([&, Expected](int out) {
            Table t;
            open(t, "Polls.DB");
            t.FindKey({1});
            if (engineCode([&] { t.LockRecord(); }) == Expected) signalReady(out);
        });
    };
    Table t;
    open(t, "Polls.DB");
    {
        Child holder([&](int out) {
            Table h;
            open(h, "Polls.DB");
            h.FindKey({2});
            h.LockRecord();
            signalReady(out);
            waitToBeKilled();
        });
        ASSERT_TRUE(holder.waitFor());
        const EveryRowLock every(t.TableFileName());
        EXPECT_FALSE(every.Held());
        ASSERT_TRUE(t.FindKey({2}));
        EXPECT_EQ(engineCode([&] { t.Delete(); }), err::kRecordLocked);   // rows are still locked one by one
    }
    {
        const EveryRowLock every(t.TableFileName());
        ASSERT_TRUE(every.Held());
        Child other = tryRowOne(err::kRecordLocked);
        EXPECT_TRUE(other.waitFor());
        ASSERT_TRUE(t.FindKey({2}));
        t.Delete();                                   // this process deletes without a lock of its own
        EXPECT_EQ(t.RecordCount(), 1);
    }
    Child after = tryRowOne(0);
    EXPECT_TRUE(after.waitFor());
    after.kill();                                     // it still holds row 1 until it has ended
    ASSERT_TRUE(t.FindKey({1}));
    t.LockRecord();                                   // and locks rows one by one again
    EXPECT_TRUE(t.RecordLocked());
}

TEST_F(ProcessTest, AnExclusiveOpenKeepsOtherProcessesOutForABoundedTime)
{
    Child holder([&](int out) {
        Table t;
        t.SetExclusive(true);
        open(t, "Polls.DB");
        signalReady(out);
        waitToBeKilled();
    });
    ASSERT_TRUE(holder.waitFor());
    Table t;
    EXPECT_EQ(engineCode([&] { open(t, "Polls.DB"); }), err::kTableBusy);
    EXPECT_FALSE(t.Active());
    TableDef def = ReadTableDef(std::string(kDir) + "\\Polls.DB");
    def.Fields.Add("Extra", ftInteger);
    EXPECT_EQ(engineCode([&] { CheckTableStructure(std::string(kDir) + "\\Polls.DB", def); }), err::kTableBusy);
    holder.kill();
    open(t, "Polls.DB");
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(ProcessTest, AProcessKilledInTheMiddleOfATwoFileStoreLeavesBothFilesAsBefore)
{
    Child writer([&](int out) {
        Database d{std::string(kDir)};
        Table polls, lines;
        open(polls, "Polls.DB");
        open(lines, "Lines.DB");
        d.StartTransaction();
        add(polls, {{"Poll Id", 3}, {"Note", "never stored"}});
        // Enough rows that SQLite writes pages of the table file before the commit.
        const std::string text(190, 'x');
        for (int i = 1; i <= 25000; ++i) add(lines, {{"Poll Id", 3}, {"Line", i}, {"Text", text}});
        signalReady(out);
        waitToBeKilled();
    });
    ASSERT_TRUE(writer.waitFor());
    // The writer has written pages into the table file already (its journal holds the old ones).
    EXPECT_GT(std::filesystem::file_size(host("Lines.DB")), 1000000u);
    EXPECT_TRUE(std::filesystem::exists(host("Lines.DB") + "-journal"));
    writer.kill();
    EXPECT_EQ(count("Polls.DB"), 2);
    EXPECT_EQ(count("Lines.DB"), 0);
    Table polls;
    open(polls, "Polls.DB");
    EXPECT_FALSE(polls.FindKey({3}));
    add(polls, {{"Poll Id", 3}, {"Note", "stored now"}});
    EXPECT_EQ(polls.RecordCount(), 3);
}

TEST_F(ProcessTest, KillsDuringCommitsNeverSplitAStore)
{
    for (int round = 0; round < 12; ++round) {
        Child writer([&](int out) {
            Database d{std::string(kDir)};
            Table polls, lines;
            open(polls, "Polls.DB");
            open(lines, "Lines.DB");
            polls.Last();
            for (int id = polls.FieldByName("Poll Id").AsInteger() + 1;; ++id) {
                d.StartTransaction();
                add(polls, {{"Poll Id", id}});
                add(lines, {{"Poll Id", id}, {"Line", 1}});
                d.Commit();
                (void)!::write(out, "c", 1);
            }
        });
        ASSERT_TRUE(writer.waitFor(1 + round % 4));
        writer.kill();
        Table polls, lines;
        open(polls, "Polls.DB");
        open(lines, "Lines.DB");
        ASSERT_EQ(polls.RecordCount(), lines.RecordCount() + 2) << "round " << round;
        polls.Last();
        lines.Last();
        EXPECT_EQ(polls.FieldByName("Poll Id").AsInteger(), lines.FieldByName("Poll Id").AsInteger());
    }
}

TEST_F(ProcessTest, ALeftOverSuperJournalGoesWhenNoJournalNamesItAndNoOneWrites)
{
    const std::string orphan = host(".tillhost-txn-mj01A2B3C49");
    const std::string named = host(".tillhost-txn-mj0FFEE0019");
    auto write = [](const std::string &path, const std::string &bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };

    // Kept while another process is in the middle of writing a table.
    {
        Child writer([&](int out) {
            Database d{std::string(kDir)};
            Table polls;
            open(polls, "Polls.DB");
            d.StartTransaction();
            add(polls, {{"Poll Id", 3}, {"Note", "being written"}});
            signalReady(out);
            waitToBeKilled();
        });
        ASSERT_TRUE(writer.waitFor());
        write(orphan, host("Polls.DB") + "-journal" + std::string(1, '\0') + host("Lines.DB") + "-journal");
        // A journal SQLite does not take for a hot one, which still names a super-journal.
        write(host("Lines.DB") + "-journal", std::string(512, '\0') + named + std::string(8, '\0'));
        write(named, "x");
        openInAFreshProcess();
        EXPECT_TRUE(std::filesystem::exists(orphan));
        EXPECT_TRUE(std::filesystem::exists(named));
    }
    // The writer is gone (its hot journal is rolled back): the orphan goes,
    // the super-journal a journal names stays.
    openInAFreshProcess();
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_TRUE(std::filesystem::exists(named));
    EXPECT_EQ(count("Polls.DB"), 2);
}

TEST_F(ProcessTest, TheTemporaryTablesOfAKilledProcessGoWhenTheFolderIsNextOpened)
{
    const std::string dir = plat::hostPath(kDir);
    const std::vector<std::string> suffixes = {"", "-journal", "-wal", "-shm"};
    auto temporaries = [&] {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().find(".DB.new") != std::string::npos)
                names.insert(entry.path().filename().string());
        return names;
    };
    const std::string ended = std::to_string(testsupport::EndedProcessId());
    // Names that are no temporary table of a process, or of one still running.
    const std::set<std::string> others = {".Polls.DB.new12x", "Polls.DB.new" + ended, ".Polls.DB.new" + ended + "-old",
                                          ".Polls.DB.new0"};
    for (const std::string &name : others) std::ofstream(dir + "/" + name) << "x";
    std::ofstream(dir + "/.Lines.DB.new" + ended + "-journal") << "x";

    Child writer([&](int out) {
        for (const std::string &suffix : suffixes)
            std::ofstream(db::TemporaryTableBeside(dir, "Polls.DB") + suffix) << "x";
        signalReady(out);
        waitToBeKilled();
    });
    ASSERT_TRUE(writer.waitFor());
    const std::set<std::string> written = temporaries();
    ASSERT_EQ(written.size(), others.size() + 1 + suffixes.size());

    openInAFreshProcess();
    std::set<std::string> whileRunning = written;
    whileRunning.erase(".Lines.DB.new" + ended + "-journal");
    EXPECT_EQ(temporaries(), whileRunning);

    writer.kill();
    openInAFreshProcess();
    EXPECT_EQ(temporaries(), others);
    EXPECT_EQ(count("Polls.DB"), 2);
}

} // namespace
