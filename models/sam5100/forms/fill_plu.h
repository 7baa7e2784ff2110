#pragma once

#include <map>
#include <string>

#include "framework/forms/typed_entries.h"
#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace db {
class DataSet;
}

// The user's defaults for Fill Blanks: descriptor (with or without the PLU
// number after it), price, PLU type, group links, link PLU and the flags.
class TfrmEcrPrgSam5100FillPLU : public ui::Form {
    Q_OBJECT
public:
    // Rows: the PLU table the defaults go into, whose columns' typed checks
    // the entries pass.
    explicit TfrmEcrPrgSam5100FillPLU(QWidget *AOwner = nullptr, const db::DataSet *Rows = nullptr);

    QLineEdit *edtDescriptor, *edtPrice, *edtGroup1, *edtGroup2, *edtLinkPLU;
    QCheckBox *chkAddNumber;
    QComboBox *cbxPLUType;
    QPushButton *btnOK, *btnCancel;
    // The flag check boxes by their column ("Hash", "Tax 1" ...).
    std::map<std::string, QCheckBox *> Flags;

    // Refuses a descriptor the register cannot show (a control character or
    // CheckSam5100Text's message), a price that is no number ("Price must be
    // a number"), above 999999.99 ("Price can not exceed $999999.99") or not
    // as the PLU table takes it typed (more decimals than the register keeps),
    // and a group or link PLU not as the table takes it typed; else closes
    // with OK. An entry the clerk changed is refused so as the clerk leaves
    // it too.
    void btnOKClick();

private:
    // The descriptor's and the price's own checks; else the message, the
    // focus on the entry.
    bool entryTaken(QWidget *Entry);
    TTypedDefaults FDefaults;
};

// The PLU flag columns in the table's order.
extern const char *const kSam5100PluFlags[21];
