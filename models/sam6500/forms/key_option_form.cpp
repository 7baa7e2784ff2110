/*
 * Builds the key option forms from table rows and moves their settings between controls and the
 * bits of the pattern columns. Activation loads the current row into the controls, leaving a HALO
 * text writes a changed HALO, and OK stores the options before the record is passed on. Both form
 * classes share TKeyOptionControls for the bits and a LoadedEntries record that tells typed text
 * from text merely shown. Loading has to come first, as the exit handlers compare against what was
 * loaded.
 */
#include "models/sam6500/forms/key_option_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <set>
#include <string>

#include "framework/ecr_fnct.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/typed_entries.h"
#include "models/sam6500/forms/halo_text.h"
#include "models/sam6500/model.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

using sam6500::TKeyOption;
using sam6500::TOptionKind;
using sam6500::TSense;

namespace {

// Serves as the mask of an option that fills its column with a plain number, and as the base for
// complements: 255 - 16 = 239 keeps all bits but 16.
constexpr int kWholeByte = 255;
// The "All" keys' HALO / Amount: 99999.999, the most its check takes.
constexpr int kHaloLength = 9;
const char *const kInvalidHalo = "Invalid HALO value.";

std::string patternColumn(int Column)
{
    return "Pattern" + std::to_string(Column);
}

QGridLayout *gridOf(QWidget *Area)
{
    // A layout made with a parent widget installs itself there, which is how the constructors get
    // it back through area->layout().
    return new QGridLayout(Area);
}

std::vector<std::string> splitItems(const char *Items)
{
    std::vector<std::string> out;
    std::string item;
    for (const char *c = Items; *c; ++c) {
        if (*c == '|') {
            out.push_back(item);
            item.clear();
        } else {
            item += *c;
        }
    }
    // The piece after the last bar has no bar to end it, so it is added here; an empty text gives
    // one empty item.
    out.push_back(item);
    return out;
}

std::vector<std::string> numberItems(int Max)
{
    std::vector<std::string> out;
    // Starts at 0 so that an item's index is also its number; Load and Store rely on that.
    for (int n = 0; n <= Max; ++n)
        out.push_back(std::to_string(n));
    return out;
}

int lowestBit(int Mask)
{
    // For mask 112 the result is 4. The test for zero ends the loop when no bit is set.
    int shift = 0;
    while (Mask && !(Mask & 1)) {
        Mask >>= 1;
        ++shift;
    }
    return shift;
}

std::int32_t valueOf(db::Table &Table, int Column)
{
    const db::Field &f = Table.FieldByName(patternColumn(Column));
    return f.IsNull() ? 0 : f.AsInteger();
}

void editRow(db::Table &Table)
{
    // A row already being edited or inserted is left in that state.
    if (Table.State() == db::dsBrowse)
        Table.Edit();
}

void addDescriptor(QWidget *Area, QGridLayout *Grid, ui::DBEdit *Edit)
{
    Edit->setMaxLength(12);
    Grid->addWidget(ui::newLabel(Area, "lblDescriptor", "Descriptor", Edit), 0, 0);
    Grid->addWidget(Edit, 0, 1);
}

// Writes a HALO the form computed into the row.
void storeHalo(db::Table &Table, double Halo)
{
    editRow(Table);
    Table.FieldByName("Halo").SetAsFloat(Halo);
}

void refuseHalo(QLineEdit *Edit)
{
    plat::dialogs().MessageDlg(kInvalidHalo, plat::MsgDlgType::Error, plat::mbOK);
    Edit->setFocus();
}

} // namespace

