#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "keyboard/keyboard_sheets.h"

class QPushButton;
class TPEP;
namespace ui {
class RadioGroup;
}

// The launcher of the register's two keyboards (positions 1 to 49 the left
// one, 50 to 98 the right one): the positions of one keyboard handed to the
// keyboard-layout editor with the catalogue of the 200 key codes, and stored
// back in place. Each keyboard is one sheet of 7 by 7 keys, measured in
// centimetres by its key style. A position whose code no catalogue entry has
// shows "Unused" and keeps its code unless the user gives it another key; an
// emptied position stores 0. The left keyboard's style "None" opens no editor
// and writes the positions back as read.
class TfrmEcrPrgSam600Keyboard : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600Keyboard(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam600Keyboard() override;

    ui::RadioGroup *rgLeft, *rgRight;
    QPushButton *btnKeyboard, *btnKeyboardRight;
    TPEP *PEP1;

    // Runs the editor (TPEP.Execute on PEP1); tests put a stand-in here.
    TKeyboardEditorRun RunEditor;

    // The whole edit run of the keyboard of Sender (btnKeyboard or btnKeyboardRight).
    void btnKeyboardClick(QPushButton *Sender);
};
