#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "automation/calendar_routines.h"
#include "comms/com_ctrl.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/db/aliases.h"
#include "platform/dde/socket_name.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/query_server.h"
#include "shell/startup.h"
#include "testsupport/ended_process.h"
#include "testsupport/program_for_user.h"
#include "testsupport/temp_root.h"
#include "testsupport/tillquery.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;
// How long a started tillhost may take to show what is waited for, or to end,
// on a loaded machine: a sanitized build scans its memory for leaks as it
// ends, which takes seconds once the machine is busy. A wait ends as soon as
// its moment comes, so the bound costs nothing when all is well.
constexpr auto kLoadedMachine = 120s;

std::string slurp(const std::string &host)
{
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string builtTillhost() { return QCoreApplication::applicationDirPath().toStdString() + "/tillhost"; }

// tillhost run as a child process on a root, its standard error read by the test.
class Tillhost {
public:
    // asOtherUser: the program (then a copy the other user can reach) runs as nobody.
    Tillhost(const std::string &root, bool asOtherUser, const std::string &program = builtTillhost())
    {
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(err[1], 2);
            ::setenv("TILLHOST_ROOT", root.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (asOtherUser && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(120);
            ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
            ::_exit(121);
        }
        ::close(err[1]);
        err_ = err[0];
    }
    ~Tillhost()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(err_);
    }

    // Reads standard error until it holds `text` (true) or kLoadedMachine passes.
    bool waitForError(const std::string &text)
    {
        const auto end = std::chrono::steady_clock::now() + kLoadedMachine;
        while (stderr_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{err_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
                return false;
            char buf[512];
            const ssize_t n = ::read(err_, buf, sizeof buf);
            if (n <= 0)
                return false;
            stderr_.append(buf, size_t(n));
        }
        return true;
    }

    // The exit status, or -1 when the process has not ended within
    // kLoadedMachine: a hang, whose threads' stacks then join errors().
    int waitForExit()
    {
        for (auto end = std::chrono::steady_clock::now() + kLoadedMachine; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        QProcess gdb;
        gdb.start("gdb", {"-p", QString::number(pid_), "-batch", "-ex", "thread apply all bt"});
        gdb.waitForFinished(60000);
        stderr_ += "\nNot ended; its threads:\n" + gdb.readAllStandardOutput().toStdString() +
                   gdb.errorString().toStdString();
        return -1;
    }

    void terminate(int signal = SIGTERM) { ::kill(pid_, signal); }
    const std::string &errors() const { return stderr_; }

private:
    pid_t pid_ = 0;
    int err_ = -1;
    std::string stderr_;
};

// Roots on which the data cannot be reached.
struct BrokenRoot {
    const char *name;
    std::function<void(const std::string &root)> make;
    bool asOtherUser = false;
    // What the message says, when it names a folder: the folder under the
    // root it names first and the system's reason.
    const char *folder = nullptr;
    const char *reason = nullptr;
};

const BrokenRoot kBrokenRoots[] = {
    {"RootThisUserCannotWrite",
     [](const std::string &root) {
         // Root may write anywhere: the program then runs as another user.
         if (::geteuid() != 0)
             fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
     },
     true, "", "Permission denied"},
    {"FileWhereTheAliasFolderBelongs",
     [](const std::string &root) { std::ofstream(root + "/Windows") << "not a folder"; }, false, "/Windows",
     "Not a directory"},
    {"AliasThatNamesNoFolder",
     [](const std::string &root) {
         fs::create_directories(root + "/Windows");
         std::ofstream(root + "/Windows/DbAliases.ini", std::ios::binary)
             << "[Korvel_SAMSUNG_DATA]\r\nTYPE=STANDARD\r\nPATH=\r\nDEFAULT DRIVER=PARADOX\r\n";
     }},
    {"AliasFileOfBinaryBytes",
     [](const std::string &root) {
         fs::create_directories(root + "/Windows");
         std::ofstream(root + "/Windows/DbAliases.ini", std::ios::binary) << std::string("\x7f\0\x01\r\x9c", 5);
     }},
    {"FileWhereTheProgramTablesFolderBelongs",
     [](const std::string &root) {
         const std::string data = root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA";
         fs::create_directories(data);
         std::ofstream(data + "/Program Data") << "not a folder";
         fs::create_directories(root + "/Windows");
         std::ofstream(root + "/Windows/DbAliases.ini", std::ios::binary)
             << "[Korvel_SAMSUNG_DATA]\r\nTYPE=STANDARD\r\nPATH=C:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA\r\n"
                "DEFAULT DRIVER=PARADOX\r\n";
     },
     false, "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Program Data", "Not a directory"},
};

class BrokenRootTermination : public ::testing::TestWithParam<BrokenRoot> {};

TEST_P(BrokenRootTermination, AStartUpThatCannotReachTheDataEndsOnATerminationSignalWhileItsBoxIsOpen)
{
    const BrokenRoot &broken = GetParam();
    testsupport::TempRoot root;
    broken.make(root.path());
    const std::string aliases = root.host("Windows/DbAliases.ini");
    const std::string before = slurp(aliases);
    const bool otherUser = broken.asOtherUser && ::geteuid() == 0;
    // The other user may not enter the checkout: it runs a copy of its own.
    std::optional<testsupport::ProgramForUser> copy;
    if (otherUser) {
        copy.emplace(builtTillhost(), kNobody, kNobody);
        if (copy->path().empty())
            GTEST_SKIP() << copy->whyNot();
    }
    Tillhost tillhost(root.path(), otherUser, copy ? copy->path() : builtTillhost());
    // The message reaches standard error before the box opens.
    ASSERT_TRUE(tillhost.waitForError("Can not find DB.  Program will terminate.")) << tillhost.errors();
    tillhost.terminate();
    EXPECT_EQ(tillhost.waitForExit(), 1) << tillhost.errors();
    EXPECT_NE(tillhost.errors().find("Got Error: "), std::string::npos) << tillhost.errors();
    if (broken.folder) {
        // The host folder and the system's reason (a root the program may not
        // enter is named as the first folder it cannot make).
        const std::string said = "Got Error: Cannot create the folder " + root.path();
        const std::string ends = ": " + std::string(broken.reason) + ".   Can not find DB.  Program will terminate.";
        const std::size_t at = tillhost.errors().find(said);
        ASSERT_NE(at, std::string::npos) << tillhost.errors();
        const std::string line = tillhost.errors().substr(at, tillhost.errors().find('\n', at) - at);
        EXPECT_EQ(line.substr(line.size() - std::min(line.size(), ends.size())), ends) << line;
        if (*broken.folder) {
            EXPECT_EQ(line, said + broken.folder + ends);
        }
    }
    EXPECT_EQ(slurp(aliases), before);
    fs::permissions(root.path(), fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Termination, BrokenRootTermination, ::testing::ValuesIn(kBrokenRoots),
                         [](const ::testing::TestParamInfo<BrokenRoot> &info) { return std::string(info.param.name); });

// The same start-up in a process of its own whose box is answered through its
// named control: the message is the one of a database that cannot be found,
// and the program ends with a failure status instead of going on.
TEST(TerminationDeathTest, TheStartUpFailureBoxIsAnsweredAndTheProgramEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempRoot root;
    kBrokenRoots[2].make(root.path());
    EXPECT_EXIT(
        {
            ui::QtDialogs dialogs;
            plat::setDialogs(&dialogs);
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box->objectName() != "dlgMessage" || !box->text().contains("Can not find DB"))
                    return;
                box->button(QMessageBox::Ok)->click();
            });
            answer.start(10);
            shell::PrepareDataFolders();
        },
        ::testing::ExitedWithCode(1), "Got Error: .*names no folder.*Can not find DB");
}

// Whether a program run as the user nobody, with an environment of its own
// (with TMPDIR and no XDG_RUNTIME_DIR), exits with status 0.
bool runsAsNobody(const std::vector<std::string> &args, const std::vector<std::string> &env)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char *> argv, envp;
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> all = env;
        all.push_back("TMPDIR=/tmp");
        for (const std::string &entry : all)
            envp.push_back(const_cast<char *>(entry.c_str()));
        envp.push_back(nullptr);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(120);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(121);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether tillquery gets an answer from a tillhost of the test's root that is starting or running.
bool answers()
{
    return testsupport::FirstTillqueryAnswer({"MachineList", "", "machines.txt"}).exitCode == 0;
}

// One tillhost per root: a second start says so and ends with status 1 while
// the first answers on; the socket a killed tillhost left behind does not keep
// the next one from starting.
TEST(Termination, ASecondTillhostOnARootEndsAndAKilledOnesSocketDoesNotBlock)
{
    testsupport::TempRoot root;
    auto first = std::make_unique<Tillhost>(root.path(), false);
    ASSERT_TRUE(answers());
    {
        Tillhost second(root.path(), false);
        ASSERT_TRUE(second.waitForError("Another tillhost runs on the data root " + root.path())) << second.errors();
        second.terminate();
        EXPECT_EQ(second.waitForExit(), 1) << second.errors();
    }
    EXPECT_TRUE(answers());

    first.reset();   // killed: its socket file stays
    EXPECT_TRUE(fs::exists(dde::SocketPath(shell::kQueryService, shell::kQueryTopic)));
    const Tillhost next(root.path(), false);
    EXPECT_TRUE(answers());
}

// A tillhost closing while it reads a register's Z keeps the root until the
// read ends: a second start meanwhile says so, naming the register and how
// long at most, as the closing one's note tells it; a note a killed tillhost
// left stops no start, and the next start removes it.
TEST(Termination, ASecondStartWhileTillhostClosesSaysWhatTheCloseWaitsFor)
{
    testsupport::TempRoot root;
    {
        // The closing tillhost: this process, holding the root, its note written.
        const int lock = ::open(root.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        WriteClosingNote({{"Till650"}, 95});
        Tillhost second(root.path(), false);
        ASSERT_TRUE(second.waitForError("The tillhost on the data root " + root.path() +
                                        " is closing, waiting for the Z of register Till650, at most "))
            << second.errors();
        EXPECT_NE(second.errors().find(" s.  Program will terminate."), std::string::npos) << second.errors();
        second.terminate();
        EXPECT_EQ(second.waitForExit(), 1) << second.errors();
        ::close(lock);
    }
    // Its note outlives it, as a killed tillhost's would.
    ASSERT_TRUE(fs::exists(root.host("tillhost.closing")));
    const Tillhost next(root.path(), false);
    ASSERT_TRUE(answers()) << "the note stops no start";
    EXPECT_FALSE(fs::exists(root.host("tillhost.closing"))) << "and goes with it";
}

// The root's lock is the root folder itself: an answer written where a lock
// file stood, the removal of that file, and answers aimed at the query's
// socket and lock files (refused) leave the running tillhost the only one on
// its root, whatever spelling of the root's path a second start is given.
TEST(Termination, NoAnswerOrRemovalLetsASecondTillhostOntoTheRoot)
{
    testsupport::TempRoot root;
    QTemporaryDir links;
    const Tillhost first(root.path(), false);
    ASSERT_TRUE(answers());
    const std::string socket = dde::SocketPath(shell::kQueryService, shell::kQueryTopic);
    const std::string underRoot = dde::RootSocketPath(shell::kQueryService, shell::kQueryTopic);
    const std::string linkedFolder = links.path().toStdString() + "/sockets";
    fs::create_directory_symlink(fs::path(socket).parent_path(), linkedFolder);
    const std::string lockBefore = slurp(socket + ".lock");

    struct Answer {
        std::string file;
        int exitCode;
    };
    const Answer answersAimed[] = {
        {"C:\\tillhost.lock", 0},
        {socket + ".lock", 1},
        {linkedFolder + "/" + fs::path(socket).filename().string() + ".lock", 1},
        {socket, 1},
        {underRoot, 1},
        {fs::path(underRoot).parent_path().string() + "/./" + fs::path(underRoot).filename().string(), 1},
    };
    for (const Answer &answer : answersAimed) {
        SCOPED_TRACE(answer.file);
        const testsupport::TillqueryRun query = testsupport::RunTillquery({"MachineList", "", QString::fromStdString(answer.file)});
        EXPECT_EQ(query.exitCode, answer.exitCode) << query.out;
    }
    EXPECT_TRUE(fs::is_socket(socket));
    EXPECT_TRUE(fs::is_socket(underRoot));
    EXPECT_EQ(slurp(socket + ".lock"), lockBefore);
    fs::remove(root.host("tillhost.lock"));

    const fs::path rootPath(root.path());
    fs::create_directory_symlink(rootPath, links.path().toStdString() + "/linked");
    for (const std::string &spelling : {root.path() + "/", links.path().toStdString() + "/linked",
                                        rootPath.parent_path().string() + "/./" + rootPath.filename().string()}) {
        SCOPED_TRACE(spelling);
        Tillhost second(spelling, false);
        ASSERT_TRUE(second.waitForError("Another tillhost runs on the data root " + spelling)) << second.errors();
        second.terminate();
        EXPECT_EQ(second.waitForExit(), 1) << second.errors();
    }
    EXPECT_TRUE(answers());
}

// The temporary files that settings and calendar writes of a killed tillhost
// left beside their files go at the next start; those of a running process
// (this test's) stay.
TEST(Termination, TheTemporaryFilesOfAKilledTillhostsWritesGoAtTheNextStart)
{
    testsupport::TempRoot root;
    db::EnsureDataAlias();
    const std::string settings = plat::hostPath(plat::registryFileName());
    const std::string calendar = plat::hostPath(CalendarFilePath(kCalendarFile));
    fs::create_directories(fs::path(settings).parent_path());
    fs::create_directories(fs::path(calendar).parent_path());
    const pid_t gone = testsupport::EndedProcessId();
    const struct {
        std::string file;
        bool goes;
    } files[] = {
        {settings + ".tmp" + std::to_string(gone), true},
        {settings + ".tmp" + std::to_string(::getpid()), false},
        {calendar + ".tmp" + std::to_string(gone), true},
        {calendar + ".tmp" + std::to_string(::getpid()), false},
    };
    for (const auto &f : files)
        std::ofstream(f.file) << "half written";
    const Tillhost tillhost(root.path(), false);
    ASSERT_TRUE(answers()) << "started";
    for (const auto &f : files)
        EXPECT_EQ(fs::exists(f.file), !f.goes) << f.file;
}

// Each termination request, a closed terminal's SIGHUP among them, ends
// tillhost in order: status 0 and its socket files removed.
TEST(Termination, TerminationSignalsEndTillhostInOrder)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        testsupport::TempRoot root;
        Tillhost tillhost(root.path(), false);
        ASSERT_TRUE(answers());
        const std::string sockets[] = {dde::SocketPath(shell::kQueryService, shell::kQueryTopic),
                                       dde::RootSocketPath(shell::kQueryService, shell::kQueryTopic)};
        for (const std::string &socket : sockets)
            ASSERT_TRUE(fs::is_socket(socket)) << socket;
        tillhost.terminate(signal);
        EXPECT_EQ(tillhost.waitForExit(), 0) << tillhost.errors();
        for (const std::string &socket : sockets)
            EXPECT_FALSE(fs::exists(socket)) << socket;
    }
}

