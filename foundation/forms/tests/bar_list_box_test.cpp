/*
 * Checks the list box by its getters and by the pixels it paints. The helpers show the list, let
 * the layout and events run, and read one colour from a grab of the viewport, so each check sees
 * the result of the setters called before it.
 */
#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include "foundation/forms/bar_list_box.h"

namespace {

// Lays the list out as shown; answers item 0's rectangle.
QRect shown(TBarListBox &list)
{
    list.resize(200, 120);
    list.show();
    // Item rectangles are dependable only once the pending show and layout events have run.
    QCoreApplication::processEvents();
    return list.visualItemRect(list.item(0));
}

// The colour painted at x (the item's right end for -1) in the middle of an item.
QColor pixelAt(TBarListBox &list, int row, int x)
{
    shown(list);
    const QImage image = list.viewport()->grab().toImage();
    const QRect r = list.visualItemRect(list.item(row));
    // Two pixels in from the right end clears the row's border and lies beyond the short
    // left-aligned texts, so the background is what gets read.
    return QColor(image.pixel(x < 0 ? r.right() - 2 : x, r.center().y()));
}

TEST(BarListBox, StartsWithItsDesignedValues)
{
    TBarListBox list(nullptr, "lstColorsSchedules");
    EXPECT_EQ(list.Alignment(), taLeftJustify);
    EXPECT_EQ(list.BarColor(), QColor(215, 233, 214));
    EXPECT_EQ(list.Color(), QColor(215, 233, 214));
    // Only the family is compared, as the constructor gives the bar font a size of its own.
    EXPECT_EQ(list.BarFont().family(), list.font().family());
    EXPECT_EQ(list.BarFont().pointSize(), 8);
    EXPECT_EQ(list.BarFontColor(), QColor(Qt::red));
    EXPECT_EQ(list.BarStyle(), tbsLowered);
    EXPECT_EQ(list.Images(), nullptr);
    EXPECT_EQ(list.ImagePos(), ipLeft);
    EXPECT_EQ(list.Offset(), 3);
    EXPECT_FALSE(list.OddEvenColors());
    EXPECT_EQ(list.OddColor(), QColor(209, 209, 209));
    EXPECT_EQ(list.EvenColor(), QColor(225, 225, 225));
    EXPECT_EQ(list.ItemHeight(), 20);
}

TEST(BarListBox, OddEvenColorsPaintEvenAndOddItems)
{
    TBarListBox list;
    for (const char *text : {"Daily", "Weekly", "Monthly"}) list.AddItem(text);
    // With no current row, no item is selected and the bar colour cannot hide the alternating
    // ones.
    list.setCurrentRow(-1);
    list.setOddEvenColors(true);
    EXPECT_EQ(pixelAt(list, 0, -1), QColor(225, 225, 225));
    EXPECT_EQ(pixelAt(list, 1, -1), QColor(209, 209, 209));
    EXPECT_EQ(pixelAt(list, 2, -1), QColor(225, 225, 225));
    list.setItemIndex(1);
    // Row 1 would be odd, but the selected row shows the bar colour instead.
    EXPECT_EQ(pixelAt(list, 1, -1), QColor(215, 233, 214));
    list.setOddEvenColors(false);
    EXPECT_EQ(pixelAt(list, 0, -1), list.Color());
}

TEST(BarListBox, ImagesSetTheItemHeightAndAreDrawnAtTheOffset)
{
    TBarListBox list;
    list.AddItem("Schedule");
    list.setCurrentRow(-1);
    auto *images = new ui::ImageList(16, 32);
    QPixmap blue(16, 32);
    blue.fill(Qt::blue);
    images->Add(blue);
    const int textHeight = std::max(QFontMetrics(list.font()).height(), QFontMetrics(list.BarFont()).height());
    list.setImages(images);
    // The image's 32 pixels set the height, giving 37, unless a font of the test machine is taller
    // still.
    EXPECT_EQ(list.ItemHeight(), std::max(32, textHeight) + 5);
    // Neither a row nor the -1 of no image, so a handler that was never called would show.
    int asked = -2;
    list.OnGetImageIndex = [&](TBarListBox *, int item, int &imageIndex) {
        asked = item;
        imageIndex = 0;
    };
    const QRect r = shown(list);
    // One pixel of border and an offset of 3 put the image's first column here; the column before
    // it must still be background.
    EXPECT_EQ(pixelAt(list, 0, r.left() + 1 + 3), QColor(Qt::blue));
    EXPECT_NE(pixelAt(list, 0, r.left() + 1 + 2), QColor(Qt::blue));
    EXPECT_EQ(asked, 0);
    list.setImagePos(ipRight);
    // The mirror case: the last column of the image lies one border pixel and the offset in from
    // the right end.
    EXPECT_EQ(pixelAt(list, 0, r.right() - 1 - 3), QColor(Qt::blue));
    EXPECT_NE(pixelAt(list, 0, r.left() + 1 + 3), QColor(Qt::blue));

    delete images;   // removing the image list from the form clears Images
    EXPECT_EQ(list.Images(), nullptr);
    // With the images gone, the height falls back to the taller font plus 5, which shows that the
    // deletion also led to a new layout.
    EXPECT_EQ(list.ItemHeight(), textHeight + 5);
}

TEST(BarListBox, AnOwnDrawHandlerReplacesTheRules)
{
    TBarListBox list;
    list.AddItem("One");
    list.OnDrawItem = [](TBarListBox *, int, QPainter &painter, const QRect &rect, bool) {
        painter.fillRect(rect, Qt::magenta);
    };
    EXPECT_EQ(pixelAt(list, 0, -1), QColor(Qt::magenta));
}

} // namespace
