/*
 * Finds the page file of a help topic and hands it to the desktop. showHelp leaves the lookup to
 * helpPage, which lists the folder afresh on each call, so a folder set later counts from the next
 * lookup on. An empty path stands both for a refused topic name and for a page not found.
 */
#include "platform/ui/help.h"

#include <QDir>

#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

std::string &folderSetting()
{
    static std::string folder;
    return folder;
}

// A topic names one page: no separators, no relative parts.
bool plainTopic(const QString &topic)
{
    return !topic.contains(u'/') && !topic.contains(u'\\') && !topic.startsWith(u'.');
}

} // namespace

std::string helpFolder()
{
    return folderSetting().empty() ? plat::programDir() + "/help" : folderSetting();
}

void setHelpFolder(std::string hostFolder) { folderSetting() = std::move(hostFolder); }

std::string helpPage(std::string_view topic)
{
    const QString name = topic.empty() ? QStringLiteral("Contents") : toQt(topic);
    if (!plainTopic(name)) return {};
    const QDir dir(QString::fromStdString(helpFolder()));
    const QStringList wanted{name + QStringLiteral(".html"), name + QStringLiteral(".htm")};
    // The order of the listing, not that of wanted, decides when both extensions exist. The topic
    // "contents" also finds "Contents.HTML".
    for (const QString &entry : dir.entryList(QDir::Files)) {
        for (const QString &w : wanted)
            if (entry.compare(w, Qt::CaseInsensitive) == 0) return dir.filePath(entry).toStdString();
    }
    return {};
}

bool showHelp(std::string_view topic)
{
    const std::string name = topic.empty() ? "Contents" : std::string(topic);
    const std::string page = helpPage(topic);
    if (page.empty()) {
        plat::dialogs().MessageDlg("Help topic \"" + name + "\" is not available.", plat::MsgDlgType::Information,
                                   plat::mbOK);
        return false;
    }
    // The callback holds copies of name and page, since it may run after this function has
    // returned. True therefore means handed over, not shown.
    openOnDesktop(page, [name, page] {
        plat::dialogs().MessageText(toQt("Help topic \"" + name + "\" could not be shown. It is the file ") +
                                        plat::FilePath::Host(page).Shown() + ".",
                                    plat::MsgDlgType::Information, plat::mbOK);
    });
    return true;
}

} // namespace ui
