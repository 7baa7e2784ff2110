#pragma once

#include <string>
#include <vector>

#include "framework/forms/prg_mnt_dtl_decl.h"

class QComboBox;

// One entry of the custom report's "Total" list: its text and the number
// stored in "Total Num" for it.
struct TCustomTotal {
    std::string Text;
    int TotalNum;
};

// The financial totals the list offers ("No Rpt Selected" first): each
// stores the number of the register's financial totalizer the report
// decoder reads it by, so the entries after "NET SALES" skip the eight
// totalizers the list leaves out.
const std::vector<TCustomTotal> &CustomFinancialTotals();
// "No Rpt Selected" and the 96 quarter hours of the day, stored by position.
const std::vector<TCustomTotal> &CustomTimePeriodTotals();

// The custom report line's detail form: the "Total" list follows the
// report kind and stores the chosen totalizer's number.
class TfrmEcrPrgSam1000CustomReport : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000CustomReport(QWidget *AOwner);

    QComboBox *cbxTotal;

    // Fills "Total" for the row's report kind and selects its total; a
    // stored number the list lacks is shown as its own entry and kept.
    void FormActivate() override;
    // Refills "Total" for the report kind picked (no total selected).
    void cbxReportNumChange();
    // "Total Num" := the selected total's number (none selected: kept).
    void btnOKClick(QObject *Sender) override;

private:
    void fill(const std::vector<TCustomTotal> &Totals);
    void showTotal();
    std::vector<TCustomTotal> FShown;
    // The total as the row shows it.
    ui::LoadedEntries FTotalLoaded;
};
