#pragma once

#include <memory>
#include <string>

#include "framework/form_registry.h"
#include "framework/forms/qt_pickers.h"
#include "platform/ui/form.h"

class QPushButton;
class QSpinBox;
class tEcrFnct;
namespace ui {
class RadioGroup;
}

// "Report Options": the base of the forms that edit a report's (or a
// program's) options. The options stand in the panel pnlMain, the buttons
// btnAccept "Accept", btnCancel "Cancel" and btnHelp "Help" in pnlFunctions.
// "Accept" sets the result to OK and moves the form's values into the
// options; "Cancel" leaves the options as they were. Make a form with
// CreateRptOptForm<T>, which loads the options into it (MoveOptionsToForm),
// and register a class with RegisterRptOptForm<T>.
class TfmEcrRptOpt : public ui::Form {
    Q_OBJECT
public:
    explicit TfmEcrRptOpt(tEcrFnct &AOwner, const char *Name = "fmEcrRptOpt");

    tEcrFnct &Owner() const { return FOwner; }
    QWidget *pnlMain, *pnlFunctions;
    QPushButton *btnAccept, *btnCancel, *btnHelp;

    virtual void btnAcceptClick();
    // Between the owner's options and the controls; nothing in the base.
    virtual void MoveFormToOptions();
    virtual void MoveOptionsToForm();

private:
    tEcrFnct &FOwner;
};

// The class a report or program names when it has no options (never shown).
class TfmEcrRptOptNone : public TfmEcrRptOpt {
    Q_OBJECT
public:
    using TfmEcrRptOpt::TfmEcrRptOpt;
};

// The Samsung report options: integer options 1 to 5 of the owner.
//   1 rgArea "Area to Poll": "Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)", "Monthly (X3/Z3 area)"
//   2 rgPrntAtEcr "Print tape at register": "Do NOT print a report at the
//     register", "Print a report at the register"
//   3 OvcNumFromReg "From Register", 4 OvcNumToReg "To Register" (group "Range", two digits)
//   5 rgMode "Mode": "Read Reports (X)", "Reset Reports (Z)"
class TfmEcrRptOptSam : public TfmEcrRptOpt {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam(tEcrFnct &AOwner);

    ui::RadioGroup *rgArea, *rgPrntAtEcr, *rgMode;
    QSpinBox *OvcNumFromReg, *OvcNumToReg;

    void MoveFormToOptions() override;
    void MoveOptionsToForm() override;
};

template <class T>
std::unique_ptr<T> CreateRptOptForm(tEcrFnct &AOwner)
{
    auto form = std::make_unique<T>(AOwner);
    form->MoveOptionsToForm();
    return form;
}

// Shows an options form of class T modally with the caption; true when it closed with OK.
template <class T>
bool ShowRptOptForm(tEcrFnct &AOwner, const std::string &Caption)
{
    std::unique_ptr<T> form = CreateRptOptForm<T>(AOwner);
    form->setCaption(Caption);
    OpenOverPickOwner(*form);
    return form->ShowModal() == plat::mrOk;
}

template <class T>
void RegisterRptOptForm(const std::string &Name)
{
    RegisterOptionsForm(Name, [](tEcrFnct &AOwner, const std::string &Caption) {
        return ShowRptOptForm<T>(AOwner, Caption);
    });
}
