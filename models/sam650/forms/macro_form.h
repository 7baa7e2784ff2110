#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class QLabel;
namespace ui {
class DBEdit;
}

// The names of the macro key codes (the code is the name's index): 188 of
// them before firmware 5.6, 192 from 5.6 on (Newer).
std::vector<std::string> Sam650MacroKeyNames(bool Newer);

// One macro: its fifty steps shown ten at a time, each as its code and its
// key name, which always agree. A step whose code has no name shows neither
// and keeps its code until the user chooses a key for it. Activation shows
// the first page of the row's steps; a step the clerk changed stays as he
// comes back to the form.
class TfrmEcrPrgSam650Macro : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Macro(QWidget *AOwner = nullptr);

    ui::DBEdit *edtNumber;
    QComboBox *cbxDisplay;
    QLabel *Labels[10];
    QComboBox *cbxNum[10], *cbxStr[10];

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // Stores the steps and shows the page of steps (0: 1 to 10).
    void ShowPage(int Page);

protected:
    // The form over the key names Names (the code is the name's index).
    TfrmEcrPrgSam650Macro(QWidget *AOwner, const char *Name, const std::string &Caption,
                          const std::vector<std::string> &Names);

private:
    void loadPage();
    void storeSteps();
    void choose(int Row, int Code);

    std::array<int, 50> FSteps{};
    // The steps as the row stores them.
    ui::LoadedEntries FLoaded;
    int FPage = 0;
    bool FLoading = false;
};

class TfrmEcrPrgSam650Macro56 : public TfrmEcrPrgSam650Macro {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Macro56(QWidget *AOwner = nullptr);
};
