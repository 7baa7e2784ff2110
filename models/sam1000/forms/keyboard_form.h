#pragma once

#include <array>

#include "framework/forms/prg_mnt_ctrl.h"
#include "keyboard/keyboard_sheets.h"

class QLabel;
class TPEP;
namespace ui {
class RadioGroup;
}

// "Keyboard Overlay": each level button hands that level's 169 key positions,
// with the catalogue of every key the register can place (function keys, the
// machine's PLUs and WLUs, the two NLU kinds and "Not Used", sorted by
// title), to the keyboard-layout editor and stores the level back when the
// editor closes. A key standing for a PLU or a WLU becomes an NLU key whose
// NLU row, at the key's position, carries the PLU number or the WLU number
// x 10^10 + the position. A position whose code or NLU link no catalogue
// entry matches opens as "Not Used" and keeps its code unless the user gives
// it another key.
class TFrmEcrPrgSam1000Keyboard : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam1000Keyboard(QWidget *AOwner = nullptr);
    ~TFrmEcrPrgSam1000Keyboard() override;

    static constexpr int kLevels = 5;
    static constexpr int kKeys = 169;

    ui::RadioGroup *rgSize;
    QWidget *Panel1;
    std::array<QPushButton *, kLevels> btnLevel;   // "btnLevel1" to "btnLevel5"
    QLabel *lblNLUMessage;
    TPEP *PEP1;

    // Runs the editor (TPEP.Execute on PEP1); tests put a stand-in here.
    TKeyboardEditorRun RunEditor;

    // Edits the level of the pressed button; any other sender edits level 1.
    void btnLevel1Click(QObject *Sender);
    // Only closes the form: the levels were stored when the editor closed.
    void btnOKClick(QObject *Sender) override;
};
