#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "automation/auto_sets.h"
#include "platform/ui/form.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TBarListBox;

// "Auto Schedule options": edits one automatic set; OK appends its line to
// the automatic sets.
class TfrmAutoSchedule : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmAutoSchedule(std::vector<std::string> &AutoSets, QWidget *Owner = nullptr);
    ~TfrmAutoSchedule() override;

    TBarListBox *lstAllSchedules, *lstSchedulesInSet;
    QPushButton *btnAddSchedule, *btnRemoveSchedule, *btnClearSchedules, *btnOK, *btnCancel, *btnHelp;
    QDateEdit *cbxStartDate, *cbxEndDate;
    QRadioButton *rgpDaily, *rgpWeekly, *rgpMonthly, *rgpEveryday, *rgpWeekdays, *rgpEveryNDays;
    QSpinBox *spnNumDays, *spnNumWeeks, *spnDayOfMonth;
    std::array<QCheckBox *, 7> cbxDays;

    // Fills the controls: the available schedules and the set being edited.
    void Prefill(const std::vector<std::string> &Names, const TAutoSetEdit &Edit);
    // The set as the controls hold it.
    TAutoSetEdit Edit() const;

    void btnAddScheduleClick();
    void btnRemoveScheduleClick();
    void modeClick();
    void variantClick();
    void btnOKClick();

private:
    std::vector<std::string> &FAutoSets;
};

// "Auto scheduled sets browser": pages through the automatic sets, describes
// each, and creates, edits and deletes them through the editor.
class TAutoBrowser : public ui::Form {
    Q_OBJECT
public:
    TAutoBrowser(std::vector<std::string> &AutoSets, std::vector<std::string> Names, QWidget *Owner = nullptr);
    ~TAutoBrowser() override;

    QLineEdit *edtCurrentSet;
    TBarListBox *lstSchedulesInSet;
    QPlainTextEdit *mmoDescription;
    QToolButton *btnPrev, *btnNext;
    QPushButton *btnNew, *btnEdit, *btnDelete, *btnClose, *btnHelp;

    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void Move(int Step);
    int Current() const { return FCurrent; }
    int Count() const { return FCount; }
    // How the editor is shown (modally unless replaced); answers its modal result.
    std::function<int(TfrmAutoSchedule &)> RunEditor;

private:
    void showSet();

    std::vector<std::string> &FAutoSets;
    std::vector<std::string> FNames;
    int FCount = 0;
    int FCurrent = 0;
};
