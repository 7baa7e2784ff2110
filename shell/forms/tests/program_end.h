#pragma once

#include <QApplication>
#include <QWidget>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "platform/core/paths.h"

// What the tests of tillhost's end look at once its close step has run.
namespace programend {

// Whether another open of the root could take its lock now.
inline bool RootLockFree()
{
    const int fd = ::open(plat::systemRoot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

inline std::vector<QWidget *> WindowsOnScreen()
{
    std::vector<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.push_back(w);
    return shown;
}

} // namespace programend
