// What the clerk typed into a form stays there when he goes to another
// program (a calculator, a price list) or to another of the program's
// windows and comes back, though the form loads its entries again each time
// he does (FormActivate, where a form warns again): an entry he changed keeps
// what he typed and stays changed, so that OK checks and stores it. Each
// row is one form (or one kind of form sharing its loader) opened as the
// program opens it: the clerk changes one entry, goes away and comes back,
// finds his change, and OK stores it. A detail whose grid moved to another
// row meanwhile shows that row.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/forms/prg_mnt_grd.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/shown_entry.h"
#include "shell/tests/cancelled_entries.h"
#include "testsupport/pump.h"
#include "testsupport/windowed_dialogs.h"

namespace {

// The clerk goes to another program and comes back to the form: another
// window takes the activation from the program's, and then the form is
// activated again.
void toAnotherProgramAndBack(ui::Form &Form)
{
    QWindow other;
    other.resize(200, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !Form.isActiveWindow(); })) << "another program active";
    Form.activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Form.isActiveWindow(); })) << "back in the form";
    CancelledEntries::settle();
}

// The clerk's change of an entry: Typed typed over an edit or into a grid's
// cell (the first one below its titles), the item Typed picked in a list by
// its arrow keys, a click on a box (no Typed), the item Typed of a radio
// group clicked.
void change(ui::Form &Form, QWidget &Entry, const char *Typed)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&Entry)) {
        CancelledEntries::click(*edit);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        edit->selectAll();
        CancelledEntries::key(Form, Qt::Key_Backspace);
        CancelledEntries::type(Form, Typed);
        return;
    }
    if (auto *grid = qobject_cast<QTableWidget *>(&Entry)) {
        // Typed into the cell's editor, left open: the clerk goes away as he types.
        const int row = grid->rowCount() > 1 && !grid->item(0, 0)->flags().testFlag(Qt::ItemIsEditable) ? 1 : 0;
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentCell(row, 0);
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell's editor";
        editor->selectAll();
        QTest::keyClicks(editor, Typed);
        return;
    }
    if (auto *list = qobject_cast<QComboBox *>(&Entry)) {
        const int wanted = list->findText(QString::fromLatin1(Typed));
        ASSERT_GE(wanted, 0) << Typed;
        list->setFocus(Qt::MouseFocusReason);
        for (int n = 0; n < list->count() && list->currentIndex() != wanted; ++n)
            CancelledEntries::key(Form, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(list->currentIndex(), wanted);
        return;
    }
    if (auto *group = qobject_cast<ui::RadioGroup *>(&Entry)) {
        for (QRadioButton *item : group->findChildren<QRadioButton *>())
            if (item->text() == QString::fromLatin1(Typed)) {
                CancelledEntries::click(*item, {6, item->height() / 2});
                return;
            }
        FAIL() << "no item " << Typed;
    }
    if (auto *time = qobject_cast<QDateTimeEdit *>(&Entry)) {
        // A step of the section the clerk clicked into.
        CancelledEntries::click(*time, {4, time->height() / 2});
        CancelledEntries::key(Form, Qt::Key_Up);
        return;
    }
    if (auto *box = qobject_cast<QAbstractButton *>(&Entry)) {
        // On its mark, which a box's label may not reach to its middle.
        CancelledEntries::click(*box, {6, box->height() / 2});
        return;
    }
    FAIL() << "no way to change " << Entry.objectName().toStdString();
}

// The clerk picks Item in the chooser List, then types Typed into Entry.
std::function<void(ui::Form &)> chosenThenTyped(const char *List, const char *Item, const char *Entry,
                                                const char *Typed)
{
    return [=](ui::Form &Form) {
        auto *list = Form.findChild<QWidget *>(List);
        auto *entry = Form.findChild<QWidget *>(Entry);
        ASSERT_TRUE(list && entry);
        change(Form, *list, Item);
        change(Form, *entry, Typed);
    };
}

// Two texts of one value: equal as numbers where both are numbers.
bool sameValue(const std::string &Stored, const std::string &Expected)
{
    double stored = 0, expected = 0;
    if (plat::TryStrToFloat(Stored, stored) && plat::TryStrToFloat(Expected, expected))
        return stored == expected;
    return Stored == Expected;
}

} // namespace

struct TKeptCase {
    const char *what;
    // Opens the form as the program does, setting what the case keeps.
    CancelledEntries::TShow show;
    const char *entry;
    // What is typed or picked (change above); nil: a click.
    const char *typed;
    // Where OK stores it, and what that column then holds: the row keyed
    // Key's, or the first.
    const char *column;
    const char *stored;
    std::optional<std::pair<const char *, int>> key = std::nullopt;
    // Another change of the clerk's than change makes (on the entry).
    std::function<void(ui::Form &)> how = {};
    const char *ok = "btnOK";
};

