/*
 * Shows the stored polls in a grid and lets the user preview, print, export, consolidate and
 * delete them. Two tables are open on the same data: tblLocalAllPolls, filtered, feeds the grid,
 * while the data module's table is the one that reports, deletes and consolidation work on.
 * followCurrentRow moves the second to the grid's row by Poll Id, and work that moves either table
 * calls it again afterwards. Actions on several polls first collect their ids with
 * SelectedPollIds, because moving through the rows changes the current one.
 */
#include "polled/forms/all_polls_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/all_polls.h"
#include "framework/ecr_rpt.h"
#include "framework/poll_report.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"
#include "polled/consolidate.h"
#include "polled/forms/consolidate_form.h"
#include "polled/poll_export.h"

// The fixed end of a Shift selection. It lives outside the window, so its value carries over to a
// window opened later.
std::int32_t LastClickedPollId = 0;
// Set and cleared by the grid's key events and read by DBGrid1CellClick, which receives no
// modifier keys itself.
bool ShiftKeyDown = false;

namespace {

constexpr const char *kPartMessage =
    "You can not delete the individual parts of the \r\nfinancial report separately.  If you wish to delete these "
    "\r\nrecords please delete the financial report record.";

// The grid's columns: field and width (0: the field's own).
const std::pair<const char *, int> kColumns[] = {
    {"Poll Id", 53},     {"Machine Id", 87}, {"Report Name", 116}, {"Poll Date", 122},     {"Ecr Date", 119},
    {"Poll Type", 60},   {"Polled Area", 68}, {"Z Counter", 57},    {"Data Type", 75},      {"From Date", 0},
    {"To Date", 0},      {"Store Number", 0}, {"Machine Number", 0}, {"ROM", 0},
};

// Opens the tables before handing out the reference, so callers need not check that first.
db::Table &dmTable()
{
    OpenAllPolls();
    return dmAllPolls()->tblAllPolls;
}

// Runs Work on the data module's table on its primary index, its own index restored afterwards.
template <class F>
void onPrimaryIndex(F Work)
{
    db::Table &table = dmTable();
    const std::string index = table.IndexName();
    // The current row is remembered by Poll Id because a position has no meaning under another
    // index; 0 stands for no row.
    const std::int32_t id = table.Active() && !table.IsEmpty() ? table.FieldByName("Poll Id").AsInteger() : 0;
    table.SetIndexName({});
    try {
        Work(table);
    } catch (...) {
        // After an error the index is restored but the row is not looked up again.
        table.SetIndexName(index);
        throw;
    }
    // The row on which Work left the table becomes the current one under the restored index; the
    // earlier id serves only when the table is now empty.
    const std::int32_t now = !table.IsEmpty() ? table.FieldByName("Poll Id").AsInteger() : id;
    table.SetIndexName(index);
    if (now != 0)
        table.Locate("Poll Id", {now});
}

// The condition of the rows the window shows, with its parameters: never the
// consolidation's temporary rows ("Misc Info 3" -1), and with "CRS3000Fncl" on
// no part rows of the CRS 3000's financial reports either: none whose report
// name is exactly "Sales", or whose class holds one of the parts' names in any
// case (contains_nocase ignores the case of ASCII letters, as the names are).
// A row without a class or a report name is not a part row.
std::pair<std::string, db::Values> shownPolls(bool Crs3000Fncl)
{
    // Must select the same rows as the condition in the consolidation's PollQuery, so that a poll
    // hidden here is not summed there either.
    std::string condition = "(\"Misc Info 3\" is null or \"Misc Info 3\" <> -1)";
    db::Values params;
    if (!Crs3000Fncl)
        return {condition, params};
    condition += " and (\"Report Name\" is null or \"Report Name\" <> ?)";
    params.push_back(db::Value("Sales"));
    condition += " and (\"EcrRptClass\" is null or not contains_nocase(\"EcrRptClass\"";
    // Each name adds one question mark and one value, so with "Sales" the filter has six
    // parameters in this order.
    for (const char *part : {"tEcrRptCrs3000Memo", "tEcrRptCrs3000Receipts", "tEcrRptCrs3000Rcpts",
                             "tEcrRptCrs3000SysBal", "tEcrRptCrs3000TblSrvc"}) {
        condition += ", ?";
        params.push_back(db::Value(part));
    }
    condition += "))";
    return {condition, params};
}

} // namespace

