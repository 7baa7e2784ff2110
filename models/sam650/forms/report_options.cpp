/*
 * Lets the user choose area, mode and registers for a report, and moves these choices between the
 * controls and the numbered options of the owning function. The derived forms load the stored
 * options first and then force the area, so the forced item wins over the stored one.
 */
#include "models/sam650/forms/report_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <string>

#include "framework/ecr_fnct.h"
#include "platform/ui/controls.h"
#include "platform/ui/radio_group.h"

namespace {

enum { optArea = 1, optMode = 5, optConsolidation = 7 };
// The values are the item positions in rgArea, so both orders must match.
enum { areaDaily, areaPeriodic };
constexpr int kRegisters = 8;
// Bit 1 alone, which is register 01.
constexpr int kFirstRegisterOnly = 2;

} // namespace

TfmEcrRptOptSam650::TfmEcrRptOptSam650(tEcrFnct &AOwner)
    : TfmEcrRptOptSam650(AOwner, "fmEcrRptOptSam650", "Samsung 650 Report Options")
{
}

TfmEcrRptOptSam650::TfmEcrRptOptSam650(tEcrFnct &AOwner, const char *Name, const char *Caption)
    : TfmEcrRptOpt(AOwner, Name)
{
    setCaption(Caption);
    auto *layout = new QGridLayout(pnlMain);
    rgArea = new ui::RadioGroup(pnlMain, "rgArea", "Area to Poll", {"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)"});
    rgMode = new ui::RadioGroup(pnlMain, "rgMode", "Mode", {"Read Reports (X)", "Reset Reports (Z)"});
    rgArea->setItemIndex(0);
    rgMode->setItemIndex(0);
    gbConsolidation = ui::newGroupBox(pnlMain, "gbConsolidation", "Consolidation");
    auto *boxes = new QGridLayout(gbConsolidation);
    for (int n = 1; n <= kRegisters; ++n) {
        const std::string name = (n < 10 ? "0" : "") + std::to_string(n);
        cb[n - 1] = ui::newCheckBox(gbConsolidation, ("cb" + name).c_str(), name);
        boxes->addWidget(cb[n - 1], (n - 1) / 4, (n - 1) % 4);
    }
    layout->addWidget(rgArea, 0, 0);
    layout->addWidget(rgMode, 0, 1);
    layout->addWidget(gbConsolidation, 1, 0, 1, 2);
}

void TfmEcrRptOptSam650::MoveOptionsToForm()
{
    rgArea->setItemIndex(Owner().GetIntOpt(optArea));
    rgMode->setItemIndex(Owner().GetIntOpt(optMode));
    const std::int32_t set = Owner().GetIntOpt(optConsolidation);
    // Bit 0 is unused: a stored 10 is 2 + 8 and ticks registers 01 and 03.
    for (int n = 1; n <= kRegisters; ++n)
        if (set & (1 << n))
            cb[n - 1]->setChecked(true);
}

void TfmEcrRptOptSam650::MoveFormToOptions()
{
    TfmEcrRptOpt::MoveFormToOptions();
    Owner().SetIntOpt(optArea, rgArea->ItemIndex());
    Owner().SetIntOpt(optMode, rgMode->ItemIndex());
    std::int32_t set = 0;
    for (int n = 1; n <= kRegisters; ++n)
        if (cb[n - 1]->isChecked())
            set |= 1 << n;
    // An empty selection is never stored; it becomes register 01.
    Owner().SetIntOpt(optConsolidation, set ? set : kFirstRegisterOnly);
}

// Disabling the group only stops the user from changing it. MoveFormToOptions still reads its
// index, so the forced area is what gets stored.
void TfmEcrRptOptSam650::ForceArea(int Item)
{
    rgArea->setItemIndex(Item);
    rgArea->setEnabled(false);
}

void TfmEcrRptOptSam650ClerkTime::MoveOptionsToForm()
{
    TfmEcrRptOptSam650::MoveOptionsToForm();
    ForceArea(areaDaily);
}

void TfmEcrRptOptSam650Day::MoveOptionsToForm()
{
    TfmEcrRptOptSam650::MoveOptionsToForm();
    ForceArea(areaPeriodic);
}

void TfmEcrRptOptSam650OpenTable::MoveOptionsToForm()
{
    TfmEcrRptOptSam650::MoveOptionsToForm();
    ForceArea(areaDaily);
    // Hidden boxes keep their ticks, so the loaded set is written back unchanged.
    gbConsolidation->setVisible(false);
}

void TfmEcrRptOptSam650Stock::MoveOptionsToForm()
{
    TfmEcrRptOptSam650::MoveOptionsToForm();
    ForceArea(areaDaily);
}
