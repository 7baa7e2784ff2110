/*
 * Loads a tax record into either a rate or a grid of brackets and writes the result back on OK.
 * FormActivate fills the entries first and then the grid, which is built from those entries and
 * the record's break widths. Changing the type only switches panels; the record takes the new type
 * on OK. FLoaded remembers what was loaded, so that OK can tell a changed entry from an untouched
 * one. On OK the widths come from the grid, and the sums the record keeps beside them are worked
 * out anew.
 */
#include "models/sam5100/forms/tax_table.h"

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
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

// These numbers serve as the stored "Tax Type" and as positions in cbxTaxType, so they must keep
// the order of the entries given to that list.
enum { ttAddOn, ttTable, ttVat };
// The record has the columns "Break 1" to "Break 60", and OK writes every one of them.
constexpr int kBreaks = 60;
// The tax number whose GST panel is shown and whose GST flags survive OK, provided the tax is not
// a table.
constexpr int kGstTaxNum = 4;
// The amount one unit of break width stands for when OK works out "Last Non Repeat Break".
const plat::Currency kCent = plat::Currency::FromUnits(1, 2);

// Uses the grid's own format, so amounts in the edits and in the brackets read alike.
std::string money(plat::Currency Value)
{
    return TTaxBracketGrid::Money(Value);
}

plat::Currency parseMoney(const std::string &Text)
{
    return TTaxBracketGrid::ParseMoney(Text);
}

std::string breakColumn(int N)
{
    return "Break " + std::to_string(N);
}

plat::Currency stored(db::Table &T, const char *Column)
{
    return plat::Currency::FromDouble(T.FieldByName(Column).AsFloat());
}

// Multiplies the raw integer, so no rounding comes in: 25 times 0.01 is exactly 0.25.
plat::Currency times(std::int64_t Count, plat::Currency Value)
{
    return plat::Currency::FromRaw(Count * Value.Raw());
}

} // namespace

TfrmEcrPrgSam5100TaxTable::TfrmEcrPrgSam5100TaxTable(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam5100TaxTable", 520, 480)
{
    setCaption("Tax");
    auto *layout = new QVBoxLayout(ClientArea());
    auto *typeRow = new QHBoxLayout;
    cbxTaxType = ui::newComboBox(ClientArea(), "cbxTaxType", {"Add-On", "Tax Table", "VAT"});
    typeRow->addWidget(ui::newLabel(ClientArea(), "lblTaxType", "Tax Type", cbxTaxType));
    typeRow->addWidget(cbxTaxType);
    typeRow->addStretch(1);
    layout->addLayout(typeRow);

    // Sets the listed members as well as building the panel, so it must run before the lines below
    // that use pnlDimensions, the edits and the button.
    NewTaxDimensions(ClientArea(),
                     {"pnlDimensions", "spnNonRepeat", "lblNonRepeat", "spnRepeat", "lblRepeat", "edtNonTaxable",
                      "lblNonTaxable", "btnCreateGrid"},
                     {pnlDimensions, spnNonRepeat, spnRepeat, edtNonTaxable, edtFirstTax, btnCreateGrid}, FLoading);
    layout->addWidget(pnlDimensions);

    grdTax = new TTaxBracketGrid(ClientArea(), "grdTax");
    layout->addWidget(grdTax, 1);

    pnlRate = NewTaxRatePanel(ClientArea(), edtTaxRate);
    layout->addWidget(pnlRate);

    pnlGST = NewGstPanel(ClientArea(), "pnlGST", "chkGST", chkGST);
    layout->addWidget(pnlGST);

    // Connected once all the panels exist, because the handler touches each of them.
    QObject::connect(cbxTaxType, &QComboBox::currentIndexChanged, this, [this] { cbxTaxTypeChange(); });
    ui::onClick(btnCreateGrid, [this] { btnCreateGridClick(); });
    // An amount or rate the register would not keep as typed is refused as
    // the clerk leaves it, as OK refuses it.
    CheckColumnsWhereTyped(
        {{edtNonTaxable, "Non Taxable Amount"}, {edtFirstTax, "First Amount"}, {edtTaxRate, "Tax Rate"}}, FLoaded,
        [this] { return OpenTable(); });
}

void TfrmEcrPrgSam5100TaxTable::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    // Cleared before the table is checked, so that marks from an earlier activation do not remain
    // when there is nothing to load.
    FLoaded.clear();
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    FLoading = true;
    grdTax->TakeWidthRule(Prg(), t.FieldByName(breakColumn(1)));
    FitTypedLength(edtNonTaxable, Prg(), t.FieldByName("Non Taxable Amount"));
    FitTypedLength(edtFirstTax, Prg(), t.FieldByName("First Amount"));
    FitTypedLength(edtTaxRate, Prg(), t.FieldByName("Tax Rate"));
    const int type = static_cast<int>(t.FieldByName("Tax Type").AsInteger());
    // A stored type outside 0 to 2 shows no selection. The code below then treats it as a rate
    // tax, because only ttTable takes the first branch.
    cbxTaxType->setCurrentIndex(type >= ttAddOn && type <= ttVat ? type : -1);
    if (type == ttTable) {
        edtNonTaxable->setText(QString::fromStdString(money(stored(t, "Non Taxable Amount"))));
        edtFirstTax->setText(QString::fromStdString(money(stored(t, "First Amount"))));
        spnNonRepeat->setValue(static_cast<int>(t.FieldByName("Non Repeat Break Count").AsInteger()));
        spnRepeat->setValue(static_cast<int>(t.FieldByName("Repeat Break Count").AsInteger()));
        // A table tax has no rate to show, so the hidden entry starts at zero in case the clerk
        // switches the type.
        edtTaxRate->setText("0.00");
        // buildGrid reads the two amounts and both counts from the controls, so these must be
        // filled first. The ranges are then filled into the grid just built.
        buildGrid();
        fillRanges();
        FLoaded.loaded({edtNonTaxable, edtFirstTax, spnNonRepeat, spnRepeat, grdTax});
        FLoaded.loadedUnstored({edtTaxRate});
    } else {
        ui::setTextOf(edtTaxRate, TaxRateText(t.FieldByName("Tax Rate").AsFloat()));
        FLoaded.loaded(edtTaxRate);
        FLoaded.loadedUnstored({edtNonTaxable, edtFirstTax, spnNonRepeat, spnRepeat, grdTax});
    }
    FLoaded.loaded(cbxTaxType);
    FLoading = false;
    // Called directly because the list signals only a change of position: a second record of the
    // same type would otherwise keep the panels, and the GST choice, of the first.
    cbxTaxTypeChange();
}