TfrmAllPolls::TfrmAllPolls(QWidget *Owner) : ui::Form(Owner, "frmAllPolls", "All Polls", 900, 480)
{
    setCentredOnScreen(true);
    dtsLocalAllPolls = new ui::DataSource(this, "dtsLocalAllPolls");
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    DBNavigator = new ui::DBNavigator(this, "DBNavigator", dtsLocalAllPolls);
    DBNavigator->setVisibleButtons(ui::navButton(ui::nbFirst) | ui::navButton(ui::nbPrior) |
                                   ui::navButton(ui::nbNext) | ui::navButton(ui::nbLast) |
                                   ui::navButton(ui::nbDelete));
    // The navigator's own question is switched off because DBNavigatorBeforeAction asks once for
    // all selected polls.
    DBNavigator->ConfirmDelete = false;
    top->addWidget(DBNavigator);
    btnPrint = ui::newButton(this, "btnPrint", "&Print");
    BtnPreview = ui::newButton(this, "BtnPreview", "Pre&view");
    btnExport = ui::newButton(this, "btnExport", "&Export");
    btnCons = ui::newButton(this, "btnCons", "&Consolidate");
    cbxZeroSkip = ui::newCheckBox(this, "cbxZeroSkip", "Zero Skip");
    for (QWidget *w : std::initializer_list<QWidget *>{btnPrint, BtnPreview, btnExport, btnCons, cbxZeroSkip})
        top->addWidget(w);
    top->addStretch(1);
    layout->addLayout(top);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setMultiSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setIndicator(true);
    layout->addWidget(DBGrid1, 1);

    // Opening.
    cbxZeroSkip->setChecked(OpenSettings(SettingKeys::ReportsZeroSkip.Section)->Read(SettingKeys::ReportsZeroSkip));
    const bool crs3000Fncl =
        OpenSettings(SettingKeys::ReportingCrs3000Fncl.Section)->Read(SettingKeys::ReportingCrs3000Fncl);
    // Leftovers are removed before the grid's table opens. A failure must not keep the window from
    // opening, and the filter hides such rows anyway.
    try {
        RemoveLeftoverConsolidations();
    } catch (const std::exception &) {
    }
    OpenAllPolls();
    db::Table &dm = dmTable();
    // A second table object on the same data gives the grid a filter and a cursor of its own,
    // leaving the data module's table unfiltered.
    tblLocalAllPolls.SetDatabaseName(dm.DatabaseName());
    tblLocalAllPolls.SetTableName(dm.TableName());
    const auto [condition, params] = shownPolls(crs3000Fncl);
    tblLocalAllPolls.SetFilter(condition, params);
    tblLocalAllPolls.SetFiltered(true);
    tblLocalAllPolls.Open();
    dtsLocalAllPolls->setDataSet(&tblLocalAllPolls);
    DBGrid1->setDataSource(dtsLocalAllPolls);
    std::vector<ui::Column> columns;
    for (const auto &[field, width] : kColumns) {
        ui::Column c;
        c.FieldName = field;
        c.Width = width;
        c.ReadOnly = true;
        columns.push_back(c);
    }
    DBGrid1->setColumns(columns);
    // The window opens on the last row. The data events are connected further down, so the data
    // module's table is moved explicitly here.
    tblLocalAllPolls.Last();
    followCurrentRow();

    // Keeps the data module's table on the grid's row however that row was reached: by mouse,
    // keyboard or navigator.
    connect(dtsLocalAllPolls, &ui::DataSource::dataEvent, this, [this](db::DataEvent event, db::Field *) {
        if (event == db::DataEvent::DataSetScroll || event == db::DataEvent::DataSetChange)
            ui::guarded([this] { followCurrentRow(); });
    });
    DBGrid1->OnCellClick = [this](int) { DBGrid1CellClick(); };
    DBGrid1->OnTitleClick = [this](int column) { DBGrid1TitleClick(column); };
    DBGrid1->OnDblClick = [this] { BtnPreviewClick(); };
    ui::onKeyDown(DBGrid1, [this](int &key, Qt::KeyboardModifiers shift) { DBGrid1KeyDown(key, shift); });
    ui::onKeyUp(DBGrid1, [this](int &key, Qt::KeyboardModifiers shift) { DBGrid1KeyUp(key, shift); });
    DBNavigator->BeforeAction = [this](ui::NavigateBtn button, bool &abort) { DBNavigatorBeforeAction(button, abort); };
    ui::onClick(BtnPreview, [this] { BtnPreviewClick(); });
    ui::onClick(btnPrint, [this] { btnPrintClick(); });
    ui::onClick(btnExport, [this] { btnExportClick(); });
    ui::onClick(btnCons, [this] { btnConsClick(); });
    ui::onClick(cbxZeroSkip, [this] { cbxZeroSkipClick(); });
}

