#pragma once

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

// "Comm Options Port 1-4": one port at a time (cbPort); the line settings
// and the device are shown, not edited; every other choice is stored into
// the port's row and posted at once. Showing a port stores nothing; a value
// stored beyond a list (a byte as a receive or a restore left it) shows as
// one more item, its number, and stays until the clerk picks another. A
// retry count the clerk changed is checked and stored when left and on OK
// (one left as shown stays as stored). The device, shown only, is kept as
// stored on every firmware.
class TFrmEcrPrgSam600ComOpt : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600ComOpt(QWidget *AOwner = nullptr);

    QComboBox *cbPort, *cbBaud, *cbParity, *cbData, *cbStop, *cbDevice, *cbInitRP, *cbEndRP, *cbInitSlip,
        *cbGuest, *cbScale, *cbPrinter, *cbPole;
    QLineEdit *edtRetry;
    QCheckBox *chkPrinter;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // Shows the row of the port chosen.
    void cbPortChange();

private:
    // The row of the port chosen, put into edit; nil when it has none.
    db::Table *portRow();
    // Column := Value on the port's row, posted.
    void store(const char *Column, std::int32_t Value);
    // The retry count typed: false (with the message) when it is no whole
    // number or one the register's byte cannot hold.
    bool retryTyped(std::int32_t &Value);
    bool FShowing = false;
    // The retry time as shown: stored on leaving it and on OK once the clerk changed it.
    ui::LoadedEntries FLoaded;
};
