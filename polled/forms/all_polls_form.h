#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/table_backup.h"
#include "platform/db/table.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/form.h"

class QCheckBox;
class QPushButton;
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

// The Poll Id of the row last clicked without Shift, or the end of the last
// Shift range; and whether Shift is held in the grid. Kept for the run.
extern std::int32_t LastClickedPollId;
extern bool ShiftKeyDown;

// "All Polls": every poll of AllPolls.DB in a grid, with preview, print,
// export, deletion and consolidation of the polls. The data module's table
// follows the window's current row on every move, so every operation acts on
// the row the user sees. Temporary consolidation rows are never shown, nor,
// with "CRS3000Fncl" of section "Reporting" on, the part rows of multi-part
// financial reports; the table's SQL filter leaves them out.
class TfrmAllPolls : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmAllPolls(QWidget *Owner = nullptr);
    ~TfrmAllPolls() override;

    db::Table tblLocalAllPolls;
    ui::DataSource *dtsLocalAllPolls;
    ui::DBNavigator *DBNavigator;
    QPushButton *btnPrint, *BtnPreview, *btnExport, *btnCons;
    QCheckBox *cbxZeroSkip;
    ui::DBGrid *DBGrid1;
    TTableBackup TableExport;

    void DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    void DBGrid1KeyUp(int &Key, Qt::KeyboardModifiers Shift);
    void DBGrid1CellClick();
    void DBGrid1TitleClick(int Column);
    void DBNavigatorBeforeAction(ui::NavigateBtn Button, bool &Abort);
    void BtnPreviewClick();
    void btnPrintClick();
    void cbxZeroSkipClick();
    // The user's export: the selected polls (or the current one) to a file
    // chosen in the save dialog.
    void btnExportClick();
    void btnConsClick();
    // Previews or prints the data module's current poll; a failure names the poll.
    void DoAReport(bool Print);

    // The Poll Ids of the selected rows, in the grid's order.
    std::vector<std::int32_t> SelectedPollIds();

protected:
    void FormActivate() override;
    void FormClose(ui::CloseAction &Action) override;

private:
    // Moves the data module's table to the window's current poll.
    void followCurrentRow();
    // Moves the data module's table to the poll; false when it is gone.
    bool moveDataModuleTo(std::int32_t PollId);
    // Asks for an export file; empty when cancelled.
    plat::FilePath chooseExportFile();
    void deletePolls(const std::vector<std::int32_t> &PollIds);

    bool FPreviewing = false;
};

// Shows "All Polls" modally (the shell's Data command).
void ShowAllPolls();
