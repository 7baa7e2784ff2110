#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/forms/typed_entries.h"
#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace db {
class DataSet;
}

// A PLU flag: its column and the caption of its check box.
struct TSam650PluFlag {
    const char *Column, *Caption;
    bool Default;   // set on a new row and by the register's defaults
};
// The PLU flags in the table's order (the order Verify checks them in).
extern const TSam650PluFlag kSam650PluFlags[26];

// "User Defined Defaults": the values Fill Blanks writes into blank PLU fields.
class TfrmEcrPrgSam650FillPLU : public ui::Form {
    Q_OBJECT
public:
    // Rows: the PLU table the defaults go into, whose columns' typed checks
    // the entries pass.
    explicit TfrmEcrPrgSam650FillPLU(QWidget *AOwner = nullptr, const db::DataSet *Rows = nullptr);

    QLineEdit *edtDescription, *edtPrice[5], *edtGroup[3], *edtLinkPLU, *edtAutoTare;
    QCheckBox *chkAddNumber, *chkLeaveCodeBlank;
    QPushButton *btnOK, *btnCancel;
    // The flag check boxes by their column.
    std::map<std::string, QCheckBox *> Flags;

    // Refuses a price above 999999.99 ("Price<n> can not exceed $999999.99"),
    // an Auto Tare above 5 and an entry its column does not take typed
    // (TypedEntryPasses), focusing the box; else closes with OK. An entry the
    // clerk changed is refused so as the clerk leaves it too.
    void btnOKClick();

protected:
    // The entries and the columns they fill, each held to entryTaken first.
    TTypedDefaults FDefaults;

private:
    // A price's and the Auto Tare's own checks; else the message, the focus
    // on the entry.
    bool entryTaken(QWidget *Entry);
};
