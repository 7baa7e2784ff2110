/*
 * Drives the data-bound controls with real focus changes, keys and clicks, and checks three places
 * in turn: what the control shows, what the field of the current row holds, and what the table has
 * stored. Typing reaches the field only when the control is left or the record is updated or
 * posted; Post then stores it. The tests rely on the fixture's rows: row 1 is Item 1, priced 1.5
 * and inactive, row 2 is Item 2, priced 3 and active.
 */
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/bind_controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/form.h"
#include "platform/ui/tests/table_fixture.h"
#include "platform/ui/tests/typing.h"

namespace {

// The form is a member here while the table and its source are inherited, so the form and its
// controls are destroyed first, with their source still alive.
struct BoundControls : TableFixture {
    QWidget form;
    QVBoxLayout *layout = new QVBoxLayout(&form);
    QLineEdit *other = new QLineEdit(&form);

    template <class W> W *add(W *widget)
    {
        layout->addWidget(widget);
        return widget;
    }
    void showForm()
    {
        // Added last, so that it stands below the controls under test, whatever their number.
        layout->addWidget(other);
        form.show();
        // The tests move the focus, and focus events reach a control only while its window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Leaves a control for another one, as Tab does.
    void leave(QWidget *control)
    {
        // The control takes the focus first, so that moving to the other edit is a real exit even
        // if the control did not have it.
        control->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
    }
};

TEST_F(BoundControls, EditShowsTypesAndWritesOnExit)
{
    makeTable(3);
    auto *edit = add(new ui::DBEdit(&form, "DBEdit1", &source, "Description"));
    showForm();
    EXPECT_EQ(edit->Text(), "Item 1");
    EXPECT_EQ(edit->maxLength(), 12);
    edit->setFocus();
    edit->selectAll();
    // The accented letter has a one-byte code, E9, and is kept; the Greek letter has none in the
    // table's character set and does not get into the edit.
    typeText(edit, QStringLiteral("Caf\u00e9\u03a9"));
    EXPECT_EQ(edit->Text(), "Caf\xe9");
    EXPECT_EQ(table.State(), db::dsEdit);
    // The first character puts the table into edit state, but the field keeps its old value until
    // the control is left.
    EXPECT_EQ(table.FieldByName("Description").AsString(), "Item 1");
    EXPECT_EQ(edit->maxLength(), 12);
    leave(edit);
    EXPECT_EQ(table.FieldByName("Description").AsString(), "Caf\xe9");
    table.Post();
    EXPECT_EQ(stored(1, "Description"), "Caf\xe9");
    table.Next();
    EXPECT_EQ(edit->Text(), "Item 2");
    // A limit below a stored value stops typing; the value still shows whole.
    edit->setMaxLength(2);
    // The stored text has 6 characters against a limit of 2, so the limit gives way to 6. Once the
    // value is "A", which fits, the limit of 2 holds again.
    EXPECT_EQ(edit->Text(), "Item 2");
    EXPECT_EQ(edit->maxLength(), 6);
    table.First();
    table.Edit();
    table.FieldByName("Description").SetAsString("A");
    EXPECT_EQ(edit->Text(), "A");
    EXPECT_EQ(edit->maxLength(), 2);
    table.Cancel();
}

TEST_F(BoundControls, EditUsesTheFieldTextEventsAndEscapeDropsTyping)
{
    makeTable(2);
    db::Field &price = table.FieldByName("Price");
    price.OnGetText = [](db::Field &f, std::string &text, bool) { text = "#" + f.AsString(); };
    // Takes what follows the last '#'. Without one, rfind gives npos, and npos + 1 wraps to 0, so
    // the whole text is taken.
    price.OnSetText = [](db::Field &f, std::string_view text) {
        f.SetAsString(std::string(text.substr(text.rfind('#') + 1)));
    };
    auto *edit = add(new ui::DBEdit(&form, "DBEdit2", &source, "Price"));
    showForm();
    EXPECT_EQ(edit->Text(), "#1.5");
    edit->setFocus();
    edit->end(false);
    // The edit holds "#1.52" here; Escape brings back the field's text and selects it.
    QTest::keyClicks(edit, "2");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "#1.5");
    EXPECT_EQ(edit->selectedText(), QStringLiteral("#1.5"));
    // Dropping the selection makes the 5 follow the text instead of replacing it: "#1.55" is
    // written as 1.55 and shown with its '#' again.
    edit->end(false);
    QTest::keyClicks(edit, "5");
    source.UpdateRecord();
    EXPECT_DOUBLE_EQ(price.AsFloat(), 1.55);
    EXPECT_EQ(edit->Text(), "#1.55");
}

// Leaving the edit writes 500, which the field's validation refuses. The exception must not escape
// through Qt's event delivery: it ends as a message in the dialogs, the focus is back in the edit,
// and the field keeps 1.5.
TEST_F(BoundControls, AFailedWriteGoesToTheErrorHandlerAndKeepsTheFocus)
{
    makeTable(1);
    table.FieldByName("Price").OnValidate = [](db::Field &f) {
        if (f.AsFloat() > 100) throw plat::Exception("Max Value for Price is 99,999.99");
    };
    auto *edit = add(new ui::DBEdit(&form, "DBEdit2", &source, "Price"));
    showForm();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "500");
    other->setFocus(Qt::TabFocusReason);
    // Lets queued events run first, so that the checks see where the focus settles.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Max Value for Price is 99,999.99"});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_DOUBLE_EQ(table.FieldByName("Price").AsFloat(), 1.5);
}

