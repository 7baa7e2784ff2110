#pragma once

#include "platform/ui/form.h"

class QPushButton;
namespace ui {
class RadioGroup;
}

// "Fill blanks option": which defaults a PLU grid's Fill Blanks uses. The
// radio group rgOpts " Fill Options " offers 0 "Register Defaults" (chosen at
// first) and 1 "User Defined Defaults"; "OK" closes it with OK. The caller
// shows it modally and reads rgOpts.
class TEcrPrgSam1000PLUFillerOpt : public ui::Form {
    Q_OBJECT
public:
    explicit TEcrPrgSam1000PLUFillerOpt(QWidget *AOwner = nullptr);

    ui::RadioGroup *rgOpts;
    QPushButton *btnOK;
};
