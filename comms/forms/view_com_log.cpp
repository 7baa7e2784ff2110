/*
 * Shows the communication log table in a grid, with the progress text of the current row in a memo
 * below it, and lets the user print that text, preview the whole table or export the text to a
 * file. One data source ties the grid, the memo and the navigator to tblLog, so the row chosen
 * there is also the one that currentLines reads for printing and export. The window owns the table
 * while the widgets reach it through dtsLog, which is why dtsLog is detached before the table is
 * closed or destroyed.
 */
#include "comms/forms/view_com_log.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "comms/comm_log.h"
#include "comms/forms/log_prints.h"
#include "comms/session_types.h"
#include "platform/core/dialogs.h"
#include "platform/core/owner_only_file.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/text.h"

namespace {

// A column as wide as the longest text of its codes, and at least Least.
int widestText(const QWidget &Grid, std::string (*TextOf)(int Code), int Least)
{
    // Codes 0 to 31 are measured, so TextOf must cope with a code that has no meaning; a code from
    // 32 up would not widen the column.
    constexpr int kCodes = 32, kCellMargin = 8;
    int width = Least;
    for (int code = 0; code < kCodes; ++code)
        width = std::max(width, Grid.fontMetrics().horizontalAdvance(ui::toQt(TextOf(code))) + kCellMargin);
    return width;
}

} // namespace

// The widgets are bound to dtsLog while it has no data set. The table is attached only after the
// attempt to open it, so the window is complete whichever way that goes.
TfrmViewComLog::TfrmViewComLog(QWidget *Owner)
    : ui::Form(Owner, "frmViewComLog", "View Comm Log", 640, 480), tblLog(NewCommLogTable())
{
    setCloseAction(ui::CloseAction::Free);
    dtsLog = new ui::DataSource(this, "dtsLog");
    auto *layout = new QVBoxLayout(this);
    grdTblLogs = new ui::DBGrid(this, "grdTblLogs", dtsLog);
    layout->addWidget(grdTblLogs, 1);
    mmoLog = new ui::DBMemo(this, "mmoLog", dtsLog, "LogEntry");
    mmoLog->setReadOnly(true);
    mmoLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(mmoLog, 1);
    auto *row = new QHBoxLayout;
    DBNavigator1 = new ui::DBNavigator(this, "DBNavigator1", dtsLog);
    row->addWidget(DBNavigator1);
    btnPrint = ui::newButton(this, "btnPrint", "Print Log");
    btnPrintTable = ui::newButton(this, "btnPrintTable", "Print Table");
    BtnExport = ui::newButton(this, "BtnExport", "Export :Log");
    row->addWidget(btnPrint);
    row->addWidget(btnPrintTable);
    row->addWidget(BtnExport);
    layout->addLayout(row);
    connect(btnPrint, &QPushButton::clicked, this, [this] { ui::guarded([this] { btnPrintClick(); }); });
    connect(btnPrintTable, &QPushButton::clicked, this, [this] { ui::guarded([this] { btnPrintTableClick(); }); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnExportClick(); }); });

    // A failed open does not stop the window. currentLines therefore tests Active before it reads
    // a field, and an export then writes an empty text.
    try {
        tblLog->Open();
    } catch (const std::exception &) {
        // The window shows an empty grid.
    }
    dtsLog->setDataSet(tblLog.get());
    // Without a table the grid shows its titles too.
    {
        std::vector<ui::Column> columns;
        const std::pair<const char *, int> widths[] = {{"ID", 48},       {"Result", 54},       {"MachineID", 82},
                                                       {"StoreNumber", 34}, {"MachineNumber", 41}, {"CommType", 52},
                                                       {"StartTime", 0}, {"EndTime", 0},      {"Duration", 0}};
        // CommType and Result take the listed width as a minimum and grow to their longest text;
        // the other columns keep the number given.
        for (const auto &[field, width] : widths) {
            ui::Column column;
            column.FieldName = field;
            column.Width = width;
            if (column.FieldName == "CommType")
                column.Width = widestText(*grdTblLogs, CommTypeText, width);
            else if (column.FieldName == "Result")
                column.Width = widestText(*grdTblLogs, PollResultText, width);
            columns.push_back(column);
        }
        grdTblLogs->setColumns(columns);
    }
}

// tblLog is destroyed right after this body, before the base class deletes the child objects, so
// dtsLog must let go of the table here.
TfrmViewComLog::~TfrmViewComLog()
{
    dtsLog->setDataSet(nullptr);
}

// Detaches first, so that the grid and the memo no longer look at the table when it closes. The
// destructor detaches again for a window that is destroyed without being closed.
void TfrmViewComLog::FormClose(ui::CloseAction &Action)
{
    (void)Action;
    dtsLog->setDataSet(nullptr);
    tblLog->Close();
}

// Splits the current row's LogEntry at each line feed and drops one carriage return before it.
// Empty lines are kept, also after a final line feed: "A\n" gives "A" and "". An empty entry gives
// one empty line, an empty or closed table gives none.
std::vector<std::string> TfrmViewComLog::currentLines() const
{
    std::vector<std::string> lines;
    if (!tblLog->Active() || tblLog->IsEmpty())
        return lines;
    const std::string entry = tblLog->FieldByName("LogEntry").AsString();
    std::size_t start = 0;
    while (start <= entry.size()) {
        std::size_t end = entry.find('\n', start);
        if (end == std::string::npos)
            end = entry.size();
        std::string line = entry.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void TfrmViewComLog::btnPrintClick()
{
    PrintLines(currentLines());
}

void TfrmViewComLog::btnPrintTableClick()
{
    TQrLogTable listing(*tblLog);
    listing.Preview();
}

// Cancelling the dialog returns before any text is built. Every line is written with CR LF,
// whichever ending the entry used. Only a plat::Exception becomes the message; others go on to the
// caller.
void TfrmViewComLog::BtnExportClick()
{
    plat::FilePath fileName = "LogExp.TXT";
    if (!plat::dialogs().SaveFileName("Export :Log", "Text files (*.TXT)|*.TXT", fileName))
        return;
    std::string text;
    for (const std::string &line : currentLines())
        text += line + "\r\n";
    try {
        plat::WriteOwnerOnlyFile(fileName, text);
    } catch (const plat::Exception &) {
        plat::dialogs().MessageDlg("File I/O error.", plat::MsgDlgType::Error, plat::mbOK);
    }
}
