#pragma once

#include <string>
#include <vector>

#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QPushButton;

// "Report Selection": the sorted report names in lbRptSlct, lblRptSlct
// "Select a report  or cancel" and btnCancel "Cancel". A click on a line
// chooses that report and closes the window with OK.
class TfmEcrRptSlct : public ui::Form {
    Q_OBJECT
public:
    explicit TfmEcrRptSlct(const std::vector<std::string> &Names);

    QListWidget *lbRptSlct;
    QLabel *lblRptSlct;
    QPushButton *btnCancel;

    const std::string &Chosen() const { return FChosen; }

    void lbRptSlctClick(int Row);
    void btnCancelClick();

private:
    std::string FChosen;
};
