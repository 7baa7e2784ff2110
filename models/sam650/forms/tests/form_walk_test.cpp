#include <QPushButton>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using Sam650FormWalk = Sam650Forms;

// Every program a SAM650 machine maintains names forms that exist, and its
// maintenance form opens on the program's table.
TEST_F(Sam650FormWalk, EveryMaintainedProgramOfEveryFirmwareOpensItsForms)
{
    std::vector<TClass> roms;
    model_->ModelsSupported(roms, 255);
    ASSERT_GE(roms.size(), 22u);
    std::set<std::string> seen;   // each program class once, on the first firmware that has it
    for (TClass rom : roms) {
        if (!rom)
            continue;
        SCOPED_TRACE(rom->Name);
        useModel(rom->Name);
        for (int i = 1; i <= model_->PrgCount(); ++i) {
            tEcrPrg &p = *model_->Prg(i);
            SCOPED_TRACE(p.ClassName());
            if (!(p.PrgCapSet() & EcrPrgMaint) || !seen.insert(p.ClassName()).second)
                continue;
            const TPrgFormClass *make = FindPrgFormClass(p.GetFormClass());
            EXPECT_NE(make, nullptr) << p.GetFormClass();
            if (!make)
                continue;
            if (!p.GetDetailForm().empty()) {
                EXPECT_NE(FindPrgFormClass(p.GetDetailForm()), nullptr) << p.GetDetailForm();
            }
            if (!p.GetGrdRptForm().empty()) {
                EXPECT_NE(FindGrdRptFormClass(p.GetGrdRptForm()), nullptr) << p.GetGrdRptForm();
            }
            db::Table &table = useTable(p.OpenPrgTable());
            bind((*make)(nullptr), &p);
            delete form_.data();
            table.Cancel();
        }
    }
}

// An edit saved through a maintenance form reaches the next transfer file.
TEST_F(Sam650FormWalk, AnEditSavedInTheClerkFormIsSent)
{
    TFrmEcrPrgMnt &form = open("tEcrPrgSam650Clrk", {{{"Number", 1}, {"Description", "ANN"}, {"Code", 0},
                                                      {"Drawer Assign", 0}}},
                               true);
    auto *description = form.findChild<QLineEdit *>("dbeDescriptor");
    description->setText("ZOE");
    emit description->textEdited("ZOE");
    form.findChild<QPushButton *>("btnOK")->click();
    prg("tEcrPrgSam650Clrk").PrgFlFromTbl("C:\\clerk.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\clerk.prg");
    ASSERT_EQ(data.Blocks.size(), 1u);
    EXPECT_NE(data.Blocks[0].find("ZOE"), std::string::npos);
}

} // namespace
