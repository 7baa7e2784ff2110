// Cancel and Escape leave a form whatever its entries hold. The clerk clicks
// into an entry of a form opened as the program opens it, types a value the
// form refuses, clicks OK and answers its box; then leaves by the form's
// Cancel button, its Cancel short-cut or Escape. No box comes, the form
// closes (a grid's Cancel keeps the grid and drops the row's edit) and the
// table or the settings are as they were. One form of each kind of check: a
// bound edit and its column's range (a detail form, a grid cell), a form's
// own check as the entry is left, a number edit's range, and checks run only
// by OK (a form storing its entries itself, a dialog filling rows, the
// preferences).
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "comms/history.h"
#include "foundation/settings.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/prg_mnt_grd.h"
#include "models/sam6500/forms/plu_forms.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/radio_group.h"
#include "shell/forms/preferences.h"
#include "shell/tests/every_family_forms.h"
#include "testsupport/when_modal.h"
#include "testsupport/windowed_dialogs.h"

namespace {

// How the clerk leaves the form once OK refused.
enum class Leave { CancelButton, CancelShortCut, Escape };

const char *leaveName(Leave How)
{
    switch (How) {
    case Leave::CancelButton: return "Cancel button";
    case Leave::CancelShortCut: return "Cancel short-cut";
    case Leave::Escape: return "Escape";
    }
    return "";
}

class CancelledEntries : public EveryFamilyForms {
protected:
    ~CancelledEntries() override { FreeHistoryManager(); }

    // The work a step posted done: the focus given back to an entry after
    // its box, a cell's text handed on, a close.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // A click of the mouse on Control as the window system delivers it: the
    // press moves the focus (the control left runs its exit), the release
    // comes while a box that press opened is still open, and the window the
    // box blocks drops it, so that the control is not clicked.
    static void click(QWidget &Control, QPoint At = {})
    {
        QWidget *window = Control.window();
        const QPoint at = Control.mapTo(window, At.isNull() ? Control.rect().center() : At);
        const QPointer<QWidget> held(window);
        QTimer::singleShot(0, [held, at] {
            if (held)
                QTest::mouseRelease(held->windowHandle(), Qt::LeftButton, {}, at);
        });
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }

    // Keys as the window system delivers them, to the focused control of Window.
    static void key(QWidget &Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Window.windowHandle(), Key, Modifiers);
        settle();
    }
    static void type(QWidget &Window, const char *Text)
    {
        for (const char *c = Text; *c; ++c)
            QTest::keyClick(Window.windowHandle(), *c);
        settle();
    }

    // Every row of the table the next form edits, read through a cursor of
    // its own (the form's own is left as it is), one text a row.
    std::function<std::vector<std::string>()> rowsOfTable()
    {
        return [database = table_->DatabaseName(), name = table_->TableName()] {
            db::Table t;
            t.SetDatabaseName(database);
            t.SetTableName(name);
            t.Open();
            std::vector<std::string> rows;
            for (t.First(); !t.Eof(); t.Next()) {
                std::string row;
                for (int i = 0; i < t.FieldCount(); ++i)
                    row += t.Fields(i).AsValue().asString() + "|";
                rows.push_back(row);
            }
            return rows;
        };
    }

    // Runs Steps on the modal form of class T once it is shown (call it
    // before the code that shows it); a form Steps leave open is closed, so
    // that a form that does not leave ends its case instead of the test.
    template <class T> static void whenShownModal(const std::function<void(ui::Form &)> &Steps)
    {
        whenModal<T>([&Steps](T *shown) {
            const QPointer<T> form(shown);
            // Its activation done.
            settle();
            Steps(*shown);
            if (form && form->isVisible())
                form->close();
        });
    }
};

// The steps a case runs on its form.
using TSteps = std::function<void(ui::Form &)>;

struct TCancelCase {
    const char *what;
    // Opens the form as the program does and runs the steps on it while it
    // is shown, setting what the case keeps; returns once the form is done
    // with.
    std::function<void(const TSteps &Steps)> show;
    const char *entry;   // the edit typed into; nil: the grid's "Price" cell
    const char *typed;
    const char *refusal;
    std::vector<Leave> leaves;
};

