#pragma once

#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "platform/ui/db_edit.h"

namespace fftest {

// Derived forms of the test program, as a family would write them.

// Edits of Number, Name and Price in the client area.
template <class Base>
class TTestItemForm : public Base {
public:
    TTestItemForm(QWidget *AOwner, const char *Name) : Base(AOwner, Name)
    {
        auto *layout = new QVBoxLayout(this->ClientArea());
        edtNumber = new ui::DBEdit(this->ClientArea(), "edtNumber", nullptr, "Number");
        edtName = new ui::DBEdit(this->ClientArea(), "edtName", nullptr, "Name");
        edtPrice = new ui::DBEdit(this->ClientArea(), "edtPrice", nullptr, "Price");
        for (QWidget *w : {edtNumber, edtName, edtPrice})
            layout->addWidget(w);
    }
    ui::DBEdit *edtNumber, *edtName, *edtPrice;
};

class TFrmTestCtrl : public TTestItemForm<TFrmEcrPrgMntCtrl> {
public:
    explicit TFrmTestCtrl(QWidget *AOwner = nullptr) : TTestItemForm(AOwner, "FrmTestCtrl") {}
};

// The detail form: its OK handler refuses a row named "bad".
class TFrmTestDetail : public TTestItemForm<TFrmEcrPrgMntCtrlDtl> {
public:
    explicit TFrmTestDetail(QWidget *AOwner = nullptr) : TTestItemForm(AOwner, "FrmTestDetail") {}
    int okCalls = 0;
    void btnOKClick(QObject *Sender) override;
};

// The listing: header "Test Items", columns Number, Name, Price.
class TFrmTestItemsQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmTestItemsQr();
};

// Registers the test forms above under their class names.
void RegisterTestForms();

} // namespace fftest
