#pragma once

#include <map>
#include <string>

#include "framework/forms/plu_sale_editor.h"
#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/typed_entries.h"
#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class TMerlowEdit;
namespace ui {
class DBEdit;
}

// The PLU flags in the order Fill Blanks fills them.
extern const char *const kSam5200PluFlags[27];

// The PLU grid: the base grid with Listing Export, Verify (the first blank
// field of the file) and Fill Blanks (blank fields from the register's or the
// user's defaults); new rows are described "PLU<n>" and stamped, every post
// stamps "DtModified".
class TfrmEcrPrgSam5200PluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200PluGrd(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam5200PluGrd() override;

    QPushButton *btnInvtExp, *btnVerify, *btnFill;
    TMerlowEdit *edtPluCode;
    ui::DBEdit *DBEdit2;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void btnInvtExpClick();
    void btnVerifyClick();
    void btnFillClick();

private:
    void showPluCode();
    void hookDataChange(bool On);
};

// The user's defaults for Fill Blanks.
class TfrmEcrPrgSam5200FillPLU : public ui::Form {
    Q_OBJECT
public:
    // Rows: the PLU table the defaults go into, whose columns' typed checks
    // the entries pass.
    explicit TfrmEcrPrgSam5200FillPLU(QWidget *AOwner = nullptr, const db::DataSet *Rows = nullptr);

    QCheckBox *chkAddNumber;
    QLineEdit *edtDescriptor, *edtPrice, *edtLinkPLU, *edtAutoTare, *edtGroup1, *edtGroup2, *edtGroup3;
    QPushButton *btnOK, *btnCancel;
    // The flag check boxes by their column.
    std::map<std::string, QCheckBox *> Flags;

    // A price that is no number or above 999999.99 is refused ("The price can
    // not exceed $999999.99"), and an entry its column does not take typed
    // (TypedEntriesPass); else the dialog closes with OK. An entry the clerk
    // changed is refused so as the clerk leaves it too.
    void btnOKClick();

private:
    // Whether Entry, when it is the price, is a number of at most
    // 999999.99; else the message, the focus on it.
    bool priceTaken(QWidget *Entry);
    TTypedDefaults FDefaults;
};

// One PLU record with all its fields.
class TfrmEcrPrgSam5200PLUFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200PLUFm(QWidget *AOwner = nullptr);

    // The description's limit by the program, the link PLU's by the ROM
    // version; this form's new-row handler on the table.
    void FormActivate() override;
    // "PLU " and the PLU number shown at activation, and the dates of an added row.
    void tblToUseNewRecord(db::DataSet &DataSet) override;

private:
    std::string FShownCode;
};

// The sale-list editor over the machine's PLU file (the M file on M machines).
class TfrmEcrPrgSam5200PLUSale : public TFrmEcrPrgPluSale {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200PLUSale(QWidget *AOwner = nullptr);
};
