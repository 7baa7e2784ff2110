/*
 * Edits one tax row as an add-on rate, a table of price breaks or VAT, showing only the panels
 * that the chosen type needs. FormActivate loads the entries of the stored type and records them
 * in FLoaded; the table's grid is built from the two amounts and the break counts, then filled
 * from the break columns. On OK everything is read and checked first, and only then is the row
 * written, with the two break totals worked out anew. Breaks are whole cents throughout.
 */
#include "models/sam650/forms/tax_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/forms/tax_grid.h"
#include "framework/forms/tax_panels.h"
#include "framework/forms/typed_entries.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

// These are both the positions in cbxTaxType and the numbers stored in "Tax Type", so the order
// can't change on one side alone.
enum { ttAddOn, ttTable, ttVat };
// The row has the columns "Break 1" to "Break 60", and OK writes all of them.
constexpr int kTaxBreaks = 60;
// The "Tax Num" of the one row that offers the GST panel and may keep its GST flags.
constexpr int kGstTaxNum = 4;
// 0.01, whose raw value turns a count of cents into an amount without floating point.
const plat::Currency kCent = plat::Currency::FromUnits(1, 2);

// N counts from 1, as the columns do: 12 gives "Break 12".
std::string breakColumn(int N)
{
    return "Break " + std::to_string(N);
}

// Turns the stored floating-point number into fixed-point money, so sums made from it don't gather
// rounding errors.
plat::Currency amount(db::Table &T, const char *Column)
{
    return plat::Currency::FromDouble(T.FieldByName(Column).AsFloat());
}

} // namespace

TfrmEcrPrgSam650Tax::TfrmEcrPrgSam650Tax(QWidget *AOwner) : TfrmEcrPrgSam650Tax(AOwner, "frmEcrPrgSam650Tax", false) {}

// Without Description the edit is never made, which is why later uses of edtDescription test for
// null.
TfrmEcrPrgSam650Tax::TfrmEcrPrgSam650Tax(QWidget *AOwner, const char *Name, bool Description)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, 560, 520)
{
    setCaption("Tax");
    auto *layout = new QVBoxLayout(ClientArea());
    auto *typeRow = new QHBoxLayout;
    cbxTaxType = ui::newComboBox(ClientArea(), "cbxTaxType", {"Add-On", "Tax Table", "VAT"});
    typeRow->addWidget(ui::newLabel(ClientArea(), "lblTaxType", "Tax Type", cbxTaxType));
    typeRow->addWidget(cbxTaxType);
    if (Description) {
        edtDescription = ui::newEdit(ClientArea(), "edtDescription", 12);
        typeRow->addWidget(ui::newLabel(ClientArea(), "lblDescription", "Description", edtDescription));
        typeRow->addWidget(edtDescription);
    }
    typeRow->addStretch(1);
    layout->addLayout(typeRow);

    pnlRate = NewTaxRatePanel(ClientArea(), edtTaxRate);
    layout->addWidget(pnlRate);

    NewTaxDimensions(ClientArea(),
                     {"pnlTableDimensions", "spnNonRpt", "lblNonRpt", "spnRpt", "lblRpt", "edtNonTax", "lblNonTax",
                      "btnUpdate"},
                     {pnlTableDimensions, spnNonRpt, spnRpt, edtNonTax, edtFirstTax, btnUpdate}, FLoading);
    layout->addWidget(pnlTableDimensions);

    pnlTable = new QWidget(ClientArea());
    pnlTable->setObjectName("pnlTable");
    auto *table = new QVBoxLayout(pnlTable);
    grdTable = new TTaxBracketGrid(pnlTable, "grdTable");
    table->addWidget(grdTable);
    layout->addWidget(pnlTable, 1);

    pnlGst = NewGstPanel(ClientArea(), "pnlGst", "chkGst");
    layout->addWidget(pnlGst);

    // Connected only after the panels exist, because cbxTaxTypeChange shows or hides all four of
    // them.
    QObject::connect(cbxTaxType, &QComboBox::currentIndexChanged, this, [this] { cbxTaxTypeChange(); });
    ui::onClick(btnUpdate, [this] { UpdateGrid(); });
    // edtDescription may be null here and is then passed over.
    for (QWidget *w : {edtNonTax, edtFirstTax, edtTaxRate, edtDescription})
        if (w)
            ui::onExit(w, [this] { Validate(); });
    // Within the form's limits, what the register would not keep as typed is
    // refused as the clerk leaves it, as OK refuses it.
    std::vector<TTypedEntryColumn> entries = {
        {edtNonTax, "Non Taxable Amount"}, {edtFirstTax, "First Amount"}, {edtTaxRate, "Tax Rate"}};
    if (edtDescription)
        entries.push_back({edtDescription, "Description"});
    CheckColumnsWhereTyped(entries, FLoaded, [this] { return OpenTable(); });
}

