#pragma once

#include <memory>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"

class QListWidget;
class QPushButton;
class TFunctionKey;
class TObject;

// The SAM6500 function-key catalogue as key components, in catalogue order:
// the 66 programmable keys, each opening its option form on the key's row of
// the function-key table, and the 14 keys only the keyboard places.
// VII: the firmware from V2.05 on, whose charge keys have a form of their own.
class TdmEcrPrgSam6500FnctKys {
public:
    explicit TdmEcrPrgSam6500FnctKys(bool VII = false);
    ~TdmEcrPrgSam6500FnctKys();

    const std::vector<std::unique_ptr<TFunctionKey>> &Keys() const { return FKeys; }

    // Handed over by the list form before every dispatch.
    TFrmEcrPrgMnt *KeyForm = nullptr;
    // The key's option form, modal, on the key's row (positioned by key
    // number); the No Sale and Check Number forms get the program object.
    // "Unsupported Option" for a key without a form. A row the form left
    // in edit state is posted afterwards.
    void FunctionKey1Maintain(TObject *Sender);

private:
    std::vector<std::unique_ptr<TFunctionKey>> FKeys;
    bool FVII;
};

// "Function Keys": the programmable keys by title; Maintain (or a double
// click) opens the chosen key's option form.
class tfrmEcrPrgSam6500FnctKys : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit tfrmEcrPrgSam6500FnctKys(QWidget *AOwner = nullptr);
    ~tfrmEcrPrgSam6500FnctKys() override;

    QListWidget *lbxFctnKeys;
    QPushButton *btnMaintain;

    void btnMaintainClick();

protected:
    tfrmEcrPrgSam6500FnctKys(QWidget *AOwner, const char *Name, bool VII);

private:
    std::unique_ptr<TdmEcrPrgSam6500FnctKys> FModule;
    std::vector<TFunctionKey *> FListed;
};

class tfrmEcrPrgSam6500FnctKysVII : public tfrmEcrPrgSam6500FnctKys {
    Q_OBJECT
public:
    explicit tfrmEcrPrgSam6500FnctKysVII(QWidget *AOwner = nullptr);
};