// Another user's tillhost on a root of its own runs beside this user's: the
// lock is the root's alone, not a shared folder's. Neither user's tillquery
// reaches the other's tillhost.
TEST(Termination, AnotherUsersTillhostRunsBesideOnItsOwnRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run tillhost as another user";
    // The other user may not enter the checkout: it runs copies of its own.
    const testsupport::ProgramForUser theirTillhost(builtTillhost(), kNobody, kNobody);
    const testsupport::ProgramForUser theirTillquery(
        QCoreApplication::applicationDirPath().toStdString() + "/tillquery", kNobody, kNobody);
    for (const testsupport::ProgramForUser *copy : {&theirTillhost, &theirTillquery})
        if (copy->path().empty())
            GTEST_SKIP() << copy->whyNot();
    const std::string &program = theirTillquery.path();
    testsupport::TempRoot root;
    const Tillhost ours(root.path(), false);
    ASSERT_TRUE(answers());

    char base[] = "/tmp/tillhost-other-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    ::chmod(base, 0755);
    const std::string theirRoot = std::string(base) + "/c";
    fs::create_directories(theirRoot);
    ASSERT_EQ(::chown(theirRoot.c_str(), kNobody, kNobody), 0);
    {
        Tillhost theirs(theirRoot, true, theirTillhost.path());
        const std::vector<std::string> env = {"TILLHOST_ROOT=" + theirRoot, "HOME=" + theirRoot};
        bool answered = false;
        for (const auto end = std::chrono::steady_clock::now() + kLoadedMachine; !answered && std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(50ms))
            answered = runsAsNobody({program, "MachineList", "", "machines.txt"}, env);
        EXPECT_TRUE(answered) << theirs.errors();
        EXPECT_TRUE(answers());
        // Their tillquery, pointed at our root, finds no tillhost of theirs there.
        EXPECT_FALSE(runsAsNobody({program, "MachineList", "", "machines.txt"}, {"TILLHOST_ROOT=" + root.path()}));
    }
    fs::remove_all(base);
}

} // namespace
