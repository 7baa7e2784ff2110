/*
 * Lets the user name the inventory file and post polls to it. The name lives in the settings: the
 * main window shows it in a read-only edit and reads it again after each change. Select Poll
 * passes the shown name to a dialog that owns the data module with the polls still to post. There
 * OK posts the current row and Update All goes through the list, and the table is refreshed
 * afterwards so that posted polls drop out.
 */
#include "polled/forms/invt_updt_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/dialogs.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"
#include "platform/ui/held_window.h"
#include "polled/inventory.h"
#include "foundation/forms/change_file.h"
#include "foundation/forms/open_table.h"

namespace {

// Opens the settings on each call, so a name the prompt has just stored is seen.
std::string storedInvtFile()
{
    return OpenSettings(SettingKeys::InventoryFileName.Section)->Read(SettingKeys::InventoryFileName);
}

} // namespace

// Reads the setting a second time after the prompt. If the prompt stored nothing, the default text
// comes back, and HasFile recognises it.
std::string GetInvtFile()
{
    if (storedInvtFile() == SettingKeys::InventoryFileName.Default)
        ChangeInvtFile();
    return storedInvtFile();
}

void ChangeInvtFile()
{
    TfrmChangeFile prompt;
    prompt.ShowModal();
}

TfrmInvtUpdt::TfrmInvtUpdt(QWidget *Owner)
    : ui::Form(Owner, "frmInvtUpdt", "Korvel Interface To Brisco Inventory", 460, 100)
{
    setCloseAction(ui::CloseAction::Free);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    edtOutFile = ui::newEdit(this, "edtOutFile");
    // Typing is barred, so the shown name changes through the prompt and stays in step with the
    // settings.
    edtOutFile->setReadOnly(true);
    row->addWidget(ui::newLabel(this, "lblOutFile", "Output File", edtOutFile));
    row->addWidget(edtOutFile, 1);
    layout->addLayout(row);
    btnOutput = ui::newButton(this, "btnOutput", "Select Poll");
    Button1 = ui::newButton(this, "Button1", "Change File");
    ui::addButtonRow(layout, {btnOutput, Button1});
    ui::onClick(btnOutput, [this] { btnOutputClick(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    // May open the modal prompt while the window is still being constructed; whoever creates the
    // window asks HasFile afterwards.
    ui::setTextOf(edtOutFile, GetInvtFile());
}

bool TfrmInvtUpdt::HasFile() const
{
    return ui::textOf(edtOutFile) != SettingKeys::InventoryFileName.Default;
}

void TfrmInvtUpdt::btnOutputClick()
{
    const std::string file = ui::textOf(edtOutFile);
    if (file.empty()) {
        plat::dialogs().ShowMessage("Specify a file to write to.");
        return;
    }
    TfrmSelectPoll dialog(file, this);
    dialog.ShowModal();
}

void TfrmInvtUpdt::Button1Click()
{
    ChangeInvtFile();
    // Taken from the settings and not from the prompt, so the edit shows what is really stored.
    ui::setTextOf(edtOutFile, GetInvtFile());
}

TfrmSelectPoll::TfrmSelectPoll(const std::string &FileName, QWidget *Owner)
    : ui::Form(Owner, "frmSelectPoll", "Select Poll", 520, 320), FFileName(FileName)
{
    {
        // The block limits the life of the wait window: it is drawn before the data module opens
        // its tables and is gone before the controls are built.
        const ui::HeldWindow<TfrmOpenTable> wait;
        wait->Show();
        plat::Application::ProcessMessages();
        FData = std::make_unique<TdmInvtUpdate>();
    }
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(ui::newLabel(this, "lblToFile", "To File:"));
    lblFile = ui::newLabel(this, "lblFile", FileName);
    row->addWidget(lblFile, 1);
    layout->addLayout(row);
    dtsUpdatable = new ui::DataSource(this, "dtsUpdatable");
    dtsUpdatable->setDataSet(&FData->tblUpdatable);
    grdPolls = new ui::DBGrid(this, "grdPolls", dtsUpdatable);
    grdPolls->setReadOnly(true);
    std::vector<ui::Column> columns;
    // Poll Id is not among the columns; the buttons read it from the table's current row.
    for (const char *field : {"Machine Id", "Poll Date", "Store Number", "Machine Number"}) {
        ui::Column c;
        c.FieldName = field;
        c.ReadOnly = true;
        columns.push_back(c);
    }
    grdPolls->setColumns(columns);
    layout->addWidget(grdPolls, 1);
    btnOk = ui::newButton(this, "btnOk", "OK");
    Button1 = ui::newButton(this, "Button1", "Update All");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOk, Button1, btnCancel});
    setButtonModalResult(btnCancel, plat::mrCancel);
    ui::onClick(btnOk, [this] { btnOkClick(); });
    ui::onClick(Button1, [this] { Button1Click(); });
}

// FData is destroyed before the child widgets, which go with the base class. The data source must
// let go of the table first, or it would point to a destroyed one.
TfrmSelectPoll::~TfrmSelectPoll()
{
    dtsUpdatable->setDataSet(nullptr);
}

// Posts the current row and leaves the dialog open, so several polls can be posted one after
// another.
void TfrmSelectPoll::btnOkClick()
{
    db::Table &updatable = FData->tblUpdatable;
    // An empty list is reported; a row without an id is passed over silently.
    if (updatable.IsEmpty() || updatable.FieldByName("Poll Id").IsNull()) {
        if (updatable.IsEmpty())
            plat::dialogs().ShowMessage("No more non-updated polls.");
        return;
    }
    const TdmInvtUpdate::TResult result =
        FData->PostPollToInventory(updatable.FieldByName("Poll Id").AsInteger(), FFileName);
    if (!result.Posted)
        plat::dialogs().ShowMessage(result.Message);
    updatable.Refresh();
}

void TfrmSelectPoll::Button1Click()
{
    db::Table &updatable = FData->tblUpdatable;
    // The ids are collected before anything is posted, because posting changes which rows the
    // table lists. It also means a poll that fails is tried once and cannot keep the loop going.
    std::vector<std::int32_t> ids;
    for (updatable.First(); !updatable.Eof(); updatable.Next()) {
        if (updatable.FieldByName("Poll Id").IsNull())
            break;
        ids.push_back(updatable.FieldByName("Poll Id").AsInteger());
    }
    if (ids.empty()) {
        plat::dialogs().ShowMessage("No more non-updated polls.");
        return;
    }
    // Failures are gathered into one message, and a failed poll does not stop those after it.
    std::string failed;
    for (std::int32_t id : ids) {
        const TdmInvtUpdate::TResult result = FData->PostPollToInventory(id, FFileName);
        if (!result.Posted)
            failed += "\r\nPoll " + std::to_string(id) + ": " + result.Message;
    }
    updatable.Refresh();
    updatable.First();
    if (!failed.empty())
        plat::dialogs().ShowMessage("These polls were not posted:" + failed);
}

void ShowInventoryUpdate(QWidget *Owner)
{
    auto *window = new TfrmInvtUpdt(Owner);
    // Checked before Show: without a file the window is deleted unseen. Once shown, it frees
    // itself on closing.
    if (!window->HasFile()) {
        delete window;
        return;
    }
    window->Show();
}
