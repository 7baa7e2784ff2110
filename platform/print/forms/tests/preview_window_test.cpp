/*
 * Drives the print preview through its own widgets, found by object name, and checks the page
 * label, zoom, saved files and messages. Apart from the last, the tests prepare a sample report,
 * build the window on the resulting document and then click its buttons or trigger its actions.
 * Dialogs are answered by a recording object whose answer has to be set before the action runs,
 * and files land under a temporary root. The last test goes from the report through the installed
 * previewer to a modal window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "platform/print/forms/preview_window.h"
#include "platform/print/forms/qt_previewer.h"
#include "platform/print/forms/printing.h"
#include "platform/print/tests/sample_report.h"
#include "testsupport/recording_dialogs.h"
#include "platform/ui/screen_fit.h"
#include "testsupport/temp_root.h"

using namespace print;

namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value. A wrong name is
// therefore reported before the caller uses the null pointer.
template <typename T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString pageText(QWidget &w) { return child<QLabel>(w, "lblPage")->text(); }

} // namespace

TEST(PreviewWindow, PagesAreNavigatedWithTheButtons)
{
    // With 80 the sample fills three pages, which the steps below count on; the default sample
    // fills one.
    SampleReport sample(80);
    PreviewWindow window(sample.report.Prepare());
    ASSERT_EQ(window.pageCount(), 3);
    EXPECT_EQ(pageText(window), "Page 1 of 3");
    EXPECT_FALSE(child<QToolButton>(window, "btnPriorPage")->isEnabled());

    child<QToolButton>(window, "btnNextPage")->click();
    EXPECT_EQ(pageText(window), "Page 2 of 3");
    child<QToolButton>(window, "btnLastPage")->click();
    EXPECT_EQ(pageText(window), "Page 3 of 3");
    EXPECT_FALSE(child<QToolButton>(window, "btnNextPage")->isEnabled());
    child<QToolButton>(window, "btnPriorPage")->click();
    // pageIndex counts from 0 and the label from 1, so page 2 is index 1.
    EXPECT_EQ(window.pageIndex(), 1);
    child<QToolButton>(window, "btnFirstPage")->click();
    EXPECT_EQ(window.pageIndex(), 0);
    // An index past the end lands on the last page: 99 becomes 2 here.
    window.showPage(99);
    EXPECT_EQ(window.pageIndex(), 2);
}

// Shown on a screen smaller than a page (the test screen is 800 x 600), the
// preview opens within the screen's available area with room for a frame.
TEST(PreviewWindow, OpensWithinTheScreen)
{
    SampleReport sample;
    PreviewWindow window(sample.report.Prepare());
    window.show();
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = ui::FrameWithRoom(window);
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    window.close();
}

TEST(PreviewWindow, ZoomChangesThePictureOfThePage)
{
    SampleReport sample;
    PreviewWindow window(sample.report.Prepare());
    QLabel *picture = child<QLabel>(window, "imgPage");
    const double width = window.document().page.width();
    EXPECT_EQ(picture->pixmap().width(), qRound(width));

    QComboBox *zoom = child<QComboBox>(window, "cbxZoom");
    zoom->setCurrentIndex(zoom->findText("200%"));
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it to reach the window's handler.
    emit zoom->activated(zoom->currentIndex());
    EXPECT_EQ(picture->pixmap().width(), qRound(width * 2));

    // The steps are uneven: one step in from 2 gives 4, but two steps out end at 1.5, not at 1 as
    // halving would.
    child<QToolButton>(window, "btnZoomIn")->click();
    EXPECT_DOUBLE_EQ(window.zoom(), 4);
    child<QToolButton>(window, "btnZoomOut")->click();
    child<QToolButton>(window, "btnZoomOut")->click();
    EXPECT_DOUBLE_EQ(window.zoom(), 1.5);
    EXPECT_EQ(zoom->currentText(), "150%");

    window.show();
    window.resize(600, 800);
    // The resize has to be handled before fitPageWidth measures the window.
    QApplication::processEvents();
    window.fitPageWidth();
    EXPECT_GT(window.zoom(), 0.5);
    EXPECT_LT(window.zoom(), 0.8);
    EXPECT_EQ(zoom->currentText(), "Page width");

    // The page shows ink where the report printed.
    const QImage image = picture->pixmap().toImage();
    // Each pixel darker than gray level 160 adds one, as the comparison counts as 1 or 0.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 160;
    EXPECT_GT(dark, 100);
}

TEST(PreviewWindow, SaveWritesTheChosenExport)
{
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    SampleReport sample;
    PreviewWindow window(sample.report.Prepare());

    // The drive path is mapped under the temporary root, and root.host gives the real path of the
    // same file.
    dialogs.answerFile("C:\\plu");
    window.findChild<QAction *>("actSavePdf")->trigger();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(root.host("plu.pdf")))) << "the extension is added";

    dialogs.answerFile("C:\\plu.txt");
    window.findChild<QAction *>("actSaveText")->trigger();
    QFile text(QString::fromStdString(root.host("plu.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("$1,234.50"));

    for (const char *action : {"actSaveRtf", "actSaveExcel", "actSaveHtml", "actSaveSvg"})
        EXPECT_NE(window.findChild<QAction *>(action), nullptr) << action;

    // With the answers cleared, the file dialog behaves as if cancelled.
    dialogs.clear();
    window.findChild<QAction *>("actSaveHtml")->trigger();
    EXPECT_TRUE(dialogs.messages().empty()) << "a cancelled file choice writes nothing";

    // The folder does not exist, so the export fails, and the failure has to reach the user as
    // exactly one message.
    dialogs.answerFile("C:\\no such folder\\plu.html");
    window.findChild<QAction *>("actSaveHtml")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("Cannot create file"), std::string::npos);
}

class PreviewSaveUnderFolders : public testing::TestWithParam<testsupport::RootFolder> {};

// The file dialog answers a host path: the export lands there, whatever
// letters its folders hold.
TEST_P(PreviewSaveUnderFolders, WritesTheExportWhereTheDialogChose)
{
    testsupport::TempRoot root(GetParam());
    testsupport::RecordingDialogs dialogs;
    SampleReport sample;
    PreviewWindow window(sample.report.Prepare());
    dialogs.answerFile(plat::FilePath::Host(root.host("chosen")));
    window.findChild<QAction *>("actSavePdf")->trigger();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(root.host("chosen.pdf"))));
}

// Runs the test once for each root folder and names each run after it, so a failure tells which
// folder caused it.
INSTANTIATE_TEST_SUITE_P(RootFolders, PreviewSaveUnderFolders, testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

TEST(PreviewWindow, PrintWithoutAPrinterSaysSoAndThePreviewStays)
{
    if (printerAvailable())
        GTEST_SKIP() << "this machine has a printer; the test would open the print dialog";
    testsupport::RecordingDialogs dialogs;
    SampleReport sample;
    PreviewWindow window(sample.report.Prepare());
    child<QToolButton>(window, "btnPrint")->click();
    // Comparing the whole list also checks that the message comes just once.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kNoPrinterMessage});
    EXPECT_EQ(pageText(window), "Page 1 of 1");
}

TEST(PreviewWindow, QtPreviewerShowsTheReportModally)
{
    QtPreviewer qtPreviewer;
    Previewer *previous = setPreviewer(&qtPreviewer);
    SampleReport sample(80);
    QString seen;
    // Preview blocks in the window's own event loop, so the timer is queued beforehand and fires
    // inside that loop. Without the click nothing would close the window and the test would hang.
    // If no window appears, seen stays empty.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "PreviewWindow" && w->isVisible()) {
                seen = w->windowTitle() + " / " + pageText(*w);
                child<QToolButton>(*w, "btnClose")->click();
            }
    });
    sample.report.Preview();
    // The installed pointer refers to a local object, so the former previewer is put back before
    // that object goes.
    setPreviewer(previous);
    EXPECT_EQ(seen, "Print Preview - PLU By Group / Page 1 of 3");
}
