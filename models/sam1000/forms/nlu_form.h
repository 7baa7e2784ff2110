#pragma once

#include <cstdint>
#include <functional>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "framework/typed_rule.h"
#include "platform/db/table.h"
#include "platform/ui/loaded_entries.h"

class QLabel;
class QRadioButton;
class TMerlowEdit;

// The NLU key's detail form: the key links to a PLU (the link value is the
// PLU code) or to a WLU (WLU number x 10,000,000,000 + the NLU number); the
// keyboard program's row of the key tells which (key code 511 or 767), and
// is written back when the user changes the kind of link.
class TfrmEcrPrgSam1000NLU : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000NLU(QWidget *AOwner);
    ~TfrmEcrPrgSam1000NLU() override;

    QRadioButton *btnPLU, *btnWLU;
    QLabel *lblPLUWLU, *lblDesc1;
    TMerlowEdit *edtPLUWLU;

    // Reads the kind of link from the keyboard and shows the link; the row
    // is not put into edit state.
    void FormActivate() override;
    // The kind of link changed: the link value converted between the kinds.
    void btnPLUClick();
    // The typed number's descriptor, or "PLU/WLU Number not found".
    void edtPLUWLUKeyUp();
    // The typed number stored as the link value; false, with a message and
    // the focus on the entry, when it is no number or one whose link value
    // the send cannot write. A number the clerk left as shown keeps the
    // stored link value.
    bool edtPLUWLUExit();
    void tblToUseAfterScroll();
    void tblToUseAfterPost();
    // Refuses a WLU number of 4 characters or more and a PLU code of more
    // than 14 ("0" as a WLU makes a PLU link); stores; then, when stored,
    // the base OK.
    void btnOKClick(QObject *Sender) override;

private:
    bool pluChosen() const;
    void setKind(bool Plu);
    void showKind();
    // The keyboard row of the NLU key, when there is one.
    bool findKey(std::int64_t Nlu);
    std::int64_t nluNumber() const;
    // Link's rule for the link value, in the WLU numbers that make it.
    TTypedRule wluRule(const TTypedRule &Link) const;

    db::Table tblPLU, tblKeyboard, tblWLU;
    bool FActivating = false;
    bool FKindChanged = false;
    // The table's handlers, chained to the grid's, are set at the first activation.
    bool FHooked = false;
    db::DataSet::Event FGridAfterPost, FGridAfterScroll;
    ui::LoadedEntries FLoaded;
};

void RegisterSam1000NluForm();
