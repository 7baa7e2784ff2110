#pragma once

#include <string>
#include <vector>

#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class tMachine;

// "Machine Maintenance": one machine's model, program set, connection, store
// and machine numbers and contact data.
//
// Construction runs the model pick when the machine has no model yet and
// raises EUserAbort ("User Abort") when the user chose none. Changing the
// Program ID moves every program of the model to that program set at once;
// "&Cancel" (or any close without saving) gives the programs back the sets
// they had. "&Save" checks, in this order, each failure naming the entry and
// keeping the form open: a Machine ID already in use (IdsInUse, compared
// without case; in edit mode only when the text differs from the machine's
// id), an empty Machine ID, Program ID, Comm Port, and no baud rate. Then
// every field goes into the machine (numbers from decimal text, raising the
// standard conversion error, Currency 0 to 255) and the form closes with OK.
class TfmMachineMaint : public ui::Form {
    Q_OBJECT
public:
    // Mode 1: a new machine; 0: edit.
    TfmMachineMaint(tMachine &Machine, int Mode);

    // The machine ids in use; the caller fills it.
    std::vector<std::string> IdsInUse;

    QLineEdit *edtManufacturer, *edtModel, *edtROMVersion, *edtProgramID, *edtStoreNumber, *edtMachineNumber;
    QLineEdit *EdtComPort, *edtSwitchNumber, *edtDialStr;
    QComboBox *cbBaudRate, *cbSwtchTyp;
    QLineEdit *edtMachineID, *edtAddress, *edtContact1, *edtContact2, *edtCity, *edtState;
    QLineEdit *mskZip, *mskPhone, *mskFax, *edtCurrency;
    QPushButton *btnSave, *btnCancel, *btnEditECR, *btnPrint, *btnHelp;

    void btnSaveClick();
    void btnCancelClick();
    void btnEditECRClick();
    void EdtComPortClick();
    void edtProgramIDChange();

protected:
    void FormShow() override;
    void FormClose(ui::CloseAction &Action) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void build();
    void load();
    // Shows a failed check's message and focuses its control; false.
    bool refuse(const char *Message, bool Error, QWidget *Control);
    void restoreProgramSets();

    tMachine &FMachine;
    int FMode;
    bool FLoading = false;
    std::vector<std::string> FProgramSets;
};
