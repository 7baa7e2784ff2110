#include "platform/ui/desktop.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>

namespace ui {
namespace {

// What an opener still has to report.
struct TOpening {
    std::function<void()> Failed;
    bool Ended = false;
};

DesktopOpener &desktopOpenerSetting()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace

void openOnDesktop(const std::string &hostPath, std::function<void()> Failed)
{
    if (desktopOpenerSetting()) {
        if (!desktopOpenerSetting()(hostPath) && Failed)
            Failed();
        return;
    }
    // Owned by the application: it lives on after the window that asked.
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->setObjectName(QStringLiteral("desktopOpener"));
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    const auto ended = [opener, opening = std::make_shared<TOpening>(TOpening{std::move(Failed)})](bool failed) {
        // Once: a start that fails reports an error and may report an end as well.
        if (opening->Ended)
            return;
        opening->Ended = true;
        opener->deleteLater();
        // Told from the event loop, not from inside the opener's signal.
        if (failed && opening->Failed)
            QMetaObject::invokeMethod(QCoreApplication::instance(), opening->Failed, Qt::QueuedConnection);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(true);
    });
    // An opener stopped by a signal (the program quitting kills it) is no failure to show.
    QObject::connect(opener, &QProcess::finished, opener, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code != 0);
    });
    opener->start(QStringLiteral("xdg-open"), {QString::fromStdString(hostPath)});
}

void setDesktopOpener(DesktopOpener opener) { desktopOpenerSetting() = std::move(opener); }

} // namespace ui