TfrmAllPolls::~TfrmAllPolls()
{
    // The data source is a child that Qt deletes in the base class destructor, after the member
    // table is gone, so it must let go of the table first.
    dtsLocalAllPolls->setDataSet(nullptr);
}

void TfrmAllPolls::FormActivate()
{
    plat::Application::ProcessMessages();
}

void TfrmAllPolls::DBGrid1KeyDown(int &, Qt::KeyboardModifiers Shift)
{
    if (Shift & Qt::ShiftModifier)
        ShiftKeyDown = true;
}

// Some window systems still report Shift on the release of the Shift key itself.
void TfrmAllPolls::DBGrid1KeyUp(int &Key, Qt::KeyboardModifiers Shift)
{
    // Releasing another key while Shift is still held leaves the flag set.
    if (Key == Qt::Key_Shift || !(Shift & Qt::ShiftModifier))
        ShiftKeyDown = false;
}

void TfrmAllPolls::FormClose(ui::CloseAction &)
{
    // Title clicks change the index of the shared table, so it goes back to the primary index for
    // its other users. The data module may already be gone, hence the test.
    if (dmAllPolls())
        dmAllPolls()->tblAllPolls.SetIndexName({});
    tblLocalAllPolls.Close();
}

void TfrmAllPolls::followCurrentRow()
{
    // A row being edited or inserted is not followed, and an empty table has no Poll Id to read.
    if (!tblLocalAllPolls.Active() || tblLocalAllPolls.IsEmpty() || tblLocalAllPolls.State() != db::dsBrowse)
        return;
    moveDataModuleTo(tblLocalAllPolls.FieldByName("Poll Id").AsInteger());
}

// Returns false when the poll no longer exists; loops over collected ids use this to skip it.
bool TfrmAllPolls::moveDataModuleTo(std::int32_t PollId)
{
    return dmTable().Locate("Poll Id", {PollId});
}

// Returns the selected polls in table order, not in the order they were clicked, so printing and
// exporting follow the grid. The current row is the same afterwards.
std::vector<std::int32_t> TfrmAllPolls::SelectedPollIds()
{
    std::vector<db::Bookmark> marks = DBGrid1->SelectedRows();
    // Bookmarks of rows that no longer exist are dropped first, since the sort and GotoBookmark
    // below need valid ones.
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [this](const db::Bookmark &b) { return !tblLocalAllPolls.BookmarkValid(b); }),
                marks.end());
    std::sort(marks.begin(), marks.end(), [this](const db::Bookmark &a, const db::Bookmark &b) {
        return tblLocalAllPolls.CompareBookmarks(a, b) < 0;
    });
    std::vector<std::int32_t> ids;
    if (marks.empty())
        return ids;
    const db::Bookmark here = tblLocalAllPolls.GetBookmark();
    tblLocalAllPolls.DisableControls();
    for (const db::Bookmark &mark : marks) {
        tblLocalAllPolls.GotoBookmark(mark);
        ids.push_back(tblLocalAllPolls.FieldByName("Poll Id").AsInteger());
    }
    // The bookmark is not valid when there was no current row to return to.
    if (here.valid)
        tblLocalAllPolls.GotoBookmark(here);
    tblLocalAllPolls.EnableControls();
    followCurrentRow();
    return ids;
}