// A shortcut fires without moving the focus, so no exit writes the typed text. The handler notes
// the field's value before it posts, which shows that the text was written before the handler ran
// and not by its Post.
TEST_F(BoundControls, AFormShortCutFirstWritesWhatWasTyped)
{
    makeTable(1);
    ui::Form frm(nullptr, "frmEcrPrgMnt", "PLU", 200, 100);
    auto *edit = new ui::DBEdit(&frm, "DBEdit1", &source, "Description");
    std::string seen;
    frm.addShortCut("OK1", QKeySequence(Qt::CTRL | Qt::Key_O), [&] {
        seen = table.FieldByName("Description").AsString();
        table.Post();
    });
    frm.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Typed");
    QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(seen, "Typed");
    EXPECT_EQ(stored(1, "Description"), "Typed");
}

// Nothing leaves the edit before the post, so Post itself has to collect the typed text from the
// focused control. The test goes on from there with a move to the next row and with a value that
// validation refuses.
TEST_F(BoundControls, APlainPostStoresWhatIsTypedIntoTheFocusedEdit)
{
    makeTable(2);
    auto *edit = add(new ui::DBEdit(&form, "DBEdit1", &source, "Description"));
    auto *price = add(new ui::DBEdit(&form, "DBEdit2", &source, "Price"));
    showForm();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Typed");
    // Still the old value: the text so far stands in the edit alone.
    EXPECT_EQ(table.FieldByName("Description").AsString(), "Item 1");
    table.Post();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(stored(1, "Description"), "Typed");

    // Moving on posts what was typed, too.
    QTest::keyClicks(edit, "2");
    table.Next();
    EXPECT_EQ(stored(1, "Description"), "Typed2");
    EXPECT_EQ(edit->Text(), "Item 2");

    // A value the field refuses stops the post and stays in the edit.
    table.FieldByName("Price").OnValidate = [](db::Field &f) {
        if (f.AsFloat() > 100) throw plat::Exception("Max Value for Price is 99,999.99");
    };
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "500");
    // Here the exception comes back to the caller of Post. The table stays in edit state, with 500
    // in the edit and 3 stored, so the value can be corrected and posted again.
    EXPECT_THROW(table.Post(), plat::Exception);
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(price->Text(), "500");
    EXPECT_EQ(stored(2, "Price"), "3");
    price->selectAll();
    QTest::keyClicks(price, "7");
    table.Post();
    EXPECT_EQ(stored(2, "Price"), "7");
}

TEST_F(BoundControls, ReadOnlyEditAndBrowseWithoutAutoEditRefuseTyping)
{
    makeTable(1);
    auto *edit = add(new ui::DBEdit(&form, "DBEdit1", &source, "Description"));
    showForm();
    edit->setReadOnly(true);
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->Text(), "Item 1");
    EXPECT_EQ(table.State(), db::dsBrowse);
    edit->setReadOnly(false);
    // With AutoEdit off, typing does not start an edit, but it is taken once code has called Edit.
    // The final "Item 1x" has a single x, so the two keys before were dropped.
    source.AutoEdit = false;
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(table.State(), db::dsBrowse);
    table.Edit();
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->Text(), "Item 1x");
}

