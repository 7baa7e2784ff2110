/*
 * Checks the wait and progress windows through ui::HeldWindow, since their protected destructors
 * rule out plain locals. The sizes, texts and meter values are read from the live widgets, and one
 * test reads painted pixels.
 */
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/forms/save_progress.h"
#include "foundation/forms/wait_message.h"
#include "platform/ui/controls.h"
#include "platform/ui/held_window.h"
#include "platform/ui/percent_meter.h"

namespace {

TEST(WaitMessage, ShowsItsMessageInACentredToolWindow)
{
    const ui::HeldWindow<TfrmWaitMessage> held;
    TfrmWaitMessage &form = *held;
    EXPECT_EQ(form.Caption(), "Database Message");
    EXPECT_EQ(form.size(), QSize(266, 81));
    EXPECT_TRUE(form.windowFlags() & Qt::Tool);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    auto *label = form.findChild<QLabel *>(QStringLiteral("OpenMessage"));
    // The child found by name must be the member itself; a failure stops the test here, before the
    // pointer is used.
    ASSERT_EQ(label, form.OpenMessage);
    EXPECT_EQ(ui::textOf(label), "Opening Database... Please Wait");
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(label->font().pixelSize(), 20);
    form.setMessage("Opening New Table... Please Wait");
    EXPECT_EQ(ui::textOf(label), "Opening New Table... Please Wait");
    EXPECT_EQ(form.size(), QSize(266, 81)) << "a message its lines hold keeps the window's size";
    // A longer message (the close's, naming a register) makes it taller, each line whole.
    form.setMessage("Closing tillhost: waiting for the Z of register Till650, at most 332 s");
    // The longer text wraps within the fixed width, so only the height may grow.
    EXPECT_EQ(form.width(), 266);
    EXPECT_GT(form.height(), 81);
    EXPECT_GE(form.height(), form.layout()->totalHeightForWidth(form.width()));
}

TEST(SaveProgress, MeterShowsDoneTimesHundredDivTotal)
{
    const ui::HeldWindow<TfmSaveProgress> held;
    TfmSaveProgress &form = *held;
    EXPECT_EQ(form.Caption(), "Save Progress");
    EXPECT_EQ(form.size(), QSize(223, 76));
    auto *meter = form.findChild<ui::PercentMeter *>(QStringLiteral("OvcMSaveProgress"));
    ASSERT_EQ(meter, form.OvcMSaveProgress);
    EXPECT_EQ(meter->size(), QSize(200, 24));
    EXPECT_EQ(meter->Percent(), 0);
    form.setCaption("Getting Program List");
    // Results are cut off, not rounded: 200 / 3 gives 66. A total of 0 gives 0 instead of a
    // division by zero, and the last case has counts beyond 32 bits.
    const struct { long long done, total; int percent; } cases[] = {
        {0, 7, 0}, {3, 7, 42}, {2, 3, 66}, {7, 7, 100}, {1, 0, 0}, {5000000000LL, 10000000000LL, 50},
    };
    for (const auto &c : cases) {
        // The same form takes each case in turn, so the meter must also be able to go back, as
        // from 100 to 0.
        form.setProgress(c.done, c.total);
        EXPECT_EQ(meter->Percent(), c.percent) << c.done << "/" << c.total;
    }
}

TEST(SaveProgress, MeterPaintsUsedPartLimeGreen)
{
    const ui::HeldWindow<TfmSaveProgress> held;
    TfmSaveProgress &form = *held;
    form.setProgress(1, 2);
    const QImage image = form.OvcMSaveProgress->grab().toImage();
    // At 50 percent the change of colour falls near the middle of the 200-pixel meter, so x = 10
    // lies well inside the used part and x = 190 well inside the unused one.
    EXPECT_EQ(QColor(image.pixel(10, 2)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(image.pixel(190, 2)), form.palette().color(QPalette::Window));
}

} // namespace
