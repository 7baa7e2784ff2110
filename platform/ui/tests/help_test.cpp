/*
 * Checks how a help topic becomes a page file, and how a page or folder is handed to the desktop.
 * HelpFolder swaps the desktop opener for a lambda that records the page, so its tests start no
 * process. DesktopOpener runs a real one, a shell script the test writes, and lets Qt's event loop
 * deliver its end, which is where a failure is reported. Both fixtures change state shared by the
 * whole process (the help folder, the opener, the PATH) and reset it when a test ends.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/ui/desktop.h"
#include "platform/ui/help.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

struct HelpFolder : ::testing::Test {
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    std::vector<std::string> opened;

    void SetUp() override
    {
        ui::setHelpFolder(root.path());
        for (const char *page : {"Contents.html", "communicate__script.HTML", "Setup__Machines.htm"})
            std::ofstream(root.host(page)) << "<html></html>";
        ui::setDesktopOpener([this](const std::string &page) {
            opened.push_back(page);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to this fixture, so it has to go before the fixture does.
        ui::setDesktopOpener(nullptr);
        ui::setHelpFolder({});
    }
};

TEST_F(HelpFolder, TopicsMapToPagesWithoutRegardToCase)
{
    // The answer carries the file's own spelling, not the topic's, since a case-sensitive file
    // system needs it to open the page.
    EXPECT_EQ(ui::helpPage("Communicate__Script"), root.host("communicate__script.HTML"));
    EXPECT_EQ(ui::helpPage("Setup__Machines"), root.host("Setup__Machines.htm"));
    EXPECT_EQ(ui::helpPage(""), root.host("Contents.html"));
    EXPECT_EQ(ui::helpPage("../Contents"), "");
    EXPECT_TRUE(ui::showHelp("Communicate__Script"));
    EXPECT_TRUE(ui::showHelp(""));
    // Two pages for two showHelp calls: the helpPage calls above looked pages up without opening
    // them.
    EXPECT_EQ(opened, (std::vector<std::string>{root.host("communicate__script.HTML"), root.host("Contents.html")}));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(HelpFolder, MissingPageSaysSo)
{
    EXPECT_FALSE(ui::showHelp("setup__calendar_index"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Help topic \"setup__calendar_index\" is not available."});
}

// The desktop's opener is a script named xdg-open, alone on the PATH.
struct DesktopOpener : ::testing::Test {
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    // Read before the constructor body replaces the PATH; a std::string cannot be built from a
    // null getenv.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string bin = root.host("bin");
    std::vector<std::string> failed;

    DesktopOpener()
    {
        ::mkdir(bin.c_str(), 0700);
        ::setenv("PATH", bin.c_str(), 1);
    }
    ~DesktopOpener() override
    {
        ::setenv("PATH", path.c_str(), 1);
        ui::setHelpFolder({});
    }

    // The opener: it keeps its argument beside itself, then runs Body.
    void opener(const std::string &Body)
    {
        const std::string script = bin + "/xdg-open";
        // $0 is the script's full path, so the argument lands in bin/xdg-open.arg, and printf adds
        // no newline that would spoil the comparison. With bin alone on the PATH, Body has to keep
        // to shell built-ins.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.arg\"\n" << Body << "\n";
        ::chmod(script.c_str(), 0700);
    }
    std::string openedPath()
    {
        std::ifstream in(bin + "/xdg-open.arg");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void open(const std::string &Path)
    {
        // Path is copied into the callback, which runs after this call has returned.
        ui::openOnDesktop(Path, [this, Path] { failed.push_back(Path); });
    }
    // The opener started last, while it has not reported its end.
    static QProcess *running() { return QCoreApplication::instance()->findChild<QProcess *>("desktopOpener"); }
    // Waits on the opener's own end, then delivers what it reported.
    static void waitForEnd()
    {
        if (QProcess *process = running())
            process->waitForFinished(-1);
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone, so they are sent by hand; otherwise
        // running() would still find a process that has ended.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DesktopOpener, AnOpenerThatEndsWithAFailureStatusIsReported)
{
    const struct {
        const char *name;
        const char *body; // nullptr: no opener on the PATH
        bool failed;
    } cases[] = {
        {"exits 3", "exit 3", true},
        {"exits 0", "exit 0", false},
        {"missing", nullptr, true},
    };
    // The space and the accent show that the path arrives whole: split at its space, it would end
    // in "Data".
    const std::string folder = root.host("Data dir é");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink((bin + "/xdg-open").c_str());
        if (c.body)
            opener(c.body);
        failed.clear();
        open(folder);
        EXPECT_TRUE(failed.empty()) << "nothing is reported before the opener ends";
        waitForEnd();
        // A missing opener counts like exit status 3: both give one entry, the folder, while
        // status 0 gives none.
        EXPECT_EQ(failed, c.failed ? std::vector<std::string>{folder} : std::vector<std::string>{});
        if (c.body) {
            EXPECT_EQ(openedPath(), folder);
        }
        EXPECT_EQ(running(), nullptr) << "an opener that ended is freed";
    }
}

TEST_F(DesktopOpener, AnOpenerStillRunningCountsAsOpened)
{
    // It runs until the test lets it end, as xdg-open does until its browser quits.
    const std::string gate = bin + "/gate";
    // Opening a fifo to read blocks until a writer comes, so the script stays alive without any
    // timing.
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    opener("read line < \"" + gate + "\"\nexit 0");
    open(root.host("page.html"));
    QPointer<QProcess> process = running();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(process->waitForStarted(-1));
    QCoreApplication::processEvents();
    EXPECT_EQ(process->state(), QProcess::Running) << "the call came back while the opener runs";
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(dialogs.messages().empty());

    // The :: picks the system call over the fixture's open(). It blocks until the script has the
    // fifo open for reading.
    const int fd = ::open(gate.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "\n", 1), 1);
    ::close(fd);
    waitForEnd();
    EXPECT_TRUE(process.isNull());
    EXPECT_TRUE(failed.empty()) << "it ended well";
    EXPECT_EQ(openedPath(), root.host("page.html"));
}

TEST_F(DesktopOpener, HelpThatCannotBeShownNamesThePagesFile)
{
    ui::setHelpFolder(root.path());
    std::ofstream(root.host("Contents.html")) << "<html></html>";
    opener("exit 3");
    // True although the opener will fail: its status 3 arrives in waitForEnd, and the message
    // comes then.
    EXPECT_TRUE(ui::showHelp("Contents"));
    waitForEnd();
    EXPECT_EQ(dialogs.shownMessages(),
              std::vector<QString>{"Help topic \"Contents\" could not be shown. It is the file " +
                                   QString::fromStdString(root.host("Contents.html")) + "."});
}

} // namespace
