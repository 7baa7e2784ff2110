#pragma once

#include <memory>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"

class QListWidget;
class QPushButton;
class TFunctionKey;
class TObject;

// The function-key catalogue: one key-function component per key of the
// catalogue, each opening its key's detail form on the key's row of the
// function-key table (FunctionKey1Maintain). V324: the catalogue of firmware
// 3.24 and later.
class TdmEcrPrgSam1000FunctionKeys {
public:
    explicit TdmEcrPrgSam1000FunctionKeys(bool V324);
    ~TdmEcrPrgSam1000FunctionKeys();

    const std::vector<std::unique_ptr<TFunctionKey>> &Keys() const { return FKeys; }

    // Set by the list form before a key's maintenance.
    TFrmEcrPrgMnt *KeyForm = nullptr;
    // Finds the key's row (a missing row is first made with the key's
    // defaults), then opens the key's detail form modally on it or shows why
    // the key has none. A form closed without OK leaves the row as it was.
    void FunctionKey1Maintain(TObject *Sender);

private:
    std::vector<std::unique_ptr<TFunctionKey>> FKeys;
    bool FV324;
};

// "Function Keys": the catalogue's keys by title; Maintain (or a double
// click) opens the chosen key's form.
class TfrmEcrPrgSam1000FunctionKeys : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000FunctionKeys(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam1000FunctionKeys() override;

    QListWidget *lbxFctnKeys;
    QPushButton *btnMaintain;

    void btnMaintainClick();

protected:
    TfrmEcrPrgSam1000FunctionKeys(QWidget *AOwner, const char *Name, bool V324);

private:
    std::unique_ptr<TdmEcrPrgSam1000FunctionKeys> FModule;
};

class TfrmEcrPrgSam1000FunctionKeys324 : public TfrmEcrPrgSam1000FunctionKeys {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000FunctionKeys324(QWidget *AOwner = nullptr);
};
