#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/obj_registry.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "models/sam5100/model.h"
#include "models/sam650/model.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "framework/ecr_prg.h"
#include <sqlite3.h>
#include "framework/all_polls.h"
#include "platform/dde/client.h"
#include "platform/dde/server.h"
#include "platform/dde/socket_name.h"
#include "polled/tests/polled_fixture.h"
#include "shell/query_server.h"
#include "shell/registration.h"
#include "testsupport/pump.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/tillquery.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobodyUid = 65534;

struct TQueryRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs tillquery as a child process in an environment, delivering events meanwhile.
TQueryRun runTillquery(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationDirPath() + "/tillquery", args);
    TQueryRun run;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 20000));
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// A client of the server's socket that sends exactly the bytes a test gives.
class RawClient {
public:
    explicit RawClient(const std::string &path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(); }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool connected() const { return connected_; }
    void send(const std::string &bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void shutdownSending() { ::shutdown(fd_, SHUT_WR); }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Delivers events until the server closes the conversation; what it sent
    // then, or nothing when it stays open for 10 s.
    std::optional<std::string> replyWhenClosed()
    {
        std::string reply;
        bool closed = false;
        testsupport::PumpUntil(
            [&] {
                char buffer[512];
                const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0)
                    reply.append(buffer, std::size_t(n));
                closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
                return closed;
            },
            10000);
        return closed ? std::optional<std::string>(reply) : std::nullopt;
    }

private:
    int fd_;
    bool connected_ = false;
};

// Runs an action as the user nobody in a child process: what another user
// plants. True when it succeeded.
bool asNobody(const std::function<bool()> &action)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobodyUid) != 0 || ::setuid(kNobodyUid) != 0)
            ::_exit(1);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An environment variable set for the object's lifetime (nullopt: unset).
