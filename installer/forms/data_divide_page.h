#pragma once

#include "installer/forms/install_page.h"

class QLabel;
class QListWidget;
class TSetupSteps;

// The data-division page: "Next >" divides the data of an older
// installation into one folder per maker, then the wizard goes on; a
// division refused because a table is in use keeps the page. The division
// runs at most once: coming back to the page, "Next >" only goes on.
class TDataDivide : public TBaseInstallForm {
    Q_OBJECT
public:
    explicit TDataDivide(TSetupSteps &setup);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QListWidget *ListBox2;

    // The division (the click of "Next >").
    void BDE();

protected:
    void ProceedBtnClick() override { BDE(); }

private:
    TSetupSteps &setup_;
    bool done_ = false;
};
