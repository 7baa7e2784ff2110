/*
 * Builds a key form from its rows, then moves option values between its controls and the key's
 * table row. The constructor creates one widget per control name, before any key is known.
 * FormShow then picks the rows for the key into FShown, FormActivate fills those controls, and
 * btnOKClick checks and writes them. The key must be set before FormShow, and FormShow must run
 * before FormActivate, since loading and storing both work from FShown alone.
 */
#include "models/sam1000/forms/key_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/ecr.h"
#include "framework/ecr_fnct.h"
#include "framework/ecr_prg.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace sam1000 {

// Both ends of a run count: {59, 67} takes 59 and 67 but not 68.
bool InKeys(TKeySet Keys, int Key)
{
    // Without this test an empty set would match nothing, and rows declared without keys would
    // never show.
    if (Keys.empty())
        return true;
    for (const TKeyRun &run : Keys)
        if (Key >= run.First && Key <= run.Last)
            return true;
    return false;
}

} // namespace sam1000

namespace {

using sam1000::TKeyControl;

// The largest amount that fits the eight characters the HALO edit accepts.
constexpr double kMaxHalo = 99999.99;

} // namespace

TfrmEcrPrgSam1000FnctKeyDtl1::TfrmEcrPrgSam1000FnctKeyDtl1(QWidget *AOwner)
    : TfrmEcrPrgSam1000FnctKeyDtl1(AOwner, "frmEcrPrgSam1000FnctKeyDtl1")
{
}

TfrmEcrPrgSam1000FnctKeyDtl1::TfrmEcrPrgSam1000FnctKeyDtl1(QWidget *AOwner, const char *Name)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 360, 120)
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *head = new QHBoxLayout;
    edtDescriptor = new ui::DBEdit(ClientArea(), "edtDescriptor", nullptr, "Descriptor");
    edtDescriptor->setMaxLength(12);
    Label1 = ui::newLabel(ClientArea(), "Label1", "Descriptor", edtDescriptor);
    head->addWidget(Label1);
    head->addWidget(edtDescriptor);
    layout->addLayout(head);
    // Left empty here; a derived form lays its own controls out in it.
    Panel2 = new QWidget(ClientArea());
    Panel2->setObjectName("Panel2");
    layout->addWidget(Panel2, 1);
}

int TfrmEcrPrgSam1000FnctKeyDtl1::Key() const
{
    return ui::tag(this);
}

void TfrmEcrPrgSam1000FnctKeyDtl1::setKey(int Key)
{
    ui::setTag(this, Key);
}

// Only a reference to Form is stored, so the description must outlive the window.
TfrmEcrPrgSam1000FnctKeyForm::TfrmEcrPrgSam1000FnctKeyForm(QWidget *AOwner, const sam1000::TKeyForm &Form)
    : TfrmEcrPrgSam1000FnctKeyDtl1(AOwner, Form.Name), FForm(Form)
{
    build();
}

void TfrmEcrPrgSam1000FnctKeyForm::build()
{
    auto *grid = new QGridLayout(Panel2);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const TKeyControl &c : FForm.Controls) {
        // The first row of a name decides the widget's type. Later rows of that name must have the
        // same Kind, because the control is cast by the Kind of whichever row is shown.
        if (FControls.count(c.Name))
            continue;
        QWidget *control = nullptr;
        QLabel *label = nullptr;
        switch (c.Kind) {
        case TKeyControl::Check:
            control = ui::newCheckBox(Panel2, c.Name, c.Caption);
            break;
        case TKeyControl::Choice:
            control = ui::newComboBox(Panel2, c.Name, {c.First, c.Second});
            break;
        case TKeyControl::Number: {
            QLineEdit *edit = ui::newEdit(Panel2, c.Name, c.MaxLength);
            // The limit is looked up on leaving the edit, since it depends on the key: Edit1 of
            // dtl6 allows 10 for key 197 and 40 for key 214.
            ui::onExit(edit, [this, edit] {
                for (const TKeyControl *shown : FShown)
                    if (FControls[shown->Name] == edit)
                        checkMax(*shown);
            });
            control = edit;
            break;
        }
        case TKeyControl::Halo: {
            auto *edit = new ui::DBEdit(Panel2, c.Name, dtsToUse, "Halo");
            edit->setMaxLength(8);
            ui::onExit(edit, [this] { checkHalo(); });
            control = edit;
            break;
        }
        case TKeyControl::Heading:
            control = ui::newLabel(Panel2, c.Name, c.Caption);
            break;
        }
        if (c.LabelName)
            label = ui::newLabel(Panel2, c.LabelName, c.Caption, control);
        FControls[c.Name] = control;
        if (label) {
            FLabels[c.Name] = label;
            grid->addWidget(label, row, 0);
            grid->addWidget(control, row, 1);
        } else {
            grid->addWidget(control, row, 0, 1, 2);
        }
        ++row;
    }
    // The empty last row takes the spare height and keeps the controls together at the top.
    grid->setRowStretch(row, 1);
}

