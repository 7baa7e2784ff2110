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
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QProcess>
#include <memory>
#include <optional>

#include "platform/core/dialogs.h"
#include "platform/dde/socket_name.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/query_server.h"
#include "shell/startup.h"
#include "testsupport/program_for_user.h"
#include "testsupport/temp_root.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;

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

    // Reads standard error until it holds `text` (true) or 20 s pass.
    bool waitForError(const std::string &text)
    {
        const auto end = std::chrono::steady_clock::now() + 20s;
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

    // The exit status, or -1 when the process has not ended within 10 s.
    int waitForExit()
    {
        for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

    void terminate() { ::kill(pid_, SIGTERM); }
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
};

const BrokenRoot kBrokenRoots[] = {
    {"RootThisUserCannotWrite",
     [](const std::string &root) {
         // Root may write anywhere: the program then runs as another user.
         if (::geteuid() != 0)
             fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
     },
     true},
    {"FileWhereTheAliasFolderBelongs",
     [](const std::string &root) { std::ofstream(root + "/Windows") << "not a folder"; }},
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

// Whether tillquery gets an answer from a tillhost of the test's root within 20 s.
bool answers()
{
    const QString tillquery = QCoreApplication::applicationDirPath() + "/tillquery";
    for (const auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;) {
        QProcess query;
        query.start(tillquery, {"MachineList", "", "machines.txt"});
        query.waitForFinished(10000);
        if (query.exitCode() == 0)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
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

} // namespace
