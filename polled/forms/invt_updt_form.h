#pragma once

#include <memory>
#include <string>

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TdmInvtUpdate;
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

// The inventory file named in the settings ("File Name" of section
// "KorvelInvtUpdate"); when none is on record, the "Change File Name" prompt
// asks first. "NO FILE ON RECORD" when the prompt was left without a name.
std::string GetInvtFile();
// Shows the "Change File Name" prompt, which stores the new name.
void ChangeInvtFile();

// "Korvel Interface To Brisco Inventory": the output file, "Select Poll"
// and "Change File". Shown modeless; frees itself when closed.
class TfrmInvtUpdt : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmInvtUpdt(QWidget *Owner = nullptr);

    QLineEdit *edtOutFile;
    QPushButton *btnOutput, *Button1;
    // False when opening found no file on record (the window closes at once).
    bool HasFile() const;

    void btnOutputClick();
    void Button1Click();
};

// "Select Poll": the polls still to post to the file. "OK" posts the current
// one, "Update All" tries each listed poll once and lists those that failed.
class TfrmSelectPoll : public ui::Form {
    Q_OBJECT
public:
    TfrmSelectPoll(const std::string &FileName, QWidget *Owner = nullptr);
    ~TfrmSelectPoll() override;

    QLabel *lblFile;
    ui::DataSource *dtsUpdatable;
    ui::DBGrid *grdPolls;
    QPushButton *btnOk, *Button1, *btnCancel;
    TdmInvtUpdate &Data() { return *FData; }

    void btnOkClick();
    void Button1Click();

private:
    std::string FFileName;
    std::unique_ptr<TdmInvtUpdate> FData;
};

// Shows the inventory interface window modeless (the shell's Exports command).
void ShowInventoryUpdate(QWidget *Owner = nullptr);
