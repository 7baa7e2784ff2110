#pragma once

#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "models/sam650/forms/option_lists.h"
#include "platform/ui/loaded_entries.h"

// "Comm Options Port": a communication port's settings as lists whose item
// index is the stored value, and the feeding-line counts with their limits.
// The 4.3 form adds the retry count and two device functions.
class TfrmEcrPrgSam650ComOptPort : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650ComOptPort(QWidget *AOwner = nullptr);

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // The first field over its limit (or, on the 4.3 form, below 0) is set to it.
    void Validate();

protected:
    TfrmEcrPrgSam650ComOptPort(QWidget *AOwner, const char *Name, bool Port43);

private:
    bool FPort43;
    std::vector<TOptionList> FLists;
    ui::LoadedEntries FLoaded;
};

class TfrmEcrPrgSam650ComOptPort43 : public TfrmEcrPrgSam650ComOptPort {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650ComOptPort43(QWidget *AOwner = nullptr);
};
