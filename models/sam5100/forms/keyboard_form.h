#pragma once

#include <memory>

#include "framework/forms/prg_mnt_ctrl.h"

class QLabel;
class QPushButton;
class TFunctionKey;
class TPEP;
namespace ui {
class RadioGroup;
}

// The keyboard overlay: the paper chosen in rgSize and the keyboard-layout
// editor opened on the program's 160 key records, 16 columns by 10 rows,
// on one Legal sheet or split over two Letter sheets. The layout is stored
// back when the editor closes; nothing of it is sent to the register.
class TfrmEcrPrgSam5100Keyboard : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100Keyboard(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam5100Keyboard() override;

    ui::RadioGroup *rgSize;
    QWidget *Panel1;
    QPushButton *Button1;
    QLabel *Label1;
    TPEP *PEP1;
    // The only function of the catalogue.
    std::unique_ptr<TFunctionKey> MyKey;

    // Loads the keys, runs the editor and stores every key back.
    void Button1Click();
    // Both only close the form: the editor's closing stored the layout.
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;
};
