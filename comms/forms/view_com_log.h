#pragma once

#include <memory>

#include "platform/ui/form.h"

namespace db {
class Table;
}
namespace ui {
class DataSource;
class DBGrid;
class DBMemo;
class DBNavigator;
}
class QPushButton;

// "View Comm Log": the communication log's rows, the progress lines of the
// current one, and its prints and export. Frees itself when closed.
class TfrmViewComLog : public ui::Form {
    Q_OBJECT

public:
    explicit TfrmViewComLog(QWidget *Owner = nullptr);
    ~TfrmViewComLog() override;

    void btnPrintClick();
    void btnPrintTableClick();
    void BtnExportClick();

    std::unique_ptr<db::Table> tblLog;
    ui::DataSource *dtsLog;
    ui::DBGrid *grdTblLogs;
    ui::DBMemo *mmoLog;
    ui::DBNavigator *DBNavigator1;
    QPushButton *btnPrint;
    QPushButton *btnPrintTable;
    QPushButton *BtnExport;

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    std::vector<std::string> currentLines() const;
};
