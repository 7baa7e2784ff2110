#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/prg_mnt_grd.h"

class QCheckBox;

// The clerk grid: clerks come in whole from the register, so the grid
// neither adds nor deletes rows and the clerk number is not edited.
class TfrmEcrPrgSam650ClrkGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650ClrkGrd(QWidget *AOwner = nullptr);

    // The navigator without Insert and Delete; the first column read-only;
    // a row inserted anyway is cancelled and the grid goes to the first row.
    void FormActivate() override;
};

// The group grid: at most 99 groups, a new group numbered after the last.
class TfrmEcrPrgSam650GrpGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650GrpGrd(QWidget *AOwner = nullptr);

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
};

// The clerk detail: number, descriptor, secret code and drawer.
class TfrmEcrPrgSam650Clerk : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Clerk(QWidget *AOwner = nullptr);
};

// The group detail: kitchen video group and colour 0-8, and on the 16-byte
// group class the age verification 0-5, each corrected when left.
class TfrmEcrPrgSam650Grp : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Grp(QWidget *AOwner = nullptr);

    void FormActivate() override;
    // The range checks, first failure only.
    void Validate();

protected:
    // The group detail of another record with the same three edits.
    TfrmEcrPrgSam650Grp(QWidget *AOwner, const char *Name, std::span<const TDtlControl> Controls);
    // Whether the group record holds the age verification.
    virtual bool ageShown() const;
};

// The stock detail: the description of the PLU with the stock row's code,
// and a total of at most 9,999.99.
class TfrmEcrPrgSam650Stk : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Stk(QWidget *AOwner = nullptr);

    QLabel *lblDescription;

    void FormActivate() override;
    // "Max Value is 9999.99" and 9,999.99 for a total above it.
    void Validate();
    void btnOKClick(QObject *Sender) override;

protected:
    // The stock detail of a family whose PLU program is of class PluClass.
    TfrmEcrPrgSam650Stk(QWidget *AOwner, const char *Name, const char *PluClass);

private:
    // Shows the description of the PLU whose code is Code (none when no PLU has it).
    void showDescription(const std::string &Code);

    const char *FPluClass;
};

// Which registers an inline broadcast goes to; register 1 always does.
class TfrmEcrPrgSam650InlineBroadcast : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650InlineBroadcast(QWidget *AOwner = nullptr);

    QCheckBox *chkRegister1;
};
