#pragma once

#include "comms/communicate.h"
#include "platform/ui/form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The Communicate window on screen: the session's progress lines, its
// buttons and status lights. The logic (TCommunicate) makes it through the
// view factory and owns it; it has no close button.
class TfrmCommunicate : public ui::Form, public TCommunicateView {
    Q_OBJECT

public:
    explicit TfrmCommunicate(TCommunicate &Logic);
    ~TfrmCommunicate() override;

    void ButtonsChanged() override;
    void TakeFocus() override;
    void BringToFront() override;
    int CancelOwnDialogs() override;

    QPlainTextEdit *mmoProgress;
    QPushButton *btnCancel;
    QPushButton *btnCancelAll;
    QPushButton *btPrint;
    QLabel *ApdStatusLight[6];

private:
    void showLines();
    void place();
    void refreshLights();

    TCommunicate &FLogic;
};
