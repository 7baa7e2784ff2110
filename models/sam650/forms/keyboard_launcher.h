#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"

class TFunctionKey;
class TPEP;
class TStringList;

// The keyboard-layout editor's grid and measures (inches) for a register.
struct TSam650KeyboardGrid {
    std::uint8_t Cols, Rows;
    double KeyWidth, KeyHeight, GapX, GapY, Margin;
};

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

    // Runs the editor: TPEP.Execute on PEP1 with the grid's arguments.
    // Tests put a stand-in here.
    std::function<void(const TSam650KeyboardGrid &Grid, TStringList &Catalogue, TStringList &Layout)> RunEditor;

    // The whole edit run: catalogue, layout, editor, store.
    void btnKeyboardClick();

protected:
    TSam650KeyboardLauncher(QWidget *AOwner, const char *Name, const TSam650KeyboardGrid &Grid);
    ~TSam650KeyboardLauncher() override;

private:
    // The catalogue: its entries sorted by name, "Unused" (code 0) last.
    void buildCatalogue();

    TSam650KeyboardGrid FGrid;
    std::vector<std::unique_ptr<TFunctionKey>> FCatalogue;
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
