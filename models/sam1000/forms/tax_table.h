#pragma once

#include <array>

#include "framework/forms/prg_mnt_ctrl_dtl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

// The tax table's detail form: the tax type picks which controls show
// (percentage, add-on, break table); the break table's two lists are typed
// in grids and written into the numbered break columns with their counts.
class TFrmEcrPrgSam1000TaxTableFm : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam1000TaxTableFm(QWidget *AOwner);

    static constexpr int kBreaks = 100;

    QComboBox *cbxTaxType;
    QWidget *pnlTax1, *pnlAddon, *pnlTax2, *pnlBreaks;
    QLabel *lblGSTTax;
    std::array<QCheckBox *, 5> chkRate{};
    QTableWidget *strgrdNonRepeat, *strgrdRepeat;

    // Shows the row's type and its controls, and its breaks in the grids.
    void FormActivate() override;
    // The type picked: stored (unless activating) and its controls shown.
    void OnChangeResetForm();
    // A table tax stores the grids' breaks (each list up to its first empty
    // or 0 cell; at most 100 in all, else refused with the form left open);
    // another type clears every break, both counts and totals.
    void btnOKClick(QObject *Sender) override;

private:
    void VisibleItems(int Type, int Number);
    int countOf(QTableWidget *Grid) const;
    bool FActivating = false;
};

void RegisterSam1000TaxTableForm();
