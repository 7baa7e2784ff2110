#include "framework/forms/prg_mnt.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_print.h"
#include "platform/core/clock.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/bind_controls.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/field_link.h"

namespace {

// A control bound to a column its table shows in no grid (one the program's
// record does not carry) is not shown either, nor the label naming it.
void hideUnshownColumns(QWidget &Form, const db::Table &Table)
{
    for (QWidget *control : Form.findChildren<QWidget *>()) {
        const auto *bound = dynamic_cast<const ui::FieldControl *>(control);
        const db::Field *field = bound ? Table.FindField(bound->DataField()) : nullptr;
        if (!field || field->Visible)
            continue;
        control->setVisible(false);
        for (QLabel *label : Form.findChildren<QLabel *>())
            if (label->buddy() == control)
                label->setVisible(false);
    }
}

} // namespace

TFrmEcrPrgMnt::TFrmEcrPrgMnt(QWidget *AOwner, const char *Name, int ClientWidth, int ClientHeight)
    : ui::Form(AOwner, Name, {}, ClientWidth, ClientHeight)
{
    setCentredOnScreen(true);
}

TFrmEcrPrgMnt::~TFrmEcrPrgMnt()
{
    if (tblToUse)
        tblToUse->OnNewRecord = nullptr;
}

void TFrmEcrPrgMnt::CreateForPrg(tEcrPrg *Prg, db::Table &DataSet, ui::DataSource &DataSource)
{
    dtsToUse = &DataSource;
    tblToUse = &DataSet;
    tblToUse->OnNewRecord = [this](db::DataSet &ds) { tblToUseNewRecord(ds); };
    FPrg = Prg;
    if (FPrg)
        setCaption(FPrg->PrgName());
    ui::bindDataAwareControls(this, dtsToUse);
    hideUnshownColumns(*this, *tblToUse);
    QObject::connect(dtsToUse, &ui::DataSource::dataEvent, this,
                     [this](db::DataEvent Event, db::Field *) { rowEvent(Event); });
    QObject::connect(dtsToUse, &ui::DataSource::typed, this,
                     [this](db::Field *Field, QWidget *Window) { RowTyped(*Field, *Window); });
}

TFrmEcrPrgMnt::TAccepting::TAccepting(TFrmEcrPrgMnt &Form) : FForm(Form), FWas(Form.FAccepting)
{
    FForm.FAccepting = true;
}

TFrmEcrPrgMnt::TAccepting::~TAccepting()
{
    FForm.FAccepting = FWas;
}

tEcrPrg *TFrmEcrPrgMnt::MachinePrg(const std::string &ClassName) const
{
    if (FPrg && FPrg->ClassName() == ClassName)
        return FPrg;
    const auto *model = FPrg ? dynamic_cast<const tEcr *>(FPrg->Owner()) : nullptr;
    return model ? model->FindPrg(ClassName) : nullptr;
}

bool TFrmEcrPrgMnt::AcceptPress(const std::function<void()> &Handler)
{
    const TAccepting accepting(*this);
    ShowRowInHand();
    THeldRow held;
    if (db::Table *t = OpenTable()) {
        held.Row = RowShown();
        held.State = t->State();
        for (int i = 0; i < t->FieldCount(); ++i) {
            held.Values.push_back(t->Fields(i).AsValue());
            held.Texts.push_back(t->Fields(i).DisplayText());
        }
    }
    // What a control writes of the clerk's typing meanwhile (the handler's
    // post writing the bound controls) stays.
    struct THolding {
        TFrmEcrPrgMnt &Form;
        const THeldRow *Was;
        QMetaObject::Connection Typing;
        ~THolding()
        {
            Form.FHeld = Was;
            QObject::disconnect(Typing);
        }
    } holding{*this, FHeld, {}};
    FHeld = OpenTable() ? &held : nullptr;
    if (dtsToUse)
        holding.Typing = QObject::connect(dtsToUse, &ui::DataSource::typed, this, [&held](db::Field *Field, QWidget *) {
            held.Typed.push_back(Field->Index());
        });
    try {
        Handler();
    } catch (...) {
        PutBack(held);
        throw;
    }
    const bool accepted = ModalResult() == plat::mrOk;
    if (!accepted)
        PutBack(held);
    return accepted;
}

void TFrmEcrPrgMnt::PutBack(const THeldRow &Held)
{
    db::Table *t = OpenTable();
    if (!t || Held.Values.empty() || RowShown() != Held.Row)
        return;   // the row in hand is another: nothing of the press is there
    const db::DataSetState state = t->State();
    if (Held.State == db::dsBrowse) {
        if (state == db::dsEdit && Held.Typed.empty())
            t->Cancel();
        return;
    }
    if (state != Held.State || t->FieldCount() != int(Held.Values.size()))
        return;
    // What a bound entry of the form shows stays: a value its check corrected
    // to the limit, stored only by the next OK.
    std::vector<int> kept = Held.Typed;
    for (const QWidget *control : findChildren<QWidget *>()) {
        const auto *bound = dynamic_cast<const ui::FieldControl *>(control);
        if (bound && control->window() == this && control->isVisibleTo(this) && bound->Field())
            kept.push_back(bound->Field()->Index());
    }
    for (int i = 0; i < t->FieldCount(); ++i) {
        db::Field &field = t->Fields(i);
        const db::Value &was = Held.Values[std::size_t(i)];
        if (!field.ReadOnly && !(field.AsValue() == was) && std::find(kept.begin(), kept.end(), i) == kept.end())
            field.SetValue(was);
    }
}

