/*
 * Provides one form for many function keys: a TKeyPattern lists the price kind, number edits, Lan
 * Tran list and status bits, and the constructor builds the controls from it. Boxes runs parallel
 * to the pattern's Bits and NumberEdits to its Numbers, so one index serves both. FormActivate
 * unpacks the row into the controls and notes the unbound ones in FLoaded. Validate corrects
 * values beyond their limits as the user leaves an edit. btnOKClick checks the rate, packs the
 * boxes into the status columns and takes them back if the price breaks the rule they bring.
 */
#include "models/sam650/forms/pattern_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "framework/ecr.h"
#include "framework/ecr_fnct.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/typed_entries.h"
#include "framework/typed_entry.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

constexpr int kMaxDecimals = 7;
// Boxes and groups fill this many grid rows before the next pair of columns begins.
constexpr int kBoxRows = 8;

// An empty or unreadable entry counts as 0: the price limits let it pass, while a checked number
// whose Low is above 0 is raised.
double typed(const QLineEdit *Edit)
{
    double value = 0;
    return plat::TryStrToFloat(ui::textOf(Edit), value) ? value : 0;
}

std::string number(double Value, int Decimals)
{
    return plat::FloatToStrF(Value, plat::FloatFormat::Fixed, 15, Decimals);
}

// "grp" and the caption without its spaces.
std::string groupName(std::string Caption)
{
    std::erase(Caption, ' ');
    return "grp" + Caption;
}

} // namespace

// The form's name is the class name without its first character: "TfrmX" gives "frmX".
TfrmEcrPrgSam650FuncKeysPat::TfrmEcrPrgSam650FuncKeysPat(QWidget *AOwner, const TKeyPattern &Pattern)
    : TFrmEcrPrgMntCtrl(AOwner, Pattern.FormClass + 1, 560, 420), FPattern(Pattern)
{
    btnExport->setVisible(false);
    btnImport->setVisible(false);
    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    int row = 0;
    DBEdit1 = new ui::DBEdit(area, "DBEdit1", nullptr, "Description");
    DBEdit1->setMaxLength(12);
    grid->addWidget(ui::newLabel(area, "lblDescription", "Description", DBEdit1), row, 0);
    grid->addWidget(DBEdit1, row++, 1);
    // A conversion rate gets an unbound edit, since its text depends on the decimals in "Status1"
    // as well as on "Price". Such a form has no DBEdit2, and code that uses either edit tests for
    // it first.
    if (Pattern.Price == TPriceKind::Conversion) {
        edtRate = ui::newEdit(area, "edtRate", Pattern.PriceLength);
        CheckWhereTyped(edtRate, FLoaded, [this] {
            if (OpenTable())
                rateTyped();
        });
        grid->addWidget(ui::newLabel(area, "lblRate", Pattern.PriceLabel, edtRate), row, 0);
        grid->addWidget(edtRate, row++, 1);
    } else if (Pattern.Price != TPriceKind::None) {
        DBEdit2 = new ui::DBEdit(area, "DBEdit2", nullptr, "Price");
        DBEdit2->setMaxLength(Pattern.PriceLength);
        QLabel *label = ui::newLabel(area, "lblPrice", Pattern.PriceLabel, DBEdit2);
        grid->addWidget(label, row, 0);
        grid->addWidget(DBEdit2, row++, 1);
        // A hidden price still gets its bound edit, but no check on leaving it.
        if (Pattern.Price == TPriceKind::Hidden) {
            label->setVisible(false);
            DBEdit2->setVisible(false);
        } else {
            ui::onExit(DBEdit2, [this] { Validate(); });
        }
    }
    // DBEdit1 and DBEdit2 are the description and the price, so numbers without a name of their
    // own start at DBEdit3, even where the form has no DBEdit2.
    int n = 3;
    for (const TPatternNumber &num : Pattern.Numbers) {
        const std::string name = num.Name ? num.Name : "DBEdit" + std::to_string(n++);
        auto *edit = new ui::DBEdit(area, name.c_str(), nullptr, num.Field);
        edit->setMaxLength(num.MaxLength);
        grid->addWidget(ui::newLabel(area, ("lbl" + name).c_str(), num.Label, edit), row, 0);
        grid->addWidget(edit, row++, 1);
        NumberEdits.push_back(edit);
        // On a conversion key each number edit triggers Validate, which ends by showing the rate
        // again with the decimals "Status1" then holds.
        if (num.Checked || Pattern.Price == TPriceKind::Conversion)
            ui::onExit(edit, [this] { Validate(); });
    }
    if (Pattern.LanTran) {
        // The item order is the stored number: Credit 0, Debit 1, Gift 2.
        cbxSelect = ui::newComboBox(area, "cbxSelect", {"Credit", "Debit", "Gift"});
        lblLANTRANCode = ui::newLabel(area, "lblLANTRANCode", " Lan Tran Select  ", cbxSelect);
        grid->addWidget(lblLANTRANCode, row, 0);
        grid->addWidget(cbxSelect, row++, 1);
    }
    int slot = 0, unnamed = 0;
    QGroupBox *group = nullptr;
    for (const TPatternBit &bit : Pattern.Bits) {
        const std::string name = bit.Name ? bit.Name : "chk" + std::to_string(++unnamed);
        // A group box is reused while the caption stays the same, so a group's bits have to follow
        // each other in the pattern; with another group in between, a second box of the same
        // caption would appear. A bit without a group does not end the current one.
        if (bit.Group && (!group || ui::textOf(group) != bit.Group)) {
            group = ui::newGroupBox(area, groupName(bit.Group).c_str(), bit.Group);
            new QVBoxLayout(group);
            // A group takes one slot however many boxes it holds. Slots 0 to 7 run down grid
            // columns 0 and 1; slot 8 starts again at the top in column 2.
            grid->addWidget(group, row + slot % kBoxRows, 2 * (slot / kBoxRows), 1, 2);
            ++slot;
        }
        QCheckBox *box = ui::newCheckBox(bit.Group ? group : area, name.c_str(), bit.Caption);
        if (bit.Group) {
            group->layout()->addWidget(box);
        } else {
            grid->addWidget(box, row + slot % kBoxRows, 2 * (slot / kBoxRows), 1, 2);
            ++slot;
        }
        // Grouped or not, each bit adds its box here, which keeps Boxes[i] on Bits[i].
        Boxes.push_back(box);
    }
    grid->setRowStretch(row + kBoxRows, 1);
}

