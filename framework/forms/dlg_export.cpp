/*
 * Builds a small modal dialog that asks how a file is to be written, and can be turned into the
 * import version. UseForImport is called after construction and only relabels and reveals controls
 * the constructor has made.
 */
#include "framework/forms/dlg_export.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

TdlgExport::TdlgExport(QWidget *AOwner) : ui::Form(AOwner, "dlgExport", "Export", 260, 170)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    rbOverwrite = ui::newRadioButton(this, "rbOverwrite", "Overwrite existing file");
    rbAppend = ui::newRadioButton(this, "rbAppend", "Append to existing file");
    rbAppendUpdate = ui::newRadioButton(this, "rbAppendUpdate", "Append/Update");
    // Hidden for an export; UseForImport shows it.
    rbAppendUpdate->hide();
    cbExportChanges = ui::newCheckBox(this, "cbExportChanges", "Export changes only");
    // The hidden button is added to the layout too, so it already has its place between the others
    // when it is shown.
    for (QWidget *w : std::initializer_list<QWidget *>{rbOverwrite, rbAppend, rbAppendUpdate, cbExportChanges})
        layout->addWidget(w);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    setButtonModalResult(btnOK, plat::mrOk);
    setButtonModalResult(btnCancel, plat::mrCancel);
}

void TdlgExport::UseForImport()
{
    setCaption("Import PLU File");
    ui::setTextOf(rbOverwrite, "Overwrite existing PLU file");
    ui::setTextOf(rbAppend, "Append to existing PLU file");
    ui::setTextOf(cbExportChanges, "Import partial PLU file");
    rbAppendUpdate->show();
}
