#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/qt_pickers.h"
#include "framework/forms/tests/pick_helpers.h"
#include "framework/table_def.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "models/sam1000/model.h"
#include "platform/db/field.h"
#include "testsupport/modal_script.h"

namespace {

using Sam1000MaintainPrograms = Sam1000Forms;

// On a "3.88 - 4.14" machine every program the user may maintain opens its
// form from the program list (a grid also its detail form), which then
// closes without a message.
TEST_F(Sam1000MaintainPrograms, EveryProgramOpensItsFormsFromTheProgramList)
{
    std::vector<std::string> opened, details;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TFrmEcrPrgMnt *>(QApplication::activeModalWidget());
        if (!form)
            return;
        opened.push_back(form->Prg() ? form->Prg()->GetPrgName() : std::string());
        if (auto *grid = qobject_cast<TFrmEcrPrgMntGrd *>(form); grid && !grid->btnDetail->isHidden()) {
            grid->btnDetail->click();
            if (TFrmEcrPrgMnt *detail = grid->DetailForm()) {
                details.push_back(form->Prg()->GetDetailForm());
                EXPECT_TRUE(detail->isVisible());
                detail->btnCancelClick();
            }
        }
        if (auto *ctrl = qobject_cast<TFrmEcrPrgMntCtrl *>(form))
            ctrl->btnCancel->click();
        else
            form->Close();
    });
    closer.start(0);

    fftest::EachProgramOnce pickers(Pickers());
    while (std::unique_ptr<tEcrPrg> prg = model_->SelectAPrg(2))
        prg->Maintain();
    closer.stop();

    ASSERT_FALSE(pickers.picked.empty());
    EXPECT_EQ(opened, pickers.picked);
    std::vector<std::string> expectedDetails;
    for (int i = 1; i <= model_->PrgCount(); ++i) {
        tEcrPrg &p = *model_->Prg(i);
        if ((p.PrgCapSet() & EcrPrgMaint) && FindPrgFormClass(p.GetFormClass()) && FindPrgFormClass(p.GetDetailForm()))
            expectedDetails.push_back(p.GetDetailForm());
    }
    EXPECT_EQ(details, expectedDetails);
    EXPECT_TRUE(dialogs_.messages().empty());
}

// A machine as Maintain loads it, its model read by no logon. Before the
// host has received the register's "Memory & Version" (the window of that
// program leaves only a row of zeros) the WLU says in a box to receive the
// register's programs first, and the program list comes back; once it has
// (Lines WLU 5), the WLU's window shows a new table of one WLU of 5 lines.
TEST_F(Sam1000MaintainPrograms, TheWluOpensOnTheLinesOfTheMemoryAndVersionTheHostReceived)
{
    TQtPickers windows;
    TPickers *previous = SetPickers(&windows);
    testsupport::ModalScript script;
    const auto pick = [&](const char *Program) {
        script.then("fmEcrPrgSlct", [Program](QWidget &w) {
            fftest::clickLine(w.findChild<QListWidget *>("lbPrgSlct"), Program);
        });
    };
    const auto maintain = [&] {
        script.then("fmEcrPrgSlct", [](QWidget &w) { w.findChild<QPushButton *>("btnCancel")->click(); });
        while (std::unique_ptr<tEcrPrg> prg = model_->SelectAPrg(2))
            prg->Maintain();
        EXPECT_TRUE(script.done());
    };

    ModelForms::useModel("tEcrSam1000V388");
    pick("Memory & Version");
    script.then("frmEcrPrgSam1000MemAlloc324", [](QWidget &w) { w.close(); });
    pick("WLU");
    maintain();
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"The register's memory sizes are not known, so the WLU program cannot be laid "
                                       "out. Receive the register's programs first (Communicate > Save Programs > "
                                       "All Programs): that reads its \"Memory & Version\"."});
    EXPECT_FALSE(prg("tEcrPrgSam1000WLU").PrgTableExists());

    // As the register's record is stored when the host receives it.
    fill("tEcrPrgSam1000MemAlloc324", {{{"Mode", "P"},
                                        {"Version", "3.88"},
                                        {"Digit Rpt Totals", 10},
                                        {"Digit Rpt Ctrs", 8},
                                        {"Price Lvls", 5},
                                        {"WLU", 200},
                                        {"Lines WLU", 5}}});
    ModelForms::useModel("tEcrSam1000V388");
    dialogs_.clear();
    std::vector<std::string> lines;
    pick("WLU");
    script.then("frmEcrPrgMntSam1000WluGrd", [&](QWidget &w) {
        db::Table &wlu = *static_cast<TFrmEcrPrgMnt &>(w).tblToUse;
        EXPECT_EQ(wlu.RecordCount(), 1);
        for (int k = 1; k <= 50; ++k) {
            const db::Field &type = wlu.FieldByName(NumberedColumn("WLU Type", k, 2));
            if (!type.IsNull())
                lines.push_back(type.DisplayText() + " " + wlu.FieldByName(NumberedColumn("Code", k, 2)).AsString());
        }
        w.close();
    });
    maintain();
    EXPECT_EQ(lines, std::vector<std::string>(5, "PLU 0"));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    SetPickers(previous);
}

} // namespace
