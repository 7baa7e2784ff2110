/*
 * Asks for one amount and checks it both when the changed edit is left and when OK is clicked,
 * through the same numberTyped. FormShow notes the text the caller put in, so an untouched edit
 * can be left without a check. Only an accepted OK sets the tag and mrOk.
 */
#include "framework/forms/tax_entry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "framework/forms/typed_entries.h"
#include "framework/typed_entry.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

TfrmEcrPrgSam650TaxEntry::TfrmEcrPrgSam650TaxEntry(QWidget *AOwner)
    : ui::Form(AOwner, "frmEcrPrgSam650TaxEntry", "Enter New Number", 240, 110)
{
    auto *layout = new QVBoxLayout(this);
    lbl1 = ui::newLabel(this, "lbl1", "Must Be Greater Than $0.00");
    edtNumber = ui::newEdit(this, "edtNumber");
    layout->addWidget(lbl1);
    layout->addWidget(edtNumber);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    ui::onClick(btnOK, [this] { btnOKClick(); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
    CheckWhereTyped(edtNumber, FLoaded, [this] { numberTyped(); });
}

void TfrmEcrPrgSam650TaxEntry::FormShow()
{
    FLoaded.loaded(edtNumber);
    edtNumber->setFocus();
}

bool TfrmEcrPrgSam650TaxEntry::numberTyped()
{
    const auto refuse = [this](const std::string &Message) {
        plat::dialogs().ShowMessage(Message);
        edtNumber->setFocus();
        return false;
    };
    const std::string text = ui::textOf(edtNumber);
    try {
        // An end of range is kept in cents: a typed number is taken only as written.
        CheckTypedNumber(text, "End Range", 2);
        // Tested before Range so that a low amount gets its own message: with a bound of 10.01,
        // "10.00" is answered by "Invalid Value" and not by the range error.
        if (plat::Currency::FromDouble(plat::StrToFloat(text)) < LowerBound)
            return refuse("Invalid Value");
        CheckTypedNumber(text, "End Range", Range);
        return true;
    } catch (const plat::EConvertError &e) {
        // The checks report by throwing, so their text is shown here and the form stays open for
        // another try.
        return refuse(e.what());
    }
}

void TfrmEcrPrgSam650TaxEntry::btnOKClick()
{
    // Clicking OK checks again, since an unchanged text has not been checked on leaving the edit.
    if (!numberTyped())
        return;
    ui::setTag(this, 1);
    setModalResult(plat::mrOk);
    Close();
}

void TfrmEcrPrgSam650TaxEntry::btnCancelClick()
{
    setModalResult(plat::mrCancel);
    Close();
}