// No selection counts as not being a table, so the rate panel is shown. The GST panel also needs
// an active record with tax number 4.
void TfrmEcrPrgSam5100TaxTable::cbxTaxTypeChange()
{
    const bool table = cbxTaxType->currentIndex() == ttTable;
    grdTax->setVisible(table);
    pnlDimensions->setVisible(table);
    pnlRate->setVisible(!table);
    pnlGST->setVisible(!table && tblToUse && tblToUse->Active() &&
                       tblToUse->FieldByName("Tax Num").AsInteger() == kGstTaxNum);
}

// With 50 non-repeating and 20 repeating breaks the sum is 70 and the result 60, which keeps
// breakColumn within the record's columns.
int TfrmEcrPrgSam5100TaxTable::breaksShown() const
{
    return std::min(spnNonRepeat->value() + spnRepeat->value(), kBreaks);
}

void TfrmEcrPrgSam5100TaxTable::buildGrid()
{
    grdTax->clearContents();
    grdTax->Build(parseMoney(ui::textOf(edtNonTaxable)), parseMoney(ui::textOf(edtFirstTax)),
                  breaksShown());
}

// Takes the widths from the record and not from the grid. "Break 1" becomes the first element, and
// a fraction in a stored width is cut off.
void TfrmEcrPrgSam5100TaxTable::fillRanges()
{
    std::vector<std::int64_t> widths;
    for (int n = 1; n <= breaksShown(); ++n)
        widths.push_back(static_cast<std::int64_t>(tblToUse->FieldByName(breakColumn(n)).AsFloat()));
    grdTax->FillRanges(widths);
}

void TfrmEcrPrgSam5100TaxTable::btnCreateGridClick()
{
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    // The zero widths are replaced in the record before the grid is filled, since fillRanges reads
    // them from there. Breaks beyond the shown count are left alone.
    const int breaks = breaksShown();
    for (int n = 1; n <= breaks; ++n)
        if (tblToUse->FieldByName(breakColumn(n)).AsFloat() == 0)
            tblToUse->FieldByName(breakColumn(n)).SetAsFloat(1);
    buildGrid();
    fillRanges();
}

void TfrmEcrPrgSam5100TaxTable::EndRangeClick(int Row)
{
    grdTax->EndRangeClick(Row);
}