QWidget *TfrmEcrPrgSam1000FnctKeyForm::Control(const std::string &Name) const
{
    const auto it = FControls.find(Name);
    return it == FControls.end() ? nullptr : it->second;
}

void TfrmEcrPrgSam1000FnctKeyForm::FormShow()
{
    FShown.clear();
    const bool known = sam1000::InKeys(FForm.Keys, Key());
    if (!known)
        plat::dialogs().ShowMessage("Unsupported Option");
    // Everything is hidden first, so a form shown again for another key keeps no control from the
    // previous one.
    for (auto &[name, control] : FControls) {
        control->hide();
        if (FLabels.count(name))
            FLabels[name]->hide();
    }
    if (!known)
        return;
    for (const TKeyControl &c : FForm.Controls) {
        // isHidden tells whether the widget itself was hidden, even while the window is not yet on
        // screen; isVisible would still be false here and let a second row take over the control.
        if (!sam1000::InKeys(c.Keys, Key()) || !FControls[c.Name]->isHidden())
            continue;
        if (FForm.EftBox && std::string(c.Name) == FForm.EftBox) {
            auto *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
            // A skipped box does not enter FShown, so OK leaves its bit as stored.
            if (!model || model->RomName().find("3.4") == std::string::npos)
                continue;
        }
        QWidget *control = FControls[c.Name];
        control->show();
        if (c.Kind == TKeyControl::Number)
            static_cast<QLineEdit *>(control)->setMaxLength(c.MaxLength);
        // In the other kinds the control's own text is its value, so their caption goes to the
        // label instead.
        if (c.Kind == TKeyControl::Check || c.Kind == TKeyControl::Heading)
            ui::setTextOf(control, c.Caption);
        if (FLabels.count(c.Name)) {
            ui::setTextOf(FLabels[c.Name], c.Caption);
            FLabels[c.Name]->show();
        }
        FShown.push_back(&c);
    }
}

// Does not test tblToUse; the caller must have made sure that a table is open.
int TfrmEcrPrgSam1000FnctKeyForm::ColumnValue(const char *Column) const
{
    return tblToUse->FieldByName(Column).AsInteger();
}

void TfrmEcrPrgSam1000FnctKeyForm::FormActivate()
{
    TfrmEcrPrgSam1000FnctKeyDtl1::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    for (const TKeyControl *c : FShown) {
        QWidget *control = FControls[c->Name];
        switch (c->Kind) {
        case TKeyControl::Check:
            static_cast<QCheckBox *>(control)->setChecked((ColumnValue(c->Column) & c->Mask) != 0);
            break;
        case TKeyControl::Choice: {
            const bool set = (ColumnValue(c->Column) & c->Mask) != 0;
            // Entry 0 is chosen when the bit is set and SetIsSecond is false, or when it is clear
            // and SetIsSecond is true.
            static_cast<QComboBox *>(control)->setCurrentIndex(set == !c->SetIsSecond ? 0 : 1);
            break;
        }
        case TKeyControl::Number: {
            const int value = ColumnValue(c->Column);
            // With Mask 0xF0 and Shift 4 a stored 0x35 gives 0x30, shown as 3. Mask 0 takes the
            // whole column.
            const int shown = (c->Mask ? value & c->Mask : value) >> c->Shift;
            ui::setTextOf(control, std::to_string(shown));
            break;
        }
        case TKeyControl::Halo:
        case TKeyControl::Heading:
            break;
        }
    }
    // The rules' entries first, shown as the stored options show them.
    FLoaded.clear();
    LoadRules();
    // Recorded only after the controls are filled, so that later changes are measured against the
    // values shown.
    for (const TKeyControl *c : FShown)
        if (c->Kind == TKeyControl::Check || c->Kind == TKeyControl::Choice || c->Kind == TKeyControl::Number)
            FLoaded.loaded(FControls[c->Name]);
}