bool TfrmEcrPrgSam650FuncKeysPat::lanTranShown() const
{
    // The model is the owner of the program; without a program, or with an owner of another type,
    // the Lan Tran controls stay hidden. The const_cast allows the RomName call from this const
    // method.
    const tEcr *model = Prg() ? dynamic_cast<const tEcr *>(Prg()->Owner()) : nullptr;
    return FPattern.LanTran && model && const_cast<tEcr *>(model)->RomName().find("3.4") != std::string::npos;
}

void TfrmEcrPrgSam650FuncKeysPat::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // The first box serves the same bit under either caption; the form's own caption decides which
    // one is shown.
    if (FPattern.LevelCaption && !Boxes.empty())
        ui::setTextOf(Boxes[0], Caption().find("Level") != std::string::npos ? "Send Description to KP" : "Key Disable");
    if (FPattern.LanTran) {
        const bool shown = lanTranShown();
        cbxSelect->setVisible(shown);
        lblLANTRANCode->setVisible(shown);
        // The last box shows and hides with the list, so in a Lan Tran pattern the bit that
        // belongs to it has to come last, and Bits may not be empty.
        Boxes.back()->setVisible(shown);
        if (shown) {
            const std::int32_t select = tblToUse->FieldByName("Status3").AsInteger();
            // A number without an item leaves no selection, which btnOKClick does not write back.
            cbxSelect->setCurrentIndex(select >= 0 && select < cbxSelect->count() ? select : -1);
        }
    }
    if (edtRate)
        showRate();
    // Cleared before MoveRecordToForm, which notes each box itself; the rate and the list have
    // their values by now and are noted last.
    FLoaded.clear();
    MoveRecordToForm();
    FLoaded.loaded({edtRate, cbxSelect});
}

void TfrmEcrPrgSam650FuncKeysPat::MoveRecordToForm()
{
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
        const TPatternBit &bit = FPattern.Bits[i];
        const std::int32_t value = tblToUse->FieldByName(bit.Field).AsInteger();
        // A value of 5 checks the boxes of bits 0 and 2 and leaves that of bit 1 unchecked.
        Boxes[i]->setChecked((value >> bit.Bit) & 1);
        FLoaded.loaded(Boxes[i]);
    }
}

