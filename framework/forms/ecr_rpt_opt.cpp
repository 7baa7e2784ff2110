/*
 * Edits the integer options of a report through a base form with the buttons and a derived form
 * with the controls. Values are loaded by MoveOptionsToForm once the form is fully built, and go
 * back to the owner through MoveFormToOptions only on Accept. The option numbers are the contract
 * between the two methods, so both must use the same number for the same control. The owner is
 * held by reference and has to outlive the form.
 */
#include "framework/forms/ecr_rpt_opt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "framework/ecr_fnct.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/radio_group.h"

// The base leaves pnlMain empty for the derived class. It does not load the options here, because
// a virtual call in a base constructor would not reach the derived override; CreateRptOptForm
// calls MoveOptionsToForm afterwards.
TfmEcrRptOpt::TfmEcrRptOpt(tEcrFnct &AOwner, const char *Name)
    : ui::Form(nullptr, Name, "Report Options", 420, 320), FOwner(AOwner)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName("pnlMain");
    pnlFunctions = new QWidget(this);
    pnlFunctions->setObjectName("pnlFunctions");
    layout->addWidget(pnlMain, 1);
    layout->addWidget(pnlFunctions);
    auto *buttons = new QHBoxLayout(pnlFunctions);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnAccept = ui::newButton(pnlFunctions, "btnAccept", "Accept");
    btnCancel = ui::newButton(pnlFunctions, "btnCancel", "Cancel");
    btnHelp = ui::newButton(pnlFunctions, "btnHelp", "Help");
    buttons->addStretch(1);
    for (QPushButton *b : {btnAccept, btnCancel, btnHelp})
        buttons->addWidget(b);
    ui::onClick(btnAccept, [this] { btnAcceptClick(); });
    // Closes without calling MoveFormToOptions, so the owner's options keep their values.
    ui::onClick(btnCancel, [this] {
        setModalResult(plat::mrCancel);
        Close();
    });
    ui::onClick(btnHelp, [] { ui::showHelp(""); });
}

void TfmEcrRptOpt::btnAcceptClick()
{
    setModalResult(plat::mrOk);
    // A virtual call: the derived form copies its controls to the owner here, before the window
    // closes.
    MoveFormToOptions();
    Close();
}

// Does nothing, so a form without options of its own can still be accepted.
void TfmEcrRptOpt::MoveFormToOptions() {}

void TfmEcrRptOpt::MoveOptionsToForm() {}

namespace {

QSpinBox *newNumber(QWidget *parent, const char *name)
{
    auto *n = new QSpinBox(parent);
    n->setObjectName(name);
    // QSpinBox clamps to this range: an option of 120 would load as 99, and Accept would then
    // store 99.
    n->setRange(0, 99);
    return n;
}

} // namespace

TfmEcrRptOptSam::TfmEcrRptOptSam(tEcrFnct &AOwner) : TfmEcrRptOpt(AOwner, "fmEcrRptOptSam")
{
    // Laid out inside pnlMain, so the base's button row stays below the options.
    auto *layout = new QGridLayout(pnlMain);
    rgArea = new ui::RadioGroup(pnlMain, "rgArea", "Area to Poll",
                                {"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)", "Monthly (X3/Z3 area)"});
    rgPrntAtEcr = new ui::RadioGroup(pnlMain, "rgPrntAtEcr", "Print tape at register",
                                     {"Do NOT print a report at the register", "Print a report at the register"});
    rgMode = new ui::RadioGroup(pnlMain, "rgMode", "Mode", {"Read Reports (X)", "Reset Reports (Z)"});
    QGroupBox *range = ui::newGroupBox(pnlMain, "grpRange", "Range");
    auto *rangeLayout = new QGridLayout(range);
    OvcNumFromReg = newNumber(range, "OvcNumFromReg");
    OvcNumToReg = newNumber(range, "OvcNumToReg");
    rangeLayout->addWidget(ui::newLabel(range, "lblFromReg", "From Register", OvcNumFromReg), 0, 0);
    rangeLayout->addWidget(OvcNumFromReg, 0, 1);
    rangeLayout->addWidget(ui::newLabel(range, "lblToReg", "To Register", OvcNumToReg), 1, 0);
    rangeLayout->addWidget(OvcNumToReg, 1, 1);
    layout->addWidget(rgArea, 0, 0);
    layout->addWidget(rgPrntAtEcr, 1, 0);
    layout->addWidget(range, 0, 1);
    layout->addWidget(rgMode, 1, 1);
    // Gives each group a selection from the start, until MoveOptionsToForm replaces it with the
    // stored index.
    for (ui::RadioGroup *g : {rgArea, rgPrntAtEcr, rgMode})
        g->setItemIndex(0);
    // Not resizable: its designed size, or more where the options' texts need it.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

void TfmEcrRptOptSam::MoveOptionsToForm()
{
    // Radio options are stored as the index of the choice, counted from 0, so 2 in option 1
    // selects "Monthly (X3/Z3 area)". Reordering the captions would change the meaning of stored
    // options.
    rgArea->setItemIndex(Owner().GetIntOpt(1));
    rgPrntAtEcr->setItemIndex(Owner().GetIntOpt(2));
    OvcNumFromReg->setValue(Owner().GetIntOpt(3));
    OvcNumToReg->setValue(Owner().GetIntOpt(4));
    rgMode->setItemIndex(Owner().GetIntOpt(5));
}

void TfmEcrRptOptSam::MoveFormToOptions()
{
    // Uses the same numbers as MoveOptionsToForm; a new control needs a line in both.
    Owner().SetIntOpt(1, rgArea->ItemIndex());
    Owner().SetIntOpt(2, rgPrntAtEcr->ItemIndex());
    Owner().SetIntOpt(3, OvcNumFromReg->value());
    Owner().SetIntOpt(4, OvcNumToReg->value());
    Owner().SetIntOpt(5, rgMode->ItemIndex());
}
