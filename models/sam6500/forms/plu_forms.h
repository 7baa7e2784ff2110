#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "framework/forms/plu_sale_editor.h"
#include "framework/forms/prg_mnt_ctrl_dtl.h"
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

// A list on a code column of the PLU row: a logical column shown as two
// words (TrueItem the item of true), or the PLU type by its position.
// Loaded with the row; a choice is written at once; no choice writes nothing.
class TPluCodeList : public QComboBox {
    Q_OBJECT
public:
    TPluCodeList(QWidget *Parent, const char *Name, const char *Column, const std::vector<std::string> &Items,
                 int TrueItem);

    void Load(db::DataSet &Row);
    void Store(db::DataSet &Row) const;

private:
    const char *FColumn;
    int FTrueItem;   // -1: the column holds the item's position
};

// "PLU": one PLU row in full. Typing a code in edtPLU_Code and leaving it
// (or Enter) moves to that PLU, or appends one with that code; a pending row
// whose code is not above 0 is dropped first.
class TfrmEcrPrgSamPLU : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSamPLU(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSamPLU() override;

    QLineEdit *edtPLU_Code;
    ui::DBEdit *edtDescriptor;
    std::vector<TPluCodeList *> Lists;

    void FormActivate() override;
    void edtPLU_CodeExit();
    // The defaults of a new PLU: "PLU " and the typed code as descriptor, the
    // next "Index", taxable by rate 1, preset.
    void tblToUseNewRecord(db::DataSet &DataSet) override;

private:
    void dtsToUseDataChange();

    // The code as the row shows it.
    ui::LoadedEntries FLoaded;
};

// "PLU Sale": a sale list of the machine's PLUs, by PLU code.
class TfrmEcrPrgSam6500PLUSale : public TFrmEcrPrgPluSale {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500PLUSale(QWidget *AOwner = nullptr);
};

// "User Defined Defaults": the values Fill Blanks writes into blank PLU fields.
class TfrmEcrPrgSam6500FillPLU : public ui::Form {
    Q_OBJECT
public:
    // Rows: the PLU table the defaults go into, whose columns' typed checks
    // the entries pass.
    explicit TfrmEcrPrgSam6500FillPLU(QWidget *AOwner = nullptr, const db::DataSet *Rows = nullptr);

    QLineEdit *edtLinkPLU, *edtDescriptor, *edtPrice, *edtGroupLink1, *edtGroupLink2, *edtGroupLink3;
    QCheckBox *chkAddNum;
    QPushButton *btnOK, *btnCancel;

    // The value of the column the dialog fills (as text), nothing for a
    // column it does not fill. Code: the row's PLU code as text.
    std::string FillText(const std::string &Column, const std::string &Code) const;
    // Refuses a price that is no number or above 999999.99 ("Price cannot
    // exceed $999999.99"), focusing the price, and an entry its column does
    // not take typed (TypedEntriesPass); else closes with OK. An entry the
    // clerk changed is refused so as the clerk leaves it too.
    void btnOKClick();

private:
    // Whether Entry, when it is the price, is a number of at most
    // 999999.99; else the message, the focus on it.
    bool priceTaken(QWidget *Entry);
    TTypedDefaults FDefaults;
};

// The PLU grid: new rows numbered after the highest "Index" with the
// register's defaults (or nearly empty, by the setting "Default"), Verify,
// Fill Blanks, Listing Export and searches by PLU type and code.
class TfrmEcrPrgSam6500PluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500PluGrd(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam6500PluGrd() override;

    QPushButton *btnInvtExp, *btnVerify, *btnFill;
    TMerlowEdit *edtPLU;
    ui::DBEdit *edtDescriptor;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void btnSearchClick() override;
    void btnCopyClick() override;
    void btnVerifyClick();
    void btnFillClick();
    void btnInvtExpClick();

private:
    void showCode();
    // The coded logical columns shown and picked as words while the grid is open.
    void showWords();
};

// The highest "Index" of the PLU table (0 when it is empty), read through a
// cursor of its own.
double HighestPluIndex(db::Table &Plu);
