#pragma once

#include <array>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

// The tax table's detail form: the tax type picks which controls show
// (percentage, add-on, break table); the break table's two lists are typed
// in grids and written into the numbered break columns with their counts.
// A break typed that the break it is packed into would not take typed is
// refused as the clerk leaves its cell for another or for another control of
// the form, and by OK; a break left as shown keeps what is stored.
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
    // another type clears every break, both counts and totals. A break still
    // being typed is put into its cell first; a refused break leaves the form
    // open on it with nothing stored.
    void btnOKClick(QObject *Sender) override;

private:
    void VisibleItems(int Type, int Number);
    int countOf(QTableWidget *Grid) const;
    // Whether the cell in Grid's row Row shows what the row showed.
    bool breakShown(const QTableWidget &Grid, int Row) const;
    // Whether the break in Grid's row Row is one the break it is packed into
    // takes typed, or one left as shown; else its message.
    bool breakTyped(const QTableWidget &Grid, int Row);
    bool FActivating = false;
    // The break cells as the row showed them.
    ui::LoadedEntries FLoaded;
};

void RegisterSam1000TaxTableForm();
