#pragma once

#include <memory>

#include "framework/forms/prg_mnt_ctrl.h"
#include "keyboard/key_catalogue.h"
#include "keyboard/keyboard_sheets.h"

class QLabel;
class TFunctionKey;
class TPEP;
class tEcrPrg;
namespace db {
class Table;
}
namespace ui {
class RadioGroup;
}

// The keyboard launchers: the key positions handed to the keyboard-layout
// editor with the catalogue of every key code, titled from the PLU, NLU and
// function-key tables, and stored back key by key when the editor closes. A
// position whose code no catalogue entry has keeps it unless the user gives
// the key another function; a position the editor empties stores 0.
class TSam5200KeyboardForm : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    ~TSam5200KeyboardForm() override;

    ui::RadioGroup *rgSize;
    QWidget *Panel1;
    QPushButton *Button1;
    QLabel *Label1;
    TPEP *PEP1;
    std::unique_ptr<TFunctionKey> MyKey;

    // Runs the editor: TPEP.Execute on PEP1 with the keyboard's and paper's
    // sheets, the positions numbered down the columns, landscape printing.
    // Tests put a stand-in here.
    TKeyboardEditorRun RunEditor;

    // Finds the PLU, function-key and NLU (or time/date/miscellaneous)
    // programs of the machine and opens their tables.
    void FormActivate() override;
    void Button1Click();
    // Close the tables opened at activation and the form; the keys were
    // stored when the editor closed.
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;

protected:
    TSam5200KeyboardForm(QWidget *AOwner, const char *Name, bool SixtyKeys);

private:
    struct TPosition;
    void buildCatalogue();
    std::string titleOf(int Code, const std::string &Stored);
    int catalogueIndex(int Code) const;
    int codeOf(int Index) const;
    void closeTables();

    bool FSixtyKeys;
    TKeyCatalogue FCatalogue;
    db::Table *FPlu = nullptr;
    db::Table *FKeys = nullptr;
    db::Table *FCodes = nullptr;  // the NLU table (160/90) or the time/date/miscellaneous table (60)
};

// The 60-key keyboard of the 5215 firmware; each code also goes into the
// time/date/miscellaneous program, which carries it to the register.
class TfrmEcrPrgSam5200Keyboard : public TSam5200KeyboardForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200Keyboard(QWidget *AOwner = nullptr);
};

// The 160-key (5200) and 90-key (5240) keyboards, chosen by the ROM label.
class TfrmEcrPrgSam5200Keyboard160 : public TSam5200KeyboardForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200Keyboard160(QWidget *AOwner = nullptr);
};
