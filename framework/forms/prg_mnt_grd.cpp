/*
 * Runs a program's whole table in a grid, with search, sorting, copying, printing, export and
 * import around it. The constructor builds the controls and ties clicks and short-cuts to the
 * methods; FormActivate then needs an open table to fill the search choices and to hang the
 * handlers that keep the record count current. The commands work on tblToUse, which the detail
 * form is given as well, so the import, which closes it, has to reopen it and activate the form
 * again. Export, import and a listing's print call PostPending before they use the rows.
 */
#include "framework/forms/prg_mnt_grd.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "foundation/table_backup.h"
#include "framework/ecr_prg.h"
#include "framework/forms/dlg_export.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/form_print.h"
#include "framework/forms/prg_export.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "platform/core/dialogs.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/events.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/radio_group.h"

namespace {

// The files a partial PLU import offers: text files and a spreadsheet's CSV files.
constexpr const char *kImportFiles = "Text or CSV File|*.txt;*.csv|Text File|*.txt|CSV File|*.csv|All Files|*.*";

// A panel's controls in a row that wraps where the window is too narrow.
ui::FlowLayout *rowOf(QWidget *panel)
{
    // AddToTopPanel and AddToBottomPanel reach this row later through the panel's layout().
    auto *row = new ui::FlowLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// The first field of an index's field list ("Name;Number" gives "Name").
std::string firstField(const std::string &Fields)
{
    // Without a semicolon find gives npos and substr takes the whole text, so "Number" stays
    // "Number" and an empty list gives an empty name.
    return Fields.substr(0, Fields.find(';'));
}

} // namespace

// Nothing here reads tblToUse directly: the handlers look at it when they run, so the form can be
// built before its table is set or opened.
TFrmEcrPrgMntGrd::TFrmEcrPrgMntGrd(QWidget *AOwner, const char *Name, int ClientWidth, int ClientHeight)
    : TFrmEcrPrgMnt(AOwner, Name, ClientWidth, ClientHeight), FTableExport(std::make_unique<TTableBackup>())
{
    auto *layout = new QVBoxLayout(this);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName("pnlBottom");
    layout->addWidget(pnlTop);
    // The stretch of 1 gives the grid the spare height; the two panels have none.
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(pnlBottom);

    ui::FlowLayout *top = rowOf(pnlTop);
    lblCount = ui::newLabel(pnlTop, "lblCount", "");
    DBNavigator1 = new ui::DBNavigator(pnlTop, "DBNavigator1");
    btnCopy = ui::newButton(pnlTop, "btnCopy", "Cop&y");
    btnPrint = ui::newButton(pnlTop, "btnPrint", "P&rint");
    btnDetail = ui::newButton(pnlTop, "btnDetail", "&Detail");
    btnExport = ui::newButton(pnlTop, "btnExport", "&Export");
    btnImport = ui::newButton(pnlTop, "btnImport", "&Import");
    // The order of this list is the order in the row; controls of a derived grid are added later
    // and so follow Import.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCount, DBNavigator1, btnCopy, btnPrint, btnDetail,
                                                       btnExport, btnImport})
        top->addWidget(w);

    ui::FlowLayout *bottom = rowOf(pnlBottom);
    rgpSearchBy = new ui::RadioGroup(pnlBottom, "rgpSearchBy", "Search By");
    edtSearchValue = ui::newEdit(pnlBottom, "edtSearchValue");
    btnSearch = ui::newButton(pnlBottom, "btnSearch", "&Search");
    bottom->addWidget(rgpSearchBy);
    // The label is given the edit as its last argument, so the edit has to be made first.
    QLabel *valueLabel = ui::newLabel(pnlBottom, "lblSearchValue", "Value", edtSearchValue);
    bottom->addWidget(ui::newFlowGroup(pnlBottom, {valueLabel, edtSearchValue}));
    bottom->addWidget(btnSearch);

    DBGrid1->OnTitleClick = [this](int column) { DBGrid1TitleClick(column); };
    // The lambdas call through this, so a derived form's override of btnSearchClick, btnCopyClick
    // or btnPrintClick is the one that runs.
    ui::onClick(btnSearch, [this] { btnSearchClick(); });
    // Return in the value box or on the button starts the search. The key comes by reference and
    // is blanked before the search, so whoever handles it next finds a null character, not Return.
    const auto searchOnReturn = [this](QChar &key) {
        if (key == QChar('\r')) {
            key = QChar();
            btnSearchClick();
        }
    };
    ui::onKeyPress(edtSearchValue, searchOnReturn);
    ui::onKeyPress(btnSearch, searchOnReturn);
    ui::onClick(btnCopy, [this] { btnCopyClick(); });
    ui::onClick(btnDetail, [this] { btnDetailClick(); });
    ui::onClick(btnPrint, [this] { btnPrintClick(); });
    ui::onClick(btnExport, [this] { btnExportClick(); });
    ui::onClick(btnImport, [this] { btnImportClick(); });

    // Wraps a table command so that it does nothing while there is no table or it is closed. The
    // test is made when the short-cut fires, and act is copied into the inner lambda because that
    // outlives the constructor.
    const auto onTable = [this](std::function<void(db::Table &)> act) {
        return [this, act] {
            if (tblToUse && tblToUse->Active())
                act(*tblToUse);
        };
    };
    const auto record = [this, onTable](const char *name, Qt::Key key, std::function<void(db::Table &)> act) {
        addShortCut(name, QKeySequence(Qt::CTRL | key), onTable(std::move(act)));
    };
    record("Edit1", Qt::Key_E, [](db::Table &t) { t.Edit(); });
    addCancelShortCut("Cancel1", QKeySequence(Qt::CTRL | Qt::Key_C), onTable([](db::Table &t) { t.Cancel(); }));
    // Delete goes through RecordDelete rather than straight to the table, so that the short-cut
    // asks first and can drop a row still being inserted.
    record("Delete1", Qt::Key_D, [this](db::Table &) { RecordDelete(); });
    record("First1", Qt::Key_F, [](db::Table &t) { t.First(); });
    record("Insert1", Qt::Key_I, [](db::Table &t) { t.Insert(); });
    record("Last1", Qt::Key_L, [](db::Table &t) { t.Last(); });
    record("Next1", Qt::Key_N, [](db::Table &t) { t.Next(); });
    record("Previous1", Qt::Key_P, [](db::Table &t) { t.Prior(); });
    record("Save1", Qt::Key_S, [this](db::Table &) { PostPending(); });
}

