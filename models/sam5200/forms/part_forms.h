#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/db/value.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QTimeEdit;
class QWidget;
namespace ui {
class RadioGroup;
}

// The forms of the programs kept inside another program's table: the views
// of the 5215 block and the parts of the 160-key and 90-key chains. Each
// finds the program holding the data on its machine and edits that
// program's table.
class TSam5200PartForm : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    // The table edited (nil until the form is activated on a machine that has it).
    db::Table *Edited() const { return FEdited; }

protected:
    TSam5200PartForm(QWidget *AOwner, const char *Name, int Width, int Height);

    // Opens the table of the 5215 block (Chain false) or of the chain part
    // named Part ("NLU", "Tare" ...), as the machine's ROM version has it.
    bool openEdited(bool Chain, const char *Part = "");
    // The table as it was when the form was opened (taken once, though every
    // activation, after a message box too, runs FormActivate), put back by
    // Restore (rows added since removed); OK drops it.
    void Snapshot();
    void Restore();
    void DropSnapshot();
    // A whole number typed into an entry: false and the conversion's message
    // when it is none (or negative).
    static bool wholeNumber(const std::string &Text, std::int64_t &Value);

    tEcrPrg *FEditedPrg = nullptr;
    db::Table *FEdited = nullptr;

private:
    std::vector<std::vector<db::Value>> FSnapshot;
    bool FSnapshotTaken = false;
};

// The NLU keys: the PLU linked to each of the 117 keys, stored as typed.
// A text that is no PLU code is said and not stored; Cancel puts back what
// the keys held when the form was opened.
class TSam5200NluForm : public TSam5200PartForm {
    Q_OBJECT
public:
    QListWidget *lstNLU;
    QLineEdit *edtPLUNum, *edtPLUName;

    void FormActivate() override;
    void lstNLUClick();
    void edtPLUNumKeyUp();
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;

protected:
    TSam5200NluForm(QWidget *AOwner, const char *Name, bool Chain);

private:
    std::string storedCode(int Key);
    bool FChain;
    db::Table *FPlu = nullptr;
};

class TFrmEcrPrgSam5200NLU : public TSam5200NluForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200NLU(QWidget *AOwner = nullptr);
};

class TFrmEcrPrgSam5200NLU160 : public TSam5200NluForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200NLU160(QWidget *AOwner = nullptr);
};

// The date and time a send carries: the stored one or the PC's ("SendType").
class TSam5200DateTimeForm : public TSam5200PartForm {
    Q_OBJECT
public:
    ui::RadioGroup *rgSend;
    QDateEdit *dtDate, *dtSysDate;
    QTimeEdit *dtTime, *dtSysTime;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;

protected:
    TSam5200DateTimeForm(QWidget *AOwner, const char *Name, bool Chain);

private:
    bool FChain;
    // The stored date and time shown: kept as stored unless the clerk changes them.
    ui::LoadedEntries FLoaded;
};

class TFrmEcrPrgSam5200DateTime : public TSam5200DateTimeForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200DateTime(QWidget *AOwner = nullptr);
};

class TFrmEcrPrgSam5200DateTime160 : public TSam5200DateTimeForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200DateTime160(QWidget *AOwner = nullptr);
};

// The five tare weights, at most 9.999 each and as the register keeps them,
// refused as the clerk leaves one and stored by OK; Cancel stores nothing and
// checks nothing. A weight the clerk left as shown is kept as stored and not
// checked.
class TSam5200TareForm : public TSam5200PartForm {
    Q_OBJECT
public:
    QLineEdit *edtTare[5];

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;

protected:
    TSam5200TareForm(QWidget *AOwner, const char *Name, bool Chain);

private:
    // Box's weight (0 to 4) when it passes; else the message, the focus on
    // the box and false.
    bool weightTyped(int Box, double &Weight);
    // The five weights when every box the clerk changed passes; else the
    // message and false.
    bool weights(double (&Weights)[5]);
    bool FChain;
    ui::LoadedEntries FLoaded;
};

class TFrmEcrPrgSam5200Tare : public TSam5200TareForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200Tare(QWidget *AOwner = nullptr);
};

class TFrmEcrPrgSam5200Tare160 : public TSam5200TareForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200Tare160(QWidget *AOwner = nullptr);
    // The caption-bar buttons do nothing here.
    void NextButtonClick() override {}
    void PrevButtonClick() override {}
};

// The drawer limit, machine number and check change, each held to the form's
// limit and to what the register keeps as the clerk leaves it and by OK, and
// stored by OK; a value the clerk left as shown is kept as stored (whole,
// whatever the box's length) and not checked.
class TSam5200MiscForm : public TSam5200PartForm {
    Q_OBJECT
public:
    QLineEdit *edtDrawerLimit, *edtMachineNumber, *edtCheckChange;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;

protected:
    TSam5200MiscForm(QWidget *AOwner, const char *Name, bool Chain);

private:
    const char *column(int Box) const;
    std::array<QLineEdit *, 3> boxes() const;
    // Whether box Box (0 to 2) passes; else the message, the focus on it.
    bool boxTyped(int Box);
    bool FChain;
    ui::LoadedEntries FLoaded;
};

class TFrmEcrPrgSam5200Misc : public TSam5200MiscForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200Misc(QWidget *AOwner = nullptr);
};

class TFrmEcrPrgSam5200Misc160 : public TSam5200MiscForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200Misc160(QWidget *AOwner = nullptr);
};
