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

bool TFrmEcrPrgMntCtrlDtl::acceptRecord()
{
    // The result the OK handler sets tells its answer; the form stays open.
    struct TNoResult {
        TFrmEcrPrgMntCtrlDtl &Form;
        ~TNoResult() { Form.setModalResult(plat::mrNone); }
    } const noResult{*this};
    setModalResult(plat::mrNone);
    TTagScope tag(btnOK);
    btnOKClick(btnOK);
    return ModalResult() == plat::mrOk;
}

bool TFrmEcrPrgMntCtrlDtl::postAccepted()
{
    const TAccepting accepting(*this);
    if (!acceptRecord())
        return false;
    PostPending();
    return true;
}

bool TFrmEcrPrgMntCtrlDtl::AcceptRow()
{
    // The form's own presses accept the record themselves, and what its own
    // work posts (a Cancel putting back, a row found by a number typed) is no
    // acceptance of the clerk's; a form that shows another row than the
    // table's holds nothing of this one.
    if (Accepting() || isActiveWindow() || !OpenTable() || !EntriesShowRow())
        return true;
    const TAccepting accepting(*this);
    if (!acceptRecord())
        return false;
    AcceptedForPost();
    return true;
}

void TFrmEcrPrgMntCtrlDtl::acceptAndMove(int Distance)
{
    if (!postAccepted())
        return;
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
    if (!postAccepted())
        return;
    tblToUse->First();
    tblToUse->Edit();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::RecordLast()
{
    if (!postAccepted())
        return;
    tblToUse->Last();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::RecordSave()
{
    postAccepted();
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
