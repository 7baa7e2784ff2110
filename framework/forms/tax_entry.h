#pragma once

#include "framework/typed_rule.h"
#include "platform/core/currency.h"
#include "platform/ui/form.h"
#include "platform/ui/loaded_entries.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Enter New Number": the tax-table amount entry of the SAM650 and SAM5100
// tax-table forms. The caller sets the lower bound, the range the send can
// write, the edit text and the prompt lbl1 ("Must Be Greater Than " and the
// bound), shows it modally and reads Tag (1 after an accepted entry) and the
// edit text. OK refuses an amount below the bound with "Invalid Value"; a
// text that is no number as typed (CheckTypedNumber), has a digit other than
// 0 beyond the cents, or lies beyond Range, with its conversion error; so
// does leaving the edit once the clerk changed it. Closing hides the form.
class TfrmEcrPrgSam650TaxEntry : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650TaxEntry(QWidget *AOwner = nullptr);

    QLineEdit *edtNumber;
    QLabel *lbl1;
    QPushButton *btnOK, *btnCancel;
    plat::Currency LowerBound;
    // The end of range in cents, as the break's width is written from it.
    TTypedRule Range{.Decimals = 2};

    void btnOKClick();
    void btnCancelClick();

protected:
    void FormShow() override;

private:
    // Whether the edit's text is an end OK takes; else the message, the
    // focus on the edit.
    bool numberTyped();
    // The end as the caller set it.
    ui::LoadedEntries FLoaded;
};
