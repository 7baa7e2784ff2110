#include "shell/startup.h"

#include <QApplication>
#include <QWidget>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>

#include "automation/registration.h"
#include "comms/com_ctrl.h"
#include "comms/history.h"
#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/machine.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"

namespace shell {
namespace {

// The open root folder that carries the lock; -1 when none is held.
int rootLock = -1;

} // namespace

std::string PrepareDataFolders()
{
    std::string dataDir;
    try {
        dataDir = db::EnsureDataAlias();
    } catch (const std::exception &e) {
        TerminateWithoutDatabase(e.what());
    }
    OpenProgDatabase();
    return dataDir;
}

void LockDataRoot()
{
    const std::string root = plat::systemRoot();
    // The root folder itself carries the lock: a file in it could be deleted
    // or have another renamed over it while tillhost runs, and every spelling
    // of the root's path (a link, "./", a separator more) reaches the same
    // folder. Held open, and so locked, until the process ends.
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        rootLock = fd;
        // No tillhost closes on this root now: a note a killed one left goes.
        plat::DeleteFile(kClosingNoteFile);
        return;
    }
    std::string message;
    if (fd >= 0 && errno == EWOULDBLOCK) {
        const std::optional<TClosingWait> closing = ReadClosingNote();
        message = closing ? "The tillhost on the data root " + root + " is closing, " + ClosingWaitWords(*closing) +
                                ".  Program will terminate."
                          : "Another tillhost runs on the data root " + root + ".  Program will terminate.";
    } else {
        message = "Cannot lock the data root " + root + ": " + std::strerror(errno) + ".  Program will terminate.";
    }
    std::cerr << "tillhost: " << message << std::endl;
    plat::dialogs().MessageDlg(message, plat::MsgDlgType::Error, plat::mbOK);
    std::exit(EXIT_FAILURE);
}

void CloseProgram()
{
    EndSessionsForClose();
    FreeComCtrl();
    // What the loop's end left on the screen is taken off it, not closed: a
    // window's close may ask a question, and nothing may wait for an answer now.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
    CloseDataFiles();
    if (rootLock >= 0)
        ::close(std::exchange(rootLock, -1));
}

void CloseDataFiles()
{
    CloseAutomationFiles();
    FreeHistoryManager();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
}

} // namespace shell