TKeyOptionControls::TKeyOptionControls(QWidget *Area, QGridLayout *Grid, int Row, std::span<const TKeyOption> Options)
{
    for (const TKeyOption &option : Options) {
        // Keeps a pointer to the option row, so the rows must outlive the controls; those from
        // KeyOptions() are static.
        TControl control{&option, nullptr, nullptr};
        if (option.Kind == TOptionKind::Check) {
            control.Widget = ui::newCheckBox(Area, option.Name, option.Text);
            Grid->addWidget(control.Widget, Row++, 0, 1, 2);
        } else {
            QComboBox *box = ui::newComboBox(
                Area, option.Name, option.Kind == TOptionKind::Number ? numberItems(option.Max) : splitItems(option.Items));
            control.Widget = box;
            control.Label = ui::newLabelFor(Area, box, option.Text);
            Grid->addWidget(control.Label, Row, 0);
            Grid->addWidget(box, Row++, 1);
        }
        FControls.push_back(control);
    }
    // The empty row below the controls takes up the spare height and keeps them together at the
    // top.
    Grid->setRowStretch(Row, 1);
    FNextRow = Row + 1;
}

void TKeyOptionControls::ShowRomOptions(bool Shown) const
{
    for (const TControl &c : FControls)
        if (c.Option->RomTest) {
            c.Widget->setVisible(Shown);
            // Lists have a label of their own to hide; check boxes carry their text and have none.
            if (c.Label)
                c.Label->setVisible(Shown);
        }
}

void TKeyOptionControls::Load(db::Table &Table, bool Rom, ui::LoadedEntries &Loaded) const
{
    for (const TControl &c : FControls) {
        const TKeyOption &o = *c.Option;
        if (o.RomTest && !Rom)
            continue;
        const std::int32_t v = valueOf(Table, o.Column);
        // With TSense::Set an option is on when every bit of its mask is set, with the other sense
        // when none is. The Cash key's "Tax 1 Charged" is of the second kind, so a column value of
        // 0 shows it checked.
        const bool on = o.Sense == TSense::Set ? (v & o.Mask) == o.Mask : (v & o.Mask) == 0;
        if (o.Kind == TOptionKind::Number) {
            const std::int32_t n = o.Mask == kWholeByte ? v : (v & o.Mask) >> lowestBit(o.Mask);
            // Port Number of the Service key has mask 112: a column value of 53 gives (53 & 112)
            // >> 4 = 3. A number beyond Max selects no item, and Store then leaves the stored bits
            // alone.
            static_cast<QComboBox *>(c.Widget)->setCurrentIndex(n >= 0 && n <= o.Max ? n : -1);
        } else if (o.Kind == TOptionKind::Check) {
            static_cast<QCheckBox *>(c.Widget)->setChecked(on);
        } else {
            // The second item stands for "on". With TSense::Clear a zero bit therefore selects it,
            // as "LBS" for the Scale key.
            static_cast<QComboBox *>(c.Widget)->setCurrentIndex(on ? 1 : 0);
        }
        // Comes after the control is set, so that what was loaded is the value now shown.
        Loaded.loaded(c.Widget);
    }
}

void TKeyOptionControls::Store(db::Table &Table, bool Rom) const
{
    editRow(Table);
    // Collects each column once, including those of options skipped below, so that no column in
    // use stays null.
    std::set<int> columns;
    for (const TControl &c : FControls)
        columns.insert(c.Option->Column);
    for (const int column : columns) {
        db::Field &f = Table.FieldByName(patternColumn(column));
        if (f.IsNull())
            f.SetAsInteger(0);
    }
    for (const TControl &c : FControls) {
        const TKeyOption &o = *c.Option;
        // A hidden option was never loaded, so writing its control would overwrite the stored bit
        // with a meaningless state.
        if (o.RomTest && !Rom)
            continue;
        db::Field &f = Table.FieldByName(patternColumn(o.Column));
        if (o.Kind == TOptionKind::Check) {
            const bool on = static_cast<QCheckBox *>(c.Widget)->isChecked();
            SetFieldBit(f, o.Mask, kWholeByte - o.Mask, o.Sense == TSense::Set ? on : !on);
            continue;
        }
        const int index = static_cast<QComboBox *>(c.Widget)->currentIndex();
        // No item is chosen when the stored number was out of range; skipping it preserves that
        // number.
        if (index < 0)
            continue;
        if (o.Kind == TOptionKind::Choice) {
            const bool on = index == 1;
            SetFieldBit(f, o.Mask, kWholeByte - o.Mask, o.Sense == TSense::Set ? on : !on);
        } else if (o.Mask == kWholeByte) {
            f.SetAsInteger(index);
        } else {
            // Clears the option's own bits, then puts the number in their place: column value 5
            // with port 3 gives (5 & 143) | (3 << 4) = 53.
            f.SetAsInteger((f.AsInteger() & (kWholeByte - o.Mask)) | (index << lowestBit(o.Mask)));
        }
    }
}

