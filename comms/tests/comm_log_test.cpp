/*
 * Tests the communication log: the duration text, the error text file, and the table row that a
 * session starts and completes. Fixture tests work in a temporary root with the data alias set, so
 * files and tables begin absent. Rows are read back through a separately opened table, which shows
 * what was really stored. Some tests set a file size limit or a write fault for the whole process
 * and must lift it before later steps run.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "comms/comm_log.h"
#include "foundation/settings.h"
#include "framework/data_paths.h"
#include "framework/machine.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/write_fault.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

std::string readFile(const std::string &host)
{
    // Binary mode keeps each CR LF as written. A file that cannot be opened gives an empty text,
    // just as an empty file does.
    std::ifstream in(host, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CommLogTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the temporary root is already in place
    // when the alias is set.
    CommLogTest() { db::EnsureDataAlias(); }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
};

TEST(CommDurationTest, RoundsToTheNearestSecond)
{
    const double second = 1.0 / 86400.0;
    // Rounding happens on the whole duration before it is split: 3599.5 seconds become 3600 and
    // carry through to "1:00:00", while 59.499 stays at 59. Minutes and seconds have two digits,
    // hours as many as they need.
    const struct {
        double seconds;
        const char *text;
    } cases[] = {
        {3 * 60 + 7.6, "0:03:08"}, {59.5, "0:01:00"}, {59.499, "0:00:59"}, {0, "0:00:00"},
        {3600.4, "1:00:00"},       {3599.5, "1:00:00"}, {10 * 3600 + 61, "10:01:01"},
    };
    // Times count in days, so a date of this size leaves steps of roughly 0.6 microseconds in a
    // double. The half-second cases must still round up in spite of that error in the difference.
    const double start = 46000.25;
    for (const auto &c : cases)
        EXPECT_EQ(CommDuration(start, start + c.seconds * second), c.text) << c.seconds;
}

TEST_F(CommLogTest, TheErrorFileIsReplacedOrAppendedTo)
{
    const std::string host = root_.host("CommError.txt");
    WriteCommErrorFile({"10:00:00 AM one"}, true);
    EXPECT_EQ(readFile(host), "10:00:00 AM one\r\n") << "appending creates a missing file";
    // An empty entry still writes its line end, so the file closes with two of them.
    WriteCommErrorFile({"10:00:01 AM two", ""}, true);
    EXPECT_EQ(readFile(host), "10:00:00 AM one\r\n10:00:01 AM two\r\n\r\n");
    WriteCommErrorFile({"10:00:02 AM three"}, false);
    EXPECT_EQ(readFile(host), "10:00:02 AM three\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(host.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ::unlink(host.c_str());
    ::mkdir(host.c_str(), 0700);
    // A folder now stands at the file's path, and it cannot be opened for writing whatever rights
    // the test runs with.
    EXPECT_THROW(WriteCommErrorFile({"x"}, false), std::exception) << "an unwritable file raises";
}

// The file's bytes and mode after one session's write, from what was there
// before: nothing, or bytes another writer left (mode 0644, no line end last).
TEST_F(CommLogTest, TheErrorFileHoldsTheEarlierBytesWhenAppendedToAndIsOwnerOnly)
{
    const std::string host = root_.host("CommError.txt");
    // The last line has no end, and the append case expects new text to follow "cut" directly:
    // appending adds no line break of its own.
    const std::string earlier = "9:59:58 AM old\r\n9:59:59 AM cut";
    const struct {
        const char *name;
        bool existing;
        bool append;
        std::vector<std::string> lines;
        std::string bytes;
    } cases[] = {
        {"append to a missing file", false, true, {"10:00:00 AM one", ""}, "10:00:00 AM one\r\n\r\n"},
        {"append to a file", true, true, {"10:00:00 AM one", "10:00:01 AM two"},
         earlier + "10:00:00 AM one\r\n10:00:01 AM two\r\n"},
        {"append no lines", true, true, {}, earlier},
        {"replace a file", true, false, {"10:00:00 AM one"}, "10:00:00 AM one\r\n"},
        {"replace a missing file", false, false, {"10:00:00 AM one"}, "10:00:00 AM one\r\n"},
    };
    for (const auto &c : cases) {
        ::unlink(host.c_str());
        if (c.existing) {
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the mode is changed.
            std::ofstream(host, std::ios::binary) << earlier;
            ::chmod(host.c_str(), 0644);
        }
        WriteCommErrorFile(c.lines, c.append);
        EXPECT_EQ(readFile(host), c.bytes) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(host.c_str(), &st), 0) << c.name;
        // This holds in the case without lines too: appending nothing leaves the bytes alone but
        // still narrows mode 0644 to 0600.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
    }
}

TEST_F(CommLogTest, AnAppendThatFailsRaisesAndLeavesTheFileAsItWas)
{
    const std::string host = root_.host("CommError.txt");
    WriteCommErrorFile({"10:00:00 AM one"}, false);
    // The file may grow by 4 bytes only: the write stops part way.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write reports an error that can become an exception.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The file holds 17 bytes, so the limit is 21. The new line also needs 17, of which 4 fit
    // before the write stops.
    small.rlim_cur = readFile(host).size() + 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // EXPECT goes on after a failure where ASSERT would return, so the limit and the signal
    // handling are restored either way.
    EXPECT_THROW(WriteCommErrorFile({"10:00:01 AM two"}, true), std::exception);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // The bytes that did fit must be taken back, or the file would end in a fragment of the second
    // line.
    EXPECT_EQ(readFile(host), "10:00:00 AM one\r\n");

    ::unlink(host.c_str());
    ::mkdir(host.c_str(), 0700);
    EXPECT_THROW(WriteCommErrorFile({"x"}, true), std::exception) << "a folder in its place raises";
}

TEST_F(CommLogTest, TheAppendSettingDefaultsToFalse)
{
    // Nothing is stored in this root yet, so the first read shows the default. The second must see
    // the value just written, so the first answer may not be kept.
    EXPECT_FALSE(AppendCommErrSetting());
    OpenSettings("History")->WriteBool("AppendCommErr", true);
    EXPECT_TRUE(AppendCommErrSetting());
}

TEST_F(CommLogTest, ARowIsStartedAndCompleted)
{
    tMachine machine;
    machine.MachineId = "Front";
    machine.StoreNumber = 12;
    machine.MachineNumber = 3;
    std::vector<std::string> said;
    TCommLogRow first;
    first.Start(machine, "", [&](const std::string &t) { said.push_back(t); });
    // The message after the check is evaluated only on failure, when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(said.empty()) << said.front();
    EXPECT_TRUE(dialogs_.calls().empty());
    TCommLogRow second;
    second.Start(machine, "Serial", {});
    EXPECT_EQ(first.LogId(), 1);
    EXPECT_EQ(second.LogId(), 2);
    // The second row completes while the first stays open, which shows that completion touches its
    // own row alone.
    second.Complete({"1:00:00 PM Initiating Communications", "1:00:01 PM Terminating Communications"}, "Failed");
    EXPECT_TRUE(second.Done());

    auto table = NewCommLogTable();
    table->Open();
    ASSERT_EQ(table->RecordCount(), 2);
    // FindKey moves the table to the row with this id, and the field reads that follow take their
    // values from it.
    ASSERT_TRUE(table->FindKey({db::Value(1)}));
    EXPECT_EQ(table->FieldByName("MachineID").AsString(), "Front");
    EXPECT_EQ(table->FieldByName("StoreNumber").AsInteger(), 12);
    EXPECT_EQ(table->FieldByName("MachineNumber").AsInteger(), 3);
    EXPECT_EQ(table->FieldByName("Result").AsString(), "") << "an unfinished session keeps its start fields only";
    EXPECT_EQ(table->FieldByName("EndTime").AsDateTime(), 0);
    ASSERT_TRUE(table->FindKey({db::Value(2)}));
    EXPECT_EQ(table->FieldByName("CommType").AsString(), "Serial");
    EXPECT_EQ(table->FieldByName("Result").AsString(), "Failed");
    // The text stays at zero as long as less than half a second passes between start and
    // completion.
    EXPECT_EQ(table->FieldByName("Duration").AsString(), "0:00:00");
    // CR LF stands between the lines but not after the last, unlike in the error file, where each
    // line has its end.
    EXPECT_EQ(table->FieldByName("LogEntry").AsString(),
              "1:00:00 PM Initiating Communications\r\n1:00:01 PM Terminating Communications");
    EXPECT_GE(table->FieldByName("EndTime").AsDateTime(), table->FieldByName("StartTime").AsDateTime());
}

// A disk too full to make the log's table on a root that never
// communicated, or to store a row in the table made earlier: each step that
// cannot store its part raises the engine's reason after the table's host
// path, never "Table does not exist" nor the table's bare name, and a
// completion once there is room again makes the table and stores the whole
// row.
TEST_F(CommLogTest, ALogThatCannotBeMadeGivesTheEnginesReason)
{
    const struct {
        const char *name;
        bool madeBefore, fullAtTheEnd;
    } cases[] = {
        {"room again at the end", false, false},
        {"full to the end", false, true},
        {"table made before, full to the end", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempRoot root;
        // Each case has a root of its own, so the alias is set again to lead to it and not to the
        // fixture's root.
        db::EnsureDataAlias();
        tMachine machine;
        machine.MachineId = "Front";
        // A row completed before the fault is set leaves a finished table behind, so the later
        // failure comes from storing a row, not from making the table.
        if (c.madeBefore) {
            TCommLogRow earlier;
            earlier.Start(machine, "Serial", {});
            earlier.Complete({"9:00:00 AM Initiating Communications"}, "Successful");
        }
        const std::string tableHost =
            plat::eightBitText(plat::hostPath(plat::IncludeTrailingBackslash(DataFolder()) + "CommLog.DB"));
        const auto expectNamed = [&](const std::string &Message) {
            // Searching backwards from position 0 can match at the start alone, so this checks
            // that the message begins with the host path.
            EXPECT_EQ(Message.rfind(tableHost + ": ", 0), 0u) << Message;
            EXPECT_NE(Message.find("database or disk is full"), std::string::npos) << Message;
            EXPECT_EQ(Message.find("does not exist"), std::string::npos) << Message;
            // The path itself ends in the table's name, so the search for a second mention begins
            // behind it.
            EXPECT_EQ(Message.find("CommLog.DB", tableHost.size()), std::string::npos) << Message;
            EXPECT_EQ(Message.find('\n'), std::string::npos) << Message;
        };
        // The fault applies to host paths containing "CommLog"; writes to other files go on as
        // usual.
        db::SetWriteFault([](const std::string &Host) { return Host.find("CommLog") != std::string::npos; });
        std::vector<std::string> said;
        TCommLogRow row;
        std::string started;
        try {
            row.Start(machine, "Serial", [&](const std::string &t) { said.push_back(t); });
        } catch (const std::exception &e) {
            // If Start does not throw, the text stays empty and the check for the path at its
            // start fails.
            started = e.what();
        }
        expectNamed(started);
        EXPECT_FALSE(row.Started());
        if (!c.fullAtTheEnd)
            db::SetWriteFault({});
        std::string completed;
        try {
            row.Complete({"1:00:00 PM Initiating Communications"}, "Failed");
        } catch (const std::exception &e) {
            completed = e.what();
        }
        // The fault outlives this pass unless cleared, and the next case needs a working disk to
        // set up its earlier row.
        db::SetWriteFault({});
        if (c.fullAtTheEnd) {
            expectNamed(completed);
            EXPECT_FALSE(row.Done());
            continue;
        }
        EXPECT_EQ(completed, "");
        EXPECT_TRUE(row.Done());
        auto table = NewCommLogTable();
        table->Open();
        ASSERT_EQ(table->RecordCount(), 1);
        // Complete is given no machine, so the row must have kept the start fields from the Start
        // that failed.
        EXPECT_EQ(table->FieldByName("MachineID").AsString(), "Front");
        EXPECT_EQ(table->FieldByName("CommType").AsString(), "Serial");
        EXPECT_EQ(table->FieldByName("Result").AsString(), "Failed");
    }
}

// The engine names a table file by its host path, never by the path the
// caller gave.
TEST_F(CommLogTest, AMissingTableIsNamedByItsHostPath)
{
    std::string message;
    try {
        // No row was started in this root, so there is no table and opening it must raise.
        NewCommLogTable()->Open();
    } catch (const std::exception &e) {
        message = e.what();
    }
    EXPECT_NE(message.find("File: " + plat::eightBitText(plat::hostPath(plat::IncludeTrailingBackslash(DataFolder()) + "CommLog.DB"))),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("C:\\"), std::string::npos) << message;
}

TEST_F(CommLogTest, AnOldTableWithSpacedNamesKeepsItsRows)
{
    {
        // The block closes the old table before Start runs, so no open handle is left while its
        // layout is brought up to date.
        db::Table old;
        old.SetDatabaseName(db::kDataAlias);
        old.SetTableType(db::ttParadox);
        old.SetTableName("CommLog.DB");
        old.FieldDefs().Add("ID", db::ftAutoInc);
        old.FieldDefs().Add("StartTime", db::ftDateTime);
        old.FieldDefs().Add("Comm Type", db::ftString, 30);
        old.FieldDefs().Add("Result", db::ftString, 20);
        old.FieldDefs().Add("Machine ID", db::ftString, 30);
        old.CreateTable();
        old.Open();
        old.Append();
        old.FieldByName("Comm Type").SetAsString("Modem");
        old.FieldByName("Result").SetAsString("Successful");
        old.FieldByName("Machine ID").SetAsString("Back");
        old.Post();
    }
    tMachine machine;
    machine.MachineId = "Front";
    std::vector<std::string> said;
    TCommLogRow row;
    row.Start(machine, "", [&](const std::string &t) { said.push_back(t); });
    EXPECT_TRUE(dialogs_.calls().empty()) << "a check's text goes to the caller, never a box";
    // The old row took id 1, and numbering goes on from there after the fields are renamed.
    EXPECT_EQ(row.LogId(), 2);

    auto table = NewCommLogTable();
    table->Open();
    ASSERT_TRUE(table->FindKey({db::Value(1)}));
    EXPECT_EQ(table->FieldByName("CommType").AsString(), "Modem");
    EXPECT_EQ(table->FieldByName("MachineID").AsString(), "Back");
    EXPECT_EQ(table->FieldByName("Result").AsString(), "Successful");
    // The old table had five fields; the spaced names were renamed with their values and the
    // missing fields added.
    EXPECT_EQ(table->FieldCount(), 10);
}

} // namespace