TFrmEcrPrgMntGrd::~TFrmEcrPrgMntGrd()
{
    // The handlers set in FormActivate capture this form. A table that outlives it would call into
    // a destroyed object if they stayed.
    if (tblToUse) {
        tblToUse->AfterPost = nullptr;
        tblToUse->AfterDelete = nullptr;
        tblToUse->AfterInsert = nullptr;
    }
}

// The control goes to the end of the row and becomes the panel's child, so it is destroyed with
// the panel.
void TFrmEcrPrgMntGrd::AddToTopPanel(QWidget *Control)
{
    Control->setParent(pnlTop);
    pnlTop->layout()->addWidget(Control);
}

void TFrmEcrPrgMntGrd::AddToBottomPanel(QWidget *Control)
{
    Control->setParent(pnlBottom);
    pnlBottom->layout()->addWidget(Control);
}

std::string TFrmEcrPrgMntGrd::DetailFrmClass()
{
    return {};
}

// Needs a table: FormActivate calls it after its own check, and the other calls come from the
// table's handlers.
void TFrmEcrPrgMntGrd::showCount()
{
    ui::setTextOf(lblCount, std::to_string(tblToUse->RecordCount()));
}

// Also runs after each import, successful or failed, so every step here has to bear being
// repeated. With no open table only the inherited part is done.
void TFrmEcrPrgMntGrd::FormActivate()
{
    TFrmEcrPrgMnt::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // The flag is set only once an open table has been seen, so an activation that comes too early
    // leaves the list for a later one. Filling it again would throw the operator's choice back to
    // the first index.
    if (!FSearchFilled) {
        std::vector<std::string> items;
        for (const db::IndexDef &index : tblToUse->IndexDefs())
            items.push_back(index.Fields);
        rgpSearchBy->setItems(items);
        // One column for each index puts the choices side by side; the lower bound keeps the count
        // at 1 for a table without indexes.
        rgpSearchBy->setColumns(std::max<int>(1, int(items.size())));
        rgpSearchBy->setItemIndex(0);
        FSearchFilled = true;
    }
    showCount();
    // Hidden without a program object, and also when the program's detail form has no class that
    // FindPrgFormClass can find.
    btnDetail->setVisible(Prg() && FindPrgFormClass(Prg()->GetDetailForm()));
    tblToUse->AfterPost = [this](db::DataSet &) { tblToUseAfterPost(); };
    // A delete changes the count just as a post does, so both share one handler.
    tblToUse->AfterDelete = [this](db::DataSet &) { tblToUseAfterPost(); };
    tblToUse->AfterInsert = [this](db::DataSet &) { tblToUseAfterInsert(); };
    DBGrid1->setBooleanPickLists();
    // The texts a program's first rows hold show whole.
    DBGrid1->FitColumnsToRows(kPrgFittedRows);
}

