// Every program of the suite makes what it writes its owner's alone, also
// through libraries (a database's journal), whatever umask it is started
// with: it sets the owner-only umask before anything else.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The "Umask:" value of a process, "" when it cannot be read.
std::string umaskOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", 6));
    return {};
}

// Starts a program with umask 022 and a full pipe for its standard error, so
// that it stops at its first message, and reads its umask then (waiting up
// to 20 s for it to turn owner-only).
std::string umaskOfProgram(const std::vector<std::string> &command)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return "no pipe";
    const int capacity = ::fcntl(fds[1], F_GETPIPE_SZ);
    const std::string fill(size_t(capacity > 0 ? capacity : 0), 'x');
    if (capacity <= 0 || ::write(fds[1], fill.data(), fill.size()) != capacity)
        return "no full pipe";
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::umask(022);
        ::dup2(fds[1], 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string umask = umaskOf(pid);
    for (auto end = std::chrono::steady_clock::now() + 20s; umask != "0077" && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(10ms);
        umask = umaskOf(pid);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    return umask;
}

} // namespace

TEST(OwnerOnlyPrograms, EveryProgramRunsWithTheOwnerOnlyUmask)
{
    const std::vector<std::vector<std::string>> commands = {
        {TILLSETUP_PROGRAM, "no-such-command"},
        {TILLQUERY_PROGRAM},
        {TILLSIM_PROGRAM},
    };
    for (const std::vector<std::string> &command : commands) {
        SCOPED_TRACE(command[0]);
        EXPECT_EQ(umaskOfProgram(command), "0077");
    }
}
