/*
 * Finds out whether another user can execute a program, and prepares a copy meant for that user.
 * The constructor copies the program and its libraries, opens the folder and files to everyone,
 * then lets UserMayRun decide: path_ is set if it agrees, whyNot_ otherwise.
 */
#include "testsupport/program_for_user.h"

#include "testsupport/program_copy.h"

#include <filesystem>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kEveryoneReadsAndRuns = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec;

} // namespace

bool UserMayRun(const std::string &path, uid_t user, gid_t group)
{
    if (::geteuid() != 0) return false;
    // The ids are changed in a child, so the test process stays root.
    const pid_t child = ::fork();
    if (child == 0) {
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) ::_exit(2);
        ::_exit(::access(path.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ProgramForUser::ProgramForUser(const std::string &program, uid_t user, gid_t group)
{
    if (!dir_.isValid()) {
        whyNot_ = "no temporary folder for a copy of " + program;
        return;
    }
    const fs::path folder = dir_.path().toStdString();
    std::error_code ignored, ec;
    // QTemporaryDir makes its folder for the owner alone, so another user could not enter it.
    fs::permissions(folder, kEveryoneReadsAndRuns, ignored);
    const std::string copy = CopyProgramInto(program, folder.string());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        fs::permissions(it->path(), kEveryoneReadsAndRuns, ignored);
    if (UserMayRun(copy, user, group))
        path_ = copy;
    else
        whyNot_ = "user " + std::to_string(user) + " cannot run " + copy +
                  ": the temporary folder " + dir_.path().toStdString() + " is out of that user's reach";
}

} // namespace testsupport
