#include "shell/quit_on_signal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/waits.h"

namespace shell {
namespace {

int signalPipe[2] = {-1, -1};
bool terminationRequested = false;
// Set by the signal handler itself, so that work that runs before the event
// loop (the start-up's sweep) sees the signal at once.
volatile std::sig_atomic_t signalArrived = 0;

// Closes the modal boxes and dialogs that are open, each as if cancelled.
void cancelModalWindows()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal()) continue;
        if (auto *dialog = qobject_cast<QDialog *>(window)) dialog->reject();
        else window->close();
    }
}

void onSignal(int)
{
    signalArrived = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void QuitMessageLoop()
{
    cancelModalWindows();
    plat::Application::Terminate();
}

void QuitOnTerminationSignals()
{
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        terminationRequested = true;
        QuitMessageLoop();
    });
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

bool TerminationRequested() { return terminationRequested || signalArrived; }

void ForgetTerminationSignal()
{
    terminationRequested = false;
    signalArrived = 0;
}

int RunMessageLoop() { return terminationRequested ? 0 : plat::Application::Run(); }

} // namespace shell