void TfrmAllPolls::DBGrid1CellClick()
{
    if (!tblLocalAllPolls.Active() || tblLocalAllPolls.IsEmpty())
        return;
    followCurrentRow();
    const std::int32_t clicked = tblLocalAllPolls.FieldByName("Poll Id").AsInteger();
    // A plain click, or a Shift click with nothing selected yet, only sets the fixed end for the
    // next range.
    if (!ShiftKeyDown || DBGrid1->SelectedRows().empty()) {
        LastClickedPollId = clicked;
        return;
    }
    // The range runs from the lower to the higher Poll Id, whichever was clicked first: with 12 as
    // the last click and 8 now, the walk starts at 8 and goes on to 12.
    const std::int32_t low = std::min(clicked, LastClickedPollId);
    const std::int32_t high = std::max(clicked, LastClickedPollId);
    tblLocalAllPolls.DisableControls();
    try {
        if (tblLocalAllPolls.Locate("Poll Id", {low})) {
            while (!tblLocalAllPolls.Eof() && tblLocalAllPolls.FieldByName("Poll Id").AsInteger() != high) {
                DBGrid1->setCurrentRowSelected(true);
                tblLocalAllPolls.Next();
            }
            // The loop stops on the end row without selecting it, so that row is selected here.
            DBGrid1->setCurrentRowSelected(true);
            // The next range starts from the row where the walk ended, not from the clicked one:
            // in the example above that is 12, although 8 was clicked.
            LastClickedPollId = tblLocalAllPolls.FieldByName("Poll Id").AsInteger();
        }
    } catch (...) {
        tblLocalAllPolls.EnableControls();
        throw;
    }
    tblLocalAllPolls.EnableControls();
    followCurrentRow();
}

// Sorts by the clicked column when an index exists for it; otherwise the click has no effect. Both
// tables get the same index, and the current row is found again by its Poll Id.
void TfrmAllPolls::DBGrid1TitleClick(int Column)
{
    if (Column < 0 || Column >= DBGrid1->ColumnCount())
        return;
    const std::string field = DBGrid1->Columns()[std::size_t(Column)].FieldName;
    db::Table &dm = dmTable();
    dm.UpdateDefs();
    const db::IndexDefs &indexes = dm.IndexDefs();
    for (int i = 0; i < indexes.Count(); ++i) {
        // "Poll Id" and "Machine Id" both select the first index. Other columns need an index
        // whose field list is exactly that one field.
        const bool byFirst = plat::sameTextNoCase(field, "Poll Id") || plat::sameTextNoCase(field, "Machine Id");
        if ((byFirst && i == 0) || (!byFirst && plat::sameTextNoCase(indexes[i].Fields, field))) {
            const std::string name = indexes[i].Name;
            const std::int32_t id = tblLocalAllPolls.IsEmpty() ? 0 : tblLocalAllPolls.FieldByName("Poll Id").AsInteger();
            dm.SetIndexName(name);
            tblLocalAllPolls.SetIndexName(name);
            if (id != 0)
                tblLocalAllPolls.Locate("Poll Id", {id});
            return;
        }
    }
}

