/*
 * Narrows the general report options to what a SAM5200 report can use, and locks the area for
 * reports that have a fixed one.
 */
#include "models/sam5200/forms/report_options.h"

#include <QLabel>
#include <QSpinBox>

#include "framework/component.h"
#include "framework/ecr_fnct.h"
#include "platform/ui/radio_group.h"

namespace {

// These are positions in rgArea's item list, so they must follow the order in which the
// constructor sets the items.
constexpr int kDaily = 0;
constexpr int kPeriodic = 1;

} // namespace

TfmEcrRptOptSam5200::TfmEcrRptOptSam5200(tEcrFnct &AOwner) : TfmEcrRptOptSam(AOwner)
{
    rgArea->setItems({"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)"});
    rgPrntAtEcr->setEnabled(false);
    rgPrntAtEcr->setVisible(false);
    OvcNumFromReg->setRange(1, 16);
    OvcNumToReg->setVisible(false);
    if (auto *from = findChild<QLabel *>("lblFromReg"))
        from->setText(" Register Number");
    if (auto *to = findChild<QLabel *>("lblToReg"))
        to->setText("");
}

int TfmEcrRptOptSam5200::forcedArea() const
{
    if (ClassIs(&Owner(), "tEcrRptSam5200Day"))
        return kPeriodic;
    for (const char *daily : {"tEcrRptSam5200PLUStock", "tEcrRptSam5200MPLUStock", "tEcrRptSam5200OpenTable",
                              "tEcrRptSam5200MOpenTable"})
        if (ClassIs(&Owner(), daily))
            return kDaily;
    return -1;
}

void TfmEcrRptOptSam5200::MoveOptionsToForm()
{
    TfmEcrRptOptSam::MoveOptionsToForm();
    // Applied after the base has moved its options in, so the fixed area has the last word.
    const int area = forcedArea();
    rgArea->setEnabled(area < 0);
    if (area >= 0)
        rgArea->setItemIndex(area);
}

void TfmEcrRptOptSam5200::btnAcceptClick()
{
    // Copied before the base accepts, replacing whatever the hidden entry held.
    OvcNumToReg->setValue(OvcNumFromReg->value());
    TfmEcrRptOptSam::btnAcceptClick();
}
