/*
 * Narrows the shared report options to two areas and fixes the area for a Daily report.
 */
#include "models/sam5100/forms/report_options.h"

#include "framework/component.h"
#include "framework/ecr_fnct.h"
#include "platform/ui/radio_group.h"

namespace {

constexpr int kPeriodic = 1;

} // namespace

TfmEcrRptOptSam5100::TfmEcrRptOptSam5100(tEcrFnct &AOwner) : TfmEcrRptOptSam(AOwner)
{
    rgArea->setItems({"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)"});
    rgPrntAtEcr->setEnabled(false);
    rgArea->setEnabled(!daily());
}

bool TfmEcrRptOptSam5100::daily() const
{
    // The owner is recognised by its class name, so that name must stay as it is.
    return ClassIs(&Owner(), "tEcrRptSam5100Daily");
}

void TfmEcrRptOptSam5100::MoveOptionsToForm()
{
    TfmEcrRptOptSam::MoveOptionsToForm();
    // Comes after the base has filled the controls, so it overrides the area the base selected.
    if (daily())
        rgArea->setItemIndex(kPeriodic);
}
