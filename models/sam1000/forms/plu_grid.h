#pragma once

#include <string>

#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/typed_entries.h"
#include "platform/ui/form.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TMerlowEdit;
namespace ui {
class DBEdit;
}

// The SAM1000 PLU grid: new rows numbered from a counter (the highest
// "Number" plus one at each activation) with the register's defaults, or
// blank but for their number, code and dates when the setting "Default" is
// off; every post stamps "DtModified". Verify names the first blank field,
// Fill Blanks fills blank fields from the register's or the user's defaults,
// Listing Export writes the PLUs as text.
class TfrmEcrPrgSam1000PluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000PluGrd(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam1000PluGrd() override;

    QPushButton *btnInvtExp, *btnVerify, *btnFill;
    TMerlowEdit *edtPLU;
    ui::DBEdit *edtDescriptor;
    // Shown while the register's price levels are not known: every level is
    // offered, and those it does not keep are not sent.
    QLabel *lblPriceLevels;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void btnVerifyClick();
    void btnFillClick();
    void btnInvtExpClick();

private:
    void showCode();
    void detach();
    double FNextNumber = 1;
};

// "User Defined Defaults": the values Fill Blanks writes into blank PLU fields.
class TfrmEcrPrgSam1000FillPLU : public ui::Form {
    Q_OBJECT
public:
    // Rows: the PLU table the defaults go into, whose columns' typed checks
    // the entries pass.
    explicit TfrmEcrPrgSam1000FillPLU(QWidget *AOwner = nullptr, const db::DataSet *Rows = nullptr);

    QLineEdit *edtDescriptor, *edtLinkGroup1, *edtLinkStatGrp, *edtLinkWLU, *edtCount, *edtLinkRecipe;
    QLineEdit *edtPrice[5], *edtPriceLvl[5];
    QCheckBox *chkInactive, *chkPreset, *chkOverride, *chkAddNumber, *chkLeaveCodeBlank;
    QPushButton *btnOK, *btnCancel;

    // The first entry, in order, that is a price above 999999.99 (or no
    // number: "Price<n> can not exceed $999999.99") or that its column does
    // not take typed (TypedEntriesPass) is refused and focused; else the
    // dialog closes with OK. An entry the clerk changed is refused so as the
    // clerk leaves it too.
    void btnOKClick();

private:
    // Whether Entry, when it is a price, is a number of at most 999999.99;
    // else the message, the focus on it.
    bool priceTaken(QWidget *Entry);
    TTypedDefaults FDefaults;
};

// "PLU": one PLU row. A code typed into edtCode (left, or Enter) moves to the
// PLU of that code, or appends one numbered after the highest-coded PLU (the
// next free number) and described "PLU<number>"; a pending row whose code is
// not above 0 is dropped first.
class TfrmEcrPrgSam1000PLU : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000PLU(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam1000PLU() override;

    TMerlowEdit *edtCode;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void edtCodeExit();

private:
    void showCode();

    // The code as the row shows it.
    ui::LoadedEntries FCodeLoaded;
};

void RegisterSam1000PluForms();
