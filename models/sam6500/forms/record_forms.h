#pragma once

#include <QPointer>

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_dtl_decl.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTimeEdit;
namespace ui {
class DBComboBox;
class DBEdit;
} // namespace ui

// "Group": a group's fields; on leaving a device edit the first kitchen
// printer or video device the clerk changed above 16 is set to 16 ("Max
// Value is 16"); a device stored above it and left as it was stays.
class TfrmEcrPrgSam6500Group : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500Group(QWidget *AOwner = nullptr);
    void Validate();
};

// "Cashiers": a cashier's fields, "Enabled" the inverse of "Disabled". OK
// and entering a link group refuse link groups the clerk changed that leave
// a gap ("You must enter Group Links in order"), the focus going back to the
// group above the gap; a drawer the clerk changed outside 0-3 becomes 0
// ("Valid Values are 0-3"). Values stored so and left as they were stay.
class TfrmEcrPrgSam6500Cshr : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500Cshr(QWidget *AOwner = nullptr);

    QCheckBox *chkEnabled;

    void FormActivate() override;
    // The link-group walk: false (after the message) at a gap.
    bool Click();
    void btnOKClick(QObject *Sender) override;
    void Validate();

private:
    // The edit of link group N (1 to 20).
    QWidget *linkGroup(int N) const;

    ui::LoadedEntries FLoaded;
    // The link group the last refusal put the focus on, not entered since.
    QPointer<QWidget> FRefusedAt;
};

// "String Reports": the mode and report number of the mode picked in
// lbxModeNum; a report number the clerk changed above 1000 or below 0
// becomes 0.
class TfrmEcrPrgSam6500StrRpt : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500StrRpt(QWidget *AOwner = nullptr);

    QListWidget *lbxModeNum;
    ui::DBComboBox *cbxMode;
    ui::DBEdit *edtReport;

    void lbxModeNumClick();
    void Validate();
};

// "NLU": the PLU code of each of the 130 NLU keys, on three pages.
class TfrmEcrPrgSam6500NLU : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500NLU(QWidget *AOwner = nullptr);
    QTabWidget *Notebook;
};

// "Time Schedule": the 48 string and 40 macro entries; the number and time
// of the entry picked in lbxList, the time set through the picker edtTime2.
class TfrmEcrPrgSam6500TimSched : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500TimSched(QWidget *AOwner = nullptr);

    QListWidget *lbxList;
    ui::DBEdit *edtNum, *edtTime;
    QTimeEdit *edtTime2;

    void FormActivate() override;
    void lbxListClick();
    void edtNumExit();
    void edtTime2Change();

private:
    bool FActivated = false;
};

// Registers the record and schedule forms under their class names.
void RegisterSam6500RecordForms();
// The 254 key names a macro step offers, in the lists' order.
const std::vector<std::string> &MacroKeyNames();
