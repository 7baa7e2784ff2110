#pragma once

#include <QLineEdit>
#include <array>

#include "models/sam1000/forms/declared_form.h"
#include "platform/db/table.h"

class QComboBox;
class QLabel;

// The employee's detail form: besides its bound edits, six job codes and
// six pay rates picked from the "Job Code" and "Pay Rate" programs. Each
// row's two lists (number and descriptor, or number and rate) show the same
// position, which is what the employee's column stores: 0 for none, k for
// the k-th row of the program in key order.
class TfrmEcrPrgSam1000Employee : public sam1000::TFrmSam1000DeclDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000Employee(QWidget *AOwner);

    static constexpr int kRows = 6;
    std::array<QComboBox *, kRows> cbxJob{}, cbxDesc{}, cbxRCode{}, cbxRate{};

    void FormActivate() override;
    // Each row's job columns and rate columns := the positions picked (a
    // row left without a pick keeps its column); then the inherited OK.
    void btnOKClick(QObject *Sender) override;

private:
    // The positions as the row shows them.
    ui::LoadedEntries FLoaded;
};

// The groups allocated to one employee, each shown with its descriptor
// from the "Group" program, and the employee's name from "Employee".
class TfrmEcrPrgSam1000EmployeeGroup : public sam1000::TFrmSam1000DeclDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000EmployeeGroup(QWidget *AOwner);

    static constexpr int kGroups = 30;
    QLabel *lblEmployee;
    std::array<QLineEdit *, kGroups + 1> edtGroup{}, edtDesc{};   // 1 to 30

    void FormActivate() override;
    // The row's descriptor box shows the group's descriptor, or nothing.
    void edtGroupChange(int Row);
    // An empty group box becomes "0".
    void edtGroupExit(int Row);
    // The employee's name, or nothing when the Employee program lacks it.
    void edtEmployeeChange();

private:
    db::Table tblGroup, tblEmployee;
};

void RegisterSam1000EmployeeForms();
