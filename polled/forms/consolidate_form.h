#pragma once

#include <functional>
#include <string>

#include "platform/core/paths.h"
#include "platform/ui/form.h"
#include "polled/consolidate.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TTableBackup;

// "Consolidation Ranges": dates, stores, machines, poll type and area, and
// whether to export. OK checks the ranges ("Options Not OK" keeps the dialog
// open); the dialog opens on today and empty edits each time.
class TfrmConsolidate : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmConsolidate(QWidget *Owner = nullptr);

    QDateEdit *BeginDate, *StopDate;
    QLineEdit *edtFirstStore, *edtLastStore, *edtFirstMachine, *edtLastMachine;
    QComboBox *cbxType, *cbxArea;
    QCheckBox *cbxExport;
    QPushButton *btnOK, *btnCancel;

    // The parsed ranges (after OK).
    const TConsolidateRanges &Ranges() const { return FRanges; }

    void btnOKClick();

private:
    TConsolidateRanges FRanges;
};

// "Consolidation Status": the step in hand and a progress bar (hidden at first).
class TfrmStatus : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget *Owner = nullptr);

    QLabel *lblStatus;
    QProgressBar *brProgress;

    // Shows the text and lets the window draw it.
    void SetStatus(const std::string &Text);
    // One step of the bar; past 100 it starts again at 0.
    void Step();
};

// Sums the clicked poll's report class over the ranges into a temporary
// poll, previews it, exports it when asked (ChooseFile gives the file, an
// empty one when cancelled) and removes it again; any error from storing to export
// removes it before it is passed on. The "Consolidation Status" window shows
// each step; its close, or the program's, ends the consolidation at the next
// step: the temporary poll is removed, and nothing more is shown or asked.
void RunConsolidation(const TPollRow &Clicked, const TConsolidateRanges &Ranges, bool Export, bool ZeroSkipRows,
                      const std::function<plat::FilePath()> &ChooseFile, TTableBackup &Backup);
