// The SAM1000 report option forms, driven headless through their named controls.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "framework/ecr_rpt.h"
#include "models/sam1000/forms/report_options.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "platform/ui/radio_group.h"

namespace {

using Sam1000ReportOptions = Sam1000Forms;

using MakeForm = std::function<std::unique_ptr<TfmEcrRptOptSam>(tEcrRpt &)>;

// Wraps the creation of one form class in a common function type, so that forms of different
// classes fit in one table of cases. The unique_ptr to the base class destroys the form when the
// caller's variable goes out of scope.
template <class T> MakeForm make()
{
    return [](tEcrRpt &R) { return std::unique_ptr<TfmEcrRptOptSam>(CreateRptOptForm<T>(R)); };
}

TEST_F(Sam1000ReportOptions, EachFormMovesTheFiveOptionsAndNarrowsTheArea)
{
    // storedArea is put in option 1 before the form opens and shownArea is the button it must then
    // select; pickedArea is the button chosen and acceptedArea the value option 1 must hold after
    // Accept.
    struct Case {
        const char *report;
        MakeForm form;
        std::vector<std::string> areas;
        int storedArea, shownArea, pickedArea, acceptedArea;
    };
    // Button index and stored area can differ. The X2/Z2 form shows its only button, index 0, for
    // a stored 4 and stores 1 when accepted, while the two-area form shows a stored 3 as its last
    // button, index 1.
    const std::vector<Case> cases{
        {"tEcrRptSam1000Fncl", make<TfmEcrRptOptSam1000>(),
         {"Daily     ( X1/Z1 area)", "PTD      (X2/Z2 area)", "Monthly (X3/Z3 area)", "Perodic  (X4.Z4 area)",
          "Perodic  (X5.Z5 area)"},
         3, 3, 4, 4},
        {"tEcrRptSam1000DayShft1", make<TfmEcrRptOptSam1000OneArea>(), {"Daily     ( X1/Z1 area)"}, 3, 0, 0, 0},
        {"tEcrRptSam1000Daily", make<TfmEcrRptOptSam1000X2Z2>(), {"PTD    ( X2/Z2 area)"}, 4, 0, 0, 1},
        {"tEcrRptSam1000PrdMixGrp", make<TfmEcrRptOptSam1000TwoAreas>(),
         {"Daily     ( X1/Z1 area)", "PTD      (X2/Z2 area]"}, 3, 1, 0, 0},
    };
    for (const Case &c : cases) {
        tEcrRpt &r = rpt(c.report);
        // Read before anything is set: a report starts with the register range 1 to 32, which the
        // form must show further down.
        EXPECT_EQ(r.GetIntOpt(3), 1) << c.report;
        EXPECT_EQ(r.GetIntOpt(4), 32) << c.report;
        r.SetIntOpt(1, c.storedArea);
        r.SetIntOpt(2, 1);
        r.SetIntOpt(5, 1);
        {
            auto form = c.form(r);
            auto *area = form->findChild<ui::RadioGroup *>("rgArea");
            EXPECT_EQ(area->Items(), c.areas) << c.report;
            EXPECT_EQ(area->ItemIndex(), c.shownArea) << c.report;
            // The controls pair with the options in this order: print at ECR is option 2, the
            // register range options 3 and 4, and the mode option 5.
            EXPECT_EQ(form->findChild<ui::RadioGroup *>("rgPrntAtEcr")->ItemIndex(), 1);
            EXPECT_EQ(form->findChild<QSpinBox *>("OvcNumFromReg")->value(), 1);
            EXPECT_EQ(form->findChild<QSpinBox *>("OvcNumToReg")->value(), 32);
            EXPECT_EQ(form->findChild<ui::RadioGroup *>("rgMode")->ItemIndex(), 1);
            EXPECT_NE(form->findChild<QGroupBox *>("gbRange"), nullptr);
            // The other four controls get values unlike those they showed, so an option that
            // Accept failed to write back would be noticed.
            area->setItemIndex(c.pickedArea);
            form->findChild<ui::RadioGroup *>("rgPrntAtEcr")->setItemIndex(0);
            form->findChild<QSpinBox *>("OvcNumFromReg")->setValue(3);
            form->findChild<QSpinBox *>("OvcNumToReg")->setValue(7);
            form->findChild<ui::RadioGroup *>("rgMode")->setItemIndex(0);
            form->findChild<QPushButton *>("btnAccept")->click();
        }
        // Read after the inner block has destroyed the form, so the values come from the report
        // itself.
        EXPECT_EQ(r.GetIntOpt(1), c.acceptedArea) << c.report;
        EXPECT_EQ(r.GetIntOpt(2), 0) << c.report;
        EXPECT_EQ(r.GetIntOpt(3), 3) << c.report;
        EXPECT_EQ(r.GetIntOpt(4), 7) << c.report;
        EXPECT_EQ(r.GetIntOpt(5), 0) << c.report;

        // Cancel leaves all five as they were.
        auto form = c.form(r);
        // A second form on the same report now starts from the accepted values; the register
        // range, print and mode entries are all changed before Cancel, so a write by mistake would
        // show.
        form->findChild<ui::RadioGroup *>("rgArea")->setItemIndex(0);
        form->findChild<ui::RadioGroup *>("rgPrntAtEcr")->setItemIndex(1);
        form->findChild<QSpinBox *>("OvcNumFromReg")->setValue(9);
        form->findChild<QSpinBox *>("OvcNumToReg")->setValue(11);
        form->findChild<ui::RadioGroup *>("rgMode")->setItemIndex(1);
        form->findChild<QPushButton *>("btnCancel")->click();
        EXPECT_EQ(r.GetIntOpt(1), c.acceptedArea) << c.report;
        EXPECT_EQ(r.GetIntOpt(2), 0) << c.report;
        EXPECT_EQ(r.GetIntOpt(3), 3) << c.report;
        EXPECT_EQ(r.GetIntOpt(4), 7) << c.report;
        EXPECT_EQ(r.GetIntOpt(5), 0) << c.report;
    }
}

TEST_F(Sam1000ReportOptions, EveryReportNamesARegisteredOptionsForm)
{
    RegisterSam1000ReportOptionForms();
    // Reports are numbered from 1, so the loop includes RptCount() itself.
    for (int i = 1; i <= model_->RptCount(); ++i)
        EXPECT_NE(FindOptionsForm(model_->Rpt(i)->GetOptFrmClass()), nullptr) << model_->Rpt(i)->ClassName();
    // The loop only proves that some form is registered under each name; these four pin which form
    // a report gets.
    EXPECT_EQ(rpt("tEcrRptSam1000ChkTrk1").GetOptFrmClass(), "TfmEcrRptOptSam1000OneArea");
    EXPECT_EQ(rpt("tEcrRptSam1000EJ").GetOptFrmClass(), "TfmEcrRptOptSam1000X2Z2");
    EXPECT_EQ(rpt("tEcrRptSam1000Station").GetOptFrmClass(), "TfmEcrRptOptSam1000OneArea");
    EXPECT_EQ(rpt("tEcrRptSam1000TmKpng").GetOptFrmClass(), "TfmEcrRptOptSam1000");
}

} // namespace
