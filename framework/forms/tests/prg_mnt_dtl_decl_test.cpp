/*
 * Checks that a maintenance detail form can be built from a plain table of control descriptions.
 * The base fixture opens a test program's table, prepares its first record and binds to it a form
 * made from the chosen descriptions; derived fixtures swap the descriptions or turn scrolling on.
 * The tests find controls by object name, type or click into them, and read the result from the
 * shared table or from the layout. Where stored data matters, the record is posted first and then
 * revisited with First().
 */
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_date_time_edit.h"

namespace fftest {
namespace {

using K = TDtlControl;

const char *const names[] = {"Item 1", "Item 2", "Other"};

// Price is bounded to 0 to 100, and the Qty check box stands for the bit of value 4. The expected
// message and bit sums in the tests come from these rows.
const TDtlControl controls[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0},
    {"dbeName", "Name", K::Edit, "Name", 1, 0, 10},
    {"dbePrice", "Price", K::Number, "Price", 2, 0, 8, "", 0, 100},
    {"dbcActive", "Active", K::Check, "Active", 3},
    {"dbcQtyBit", "Qty", K::StatusBit, "Counted", 4, 0, 0, "", 0, 0, 4},
    {"dtpAdded", "Added", K::Date, "Added", 0, 1},
    {"dtpOpened", "Opened", K::Time, "Opened", 1, 1},
};

const TDtlControl choice[] = {
    {"cbxName", "Name", K::Choice, "Name", 0, 0, 0, "", 0, 0, 0, names},
};

// A name over the whole row and a price edit across the last two places.
const TDtlControl spanning[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeName", "Name", K::Display, "Name", 0, 1, 0, "", 0, 0, 0, {}, 3},
    {"dbePrice", "Price", K::Number, "Price", 1, 1, 8, "", 0, 0, 0, {}, 2},
    {"dbcActive", "Active", K::Check, "Active", 1, 0},
    {"dtpAdded", "Added", K::Date, "Added", 2, 0},
    {"dtpOpened", "Opened", K::Time, "Opened", 2, 1},
    {"dbcQtyBit", "Qty", K::StatusBit, "Counted", 2, 2, 0, "", 0, 0, 4},
};

struct DeclaredDetail : FormsTest {
    std::unique_ptr<tEcr> ecr = newModel();
    ui::DataSource source;
    db::Table *table = nullptr;
    std::unique_ptr<TFrmEcrPrgMntDtlDecl> form;

