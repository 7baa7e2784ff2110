#pragma once

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TTaxBracketGrid;

// The tax detail form: an add-on or VAT tax as its rate (three decimals),
// a tax table as the grid of its brackets, turned into the break widths and
// totals the register keeps; an entry the clerk left as shown keeps its
// stored value. An amount, rate or description typed is held to the form's
// limits and to what the register keeps as the clerk leaves it, and by OK. The 5.8 firmware's form also edits the tax's
// description.
class TfrmEcrPrgSam650Tax : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Tax(QWidget *AOwner = nullptr);

    QComboBox *cbxTaxType;
    QWidget *pnlRate, *pnlTableDimensions, *pnlTable, *pnlGst;
    QLineEdit *edtTaxRate, *edtNonTax, *edtFirstTax;
    QLineEdit *edtDescription = nullptr;
    QSpinBox *spnNonRpt, *spnRpt;
    QPushButton *btnUpdate;
    TTaxBracketGrid *grdTable;

    // Shows the row (the row goes into edit state on OK only).
    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    void cbxTaxTypeChange();
    // Rebuilds the grid from the amounts and counts ("Create/ Update Grid").
    void UpdateGrid();
    // The first value the clerk changed above its limit is set to the limit,
    // with one message.
    void Validate();

protected:
    TfrmEcrPrgSam650Tax(QWidget *AOwner, const char *Name, bool Description);

private:
    // The breaks the counts give, held to the table's 60.
    int breaksShown() const;

    bool FLoading = false;
    // The entries filled from the row: OK writes back only those changed.
    ui::LoadedEntries FLoaded;
};

class TfrmEcrPrgSam650Tax58 : public TfrmEcrPrgSam650Tax {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Tax58(QWidget *AOwner = nullptr);
};
