/*
 * Adapts the shared report options form to the SAM6500 reports by changing captions and the area
 * list and hiding groups a report has no use for, while the base form still moves the other
 * options.
 */
#include "models/sam6500/forms/report_options.h"

#include <QGroupBox>

#include "framework/ecr_fnct.h"
#include "platform/ui/radio_group.h"

TfmEcrRptOptSamDaily::TfmEcrRptOptSamDaily(tEcrFnct &AOwner) : TfmEcrRptOptSam(AOwner)
{
    rgArea->setItems({"Periodic (X2/Z2 area)", "Monthly (X3/Z3 area)"});
}

void TfmEcrRptOptSamDaily::MoveOptionsToForm()
{
    TfmEcrRptOptSam::MoveOptionsToForm();
    // Option 1 counts from 1 and the list from 0, so option 2 selects item 1, the monthly area.
    rgArea->setItemIndex(Owner().GetIntOpt(1) - 1);
}

void TfmEcrRptOptSamDaily::MoveFormToOptions()
{
    TfmEcrRptOptSam::MoveFormToOptions();
    Owner().SetIntOpt(1, rgArea->ItemIndex() + 1);
}

TfmEcrRptOptSam6500GrandTotal::TfmEcrRptOptSam6500GrandTotal(tEcrFnct &AOwner) : TfmEcrRptOptSam(AOwner)
{
    setCaption("Grand Total Options");
    rgArea->hide();
    rgPrntAtEcr->hide();
    rgMode->hide();
}

TfmEcrRptOptSam6500GstChk::TfmEcrRptOptSam6500GstChk(tEcrFnct &AOwner) : TfmEcrRptOptSam(AOwner)
{
    setCaption("Guest Check Options");
    rgArea->hide();
    rgPrntAtEcr->hide();
    findChild<QGroupBox *>("grpRange")->hide();
}