void TfrmEcrPrgSam650Tax::FormActivate()
{
    // Cleared before the early return, so that nothing recorded for an earlier row is left when
    // there is no open table.
    FLoaded.clear();
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    // Stays true while the entries are filled by code, which marks these changes as not made by
    // the clerk.
    FLoading = true;
    grdTable->TakeWidthRule(Prg(), t.FieldByName(breakColumn(1)));
    FitTypedLength(edtNonTax, Prg(), t.FieldByName("Non Taxable Amount"));
    FitTypedLength(edtFirstTax, Prg(), t.FieldByName("First Amount"));
    FitTypedLength(edtTaxRate, Prg(), t.FieldByName("Tax Rate"));
    // A stored number outside 0 to 2 selects nothing (-1) and is loaded like a rate, since only
    // type 1 takes the table branch.
    const int type = static_cast<int>(t.FieldByName("Tax Type").AsInteger());
    cbxTaxType->setCurrentIndex(type >= ttAddOn && type <= ttVat ? type : -1);
    if (edtDescription)
        ui::setTextOf(edtDescription, t.FieldByName("Description").AsString());
    if (type == ttTable) {
        ui::setTextOf(edtNonTax, TTaxBracketGrid::Money(amount(t, "Non Taxable Amount")));
        ui::setTextOf(edtFirstTax, TTaxBracketGrid::Money(amount(t, "First Amount")));
        spnNonRpt->setValue(static_cast<int>(t.FieldByName("Non Repeat Break Count").AsInteger()));
        spnRpt->setValue(static_cast<int>(t.FieldByName("Repeat Break Count").AsInteger()));
        edtTaxRate->setText("0.00");
        // Must follow the two amounts and the two counts, which UpdateGrid reads from the
        // controls, and must come before FillRanges, which needs the built rows.
        UpdateGrid();
        std::vector<std::int64_t> widths;
        for (int n = 1; n <= breaksShown(); ++n)
            widths.push_back(t.FieldByName(breakColumn(n)).AsInteger());
        grdTable->FillRanges(widths);
        FLoaded.loaded({edtNonTax, edtFirstTax, spnNonRpt, spnRpt, grdTable});
        // The rate shows a filler of 0.00 and not a value of the row, so it is recorded apart from
        // the entries that were loaded. The other branch does the same for the table's entries.
        FLoaded.loadedUnstored({edtTaxRate});
    } else {
        ui::setTextOf(edtTaxRate, TaxRateText(t.FieldByName("Tax Rate").AsFloat()));
        FLoaded.loaded(edtTaxRate);
        FLoaded.loadedUnstored({edtNonTax, edtFirstTax, spnNonRpt, spnRpt, grdTable});
    }
    FLoaded.loaded({cbxTaxType, edtDescription});
    FLoading = false;
    // Called directly because a combo box signals only a change of position: two rows of the same
    // type in turn would otherwise leave the panels, the GST one included, as the first row set
    // them.
    cbxTaxTypeChange();
}

void TfrmEcrPrgSam650Tax::cbxTaxTypeChange()
{
    const bool table = cbxTaxType->currentIndex() == ttTable;
    pnlTable->setVisible(table);
    pnlTableDimensions->setVisible(table);
    pnlRate->setVisible(!table);
    // GST shows only for a rate type on tax 4. With no type selected the rate panel shows, as for
    // add-on and VAT.
    pnlGst->setVisible(!table && tblToUse && tblToUse->Active() &&
                       tblToUse->FieldByName("Tax Num").AsInteger() == kGstTaxNum);
}

// The two counts together never pass the columns there are: 45 and 30 give 60, not 75.
int TfrmEcrPrgSam650Tax::breaksShown() const
{
    return std::min(spnNonRpt->value() + spnRpt->value(), kTaxBreaks);
}

void TfrmEcrPrgSam650Tax::UpdateGrid()
{
    grdTable->Build(TTaxBracketGrid::ParseMoney(ui::textOf(edtNonTax)),
                    TTaxBracketGrid::ParseMoney(ui::textOf(edtFirstTax)), breaksShown());
}

// Puts the maximum in place of a value above it and stops at the first one found. Only the text
// changes here; the row is written on OK.
void TfrmEcrPrgSam650Tax::Validate()
{
    const struct {
        QLineEdit *Edit;
        double Max;
        const char *Message, *Text;
    } limits[] = {{edtTaxRate, 99.999, "Max Value is 99.999", "99.999"},
                  {edtNonTax, 99.99, "Max Value is 99.99", "99.99"},
                  {edtFirstTax, 99.99, "Max Value is 99.99", "99.99"}};
    // A value the clerk left as it was loaded is not held to the limit.
    for (const auto &l : limits)
        if (FLoaded.changed(l.Edit) && plat::StrToFloat(ui::textOf(l.Edit)) > l.Max) {
            plat::dialogs().ShowMessage(l.Message);
            l.Edit->setText(l.Text);
            return;
        }
}