void TFrmEcrPrgMntGrd::tblToUseAfterPost()
{
    showCount();
}

void TFrmEcrPrgMntGrd::tblToUseAfterInsert()
{
    DBGrid1->setSelectedIndex(0);
}

// With "Name;Number" chosen and "co" typed, the search goes to Name and can stop at "Cola". An
// empty value or no chosen index leaves the current row alone.
void TFrmEcrPrgMntGrd::btnSearchClick()
{
    const std::string value = ui::textOf(edtSearchValue);
    const int chosen = rgpSearchBy->ItemIndex();
    if (value.empty() || chosen < 0)
        return;
    // A text value is looked up in the first field of the chosen index.
    tblToUse->Locate(firstField(rgpSearchBy->Items()[size_t(chosen)]), {db::Value(value)},
                     db::loCaseInsensitive | db::loPartialKey);
}

// A click on Name takes an index over "Name;Number" but not one over "Number;Name", where Name
// comes second. If no index begins with the field, the order stays as it was.
void TFrmEcrPrgMntGrd::DBGrid1TitleClick(int Column)
{
    const std::vector<ui::Column> columns = DBGrid1->Columns();
    if (Column < 0 || Column >= int(columns.size()))
        return;
    for (const db::IndexDef &index : tblToUse->IndexDefs()) {
        if (firstField(index.Fields) == columns[size_t(Column)].FieldName) {
            tblToUse->SetIndexName(index.Name);
            return;
        }
    }
}

// The new row takes each cell as the grid shows it: none of a cell the row
// does not carry.
void TFrmEcrPrgMntGrd::btnCopyClick()
{
    // The texts are gathered before Insert, because afterwards the same fields belong to the new
    // row and the source row can no longer be read through them.
    std::vector<std::pair<db::Field *, std::string>> kept;
    for (int c = 0; c < DBGrid1->ColumnCount(); ++c)
        if (db::Field *f = DBGrid1->gridModel()->fieldOf(c))
            kept.emplace_back(f, f->IsNull() ? std::string() : f->ShownText(false));
    tblToUse->Insert();
    // Empty texts are skipped, so those fields keep whatever Insert gave them.
    for (const auto &[field, text] : kept)
        if (!text.empty())
            field->SetText(text);
    // The copy is not posted here: the editor opens on the first column and the row waits for the
    // operator.
    DBGrid1->setFocus();
    DBGrid1->setSelectedIndex(0);
    DBGrid1->ShowEditor();
}

void TFrmEcrPrgMntGrd::btnDetailClick()
{
    // FDetail is a QPointer and turns null when the detail form is destroyed, so the next click
    // makes a new one; until then the same form is shown again.
    if (!FDetail) {
        const TPrgFormClass *make = Prg() ? FindPrgFormClass(Prg()->GetDetailForm()) : nullptr;
        if (!make)
            return;
        FDetail = (*make)(this);
        // The detail form gets this form's own table and data source, not a second cursor.
        FDetail->CreateForPrg(Prg(), *tblToUse, *dtsToUse);
    }
    FDetail->Show();
}

