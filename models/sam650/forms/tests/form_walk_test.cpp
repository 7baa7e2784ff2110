#include <QPushButton>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using Sam650FormWalk = Sam650Forms;

// Every program a SAM650 machine maintains names a maintenance form, and
// every form and listing it names exist; each of its forms opens on the
// program's table.
TEST_F(Sam650FormWalk, EveryMaintainedProgramOfEveryFirmwareOpensItsForms)
{
    int maintenanceForms = 0;
    const FormWalk walk = walkMaintainedForms([&](tEcrPrg &p, const std::string &Form) {
        if (Form == p.GetFormClass())
            ++maintenanceForms;
    });
    EXPECT_GE(walk.firmwares, 21);
    EXPECT_EQ(maintenanceForms, walk.programs);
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
