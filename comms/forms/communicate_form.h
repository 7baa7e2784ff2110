#pragma once

#include <cstdint>

#include "comms/communicate.h"
#include "platform/core/waits.h"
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
    QWidget *DialogOwner() override { return this; }
    int CancelOwnDialogs() override;

    QPlainTextEdit *mmoProgress;
    // What the session waits for, apart from its progress lines.
    QLabel *lblWaiting;
    QPushButton *btnCancel;
    QPushButton *btnCancelAll;
    QPushButton *btPrint;
    QLabel *ApdStatusLight[6];

private:
    void showLines();
    void place();
    // TXD and RXD light while bytes went that way since the last refresh,
    // ERROR while a line error came; CTS, DSR and DCD show the line.
    void refreshLights();

    TCommunicate &FLogic;
    // A display cadence, not a wait: tests do not shrink it.
    plat::Timer FLightTimer;
    const serial::ComPort *FSeenPort = nullptr;
    std::uint64_t FSeenSent = 0;
    std::uint64_t FSeenReceived = 0;
    std::int32_t FSeenErrors = 0;
};