void TFrmEcrPrgMnt::AcceptedForPost()
{
    FPostAccepted = true;
    // The post is made before the program waits for the clerk again.
    QTimer::singleShot(0, this, [this] { FPostAccepted = false; });
}

void TFrmEcrPrgMnt::rowEvent(db::DataEvent Event)
{
    if (FAccepting)
        return;   // the form's own post and moves: it shows the row it comes to
    const bool newRow = tblToUse && tblToUse->Active() && tblToUse->State() == db::dsInsert;
    if (Event == db::DataEvent::DataSetScroll || (Event == db::DataEvent::DataSetChange && (!FPostAccepted || newRow)))
        FEntriesShowRow = false;
}

void TFrmEcrPrgMnt::changeEvent(QEvent *Event)
{
    ui::Form::changeEvent(Event);
    // Activated, the form fills its entries from the row (or keeps those of
    // the row the clerk comes back to); left, it keeps them for that row.
    if (Event->type() == QEvent::ActivationChange && isVisible())
        FEntriesShowRow = true;
}

db::Table *TFrmEcrPrgMnt::OpenTable() const
{
    return tblToUse && tblToUse->Active() ? tblToUse : nullptr;
}

void TFrmEcrPrgMnt::FormActivate()
{
    if (tblToUse && tblToUse->Active() && tblToUse->CanModify())
        tblToUse->Edit();
}

QVariant TFrmEcrPrgMnt::RowShown() const
{
    if (!tblToUse || !tblToUse->Active())
        return {};
    if (tblToUse->State() == db::dsInsert)
        return QStringLiteral("new");
    const db::Bookmark row = tblToUse->GetBookmark();
    return row.valid ? QVariant(qint64(row.rowId)) : QVariant();
}

void TFrmEcrPrgMnt::PostPending()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    // The post's own UpdateRecord asks the windows; a row in browse state is
    // asked here.
    if (dtsToUse) {
        if (tblToUse->State() == db::dsBrowse)
            dtsToUse->AcceptRow();
        else
            dtsToUse->UpdateRecord();
    }
    if (tblToUse->State() == db::dsEdit || tblToUse->State() == db::dsInsert)
        tblToUse->Post();
}

bool TFrmEcrPrgMnt::OKCloses(const QObject *Sender)
{
    return !Sender || ui::tag(Sender) == 0;
}

void TFrmEcrPrgMnt::btnOKClick(QObject *Sender)
{
    setModalResult(plat::mrOk);
    if (!OKCloses(Sender))
        return;
    try {
        PostPending();
    } catch (...) {
        setModalResult(plat::mrNone);
        throw;
    }
    Close();
}

void TFrmEcrPrgMnt::btnCancelClick()
{
    if (tblToUse && tblToUse->Active())
        tblToUse->Cancel();
    Close();
}

void TFrmEcrPrgMnt::reject()
{
    ui::guarded(this, [this] { btnCancelClick(); });
}

void TFrmEcrPrgMnt::closeEvent(QCloseEvent *Event)
{
    ui::Form::closeEvent(Event);
    // Whatever closes the form but OK (its close box among them) leaves as
    // Cancel does: a change in the row goes, so that no later post (the
    // grid's, as it moves on) stores it unchecked. OK has posted the row, or
    // left its post to the caller (the key option forms).
    if (Event->isAccepted() && ModalResult() != plat::mrOk && tblToUse && tblToUse->Active())
        ui::guarded(this, [this] { tblToUse->Cancel(); });
}

void TFrmEcrPrgMnt::btnPrintClick()
{
    PrintFormScaled(*this);
}

void TFrmEcrPrgMnt::tblToUseNewRecord(db::DataSet &DataSet)
{
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        db::Field &f = DataSet.Fields(i);
        switch (f.DataType()) {
        case db::ftString:
            f.SetAsString("");
            break;
        case db::ftBoolean:
            f.SetAsBoolean(false);
            break;
        case db::ftDate:
            f.SetAsDateTime(plat::EncodeDate(1999, 1, 1));
            break;
        case db::ftTime:
            f.SetAsDateTime(plat::EncodeTime(1, 0, 0, 0));
            break;
        case db::ftDateTime:
            f.SetAsDateTime(plat::clock().now());
            break;
        case db::ftBytes:
            f.SetAsBytes(std::string(4, '\0'));
            break;
        case db::ftSmallint:
        case db::ftInteger:
        case db::ftFloat:
        case db::ftCurrency:
        case db::ftBCD:
            f.SetAsInteger(0);
            break;
        default:
            break;
        }
    }
}

void TFrmEcrPrgMnt::FormClose(ui::CloseAction &Action)
{
    Action = ui::CloseAction::Free;
}
