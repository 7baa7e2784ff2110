/*
 * Tests the paired code and name boxes of the macro and soft key editors. The two boxes of a row
 * follow each other, and ten rows show one group of keys at a time, chosen in cbxDisplay. Choices
 * made in a group have to survive a switch to another until OK stores them, and stored codes that
 * have no entry must stay as they were.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "models/sam5100/forms/key_code_editors.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

class Sam5100KeyCodeEditors : public Sam5100Forms {
protected:
    TFrmEcrPrgSam5100KeyCodes &editor() const { return static_cast<TFrmEcrPrgSam5100KeyCodes &>(*form_); }
    // Row counts from 1 as on the form, the arrays from 0: code(7) reads cbxNum[6].
    std::string code(int Row) const { return editor().cbxNum[Row - 1]->currentText().toStdString(); }
    std::string name(int Row) const { return editor().cbxStr[Row - 1]->currentText().toStdString(); }
    void ok() const { form_->findChild<QPushButton *>("btnOK")->click(); }
    std::int64_t stored(const char *Column) const { return table_->FieldByName(Column).AsInteger(); }
};

TEST_F(Sam5100KeyCodeEditors, MacroCodesAndNamesFollowEachOther)
{
    open("tEcrPrgSam5100Macro",
         {{{"Macro Num", 1}, {"Key 01", 50}, {"Key 02", 40}, {"Key 03", 105}, {"Key 04", 230}, {"Key 05", 49},
           {"Key 06", 77}, {"Key 12", 218}}});
    ASSERT_EQ(editor().cbxNum[0]->count(), 182);
    ASSERT_EQ(editor().cbxStr[0]->count(), 182);
    const std::pair<const char *, const char *> rows[] = {
        {"50", "Waste"}, {"40", "Food Stamp Subtotal"}, {"105", "PLU 005"}, {"230", "Clear"}, {"49", "Promo "}};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(code(r), rows[r - 1].first) << r;
        EXPECT_EQ(name(r), rows[r - 1].second) << r;
    }
    EXPECT_EQ(editor().cbxNum[5]->currentIndex(), -1);  // 77 is no key code
    EXPECT_EQ(editor().cbxStr[5]->currentIndex(), -1);

    // A name picked moves the code; a code picked moves the name.
    editor().cbxStr[6]->setCurrentText("Waste");
    EXPECT_EQ(code(7), "50");
    editor().cbxNum[7]->setCurrentText("220");
    EXPECT_EQ(name(8), "0");

    // Another group and back keeps what was chosen.
    editor().cbxDisplay->setCurrentIndex(1);
    // The second group starts at key 11, so row 2 is key 12, whose 218 shows as a point, and the
    // Cash picked in row 3 belongs to key 13.
    EXPECT_EQ(editor().lblKey[0]->text(), "Key 11");
    EXPECT_EQ(name(2), ".");
    editor().cbxStr[2]->setCurrentText("Cash");
    editor().cbxDisplay->setCurrentIndex(0);
    EXPECT_EQ(code(7), "50");
    ok();
    // Key 06 showed no selection yet keeps 77, so an unselected row must not be stored as empty.
    // Key 13 gets 1, the code of Cash, although its group was off screen at OK.
    const std::pair<const char *, std::int64_t> expected[] = {
        {"Key 01", 50}, {"Key 06", 77}, {"Key 07", 50}, {"Key 08", 220}, {"Key 12", 218}, {"Key 13", 1}, {"Key 50", 0}};
    for (const auto &[column, value] : expected)
        EXPECT_EQ(stored(column), value) << column;
}

TEST_F(Sam5100KeyCodeEditors, SoftKeysKeepTheirChoicesAcrossGroups)
{
    open("tEcrPrgSam5100SoftKey", {{{"Key 01", 56}, {"Key 02", 57}, {"Key 03", 4}, {"Key 27", 99}}});
    EXPECT_EQ(name(1), "Inactive Key");
    EXPECT_EQ(code(2), "57");
    EXPECT_EQ(editor().cbxStr[1]->currentIndex(), -1);  // 57 has no name
    EXPECT_EQ(name(3), "Macro 1");

    editor().cbxDisplay->setCurrentIndex(2);
    // Soft keys end at 27, so the third group, 21 to 27, uses seven rows and hides the other
    // three.
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(editor().cbxNum[r - 1]->isVisibleTo(form_), r <= 7) << r;
    EXPECT_EQ(editor().lblKey[0]->text(), "Key 21");
    EXPECT_EQ(editor().lblKey[6]->text(), "Key 27");
    editor().cbxStr[0]->setCurrentText("Cash");
    editor().cbxDisplay->setCurrentIndex(0);
    // 57 has to come back by its code, since its name box has no selection to restore it from.
    EXPECT_EQ(code(2), "57");
    editor().cbxDisplay->setCurrentIndex(2);
    EXPECT_EQ(name(1), "Cash");
    ok();
    const std::pair<const char *, std::int64_t> expected[] = {
        {"Key 01", 56}, {"Key 02", 57}, {"Key 21", 1}, {"Key 22", 0}, {"Key 27", 99}};
    for (const auto &[column, value] : expected)
        EXPECT_EQ(stored(column), value) << column;
}

} // namespace
