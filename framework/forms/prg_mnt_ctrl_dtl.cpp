/*
 * Walks a table record by record in a form that stays open, and settles what the form and a grid
 * on the same row may each store. The form's own moves and Save go through postAccepted(), a
 * grid's post comes in through AcceptRow(), and both run the OK handler in acceptRecord().
 * judged() then compares the row the handler left with the held row and refuses if a typed value
 * would be lost. RowTyped() and ShowRowInHand() work the other way, loading the form's entries
 * again after typing in the grid. The remembered typing counts only for the row it was recorded
 * with.
 */
#include "framework/forms/prg_mnt_ctrl_dtl.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/field_link.h"
#include "platform/ui/loaded_entries.h"
#include "platform/ui/shown_entry.h"
#include "platform/ui/text.h"

namespace {

// The OK button's Tag for the length of a Next or Prev.
class TTagScope {
public:
    explicit TTagScope(QObject *Object) : FObject(Object) { ui::setTag(FObject, 1); }
    // Runs on every way out of the scope, an exception included. It sets 0 and not the former
    // value, so two scopes on one object must not nest.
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
    // Both go in at index 0, Next first, so the row reads Prev, Next and then the stretch and the
    // inherited buttons.
    ButtonRow()->insertWidget(0, btnNext);
    ButtonRow()->insertWidget(0, btnPrev);
    ui::onClick(btnPrev, [this] { PrevButtonClick(); });
    ui::onClick(btnNext, [this] { NextButtonClick(); });

    btnExport->hide();
    btnImport->hide();
    // The actions come from the base constructor. Hiding a button does not disable its action, so
    // Export1 and Import1 are switched off here as well.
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
        // Clears the result on each return, after it has been read, so that neither an accepted
        // nor a refused record closes the form.
        ~TNoResult() { Form.setModalResult(plat::mrNone); }
    } const noResult{*this};
    // A result left from an earlier press would otherwise pass for the handler's acceptance.
    setModalResult(plat::mrNone);
    TTagScope tag(btnOK);
    const bool accepted = AcceptPress([this] {
        btnOKClick(btnOK);
        // The handler has written its values by now, so judged() sees what would be stored. Taking
        // the result back turns its objection into a refusal like the handler's own.
        if (ModalResult() == plat::mrOk && !judged())
            setModalResult(plat::mrNone);
    });
    if (accepted) {
        // What the entries show is the row's now: no typing of the clerk's.
        FTypingHidden.clear();
        // Accepting does not load the entries again, so what they show now is kept; typedHere()
        // measures later typing against it.
        FShownAccepted.clear();
        for (QWidget *entry : loadedEntries())
            FShownAccepted.emplace_back(entry, ui::ValueShownBy(*entry));
        FAcceptedRow = RowShown();
    }
    return accepted;
}

bool TFrmEcrPrgMntCtrlDtl::postAccepted()
{
    // Covers the post as well as the acceptance: while Accepting() holds, AcceptRow() only judges
    // the row and does not run the OK handler a second time.
    const TAccepting accepting(*this);
    if (!acceptRecord())
        return false;
    PostPending();
    return true;
}

bool TFrmEcrPrgMntCtrlDtl::AcceptRow()
{
    // A post the form's own OK handler makes (OK's, or a handler that posts
    // itself): what it wrote is judged before it is stored.
    if (Accepting())
        return judged();
    // The form's own presses accept the record themselves, and what its own
    // work posts (a Cancel putting back, a row found by a number typed) is no
    // acceptance of the clerk's; a form that shows another row than the
    // table's holds nothing of this one.
    if (isActiveWindow() || !OpenTable() || !EntriesShowRow())
        return true;
    const TAccepting accepting(*this);
    if (!acceptRecord())
        return false;
    // Reached only after acceptance; the true that follows lets the other window's post go ahead.
    AcceptedForPost();
    return true;
}

void TFrmEcrPrgMntCtrlDtl::RowTyped(db::Field &, QWidget &Window)
{
    if (&Window == this)
        return;
    // Only the first cell typed queues a call. Three cells changed before the event loop turns
    // give one reload, not three.
    const bool shown = !FRowTyped;
    FRowTyped = true;
    // Shown once the typing is done; a press shows it first itself.
    if (shown)
        QTimer::singleShot(0, this, [this] {
            if (!Accepting())
                ShowRowInHand();
        });
}

void TFrmEcrPrgMntCtrlDtl::ShowRowInHand()
{
    if (!FRowTyped)
        return;
    // Cleared before the tests below, so a form that is hidden or shows another row drops the
    // request instead of keeping it for later.
    FRowTyped = false;
    if (!isVisible() || !OpenTable() || !EntriesShowRow())
        return;
    // The list speaks for one row only; typing hidden on another row must not refuse a post of
    // this one.
    if (FTypingHiddenRow != RowShown()) {
        FTypingHidden.clear();
        FTypingHiddenRow = RowShown();
    }
    // Visibility has to be noted before the activation, which may hide entries. QPointer turns
    // null if an entry is deleted meanwhile, and isVisibleTo(this) asks about the entry within the
    // form, whether or not the form is on screen.
    std::vector<std::pair<QPointer<QWidget>, bool>> entries;
    for (QWidget *entry : loadedEntries())
        entries.emplace_back(entry, entry->isVisibleTo(this));
    ActivateForRowChange();
    // What the clerk typed in an entry the grid's change hid, its OK drops.
    for (const auto &[entry, shown] : entries)
        if (entry && shown && !entry->isVisibleTo(this) && typedHere(*entry))
            FTypingHidden.push_back(entry);
}

