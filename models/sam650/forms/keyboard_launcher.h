#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "keyboard/key_catalogue.h"
#include "keyboard/keyboard_sheets.h"

class TPEP;

// The keyboard launchers: the key positions of the keyboard table handed
// to the keyboard-layout editor with the catalogue of every key code the
// register knows, and stored back in place. A position whose code no
// catalogue entry has shows "Unused" and keeps its code unless the user
// gives it another key; an emptied position stores 0.
class TSam650KeyboardLauncher : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    QPushButton *btnKeyboard;
    TPEP *PEP1;

    // Runs the editor (TPEP.Execute on PEP1); tests put a stand-in here.
    TKeyboardEditorRun RunEditor;

    // The whole edit run: catalogue, layout, editor, store.
    void btnKeyboardClick();

protected:
    TSam650KeyboardLauncher(QWidget *AOwner, const char *Name, const TKeyboardSheets &Sheets);
    ~TSam650KeyboardLauncher() override;

private:
    // The catalogue: its entries sorted by name, "Unused" (code 0) last.
    void buildCatalogue();

    TKeyboardSheets FSheets;
    TKeyCatalogue FCatalogue;
};

// SAM650 and 655 firmware: 14 columns by 7 rows.
class TfrmEcrPrgSam650Keyboard : public TSam650KeyboardLauncher {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Keyboard(QWidget *AOwner = nullptr);
};

// 650R firmware: 13 columns by 6 rows.
class TfrmEcrPrgSam650RKeyboard : public TSam650KeyboardLauncher {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650RKeyboard(QWidget *AOwner = nullptr);
};
