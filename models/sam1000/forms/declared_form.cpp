/*
 * Runs forms that are described by a TSam1000Form table instead of a class of their own.
 * TSam1000FormRules adds the declared lists to the form, shows the row in them, stores what
 * changed and holds fields to their limits; TFrmSam1000Decl calls it around the base form's
 * activation and OK click. Show must run before Store or CheckLimits, because both act only on
 * controls that FLoaded reports as changed since the row was shown. RegisterDeclaredForms makes
 * each table entry available under its class name.
 */
#include "models/sam1000/forms/declared_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "framework/forms/form_classes.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace sam1000 {

namespace {

// A blank column counts as off, and in a column that is not boolean any number but 0 counts as on.
bool flagOf(const db::Field &Field)
{
    if (Field.IsNull())
        return false;
    return Field.DataType() == db::ftBoolean ? Field.AsBoolean() : Field.AsInteger() != 0;
}

void setFlag(db::Field &Field, bool Value)
{
    if (Field.DataType() == db::ftBoolean)
        Field.SetAsBoolean(Value);
    else
        Field.SetAsInteger(Value ? 1 : 0);
}

// The column's value once the text the clerk typed in the edit is in it (the
// column's own text rule converts it). A blank edit or column is no value,
// and so is a text the column refuses: the edit shows that refusal itself
// when it writes it.
bool limitedValue(QWidget *Control, db::Table &Table, const char *Column, double &Value)
{
    db::Field &field = Table.FieldByName(Column);
    if (auto *edit = qobject_cast<ui::DBEdit *>(Control)) {
        const std::string text = edit->Text();
        if (text.empty())
            return false;
        // Only a text the clerk typed: an edit too short for its column's
        // value shows a part of it.
        if (edit->Modified()) {
            // The text is converted by the field itself, so the row has to be in editing first,
            // and the value then stays in the row. A text that is not a number at all gives no
            // value and so no limit message.
            EditRow(Table);
            try {
                field.SetText(text);
            } catch (const plat::EConvertError &) {
                // Beyond what the column's send writes, the number typed is
                // still held to the form's limit, which corrects it.
                return plat::TryStrToTypedFloat(text, Value);
            }
        }
    }
    // Reached for untouched edits, for controls that are no edit, and after a typed text was
    // accepted.
    if (field.IsNull())
        return false;
    Value = field.AsFloat();
    return true;
}

} // namespace

// Edit is called only on a browsed row, so callers can use this before every write without
// disturbing a row already being edited or inserted.
void EditRow(db::Table &Table)
{
    if (Table.State() == db::dsBrowse)
        Table.Edit();
}

TSam1000FormRules::TSam1000FormRules(TFrmEcrPrgMnt &Form, const TSam1000Form &Decl) : FForm(Form), FDecl(Decl)
{
    QWidget *client = FForm.findChild<QWidget *>(QStringLiteral("pnlClient"));
    auto *grid = client ? qobject_cast<QGridLayout *>(client->layout()) : nullptr;
    for (const TListMap &l : FDecl.Lists) {
        auto *box = new QComboBox(client);
        box->setObjectName(QString::fromLatin1(l.Name));
        for (const char *item : l.Items)
            box->addItem(QString::fromLatin1(item));
        box->setCurrentIndex(-1);
        if (grid) {
            const std::string labelName = std::string("lbl") + l.Name;
            // Each declared column takes two grid columns, label then box: Col 1 puts the label in
            // column 2 and the box in column 3.
            grid->addWidget(ui::newLabel(client, labelName.c_str(), l.Label, box), l.Row, 2 * l.Col);
            grid->addWidget(box, l.Row, 2 * l.Col + 1);
        }
    }
    // A control can have several limits but gets one exit handler, because CheckLimits goes
    // through all the limits itself.
    std::vector<std::string> limited;
    for (const TLimit &l : FDecl.Limits)
        if (std::find(limited.begin(), limited.end(), l.Control) == limited.end())
            limited.push_back(l.Control);
    for (const std::string &name : limited)
        if (auto *control = FForm.findChild<QWidget *>(QString::fromStdString(name)))
            ui::onExit(control, [this] { CheckLimits(); });
    if (FDecl.EnableBox)
        if (auto *box = FForm.findChild<QCheckBox *>(QString::fromLatin1(FDecl.EnableBox)))
            QObject::connect(box, &QCheckBox::toggled, &FForm, [this] { switchControls(); });
}

