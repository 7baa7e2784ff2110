// The SAM6500 report option forms, driven headless through their named controls.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

#include "framework/ecr_rpt.h"
#include "models/sam6500/forms/report_options.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "platform/ui/radio_group.h"

namespace {

using Sam6500ReportOptions = Sam6500Editing;

TEST_F(Sam6500ReportOptions, TheDailyAreaListHoldsThePeriodicAndMonthlyAreas)
{
    tEcrRpt &daily = rpt("tEcrRptSamDaily");
    {
        // The first form is confined to this block, so the second one has only the report's option
        // to take its area from.
        auto form = CreateRptOptForm<TfmEcrRptOptSamDaily>(daily);
        auto *area = form->findChild<ui::RadioGroup *>("rgArea");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->Items(), (std::vector<std::string>{"Periodic (X2/Z2 area)", "Monthly (X3/Z3 area)"}));
        EXPECT_EQ(area->ItemIndex(), 0);
        area->setItemIndex(1);
        form->findChild<QPushButton *>("btnAccept")->click();
    }
    // The option is not the list index: index 1 is stored as 2, and 2 selects index 1 again below.
    EXPECT_EQ(daily.GetIntOpt(1), 2);
    auto again = CreateRptOptForm<TfmEcrRptOptSamDaily>(daily);
    EXPECT_EQ(again->findChild<ui::RadioGroup *>("rgArea")->ItemIndex(), 1);
}

TEST_F(Sam6500ReportOptions, GrandTotalShowsOnlyTheRangeAndGuestCheckOnlyTheMode)
{
    tEcrRpt &grand = rpt("tEcrRptSamGrandTotal");
    // Set beforehand to values that Accept must leave alone, because the form does not show their
    // controls.
    grand.SetIntOpt(1, 2);
    grand.SetIntOpt(5, 1);
    {
        auto form = CreateRptOptForm<TfmEcrRptOptSam6500GrandTotal>(grand);
        // isVisible is true only once the window itself is shown, so the form has to be shown
        // before the checks.
        form->show();
        EXPECT_FALSE(form->findChild<ui::RadioGroup *>("rgArea")->isVisible());
        EXPECT_FALSE(form->findChild<ui::RadioGroup *>("rgPrntAtEcr")->isVisible());
        EXPECT_FALSE(form->findChild<ui::RadioGroup *>("rgMode")->isVisible());
        EXPECT_TRUE(form->findChild<QGroupBox *>("grpRange")->isVisible());
        form->findChild<QSpinBox *>("OvcNumToReg")->setValue(9);
        form->findChild<QPushButton *>("btnAccept")->click();
    }
    // The upper end of the range goes to option 4, the one value the user could change here.
    EXPECT_EQ(grand.GetIntOpt(4), 9);
    EXPECT_EQ(grand.GetIntOpt(1), 2);
    EXPECT_EQ(grand.GetIntOpt(5), 1);

    tEcrRpt &checks = *model_->FindRpt("tEcrRptSamGstChk223");
    // An option this form does not offer, preset to show that Accept keeps it.
    checks.SetIntOpt(3, 4);
    auto form = CreateRptOptForm<TfmEcrRptOptSam6500GstChk>(checks);
    form->show();
    EXPECT_FALSE(form->findChild<ui::RadioGroup *>("rgArea")->isVisible());
    EXPECT_FALSE(form->findChild<QGroupBox *>("grpRange")->isVisible());
    auto *mode = form->findChild<ui::RadioGroup *>("rgMode");
    EXPECT_TRUE(mode->isVisible());
    mode->setItemIndex(1);
    form->findChild<QPushButton *>("btnAccept")->click();
    // The mode is stored as its plain index, with no offset as the area has.
    EXPECT_EQ(checks.GetIntOpt(5), 1);
    EXPECT_EQ(checks.GetIntOpt(3), 4);
}

} // namespace
