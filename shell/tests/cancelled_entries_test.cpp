// Cancel and Escape leave a form whatever its entries hold. The clerk clicks
// into an entry of a form opened as the program opens it, types a value the
// form refuses, clicks OK and answers its box; then leaves by the form's
// Cancel button, its Cancel short-cut or Escape. No box comes, the form
// closes (a grid's Cancel keeps the grid and drops the row's edit) and the
// table or the settings are as they were. One form of each kind of check: a
// bound edit and its column's range (a detail form, a grid cell), a form's
// own check as the entry is left, a number edit's range, the checks of a
// form storing its entries itself and of a dialog filling rows, and the
// preferences.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/prg_mnt_grd.h"
#include "models/sam6500/forms/plu_forms.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/radio_group.h"
#include "shell/forms/preferences.h"
#include "shell/tests/cancelled_entries.h"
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

struct TCancelCase {
    const char *what;
    // Opens the form as the program does, setting what the case keeps.
    CancelledEntries::TShow show;
    const char *entry;   // the edit typed into; nil: the grid's "Price" cell
    const char *typed;
    const char *refusal;
    std::vector<Leave> leaves;
};

TEST_F(CancelledEntries, CancelAndEscapeLeaveAFormWithARefusedValueUnchecked)
{
    testsupport::WindowedDialogs boxes;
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
        {"SAM600 tare weights, stored by the form's own code",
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
             stored_ = [] {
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
                before = stored_();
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
                EXPECT_EQ(stored_(), before);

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
            EXPECT_EQ(stored_(), before);
        }
    }
}

} // namespace
