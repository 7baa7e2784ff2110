// The graphic logo editor: bitmap in, rows out, the drawing, the byte 16.
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/forms/logo_form.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Exercises the logo editor from picture to stored rows and back. Each test fills or empties the
// logo table, opens the form on it, changes the picture by file, pixel or mouse, and closes with
// OK or Cancel before looking at the table. A row holds 48 bytes, one bit per pixel with the
// leftmost in the top bit, so the stored logo is 384 pixels wide.
constexpr const char *kLogo = "tEcrPrgSam5200PreambleLogo";

class Sam5200LogoForm : public Sam5200PrgForms {
protected:
    // The table must be filled before the form opens, because the form draws its picture from the
    // rows it finds then.
    TFrmEcrPrgSam5200GraphicLogo &logo(const std::vector<Row> &Rows)
    {
        fill(kLogo, Rows);
        return static_cast<TFrmEcrPrgSam5200GraphicLogo &>(open(kLogo));
    }
    // N counts from 1, so picture row y is line y + 1. FindKey also moves the table to that row,
    // which the next read depends on. A fatal ASSERT is not possible here, as the function returns
    // a value.
    std::string line(int N)
    {
        db::Table &t = prg(kLogo).OpenPrgTable();
        EXPECT_TRUE(t.FindKey({N}));
        return t.FieldByName("LogoData").AsBytes();
    }
    // pixel() returns the alpha in the top byte, so it is masked off before the comparison with
    // black.
    static bool black(const QImage &I, int X, int Y) { return (I.pixel(X, Y) & 0xFFFFFF) == 0; }
};

// The diagonal puts one pixel in each row at a known bit: pixel x lies in byte x / 8 under the
// mask 0x80 >> (x % 8).
TEST_F(Sam5200LogoForm, ABitmapBecomesTheLogosRowsAndBlocks)
{
    QImage bitmap(400, 200, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    for (int y = 0; y < 200; ++y)
        bitmap.setPixel(y % 400, y, qRgb(0, 0, 0));       // a diagonal
    bitmap.setPixel(395, 0, qRgb(0, 0, 0));                // beyond the logo's width
    ASSERT_TRUE(bitmap.save(QString::fromStdString(plat::hostPath("C:\\logo.bmp")), "BMP"));

    auto &form = logo({});
    EXPECT_FALSE(black(form.Picture(), 0, 0));
    dialogs_.answerFile("C:\\logo.bmp");
    form.btnOpenPic->click();
    EXPECT_TRUE(black(form.Picture(), 0, 0));
    EXPECT_TRUE(black(form.Picture(), 395, 0));  // the picture keeps the larger area
    dialogs_.answerFile("C:\\saved.bmp");
    form.btnSavePic->click();
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(plat::hostPath("C:\\saved.bmp")), "BMP"));
    EXPECT_EQ(saved.width(), 400);
    control<QPushButton>("btnOK")->click();

    // The bitmap has 200 rows and the table takes 192 of them.
    EXPECT_EQ(prg(kLogo).OpenPrgTable().RecordCount(), 192);
    // Pixel 0 is the top bit of byte 0. The 47 zero bytes also show that the black pixel at 395
    // was cut off, since 48 bytes end at pixel 383.
    EXPECT_EQ(line(1), std::string("\x80") + std::string(47, '\0'));
    EXPECT_EQ(static_cast<unsigned char>(line(12)[1]), 8);   // pixel 11: a 16 stored as 8
    EXPECT_EQ(static_cast<unsigned char>(line(192)[23]), 1);  // pixel 191
    prg(kLogo).PrgFlFromTbl("C:\\logo.prg", true);
    EXPECT_EQ(ReadBlockFile("C:\\logo.prg").Blocks.size(), 10u);
}

TEST_F(Sam5200LogoForm, OnlyExactBlackIsStoredAndSixteenBecomesEight)
{
    auto &form = logo({});
    // Pixel 3 gives 0x80 >> 3 = 16, the one byte value that is not stored as it is; it becomes 8,
    // which is the bit of pixel 4.
    form.Picture().setPixel(3, 0, qRgb(0, 0, 0));      // white, white, white, black, ...
    form.Picture().setPixel(9, 0, qRgb(40, 40, 40));   // dark grey
    form.Picture().setPixel(16, 1, qRgb(0, 0, 0));
    control<QPushButton>("btnOK")->click();
    EXPECT_EQ(static_cast<unsigned char>(line(1)[0]), 8);
    EXPECT_EQ(static_cast<unsigned char>(line(1)[1]), 0);
    EXPECT_EQ(static_cast<unsigned char>(line(2)[2]), 0x80);
    // The picture shows what was stored: the black pixel is the fifth.
    EXPECT_TRUE(black(form.Picture(), 4, 0));
    EXPECT_FALSE(black(form.Picture(), 3, 0));
    closeForm();
    // Opened without logo(), which would fill the table again and lose the rows just stored.
    auto &again = static_cast<TFrmEcrPrgSam5200GraphicLogo &>(open(kLogo));
    EXPECT_TRUE(black(again.Picture(), 4, 0));
}

TEST_F(Sam5200LogoForm, TheMouseDrawsBlackAndWhite)
{
    std::string full(48, '\xFF');
    auto &form = logo({{{"Line", 3}, {"LogoData", db::Value::Bytes(full)}}});
    EXPECT_TRUE(black(form.Picture(), 0, 2));
    EXPECT_FALSE(black(form.Picture(), 0, 3));
    form.Image1MouseDown(Qt::LeftButton, QPoint(0, 10));
    form.Image1MouseMove(QPoint(7, 10));
    form.Image1MouseUp();
    form.Image1MouseMove(QPoint(20, 10));  // no button: nothing drawn
    form.Image1MouseDown(Qt::RightButton, QPoint(0, 2));
    form.Image1MouseMove(QPoint(15, 2));
    form.Image1MouseUp();
    control<QPushButton>("btnOK")->click();
    // The length is given because the text contains zero bytes. The zeros in bytes 1 and 2 prove
    // that the move to pixel 20 after the button was released drew nothing.
    EXPECT_EQ(line(11).substr(0, 3), std::string("\xFF\0\0", 3));
    EXPECT_EQ(line(3).substr(0, 3), std::string("\0\0\xFF", 3));
}

TEST_F(Sam5200LogoForm, CancelKeepsTheTable)
{
    auto &form = logo({});
    // The whole picture is changed, so a single stored row would show up in the count.
    form.Picture().fill(Qt::black);
    control<QPushButton>("btnCancel")->click();
    EXPECT_EQ(prg(kLogo).OpenPrgTable().RecordCount(), 0);
}

} // namespace
