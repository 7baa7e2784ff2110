#pragma once

#include "models/sam650/forms/plu_grid.h"

// The SAM600 PLU grid: the SAM650 grid (its code and description edits
// named "edtPluCode" and "edtDescriptor") over a PLU table with "MixMatch",
// new rows numbered after the highest number whatever order the grid shows
// (the PLU Code column chosen after an insert), and the SAM600 stock program
// given a row for every inventory item posted.
class TfrmEcrPrgSam600PluGrd : public TfrmEcrPrgSam650PluGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600PluGrd(QWidget *AOwner = nullptr);

    void FormActivate() override;

protected:
    void NumberNextRow(db::DataSet &DataSet) override;
    const char *FirstBlank(db::Table &Table) override;
    // Only Preset and Preset Override are set by the register's defaults.
    bool RegisterDefault(const TSam650PluFlag &Flag) const override;
    std::unique_ptr<TfrmEcrPrgSam650FillPLU> NewFillDialog() override;
    void FillMore(const TFillField &Fill, const TfrmEcrPrgSam650FillPLU *User) override;
};