class KeptEntries : public CancelledEntries {
protected:
    // The text of Column in the row of the table the next form edits whose
    // Key column holds Value (the first row when none is named), read as
    // rowsOfTable reads it.
    std::function<std::string(const char *Column)> valueOfRow(std::optional<std::pair<const char *, int>> Key)
    {
        return [database = table_->DatabaseName(), name = table_->TableName(), Key](const char *Column) {
            db::Table t;
            t.SetDatabaseName(database);
            t.SetTableName(name);
            t.Open();
            for (t.First(); !t.Eof(); t.Next())
                if (!Key || t.FieldByName(Key->first).AsInteger() == Key->second)
                    return t.FieldByName(Column).AsValue().asString();
            return std::string("(no row)");
        };
    }

    void runKeptCases(std::span<const TKeptCase> Cases)
    {
        for (const TKeptCase &c : Cases) {
            SCOPED_TRACE(c.what);
            testsupport::WindowedDialogs boxes;
            bool shown = false;
            std::function<std::string(const char *)> stored;
            c.show([&](ui::Form &Form) {
                shown = true;
                stored = valueOfRow(c.key);
                const QPointer<ui::Form> form(&Form);
                auto *entry = Form.findChild<QWidget *>(c.entry);
                ASSERT_NE(entry, nullptr) << c.entry;
                const QVariant loaded = ui::ValueShownBy(*entry);
                if (c.how)
                    c.how(Form);
                else
                    change(Form, *entry, c.typed);
                // A cell typed into shows what was typed once its editor is left.
                auto *grid = qobject_cast<QTableWidget *>(entry);
                const QVariant typed = ui::ValueShownBy(*entry);
                ASSERT_TRUE(grid || typed != loaded) << "the clerk changed the entry";
                boxes.clear();
                toAnotherProgramAndBack(Form);
                if (grid) {
                    const QModelIndex cell = grid->currentIndex();
                    EXPECT_EQ(grid->model()->data(cell).toString().toStdString(), c.typed) << "what the clerk typed stays";
                } else {
                    EXPECT_EQ(ui::ValueShownBy(*entry), typed) << "what the clerk typed stays";
                }
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                auto *ok = Form.findChild<QAbstractButton *>(c.ok);
                ASSERT_NE(ok, nullptr) << c.ok;
                click(*ok);
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                EXPECT_FALSE(form && form->isVisible()) << "OK stored";
            });
            settle();
            ASSERT_TRUE(shown);
            EXPECT_PRED2(sameValue, stored(c.column), c.stored) << c.column;
        }
    }
};

namespace {

TEST_F(KeptEntries, WhatTheClerkTypedStaysWhenHeComesBackAndOKStoresIt)
{
    const Row tax = {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}};
    const TKeptCase cases[] = {
        {"SAM650 Tax detail: Tax Rate", maintained("tEcrSam650", "tEcrPrgSam650Tax", tax, detail), "edtTaxRate", "7",
         "Tax Rate", "7"},
        {"SAM5100 Tax detail: Tax Rate", maintained("tEcrSam5100", "tEcrPrgSam5100TaxTable", tax, detail),
         "edtTaxRate", "7", "Tax Rate", "7"},
        {"SAM6500 Comm Ports: Max Lines",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"MaxLines", 5}}, itself), "edtMaxLines",
         "42", "MaxLines", "42"},
        {"SAM6500 Comm Ports: Max Lines of the port chosen",
         maintainedRows("tEcrSam6500", "tEcrPrgSamCommPorts",
                        {{{"PortNum", 1}, {"MaxLines", 5}}, {{"PortNum", 2}, {"MaxLines", 6}}}, itself),
         "edtMaxLines", nullptr, "MaxLines", "42", std::pair{"PortNum", 2}, chosenThenTyped("cbxGetPort", "2", "edtMaxLines", "42")},
        {"SAM6500 Tax Table detail: a break",
         maintained("tEcrSam6500", "tEcrPrgSamTaxTbl",
                    {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 01", 5}}, detail),
         "strgrdNonRepeat", "12", "Break 01", "12"},
        {"SAM6500 Tax Table detail: GST Rate 1",
         maintained("tEcrSam6500", "tEcrPrgSamTaxTbl", {{"Number", 4}, {"Type", 0}, {"Rate", 5}}, detail), "chkRate1",
         nullptr, "GST Type", "16"},
    };
    runKeptCases(cases);
}

} // namespace
