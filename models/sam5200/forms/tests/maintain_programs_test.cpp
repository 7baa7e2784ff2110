// Every program a SAM5200 machine lets the user maintain opens its forms from
// the machine's program list, and edits made there reach the next transfer file.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/registration.h"
#include "framework/forms/tests/pick_helpers.h"
#include "framework/pickers.h"
#include "models/sam5200/forms/function_keys.h"
#include "models/sam5200/forms/part_forms.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using Sam5200MaintainPrograms = Sam5200PrgForms;

// Maintain() runs each form modally, so the test can't act on it from the loop below. A timer
// firing inside the modal loop notes the class of the open form, opens and cancels its detail form
// if there is one, then closes it. The classes noted must match, in order, what the programs
// themselves name.
TEST_F(Sam5200MaintainPrograms, EveryProgramOfThreeMachinesOpensItsForms)
{
    RegisterFrameworkForms();
    for (const char *rom : {"tEcrSam5200M43", "tEcrSam524027", "tEcrSam521531"}) {
        SCOPED_TRACE(rom);
        useModel(rom);
        std::vector<std::string> opened, expected;
        // Declared after the vectors its handler fills, so it is destroyed before them.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // With no modal window, or one that isn't a maintenance form, the cast gives null and
            // the handler waits for the next tick.
            auto *form = qobject_cast<TFrmEcrPrgMnt *>(QApplication::activeModalWidget());
            if (!form)
                return;
            opened.push_back(form->metaObject()->className());
            // The detail button is hidden where a program has no detail form. Clicking only a
            // shown one lets the comparison with GetDetailForm() catch a mismatch in either
            // direction.
            if (auto *grid = qobject_cast<TFrmEcrPrgMntGrd *>(form); grid && !grid->btnDetail->isHidden()) {
                grid->btnDetail->click();
                if (TFrmEcrPrgMnt *detail = grid->DetailForm()) {
                    opened.push_back(std::string("detail ") + detail->metaObject()->className());
                    // The detail form is cancelled before its grid is closed below.
                    detail->btnCancelClick();
                }
            }
            if (auto *ctrl = qobject_cast<TFrmEcrPrgMntCtrl *>(form))
                ctrl->btnCancel->click();
            else
                form->Close();
        });
        // An interval of 0 fires whenever the event loop is idle, so each new modal form is met as
        // soon as it runs.
        closer.start(0);
        TPickers *const none = Pickers();
        fftest::EachProgramOnce pickers(none);
        // The loop ends when the selection returns no program.
        while (std::unique_ptr<tEcrPrg> prg = model_->SelectAPrg(2)) {
            const std::string form = prg->GetFormClass();
            expected.push_back(form);
            // Main form first, then detail, the order in which the handler notes them.
            if (!prg->GetDetailForm().empty())
                expected.push_back("detail " + prg->GetDetailForm());
            prg->Maintain();
        }
        closer.stop();
        // Equal lists mean no offered program was skipped; the minimum below keeps an almost empty
        // list from passing.
        EXPECT_EQ(pickers.picked, pickers.offered);
        EXPECT_GE(pickers.picked.size(), 20u);
        EXPECT_EQ(opened, expected);
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    }
}

// Every maintained program of every firmware names forms and a listing
// that are registered, and each of its forms opens on the program's table
// as it stands in a new data folder.
TEST_F(Sam5200MaintainPrograms, EveryMaintainedProgramOfEveryFirmwareOpensItsForms)
{
    RegisterFrameworkForms();
    const FormWalk walk = walkMaintainedForms();
    // The firmware count is exact, so adding or losing one must be reflected here, while the
    // number of forms is only a lower bound.
    EXPECT_EQ(walk.firmwares, 24);
    EXPECT_GE(walk.forms, 58);
}

TEST_F(Sam5200MaintainPrograms, AFunctionKeyEditReachesTheTransferFile)
{
    useModel("tEcrSam524027");
    auto &list = static_cast<TfrmEcrPrgSam5200FuncKeys &>(open("tEcrPrgSam5200FunctionKeys"));
    list.lstKeys->setCurrentItem(list.lstKeys->findItems("P/bal", Qt::MatchExactly).front());  // code 53
    // Queued before the click, because btnMaintain opens a modal dialog and click() does not
    // return until it closes. The lambda then runs in the dialog's own event loop.
    QTimer::singleShot(0, [] {
        QWidget *d = QApplication::activeModalWidget();
        d->findChild<QCheckBox *>("cbxRequired")->setChecked(true);
        d->findChild<QPushButton *>("btnOK")->click();
    });
    list.btnMaintain->click();
    // The list form is still open, so the dialog's OK must already have put the change in the
    // table.
    prg("tEcrPrgSam5200FunctionKeys").PrgFlFromTbl("C:\\keys.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\keys.prg");
    // The offset checked below is 2 bytes ahead of the records, 2 records of 21 bytes and 16 bytes
    // into the third: 2 + 42 + 16 = 60. The ticked box appears there as the value 2.
    ASSERT_EQ(data.Blocks.size(), 2u);
    // Key 53 is the third record of the second block of 50; its first status byte follows
    // its 12-character description and 4-byte price.
    EXPECT_EQ(static_cast<unsigned char>(data.Blocks[1][std::size_t(2 + 2 * 21 + 16)]), 2);
}

TEST_F(Sam5200MaintainPrograms, AnNluEditReachesTheChainsBlock)
{
    useModel("tEcrSam524027");
    auto &form = static_cast<TSam5200NluForm &>(open("tEcrPrgSam5200NLU90"));
    form.lstNLU->setCurrentRow(0);
    form.edtPLUNum->setText("1234");
    // setText() does not emit textEdited, which Qt keeps for typing, so the signal is sent by hand
    // to make the form take the code.
    emit form.edtPLUNum->textEdited(form.edtPLUNum->text());
    form.btnOK->click();
    // The edit was made through the NLU program, but the file is written by another program of the
    // chain, which must pick up the NLU table.
    prg("tEcrPrgSam5200TimeDateMisc90").PrgFlFromTbl("C:\\chain.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\chain.prg");
    ASSERT_EQ(data.Blocks.size(), 1u);
    // 1234 is 0x04D2, written low byte first, right after the block's first two bytes.
    EXPECT_EQ(data.Blocks[0].substr(2, 2), std::string("\xD2\x04", 2));
}

} // namespace