std::vector<QWidget *> TFrmEcrPrgMntCtrlDtl::loadedEntries() const
{
    std::vector<QWidget *> entries;
    // findChildren also reaches into child windows, so the window() test keeps the entries of this
    // form alone.
    for (QWidget *entry : findChildren<QWidget *>())
        if (entry->window() == this && entry->property(ui::kLoadedEntry).toBool())
            entries.push_back(entry);
    return entries;
}

// An entry accepted showing 5 no longer counts as typed while it shows 5, and counts again once it
// shows 7. On a row other than the accepted one, or for an entry not in the snapshot, typing since
// the load is enough.
bool TFrmEcrPrgMntCtrlDtl::typedHere(const QWidget &Entry) const
{
    if (!ui::TypedSinceLoaded(Entry))
        return false;
    if (FAcceptedRow != RowShown())
        return true;
    for (const auto &[entry, shown] : FShownAccepted)
        if (entry == &Entry)
            return ui::ValueShownBy(Entry) != shown;
    return true;
}

// Tries the label that has Entry as its buddy, then the accessible name, a button's text and a
// grid's first title; the object name is the last resort.
std::string TFrmEcrPrgMntCtrlDtl::labelOf(const QWidget &Entry) const
{
    for (const QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == &Entry)
            return ui::withoutAccelerators(label->text()).toStdString();
    if (!Entry.accessibleName().isEmpty())
        return Entry.accessibleName().toStdString();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&Entry))
        return ui::withoutAccelerators(button->text()).toStdString();
    if (const auto *grid = qobject_cast<const QTableWidget *>(&Entry); grid && grid->horizontalHeaderItem(0))
        return grid->horizontalHeaderItem(0)->text().toStdString();
    return Entry.objectName().toStdString();
}

// Weighs three values of a column: the stored one (OldValue), the one held from before the handler
// ran, and the one in the row now. Stored 5, typed 7 in the grid and now 9 is refused; still 7
// passes. A cell typed back to its stored 5 is no change and is not looked at.
bool TFrmEcrPrgMntCtrlDtl::judged()
{
    const THeldRow *held = HeldRow();
    db::Table *t = OpenTable();
    if (!held || !t || !dtsToUse || held->Values.size() != std::size_t(t->FieldCount()))
        return true;
    // The columns typed in the grid, as it left them, to other than stored.
    std::vector<int> inGrid;
    std::string gridColumns;
    for (int i = 0; i < t->FieldCount(); ++i) {
        const db::Field &field = t->Fields(i);
        const QWidget *window = dtsToUse->TypedIn(field);
        if (window && window != this && !(held->Values[std::size_t(i)] == field.OldValue())) {
            inGrid.push_back(i);
            gridColumns += (gridColumns.empty() ? "" : ", ") + field.GetDisplayLabel();
        }
    }
    // Without a changed grid cell there is nothing for the form to clash with. Past this point
    // gridColumns is never an empty list.
    if (inGrid.empty())
        return true;
    // The box stands over the row as it was before the press.
    const auto refuse = [this, held](const std::string &Message) {
        // The message was put together before this call, so it still names the value the handler
        // wrote although the row is now put back.
        PutBack(*held);
        plat::dialogs().ShowMessage(Message);
        return false;
    };
    const std::string here = "the " + Caption() + " window";
    for (const int i : inGrid) {
        const db::Field &field = t->Fields(i);
        if (!(field.AsValue() == held->Values[std::size_t(i)]))
            return refuse(field.GetDisplayLabel() + " typed in the grid as " + held->Texts[std::size_t(i)] +
                          " cannot be stored: " + here + " stores " + field.DisplayText() +
                          " there for the row as it shows it.");
    }
    // Covers typing the bound controls below cannot show: entries the form fills itself that are
    // still hidden and still hold typed values.
    if (FTypingHiddenRow == RowShown())
        for (const QPointer<QWidget> &entry : FTypingHidden)
            if (entry && !entry->isVisibleTo(this) && typedHere(*entry))
                return refuse(labelOf(*entry) + " typed in " + here + " cannot be stored with " + gridColumns +
                              " as typed in the grid.");
    // The same test for columns typed in this form's bound controls: stored 5, typed 6 and now 0
    // is refused, because the typed 6 would be lost.
    for (const QWidget *control : findChildren<QWidget *>()) {
        const auto *bound = dynamic_cast<const ui::FieldControl *>(control);
        const db::Field *field = bound && control->window() == this ? bound->Field() : nullptr;
        if (!field || dtsToUse->TypedIn(*field) != this)
            continue;
        const std::size_t i = std::size_t(field->Index());
        if (!(held->Values[i] == field->OldValue()) && !(field->AsValue() == held->Values[i]))
            return refuse(field->GetDisplayLabel() + " typed in " + here + " as " + held->Texts[i] +
                          " cannot be stored: with " + gridColumns + " as typed in the grid it stores " +
                          field->DisplayText() + " there.");
    }
    return true;
}

void TFrmEcrPrgMntCtrlDtl::acceptAndMove(int Distance)
{
    if (!postAccepted())
        return;
    // Moves only after a successful post. Edit() comes before FormActivate(), so the form is
    // activated with the new record already in edit state.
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
    // The answer is not needed, since nothing follows the post: the form stays on its record
    // either way.
    postAccepted();
}

void TFrmEcrPrgMntCtrlDtl::RecordCancel()
{
    tblToUse->Cancel();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::RecordDelete()
{
    // A row being inserted is not stored yet, so cancelling it is enough. An edited row is posted
    // first and then deleted; in other states the form is only activated again.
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