class EnvSet {
public:
    EnvSet(const char *name, std::optional<std::string> value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            previous_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~EnvSet() { previous_ ? ::setenv(name_.c_str(), previous_->c_str(), 1) : ::unsetenv(name_.c_str()); }
    EnvSet(const EnvSet &) = delete;
    EnvSet &operator=(const EnvSet &) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

std::string answerText(const std::string &host)
{
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string &host, const std::string &bytes)
{
    std::ofstream(host, std::ios::binary) << bytes;
}

// The query server of a test's own root, asked by tillquery run as a child
// process.
class QueryServerTest : public polledtest::PolledTest {
protected:
    QueryServerTest()
    {
        OpenMachineFile();
        server_ = std::make_unique<dde::Server>(shell::kQueryService, shell::kQueryTopic);
        server_->SetOnExecuteMacro(shell::ExecuteQueryMacro);
        server_->SetOnOpen([this] { ++opened_; });
        server_->Listen();
    }

    void addMachine(const std::string &id)
    {
        tMachine m;
        m.MachineId = id;
        m.SetEcr(CreateComponent<tEcrSam510037>(nullptr));
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }

    static TQueryRun tillquery(const QStringList &args) { return runTillquery(args); }

    // The answer file's host path: a name without a folder is under the data directory.
    static std::string answerHost(const std::string &name) { return plat::hostPath(plat::IncludeTrailingBackslash(DataFolder()) + name); }

    std::unique_ptr<dde::Server> server_;
    int opened_ = 0;
};

std::string lines(std::initializer_list<std::string> list)
{
    std::string text;
    for (const std::string &line : list)
        text += line + "\r\n";
    return text;
}

TEST_F(QueryServerTest, MachineListAnswersOneLinePerMachineInAnOwnerOnlyFile)
{
    TQueryRun run = tillquery({"MachineList", "", "machines.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "OK " + answerHost("machines.txt") + "\n");
    EXPECT_EQ(answerText(answerHost("machines.txt")), "");

    addMachine("M1");
    addMachine("M2");
    run = tillquery({"MachineList", "", "machines.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    tEcrSam510037 *model = CreateComponent<tEcrSam510037>(nullptr);
    const std::string names = "\t" + model->MfgName() + "\t" + model->ModelName() + "\t" + model->RomName();
    delete model;
    EXPECT_EQ(answerText(answerHost("machines.txt")), lines({"M1" + names, "M2" + names}));
    struct stat st {};
    ASSERT_EQ(::stat(answerHost("machines.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(opened_, 2);
}

// Machines of every family (one with a model-level object, which reads as its
// default ROM version), some ids spelled apart only in case, ASCII and
// Windows-1252 letters: each listed once, in the order of the key, in the
// first spelling met, with the names of its model object as FindMachine's
// copy has them.
TEST_F(QueryServerTest, MachineListNamesEachMachineOnceWithItsModelsNames)
{
    shell::RegisterClasses();
    const std::pair<const char *, const char *> stored[] = {
        {"Reg650", "tEcrSam600V034"},    {"REG650", "tEcrSam650V081"}, {"caf\xE9", "tEcrSam510037"},
        {"CAF\xC9", "tEcrSam6500V0237"}, {"M1000", "tEcrSam1000V388"}, {"m1000", "tEcrSam510037"},
        {"M5100", "tEcrSam510037"},      {"M5100model", "tEcrSam5100"}, {"M5200", "tEcrSam520027"},
        {"M600", "tEcrSam600V034"}};
    for (const auto &[id, model] : stored) {
        tMachine m;
        m.MachineId = id;
        m.SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass(model), nullptr)));
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }
    const std::vector<std::string> listed{"CAF\xC9", "M1000", "M5100", "M5100model", "M5200", "M600", "REG650"};
    std::vector<std::string> ids;
    LoadMachineIds(ids);
    EXPECT_EQ(ids, listed);

    std::string expected;
    for (const std::string &id : listed) {
        const std::unique_ptr<tMachine> m(FindMachine(id));
        tEcr &ecr = *m->GetEcr();
        expected += id + "\t" + ecr.MfgName() + "\t" + ecr.ModelName() + "\t" + ecr.RomName() + "\r\n";
    }
    EXPECT_EQ(std::unique_ptr<tMachine>(FindMachine("M5100model"))->GetEcr()->ClassName(), "tEcrSam510037");
    for (int pass = 0; pass < 2; ++pass) {
        const dde::Reply reply = shell::ExecuteQueryMacro("MachineList\t\tmachines.txt");
        EXPECT_TRUE(reply.ok) << reply.text;
        EXPECT_EQ(answerText(answerHost("machines.txt")), expected) << "pass " << pass;
    }
}

TEST_F(QueryServerTest, PollListAndPollAnswerFromThePollIndex)
{
    addMachine("M1");
    TQueryRun run = tillquery({"PollList", "M1", "list.txt", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(answerText(answerHost("list.txt")), lines({"0"}));

    polledtest::Poll poll;
    poll.EcrRptClass = "tEcrRptSam5100Financial";
    poll.ReportName = "Financial";
    poll.PolledArea = "Financial";
    poll.Rows = {{1, "GROSS", 3.0, 12.5}, {2, "NET", 1.0, 3.25}};
    const std::int32_t id = addPoll(poll);
    run = tillquery({"PollList", "M1", "list.txt", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(answerText(answerHost("list.txt")),
              lines({"1", std::to_string(id), "3/10/2001 2:25:00 PM", "Z", "Financial"}));

    run = tillquery({"Poll", "M1", "poll.txt", QString::number(id), "1"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::unique_ptr<tMachine> machine(FindMachine("M1"));
    std::vector<std::string> expected;
    machine->GetEcr()->GetFnclPoll(expected, std::to_string(id));
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0], "2");
    EXPECT_EQ(expected[2], "12.5");
    std::string text;
    for (const std::string &line : expected)
        text += line + "\r\n";
    EXPECT_EQ(answerText(answerHost("poll.txt")), text);
}

// On a root where nothing was polled or received yet, every command answers
// what it answers for a machine without polls or programs stored, and the
// poll index is not made by a query.
TEST_F(QueryServerTest, EveryCommandAnswersOnARootWithoutTables)
{
    addMachine("M1");
    FreeAllPolls();
    const std::string index = plat::IncludeTrailingBackslash(DataFolder()) + "AllPolls.DB";
    db::DeleteTableFile(index);
    // A program's table is made with its default rows when first asked for.
    struct Case {
        const char *macro;
        std::string answer;
        bool whole = true;    // else the answer's start
    };
    const Case cases[] = {
        {"PollList\tM1\ta.txt\t1", lines({"0"})},
        {"PollList\tM1\ta.txt\t0", lines({"0"})},
        {"Poll\tM1\ta.txt\t17\t1", lines({"0"})},
        {"Poll\tM1\ta.txt\t17\t2", lines({"0"})},
        {"Poll\tM1\ta.txt\t17\t3", lines({"0"})},
        {"Available\tM1\ta.txt\t1", lines({"tEcrRptSam5100Financial"})},
        {"MachineList\t\ta.txt", "M1\t", false},
        {"PLU2AList\tM1\ta.txt", ""},
        {"PLUList\tM1\ta.txt", lines({"1", "1\t\t0.00"})},
        {"UPCList\tM1\ta.txt", lines({"0"})},
        {"GroupList\tM1\ta.txt", lines({"1", "1\t"})},
        {"Group2AList\tM1\ta.txt", lines({"0"})},
        {"EmplList\tM1\ta.txt", lines({"0"})},
        {"FnclList\tM1\ta.txt", lines({"70", "1", "Item Number", "Amount", "1", "+PLU TTL"}), false},
        {"PLUPrg\tM1\ta.txt",
         lines({"Korvel_SAMSUNG_DATA", "Default.tEcrPrgSam5100PLU.db", "PLU Number", "Descriptor", "Price", "", "", "",
                "", "", "", "4", "", "", "Negative", "Group 1", "Scale", "Boolean"})},
        {"UPCPrg\tM1\ta.txt",
         lines({"Korvel_SAMSUNG_DATA", "", "", "", "", "", "", "", "", "", "", "13", "", "", "", "", "", "Integer"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.macro);
        const dde::Reply reply = shell::ExecuteQueryMacro(c.macro);
        EXPECT_TRUE(reply.ok) << reply.text;
        const std::string answer = answerText(answerHost("a.txt"));
        EXPECT_EQ(c.whole ? answer : answer.substr(0, c.answer.size()), c.answer);
        EXPECT_FALSE(plat::FileExists(index)) << "the poll index is made only where polls are stored";
    }
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
}

// Where another connection cuts a program table of 1000 PLUs down to 768
// while a list is written, and whether this process has a transaction open
// on the folder meanwhile.
struct ListUnderChange {
    const char *name;
    int atScroll;          // the table's move before which it changes (1 the First of its opening, 2 the list's)
    bool inTransaction;
};

// A PLU list is the count and the rows of one state of the table, whatever
// another process stores meanwhile: its count equals its lines.
TEST_F(QueryServerTest, AListIsOneStateOfItsTableWhileAnotherProcessChangesIt)
{
    const ListUnderChange cases[] = {
        {"between the count and the rows", 2, false},
        {"between two fetches", 300, false},
        {"between the count and the rows, in a transaction", 2, true},
        {"between two fetches, in a transaction", 300, true},
    };
    for (const ListUnderChange &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<tEcrSam510037> ecr(CreateComponent<tEcrSam510037>(nullptr));
        tEcrPrg *plus = ecr->FindPrg("tEcrPrgSam5100PLU");
        ASSERT_NE(plus, nullptr);
        db::Table &table = plus->OpenPrgTable();
        const std::string folder = DatabaseFolder(plus->GetDataBaseName());
        {
            db::Database d{folder};
            d.StartTransaction();
            table.EmptyTable();
            for (int plu = 1; plu <= 1000; ++plu) {
                table.Append();
                table.FieldByName("PLU Number").SetAsFloat(plu);
                table.FieldByName("Descriptor").SetAsString("PLU " + std::to_string(plu));
                table.Post();
            }
            d.Commit();
        }
        table.Close();

        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(plat::hostPath(plat::IncludeTrailingBackslash(folder) + plus->PrgTableFileName()).c_str(),
                               &other),
                  SQLITE_OK);
        int scrolls = 0;
        int changed = -1;
        table.BeforeScroll = [&](db::DataSet &) {
            if (++scrolls == c.atScroll)
                changed = sqlite3_exec(other,
                                       "DELETE FROM \"Default.tEcrPrgSam5100PLU\" WHERE \"PLU Number\" > 768",
                                       nullptr, nullptr, nullptr);
        };
        std::unique_ptr<db::Database> running;
        if (c.inTransaction) {
            running = std::make_unique<db::Database>(folder);
            running->StartTransaction();
        }
        std::vector<std::string> list;
        ecr->GetPLUList(list);
        if (running)
            running->Commit();
        table.BeforeScroll = nullptr;
        ASSERT_NE(changed, -1) << "the other connection had its turn";
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front(), std::to_string(list.size() - 1)) << "other connection: " << changed;
        EXPECT_TRUE(list.size() - 1 == 1000 || list.size() - 1 == 768) << list.size() - 1;
        sqlite3_close(other);
    }
}

// A map may spell a report class otherwise than the class: its polls are found all the same.
TEST_F(QueryServerTest, PollListFindsThePollsOfAMapsClassWhateverItsSpelling)
{
    RegisterSam650Classes();
    tMachine m;
    m.MachineId = "M650";
    m.SetEcr(CreateComponent<tEcrSam650V016>(nullptr));
    MachineFile()->SetCurrent(&m);
    MachineFile()->Insert();
    polledtest::Poll poll;
    poll.EcrRptClass = "tEcrRptSam650Plu";
    poll.EcrClass = "tEcrSam650V016";
    poll.MachineId = "M650";
    const std::int32_t id = addPoll(poll);

    const TQueryRun run = tillquery({"PollList", "M650", "list.txt", "0"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(answerText(answerHost("list.txt")),
              lines({"1", std::to_string(id), "3/10/2001 2:25:00 PM", "Z", "AREA 1"}));
}

// Unknown commands, machines and areas: an ERROR or an empty answer, never a
// box that keeps the client waiting.
TEST_F(QueryServerTest, UnknownCommandsMachinesAndAreas)
{
    addMachine("M1");
    struct Case {
        QStringList args;
        int exitCode;
        bool messageAfter;
    };
    const Case cases[] = {
        {{"Shutdown", "M1", "a.txt"}, 1, false},
        {{"machinelist", "", "a.txt"}, 1, false},
        {{"PLUList", "NoSuch", "a.txt"}, 0, false},
        {{"PLU2AList", "M1", "a.txt"}, 0, false},
        {{"PollList", "NoSuch", "a.txt", "1"}, 1, true},
        {{"Available", "M1", "a.txt", "one"}, 1, false},
        {{"Poll", "M1", "a.txt", "1", "x"}, 1, false},
    };
    for (const Case &c : cases) {
        dialogs_.clear();
        const TQueryRun run = tillquery(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString() << ": " << run.out;
        EXPECT_EQ(answerText(answerHost("a.txt")), "") << c.args.join(' ').toStdString();
        EXPECT_EQ(dialogs_.messages() == std::vector<std::string>{"Machine not found"}, c.messageAfter)
            << c.args.join(' ').toStdString();
    }
    const TQueryRun run = tillquery({"Available", "M1", "a.txt", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(answerText(answerHost("a.txt")), lines({"tEcrRptSam5100Financial"}));
}

TEST_F(QueryServerTest, HostileInputChangesNothing)
{
    addMachine("M1");
    polledtest::Poll poll;
    poll.EcrRptClass = "tEcrRptSam5100Financial";
    poll.MachineId = "M1";
    poll.Rows = {{1, "GROSS", 3.0, 12.5}};
    addPoll(poll);
    const std::vector<std::string> before = allPollsRows();

    TQueryRun run = tillquery({"Poll", "M1", "poll.txt", "1 or 1=1", "1"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(answerText(answerHost("poll.txt")), "");

    run = tillquery({"PollList", "x\" or \"1\"=\"1", "list.txt", "1"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(answerText(answerHost("list.txt")), "");

    const std::string target = root_.host("target.txt");
    {
        std::FILE *f = std::fopen(target.c_str(), "w");
        std::fputs("kept", f);
        std::fclose(f);
    }
    std::filesystem::create_symlink(target, answerHost("link.txt"));
    run = tillquery({"MachineList", "", "link.txt"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(answerText(target), "kept");
    EXPECT_EQ(allPollsRows(), before);
}

TEST_F(QueryServerTest, TheSocketIsTheOwnersAndALongOrNulLineIsAnError)
{
    struct stat st {};
    ASSERT_EQ(::stat(std::filesystem::path(server_->SocketPath()).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());

    TQueryRun run = tillquery({"MachineList", "", QString(70000, 'a')});
    EXPECT_EQ(run.exitCode, 1) << run.out.substr(0, 200);
    EXPECT_NE(run.out.find("longer than"), std::string::npos);

    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(server_->SocketPath()));
    socket.write(QByteArray("MachineList\t\tx\0.txt\n", 20));
    std::string reply;
    EXPECT_TRUE(testsupport::PumpUntil([&] {
        reply += socket.readAll().toStdString();
        return reply.find('\n') != std::string::npos;
    }));
    EXPECT_EQ(reply, "ERROR The macro line holds a NUL byte\n");
    EXPECT_FALSE(std::filesystem::exists(answerHost("x")));
}

// Answer names that would make the server write where it must not, or hang:
// each is refused with what stood there left as it was. A name in host form
// is never matched without regard to case, and arguments with control
// characters never reach the server.
TEST_F(QueryServerTest, HostileAnswerNamesAreRefusedAndLeaveWhatStoodThere)
{
    const std::string dir = root_.host("hostile");
    fs::create_directories(dir + "/sub");
    writeFile(dir + "/target.txt", "kept");
    writeFile(dir + "/plain.txt", "kept");
    writeFile(dir + "/CaseTarget.txt", "kept");
    fs::create_symlink(dir + "/target.txt", dir + "/link.txt");
    fs::create_symlink(dir + "/nothing.txt", dir + "/dangling.txt");
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    const auto inodeOf = [](const std::string &host) {
        struct stat st {};
        return ::lstat(host.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const std::string engineFiles[] = {answerHost(".tillhost-lock"), answerHost(".tillhost-txn")};
    const ino_t engineInodes[] = {inodeOf(engineFiles[0]), inodeOf(engineFiles[1])};
    ASSERT_NE(engineInodes[0], 0u);
    ASSERT_NE(engineInodes[1], 0u);

    struct Case {
        const char *what;
        QStringList args;
        int exitCode;
        std::function<bool()> unchanged;
    };
    const auto same = [&](const char *name, const char *bytes) {
        return [&dir, name, bytes] { return !fs::is_symlink(dir + "/" + name) && answerText(dir + "/" + name) == bytes; };
    };
    const QString d = QString::fromStdString(dir);
    const Case cases[] = {
        {"a link to a file", {"MachineList", "", d + "/link.txt"}, 1,
         [&] { return fs::is_symlink(dir + "/link.txt") && answerText(dir + "/target.txt") == "kept"; }},
        {"a dangling link", {"MachineList", "", d + "/dangling.txt"}, 1, [&] { return !fs::exists(dir + "/nothing.txt"); }},
        {"a FIFO", {"MachineList", "", d + "/fifo"}, 1, [&] { return fs::is_fifo(dir + "/fifo"); }},
        {"a device", {"MachineList", "", "/dev/null"}, 1,
         [&] {
             struct stat st {};
             return ::stat("/dev/null", &st) == 0 && st.st_mode == null.st_mode && st.st_uid == null.st_uid;
         }},
        {"a folder", {"MachineList", "", d + "/sub"}, 1, [&] { return fs::is_directory(dir + "/sub"); }},
        {"a name ending in a separator", {"MachineList", "", d + "/sub\\"}, 1, [&] { return fs::is_empty(dir + "/sub"); }},
        {"the parent folder", {"MachineList", "", d + "/sub/.."}, 1, [&] { return fs::is_directory(dir + "/sub"); }},
        {"a file as a folder", {"MachineList", "", d + "/plain.txt/answer.txt"}, 1, same("plain.txt", "kept")},
        {"a missing folder", {"MachineList", "", d + "/missing/answer.txt"}, 1,
         [&] { return !fs::exists(dir + "/missing"); }},
        {"a host path in another case", {"MachineList", "", d + "/casetarget.TXT"}, 0,
         [&] { return answerText(dir + "/CaseTarget.txt") == "kept" && fs::exists(dir + "/casetarget.TXT"); }},
        {"a TAB inside an argument", {"PLUList", "S5100\ttabbed.txt", "f.txt"}, 3,
         [&] { return !fs::exists(answerHost("tabbed.txt")) && !fs::exists(answerHost("f.txt")); }},
        {"a line feed inside an argument", {"MachineList", "", "a\nb.txt"}, 3, [&] { return !fs::exists(answerHost("a")); }},
        {"the table engine's lock file", {"MachineList", "", ".tillhost-lock"}, 1,
         [&] { return inodeOf(engineFiles[0]) == engineInodes[0]; }},
        {"the table engine's transaction file", {"MachineList", "", QString::fromStdString(engineFiles[1])}, 1,
         [&] { return inodeOf(engineFiles[1]) == engineInodes[1]; }},
        {"a carriage return inside an argument", {"MachineList", "", "c\rd.txt"}, 3,
         [&] { return !fs::exists(answerHost("c\rd.txt")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TQueryRun run = tillquery(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
        EXPECT_TRUE(c.unchanged());
    }
}

// An answer takes the place of the user's own file, a new file of mode 0600
// (the old one, still reachable through a second link, is not written), and
// the user's own linked folders are followed.
TEST_F(QueryServerTest, AnAnswerReplacesTheUsersOwnFileAndFollowsTheirOwnLinks)
{
    addMachine("M1");
    const std::string dir = root_.host("own");
    fs::create_directories(dir + "/real");
    writeFile(dir + "/answer.txt", "old answer");
    ::chmod((dir + "/answer.txt").c_str(), 0644);
    fs::create_hard_link(dir + "/answer.txt", dir + "/second-link.txt");
    fs::create_directory_symlink(dir + "/real", dir + "/linked");

    for (const std::string &name : {dir + "/answer.txt", dir + "/linked/answer.txt"}) {
        const TQueryRun run = tillquery({"MachineList", "", QString::fromStdString(name)});
        EXPECT_EQ(run.exitCode, 0) << run.out;
    }
    EXPECT_EQ(answerText(dir + "/answer.txt").substr(0, 3), "M1\t");
    EXPECT_EQ(answerText(dir + "/second-link.txt"), "old answer");
    EXPECT_EQ(answerText(dir + "/real/answer.txt"), answerText(dir + "/answer.txt"));
    for (const std::string &file : {dir + "/answer.txt", dir + "/real/answer.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
}

// Files and links another user planted in a shared sticky folder: the answer
// goes into none of them, nor through them, and they stay as they were.
TEST_F(QueryServerTest, AnotherUsersFilesAndLinksTakeNoAnswer)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    char base[] = "/tmp/tillhost-shared-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    const std::string shared = std::string(base) + "/shared", victim = std::string(base) + "/victim";
    ::chmod(base, 0755);
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    fs::create_directories(victim);
    writeFile(victim + "/answer.txt", "victim");
    ASSERT_TRUE(asNobody([&] {
        const int fd = ::open((shared + "/theirs.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        const bool written = fd >= 0 && ::write(fd, "theirs", 6) == 6 && ::fchmod(fd, 0666) == 0;
        if (fd >= 0)
            ::close(fd);
        return written && ::symlink(victim.c_str(), (shared + "/d").c_str()) == 0;
    }));
    fs::create_directory_symlink(shared + "/d", std::string(base) + "/mine");

    const QString s = QString::fromStdString(shared);
    for (const QString &name : {s + "/theirs.txt", s + "/d/answer.txt", QString(base) + "/mine/answer.txt"}) {
        SCOPED_TRACE(name.toStdString());
        const TQueryRun run = tillquery({"MachineList", "", name});
        EXPECT_EQ(run.exitCode, 1) << run.out;
    }
    struct stat st {};
    ASSERT_EQ(::stat((shared + "/theirs.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobodyUid);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
    EXPECT_EQ(answerText(shared + "/theirs.txt"), "theirs");
    EXPECT_EQ(answerText(victim + "/answer.txt"), "victim");
    // A new answer in the shared folder is the user's own.
    EXPECT_EQ(tillquery({"MachineList", "", s + "/ours.txt"}).exitCode, 0);
    fs::remove_all(base);
}

// Lines a client writes itself: control characters other than the separating
// TABs are refused before an answer file is made.
TEST_F(QueryServerTest, ALineWithControlCharactersOrATabInsideAFieldIsRefused)
{
    addMachine("M1");
    struct Case {
        std::string line;
        std::string reply;
        const char *file;
    };
    const Case cases[] = {
        {"MachineList\t\tbell\x07.txt\n", "ERROR The macro line holds a control character\n", "bell\x07.txt"},
        {"MachineList\t\tx.txt\x1b\n", "ERROR The macro line holds a control character\n", "x.txt\x1b"},
        {"MachineList\t\tdel\x7f.txt\n", "ERROR The macro line holds a control character\n", "del\x7f.txt"},
        {"PLUList\tM1\tplu.txt\t0\textra\n", "ERROR The macro line holds a TAB inside a field\n", "plu.txt"},
        {"Poll\tM1\tpoll.txt\t1\t1\textra\n", "ERROR The macro line holds a TAB inside a field\n", "poll.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        RawClient client(server_->SocketPath());
        ASSERT_TRUE(client.connected());
        client.send(c.line);
        EXPECT_EQ(client.replyWhenClosed(), c.reply);
        EXPECT_FALSE(fs::exists(answerHost(c.file)));
    }
    RawClient client(server_->SocketPath());
    client.send("Poll\tM1\tpoll.txt\t1\t9\r\n");
    EXPECT_EQ(client.replyWhenClosed(), "OK " + answerHost("poll.txt") + "\n");
}

// The reply is UTF-8 whatever it quotes: the answer's host path and the
// macro's own text alike.
TEST_F(QueryServerTest, TheReplyIsPrintedInUtf8)
{
    TQueryRun run = tillquery({"MachineList", "", "r\u00e9ponse.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "OK " + answerHost("r\xe9ponse.txt") + "\n");
    EXPECT_TRUE(fs::exists(root_.host("Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/r\xc3\xa9ponse.txt")));
    run = tillquery({"Caf\u00e9List", "", "a.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ERROR Unknown command Caf\xc3\xa9List\n");
}

// Only a line ended by a line feed is a request: bytes without one are
// dropped when their client goes away or stalls, and a client that shuts its
// sending side after a whole line still gets its reply.
TEST_F(QueryServerTest, OnlyALineEndedByALineFeedRuns)
{
    plat::ManualClock clock(0);
    struct Restore {
        plat::Clock *previous;
        ~Restore() { plat::setClock(previous); }
    } restore {plat::setClock(&clock)};

    RawClient gone(server_->SocketPath());
    gone.send("MachineList\t\tgone.txt");
    EXPECT_TRUE(testsupport::PumpUntil([&] { return opened_ == 1; }));
    gone.close();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return server_->Conversations() == 0; }));

    RawClient stalled(server_->SocketPath());
    stalled.send("MachineList\t\tstalled.txt");
    EXPECT_TRUE(testsupport::PumpUntil([&] { return opened_ == 2; }));
    clock.advanceMs(29999);
    testsupport::PumpFor(50);
    EXPECT_EQ(server_->Conversations(), 1u);
    clock.advanceMs(1);
    EXPECT_EQ(stalled.replyWhenClosed(), "");

    RawClient halfClosed(server_->SocketPath());
    halfClosed.send("MachineList\t\twhole.txt\n");
    halfClosed.shutdownSending();
    EXPECT_EQ(halfClosed.replyWhenClosed(), "OK " + answerHost("whole.txt") + "\n");

    EXPECT_FALSE(fs::exists(answerHost("gone.txt")));
    EXPECT_FALSE(fs::exists(answerHost("stalled.txt")));
}

// More idle clients than the server serves at once: the next one is told at
// once, and once they go the server answers again.
TEST_F(QueryServerTest, ClientsBeyondTheLimitAreRefusedAndTheServerStaysUp)
{
    std::vector<std::unique_ptr<RawClient>> idle;
    for (std::size_t i = 0; i < server_->MaxConversations(); ++i)
        idle.push_back(std::make_unique<RawClient>(server_->SocketPath()));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return server_->Conversations() == server_->MaxConversations(); }, 10000));
    TQueryRun run = tillquery({"MachineList", "", "m.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ERROR Too many conversations at once\n");
    idle.clear();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return server_->Conversations() == 0; }, 10000));
    EXPECT_EQ(tillquery({"MachineList", "", "m.txt"}).exitCode, 0);
}

// With no file descriptor left the waiting client is refused, the server goes
// on listening, and answers once descriptors are free again.
TEST_F(QueryServerTest, RunningOutOfFileDescriptorsKeepsTheServerListening)
{
    RawClient waiting(server_->SocketPath());
    ASSERT_TRUE(waiting.connected());
    waiting.send("MachineList\t\tfd.txt\n");
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    std::vector<int> taken;
    {
        rlimit low = saved;
        low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 4096);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken.push_back(fd);
    }
    const std::optional<std::string> reply = waiting.replyWhenClosed();
    for (int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(reply, "ERROR No file descriptor is left for another conversation\n");
    EXPECT_FALSE(fs::exists(answerHost("fd.txt")));
    EXPECT_EQ(tillquery({"MachineList", "", "fd.txt"}).exitCode, 0);
}

TEST_F(QueryServerTest, ARemovedSocketFileIsMadeAgain)
{
    ASSERT_EQ(::unlink(server_->SocketPath().c_str()), 0);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return fs::is_socket(server_->SocketPath()); }));
    EXPECT_EQ(tillquery({"MachineList", "", "again.txt"}).exitCode, 0);
}

// A second server on the same root never takes the socket over.
TEST_F(QueryServerTest, ASecondServerOnTheRootIsRefusedAndTheFirstAnswersOn)
{
    dde::Server second(shell::kQueryService, shell::kQueryTopic);
    try {
        second.Listen();
        ADD_FAILURE() << "a second server listens";
    } catch (const std::exception &e) {
        EXPECT_EQ(std::string(e.what()), "Another tillhost answers on " + server_->SocketPath());
    }
    EXPECT_EQ(tillquery({"MachineList", "", "first.txt"}).exitCode, 0);
}

// Dialogs whose message box stays open while the test asks more queries.
class ModalDialogs : public testsupport::RecordingDialogs {
public:
    std::function<void()> whileOpen;
    int MessageDlg(const std::string &text, plat::MsgDlgType type, unsigned buttons,
                   const std::string &caption) override
    {
        const int result = RecordingDialogs::MessageDlg(text, type, buttons, caption);
        if (whileOpen)
            std::exchange(whileOpen, {})();
        return result;
    }
};

// Unanswerable "PollList" queries show one box at a time: while it is open,
// further ones answer their callers only.
TEST_F(QueryServerTest, OneQueryBoxAtATime)
{
    ModalDialogs dialogs;
    std::vector<int> whileOpen;
    dialogs.whileOpen = [&] {
        for (int i = 0; i < 3; ++i)
            whileOpen.push_back(tillquery({"PollList", "NoSuch", "a.txt", "1"}).exitCode);
    };
    EXPECT_EQ(tillquery({"PollList", "NoSuch", "a.txt", "1"}).exitCode, 1);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return whileOpen.size() == 3; }, 30000));
    EXPECT_EQ(whileOpen, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Machine not found"});
    EXPECT_EQ(tillquery({"PollList", "NoSuch", "a.txt", "1"}).exitCode, 1);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Machine not found", "Machine not found"}));
}

// When the runtime folder's "tillhost-<uid>" is not the user's own or cannot
// be used, the socket goes to the user's folder under the root, the server
// names it on standard error, and tillquery finds it there.
TEST(QuerySocket, AnUnusableRuntimeFolderFallsBackToTheRoot)
{
    struct Case {
        const char *what;
        std::function<std::string(const std::string &base)> make;   // the runtime folder
        bool needsRoot;
    };
    const std::string own = "tillhost-" + std::to_string(::getuid());
    const Case cases[] = {
        {"a symbolic link",
         [&](const std::string &base) {
             fs::create_directories(base + "/elsewhere");
             fs::create_directory_symlink(base + "/elsewhere", base + "/" + own);
             return base;
         },
         false},
        {"a file", [&](const std::string &base) { writeFile(base + "/" + own, ""); return base; }, false},
        {"a folder of another user",
         [&](const std::string &base) {
             fs::create_directories(base + "/" + own);
             ::chown((base + "/" + own).c_str(), kNobodyUid, kNobodyUid);
             return base;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        testsupport::TempRoot root;
        QTemporaryDir runtime;
        const EnvSet xdg("XDG_RUNTIME_DIR", std::nullopt);
        const EnvSet tmp("TMPDIR", c.make(runtime.path().toStdString()));
        dde::Server server(shell::kQueryService, shell::kQueryTopic);
        server.SetOnExecuteMacro([](const std::string &) { return dde::Reply {true, "answered", nullptr}; });
        testing::internal::CaptureStderr();
        server.Listen();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::path(server.SocketPath()).parent_path().string(), root.host(own));
        EXPECT_NE(said.find(server.SocketPath()), std::string::npos) << said;
        EXPECT_EQ(runTillquery({"MachineList", "", "x.txt"}).out, "OK answered\n");
        // What stood in the way goes (its owner removes it): tillquery still
        // finds the server under the root, and makes no folder in its place.
        const std::string runtimeFolder = std::string(std::getenv("TMPDIR")) + "/" + own;
        fs::remove_all(runtimeFolder);
        EXPECT_EQ(runTillquery({"MachineList", "", "x.txt"}).out, "OK answered\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status(runtimeFolder)));
    }
}

// On a root too long for the tables every answer says so, naming the root in
// UTF-8 as its folders' names read.
TEST(QueryServerLongRoot, EveryAnswerSaysTheRootIsTooLongForTheTables)
{
    const testsupport::TempRoot base;
    std::string root = base.path() + "/Kassen M\u00fcller/\u6839 \u30c7\u30fc\u30bf";
    while (root.size() < 480)
        root += root.size() == 479 ? "x" : "/" + std::string(std::min<std::size_t>(479 - root.size(), 100), 'x');
    fs::create_directories(root + "/Program Files/Borland/Common Files/BDE");
    const EnvSet env("TILLHOST_ROOT", root);
    db::EnsureDataAlias();
    for (int query = 0; query < 2; ++query) {
        const dde::Reply reply = shell::ExecuteQueryMacro("MachineList\t\tm.txt");
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.text.rfind("The data root's path is too long for the tables: " + root + " is 480 bytes, and the "
                                   "tables take file paths of at most 504 bytes, so the root may be at most ",
                                   0),
                  0u)
            << reply.text;
    }
}

dde::Reply answered(const std::string &) { return {true, "answered", nullptr}; }

// A socket listening at a path that nothing serves but the test, or -1.
int listeningAt(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(fd, 8) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// tillquery finds the server of its root whatever spelling of the root's path
// and whatever runtime folder it has (none, as cron starts it): the server
// listens under the root as well, and the client makes no folder.
TEST(QuerySocket, TillqueryFindsTheServerWhateverTheRootsSpellingAndEnvironment)
{
    testsupport::TempRoot root;
    QTemporaryDir serverRuntime, clientTemp, links;
    const EnvSet xdg("XDG_RUNTIME_DIR", serverRuntime.path().toStdString());
    dde::Server server(shell::kQueryService, shell::kQueryTopic);
    server.SetOnExecuteMacro(answered);
    server.Listen();
    const std::string own = "tillhost-" + std::to_string(::getuid());
    EXPECT_EQ(server.SocketPaths(),
              (std::vector<std::string> {server.SocketPath(), root.host(own) + "/" + fs::path(server.SocketPath()).filename().string()}));
    const fs::path rootPath(root.path());
    const std::string linked = links.path().toStdString() + "/linked";
    fs::create_directory_symlink(rootPath, linked);

    struct Case {
        const char *what;
        std::string root;
        std::optional<std::string> runtime;
    };
    const std::string runtime = serverRuntime.path().toStdString();
    const Case cases[] = {
        {"the server's own spelling", root.path(), runtime},
        {"a trailing separator", root.path() + "/", runtime},
        {"a ./ on the way", rootPath.parent_path().string() + "/./" + rootPath.filename().string(), runtime},
        {"a linked path", linked, runtime},
        {"no runtime folder", root.path(), std::nullopt},
        {"a linked path and no runtime folder", linked + "/", std::nullopt},
        {"another runtime folder", root.path(), clientTemp.path().toStdString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TILLHOST_ROOT", QString::fromStdString(c.root));
        env.insert("TMPDIR", clientTemp.path());
        if (c.runtime)
            env.insert("XDG_RUNTIME_DIR", QString::fromStdString(*c.runtime));
        else
            env.remove("XDG_RUNTIME_DIR");
        const TQueryRun run = runTillquery({"MachineList", "", "x.txt"}, env);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "OK answered\n");
    }
    EXPECT_TRUE(fs::is_empty(clientTemp.path().toStdString()));
}

// A socket that answers but belongs to another user's server is never asked:
// tillquery goes on to the next folder, and says tillhost is not running when
// none of its own answers.
TEST(QuerySocket, AnotherUsersServerIsNotAsked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a server as another user";
    testsupport::TempRoot root;
    QTemporaryDir runtime;
    const EnvSet xdg("XDG_RUNTIME_DIR", runtime.path().toStdString());
    // The user's own runtime folder, with another user's server listening in it.
    const std::string folder = runtime.path().toStdString() + "/tillhost-" + std::to_string(::getuid());
    fs::create_directories(folder);
    ::chmod(runtime.path().toUtf8().constData(), 0777);
    ::chmod(folder.c_str(), 0777);
    const std::string path = folder + "/" + dde::SocketName(shell::kQueryService, shell::kQueryTopic);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobodyUid) != 0 || ::setuid(kNobodyUid) != 0)
            ::_exit(1);
        const int fd = listeningAt(path);
        if (fd < 0 || ::chmod(path.c_str(), 0666) != 0)
            ::_exit(1);
        [[maybe_unused]] const ssize_t said = ::write(ready[1], "r", 1);
        // Answers every client as a server would, until the test ends it.
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            const char reply[] = "OK theirs\n";
            [[maybe_unused]] const ssize_t sent = ::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
            ::close(client);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    const TQueryRun run = runTillquery({"MachineList", "", "x.txt"});
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_EQ(run.err, "tillhost is not running\n");
}

// A root whose query socket, in a runtime folder of its own, only the test
// listens on: it stands in for tillhost in conversations the test ends.
class StandInServer {
public:
    StandInServer() : listener_(listeningAt(dde::SocketPath(shell::kQueryService, shell::kQueryTopic))) {}
    ~StandInServer() { stopListening(); }
    StandInServer(const StandInServer &) = delete;
    StandInServer &operator=(const StandInServer &) = delete;

    int listener() const { return listener_; }
    // Closes the listening socket: clients still queued on it are reset.
    void stopListening()
    {
        if (listener_ >= 0)
            ::close(listener_);
        listener_ = -1;
    }

private:
    testsupport::TempRoot root_;
    QTemporaryDir runtime_;
    EnvSet xdg_ {"XDG_RUNTIME_DIR", runtime_.path().toStdString()};
    int listener_;
};

// A server that ends the conversation before a byte of its reply (it stopped
// with the query queued, or while it ran) leaves the caller with "tillhost is
// not running" (exit 2), as one that never ran does.
TEST(QueryClient, AConversationEndedBeforeAnyReplyIsNoServer)
{
    struct Case {
        const char *what;
        std::function<void(int listener)> end;
    };
    const auto accepted = [](int listener) {
        pollfd p {listener, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 20000), 1);
        return ::accept(listener, nullptr, nullptr);
    };
    const auto lineRead = [](int fd) {
        std::string line;
        char c = 0;
        while (line.find('\n') == std::string::npos && ::recv(fd, &c, 1, 0) == 1)
            line += c;
        return line;
    };
    const Case cases[] = {
        {"the server ends with the query queued",
         [](int listener) {
             pollfd p {listener, POLLIN, 0};
             EXPECT_EQ(::poll(&p, 1, 20000), 1);
         }},
        {"the server closes after the line",
         [&](int listener) {
             const int fd = accepted(listener);
             EXPECT_EQ(lineRead(fd), "MachineList\t\tx.txt\n");
             ::close(fd);
         }},
        {"the server resets with the line unread",
         [&](int listener) {
             const int fd = accepted(listener);
             pollfd p {fd, POLLIN, 0};
             EXPECT_EQ(::poll(&p, 1, 20000), 1);
             ::close(fd);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StandInServer server;
        ASSERT_GE(server.listener(), 0);
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/tillquery", {"MachineList", "", "x.txt"});
        ASSERT_TRUE(process.waitForStarted(20000));
        c.end(server.listener());
        server.stopListening();
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
        EXPECT_EQ(process.readAllStandardError().toStdString(), "tillhost is not running\n");
    }
}

// A conversation the server keeps open without replying until the wait ends
// is a failed query (exit 1), not a server that is gone.
TEST(QueryClient, AWaitThatEndsOnAnOpenConversationIsAnError)
{
    const StandInServer server;
    ASSERT_GE(server.listener(), 0);
    std::string text;
    // The server never replies, so the wait ends however short it is.
    EXPECT_EQ(dde::ExecuteMacro(shell::kQueryService, shell::kQueryTopic, "MachineList\t\tx.txt", text, 1),
              dde::ClientStatus::Error);
    EXPECT_EQ(text, "tillhost gave no reply");
}

TEST(QueryClient, NoServerExitsTwo)
{
    testsupport::TempRoot root;
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/tillquery", {"MachineList", "", "x.txt"});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "tillhost is not running\n");
}

// The program itself answers once its main window is up, and a SIGTERM ends it.
TEST(QueryClient, TillhostAnswersItsOwnersQueries)
{
    testsupport::TempRoot root;
    QProcess tillhost;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    tillhost.setProcessEnvironment(env);
    tillhost.start(QCoreApplication::applicationDirPath() + "/tillhost", {});
    ASSERT_TRUE(tillhost.waitForStarted(-1));
    EXPECT_EQ(testsupport::FirstTillqueryAnswer({"MachineList", "", "machines.txt"}).exitCode, 0);
    const std::string answer = root.host("Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/machines.txt");
    struct stat st {};
    ASSERT_EQ(::stat(answer.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(testsupport::RunTillquery({"Poll", "M1", "poll.txt", "17 or 1=1", "1"}).exitCode, 1);
    tillhost.terminate();
    EXPECT_TRUE(tillhost.waitForFinished(120000));
}

} // namespace