// FOptions is initialised before the body runs, and its gridOf call creates the layout that the
// body then fetches. The options start at grid row 2, leaving row 0 for the descriptor and row 1
// for the HALO. FForm is a reference, so the table row must outlive the form.
TfrmEcrPrgSam6500FuncKeys::TfrmEcrPrgSam6500FuncKeys(QWidget *AOwner, const sam6500::TKeyForm &Form)
    : TFrmEcrPrgMntCtrl(AOwner, Form.FormClass + 1, 420, 420),
      edtDescriptor(new ui::DBEdit(ClientArea(), Form.DescriptorName, nullptr, "Descriptor")),
      FForm(Form),
      FOptions(ClientArea(), gridOf(ClientArea()), 2, sam6500::KeyOptions(Form.Short))
{
    btnExport->setVisible(false);
    btnImport->setVisible(false);
    QWidget *area = ClientArea();
    auto *grid = static_cast<QGridLayout *>(area->layout());
    addDescriptor(area, grid, edtDescriptor);
    // A key without a HALO matches neither branch; both edit pointers stay null, and FormActivate
    // tests for that.
    if (Form.Halo == sam6500::THaloKind::Edit) {
        edtHalo = new ui::DBEdit(area, Form.HaloName, nullptr, "Halo");
        grid->addWidget(ui::newLabel(area, "lblHalo", Form.HaloLabel, edtHalo), 1, 0);
        grid->addWidget(edtHalo, 1, 1);
    } else if (Form.Halo == sam6500::THaloKind::Currency) {
        edtHaloText = ui::newEdit(area, "edtHaloText");
        grid->addWidget(ui::newLabel(area, "lblHalo", Form.HaloLabel, edtHaloText), 1, 0);
        grid->addWidget(edtHaloText, 1, 1);
        ui::onExit(edtHaloText, [this] { edtHaloTextExit(); });
    }
}

bool TfrmEcrPrgSam6500FuncKeys::romOptions() const
{
    // The comparison is strict, so V2.08 itself does not have these options. A form opened without
    // a program counts as the older firmware.
    return FForm.Program && Prg() && CompareRomName(Prg()->Owner(), "V2.08") > 0;
}

void TfrmEcrPrgSam6500FuncKeys::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // Done before the table test, so the options are hidden correctly even when no table is open.
    FOptions.ShowRomOptions(romOptions());
    if (!tblToUse || !tblToUse->Active())
        return;
    FLoaded.clear();
    FOptions.Load(*tblToUse, romOptions(), FLoaded);
    if (edtHaloText) {
        const db::Field &halo = tblToUse->FieldByName("Halo");
        // An empty HALO shows as 0.00. The text is recorded as loaded only once it is in place.
        ui::setTextOf(edtHaloText, sam6500::CurrencyHaloText(halo.IsNull() ? 0 : halo.AsFloat()));
        FLoaded.loaded(edtHaloText);
    }
}

void TfrmEcrPrgSam6500FuncKeys::edtHaloTextExit()
{
    // Merely passing through the field must not rewrite the HALO, because the text does not
    // determine it: a stored 50 shows as "5", and reading "5" back would give 501.
    if (!tblToUse || !tblToUse->Active() || !FLoaded.changed(edtHaloText))
        return;
    if (const std::optional<std::int64_t> h = sam6500::CurrencyHaloFromText(ui::textOf(edtHaloText)))
        storeHalo(*tblToUse, double(*h));
    else
        refuseHalo(edtHaloText);
}