void TfrmEcrPrgSam650FuncKeysPat::MoveFormToRecord()
{
    db::Table &t = *tblToUse;
    if (t.State() == db::dsBrowse)
        t.Edit();
    // Several bits can share a column; the set has each column looked at once.
    std::set<std::string> fields;
    for (const TPatternBit &bit : FPattern.Bits)
        fields.insert(bit.Field);
    // A null column becomes 0 before the bits are set, so that SetFieldBit has a number to work
    // on.
    for (const std::string &f : fields)
        if (t.FieldByName(f).IsNull())
            t.FieldByName(f).SetAsInteger(0);
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
        const TPatternBit &bit = FPattern.Bits[i];
        // Bit 3 gives the mask 8 and the rest 247, the other seven bits of a byte. This works for
        // bits 0 to 7 only: for bit 8 the rest would be negative.
        const std::int32_t mask = 1 << bit.Bit;
        SetFieldBit(t.FieldByName(bit.Field), mask, 255 - mask, Boxes[i]->isChecked());
    }
}

int TfrmEcrPrgSam650FuncKeysPat::decimals() const
{
    const std::int32_t n = tblToUse->FieldByName("Status1").AsInteger();
    // Showing, checking and storing the rate all take N from here, so they agree; a count outside
    // 0 to 7, such as 8, is read as 0.
    return n >= 0 && n <= kMaxDecimals ? n : 0;
}

TTypedRule TfrmEcrPrgSam650FuncKeysPat::rateRule() const
{
    // The price's units are the rate's: its integer, read with other decimals.
    std::optional<TTypedRule> kept = Prg() ? Prg()->TypedRule(tblToUse->FieldByName("Price")) : std::nullopt;
    // Where the price has no rule, a default one is used, with only the decimals filled in.
    TTypedRule rule = kept.value_or(TTypedRule{});
    rule.Decimals = decimals();
    return rule;
}

void TfrmEcrPrgSam650FuncKeysPat::showRate()
{
    // The register's integer is the price in hundredths; shown with N decimals.
    const double stored = std::round(tblToUse->FieldByName("Price").AsFloat() * 100);
    const int n = decimals();
    ui::setTextOf(edtRate, number(stored / std::pow(10.0, n), n));
}

void TfrmEcrPrgSam650FuncKeysPat::correct(QLineEdit *Edit, const char *Column, const std::string &Value,
                                         const char *Message)
{
    plat::dialogs().ShowMessage(Message);
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    Edit->setText(QString::fromStdString(Value));
    tblToUse->FieldByName(Column).SetAsString(Value);
}

// True means that nothing had to be corrected, which includes forms without a price edit and the
// Hidden and Free kinds. False means that a message was shown and the limit put in place of the
// price. Always also checks a price the user left alone, needed when the boxes have changed its
// limits.
bool TfrmEcrPrgSam650FuncKeysPat::validatePrice(bool Always)
{
    if (!DBEdit2 || FPattern.Price == TPriceKind::Hidden || FPattern.Price == TPriceKind::Free ||
        (!Always && !DBEdit2->Changed()))
        return true;
    const double price = DBEdit2->Changed() ? typed(DBEdit2) : tblToUse->FieldByName("Price").AsFloat();
    if (FPattern.Price == TPriceKind::Rate) {
        // The first box decides how a rate is read: checked it is an amount from 0.01 to 999.99,
        // unchecked a percentage from 0.001 to 99.999. So 150 passes as an amount but becomes
        // 99.999 as a percentage. 0 is accepted in both.
        if (!Boxes.empty() && Boxes[0]->isChecked()) {
            if (price > 999.99) {
                correct(DBEdit2, "Price", "999.99", "Max Amount is 999.99");
                return false;
            }
            if (price != 0 && price < 0.01) {
                correct(DBEdit2, "Price", "0.01", "Min Amount is 0.01");
                return false;
            }
        } else {
            if (price > 99.999) {
                correct(DBEdit2, "Price", "99.999", "Max Percent is 99.999");
                return false;
            }
            if (price != 0 && price < 0.001) {
                correct(DBEdit2, "Price", "0.001", "Min Amount is 0.001");
                return false;
            }
        }
        return true;
    }
    if (price > 99999.99) {
        correct(DBEdit2, "Price", "99999.99", "Max Amount is 99999.99");
        return false;
    }
    if (price < 0) {
        correct(DBEdit2, "Price", "0", "Min Amount is 0");
        return false;
    }
    return true;
}