void TfrmAllPolls::DBNavigatorBeforeAction(ui::NavigateBtn Button, bool &Abort)
{
    if (Button != ui::nbDelete)
        return;
    // The navigator's own delete is always stopped, because it would remove one row without its
    // detail rows or parts; deletePolls does the work instead.
    Abort = true;
    std::vector<std::int32_t> ids = SelectedPollIds();
    // With fewer than two rows selected the current row is taken, so a single selected row
    // elsewhere in the grid is not the one deleted.
    if (ids.size() < 2) {
        ids.clear();
        if (!tblLocalAllPolls.IsEmpty())
            ids.push_back(tblLocalAllPolls.FieldByName("Poll Id").AsInteger());
    }
    if (ids.empty())
        return;
    // All polls are checked before the question is asked, so one part report among them refuses
    // the whole delete and nothing is half done.
    for (std::int32_t id : ids) {
        TPollRow row;
        if (LoadPollRow(id, row) && IsPartReport(row.EcrRptClass)) {
            plat::dialogs().ShowMessage(kPartMessage);
            return;
        }
    }
    if (plat::dialogs().MessageDlg("Confirm Delete", plat::MsgDlgType::Confirmation, plat::mbOKCancel) != plat::mrOk)
        return;
    deletePolls(ids);
}

// Collects all ids before deleting anything, since the parts of a financial report are found
// through its own row. Polls that are already gone are left out.
void TfrmAllPolls::deletePolls(const std::vector<std::int32_t> &PollIds)
{
    std::vector<std::int32_t> all;
    for (std::int32_t id : PollIds) {
        TPollRow row;
        if (!LoadPollRow(id, row))
            continue;
        all.push_back(id);
        if (IsFinancialReport(row.EcrRptClass))
            for (std::int32_t part : FinancialPartIds(row))
                all.push_back(part);
    }
    // The selection is kept as bookmarks, which would point at deleted rows.
    DBGrid1->ClearSelectedRows();
    try {
        // An id that is listed twice, as a selected poll and as a part, is not found the second
        // time and is skipped.
        for (std::int32_t id : all)
            if (moveDataModuleTo(id))
                dmAllPolls()->DeleteCurrentPoll();
    } catch (...) {
        // Some polls may be gone already when an error occurs, so the grid is refreshed in this
        // case too.
        tblLocalAllPolls.Refresh();
        throw;
    }
    tblLocalAllPolls.Refresh();
    followCurrentRow();
}

void TfrmAllPolls::BtnPreviewClick()
{
    // A double click that arrives while a preview is still running is ignored.
    if (FPreviewing)
        return;
    plat::Application::ProcessMessages();
    db::Table &dm = dmTable();
    if (dm.IsEmpty())
        return;
    const std::string ecr = dm.FieldByName("EcrClass").AsString();
    const std::string cls = dm.FieldByName("EcrRptClass").AsString();
    if (ContainsNoCase(ecr, "Sharp") && (ContainsNoCase(cls, "DepartmentTransZ") || ContainsNoCase(cls, "DeptTransZ"))) {
        plat::dialogs().ShowMessage("Not a valid report.");
        return;
    }
    FPreviewing = true;
    try {
        DoAReport(false);
    } catch (...) {
        // The flag must be cleared on an error as well, or no further preview could be opened in
        // this window.
        FPreviewing = false;
        throw;
    }
    FPreviewing = false;
}

void TfrmAllPolls::btnPrintClick()
{
    // The ids are collected before the first report runs. DoAReport shows its own errors, so one
    // failing report does not stop the rest, and without a selection nothing is printed.
    for (std::int32_t id : SelectedPollIds())
        if (moveDataModuleTo(id))
            DoAReport(true);
    followCurrentRow();
}

// Prints or previews the poll on which the data module's table stands, so callers move that table
// first.
void TfrmAllPolls::DoAReport(bool Print)
{
    db::Table &dm = dmTable();
    if (dm.IsEmpty())
        return;
    // A copy is taken because presenting the report may move the table, while the error message
    // still needs this poll's number and name.
    const TPollRow poll = ReadPollRow(dm);
    try {
        const TPollReport report(poll.MachineId, poll.EcrRptClass, poll.EcrClass);
        // The report is not passed this setting, so it must be set before Present runs.
        ZeroSkip = cbxZeroSkip->isChecked();
        onPrimaryIndex([&](db::Table &) { report.Rpt().Present(Print, poll.PollId); });
    } catch (const std::exception &error) {
        plat::dialogs().MessageDlg("Poll " + std::to_string(poll.PollId) + " (" + poll.ReportName +
                                       ") could not be " + (Print ? "printed" : "previewed") + ": " + error.what(),
                                   plat::MsgDlgType::Error, plat::mbOK);
    }
}

