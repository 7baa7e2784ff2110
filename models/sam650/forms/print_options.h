#pragma once

#include <span>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "models/sam650/forms/option_lists.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace ui {
class DBEdit;
}

// A bound check box of the print options' bytes 0 to 19: its caption (nil:
// the firmware's spelling of "VAT Break Down") and column.
struct TPrintCheck {
    const char *Caption, *Column;
};
std::span<const TPrintCheck> PrintOptionChecks();

// The print-option forms of the firmware steps. Each edits the single row
// of the shared print-option table: bound check boxes and symbol edits, and
// lists (volume unit, ports, grand total) and plain check boxes written by
// OK and Export. Which controls a step has is the form class; which of them
// show, the program class.
class TSam650PrintOptionsForm : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    // The firmware step of the form: 2.3 and before, 3.3, 4.3, 4.5 and later.
    enum TStep { Step023, Step033, Step043, Step045 };

    QComboBox *cbxVolumeUnit;
    QCheckBox *cbxPrintEJ, *cbxNoPrint;
    // Step 2.3: the bound port edits; later steps: the port lists.
    QLineEdit *edtEJ = nullptr, *edtReport = nullptr;
    QComboBox *cbxEJPort = nullptr, *cbxReportPort = nullptr;
    QLabel *lblEJ, *lblReport;
    QComboBox *cbxGrandTotal = nullptr;
    QCheckBox *chkPrntDateOnServ = nullptr, *chkWholeCard = nullptr, *chkExpDate = nullptr;
    ui::DBEdit *edtDataTranRcpt = nullptr;
    QLabel *Label7 = nullptr;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    void btnExportClick() override;
    void btnImportClick() override;

protected:
    TSam650PrintOptionsForm(QWidget *AOwner, const char *Name, TStep Step);

private:
    void showLists();
    void storeUnbound();
    bool prgIs(const char *ClassName) const;

    TStep FStep;
    std::vector<TOptionList> FLists;
    ui::LoadedEntries FLoaded;
};

class TfrmEcrPrgSam650PrnOpt : public TSam650PrintOptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PrnOpt(QWidget *AOwner = nullptr);
};

class TfrmEcrPrgSam650PrnOpt33 : public TSam650PrintOptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PrnOpt33(QWidget *AOwner = nullptr);
};

class TfrmEcrPrgSam650PrnOpt43 : public TSam650PrintOptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PrnOpt43(QWidget *AOwner = nullptr);
};

class TfrmEcrPrgSam650PrnOpt45 : public TSam650PrintOptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PrnOpt45(QWidget *AOwner = nullptr);
};
