#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comms/communicate.h"
#include "platform/core/waits.h"
#include "platform/ui/form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The Communicate window on screen: the session's progress lines, its
// buttons and status lights. The logic (TCommunicate) makes it through the
// view factory and owns it; it has no close button, and while its poll runs
// it goes only with its session or the program's end (Escape and every close
// of the user's do nothing; Cancel and Cancel All stop the poll). Brought
// forward by the poll, it takes the keyboard from no modal window or box
// (ui::Form BringForward). A failed poll the user watches leaves it on
// screen on its own, with a Close button.
class TfrmCommunicate : public ui::Form, public TCommunicateView {
    Q_OBJECT

public:
    explicit TfrmCommunicate(TCommunicate &Logic);
    ~TfrmCommunicate() override;

    void ButtonsChanged() override;
    void TakeFocus() override;
    void BringToFront() override;
    QWidget *DialogOwner() override { return this; }
    const QObject *Window() const override { return this; }
    int CancelOwnDialogs() override;
    bool OutliveSession(const std::string &Reason) override;

    QPlainTextEdit *mmoProgress;
    // What the session waits for, apart from its progress lines.
    QLabel *lblWaiting;
    QPushButton *btnCancel;
    QPushButton *btnCancelAll;
    QPushButton *btPrint;
    // Shown once the window outlives its session.
    QPushButton *btnClose;
    QLabel *ApdStatusLight[6];

protected:
    void FormCloseQuery(bool &CanClose) override;

private:
    void showLines();
    const std::vector<std::string> &lines() const;
    void place();
    // TXD and RXD light while bytes went that way since the last refresh,
    // ERROR while a line error came; CTS, DSR and DCD show the line.
    void refreshLights();

    // Nil once the window outlives its session; FLines then holds its lines.
    TCommunicate *FLogic;
    std::vector<std::string> FLines;
    // A display cadence, not a wait: tests do not shrink it.
    plat::Timer FLightTimer;
    const serial::ComPort *FSeenPort = nullptr;
    std::uint64_t FSeenSent = 0;
    std::uint64_t FSeenReceived = 0;
    std::int32_t FSeenErrors = 0;
};