// A field shown only takes nothing typed or clicked in any bound control,
// while code still writes it.
TEST_F(BoundControls, AFieldShownOnlyIsReadOnlyInEveryControlButCodeWritesIt)
{
    makeTable(1);
    // Marked before the controls are made, so they find the field shown only when they are bound
    // to it.
    table.FieldByName("Description").ShownOnly = true;
    table.FieldByName("Active").ShownOnly = true;
    auto *edit = add(new ui::DBEdit(&form, "DBEdit1", &source, "Description"));
    auto *check = add(new ui::DBCheckBox(&form, "DBCheckBox1", "Active", &source, "Active"));
    showForm();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->CanModify());
    EXPECT_FALSE(check->CanModify());
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    check->click();
    EXPECT_EQ(edit->Text(), "Item 1");
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(table.State(), db::dsBrowse);

    // The field refuses the controls, not the program: values set in code are posted, and both
    // controls follow them.
    table.Edit();
    table.FieldByName("Description").SetAsString("Written");
    table.FieldByName("Active").SetAsBoolean(true);
    table.Post();
    EXPECT_EQ(stored(1, "Description"), "Written");
    EXPECT_EQ(edit->Text(), "Written");
    EXPECT_TRUE(check->isChecked());
}

// A control whose row does not carry its field (here the price and the date
// of an inactive row) shows it empty and is disabled, whatever it holds; a
// row that carries it, or another column typed that makes the row carry it,
// shows it and enables the control again. A control its form disabled
// before binding it stays so.
TEST_F(BoundControls, AControlWhoseRowDoesNotCarryItsFieldIsEmptyAndDisabled)
{
    makeTable(2);
    // Both fields depend on the same row's Active, so the current row decides whether the two
    // controls are in use.
    for (const char *column : {"Price", "Added"})
        table.FieldByName(column).OnCarried = [](const db::Field &F) {
            return F.DataSet().FieldByName("Active").AsBoolean();
        };
    auto *edit = add(new ui::DBEdit(&form, "DBEdit1", &source, "Price"));
    auto *date = add(new ui::DBDateTimeEdit(&form, "DBDateTimeEdit1", ui::DBDateTimeEdit::Kind::Date, &source, "Added"));
    // Made without a source, then disabled, then bound: the order matters, as the control must
    // already be disabled by its form when the binding first sets its state.
    auto *disabled = add(new ui::DBEdit(&form, "DBEdit2", nullptr, "Price"));
    disabled->setEnabled(false);
    disabled->setDataSource(&source);
    auto *active = add(new ui::DBCheckBox(&form, "DBCheckBox1", "Active", &source, "Active"));
    showForm();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(edit->CanModify());
    EXPECT_EQ(date->Value(), 0);
    EXPECT_FALSE(date->isEnabled());

    table.Next();
    EXPECT_EQ(edit->Text(), "3");
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_NE(date->Value(), 0);
    EXPECT_FALSE(disabled->isEnabled());

    table.First();
    EXPECT_FALSE(edit->isEnabled());
    // The click changes Active in the record being edited, without a post, and that alone brings
    // back the price of 1.5.
    active->click();
    EXPECT_EQ(edit->Text(), "1.5");
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->CanModify());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_FALSE(disabled->isEnabled());
    active->click();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_FALSE(edit->isEnabled());
    table.Cancel();
    // The price was emptied on screen only; the stored value was not touched.
    EXPECT_EQ(stored(1, "Price"), "1.5");
}

// An edit that only shows its field grows to each value it shows, so none is
// cut; an edit that takes typing keeps its width and scrolls its text.
TEST_F(BoundControls, ReadOnlyEditGrowsToTheValueItShows)
{
    makeTable(2);
    table.Last();
    table.Edit();
    // Twelve of a wide letter fill the field's 12 characters, which makes row 2 clearly wider than
    // "Item 1" in row 1.
    table.FieldByName("Description").SetAsString("WWWWWWWWWWWW");
    table.Post();
    table.First();
    auto *shown = add(new ui::DBEdit(&form, "DBEdit1", &source, "Description"));
    shown->setReadOnly(true);
    auto *typed = add(new ui::DBEdit(&form, "DBEdit2", &source, "Description"));
    showForm();
    const int first = shown->minimumWidth();
    EXPECT_GT(first, shown->fontMetrics().horizontalAdvance(QStringLiteral("Item 1")));
    table.Last();
    EXPECT_GT(shown->minimumWidth(), shown->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWW")));
    EXPECT_GE(shown->width(), shown->minimumWidth());
    table.First();
    EXPECT_GT(shown->minimumWidth(), first) << "the edit keeps the width of the widest value shown";
    // The edit that takes typing was on the same wide row, yet no minimum width was set on it.
    EXPECT_EQ(typed->minimumWidth(), 0);
}

TEST_F(BoundControls, CheckBoxComboRadioGroupAndListWriteAtOnce)
{
    makeTable(2);
    auto *check = add(new ui::DBCheckBox(&form, "DBCheckBox1", "Active", &source, "Active"));
    auto *combo = add(new ui::DBComboBox(&form, "cboDescription", {"Item 1", "Item 2", "Other"}, false, &source,
                                         "Description"));
    auto *radio = add(new ui::DBRadioGroup(&form, "rgNumber", "Number", {"One", "Two"}, &source, "Number"));
    // Gives each button the field value it stands for, so button 0 is 1 and button 1 is 2:
    // clicking the second writes 2, not its index.
    radio->setValues({"1", "2"});
    auto *text = add(new ui::DBText(&form, "lblPrice", &source, "Price"));
    showForm();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(radio->ItemIndex(), 0);
    EXPECT_EQ(text->text().isEmpty(), false);

    check->click();
    EXPECT_TRUE(table.FieldByName("Active").AsBoolean());
    combo->setCurrentIndex(2);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit combo->activated(2);
    EXPECT_EQ(table.FieldByName("Description").AsString(), "Other");
    radio->button(1)->click();
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 2);
    // The values were written to the field at once but never posted, so Cancel takes back all
    // three and the controls return to row 1 as stored.
    table.Cancel();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(radio->ItemIndex(), 0);

    table.Next();
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(combo->Text(), "Item 2");
    EXPECT_EQ(radio->ItemIndex(), 1);
}