void TfrmEcrPrgSam650FuncKeysPat::Validate()
{
    // Each correction ends the call, so one message appears at a time and the later checks wait
    // for the next call.
    if (!tblToUse || !tblToUse->Active() || !validatePrice())
        return;
    if (db::Field &status3 = tblToUse->FieldByName("Status3"); FPattern.LanTran && status3.IsChanged()) {
        const std::int32_t select = status3.AsInteger();
        if (select > 8 || select < 0) {
            plat::dialogs().ShowMessage(select > 8 ? "Max Amount is 8" : "Min Amount is 0");
            if (tblToUse->State() == db::dsBrowse)
                tblToUse->Edit();
            tblToUse->FieldByName("Status3").SetAsInteger(select > 8 ? 8 : 0);
            return;
        }
    }
    for (std::size_t i = 0; i < NumberEdits.size(); ++i) {
        const TPatternNumber &num = FPattern.Numbers[i];
        if (!num.Checked || !NumberEdits[i]->Changed())
            continue;
        const double value = typed(NumberEdits[i]);
        // High and Low are what the entry is tested against, HighValue and LowValue what replaces
        // it; the pattern has to keep the replacements within the limits.
        if (value > num.High) {
            correct(NumberEdits[i], num.Field, std::to_string(num.HighValue), num.HighMessage);
            return;
        }
        if (value < num.Low) {
            correct(NumberEdits[i], num.Field, std::to_string(num.LowValue), num.LowMessage);
            return;
        }
    }
    if (edtRate)
        showRate();
}

bool TfrmEcrPrgSam650FuncKeysPat::rateTyped()
{
    // The register keeps the rate as an integer with N implied decimals: a
    // rate with more is refused, not rounded, and one beyond what the price's
    // bytes hold too.
    return TypedNumberPasses(edtRate, "Rate", rateRule());
}

// btnOKClick compares this before and after the boxes are written, to see whether they brought
// another rule.
std::optional<TTypedRule> TfrmEcrPrgSam650FuncKeysPat::priceRule() const
{
    return Prg() ? Prg()->TypedRule(tblToUse->FieldByName("Price")) : std::nullopt;
}

bool TfrmEcrPrgSam650FuncKeysPat::priceKeepsItsNewRule()
{
    // A corrected price also counts as failed: the OK stops and the user sees the replaced value
    // before confirming it. DBEdit2 has to exist here, which the caller checks.
    if (!validatePrice(true)) {
        DBEdit2->setFocus();
        return false;
    }
    // CheckTypedValue reports a refusal by throwing; caught here, it becomes a message and a false
    // that lets btnOKClick restore the status.
    try {
        CheckTypedValue(tblToUse->FieldByName("Price"));
        return true;
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        DBEdit2->setFocus();
        return false;
    }
}

void TfrmEcrPrgSam650FuncKeysPat::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        if (edtRate && FLoaded.changed(edtRate)) {
            // A refused rate returns before anything is written and without the base's OK.
            if (!rateTyped())
                return;
            const double rate = plat::StrToFloat(ui::textOf(edtRate));
            // Reverses showRate: 1.234 with N = 3 becomes 1234 and is stored as the price 12.34.
            const double stored = std::round(rate * std::pow(10.0, decimals()));
            if (tblToUse->State() == db::dsBrowse)
                tblToUse->Edit();
            tblToUse->FieldByName("Price").SetAsFloat(stored / 100);
        }
        // The status the boxes write may give the price another rule: held to
        // it, refused, the status stays as it was.
        const std::optional<TTypedRule> rule = DBEdit2 ? priceRule() : std::nullopt;
        std::map<std::string, db::Value> status;
        // emplace ignores a column already in the map, so bits that share one save its value once.
        // This has to come before MoveFormToRecord overwrites the columns.
        for (const TPatternBit &bit : FPattern.Bits)
            status.emplace(bit.Field, tblToUse->FieldByName(bit.Field).AsValue());
        MoveFormToRecord();
        if (DBEdit2 && priceRule() != rule && !priceKeepsItsNewRule()) {
            // Only the status columns go back; the boxes keep the user's clicks.
            for (const auto &[column, value] : status)
                tblToUse->FieldByName(column).SetValue(value);
            return;
        }
        // isHidden is true only where the list itself was hidden, as FormActivate does for other
        // ROMs, and not because a parent is out of sight.
        if (cbxSelect && !cbxSelect->isHidden() && cbxSelect->currentIndex() >= 0 && FLoaded.changed(cbxSelect))
            tblToUse->FieldByName("Status3").SetAsInteger(cbxSelect->currentIndex());
    }
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

void RegisterSam650PatternForms()
{
    RegisterPatternForms(Sam650KeyPatterns());
}

void RegisterPatternForms(std::span<const TKeyPattern> Patterns)
{
    // The lambda keeps a reference to the pattern, not a copy, so Patterns has to refer to storage
    // that lasts as long as forms can be created from it.
    for (const TKeyPattern &p : Patterns)
        RegisterPrgFormClass(p.FormClass,
                             [&p](QWidget *AOwner) -> TFrmEcrPrgMnt * { return new TfrmEcrPrgSam650FuncKeysPat(AOwner, p); });
}
