#pragma once

#include <map>
#include <string>

#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The user's defaults for Fill Blanks: descriptor (with or without the PLU
// number after it), price, PLU type, group links, link PLU and the flags.
class TfrmEcrPrgSam5100FillPLU : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100FillPLU(QWidget *AOwner = nullptr);

    QLineEdit *edtDescriptor, *edtPrice, *edtGroup1, *edtGroup2, *edtLinkPLU;
    QCheckBox *chkAddNumber;
    QComboBox *cbxPLUType;
    QPushButton *btnOK, *btnCancel;
    // The flag check boxes by their column ("Hash", "Tax 1" ...).
    std::map<std::string, QCheckBox *> Flags;

    // Refuses a descriptor the register cannot show (CheckSam5100Text's
    // message), a price that is no number ("Price must be a number"), above
    // 999999.99 ("Price can not exceed $999999.99") or with more decimals than
    // the register keeps (CheckSam5100Price's message); else closes with OK.
    void btnOKClick();
};

// The PLU flag columns in the table's order.
extern const char *const kSam5100PluFlags[21];
