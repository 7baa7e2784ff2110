/*
 * Forks a child and reaps it before handing back its id.
 */
#include "testsupport/ended_process.h"

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

pid_t EndedProcessId()
{
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    // _exit skips the atexit handlers and buffered output inherited from the parent.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

} // namespace testsupport