void TfrmEcrPrgSam650Tax::btnOKClick(QObject *Sender)
{
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    const int type = cbxTaxType->currentIndex();
    // No selection (-1) counts as a rate. Only the entries of the chosen type are checked below,
    // so text left in a hidden one can't hold up OK.
    const bool table = type == ttTable;
    // An entry the clerk changed that the register would not keep as typed
    // keeps the form open.
    std::vector<TTypedEntryColumn> entries =
        table ? std::vector<TTypedEntryColumn>{{edtNonTax, "Non Taxable Amount"}, {edtFirstTax, "First Amount"}}
              : std::vector<TTypedEntryColumn>{{edtTaxRate, "Tax Rate"}};
    if (edtDescription)
        entries.push_back({edtDescription, "Description"});
    if (!TypedEntriesPass(&t, entries, FLoaded))
        return;
    // Every text is read and every break checked before anything is
    // written: a refusal leaves the row as it was. An entry the clerk left as
    // it was loaded keeps its stored value, and the totals derive from that
    // value.
    const auto kept = [&](QLineEdit *Entry, const char *Column) {
        return FLoaded.changed(Entry) ? TTaxBracketGrid::ParseMoney(ui::textOf(Entry)) : amount(t, Column);
    };
    plat::Currency nonTaxable, first;
    double rate = 0;
    int nonRepeat = 0, repeat = 0;
    // Index 0 is unused, so that n matches the column number. The zeros matter: a rate tax, and
    // the breaks beyond those shown, write them over whatever the row held.
    std::int64_t widths[kTaxBreaks + 1] = {};
    if (table) {
        nonTaxable = kept(edtNonTax, "Non Taxable Amount");
        first = kept(edtFirstTax, "First Amount");
        nonRepeat = spnNonRpt->value();
        repeat = spnRpt->value();
    } else if (FLoaded.changed(edtTaxRate)) {
        // Goes through Currency to round the typed rate to that type's decimals. An unchanged rate
        // stays 0 here and isn't stored for a rate tax.
        rate = plat::Currency::FromDouble(plat::StrToFloat(ui::textOf(edtTaxRate))).ToDouble();
    }
    const int breaks = table ? breaksShown() : 0;
    for (int n = 1; n <= breaks; ++n) {
        if (!grdTable->HasEnd(n)) {
            plat::dialogs().ShowMessage("You must fill in all cells in grid");
            return;
        }
        widths[n] = grdTable->Width(n);
    }
    // A row already being edited or inserted is left in that state.
    if (t.State() == db::dsBrowse)
        t.Edit();
    // A rate tax clears the table's columns.
    const auto store = [&](const QWidget *Entry, const char *Column, const db::Value &Value) {
        if (!table || FLoaded.changed(Entry))
            t.FieldByName(Column).SetValue(Value);
    };
    if (FLoaded.changed(cbxTaxType))
        t.FieldByName("Tax Type").SetAsInteger(type);
    if (edtDescription && FLoaded.changed(edtDescription))
        t.FieldByName("Description").SetAsString(ui::textOf(edtDescription));
    // For a rate tax these four are written without asking FLoaded, and the values are still their
    // initial zeros.
    store(edtNonTax, "Non Taxable Amount", nonTaxable.ToDouble());
    store(edtFirstTax, "First Amount", first.ToDouble());
    store(spnNonRpt, "Non Repeat Break Count", nonRepeat);
    store(spnRpt, "Repeat Break Count", repeat);
    // A table always stores rate 0, while a rate tax stores only a rate that the clerk changed.
    if (table || FLoaded.changed(edtTaxRate))
        t.FieldByName("Tax Rate").SetAsFloat(rate);
    // Splits the widths at the non-repeating count. With 2 non-repeating breaks and widths 10, 17,
    // 17 and 33, the sums are 27 and 50 cents.
    std::int64_t nonRepeatSum = 0, repeatSum = 0;
    for (int n = 1; n <= kTaxBreaks; ++n) {
        t.FieldByName(breakColumn(n)).SetAsInteger(std::int32_t(widths[n]));
        (n <= nonRepeat ? nonRepeatSum : repeatSum) += widths[n];
    }
    const auto cents = [](std::int64_t Count) { return plat::Currency::FromRaw(Count * kCent.Raw()); };
    // The non-repeating total starts from the non-taxable amount: 0.10 and 27 cents give 0.37. The
    // repeating total is the sum of its breaks alone, and both are 0 for a rate tax.
    t.FieldByName("Non Repeat Break Total").SetAsFloat(table ? (nonTaxable + cents(nonRepeatSum)).ToDouble() : 0.0);
    t.FieldByName("Repeat Break Total").SetAsFloat(cents(repeatSum).ToDouble());
    // Only a rate tax on tax 4 keeps its GST flags; a table on that same row clears them.
    if (table || t.FieldByName("Tax Num").AsInteger() != kGstTaxNum)
        for (int i = 1; i <= 3; ++i)
            t.FieldByName("GST Tax " + std::to_string(i)).SetAsBoolean(false);
    // Everything above must be in the row by now, the derived totals included, since posting and
    // the base's OK follow.
    PostPending();
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

// True adds the description edit, which holds 12 characters and is loaded, checked and stored
// along with the tax.
TfrmEcrPrgSam650Tax58::TfrmEcrPrgSam650Tax58(QWidget *AOwner)
    : TfrmEcrPrgSam650Tax(AOwner, "frmEcrPrgSam650Tax58", true)
{
}
