#pragma once

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/core/currency.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TTaxBracketGrid;

// The tax editor: an add-on or VAT tax as its rate, a tax table as a grid of
// brackets ("Tax", "Begin Range", "End Range": first the non-taxable range,
// then one row per break) turned back into the break widths the register
// keeps. Amounts are exact to the hundredth, the rate to the thousandth; an
// amount, count, rate or type the clerk left as shown keeps its stored value.
// An amount or rate typed that the register would not keep is refused as the
// clerk leaves it and by OK.
class TfrmEcrPrgSam5100TaxTable : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100TaxTable(QWidget *AOwner = nullptr);

    QComboBox *cbxTaxType;
    QWidget *pnlDimensions, *pnlRate, *pnlGST;
    QSpinBox *spnNonRepeat, *spnRepeat;
    QLineEdit *edtNonTaxable, *edtFirstTax, *edtTaxRate;
    QPushButton *btnCreateGrid;
    TTaxBracketGrid *grdTax;
    QCheckBox *chkGST[3];

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // Shows the panels of the chosen type.
    void cbxTaxTypeChange();
    // Builds the grid from the edits and fills it from the record's breaks
    // (a break of 0 first becoming 1).
    void btnCreateGridClick();
    // A click on the "End Range" cell of data row Row (0 is the non-taxable
    // range): the new end through the tax-entry dialog; later rows follow.
    void EndRangeClick(int Row);

private:
    // The breaks the counts give, held to the table's 60 (counts restored
    // beyond them reach only those).
    int breaksShown() const;
    void buildGrid();
    void fillRanges();

    bool FLoading = false;
    // The entries filled from the row: OK writes back only those changed.
    ui::LoadedEntries FLoaded;
};
