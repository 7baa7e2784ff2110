/*
 * Builds a window with a client panel above a row of buttons and sends each button and its
 * short-cut to the same handler. OK runs btnOKClick inside AcceptPress. Export and import share
 * the one TTableBackup the form owns, and both call PostPending before they run it. Both need
 * tblToUse to be set.
 */
#include "framework/forms/prg_mnt_ctrl.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/table_backup.h"
#include "framework/forms/prg_export.h"
#include "platform/core/dialogs.h"
#include "platform/db/table.h"
#include "platform/ui/column_scroll_area.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"

namespace {

// Keeps a short-cut in step with its button: a derived form that hides or disables the button
// silences the key too. isHidden() is true only for a button hidden itself, not for one whose
// parent is not shown yet.
bool available(const QPushButton *button)
{
    return !button->isHidden() && button->isEnabled();
}

} // namespace

TFrmEcrPrgMntCtrl::TFrmEcrPrgMntCtrl(QWidget *AOwner, const char *Name, int ClientWidth, int ClientHeight)
    : TFrmEcrPrgMnt(AOwner, Name, ClientWidth, ClientHeight), FTableExport(std::make_unique<TTableBackup>())
{
    auto *layout = new QVBoxLayout(this);
    FClient = new QWidget(this);
    FClient->setObjectName("pnlClient");
    PnlCtrl = new QWidget(this);
    PnlCtrl->setObjectName("PnlCtrl");
    layout->addWidget(FClient, 1);
    layout->addWidget(PnlCtrl);

    FButtonRow = new QHBoxLayout(PnlCtrl);
    FButtonRow->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and pushes the buttons to the right; a widget a derived form inserts
    // at index 0 lands left of it.
    FButtonRow->addStretch(1);
    btnOK = ui::newButton(PnlCtrl, "btnOK", "&OK");
    btnCancel = ui::newButton(PnlCtrl, "btnCancel", "C&ancel");
    btnPrint = ui::newButton(PnlCtrl, "btnPrint", "P&rint");
    btnHelp = ui::newButton(PnlCtrl, "btnHelp", "&Help");
    btnExport = ui::newButton(PnlCtrl, "btnExport", "&Export");
    btnImport = ui::newButton(PnlCtrl, "btnImport", "&Import");
    for (QPushButton *b : {btnOK, btnCancel, btnPrint, btnHelp, btnExport, btnImport})
        FButtonRow->addWidget(b);

    ui::onClick(btnOK, [this] { okPressed(); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
    ui::onClick(btnPrint, [this] { btnPrintClick(); });
    ui::onClick(btnHelp, [this] { btnHelpClick(); });
    ui::onClick(btnExport, [this] { btnExportClick(); });
    ui::onClick(btnImport, [this] { btnImportClick(); });

    addShortCut("OK1", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { okPressed(); });
    addCancelShortCut("Cancel1", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { btnCancelClick(); });
    addShortCut("Export1", QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        if (available(btnExport))
            btnExportClick();
    });
    addShortCut("Import1", QKeySequence(Qt::CTRL | Qt::Key_I), [this] {
        if (available(btnImport))
            btnImportClick();
    });
    addShortCut("Print1", QKeySequence(Qt::CTRL | Qt::Key_R), [this] { btnPrintClick(); });
    addShortCut("Help1", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { btnHelpClick(); });
}

// Defined here because the unique_ptr must see the whole of TTableBackup to delete it, and the
// header only declares that class.
TFrmEcrPrgMntCtrl::~TFrmEcrPrgMntCtrl() = default;

void TFrmEcrPrgMntCtrl::ScrollClientArea(TClientScroll How)
{
    QScrollArea *scroll = nullptr;
    if (How == TClientScroll::Down) {
        scroll = new ui::ColumnScrollArea(this, "scrClient");
    } else {
        scroll = new QScrollArea(this);
        scroll->setObjectName("scrClient");
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
    }
    // replaceWidget hands back the layout item that held FClient, which the caller must delete;
    // the widget itself lives on. FClient must still be in the layout here, so setWidget, which
    // gives it a new parent, comes after.
    delete layout()->replaceWidget(FClient, scroll);
    scroll->setWidget(FClient);
}

void TFrmEcrPrgMntCtrl::okPressed()
{
    AcceptPress([this] { btnOKClick(btnOK); });
}

void TFrmEcrPrgMntCtrl::btnExportClick()
{
    const std::string folder = UseProgramExports(*FTableExport);
    // Posted first so that the exported text includes the edit in hand.
    PostPending();
    const std::string name = tblToUse->TableName();
    FTableExport->ExportTable(name, name);
    plat::dialogs().ShowText(ExportedMessage(folder, name));
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
}

void TFrmEcrPrgMntCtrl::btnImportClick()
{
    UseProgramImports(*FTableExport, Prg());
    PostPending();
    const std::string name = tblToUse->TableName();
    // The table stays closed while its rows are replaced. A failed import is caught and reported,
    // so the table is opened and the form activated again either way.
    tblToUse->Close();
    try {
        FTableExport->ImportTable(name, name);
    } catch (const std::exception &) {
        plat::dialogs().ShowMessage("Error opening import file.");
    }
    tblToUse->Open();
    FormActivate();
}

void TFrmEcrPrgMntCtrl::btnHelpClick()
{
    ui::showHelp("");
}
