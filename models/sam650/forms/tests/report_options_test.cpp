/*
 * Checks how the SAM650 report option forms turn the owner's integer options into controls, and
 * back into options on accept. The owner is the only link between the forms, so a value accepted
 * by one is what the next one starts from.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

#include "framework/ecr_prg.h"
#include "models/sam650/forms/report_options.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/ui/radio_group.h"

namespace {

using Sam650ReportOptions = Sam650Forms;

// Register n is bit n, so bit 0 is unused: 384 is 128 plus 256, registers 7 and 8, and 18 is 2
// plus 16, registers 1 and 4. Accepting with nothing ticked stores 2, which is register 1 alone.
TEST_F(Sam650ReportOptions, TheConsolidationSetIsBitNForRegisterN)
{
    tEcrFnct &owner = prg("tEcrPrgSam650Clrk");
    const struct {
        std::int32_t stored;
        std::vector<int> ticked;
        std::int32_t accepted;
    } cases[] = {{0, {}, 2}, {384, {7, 8}, 384}, {2 | 16, {1, 4}, 18}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        owner.SetIntOpt(7, c.stored);
        auto form = CreateRptOptForm<TfmEcrRptOptSam650>(owner);
        for (int n = 1; n <= 8; ++n) {
            const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), n) != c.ticked.end();
            EXPECT_EQ(form->cb[n - 1]->isChecked(), ticked) << n;
            EXPECT_EQ(form->cb[n - 1]->objectName(), QString("cb0%1").arg(n));
        }
        form->btnAcceptClick();
        EXPECT_EQ(owner.GetIntOpt(7), c.accepted);
    }
}

TEST_F(Sam650ReportOptions, AreaAndModeAndTheForcedAreas)
{
    tEcrFnct &owner = prg("tEcrPrgSam650Clrk");
    owner.SetIntOpt(1, 1);
    owner.SetIntOpt(5, 1);
    auto plain = CreateRptOptForm<TfmEcrRptOptSam650>(owner);
    EXPECT_EQ(plain->rgArea->ItemIndex(), 1);
    EXPECT_EQ(plain->rgMode->ItemIndex(), 1);
    EXPECT_TRUE(plain->rgArea->isEnabled());
    plain->rgMode->setItemIndex(0);
    plain->btnAcceptClick();
    EXPECT_EQ(owner.GetIntOpt(5), 0);

    // The opposite area is stored first, so the 1 found after accepting must come from the day
    // form.
    owner.SetIntOpt(1, 0);
    auto day = CreateRptOptForm<TfmEcrRptOptSam650Day>(owner);
    EXPECT_FALSE(day->rgArea->isEnabled());
    day->btnAcceptClick();
    EXPECT_EQ(owner.GetIntOpt(1), 1);

    CreateRptOptForm<TfmEcrRptOptSam650ClerkTime>(owner)->btnAcceptClick();
    EXPECT_EQ(owner.GetIntOpt(1), 0);
    // Set back to 1 because the clerk time form has just left 0, which would hide whether the
    // stock form writes its own.
    owner.SetIntOpt(1, 1);
    CreateRptOptForm<TfmEcrRptOptSam650Stock>(owner)->btnAcceptClick();
    EXPECT_EQ(owner.GetIntOpt(1), 0);
    auto table = CreateRptOptForm<TfmEcrRptOptSam650OpenTable>(owner);
    EXPECT_EQ(table->rgArea->ItemIndex(), 0);
    EXPECT_FALSE(table->gbConsolidation->isVisibleTo(table.get()));
}

} // namespace