// The list comes from a second table: Id is matched with the bound field COLOR, and Name is what
// the list shows. Choosing Food therefore writes its key, 1, to COLOR.
TEST_F(BoundControls, LookupComboShowsTheListFieldAndWritesTheKey)
{
    makeTable(1);
    db::Table groups;
    groups.SetDatabaseName("C:\\");
    groups.SetTableName("Groups");
    groups.FieldDefs().Add("Id", db::ftInteger, 0, true);
    groups.FieldDefs().Add("Name", db::ftString, 20);
    groups.IndexDefs().Add("", "Id", db::ixPrimary);
    groups.CreateTable();
    groups.Open();
    for (const auto &[id, name] : {std::pair{0, "Not Assigned"}, {1, "Food"}, {255, "Drinks"}}) {
        groups.Append();
        groups.FieldByName("Id").SetAsInteger(id);
        groups.FieldByName("Name").SetAsString(name);
        groups.Post();
    }
    ui::DataSource groupSource;
    groupSource.setDataSet(&groups);
    auto *lookup = add(new ui::DBLookupComboBox(&form, "cboGroup"));
    lookup->setKeyField("Id");
    lookup->setListField("Name");
    lookup->setListSource(&groupSource);
    lookup->setDataField("COLOR");
    lookup->setDataSource(&source);
    showForm();
    ASSERT_EQ(lookup->count(), 3);
    EXPECT_EQ(lookup->itemText(2), QStringLiteral("Drinks"));
    EXPECT_EQ(lookup->currentText(), QStringLiteral("Drinks"));   // COLOR of row 1 is 255
    lookup->setCurrentIndex(1);
    emit lookup->activated(1);
    EXPECT_EQ(table.FieldByName("COLOR").AsInteger(), 1);
    EXPECT_EQ(lookup->KeyValue().asInteger(), 1);
    // The lookup belongs to the fixture's form and outlives both the local table and its source,
    // so the table is detached before they are destroyed.
    groupSource.setDataSet(nullptr);
}

TEST_F(BoundControls, MemoImageAndDateEdits)
{
    makeTable(1);
    auto *memo = add(new ui::DBMemo(&form, "mmoNotes", &source, "Notes"));
    // Bound to the same field as the memo. Its text is no picture, so the image is empty until one
    // is loaded, and again after Cancel.
    auto *image = add(new ui::DBImage(&form, "imgPicture", &source, "Notes"));
    auto *date = add(new ui::DBDateTimeEdit(&form, "dtpAdded", ui::DBDateTimeEdit::Kind::Date, &source, "Added"));
    showForm();
    EXPECT_EQ(memo->Text(), "Note 1");
    EXPECT_EQ(date->Value(), plat::EncodeDate(1999, 1, 2));
    EXPECT_EQ(date->date(), QDate(1999, 1, 2));

    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // Return is one line break in the memo but is stored as the two characters CR and LF.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "two");
    leave(memo);
    EXPECT_EQ(table.FieldByName("Notes").AsString(), "Note 1\r\ntwo");

    date->setFocus();
    date->setDate(QDate(2020, 2, 29));
    leave(date);
    EXPECT_EQ(table.FieldByName("Added").AsDateTime(), plat::EncodeDate(2020, 2, 29));

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    image->LoadPicture(picture);
    EXPECT_EQ(image->Picture().size(), QSize(4, 3));
    EXPECT_EQ(image->Picture().pixelColor(1, 1), QColor(Qt::blue));
    // The picture is written to the field at once, without an exit, as a bitmap file, which starts
    // with the letters BM.
    EXPECT_EQ(table.FieldByName("Notes").AsBytes().substr(0, 2), "BM");
    table.Cancel();
    EXPECT_TRUE(image->Picture().isNull());
    EXPECT_EQ(memo->Text(), "Note 1");
}

