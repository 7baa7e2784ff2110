#pragma once

#include <functional>
#include <string>

#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TMerlowEdit;

// The editor of a dialing device: its comm port and the modem's Init and
// Dial commands. The device is picked from the configured ones (or a new
// name typed); its port is typed ("COM2") or chosen through the port
// chooser (btnPort); Cancel changes nothing.
class TfmDialingDevice : public ui::Form {
    Q_OBJECT

public:
    explicit TfmDialingDevice(QWidget *Owner = nullptr);

    QComboBox *cbxDevice;
    QLineEdit *edtPort;
    QPushButton *btnPort;
    QLineEdit *edtInit;
    QLineEdit *edtDial;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    // Stores the device's settings; false (with a message) when the name or port is missing.
    bool Save();
    // Chooses the port among the serial devices and comm ports.
    void btnPortClick();

private:
    void load(const std::string &Device);
};

// The text file of the retry settings that OK writes in the data directory
// (nothing reads it back).
inline constexpr const char *kHistoryTextFile = "History.txt";

// "Communications Setup": the queue's retry settings and the dialing
// devices' properties. Frees itself when closed.
class TfmCommSetup : public ui::Form {
    Q_OBJECT

public:
    explicit TfmCommSetup(QWidget *Owner = nullptr);

    void btnAcceptClick();
    void btnModemSetupClick();

    TMerlowEdit *edtInitRetry;
    TMerlowEdit *edtDefRetry;
    TMerlowEdit *edtTime;
    QPushButton *btnModemSetup;
    QPushButton *btnAccept;
    QPushButton *btnCancel;
};

// The operations of the Communications Menu's buttons, from the action dispatcher.
struct TCommMenuOps {
    std::function<void()> PromptedPoll, PollAScript, PollASchedule, SaveAPrg, SaveSelectedPrgs, SaveAllPrg,
        SendAPrg, SendSelectedPrgs, SendAllPrg;
};

// "Communications Menu": nine buttons, each its dispatcher operation; Alt+X closes it.
class TfrmCommMenu : public ui::Form {
    Q_OBJECT

public:
    TfrmCommMenu(QWidget *Owner, TCommMenuOps Ops);

private:
    TCommMenuOps FOps;
};
