/*
 * Tests the keyboard form by running its modal layout editor on a table of 160 key records.
 * openWith builds the table, runEditor hands the open layout to a test's lambda and closes the
 * window, and the records are read once that call has returned. Records run down the columns, ten
 * to a column, so record 81 is the top of the ninth column and record 160 the bottom of the
 * sixteenth. Form, table and table cursor are shared, so a second runEditor starts from what the
 * first one stored.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

#include "framework/table_staging.h"
#include "keyboard/forms/keyboard_window.h"
#include "keyboard/function_key.h"
#include "keyboard/keyboard_layout.h"
#include "models/sam5100/forms/keyboard_form.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"

namespace {

constexpr const char *kKeyboard = "tEcrPrgSam5100Keyboard";
// The tests compare these bytes as they are, so they need not form a real image.
const std::string kBitmap = "BM fake bitmap bytes";

class Sam5100KeyboardForm : public Sam5100Forms {
protected:
    // The default 160 keys, with the changes (number, column, value) made.
    TfrmEcrPrgSam5100Keyboard &openWith(const std::vector<std::tuple<int, const char *, db::Value>> &Changes,
                                        int Keep = 160)
    {
        db::Table &table = fill(kKeyboard, {});
        RunInTransaction(table.DatabaseName(), [&] {
            prg(kKeyboard).CreateDeflt(table);
            for (const auto &[number, column, value] : Changes)
                editRow(table, number, {{column, value}});
            // Trims from the end, after the changes are made, so a change to a record beyond Keep
            // would be lost. With Keep at 120, records 121 to 160 go.
            while (table.RecordCount() > Keep) {
                table.Last();
                table.Delete();
            }
        });
        // The edits and deletes move the cursor, and the form is expected to start out showing key
        // 1.
        table.First();
        return static_cast<TfrmEcrPrgSam5100Keyboard &>(bind(new TfrmEcrPrgSam5100Keyboard, &prg(kKeyboard)));
    }
    // Runs the editor, handing it to Edit while it is open.
    void runEditor(TfrmEcrPrgSam5100Keyboard &Form, const std::function<void(TKeyboardLayout &)> &Edit)
    {
        bool ran = false;
        // The click on Button1 blocks in the editor's modal loop, so this is queued first and runs
        // from inside it; closing the window ends the loop. Without an editor the ASSERT leaves
        // the lambda early and ran stays false, which the check after the click reports.
        QTimer::singleShot(0, [&] {
            auto *kb = qobject_cast<TKeyboard *>(QApplication::activeModalWidget());
            ASSERT_NE(kb, nullptr);
            Edit(kb->Layout());
            ran = true;
            kb->close();
        });
        Form.Button1->click();
        EXPECT_TRUE(ran);
    }
    // Moves the shared cursor and returns the table itself, so a result describes this record only
    // until the next call.
    db::Table &record(int Number)
    {
        EXPECT_TRUE(table_->FindKey({Number})) << Number;
        return *table_;
    }
    // Panel, Col and Row count from 0. The lookup goes by the cell's rectangle, so a key spread
    // over two cells is found from either one, and a cell without a key gives null.
    static TLayoutKey *keyAt(TKeyboardLayout &Layout, int Panel, int Col, int Row)
    {
        return Layout.FindKeyAt(Panel, Layout.Panel(Panel).CellRect(Col, Row));
    }
};

TEST_F(Sam5100KeyboardForm, TheFormOffersTheTwoPapersAndItsNote)
{
    TfrmEcrPrgSam5100Keyboard &form = openWith({});
    EXPECT_EQ(form.Caption(), "Keyboard");
    EXPECT_EQ(form.rgSize->ItemIndex(), 0);
    EXPECT_EQ(form.rgSize->Items(),
              (std::vector<std::string>{"2 - 8 1/2 x 11 Sheets  ( Letter )", "1 - 8 1/2 x 14 Sheet  ( Legal )"}));
    EXPECT_EQ(form.Button1->text(), "Keyboard");
    EXPECT_TRUE(form.Label1->text().startsWith("NOTE:  This keyboard is not actually sent to the register."));
    EXPECT_EQ(form.MyKey->Title, "No Function");
    EXPECT_EQ(form.MyKey->KeyNumber, 1);
}

TEST_F(Sam5100KeyboardForm, EditedKeysAreStoredBackWithTitlesShapesAndPictures)
{
    // Type -1 leaves the cell of record 2 empty, so the key above can grow into it. A title of
    // \x01 stands for a blank caption, as record 4 shows in the editor.
    TfrmEcrPrgSam5100Keyboard &form = openWith({{1, "Title", "Tea"},
                                                {2, "Title", "Unused"},
                                                {2, "BtnType", -1},
                                                {3, "Picture", kBitmap},
                                                {4, "Title", "\x01"},
                                                {11, "Picture", kBitmap}});
    runEditor(form, [&](TKeyboardLayout &layout) {
        TLayoutKey *tea = keyAt(layout, 0, 0, 0);
        ASSERT_NE(tea, nullptr);
        EXPECT_EQ(tea->Caption, "Tea");
        EXPECT_EQ(keyAt(layout, 0, 0, 1), nullptr);  // the "Unused" record makes no key
        ASSERT_NE(keyAt(layout, 0, 0, 3), nullptr);
        EXPECT_EQ(keyAt(layout, 0, 0, 3)->Caption, "");
        EXPECT_EQ(keyAt(layout, 0, 0, 2)->Picture->Data(), kBitmap);
        layout.KeyMouseDown(tea);
        EXPECT_TRUE(layout.SetKeyType(tea, ksDualVertical));
        TLayoutKey *pictured = keyAt(layout, 0, 0, 2);
        TKeyLook look = layout.ChoiceOf(pictured);
        // The picture is dropped from a local copy of the look; the key itself changes when
        // ModifyKey applies it.
        look.Picture.reset();
        EXPECT_TRUE(layout.ModifyKey(pictured, look, true));
    });
    // Record 2 is now covered by the tall key: it keeps type -1 and takes the title "second key"
    // and the colour 8421504, which is 0x808080. Record 3 has no caption, so the blank mark is
    // stored as its title.
    const struct {
        int number;
        const char *title;
        int btnType;
        int color;
    } expected[] = {
        {1, "Tea", ksDualVertical, 0xC0C0C0},
        {2, "second key", -1, 8421504},
        {3, "\x01", ksSingle, 0xC0C0C0},
        {4, "\x01", ksSingle, 0xC0C0C0},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(record(e.number).FieldByName("Title").AsString(), e.title);
        EXPECT_EQ(record(e.number).FieldByName("BtnType").AsInteger(), e.btnType);
        EXPECT_EQ(record(e.number).FieldByName("Color").AsInteger(), e.color);
        EXPECT_EQ(record(e.number).FieldByName("Key Code").AsInteger(), 0);
    }
    EXPECT_TRUE(record(3).FieldByName("Picture").IsNull());  // cleared in the editor
    // Record 11, the top of the second column, was not edited, so its picture must come back byte
    // for byte.
    EXPECT_EQ(record(11).FieldByName("Picture").AsBytes(), kBitmap);
    EXPECT_EQ(record(1).FieldByName("FontName").AsString(), "Arial");
    EXPECT_EQ(record(1).FieldByName("FontSize").AsInteger(), 8);

    // The second key makes no key of its own on the next opening.
    runEditor(form, [&](TKeyboardLayout &layout) {
        ASSERT_NE(keyAt(layout, 0, 0, 0), nullptr);
        // One key object under both cells shows that the stored shape was read back as two cells
        // high.
        EXPECT_EQ(keyAt(layout, 0, 0, 1), keyAt(layout, 0, 0, 0));
        EXPECT_FALSE(HasGraphic(keyAt(layout, 0, 0, 2)->Picture.get()));
    });
    // Closing the editor a second time must not disturb the covered record.
    EXPECT_EQ(record(2).FieldByName("Title").AsString(), "second key");
}

TEST_F(Sam5100KeyboardForm, LetterAndLegalLayTheSameRecordsOutOnOneOrTwoGrids)
{
    // A record's number is column * 10 + row + 1, counting columns across both sheets: 81 is 8 *
    // 10 + 0 + 1 and 160 is 15 * 10 + 9 + 1. Letter splits the sixteen columns into two panels of
    // eight, so column 8 becomes column 0 of panel 1, while legal keeps all sixteen on one panel.
    TfrmEcrPrgSam5100Keyboard &form = openWith({{81, "Title", "Col 9"}, {160, "Title", "Last"}});
    runEditor(form, [&](TKeyboardLayout &layout) {
        EXPECT_EQ(layout.PanelCount(), 2);
        EXPECT_EQ(keyAt(layout, 1, 0, 0)->Caption, "Col 9");
        EXPECT_EQ(keyAt(layout, 1, 7, 9)->Caption, "Last");
    });
    form.rgSize->setItemIndex(1);
    runEditor(form, [&](TKeyboardLayout &layout) {
        EXPECT_EQ(layout.Cols(), 16);
        EXPECT_EQ(keyAt(layout, 0, 8, 0)->Caption, "Col 9");
        EXPECT_EQ(keyAt(layout, 0, 15, 9)->Caption, "Last");
    });
    EXPECT_EQ(record(81).FieldByName("Title").AsString(), "Col 9");
    EXPECT_EQ(table_->RecordCount(), 160);
}

TEST_F(Sam5100KeyboardForm, AShortTableIsToppedUpSoEveryCellHasARecord)
{
    // Record 100 is 9 * 10 + 9 + 1, the last row of column 1 on panel 1. It lies below the cut at
    // 120 and must survive the topping up, whereas the last cell starts with no record behind it.
    TfrmEcrPrgSam5100Keyboard &form = openWith({{100, "Title", "Kept"}}, 120);
    runEditor(form, [&](TKeyboardLayout &layout) {
        EXPECT_EQ(keyAt(layout, 1, 1, 9)->Caption, "Kept");  // record 100
        TLayoutKey *last = keyAt(layout, 1, 7, 9);
        ASSERT_NE(last, nullptr);
        TKeyLook look = layout.ChoiceOf(last);
        look.Title = "End";
        EXPECT_TRUE(layout.ModifyKey(last, look, true));
    });
    EXPECT_EQ(table_->RecordCount(), 160);
    EXPECT_EQ(record(160).FieldByName("Title").AsString(), "End");
    // 159 was cut off and not edited since, so it holds the blank title of a newly added record.
    EXPECT_EQ(record(159).FieldByName("Title").AsString(), "\x01");
    EXPECT_EQ(record(100).FieldByName("Title").AsString(), "Kept");
}

} // namespace