// A character an input method commits (a compose key, a Unicode entry)
// starts the edit as a typed key does, first or after other typing, and is
// written when the control is left.
TEST_F(BoundControls, ACharacterFromAnInputMethodIsTypingToo)
{
    makeTable(1);
    auto *edit = add(new ui::DBEdit(&form, "DBEdit1", &source, "Description"));
    auto *memo = add(new ui::DBMemo(&form, "mmoNotes", &source, "Notes"));
    showForm();
    // A committed text arrives as an input method event and not as a key press, so a control that
    // watches keys alone would not notice it.
    const auto commit = [](QWidget *Control, const QString &Text) {
        QInputMethodEvent event;
        event.setCommitString(Text);
        QApplication::sendEvent(Control, &event);
    };
    edit->setFocus();
    edit->selectAll();
    commit(edit, QStringLiteral("\u00e9"));
    EXPECT_EQ(table.State(), db::dsEdit);
    leave(edit);
    EXPECT_EQ(table.FieldByName("Description").AsString(), "\xe9");
    table.Post();
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    commit(memo, QStringLiteral("\u00e9"));
    EXPECT_EQ(table.State(), db::dsEdit);
    leave(memo);
    EXPECT_EQ(table.FieldByName("Notes").AsString(), "Note 1\xe9");
    table.Post();
    EXPECT_EQ(stored(1, "Description"), "\xe9");
    EXPECT_EQ(stored(1, "Notes"), "Note 1\xe9");

    // Refused where typing is refused.
    source.AutoEdit = false;
    // Both controls were left with their texts posted, so a commit that got through would show as
    // an added x or as an edit state.
    commit(edit, QStringLiteral("x"));
    commit(memo, QStringLiteral("x"));
    EXPECT_EQ(edit->Text(), "\xe9");
    EXPECT_EQ(memo->Text(), "Note 1\xe9");
    EXPECT_EQ(table.State(), db::dsBrowse);
}

// Controls made without a source get it from one call on their form. The lookup takes it as its
// list source, while its data source stays null.
TEST_F(BoundControls, BindingAFormGivesEveryControlTheSource)
{
    makeTable(1);
    auto *edit = add(new ui::DBEdit(&form, "DBEdit1", nullptr, "Description"));
    auto *check = add(new ui::DBCheckBox(&form, "DBCheckBox1", "Active", nullptr, "Active"));
    auto *lookup = add(new ui::DBLookupComboBox(&form, "cboLookup"));
    ui::bindDataAwareControls(&form, &source);
    EXPECT_EQ(edit->dataSource(), &source);
    EXPECT_EQ(check->dataSource(), &source);
    EXPECT_EQ(lookup->ListSource(), &source);
    EXPECT_EQ(lookup->dataSource(), nullptr);
    EXPECT_EQ(edit->Text(), "Item 1");
}

TEST(EditMask, MasksOfTheFormsLibraryBecomeQtInputMasks)
{
    // The two notations swap their digits: 9 is an optional digit in the forms mask and a required
    // one in Qt's, 0 the reverse, so 99/99/0000 becomes 00/00/9999 with its slashes escaped. The
    // part after the first semicolon says whether literals are saved; an empty mask counts as
    // saving them.
    const struct { const char *mask, *qt; bool save; } cases[] = {
        {"!99/99/0000;1;_", "00\\/00\\/9999;_", true},
        {"(999) 000-0000;0;_", "\\(000\\)\\ 999\\-9999;_", false},
        {">LL-aa;1; ", ">AA\\-nn; ", true},
        {"", "", true},
    };
    for (const auto &c : cases) {
        const ui::InputMask m = ui::toInputMask(c.mask);
        EXPECT_EQ(m.qtMask, QString::fromLatin1(c.qt)) << c.mask;
        EXPECT_EQ(m.saveLiterals, c.save) << c.mask;
    }
    // With 0 in the second part the brackets, blank and hyphen are dropped and ten digits remain.
    EXPECT_EQ(ui::maskedValue("(999) 000-0000;0;_", QStringLiteral("(555) 123-4567")), "5551234567");
    // With 1 the slash is kept, and only the unfilled place goes: "1_/12" gives "1/12".
    EXPECT_EQ(ui::maskedValue("99/99;1;_", QStringLiteral("1_/12")), "1/12");
}

} // namespace
