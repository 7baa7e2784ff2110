/*
 * Walks through the programs a user can maintain, opening the forms of each and closing them
 * again. Maintain blocks in a modal loop, so a repeating timer works from inside it: it records
 * the class of the open form, opens and cancels a grid's detail form, then closes the form so that
 * the outer loop can pick the next program. The recorded names are compared in order, and no
 * dialog message may have appeared.
 */
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/registration.h"
#include "framework/forms/tests/pick_helpers.h"
#include "models/sam5100/forms/plu_sale.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"

namespace {

using Sam5100MaintainPrograms = Sam5100Forms;

// Every program the register family lets the user maintain opens its form
// (a grid also its detail form), which then closes without a message.
TEST_F(Sam5100MaintainPrograms, EveryProgramOpensItsFormsAndClosesThemQuietly)
{
    // Declared before the timer whose handler fills it, so it outlives that handler.
    std::vector<std::string> opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TFrmEcrPrgMnt *>(QApplication::activeModalWidget());
        // The timer can also fire when no program form is on top; it then waits for the next tick.
        if (!form)
            return;
        opened.push_back(form->metaObject()->className());
        // A grid may hide its detail button, as for Logo Message, which adds just the grid's own
        // name to the list.
        if (auto *grid = qobject_cast<TFrmEcrPrgMntGrd *>(form); grid && !grid->btnDetail->isHidden()) {
            grid->btnDetail->click();
            // The click returns with the detail form still open, so it can be checked here and is
            // cancelled before the grid closes.
            if (TFrmEcrPrgMnt *detail = grid->DetailForm()) {
                opened.push_back(std::string("detail ") + detail->metaObject()->className());
                EXPECT_TRUE(detail->isVisible());
                if (auto *sale = qobject_cast<TfrmEcrPrgSam5100PLUSale *>(detail)) {
                    EXPECT_NE(sale->dbgPLU->dataSource()->DataSet(), nullptr) << "the machine's PLUs to pick from";
                }
                detail->btnCancelClick();
            }
        }
        if (auto *ctrl = qobject_cast<TFrmEcrPrgMntCtrl *>(form))
            ctrl->btnCancel->click();
        else
            form->Close();
    });
    // An interval of 0 fires whenever the event loop is idle, the modal loops of Maintain
    // included. It has to run before the first program opens, or nothing would close that form.
    closer.start(0);

    // The shell registers the framework's forms (the grid among them) first.
    TPickers *const none = Pickers();
    RegisterFrameworkForms();
    fftest::EachProgramOnce pickers(none);
    // Each selection is answered with the next program; when none is left SelectAPrg returns null
    // and the loop ends. The program is owned here and freed once its Maintain has returned.
    while (std::unique_ptr<tEcrPrg> prg = model_->SelectAPrg(2))
        prg->Maintain();
    closer.stop();

    EXPECT_EQ(pickers.offered, (std::vector<std::string>{"Cashier", "Function Keys", "Group", "Keyboard",
                                                         "Logo Message", "Macro", "PLU", "PLU Sale", "Soft Key",
                                                         "System Options", "Tax Table"}));
    // Equal lists show that the programs were picked in the order offered, with none left out.
    EXPECT_EQ(pickers.picked, pickers.offered);
    const char *const grid = "TFrmEcrPrgMntGrd";
    // Eleven programs give eleven forms, and the seven grids with a detail button add one name
    // each, eighteen in all.
    EXPECT_EQ(opened, (std::vector<std::string>{grid,
                                                "detail TFrmEcrPrgSam5100CashierFm",
                                                "TfrmEcrPrgSam5100FuncKeys",
                                                grid,
                                                "detail TFrmEcrPrgSam5100GroupFm",
                                                "TfrmEcrPrgSam5100Keyboard",
                                                grid,
                                                grid,
                                                "detail TFrmEcrPrgSam5100MacroFm",
                                                "TfrmEcrPrgSam5100PluGrd",
                                                "detail TfrmEcrPrgSam5100PLU",
                                                grid,
                                                "detail TfrmEcrPrgSam5100PLUSale",
                                                grid,
                                                "detail TFrmEcrPrgSam5100SoftKeyFm",
                                                "TfrmEcrPrgSam5100SysOptions",
                                                grid,
                                                "detail TfrmEcrPrgSam5100TaxTable"}));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
}

} // namespace