QComboBox *TSam1000FormRules::list(const TListMap &L) const
{
    return FForm.findChild<QComboBox *>(QString::fromLatin1(L.Name));
}

void TSam1000FormRules::Show()
{
    db::Table &table = *FForm.tblToUse;
    for (const TListMap &l : FDecl.Lists) {
        QComboBox *box = list(l);
        const db::Field &field = table.FieldByName(l.Column);
        switch (l.Kind) {
        case TListMap::Index: {
            // Blank, negative and too large numbers select nothing: a box with 3 items accepts 0
            // to 2.
            const std::int64_t value = field.IsNull() ? -1 : field.AsInteger();
            box->setCurrentIndex(value >= 0 && value < box->count() ? int(value) : -1);
            break;
        }
        case TListMap::Flag:
            // A flag list has two items, and TrueItem says which one means on. With TrueItem 1,
            // off selects item 0.
            box->setCurrentIndex(flagOf(field) ? l.TrueItem : 1 - l.TrueItem);
            break;
        case TListMap::Values: {
            if (field.IsNull())
                break;
            // Numbers runs parallel to the items: if it holds 5 and 10, a stored 10 selects item
            // 1.
            const auto at = std::find(l.Numbers.begin(), l.Numbers.end(), field.AsInteger());
            if (at != l.Numbers.end())
                box->setCurrentIndex(int(at - l.Numbers.begin()));
            break;
        }
        }
    }
    // Taken after the lists are set, so that the selections made above do not count as the clerk's
    // changes.
    FLoaded.clear();
    for (const TListMap &l : FDecl.Lists)
        FLoaded.loaded(list(l));
    // Bound time edits and limited edits count as changed by their fields.
    for (const TLimit &l : FDecl.Limits)
        FLoaded.loaded(FForm.findChild<QWidget *>(QString::fromLatin1(l.Control)));
    // The box sends no signal if its state did not change while the row was loaded, so the
    // controls are brought in line here.
    switchControls();
}

void TSam1000FormRules::Store()
{
    db::Table &table = *FForm.tblToUse;
    // The time edits' times are stored even when the row was posted meanwhile.
    for (const TDtlControl &c : FDecl.Controls) {
        auto *edit =
            c.Kind == TDtlControl::Time ? FForm.findChild<QDateTimeEdit *>(QString::fromLatin1(c.Name)) : nullptr;
        if (!edit || !FLoaded.changed(edit))
            continue;
        const QTime time = edit->time();
        EditRow(table);
        // Only hours and minutes are kept; the seconds are stored as 0.
        table.FieldByName(c.Column).SetAsDateTime(plat::EncodeTime(time.hour(), time.minute(), 0, 0));
    }
    for (const TListMap &l : FDecl.Lists) {
        const int index = list(l)->currentIndex();
        // An untouched list leaves its column alone, so a stored value the list could not show
        // survives. Without a selection, index and value lists store nothing, while a changed flag
        // list stores off.
        if (!FLoaded.changed(list(l)) || (l.Kind != TListMap::Flag && index < 0))
            continue;
        EditRow(table);
        db::Field &field = table.FieldByName(l.Column);
        if (l.Kind == TListMap::Flag)
            setFlag(field, index == l.TrueItem);
        else
            field.SetAsInteger(l.Kind == TListMap::Values ? l.Numbers[std::size_t(index)] : index);
    }
}

