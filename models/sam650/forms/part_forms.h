#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "platform/db/table.h"
#include "platform/ui/loaded_entries.h"

class QDateEdit;
class QLabel;
class QTimeEdit;
namespace ui {
class DBEdit;
class RadioGroup;
}

// The forms of the parts of the Date/Time & Misc program.

// One tare weight, at most 9.999.
class TfmEcrPrgSam650Tare : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfmEcrPrgSam650Tare(QWidget *AOwner = nullptr);
    void Validate();
};

// One age of the age verification.
class TfmEcrPrgSam650AgeVerif : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfmEcrPrgSam650AgeVerif(QWidget *AOwner = nullptr);
};

// One NLU key: its PLU code and the description of that PLU.
class TfrmEcrPrgSam650NLU : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650NLU(QWidget *AOwner = nullptr);

    QLabel *lblDesc1;
    void FormActivate() override;

private:
    void showDescription(double Code);
    db::Table tblPLU;
};

// One PLU look-up group: eight PLU codes with their descriptions. A code
// the PLU table lacks shows "Invalid PLU" and stays as stored.
class TfrmEcrPrgSam650PLULookup : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    static constexpr int kCodes = 8;

    explicit TfrmEcrPrgSam650PLULookup(QWidget *AOwner = nullptr);

    ui::DBEdit *edtCode[kCodes];
    QLabel *lblDesc[kCodes];
    void FormActivate() override;
    // The descriptions of the eight codes as typed; false when a code
    // names no PLU.
    bool ShowDescriptions();

protected:
    // The look-up form of a family whose PLU program is of class PluClass.
    TfrmEcrPrgSam650PLULookup(QWidget *AOwner, const char *Name, const char *PluClass);
    // Leaving the code edit Index (0-based): its description.
    virtual void CodeExit(int Index);
    // The description of code Index as typed; false when it names no PLU.
    bool ShowDescription(int Index);

private:
    db::Table tblPLU;
    const char *FPluClass;
};

// Drawer limit, schedule, training password and check change.
class TfrmEcrPrgSam650Misc : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Misc(QWidget *AOwner = nullptr);

    QTimeEdit *dtpSchedule;
    void FormActivate() override;
    // The schedule when the clerk changed it, then the base OK.
    void btnOKClick(QObject *Sender) override;
    // Drawer limit, then check change, at most 999999.99 where the clerk
    // changed them.
    void Validate();

private:
    ui::LoadedEntries FLoaded;
};

// The register's date and time: the computer's clock or the stored ones.
class TfrmEcrPrgSam650DateTime : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650DateTime(QWidget *AOwner = nullptr);

    QDateEdit *dtpCompDate, *dtpDate;
    QTimeEdit *dtpCompTime, *dtpTime;
    ui::RadioGroup *rgSend;
    void FormActivate() override;
    // The date, time and choice the clerk changed, then the base OK.
    void btnOKClick(QObject *Sender) override;

private:
    ui::LoadedEntries FLoaded;
};

// The part listings.
class TFrmEcrPrgSam650NLUQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650NLUQr();
};
class TFrmEcrPrgSam650TareWeightQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650TareWeightQr();
};
class TFrmEcrPrgSam650AgeVerifQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650AgeVerifQr();
};
class TFrmEcrPrgSam650PLULookupQr : public TFrmEcrPrgMntGrdQr {
public:
    explicit TFrmEcrPrgSam650PLULookupQr(const std::string &Title = "PLU Lookup");
};
// Each macro's number, its key names and its fifty codes under "Key Code#".
class TFrmEcrPrgSam650MacroQr : public TFrmEcrPrgMntGrdQr {
public:
    explicit TFrmEcrPrgSam650MacroQr(const std::string &Title = "");
};
class TFrmEcrPrgSam650FnclDescQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650FnclDescQr();
};
class TFrmEcrPrgSam650CshrDescQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650CshrDescQr();
};
