#pragma once

#include <string>
#include <vector>

#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QPushButton;

// The program selector over the sorted program names of a mode (0 send, 1
// save, 2 maintain): lbPrgSlct, lblPrgSlct "Select a program or cancel",
// Accept "Accept" and btnCancel "Cancel".
//
// One pick (caption "Program Selector", Accept hidden): a click on a line
// chooses it and closes the window with OK. Several picks (caption "Programs
// To Send", "Programs To Save" or "Programs To Maintain"): clicks only select
// lines; Accept closes with OK and the selected lines from top to bottom
// (nothing at all while the list is empty).
class TfmEcrPrgSlct : public ui::Form {
    Q_OBJECT
public:
    TfmEcrPrgSlct(int Mode, const std::vector<std::string> &Names, bool Several);

    QListWidget *lbPrgSlct;
    QLabel *lblPrgSlct;
    QPushButton *Accept, *btnCancel;

    // The chosen program (one pick) or programs (several picks).
    const std::vector<std::string> &Chosen() const { return FChosen; }

    void lbPrgSlctClick(int Row);
    void AcceptClick();
    void btnCancelClick();

private:
    bool FSeveral;
    std::vector<std::string> FChosen;
};
