/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, the stripping
 * of accelerator marks, and how the line edit and the memo refuse characters outside that set. The
 * conversion tests call the functions directly. The editor tests send key events through typeText,
 * then insert or paste, and read the result back both as widget text and as bytes.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/memo.h"
#include "platform/ui/text.h"
#include "platform/ui/tests/typing.h"

namespace {

TEST(Text, EveryByteRoundTripsThroughQString)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString q = ui::toQt(all);
    // Byte 0 is in the string too, so a conversion that stopped at a null would fail here, before
    // q is indexed.
    ASSERT_EQ(q.size(), 256);
    EXPECT_EQ(q[0x80], QChar(0x20AC));   // euro sign
    EXPECT_EQ(q[0x81], QChar(0x0081));   // undefined byte kept as its C1 control
    std::string back;
    ASSERT_TRUE(ui::fromQt(q, back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(ui::fromQt(q), all);
}

TEST(Text, CharactersOutsideWindows1252AreRefusedNotReplaced)
{
    std::string out;
    EXPECT_FALSE(ui::fromQt(QStringLiteral("Caf\u00e9 \u03a9"), out));
    EXPECT_THROW(ui::fromQt(QStringLiteral("\u4e2d")), plat::EConvertError);
    EXPECT_EQ(ui::fromQt(QStringLiteral("Caf\u00e9")), "Caf\xe9");
}

TEST(Text, AcceleratorMarksAreRemovedForPlainDisplay)
{
    const std::pair<const char *, const char *> cases[] = {
        {"&OK", "OK"}, {"C&ancel", "Cancel"}, {"M && M is Taxable", "M & M is Taxable"}, {"End&", "End"},
        {"No marks", "No marks"},
    };
    for (const auto &[caption, shown] : cases)
        EXPECT_EQ(ui::withoutAccelerators(QString::fromLatin1(caption)), QString::fromLatin1(shown)) << caption;
}

TEST(Text, LineEditRefusesTypedAndInsertedForeignText)
{
    QWidget window;
    QLineEdit *edit = ui::newEdit(&window, "edtName", 10);
    window.show();
    edit->setFocus();
    typeText(edit, QStringLiteral("a\u03a9b\u00e9"));
    EXPECT_EQ(edit->text(), QStringLiteral("ab\u00e9"));
    // The insertion is refused as a whole: "x" and "y" would fit, but neither gets in.
    edit->insert(QStringLiteral("x\u4e2dy"));
    EXPECT_EQ(edit->text(), QStringLiteral("ab\u00e9"));
    EXPECT_EQ(ui::textOf(edit), "ab\xe9");
}

TEST(Text, MemoRefusesForeignTextAndKeepsCrLfLines)
{
    ui::Memo memo(nullptr, "mmoLog");
    memo.show();
    memo.setFocus();
    typeText(&memo, QStringLiteral("a\u03a9b"));
    EXPECT_EQ(memo.Text(), "ab");
    QApplication::clipboard()->setText(QStringLiteral("\u4e2d"));
    memo.paste();
    EXPECT_EQ(memo.Text(), "ab");

    memo.setText("line 1\r\nline \x80\r\n");
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("line 1\nline \u20ac\n"));
    EXPECT_EQ(memo.Text(), "line 1\r\nline \x80\r\n");
    // The break that ends the text adds no empty third line.
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"line 1", "line \x80"}));
    memo.setLines({"one", "two"});
    EXPECT_EQ(memo.Text(), "one\r\ntwo");
}

} // namespace