void TfrmEcrPrgSam5100TaxTable::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        db::Table &t = *tblToUse;
        const int type = cbxTaxType->currentIndex();
        const bool table = type == ttTable;
        // Looks at the type now chosen, not the stored one, so turning tax 4 into a table clears
        // its GST flags below.
        const bool gstKept = !table && t.FieldByName("Tax Num").AsInteger() == kGstTaxNum;
        // An amount or rate the clerk changed that the register would not keep
        // as typed keeps the form open.
        const std::vector<TTypedEntryColumn> entries =
            table ? std::vector<TTypedEntryColumn>{{edtNonTaxable, "Non Taxable Amount"}, {edtFirstTax, "First Amount"}}
                  : std::vector<TTypedEntryColumn>{{edtTaxRate, "Tax Rate"}};
        if (!TypedEntriesPass(&t, entries, FLoaded))
            return;
        // Everything is read before anything is written: a text that is no
        // number leaves the record as it was, in edit state. An entry the
        // clerk left as it was loaded keeps its stored value, and what the
        // form derives from it derives from that value.
        const auto kept = [&](QLineEdit *Entry, const char *Column) {
            return FLoaded.changed(Entry) ? parseMoney(ui::textOf(Entry)) : stored(t, Column);
        };
        plat::Currency nonTaxable, first;
        // One element more than there are breaks, so that widths[n] belongs to "Break n" and
        // element 0 stays unused. Elements that are not filled remain 0 and later clear their
        // columns.
        std::int64_t widths[kBreaks + 1] = {};
        int nonRepeat = 0, repeat = 0;
        if (table) {
            nonTaxable = kept(edtNonTaxable, "Non Taxable Amount");
            first = kept(edtFirstTax, "First Amount");
            nonRepeat = spnNonRepeat->value();
            repeat = spnRepeat->value();
        }
        const int breaks = table ? breaksShown() : 0;
        for (int n = 1; n <= breaks; ++n)
            widths[n] = grdTax->Width(n);
        const plat::Currency rate = table ? plat::Currency() : kept(edtTaxRate, "Tax Rate");
        std::int64_t nonRepeatSum = 0, repeatSum = 0;
        // Splits the widths at the non-repeating count. With counts 2 and 3 and widths 10, 20, 30,
        // 40 and 50, nonRepeatSum is 30 and repeatSum is 120.
        for (int n = 1; n <= breaks; ++n)
            (n <= nonRepeat ? nonRepeatSum : repeatSum) += widths[n];
        if (t.State() == db::dsBrowse)
            t.Edit();
        // A rate tax clears the table's columns.
        const auto store = [&](const QWidget *Entry, const char *Column, const db::Value &Value) {
            if (!table || FLoaded.changed(Entry))
                t.FieldByName(Column).SetValue(Value);
        };
        if (FLoaded.changed(cbxTaxType))
            t.FieldByName("Tax Type").SetAsInteger(type);
        store(edtNonTaxable, "Non Taxable Amount", nonTaxable.ToDouble());
        store(edtFirstTax, "First Amount", first.ToDouble());
        // The counts are stored as entered, even if their sum passes 60; only the widths are
        // limited.
        store(spnNonRepeat, "Non Repeat Break Count", nonRepeat);
        store(spnRepeat, "Repeat Break Count", repeat);
        // For a table tax the rate is 0 and is written without asking FLoaded, so no rate remains
        // from an earlier type.
        if (table || FLoaded.changed(edtTaxRate))
            t.FieldByName("Tax Rate").SetAsFloat(rate.ToDouble());
        // Writes all 60 columns, so widths beyond the current count do not linger after the table
        // gets shorter.
        for (int n = 1; n <= kBreaks; ++n)
            t.FieldByName(breakColumn(n)).SetAsFloat(static_cast<double>(widths[n]));
        // With a non-taxable amount of 0.10 and a nonRepeatSum of 30 this stores 0.10 + 0.30 =
        // 0.40.
        t.FieldByName("Last Non Repeat Break")
            .SetAsFloat(table ? (nonTaxable + times(nonRepeatSum, kCent)).ToDouble() : 0.0);
        t.FieldByName("Diff Repeat Break").SetAsFloat(static_cast<double>(repeatSum));
        if (!gstKept)
            for (int i = 1; i <= 3; ++i)
                t.FieldByName("GST Tax " + std::to_string(i)).SetAsBoolean(false);
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}
