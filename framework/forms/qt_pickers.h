#pragma once

#include "framework/pickers.h"

class QDialog;

// Makes a pick window a child of the pick owner, when one is set, before it
// is shown.
void OpenOverPickOwner(QDialog &Form);

// The pick windows of the framework behind the data side's picker interface:
// the model pick (TfmEcrGet), the program and report selectors
// (TfmEcrPrgSlct, TfmEcrRptSlct), the program-ID form (TfmEcrPrgOpts),
// "Machine Maintenance" (TfmMachineMaint) and "Machine List" (TfmMachSelct),
// each shown modally. RegisterFrameworkForms installs one.
class TQtPickers : public TPickers {
public:
    bool PickModel(const std::string &Caption, const std::vector<std::string> &Names,
                   const std::function<void(int Index)> &OnClick) override;
    bool PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen) override;
    bool PickPrograms(int Mode, const std::vector<std::string> &Names, std::vector<std::string> &Chosen) override;
    bool PickReport(const std::vector<std::string> &Names, std::string &Chosen) override;
    void EditProgramIds(tEcr &Ecr, const std::string &DefaultId) override;
    bool MaintainMachine(tMachine &Machine, int Mode, const std::vector<std::string> &IdsInUse) override;
    tMachine *PickMachine(tMachineFile &File, int Mode) override;
};