TEST_F(CancelledEntries, CancelAndEscapeLeaveAFormWithARefusedValueUnchecked)
{
    testsupport::WindowedDialogs boxes;
    // What the case keeps: the table's rows or the settings.
    std::function<std::vector<std::string>()> stored;
    // The program's form as Maintain shows it (modally, closing the table
    // afterwards), its table holding the row Values; Reach goes from it to
    // the form the steps run on.
    using TReach = std::function<void(ui::Form &Shown, const TSteps &Steps)>;
    const auto maintained = [this, &stored](const char *Family, const char *Cls, Row Values, TReach Reach) {
        return [this, &stored, Family, Cls, Values, Reach](const TSteps &Steps) {
            useFirmwareWith(Family, Cls);
            fill(Cls, {Values});
            stored = rowsOfTable();
            const TSteps reach = [&](ui::Form &Shown) { Reach(Shown, Steps); };
            whenShownModal<TFrmEcrPrgMnt>(reach);
            prg(Cls).Maintain();
        };
    };
    const TReach itself = [](ui::Form &Shown, const TSteps &Steps) { Steps(Shown); };
    const TReach detail = [](ui::Form &Grid, const TSteps &Steps) {
        auto &grid = static_cast<TFrmEcrPrgMntGrd &>(Grid);
        grid.btnDetail->click();
        settle();
        Steps(*grid.DetailForm());
    };
    // Fill Blanks with "User Defined Defaults".
    const TReach userDefaults = [](ui::Form &Grid, const TSteps &Steps) {
        whenModal<TEcrPrgSam1000PLUFillerOpt>([&Steps](TEcrPrgSam1000PLUFillerOpt *options) {
            options->rgOpts->setItemIndex(1);
            whenShownModal<TfrmEcrPrgSam6500FillPLU>(Steps);
            options->btnOK->click();
        });
        static_cast<TfrmEcrPrgSam6500PluGrd &>(Grid).btnFill->click();
    };
    const Row sam6500Plu = {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}, {"Price", 2.5}};
    const TCancelCase cases[] = {
        {"SAM6500 PLU detail: a price beyond the column's range",
         maintained("tEcrSam6500", "tEcrPrgSamPLU", sam6500Plu, detail), "edtPrice", "1000000",
         "Price must be between 0.00 and 999999.99", {Leave::CancelButton, Leave::Escape}},
        {"SAM5100 PLU detail: a PLU number below its edit's range",
         maintained("tEcrSam5100", "tEcrPrgSam5100PLU", {{"PLU Number", 1}, {"Descriptor", "PLU1"}, {"Price", 2.5}},
                    detail),
         "edtPLUNumber", "-5", "The number must be between 0 and 32767.", {Leave::CancelButton, Leave::Escape}},
        {"SAM650 system options: an entry limit over the form's own check as it is left",
         maintained("tEcrSam650", "tEcrPrgSam650Sys", {{"Global Entry Limit", 5}}, itself), "edtGlobalEntryLimit",
         "15", "Max Value is 14", {Leave::CancelButton, Leave::CancelShortCut, Leave::Escape}},
        {"SAM600 tare weights, checked by OK alone",
         maintained("tEcrSam600", "tEcrPrgSam600TareWt", {{"Number", 1}, {"Tare Weight", 0.5}}, itself), "edtTare1",
         "10", "Tare Weight can not be greater than 9.999",
         {Leave::CancelButton, Leave::CancelShortCut, Leave::Escape}},
        {"SAM6500 PLU grid: a price cell beyond the column's range",
         maintained("tEcrSam6500", "tEcrPrgSamPLU", sam6500Plu, itself), nullptr, "1000000",
         "Price must be between 0.00 and 999999.99", {Leave::CancelShortCut, Leave::Escape}},
        {"SAM6500 fill blanks with user defaults, a dialog filling rows",
         maintained("tEcrSam6500", "tEcrPrgSamPLU", {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", ""}, {"Price", 2.5}},
                    userDefaults),
         "edtPrice", "1000000", "Price cannot exceed $999999.99", {Leave::CancelButton, Leave::Escape}},
        {"Preferences: a retry count below its edit's range",
         [&](const TSteps &Steps) {
             stored = [] {
                 return std::vector<std::string>{OpenSettings("History")->ReadString("InitRetry", "(none)"),
                                                 std::to_string(HistoryManager().GetInitRetry())};
             };
             TfrmFiles files;
             whenShownModal<TfrmFiles>(Steps);
             files.ShowModal();
         },
         "edtInitRetry", "-5", "The number must be between 0 and 99.", {Leave::CancelButton, Leave::Escape}},
    };
    for (const TCancelCase &c : cases) {
        for (const Leave how : c.leaves) {
            SCOPED_TRACE(std::string(c.what) + ", left by " + leaveName(how));
            std::vector<std::string> before;
            bool shown = false, left = false;
            c.show([&](ui::Form &Form) {
                const QPointer<ui::Form> form(&Form);
                shown = true;
                before = stored();
                // The value typed where the clerk clicked, and OK.
                if (c.entry) {
                    auto *entry = Form.findChild<QLineEdit *>(c.entry);
                    ASSERT_NE(entry, nullptr) << c.entry;
                    click(*entry);
                    ASSERT_EQ(QApplication::focusWidget(), entry);
                    entry->selectAll();
                    type(Form, c.typed);
                    boxes.clear();
                    click(*Form.findChild<QPushButton *>("btnOK"));
                } else {
                    auto *grid = Form.findChild<ui::DBGrid *>("DBGrid1");
                    ASSERT_NE(grid, nullptr);
                    const int column = grid->ColumnOf("Price");
                    const QModelIndex cell = grid->model()->index(grid->gridModel()->currentRow(), column);
                    click(*grid->viewport(), grid->visualRect(cell).center());
                    type(Form, c.typed);
                    boxes.clear();
                    key(Form, Qt::Key_Return);
                }
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{c.refusal});
                ASSERT_TRUE(form && form->isVisible()) << "OK refused";
                EXPECT_EQ(stored(), before);

                boxes.clear();
                switch (how) {
                case Leave::CancelButton: {
                    auto *cancel = Form.findChild<QPushButton *>("btnCancel");
                    ASSERT_NE(cancel, nullptr);
                    click(*cancel);
                    break;
                }
                case Leave::CancelShortCut: {
                    auto *action = Form.findChild<QAction *>("Cancel1");
                    ASSERT_TRUE(action && action->isEnabled() && !action->shortcut().isEmpty());
                    const QKeyCombination keys = action->shortcut()[0];
                    key(Form, keys.key(), keys.keyboardModifiers());
                    break;
                }
                case Leave::Escape:
                    key(Form, Qt::Key_Escape);
                    break;
                }
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                left = !form || !form->isVisible();
            });
            settle();
            ASSERT_TRUE(shown);
            // A grid's Cancel short-cut drops the row's edit and keeps the grid.
            EXPECT_EQ(left, c.entry || how != Leave::CancelShortCut);
            EXPECT_EQ(stored(), before);
        }
    }
}

} // namespace
