/*
 * Lays out a small dialog of two radio choices above an OK button; the button only sets the modal
 * result, so the choice stays in the radio group until the caller reads it.
 */
#include "framework/forms/plu_filler_opt.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/radio_group.h"

TEcrPrgSam1000PLUFillerOpt::TEcrPrgSam1000PLUFillerOpt(QWidget *AOwner)
    : ui::Form(AOwner, "EcrPrgSam1000PLUFillerOpt", "Fill blanks option", 220, 140)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    rgOpts = new ui::RadioGroup(this, "rgOpts", " Fill Options ", {"Register Defaults", "User Defined Defaults"});
    rgOpts->setItemIndex(0);
    btnOK = ui::newButton(this, "btnOK", "OK");
    layout->addWidget(rgOpts);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    setButtonModalResult(btnOK, plat::mrOk);
}
