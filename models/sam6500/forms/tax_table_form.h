#pragma once

#include <cstdint>
#include <string>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QWidget;
namespace ui {
class DBEdit;
class DBText;
class StringGrid;
} // namespace ui

// "Tax Table": one tax at a time. The type chooses the panels: the rate for
// an add-on or VAT tax (tax 4 also "GST Taxable" on taxes 1 to 3), the
// non-taxable and first amounts and the two break grids for a table tax.
// OK and Next / Previous write the controls into the row: the breaks packed
// from each grid's leading run of filled cells (non-repeating first) with
// their counts and totals, the other type's fields zeroed, "GST Type" from
// the type and the flags. More than 60 breaks, or a break typed that its
// two bytes cannot hold, are refused with the form left open and nothing
// stored; a break left as shown is kept as stored. A break typed is checked
// as the clerk leaves its cell too, the cell keeping the text refused.
class TFrmEcrPrgSam6500TaxTableFm : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam6500TaxTableFm(QWidget *AOwner = nullptr);

    ui::DBText *dbtNumber;
    QComboBox *cbxTaxType;
    QWidget *pnlTax1, *pnlTax2, *pnlBreaks;
    QGroupBox *grpTax3;
    ui::DBEdit *edtTaxPercent, *edtNonTaxableAmount, *edtFirstTax;
    QCheckBox *chkRate1, *chkRate2, *chkRate3;
    ui::StringGrid *strgrdNonRepeat, *strgrdRepeat;
    // "", "Ok" or "Cancel": the last of OK (Next, Previous) and Cancel pressed.
    std::string CloseMode;

    void FormActivate() override;
    // The panels of the chosen type; "Type" := the chosen item (none chosen: kept).
    void SetType();
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;

private:
    void ShowForType();
    void ShowPanels(bool Rate, bool Amounts, bool Group, bool Breaks);
    // Writes the controls into the row; false (with a message, nothing
    // written) when a break is no whole number, or one the clerk typed is
    // one the register's break cannot hold.
    bool StoreRow();
    // The breaks and flags as the row showed them.
    ui::LoadedEntries FLoaded;
    // Whether the break in Grid's row Row is one the register's break takes
    // (into Value): a blank or 0 cell, which ends its grid's breaks, is; one
    // the clerk typed must pass the typed check of the break it is packed
    // into, and every one be a whole number. A refusal says why.
    bool breakTyped(const ui::StringGrid &Grid, int Row, std::int64_t *Value = nullptr);
};
