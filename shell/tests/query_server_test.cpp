#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <memory>

#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "models/sam5100/model.h"
#include "models/sam650/model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/dde/server.h"
#include "platform/dde/socket_name.h"
#include "polled/tests/polled_fixture.h"
#include "shell/query_server.h"
#include "testsupport/pump.h"

namespace {

struct TQueryRun {
    int exitCode = -1;
    std::string out;
};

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

    static TQueryRun tillquery(const QStringList &args)
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/tillquery", args);
        TQueryRun run;
        EXPECT_TRUE(testsupport::PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 10000));
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput().toStdString();
        return run;
    }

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
    EXPECT_EQ(fileText(answerHost("machines.txt")), "");

    addMachine("M1");
    addMachine("M2");
    run = tillquery({"MachineList", "", "machines.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    tEcrSam510037 *model = CreateComponent<tEcrSam510037>(nullptr);
    const std::string names = "\t" + model->MfgName() + "\t" + model->ModelName() + "\t" + model->RomName();
    delete model;
    EXPECT_EQ(fileText(answerHost("machines.txt")), lines({"M1" + names, "M2" + names}));
    struct stat st {};
    ASSERT_EQ(::stat(answerHost("machines.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(opened_, 2);
}

TEST_F(QueryServerTest, PollListAndPollAnswerFromThePollIndex)
{
    addMachine("M1");
    TQueryRun run = tillquery({"PollList", "M1", "list.txt", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(fileText(answerHost("list.txt")), lines({"0"}));

    polledtest::Poll poll;
    poll.EcrRptClass = "tEcrRptSam5100Financial";
    poll.ReportName = "Financial";
    poll.PolledArea = "Financial";
    poll.Rows = {{1, "GROSS", 3.0, 12.5}, {2, "NET", 1.0, 3.25}};
    const std::int32_t id = addPoll(poll);
    run = tillquery({"PollList", "M1", "list.txt", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(fileText(answerHost("list.txt")),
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
    EXPECT_EQ(fileText(answerHost("poll.txt")), text);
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
    EXPECT_EQ(fileText(answerHost("list.txt")),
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
        EXPECT_EQ(fileText(answerHost("a.txt")), "") << c.args.join(' ').toStdString();
        EXPECT_EQ(dialogs_.messages() == std::vector<std::string>{"Machine not found"}, c.messageAfter)
            << c.args.join(' ').toStdString();
    }
    const TQueryRun run = tillquery({"Available", "M1", "a.txt", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(fileText(answerHost("a.txt")), lines({"tEcrRptSam5100Financial"}));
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
    EXPECT_EQ(fileText(answerHost("poll.txt")), "");

    run = tillquery({"PollList", "x\" or \"1\"=\"1", "list.txt", "1"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(fileText(answerHost("list.txt")), "");

    const std::string target = root_.host("target.txt");
    {
        std::FILE *f = std::fopen(target.c_str(), "w");
        std::fputs("kept", f);
        std::fclose(f);
    }
    std::filesystem::create_symlink(target, answerHost("link.txt"));
    run = tillquery({"MachineList", "", "link.txt"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(fileText(target), "kept");
    EXPECT_EQ(allPollsRows(), before);
}

TEST_F(QueryServerTest, TheSocketIsTheOwnersAndALongOrNulLineIsAnError)
{
    struct stat st {};
    ASSERT_EQ(::stat(dde::SocketFolder().c_str(), &st), 0);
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
    ASSERT_TRUE(tillhost.waitForStarted(10000));
    const QString tillquery = QCoreApplication::applicationDirPath() + "/tillquery";
    const auto ask = [&](const QStringList &args) {
        QProcess query;
        query.start(tillquery, args);
        query.waitForFinished(10000);
        return query.exitCode();
    };
    int status = 2;
    for (int attempt = 0; attempt < 200 && status == 2; ++attempt) {
        status = ask({"MachineList", "", "machines.txt"});
        if (status == 2)
            QThread::msleep(50);
    }
    EXPECT_EQ(status, 0);
    const std::string answer = root.host("Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/machines.txt");
    struct stat st {};
    ASSERT_EQ(::stat(answer.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(ask({"Poll", "M1", "poll.txt", "17 or 1=1", "1"}), 1);
    tillhost.terminate();
    EXPECT_TRUE(tillhost.waitForFinished(10000));
}

} // namespace
