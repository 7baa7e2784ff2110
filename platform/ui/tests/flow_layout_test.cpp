/*
 * Checks how a flow layout sets fixed-size controls from left to right and starts a new line where
 * the width runs out. The tests set each layout's geometry directly, with the height it reports
 * for that width, and compare the resulting rectangles to the pixel. No window is shown, so the
 * results don't depend on a screen or an event loop.
 */
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "platform/ui/flow_layout.h"

namespace {

// Four controls of fixed sizes, 10 px apart, in a row that wraps.
struct FlowRow {
    QWidget host;
    // The host owns the layout and the controls, so the raw pointers here stay valid as long as it
    // does. It must be declared before the layout, which is built on it.
    ui::FlowLayout *row = new ui::FlowLayout(&host);
    std::vector<QWidget *> controls;

    FlowRow()
    {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        for (const QSize size : {QSize(100, 20), QSize(100, 40), QSize(150, 20), QSize(80, 20)}) {
            auto *control = new QWidget(&host);
            control->setFixedSize(size);
            row->addWidget(control);
            controls.push_back(control);
        }
    }

    std::vector<QRect> placed(int Width)
    {
        row->setGeometry(QRect(0, 0, Width, row->heightForWidth(Width)));
        std::vector<QRect> rects;
        // A hidden control gives an empty rectangle, which keeps the results in step with the
        // order of the controls. Children of a host not yet shown don't count as hidden until
        // hide() is called on them.
        for (const QWidget *control : controls)
            rects.push_back(control->isHidden() ? QRect() : control->geometry());
        return rects;
    }
};

TEST(FlowLayout, ControlsKeepTheirOrderAndSizeAndWrapWhereTheWidthRunsOut)
{
    struct Case {
        int Width;
        std::vector<QRect> Rects;
        int Height;
    };
    // The widths 460 and 459 straddle the limit: 100 + 100 + 150 + 80 and three gaps of 10 make
    // exactly 460. One pixel less wraps, and the height becomes 40 + 10 + 20 = 70.
    const Case cases[] = {
        // One line, as high as its highest control; the lower ones centred in it.
        {500, {{0, 10, 100, 20}, {110, 0, 100, 40}, {220, 10, 150, 20}, {380, 10, 80, 20}}, 40},
        {460, {{0, 10, 100, 20}, {110, 0, 100, 40}, {220, 10, 150, 20}, {380, 10, 80, 20}}, 40},
        // The last control no longer fits: a second line.
        {459, {{0, 10, 100, 20}, {110, 0, 100, 40}, {220, 10, 150, 20}, {0, 50, 80, 20}}, 70},
        {300, {{0, 10, 100, 20}, {110, 0, 100, 40}, {0, 50, 150, 20}, {160, 50, 80, 20}}, 70},
        // Narrower than a control: each on a line of its own, never cut.
        {90, {{0, 0, 100, 20}, {0, 30, 100, 40}, {0, 80, 150, 20}, {0, 110, 80, 20}}, 130},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Width);
        FlowRow flow;
        EXPECT_EQ(flow.row->heightForWidth(c.Width), c.Height);
        EXPECT_EQ(flow.placed(c.Width), c.Rects);
    }
}

TEST(FlowLayout, AsksOneLineAndNeedsOnlyItsWidestControlAndSkipsHiddenOnes)
{
    FlowRow flow;
    // The margins add 5 + 7 = 12 to widths and 6 + 8 = 14 to heights below.
    flow.row->setContentsMargins(5, 6, 7, 8);
    EXPECT_TRUE(flow.row->hasHeightForWidth());
    EXPECT_EQ(flow.row->sizeHint(), QSize(100 + 100 + 150 + 80 + 3 * 10 + 12, 40 + 14));
    EXPECT_EQ(flow.row->minimumSize(), QSize(150 + 12, 40 + 14));
    EXPECT_EQ(flow.row->heightForWidth(460 + 12), 40 + 14);

    // Hiding the 40 px control takes its gap away too and lowers the line to 20.
    flow.controls[1]->hide();
    EXPECT_EQ(flow.row->sizeHint(), QSize(100 + 150 + 80 + 2 * 10 + 12, 20 + 14));
    EXPECT_EQ(flow.placed(362 + 12), (std::vector<QRect>{{5, 6, 100, 20}, {}, {115, 6, 150, 20}, {275, 6, 80, 20}}));
    EXPECT_EQ(flow.row->heightForWidth(350 + 12), 20 + 14);
    EXPECT_EQ(flow.row->heightForWidth(349 + 12), 20 + 10 + 20 + 14);
}

// A label and its edit move to the next line together.
TEST(FlowLayout, AGroupWrapsWhole)
{
    QWidget host;
    auto *row = new ui::FlowLayout(&host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const auto control = [&](int Width) {
        auto *c = new QWidget(&host);
        c->setFixedSize(Width, 20);
        return c;
    };
    QWidget *first = control(150), *label = control(60), *edit = control(100);
    QWidget *group = ui::newFlowGroup(&host, {label, edit});
    group->layout()->setSpacing(5);
    row->addWidget(first);
    row->addWidget(group);
    EXPECT_EQ(label->parentWidget(), group);
    EXPECT_EQ(group->sizeHint(), QSize(165, 20));

    // The row needs 150 + 10 + 165 = 325, so at 324 the group goes to y = 20 + 10.
    for (const int width : {325, 324}) {
        SCOPED_TRACE(width);
        row->setGeometry(QRect(0, 0, width, row->heightForWidth(width)));
        const QPoint at = width == 325 ? QPoint(160, 0) : QPoint(0, 30);
        EXPECT_EQ(group->geometry(), QRect(at, QSize(165, 20)));
        // Without a shown window the group's inner layout must be run by hand before its controls'
        // positions are read.
        group->layout()->activate();
        EXPECT_EQ(label->geometry(), QRect(0, 0, 60, 20));
        EXPECT_EQ(edit->geometry(), QRect(65, 0, 100, 20));
    }
}

} // namespace
