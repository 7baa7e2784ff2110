#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "models/sam650/forms/key_patterns.h"

class QComboBox;
class QListWidget;
class TObject;
class TFunctionKey;
namespace sam650 {
struct TFunctionKeyRow;
}

// The function keys of a catalogue as key-function components: each opens
// its pattern's form on the key's row of the function-key table
// (FunctionKey1Maintain); "Not Assigned" (key 0) opens nothing. PatternOf
// names the form of each pattern: the firmware before 3.3 opens the older
// forms of patterns 7, 15 and 17, each family's later firmware its own.
class TdmEcrPrgSam650FuncKey {
public:
    TdmEcrPrgSam650FuncKey(std::span<const sam650::TFunctionKeyRow> Keys, TKeyPatternOf PatternOf);
    virtual ~TdmEcrPrgSam650FuncKey();

    const std::vector<std::unique_ptr<TFunctionKey>> &Keys() const { return FKeys; }

    // Set by the list form before a key's maintenance.
    TFrmEcrPrgMnt *KeyForm = nullptr;
    // The form of the key's pattern, shown modally on the key's row;
    // "Unsupported Option" for a pattern without a form.
    void FunctionKey1Maintain(TObject *Sender);

private:
    std::vector<std::unique_ptr<TFunctionKey>> FKeys;
    TKeyPatternOf FPatternOf;
};

// "Function Key": the catalogue's keys by title; Maintain opens the chosen
// key's form; the two look-up buttons edit the function look-ups in the
// table's last row.
class TfrmEcrPrgSam650FuncKey : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650FuncKey(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam650FuncKey() override;

    QListWidget *lbxFctnKeys;
    QPushButton *btnMaintain, *Button1, *Button2;

    void btnMaintainClick();
    // The look-up form of look-up 1 or 2.
    void LookupClick(int LookupNumber);

protected:
    // A list form on its own data module.
    TfrmEcrPrgSam650FuncKey(QWidget *AOwner, const char *Name, std::unique_ptr<TdmEcrPrgSam650FuncKey> Module);

private:
    // The key of a list line.
    TFunctionKey *keyOf(int Row) const;

    std::unique_ptr<TdmEcrPrgSam650FuncKey> FModule;
};

// The function keys of firmware 3.3 and later.
class TfrmEcrPrgSam650FuncKey33 : public TfrmEcrPrgSam650FuncKey {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650FuncKey33(QWidget *AOwner = nullptr);
};

// "Function Key Lookup": the eight keys of one function look-up, each
// stored in the table's last row as its key number + 92.
class TfrmEcrPrgSam650FuncLookup : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650FuncLookup(QWidget *AOwner = nullptr);

    QComboBox *cbx[8];
    int LookupNumber = 1;

    // Fills the lists with the keys (titles in the list form's order).
    void SetKeys(const std::vector<TFunctionKey *> &Keys);
    // The last row's look-up: each list on the key of the stored code (none
    // when no listed key has it).
    void FormShow() override;
    // Writes the chosen keys' codes; a list without a choice leaves its field.
    void btnOKClick(QObject *Sender) override;

private:
    std::vector<TFunctionKey *> FKeys;
};
