#pragma once

#include <functional>
#include <memory>

#include "framework/forms/prg_mnt_grd.h"

class TMerlowEdit;
class TfrmEcrPrgSam650FillPLU;
struct TPluGridPanelDecl;
struct TSam650PluFlag;
namespace ui {
class DBEdit;
}

// The PLU grid: new rows numbered after the last with the register's
// defaults, a stock row for every inventory item posted, Verify (the first
// blank field of any row), Fill Blanks (from the register's or the user's
// defaults) and Listing Export (a comma-separated list of the PLUs in one
// of three layouts).
class TfrmEcrPrgSam650PluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PluGrd(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam650PluGrd() override;

    QPushButton *btnVerify, *btnFill, *btnInvtExp;
    TMerlowEdit *edtCode;
    ui::DBEdit *edtDescription;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void btnVerifyClick();
    void btnFillClick();
    void btnInvtExpClick();

protected:
    // A family's grid over this one: its form's name and its panel.
    TfrmEcrPrgSam650PluGrd(QWidget *AOwner, const char *Name, const TPluGridPanelDecl &Panel);

    // The class of the machine's stock program.
    const char *FStockClass = "tEcrPrgSam650Stk";
    std::int64_t FNextNumber = 1;

    // Before an insert: FNextNumber := the number of the row after the last
    // in the grid's order.
    virtual void NumberNextRow(db::DataSet &DataSet);
    // Verify's name of the first blank field of the current row, or nil.
    virtual const char *FirstBlank(db::Table &Table);
    // Fill Blanks' register default of a blank flag.
    virtual bool RegisterDefault(const TSam650PluFlag &Flag) const;
    // The user-defined defaults of Fill Blanks.
    virtual std::unique_ptr<TfrmEcrPrgSam650FillPLU> NewFillDialog();
    // Fill Blanks of a family's further fields: Fill(column, value) sets a
    // blank one; User is nil for the register's defaults.
    using TFillField = std::function<void(const char *Column, const std::string &Value)>;
    virtual void FillMore(const TFillField &Fill, const TfrmEcrPrgSam650FillPLU *User);

private:
    void showCode();
};

// The SAM650 grid's panel (what a family's grid over it starts from).
extern const TPluGridPanelDecl kSam650PluGridPanel;

// After a post of an inventory item: the stock program (of class StockClass)
// of the PLU's machine gets a row of the PLU's number and code when it has
// none ("Error creating new PLU Stock record." when that fails).
void AddSam650StockRow(class tEcrPrg *PluPrg, db::DataSet &Plu, const char *StockClass);
// Before a post: the PLU row's change time.
void StampSam650Plu(db::DataSet &Plu);
// The defaults of a new PLU row numbered Number, described as "PLU "
// followed by Code.
void NewSam650Plu(db::DataSet &Plu, std::int64_t Number, const std::string &Code);