void TfrmEcrPrgSam6500FuncKeys::btnOKClick(QObject *Sender)
{
    // The options must be in the row before either path below finishes it.
    if (tblToUse && tblToUse->Active())
        FOptions.Store(*tblToUse, romOptions());
    if (!FForm.CloseOnOK) {
        TFrmEcrPrgMntCtrl::btnOKClick(Sender);
        return;
    }
    // This branch bypasses the inherited OK handler, so the record is updated here; posting it is
    // left to the caller.
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    setModalResult(plat::mrOk);
    if (OKCloses(Sender))
        Close();
}

// Same build order as the per-key form: the layout comes into being with FOptions, whose rows
// start at 2 below the descriptor and the HALO.
TfrmEcrPrgSam6500FnctKysAll::TfrmEcrPrgSam6500FnctKysAll(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam6500FnctKysAll", 460, 560),
      edtDescriptor(new ui::DBEdit(ClientArea(), "edtDescriptor", nullptr, "Descriptor")),
      edtHaloText(ui::newEdit(ClientArea(), "edtHaloText", kHaloLength)),
      FOptions(ClientArea(), gridOf(ClientArea()), 2, sam6500::KeyOptions("All"))
{
    QWidget *area = ClientArea();
    auto *grid = static_cast<QGridLayout *>(area->layout());
    addDescriptor(area, grid, edtDescriptor);
    grid->addWidget(ui::newLabel(area, "lblHalo", "HALO / Amount", edtHaloText), 1, 0);
    grid->addWidget(edtHaloText, 1, 1);
    ui::onExit(edtHaloText, [this] { edtHaloTextExit(); });
}

void TfrmEcrPrgSam6500FnctKysAll::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    FLoaded.clear();
    // None of the "All" rows depends on the firmware, so true leaves nothing out.
    FOptions.Load(*tblToUse, true, FLoaded);
    const db::Field &halo = tblToUse->FieldByName("Halo");
    // Needs the options loaded first, since the choice between percentage and amount is read from
    // the list just set. The list is found by name, so the "All" rows must keep a "cbxAmount".
    const bool percent = findChild<QComboBox *>("cbxAmount")->currentIndex() == 0;
    const std::string text = sam6500::PercentHaloText(halo.IsNull() ? 0 : halo.AsFloat(), percent);
    // A shown value longer than the typing limit must still read back whole.
    edtHaloText->setMaxLength(std::max<int>(kHaloLength, int(text.size())));
    ui::setTextOf(edtHaloText, text);
    FLoaded.loaded(edtHaloText);
}

void TfrmEcrPrgSam6500FnctKysAll::edtHaloTextExit()
{
    // The text as shown stands for the stored HALO (an empty one included).
    if (!tblToUse || !tblToUse->Active() || !FLoaded.changed(edtHaloText))
        return;
    const std::optional<double> halo = sam6500::PercentHaloFromText(ui::textOf(edtHaloText));
    if (!halo) {
        // The stored HALO is untouched at this point, and the focus goes back to the text.
        refuseHalo(edtHaloText);
        return;
    }
    // The HALO keeps the number typed in thousandths: what its bytes hold of it.
    if (ScaledEntryPasses(edtHaloText, "HALO / Amount", tblToUse->FieldByName("Halo"), 3))
        storeHalo(*tblToUse, *halo);
}

void TfrmEcrPrgSam6500FnctKysAll::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active())
        FOptions.Store(*tblToUse, true);
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    setModalResult(plat::mrOk);
    // A sender with a nonzero tag leaves the form open, with the modal result already set.
    if (!Sender || ui::tag(Sender) == 0)
        Close();
}

void RegisterSam6500KeyOptionForms()
{
    // The lambda keeps a reference to the table row, not to a loop copy, so it stays valid after
    // the loop when a form is created later.
    for (const sam6500::TKeyForm &form : sam6500::KeyForms())
        RegisterPrgFormClass(form.FormClass, [&form](QWidget *AOwner) -> TFrmEcrPrgMnt * {
            return new TfrmEcrPrgSam6500FuncKeys(AOwner, form);
        });
    RegisterPrgForm<TfrmEcrPrgSam6500FnctKysAll>("TfrmEcrPrgSam6500FnctKysAll");
}
