#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/forms/stored_list_form.h"
#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class tSchEvent;
class tSchedFile;
class tSchedule;
namespace ui {
class RadioGroup;
}

// "Schedule List": every schedule; adds, edits, duplicates, deletes, prints
// and (mode 0) picks one with the run mode of its run.
class TfmSchedSelct : public TStoredListForm {
    Q_OBJECT
public:
    TfmSchedSelct(int Mode, tSchedFile &File);
    ~TfmSchedSelct() override;

    QListWidget *SchedList;
    QPushButton *btnSelect, *btnAdd, *btnEdit, *btnDelete, *btnDup, *btnListing, *btnHelp, *btnCancel;
    ui::RadioGroup *rgMode;
    QLineEdit *edtListTime;
    QLineEdit *edtSchedTime;

    void btnAddClick();
    void btnDeleteClick();
    void btnEditClick();
    void btnSelectClick();
    void btnDupClick();
    void btnListingClick();
    void btnCancelClick();
    // Blanks typed into a time edit read as zeros.
    void timeEditChange(QLineEdit *Edit);
    void rgModeClick();

    std::unique_ptr<tSchedule> Result;

private:
    std::unique_ptr<TObject> findObject(const std::string &Id) override;
    // The schedule's maintenance, which checks its id against the list's.
    bool maintain(TObject &Object) override;
    std::string &idOf(TObject &Object) override;
    void addObject(TObject &Object) override;
    // A schedule stored under an id not its own before (renamed, added or
    // duplicated) takes the name in the calendar's record too: a rename takes
    // the record of its old id with it, and a run of a schedule deleted
    // before under that id stops.
    void storeObject(const std::string &OldId, TObject &Object, const std::function<void()> &Write) override;
};

// "Schedule Maintenance": one schedule's id, options and events, edited in
// place on Accept.
class TfmScheduleMaint : public ui::Form {
    Q_OBJECT
public:
    TfmScheduleMaint(tSchedule &Schedule, std::vector<std::string> Ids);
    ~TfmScheduleMaint() override;

    QLineEdit *edSchId;
    QListWidget *lbSchEvents;
    QPushButton *btnAdd, *btnEdit, *btnDelete, *btnAcpt, *btnCancel, *btnHelp, *btnBrowse;
    QCheckBox *cbxAutoExport, *cbxAutoReport;
    QLineEdit *edtFileName;
    ui::RadioGroup *rgpExportFile;

    void cbxAutoExportClick();
    void btnBrowseClick();
    void edtFileNameExit();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnAcptClick();

private:
    // Puts the event among the sorted key lines; answers its row.
    int addLine(std::unique_ptr<tSchEvent> Event);

    tSchedule &FSchedule;
    std::vector<std::string> FIds;
    std::vector<std::unique_ptr<tSchEvent>> FEvents;
};

// "Scheduled Event": the machine, script and time of day of one event.
class TfmSchedEventMaint : public ui::Form {
    Q_OBJECT
public:
    explicit TfmSchedEventMaint(tSchEvent &Event);
    ~TfmSchedEventMaint() override;

    QComboBox *cbMachId;
    QComboBox *cbScrptId;
    QTimeEdit *DateTimePicker1;
    QPushButton *btnAccept, *btnCancel, *btnEdtMachs, *btnEdtScrpts, *btnHelp;

    void cbMachIdChange();
    void btnEdtMachsClick();
    void btnEdtScrptsClick();
    void btnAcceptClick();

private:
    void fillMachines();

    tSchEvent &FEvent;
};