// Stops at the first value out of range, corrects it and returns false; further limits are looked
// at on the next call. Min and Max themselves are allowed.
bool TSam1000FormRules::CheckLimits()
{
    for (const TLimit &l : FDecl.Limits) {
        QWidget *control = FForm.findChild<QWidget *>(QString::fromLatin1(l.Control));
        double value = 0;
        // The order of these tests matters. limitedValue may put the row into editing, so
        // unchanged controls are ruled out before it, and value is meaningful only once it has
        // returned true.
        if (!control || !FLoaded.changed(control) || !limitedValue(control, *FForm.tblToUse, l.Column, value) ||
            (value >= l.Min && value <= l.Max))
            continue;
        plat::dialogs().ShowMessage(l.Message);
        const std::string text = plat::FloatToStr(l.SetTo);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(QString::fromStdString(text));
        // The column is corrected along with the text on screen; for a control that is no line
        // edit, it is all that changes.
        EditRow(*FForm.tblToUse);
        FForm.tblToUse->FieldByName(l.Column).SetAsFloat(l.SetTo);
        return false;
    }
    return true;
}

void TSam1000FormRules::switchControls()
{
    if (!FDecl.EnableBox)
        return;
    auto *box = FForm.findChild<QCheckBox *>(QString::fromLatin1(FDecl.EnableBox));
    // A declared box that cannot be found counts as unchecked, which disables the switched
    // controls.
    const bool on = box && box->isChecked();
    for (const char *name : FDecl.Switched)
        if (auto *control = FForm.findChild<QWidget *>(QString::fromLatin1(name)))
            control->setEnabled(on);
}

// The base constructor runs first and creates the declared controls, which the rules then look up
// by name in their own constructor.
template <class Base>
TFrmSam1000Decl<Base>::TFrmSam1000Decl(QWidget *AOwner, const TSam1000Form &Decl)
    : Base(AOwner, Decl.Name, Decl.Controls, Decl.Width, Decl.Height), FDecl(Decl), FRules(*this, Decl)
{
    this->setCaption(Decl.Caption);
    if (Decl.Scrolls)
        this->ScrollClientArea(TFrmEcrPrgMntCtrl::TClientScroll::BothWays);
}

template <class Base>
void TFrmSam1000Decl<Base>::FormActivate()
{
    // The base class goes first, and OnActivate last, when the lists already show the row.
    Base::FormActivate();
    FRules.Show();
    if (FDecl.OnActivate)
        FDecl.OnActivate(*this);
}

template <class Base>
void TFrmSam1000Decl<Base>::btnOKClick(QObject *Sender)
{
    // After a correction the click ends here with the form still open, so the clerk sees the new
    // value and has to press OK again.
    if (!FRules.CheckLimits())
        return;
    // Storing comes before OnOK, so the hook finds the new values in the row and can still change
    // them before the base class finishes the click.
    FRules.Store();
    if (FDecl.OnOK)
        FDecl.OnOK(*this);
    Base::btnOKClick(Sender);
}

// The member bodies exist only in this file, so other files can link only against these two
// instantiations. A further base class needs its own line here.
template class TFrmSam1000Decl<TFrmEcrPrgMntCtrlDecl>;
template class TFrmSam1000Decl<TFrmEcrPrgMntDtlDecl>;

void RegisterDeclaredForms(std::span<const TSam1000Form> Forms)
{
    // Each creator keeps a reference to its table entry, so the array behind Forms must live as
    // long as forms can be created.
    for (const TSam1000Form &f : Forms)
        RegisterPrgFormClass(f.ClassName, [&f](QWidget *AOwner) -> TFrmEcrPrgMnt * {
            if (f.Detail)
                return new TFrmSam1000DeclDtl(AOwner, f);
            return new TFrmSam1000DeclCtrl(AOwner, f);
        });
}

} // namespace sam1000