void TfrmAllPolls::cbxZeroSkipClick()
{
    OpenSettings(SettingKeys::ReportsZeroSkip.Section)->Write(SettingKeys::ReportsZeroSkip, cbxZeroSkip->isChecked());
}

// Returns an empty path when the user cancels. The accepted name is kept in ExportFileName and
// offered the next time.
plat::FilePath TfrmAllPolls::chooseExportFile()
{
    plat::FilePath name = ExportFileName;
    if (!plat::dialogs().SaveFileName("Save As", "Merlow Export File|*.txt|Excel CSV File|*.csv|All Files|*.*", name) ||
        name.Text().empty())
        return std::string();
    // A name typed without an extension gets .txt, so "totals" becomes "totals.txt" while
    // "totals.csv" stays.
    if (plat::ExtractFileExt(name.Text()).empty())
        name = name.ChangeExt(".txt");
    ExportFileName = name;
    TableExport.SetDatabaseName(dmTable().DatabaseName());
    return PrepareExportFile(name);
}

void TfrmAllPolls::btnExportClick()
{
    const plat::FilePath file = chooseExportFile();
    if (file.Text().empty())
        return;
    const int format = ReadExportFormat();
    std::vector<std::int32_t> ids = SelectedPollIds();
    // As with deleting, fewer than two selected rows means the current poll, here read from the
    // data module's table.
    if (ids.size() < 2) {
        ids.clear();
        if (!dmTable().IsEmpty())
            ids.push_back(dmTable().FieldByName("Poll Id").AsInteger());
    }
    for (std::int32_t id : ids) {
        TPollRow poll;
        // Polls deleted meanwhile are skipped, and so are temporary consolidation rows, which the
        // unfiltered table can still reach.
        if (LoadPollRow(id, poll) && poll.MiscInfo3 != -1)
            ExportPollWithParts(TableExport, poll, format, file);
    }
    plat::dialogs().ShowText("Data exported to " + file.Shown());
}

void TfrmAllPolls::btnConsClick()
{
    const ui::FormWork work(*this);
    db::Table &dm = dmTable();
    if (!work.Started() || dm.IsEmpty())
        return;
    // The copy keeps the clicked poll's values while the consolidation moves the table.
    const TPollRow clicked = ReadPollRow(dm);
    if (CannotBeConsolidated(clicked)) {
        plat::dialogs().ShowMessage("This report cannot be consolidated");
        return;
    }
    // The selection is only required to be present; the poll to consolidate is the current row
    // read above.
    if (DBGrid1->SelectedRows().empty()) {
        plat::dialogs().ShowMessage("No Reports selected.\r\rYou must click on a report\rbefore consolidating.");
        return;
    }
    TfrmConsolidate ranges(this);
    if (ranges.ShowModal() != plat::mrOk)
        return;
    // The temporary poll is found by its Poll Id, whatever order the user chose.
    onPrimaryIndex([&](db::Table &) {
        // The file dialog is passed as a function, so it opens only if the consolidation calls for
        // it.
        RunConsolidation(clicked, ranges.Ranges(), ranges.cbxExport->isChecked(), cbxZeroSkip->isChecked(),
                         [this] { return chooseExportFile(); }, TableExport);
    });
    // The consolidation processes messages: a window closed meanwhile has
    // closed its table.
    if (work.Ended())
        return;
    tblLocalAllPolls.Refresh();
    followCurrentRow();
}

void ShowAllPolls()
{
    // The window lives on the stack: ShowModal returns when it is closed, and its tables are
    // released at the end of this function.
    TfrmAllPolls form;
    form.ShowModal();
}
