#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class QLabel;
namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
}

// The names of function codes 0 to 251 (V324: to 253) a macro step can hold.
std::vector<std::string> Sam1000MacroFunctionNames(bool V324);

// One macro: its fifty steps shown ten at a time, each as an operation
// (function, PLU or WLU key) and the key's number and name, which always
// agree. The steps are kept in a working copy: a step shows and keeps its
// code until the user changes its row (a code the lists lack stays as it
// was), every page shows the working copy, and OK writes it. Activation
// shows the first page of the row's steps; a step the clerk changed stays
// as he comes back to the form.
class TfrmEcrPrgSam1000Macro : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000Macro(QWidget *AOwner = nullptr);

    static constexpr int kSteps = 50, kRows = 10;
    // The code of the first PLU key and of the first WLU key.
    static constexpr int kPluBase = 511, kWluBase = 867;

    ui::DBText *lblMacroNum;
    ui::DBEdit *edtDescriptor;
    ui::DBCheckBox *chkActiveX;
    QComboBox *cbxDisplay;
    QLabel *Labels[kRows];
    QComboBox *cbxOperation[kRows], *cbxNum[kRows], *cbxStr[kRows];

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // Shows page Page (0: steps 1 to 10) from the working copy.
    void cbxDisplayChange(int Page);

protected:
    TfrmEcrPrgSam1000Macro(QWidget *AOwner, const char *Name, bool V324);

private:
    // Fills row Row's lists for Operation and selects Entry (none when outside the list).
    void fillRow(int Row, int Operation, int Entry);
    // The user changed row Row: its code into the working copy.
    void rowChanged(int Row, int Entry);
    void operationChanged(int Row, int Operation);

    std::vector<std::string> FFunctions;
    std::array<int, kSteps> FSteps{};
    // The steps as the row stores them.
    ui::LoadedEntries FLoaded;
    int FPage = 0;
    bool FLoading = false;
};

// The editor of firmware 3.24, 3.25 and 3.35, whose function list goes on to
// "NEXT DOLLAR" and "PRINT ALL".
class TfrmEcrPrgSam1000Macro324 : public TfrmEcrPrgSam1000Macro {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000Macro324(QWidget *AOwner = nullptr);
};
