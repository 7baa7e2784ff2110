#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/object.h"
#include "platform/ui/form.h"

class QListWidget;
class tActn;
class tEcr;

// "Select Action": one line per action class, the title of an action of it
// made for the model object (lbActn). A click runs that action's Choose; when
// it answers true a copy made for the machine goes into the caller's
// variable and the dialog closes with OK, else it closes with Cancel and the
// variable stays empty.
class TfmActnSelect : public ui::Form {
    Q_OBJECT
public:
    TfmActnSelect(tEcr &Ecr, std::string MachineId, const std::vector<TClass> &Classes, std::unique_ptr<tActn> &Actn);
    ~TfmActnSelect() override;

    QListWidget *lbActn;

    void lbActnClick(int Row);

private:
    tEcr &FEcr;
    std::string FMachineId;
    std::unique_ptr<tActn> &FActn;
    std::vector<std::unique_ptr<tActn>> FListed;
};