void TFrmEcrPrgMntGrd::btnPrintClick()
{
    const TGrdRptFormClass *make = Prg() ? FindGrdRptFormClass(Prg()->GetGrdRptForm()) : nullptr;
    if (!make) {
        PrintFormScaled(*this);
        return;
    }
    // The listing reads through a table of its own, which would not see an edit still held in the
    // grid's table.
    PostPending();
    std::unique_ptr<TFrmEcrPrgMntGrdQr> listing = (*make)();
    listing->UseGridTable(*tblToUse);
    listing->Preview();
    plat::Application::ProcessMessages();
}

// The names must match exactly, case included. A true answer also means that Prg() is not null,
// which btnExportClick relies on when it reads LastSnt.
bool TFrmEcrPrgMntGrd::isPluProgram()
{
    if (!Prg())
        return false;
    const std::string name = Prg()->PrgName();
    return name == "Dynamic UPC" || name == "UPC/EAN" || name == "PLU/UPC" || name == "PLU";
}

void TFrmEcrPrgMntGrd::btnExportClick()
{
    const std::string folder = UseProgramExports(*FTableExport);
    // Comes before the dialog, so it has been done even if the operator then cancels the export.
    PostPending();
    if (isPluProgram()) {
        TdlgExport dlg(this);
        if (dlg.ShowModal() != plat::mrOk)
            return;
        FTableExport->EmptyTables = dlg.rbOverwrite->isChecked();
        FTableExport->ExportChanges = dlg.cbExportChanges->isChecked();
        FTableExport->DateLastSent = Prg()->LastSnt();
    }
    const std::string name = tblToUse->TableName();
    FTableExport->ExportTable(name, name);
    plat::dialogs().ShowText(ExportedMessage(folder, name));
    // A table already editing or inserting keeps its state.
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
}

void TFrmEcrPrgMntGrd::btnImportClick()
{
    // The starting value for programs that get only the yes or no question; the dialog's choice
    // replaces it for a PLU program.
    FTableExport->EmptyTables = true;
    // Stays empty unless a file is picked below, and that is what later decides between
    // ImportWithHeader and ImportTable.
    plat::FilePath partialFile;
    if (isPluProgram()) {
        TdlgExport dlg(this);
        dlg.UseForImport();
        if (dlg.ShowModal() != plat::mrOk)
            return;
        FTableExport->EmptyTables = dlg.rbOverwrite->isChecked();
        FTableExport->ExportChanges = dlg.cbExportChanges->isChecked();
        FTableExport->Update = dlg.rbAppendUpdate->isChecked();
        // A file is asked for only when the changes box is ticked. Cancelling it gives up the
        // import while the table is still open and untouched.
        if (FTableExport->ExportChanges &&
            !plat::dialogs().OpenFileName("Select Import File", kImportFiles, partialFile))
            return;
    } else if (plat::dialogs().MessageDlg("Are you sure you want to Import from file?",
                                          plat::MsgDlgType::Confirmation, plat::mbYesNo) != plat::mrYes) {
        return;
    }
    UseProgramImports(*FTableExport, Prg());
    PostPending();
    // Read before the table closes, then used by either kind of import.
    const std::string name = tblToUse->TableName();
    tblToUse->Close();
    try {
        if (!partialFile.Text().empty())
            FTableExport->ImportWithHeader(name, partialFile);
        else
            FTableExport->ImportTable(name, name);
    } catch (...) {
        // A failed import must not leave the grid on a closed table, so it is reopened and the
        // form refreshed before the exception goes on to the caller.
        tblToUse->Open();
        FormActivate();
        throw;
    }
    tblToUse->Open();
    FormActivate();
}

void TFrmEcrPrgMntGrd::RecordDelete()
{
    if (plat::dialogs().MessageDlg("Delete Current Record?", plat::MsgDlgType::Confirmation, plat::mbOKCancel) !=
        plat::mrOk)
        return;
    // A row still being inserted is not in the table yet, so it is dropped by cancelling; a stored
    // one is deleted.
    if (tblToUse->State() == db::dsInsert)
        tblToUse->Cancel();
    else
        tblToUse->Delete();
}

// The detail form works on this form's table, so it is closed first. FDetail is null if it was
// never made or is already gone.
void TFrmEcrPrgMntGrd::FormClose(ui::CloseAction &Action)
{
    if (FDetail)
        FDetail->Close();
    Action = ui::CloseAction::Free;
}
