#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/tests/pick_helpers.h"
#include "models/sam1000/forms/tests/forms_fixture.h"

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

} // namespace
