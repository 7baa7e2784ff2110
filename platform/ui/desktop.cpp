#include "platform/ui/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {
namespace {

DesktopOpener &desktopOpenerSetting()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace

bool openOnDesktop(const std::string &hostPath)
{
    if (desktopOpenerSetting())
        return desktopOpenerSetting()(hostPath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(hostPath)));
}

void setDesktopOpener(DesktopOpener opener) { desktopOpenerSetting() = std::move(opener); }

} // namespace ui