bool TfrmEcrPrgSam1000FnctKeyForm::NumberOf(QLineEdit *Edit, long long &Value)
{
    const std::string text = ui::textOf(Edit);
    // Eighteen digits always fit a long long, so stoll cannot overflow. Empty text, signs and
    // decimal points are refused.
    bool digits = !text.empty() && text.size() <= 18;
    for (char ch : text)
        digits = digits && ch >= '0' && ch <= '9';
    if (!digits) {
        plat::dialogs().ShowMessage("A valid number must be entered.");
        Edit->setFocus();
        return false;
    }
    Value = std::stoll(text);
    return true;
}

void TfrmEcrPrgSam1000FnctKeyForm::checkMax(const TKeyControl &Row)
{
    auto *edit = static_cast<QLineEdit *>(FControls[Row.Name]);
    const std::string text = ui::textOf(edit);
    // Text that is no number passes silently here; NumberOf reports it on OK.
    if (Row.Max < 0 || text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return;
    // Longer text is not converted but counted as just above the maximum, so it is cut back like
    // any other excess.
    const long long value = text.size() > 18 ? Row.Max + 1LL : std::stoll(text);
    if (value > Row.Max) {
        plat::dialogs().ShowMessage("Max Value is " + std::to_string(Row.Max));
        ui::setTextOf(edit, std::to_string(Row.Max));
    }
}

void TfrmEcrPrgSam1000FnctKeyForm::checkHalo()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    UpdatePendingEdits();
    db::Field &halo = tblToUse->FieldByName("Halo");
    // A stored amount above the limit stays as it is unless it was changed.
    if (halo.IsChanged() && halo.AsFloat() > kMaxHalo) {
        plat::dialogs().ShowMessage("Max Value is 99999.99");
        halo.SetAsFloat(kMaxHalo);
    }
}

// Works in two stages: numbers, HALO and rules are checked first, and the option columns are
// written only when nothing has returned early.
void TfrmEcrPrgSam1000FnctKeyForm::btnOKClick(QObject *Sender)
{
    if (!tblToUse || !tblToUse->Active())
        return;
    std::map<const TKeyControl *, long long> numbers;
    for (const TKeyControl *c : FShown) {
        // An unchanged number is left out of the map, because writing it would replace its whole
        // column.
        if (c->Kind == TKeyControl::Number && FLoaded.changed(FControls[c->Name])) {
            checkMax(*c);
            if (!NumberOf(static_cast<QLineEdit *>(FControls[c->Name]), numbers[c]))
                return;
        }
        if (c->Kind == TKeyControl::Halo)
            checkHalo();
    }
    if (!CheckRules())
        return;
    db::Table &t = *tblToUse;
    if (t.State() == db::dsBrowse)
        t.Edit();
    // Empty columns become 0 before any bit is set in them. HALO and heading rows have no column
    // and are passed over.
    for (const TKeyControl *c : FShown)
        if (c->Column && t.FieldByName(c->Column).IsNull())
            t.FieldByName(c->Column).SetAsInteger(0);
    // Whole values first: they replace their columns, whose bits the boxes then set.
    for (const auto &[c, value] : numbers)
        t.FieldByName(c->Column).SetAsInteger(std::int32_t(value << c->Shift));
    for (const TKeyControl *c : FShown) {
        db::Field &field = c->Column ? t.FieldByName(c->Column) : t.FieldByName("Halo");
        if (c->Kind == TKeyControl::Check)
            SetFieldBit(field, c->Mask, ~c->Mask & 0xFF, static_cast<QCheckBox *>(FControls[c->Name])->isChecked());
        if (c->Kind == TKeyControl::Choice) {
            const int index = static_cast<QComboBox *>(FControls[c->Name])->currentIndex();
            // The reverse of the choice in FormActivate. In dtl9 Pop Up is index 1 with
            // SetIsSecond true, so the bit is set. A list with no selection also sets it.
            SetFieldBit(field, c->Mask, ~c->Mask & 0xFF, index < 0 || (index == 0) != c->SetIsSecond);
        }
    }
    // Runs after the option columns are written and before the base class handles OK, so a rule
    // can build on the new values.
    SaveRules();
    TfrmEcrPrgSam1000FnctKeyDtl1::btnOKClick(Sender);
}
