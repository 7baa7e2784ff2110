/*
 * Builds the report option forms that differ in which register areas they offer, and registers
 * each by class name. The five-area form is the base; the others replace its list in their
 * constructors and adjust how integer option 1 travels between the report and the list. The
 * overrides call their parent first and then set their own value, so the last write decides.
 */
#include "models/sam1000/forms/report_options.h"

#include <QGroupBox>
#include <algorithm>

#include "framework/ecr_fnct.h"
#include "platform/ui/radio_group.h"

TfmEcrRptOptSam1000::TfmEcrRptOptSam1000(tEcrFnct &AOwner) : TfmEcrRptOptSam(AOwner)
{
    // The position in this list is the value of option 1, so the order must stay: 0 is X1/Z1 and 4
    // is X5/Z5.
    rgArea->setItems({"Daily     ( X1/Z1 area)", "PTD      (X2/Z2 area)", "Monthly (X3/Z3 area)",
                      "Perodic  (X4.Z4 area)", "Perodic  (X5.Z5 area)"});
    rgArea->setItemIndex(0);
    // The group box must already exist under its old name when this runs, because the result of
    // the search is used directly.
    findChild<QGroupBox *>("grpRange")->setObjectName("gbRange");
}

TfmEcrRptOptSam1000OneArea::TfmEcrRptOptSam1000OneArea(tEcrFnct &AOwner) : TfmEcrRptOptSam1000(AOwner)
{
    rgArea->setItems({"Daily     ( X1/Z1 area)"});
    rgArea->setItemIndex(0);
}

void TfmEcrRptOptSam1000OneArea::MoveOptionsToForm()
{
    TfmEcrRptOptSam1000::MoveOptionsToForm();
    // Set after the parent's move, so that whatever area is stored, the single entry stays
    // selected.
    rgArea->setItemIndex(0);
}

void TfmEcrRptOptSam1000OneArea::MoveFormToOptions()
{
    TfmEcrRptOptSam1000::MoveFormToOptions();
    Owner().SetIntOpt(1, 0);
}

TfmEcrRptOptSam1000X2Z2::TfmEcrRptOptSam1000X2Z2(tEcrFnct &AOwner) : TfmEcrRptOptSam1000OneArea(AOwner)
{
    rgArea->setItems({"PTD    ( X2/Z2 area)"});
    rgArea->setItemIndex(0);
}

void TfmEcrRptOptSam1000X2Z2::MoveFormToOptions()
{
    TfmEcrRptOptSam1000OneArea::MoveFormToOptions();
    // The parent has just written 0, the list position; the area shown is number 1, so this write
    // has to come last.
    Owner().SetIntOpt(1, 1);
}

TfmEcrRptOptSam1000TwoAreas::TfmEcrRptOptSam1000TwoAreas(tEcrFnct &AOwner) : TfmEcrRptOptSam1000(AOwner)
{
    rgArea->setItems({"Daily     ( X1/Z1 area)", "PTD      (X2/Z2 area]"});
    rgArea->setItemIndex(0);
}

void TfmEcrRptOptSam1000TwoAreas::MoveOptionsToForm()
{
    TfmEcrRptOptSam1000::MoveOptionsToForm();
    // Only positions 0 and 1 exist here: a stored 4 shows entry 1 and a stored -1 shows entry 0.
    rgArea->setItemIndex(std::clamp(Owner().GetIntOpt(1), 0, 1));
}

void RegisterSam1000ReportOptionForms()
{
    static const bool registered = [] {
        RegisterRptOptForm<TfmEcrRptOptSam1000>("TfmEcrRptOptSam1000");
        RegisterRptOptForm<TfmEcrRptOptSam1000OneArea>("TfmEcrRptOptSam1000OneArea");
        RegisterRptOptForm<TfmEcrRptOptSam1000X2Z2>("TfmEcrRptOptSam1000X2Z2");
        RegisterRptOptForm<TfmEcrRptOptSam1000TwoAreas>("TfmEcrRptOptSam1000TwoAreas");
        return true;
    }();
    (void)registered;
}
