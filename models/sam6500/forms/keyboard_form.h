#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "keyboard/key_catalogue.h"
#include "keyboard/keyboard_sheets.h"

class TPEP;
namespace ui {
class RadioGroup;
}

// "Keyboard Overlay": "Keyboard" hands the key positions of the keyboard
// table, with the catalogue of every SAM6500 key function (named keys,
// macros 1-40, numerics, NLU 1-130, sorted by title), to the keyboard-layout
// editor and stores the edited layout back. A 90-key layout opens as 15 rows
// of 6 keys; a 160-key one as 16 rows of 10 on Legal paper or as 11 and 5
// rows of 10 on Letter. A position whose code no catalogue entry has keeps
// its code unless the user gives it another key; a picture the user removed
// is cleared.
class TFrmEcrPrgSam6500Keyboard : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam6500Keyboard(QWidget *AOwner = nullptr);
    ~TFrmEcrPrgSam6500Keyboard() override;

    ui::RadioGroup *rgSize;
    QPushButton *btn6500;
    TPEP *PEP1;

    // Runs the editor (TPEP.Execute on PEP1); tests put a stand-in here.
    TKeyboardEditorRun RunEditor;

    void btn6500Click();
    void btnOKClick(QObject *Sender) override;
};

// The catalogue's keys sorted by title.
TKeyCatalogue Sam6500KeyboardCatalogue();
