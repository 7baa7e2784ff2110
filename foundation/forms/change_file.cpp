/*
 * Builds the file name prompt and connects its buttons. Cancel closes through a fixed modal
 * result, whereas OK runs a handler that sets the result itself, so an empty name can keep the
 * form open. Browse only fills the edit; the settings change on OK alone.
 */
#include "foundation/forms/change_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

TfrmChangeFile::TfrmChangeFile(QWidget *Owner) : ui::Form(Owner, "frmChangeFile", "Change File Name", 420, 110)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    edtOutFile = ui::newEdit(this, "edtOutFile");
    auto *row = new QHBoxLayout;
    row->addWidget(ui::newLabel(this, "lblOutFile", "Output File", edtOutFile));
    row->addWidget(edtOutFile, 1);
    btnBrowse = ui::newButton(this, "btnBrowse", "Browse");
    row->addWidget(btnBrowse);
    layout->addLayout(row);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    setButtonModalResult(btnCancel, plat::mrCancel);
    ui::onClick(btnBrowse, [this] { btnBrowseClick(); });
    ui::onClick(btnOK, [this] { btnOKClick(); });
}

void TfrmChangeFile::btnBrowseClick()
{
    // The dialog gets the edit's present text and puts the chosen path in the same variable.
    plat::FilePath chosen = ui::textOf(edtOutFile);
    std::string name;
    // A cancelled dialog, or a name that cannot be kept as text, leaves the edit as it was.
    if (!plat::dialogs().SaveFileName("Save As", "Brisco Inventory Files|*.DTA|All Files|*.*", chosen) ||
        !plat::NameAsText(chosen, "the settings keep the inventory file's name as 8-bit Windows-1252 text", name))
        return;
    // "STORE" becomes "STORE.DTA", while "STORE.TXT" stays. A name typed into the edit does not
    // pass here and is stored as typed.
    if (!name.empty() && plat::ExtractFileExt(name).empty())
        name += ".DTA";
    ui::setTextOf(edtOutFile, name);
}

void TfrmChangeFile::btnOKClick()
{
    const std::string name = ui::textOf(edtOutFile);
    if (name.empty()) {
        edtOutFile->setFocus();
        plat::dialogs().MessageDlg("Please enter a File Name", plat::MsgDlgType::Warning, plat::mbOK);
        return;
    }
    OpenSettings(SettingKeys::InventoryFileName.Section)->Write(SettingKeys::InventoryFileName, name);
    setModalResult(plat::mrOk);
}
