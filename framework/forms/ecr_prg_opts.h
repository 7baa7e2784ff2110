#pragma once

#include <string>
#include <vector>

#include "platform/ui/form.h"

class QPushButton;
class QStyledItemDelegate;
class QTableWidget;
class tEcr;
class tEcrPrg;

// "Edit Ecr - Program ID's": which program set (Program ID) each program of a
// model uses, with the dates it was last sent and saved. The table OvcTable1
// has the headings "Program Name", "Program ID", "Last Sent", "Last Saved" and
// one numbered row per program (as many as the model has); only the Program
// ID takes typing, at most 20 characters, and a typed ID is the program's at
// once. btnSetPrgId "&Set All Program ID's to Default" gives every program
// the default ID (the machine's); btnExit "E&xit" closes the window, which
// sets every program's ID to its row's.
class TfmEcrPrgOpts : public ui::Form {
    Q_OBJECT
public:
    TfmEcrPrgOpts(tEcr &Ecr, const std::string &DefaultId);

    QTableWidget *OvcTable1;
    QPushButton *btnSetPrgId, *btnExit;

    void FormActivate() override;
    void btnSetPrgIdClick();
    void btnExitClick();
    // The cell texts of a row (from 1) and column, as shown and edited.
    std::string OvcTable1GetCellData(int Row, int Col);
    // "dddd, mmmm d, yyyy, hh:mm AM/PM", or "Never" for no date.
    static std::string DateText(double Date);

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    void stopEditing();
    void cellSaved(int Row, int Col);

    tEcr &FEcr;
    std::string FDefaultId;
    QStyledItemDelegate *FIdEditor;
    std::vector<std::string> FRowIds;
    bool FLoading = false;
};
