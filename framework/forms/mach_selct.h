#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"

class QListWidget;
class QPushButton;
class tMachine;
class tMachineFile;

// "Machine List": pick, add, edit, duplicate, delete and list the machines
// of the machine file. MachineList holds the ids (the first one chosen).
// "&Select" (or a double click) takes a copy of the chosen machine and closes
// the dialog; Mode 1 (maintenance) disables it. "&Add Machine" and
// "D&uplicate" (a copy with an empty id) run "Machine Maintenance" on a new
// machine and store it when saved; "&Edit" rewrites the stored machine;
// "&Delete Machine" asks first and removes it; "&Print Listing" previews the
// "Machine Listing"; "&Help" opens "Setup__Machines".
class TfmMachSelct : public ui::Form {
    Q_OBJECT
public:
    TfmMachSelct(int Mode, tMachineFile &MachineFile);
    ~TfmMachSelct() override;

    QListWidget *MachineList;
    QPushButton *btnSelect, *btnEdit, *btnListing, *btnHelp, *btnDup, *btnAddMachine, *btnDeleteMachine, *btnCancel;

    // The chosen machine (a copy, now the caller's), nil when none was chosen.
    tMachine *TakeMachine();
    // The ids of the list, top to bottom.
    std::vector<std::string> Ids() const;

    void btnSelectClick();
    void btnCancelClick();
    void btnAddMachineClick();
    void btnDupClick();
    void btnEditClick();
    void btnDeleteMachineClick();
    void btnListingClick();

private:
    // The selected id; false when no line is selected.
    bool selectedId(std::string &Id) const;
    // Runs "Machine Maintenance" in mode 1 on Machine and, when saved, stores
    // it and lists its id. The user's cancelling the model pick ends it quietly.
    void addMachine(tMachine &Machine);
    void selectId(const std::string &Id);

    tMachineFile &FFile;
    std::unique_ptr<tMachine> FMachine;
};
