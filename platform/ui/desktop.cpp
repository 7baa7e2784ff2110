#include "platform/ui/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {
namespace {

DesktopOpener &openerSetting()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace

bool openOnDesktop(const std::string &hostPath)
{
    if (openerSetting())
        return openerSetting()(hostPath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(hostPath)));
}

void setDesktopOpener(DesktopOpener opener) { openerSetting() = std::move(opener); }

} // namespace ui