    explicit DeclaredDetail(std::span<const TDtlControl> Controls = controls, bool Scrolls = false)
    {
        tEcrPrg &prg = *ecr->FindPrg("tFormsPrg");
        table = &prg.OpenPrgTable();
        table->First();
        table->Edit();
        // 3 is 1 + 2, so the bit of value 4 starts clear while its neighbours are set, and a check
        // box that disturbed them would show.
        table->FieldByName("Qty").SetAsInteger(3);
        table->Post();
        source.setDataSet(table);
        form = std::make_unique<TFrmEcrPrgMntDtlDecl>(nullptr, "FrmDeclared", Controls);
        if (Scrolls)
            form->ScrollClientArea(TFrmEcrPrgMntCtrl::TClientScroll::BothWays);
        form->CreateForPrg(&prg, *table, source);
        form->FormActivate();
    }
    ~DeclaredDetail() override
    {
        // The form goes first, while its source still has a data set. The source is then detached
        // before the members, and with them the model that supplied the table, are destroyed.
        form.reset();
        source.setDataSet(nullptr);
    }
    template <class T>
    T *control(const char *name) const
    {
        // Gives null when no child has this name or when the child is not a T, so a wrong control
        // kind fails like a missing control.
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    static void retype(QLineEdit *edit, const char *text)
    {
        // Selecting all makes the first key replace the old text. Key events are used because
        // setText() does not emit textEdited as typing does.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(DeclaredDetail, EachRowBecomesANamedControlBoundToItsColumnWithItsLabel)
{
    auto *number = control<QLineEdit>("dbeNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "1");
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_EQ(control<QLabel>("lbldbeNumber")->text(), "Number");
    EXPECT_EQ(control<QLabel>("lbldbeNumber")->buddy(), number);
    EXPECT_EQ(control<QLineEdit>("dbeName")->text(), "Item 1");
    EXPECT_EQ(control<QLineEdit>("dbeName")->maxLength(), 10);
    EXPECT_FALSE(control<QLineEdit>("dbeName")->isReadOnly());
    EXPECT_EQ(control<QLineEdit>("dbePrice")->text(), "1.25");
    EXPECT_TRUE(control<QCheckBox>("dbcActive")->isChecked());
    EXPECT_EQ(control<QCheckBox>("dbcActive")->text(), "Active");
    EXPECT_FALSE(control<QCheckBox>("dbcQtyBit")->isChecked());   // 3 has bits 1 and 2, not 4
    EXPECT_NE(control<ui::DBDateTimeEdit>("dtpAdded"), nullptr);
    EXPECT_NE(control<ui::DBDateTimeEdit>("dtpOpened"), nullptr);
}

TEST_F(DeclaredDetail, AStatusBitSetsAndClearsItsBitsAlone)
{
    auto *bit = control<QCheckBox>("dbcQtyBit");
    // The clicks take Qty from 3 to 7 (3 + 4), back to 3, and to 7 again. The last 7 is posted by
    // OK and read after returning to the first row.
    bit->click();
    EXPECT_TRUE(bit->isChecked());
    EXPECT_EQ(table->FieldByName("Qty").AsInteger(), 7);
    bit->click();
    EXPECT_EQ(table->FieldByName("Qty").AsInteger(), 3);
    bit->click();
    form->btnOK->click();
    table->First();
    EXPECT_EQ(table->FieldByName("Qty").AsInteger(), 7);
}

TEST_F(DeclaredDetail, ANumberOutsideItsBoundsKeepsTheRecordWithAMessage)
{
    // One value above the upper bound, one below the lower and one that is no number. All must
    // give the same message and leave the table on record 1.
    for (const char *bad : {"100.5", "-1", "x"}) {
        SCOPED_TRACE(bad);
        // Dropping the previous pass's message lets each pass compare against exactly one.
        dialogs_.clear();
        retype(control<QLineEdit>("dbePrice"), bad);
        form->NextButtonClick();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Price must be from 0 to 100"});
        EXPECT_EQ(table->FieldByName("Number").AsInteger(), 1);
    }
    // A value within the bounds replaces the refused text, and Next now posts it and moves to
    // record 2.
    retype(control<QLineEdit>("dbePrice"), "99.99");
    form->NextButtonClick();
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 2);
    table->First();
    EXPECT_DOUBLE_EQ(table->FieldByName("Price").AsFloat(), 99.99);
}

struct DeclaredChoice : DeclaredDetail {
    // TEST_F needs a fixture with a default constructor, so the description table is fixed here.
    DeclaredChoice() : DeclaredDetail(choice) {}
};

TEST_F(DeclaredChoice, AChoiceListShowsAndWritesItsValues)
{
    auto *box = control<QComboBox>("cbxName");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "Item 1");
    // Changing the index from code does not emit activated(), so the signal is sent by hand on the
    // next line.
    box->setCurrentIndex(2);
    emit box->activated(2);   // as a pick by the user
    EXPECT_EQ(table->FieldByName("Name").AsString(), "Other");
}

struct DeclaredSpans : DeclaredDetail {
    DeclaredSpans() : DeclaredDetail(spanning) {}

    // Where the control stands in the client area's grid: first column and columns taken.
    std::pair<int, int> columns(const char *Name) const
    {
        auto *grid = static_cast<QGridLayout *>(form->ClientArea()->layout());
        int row = 0, column = 0, rows = 0, span = 0;
        // If the control is not in this grid, indexOf() gives -1 and the zeros stay, so the result
        // is (0, 0), which no placed control can have.
        grid->getItemPosition(grid->indexOf(control<QWidget>(Name)), &row, &column, &rows, &span);
        return {column, span};
    }
};

// A control of several places runs on across them after its label; one of
// one place keeps its own cells.
TEST_F(DeclaredSpans, AControlOfSeveralPlacesRunsAcrossThem)
{
    // A place is two grid columns, label then control. Place 1 has its label in column 2 and its
    // control in column 3; over three places the control takes 3 * 2 - 1 = 5 columns. A check box
    // carries its own text and takes both columns of its place, so place 2 gives (4, 2).
    EXPECT_EQ(columns("dbeNumber"), std::pair(1, 1));
    EXPECT_EQ(columns("lbldbeName"), std::pair(2, 1));
    EXPECT_EQ(columns("dbeName"), std::pair(3, 5));
    EXPECT_EQ(columns("dbePrice"), std::pair(3, 3));
    EXPECT_EQ(columns("dbcActive"), std::pair(0, 2));
    EXPECT_EQ(columns("dtpOpened"), std::pair(3, 1));
    EXPECT_EQ(columns("dbcQtyBit"), std::pair(4, 2));
    EXPECT_EQ(control<QLineEdit>("dbeName")->text(), "Item 1");
}

struct DeclaredScrolls : DeclaredDetail {
    DeclaredScrolls() : DeclaredDetail(controls, true) {}
};

// A form whose client area scrolls keeps its size however little room it
// leaves its controls; the controls scroll, keep their names and stay bound.
TEST_F(DeclaredScrolls, TheFormKeepsItsSizeAndItsControlsScroll)
{
    form->resize(600, 120);
    form->show();
    // Delivers pending layout requests now, so the size and scroll range are checked after the
    // layout has had its chance to enlarge the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(form->size(), QSize(600, 120));
    auto *scroll = control<QScrollArea>("scrClient");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget(), form->ClientArea());
    // A maximum above zero means the controls need more height than the view has.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // The OK button belongs to the form but not to the scroll area, so it stays in reach while the
    // controls scroll.
    EXPECT_TRUE(form->isAncestorOf(control<QWidget>("btnOK")));
    EXPECT_FALSE(scroll->isAncestorOf(control<QWidget>("btnOK")));
    retype(control<QLineEdit>("dbeName"), "Scrolled");
    form->btnOK->click();
    table->First();
    EXPECT_EQ(table->FieldByName("Name").AsString(), "Scrolled");
}

} // namespace
} // namespace fftest
