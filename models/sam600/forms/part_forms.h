#pragma once

#include <array>
#include <cstdint>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/table.h"
#include "platform/ui/loaded_entries.h"

class QDateEdit;
class QLineEdit;
class QListWidget;
class QTimeEdit;
class tEcrPrg;
namespace ui {
class RadioGroup;
}

// The forms of the parts of the SAM600 "Date/Time & Misc" program. Each
// finds its part among the machine's programs, opens the part's table and
// moves values between plain entries and that table itself. A text that is
// no number is said and nothing is stored.

// The PLU linked to each of the 80 NLU keys, stored as it is typed.
class TFrmEcrPrgSam600NLU : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600NLU(QWidget *AOwner = nullptr);

    QListWidget *lstNLU;
    QLineEdit *edtPLUNum, *edtPLUName;

    void FormActivate() override;
    void lstNLUClick();
    void edtPLUNumKeyUp();
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;

private:
    void closeTables();
    tEcrPrg *FNluPrg = nullptr;
    db::Table *FNlu = nullptr;
    db::Table FPlu;
};

// Five numbered values, each at most a limit and as the register keeps it,
// refused as the clerk leaves one and stored by OK; Cancel stores nothing and
// checks nothing. A value the clerk left as shown is kept as stored and not
// checked.
class TSam600NumberedPartForm : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    QLineEdit *edtValue[5];

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;

    struct TLimits {
        const char *PartClass, *Column, *EditPrefix, *LabelPrefix;
        int Decimals;
        // The largest value as a count of units with Decimals decimals.
        std::int64_t MaxUnits;
        const char *Message;
    };

protected:
    TSam600NumberedPartForm(QWidget *AOwner, const char *Name, const TLimits &Limits);

private:
    // Entry's value (0 to 4) when it passes; else the message, the entry
    // focused and false.
    bool valueTyped(int Entry, plat::Currency &Value);
    // The five values when every entry the clerk changed passes; else the
    // message, the entry focused and false.
    bool values(double (&Values)[5]);
    const TLimits &FLimits;
    tEcrPrg *FPartPrg = nullptr;
    db::Table *FPart = nullptr;
    ui::LoadedEntries FLoaded;
};

// The five tare weights, at most 9.999.
class TFrmEcrPrgSam600TareWt : public TSam600NumberedPartForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600TareWt(QWidget *AOwner = nullptr);
};

// The five age limits, at most 99.
class TFrmEcrPrgSam600Age : public TSam600NumberedPartForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600Age(QWidget *AOwner = nullptr);
};

// Drawer limit, training password, check change and the schedule time,
// typed as HHMM; an empty schedule is no schedule. Each is refused as the
// clerk leaves it, and by OK, beyond the form's limit or what the register
// keeps. What the clerk left as shown is kept as stored and not checked.
class TFrmEcrPrgSam600Misc : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600Misc(QWidget *AOwner = nullptr);

    QLineEdit *edtDrawerLimit, *edtTrain, *edtCheckChange, *edtSchedule;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;

private:
    // The drawer limit, training password and check change.
    std::array<QLineEdit *, 3> numberEntries() const;
    // Number entry Entry's value (none when blank) when it passes; else the
    // message, the entry focused and false.
    bool numberTyped(int Entry, plat::Currency &Value);
    // The schedule typed, when it is a time of day or blank; else the
    // message, the entry focused and false.
    bool scheduleTyped(plat::TDateTime &Time);
    tEcrPrg *FPartPrg = nullptr;
    db::Table *FPart = nullptr;
    ui::LoadedEntries FLoaded;
};

// The date and time a send carries: the computer's or the modified ones
// ("SendType" of "DateTime600", one choice for every SAM600 machine).
class TFrmEcrPrgSam600DTFM : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600DTFM(QWidget *AOwner = nullptr);

    QDateEdit *dtDate, *dtSysDate;
    QTimeEdit *dtTime, *dtSysTime;
    ui::RadioGroup *rgSend;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;

private:
    tEcrPrg *FPartPrg = nullptr;
    db::Table *FPart = nullptr;
    ui::LoadedEntries FLoaded;
};
