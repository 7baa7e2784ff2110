#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/forms/stored_list_form.h"
#include "platform/ui/form.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class tActn;
class tEcr;
class tMachine;
class tScrpt;
class tScrptFile;

// "Script List": the scripts of one model; adds, edits, duplicates, deletes,
// prints and (mode 0) selects them.
class TfmScrptSelct : public TStoredListForm {
    Q_OBJECT
public:
    TfmScrptSelct(int Mode, tEcr &Ecr, tMachine &Machine, tScrptFile &File);
    ~TfmScrptSelct() override;

    QListWidget *ScrptList;
    QPushButton *btnAddScrpt, *btnDeleteScrpt, *btnSelect, *btnEdit, *btnDup, *btnListing, *btnHelp, *Button1;

    void btnAddScrptClick();
    // Maintains Script until it is stored as a new script or the user cancels.
    void AddScrpt(tScrpt &Script);
    void btnDeleteScrptClick();
    void btnEditClick();
    void btnSelectClick();
    void btnDupClick();
    void btnListingClick();
    void Button1Click();

    // The script chosen with Select (a copy), or nil.
    std::unique_ptr<tScrpt> Result;

private:
    std::unique_ptr<TObject> findObject(const std::string &Id) override;
    bool maintain(TObject &Object) override;
    std::string &idOf(TObject &Object) override;
    void addObject(TObject &Object) override;

    tEcr &FEcr;
    tMachine &FMachine;
};

// "Script Maintenance": the id and the ordered actions of one script, edited
// in place on Accept.
class TfrmScrptMaint : public ui::Form {
    Q_OBJECT
public:
    TfrmScrptMaint(tScrpt &Script, tMachine &Machine);
    ~TfrmScrptMaint() override;

    QLineEdit *edScrptId;
    QLineEdit *edEcrType;
    QListWidget *lbActns;
    QPushButton *btnAdd, *btnEdtActn, *btnDel, *btnAcpt, *btnCncl, *btnHelp;
    QToolButton *UpDown1Up, *UpDown1Down;

    void btnAddClick();
    void btnEdtActnClick();
    void btnDelClick();
    // Up: exchanges the selected line with the one above; else with the one below.
    void UpDown1Click(bool Up);
    void btnAcptClick();
    // The actions of the lines, in order.
    const std::vector<std::unique_ptr<tActn>> &LineActions() const { return FActions; }

private:
    void insertLine(int Row, std::unique_ptr<tActn> Actn);

    tScrpt &FScript;
    tMachine &FMachine;
    std::unique_ptr<tEcr> FEcr;
    std::vector<std::string> FIds;
    std::vector<std::unique_ptr<tActn>> FActions;
};
