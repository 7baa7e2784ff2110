/*
 * Reads the help page of each listed topic into a map keyed by file name, checking its title and
 * wording on the way. The links are followed in a second pass, once the map is full, because a
 * page may link to one read after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>
#include <string>

#include "platform/ui/help.h"

// The help folder built beside the program holds a page for every topic the
// program's windows open, each a titled page whose links lead to pages and
// places that exist.
namespace {

struct Page {
    QString text;
    std::set<QString> ids;
};

Page readPage(const std::string &HostPath)
{
    QFile file(QString::fromStdString(HostPath));
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value; a file that won't open gives an empty page.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << HostPath;
    Page page{QString::fromUtf8(file.readAll()), {}};
    // The word boundary keeps attributes such as valid="x" from counting as an id.
    const QRegularExpression id(R"re(\bid="([^"]+)")re");
    for (auto it = id.globalMatch(page.text); it.hasNext();)
        page.ids.insert(it.next().captured(1));
    return page;
}

TEST(HelpPages, EveryTopicTheProgramNamesHasItsPage)
{
    // The topic, and a control its page must describe.
    const struct {
        const char *topic, *window, *control;
    } topics[] = {
        {"Contents", "the main window", "Open Data Directory"},
        {"Setup__Machines", "Machine Maintenance", "Comm Port"},
        {"Communicate__Script", "Script Maintenance", "Add Action"},
        {"Communicate__Schedule", "Schedule List", "Run as list now"},
        {"setup__calendar_index", "Schedule Calendar", "Auto scheduled sets"},
        {"setup__cal_func_auto_sched_set", "Auto Schedule options", "Every"},
    };
    std::map<QString, Page> pages;
    for (const auto &t : topics) {
        SCOPED_TRACE(t.topic);
        const std::string path = ui::helpPage(t.topic);
        ASSERT_FALSE(path.empty()) << "no page in " << ui::helpFolder();
        const Page page = readPage(path);
        EXPECT_TRUE(page.text.contains("<title>")) << "a titled page";
        EXPECT_TRUE(page.text.contains(t.window, Qt::CaseInsensitive));
        EXPECT_TRUE(page.text.contains(t.control));
        // Keyed by bare file name, the form in which links name their target.
        pages[QFileInfo(QString::fromStdString(path)).fileName()] = page;
    }
    EXPECT_EQ(ui::helpPage(""), ui::helpPage("Contents")) << "an empty topic is the contents";

    const Page &contents = pages["Contents.html"];
    for (const char *part : {"Communicate window", "port chooser", "Prompted", "All Polls", "Consolidat",
                             "Polling Logs", "History", "Preferences"})
        EXPECT_TRUE(contents.text.contains(part)) << "the contents cover " << part;

    // "A.html#top" captures "A.html" and "top"; "#top" leaves the first capture empty, which means
    // the linking page itself.
    const QRegularExpression link(R"re(href="([^"#]*)(?:#([^"]*))?")re");
    for (const auto &[name, page] : pages) {
        for (auto it = link.globalMatch(page.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString target = m.captured(1).isEmpty() ? name : m.captured(1);
            SCOPED_TRACE((name + " links to " + m.captured(0)).toStdString());
            // Only pages read for the topics above are in the map, so a page linked from one of
            // them needs its own row there. Stopping here also keeps at() below from throwing.
            ASSERT_TRUE(pages.count(target)) << "a page of the help folder";
            if (!m.captured(2).isEmpty()) {
                EXPECT_TRUE(pages.at(target).ids.count(m.captured(2))) << "a place on it";
            }
        }
    }
}

} // namespace
