#include "framework/forms/prg_mnt_ctrl_dtl.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

// The OK button's Tag for the length of a Next or Prev.
class TTagScope {
public:
    explicit TTagScope(QObject *Object) : FObject(Object) { ui::setTag(FObject, 1); }
    ~TTagScope() { ui::setTag(FObject, 0); }
    TTagScope(const TTagScope &) = delete;
    TTagScope &operator=(const TTagScope &) = delete;

private:
    QObject *FObject;
};

} // namespace

TFrmEcrPrgMntCtrlDtl::TFrmEcrPrgMntCtrlDtl(QWidget *AOwner, const char *Name, int ClientWidth, int ClientHeight)
    : TFrmEcrPrgMntCtrl(AOwner, Name, ClientWidth, ClientHeight)
{
    btnPrev = ui::newButton(PnlCtrl, "btnPrev", "Prev");
    btnNext = ui::newButton(PnlCtrl, "btnNext", "Next");
    ButtonRow()->insertWidget(0, btnNext);
    ButtonRow()->insertWidget(0, btnPrev);
    ui::onClick(btnPrev, [this] { PrevButtonClick(); });
    ui::onClick(btnNext, [this] { NextButtonClick(); });

    btnExport->hide();
    btnImport->hide();
    for (QAction *action : actions()) {
        const QString name = action->objectName();
        if (name == "Export1" || name == "Import1")
            action->setEnabled(false);
        // The buttons' own accelerators (Alt+O, Alt+A, Alt+R, Alt+H) are
        // these commands' short-cuts here.
        else if (name == "OK1" || name == "Cancel1" || name == "Print1" || name == "Help1")
            action->setShortcut(QKeySequence());
    }

    addShortCut("Next1", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { NextButtonClick(); });
    addShortCut("Prev1", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrevButtonClick(); });
    addCancelShortCut("RecCancel1", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { RecordCancel(); });
    addShortCut("Delete1", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { RecordDelete(); });
    addShortCut("First1", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { RecordFirst(); });
    addShortCut("Last1", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { RecordLast(); });
    addShortCut("Save1", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { RecordSave(); });
}

void TFrmEcrPrgMntCtrlDtl::acceptAndMove(int Distance)
{
    setModalResult(plat::mrNone);
    {
        TTagScope tag(btnOK);
        btnOKClick(btnOK);
    }
    if (ModalResult() != plat::mrOk)
        return;
    // The record was accepted; the form stays open.
    setModalResult(plat::mrNone);
    PostPending();
    tblToUse->MoveBy(Distance);
    tblToUse->Edit();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::NextButtonClick()
{
    acceptAndMove(1);
}

void TFrmEcrPrgMntCtrlDtl::PrevButtonClick()
{
    acceptAndMove(-1);
}

void TFrmEcrPrgMntCtrlDtl::RecordFirst()
{
    PostPending();
    tblToUse->First();
    tblToUse->Edit();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::RecordLast()
{
    PostPending();
    tblToUse->Last();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::RecordSave()
{
    PostPending();
}

void TFrmEcrPrgMntCtrlDtl::RecordCancel()
{
    tblToUse->Cancel();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::RecordDelete()
{
    if (tblToUse->State() == db::dsInsert) {
        tblToUse->Cancel();
    } else if (tblToUse->State() == db::dsEdit) {
        PostPending();
        tblToUse->Delete();
    }
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::FormClose(ui::CloseAction &Action)
{
    Action = ui::CloseAction::Hide;
}
