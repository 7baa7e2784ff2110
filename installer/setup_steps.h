#pragma once

class TDivideProgress;

// The system's own work around the install copy, the same for the wizard and
// for `tillsetup install`: the data division before anything is copied, and
// the handler that runs once the install objects are in place.
class TSetupSteps {
public:
    // The data division; false when it was refused (a table in use): then
    // nothing was done and the install must not go on.
    bool DivideData(TDivideProgress *progress = nullptr);
    // OnAfterInstallObjects: ChangeBDE, which leaves the aliases alone when
    // the division failed.
    void AfterInstallObjects();

    bool DivisionFailed() const { return divisionFailed_; }

private:
    bool divisionFailed_ = false;
};
