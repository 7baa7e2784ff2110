/*
 * Edits one tax row, whose type decides which panels are visible and which columns OK keeps.
 * Activation copies the row's breaks into two grids and remembers them as shown; the grids are not
 * bound to the table, so only OK packs them back into the one run of numbered break columns,
 * non-repeating ones first. A cell that differs from what was remembered is checked against the
 * column it would land in, both on leaving the cell and again in OK. OK makes its checks before it
 * touches the row, then hands over to the base form.
 */
#include "models/sam1000/forms/tax_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "framework/forms/form_classes.h"
#include "framework/forms/typed_entries.h"
#include "framework/table_def.h"
#include "framework/typed_entry.h"
#include "models/sam1000/programs/programs.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"

namespace {

// The position in this list is the value stored in "Type" and must match the constants below. The
// button handler compares the same texts in upper case, so a changed caption has to be changed
// there too.
const char *const taxTypes[] = {"%-Add On", "Tax By Table", "Tax By VAT"};
constexpr int kAddOn = 0, kTable = 1, kVat = 2;
// The tax number whose row shows the five taxable boxes; for other numbers they stay hidden.
constexpr int kGstTax = 6;

// N counts from 0 and is written with two digits, so the first break is "Break 00" and the
// hundredth "Break 99".
std::string breakColumn(int N)
{
    return NumberedColumn("Break ", N, 2);
}

// Adds a caption and a column-bound edit as one grid row. A Length of 0 leaves the edit's maximum
// length alone.
ui::DBEdit *edit(QWidget *Panel, QGridLayout *Grid, int Row, const char *Name, const char *Column,
                 const char *Caption, int Length = 0)
{
    auto *e = new ui::DBEdit(Panel, Name, nullptr, Column);
    if (Length)
        e->setMaxLength(Length);
    Grid->addWidget(ui::newLabel(Panel, (std::string("lbl") + Name).c_str(), Caption, e), Row, 0);
    Grid->addWidget(e, Row, 1);
    return e;
}

QTableWidget *breakGrid(QWidget *Parent, const char *Name, const char *Title)
{
    auto *grid = new QTableWidget(TFrmEcrPrgSam1000TaxTableFm::kBreaks, 1, Parent);
    grid->setObjectName(Name);
    grid->setHorizontalHeaderLabels({Title});
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The grid takes ownership of the new item and deletes the one it replaces, so no pointer to a
// cell's item may be kept across this call. It also raises the grid's change signals, which is why
// the bulk fills block them.
void setCell(QTableWidget *Grid, int Row, const QString &Text)
{
    Grid->setItem(Row, 0, new QTableWidgetItem(Text));
}

// A cell that was never filled has no item at all; it reads as empty, as does one holding only
// blanks.
QString cellText(const QTableWidget *Grid, int Row)
{
    const QTableWidgetItem *item = Grid->item(Row, 0);
    return item ? item->text().trimmed() : QString();
}

} // namespace

TFrmEcrPrgSam1000TaxTableFm::TFrmEcrPrgSam1000TaxTableFm(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "FrmEcrPrgSam1000TaxTableFm", 560, 520)
{
    setCaption("Tax Table");
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QWidget(ClientArea());
    auto *topGrid = new QGridLayout(top);
    auto *number = new ui::DBEdit(top, "dbeNumber", nullptr, "Number");
    number->setReadOnly(true);
    topGrid->addWidget(ui::newLabel(top, "lblNumber", "Tax Number", number), 0, 0);
    topGrid->addWidget(number, 0, 1);
    cbxTaxType = new QComboBox(top);
    cbxTaxType->setObjectName("cbxTaxType");
    for (const char *t : taxTypes)
        cbxTaxType->addItem(t);
    topGrid->addWidget(ui::newLabel(top, "lblTaxType", "Tax Type", cbxTaxType), 1, 0);
    topGrid->addWidget(cbxTaxType, 1, 1);
    layout->addWidget(top);

    pnlTax1 = new QWidget(ClientArea());
    pnlTax1->setObjectName("pnlTax1");
    auto *rateGrid = new QGridLayout(pnlTax1);
    edit(pnlTax1, rateGrid, 0, "edtRate", "Rate", "Percentage Rate", 7);
    lblGSTTax = new QLabel("GST Taxable by Rate", pnlTax1);
    lblGSTTax->setObjectName("lblGSTTax");
    rateGrid->addWidget(lblGSTTax, 1, 0);
    auto *boxes = new QHBoxLayout;
    for (int n = 0; n < 5; ++n) {
        const std::string name = "chkRate" + std::to_string(n + 1);
        chkRate[n] = new ui::DBCheckBox(pnlTax1, name.c_str(), std::to_string(n + 1), nullptr,
                                        "Taxable" + std::to_string(n + 1));
        boxes->addWidget(chkRate[n]);
    }
    rateGrid->addLayout(boxes, 1, 1);
    layout->addWidget(pnlTax1);

    pnlAddon = new QWidget(ClientArea());
    pnlAddon->setObjectName("pnlAddon");
    auto *addonGrid = new QGridLayout(pnlAddon);
    edit(pnlAddon, addonGrid, 0, "edtThreshold", "No Tax Amt", "Threshold");
    edit(pnlAddon, addonGrid, 1, "edtHighHold", "High Hold", "High Hold");
    layout->addWidget(pnlAddon);

    pnlTax2 = new QWidget(ClientArea());
    pnlTax2->setObjectName("pnlTax2");
    auto *tableGrid = new QGridLayout(pnlTax2);
    edit(pnlTax2, tableGrid, 0, "edtNoTaxAmt", "No Tax Amt", "Max. Non Tax Amount", 5);
    edit(pnlTax2, tableGrid, 1, "edtFirstTaxAmt", "First Tax Amt", "First Tax Amount", 5);
    layout->addWidget(pnlTax2);

    pnlBreaks = new QWidget(ClientArea());
    pnlBreaks->setObjectName("pnlBreaks");
    auto *breaks = new QHBoxLayout(pnlBreaks);
    strgrdNonRepeat = breakGrid(pnlBreaks, "strgrdNonRepeat", "Non Repeat Breaks");
    strgrdRepeat = breakGrid(pnlBreaks, "strgrdRepeat", "Repeat Breaks");
    breaks->addWidget(strgrdNonRepeat);
    breaks->addWidget(strgrdRepeat);
    layout->addWidget(pnlBreaks, 1);

    // The activated signal comes from the user's choice and not from setCurrentIndex, so showing a
    // row does not run the handler that writes the type.
    connect(cbxTaxType, &QComboBox::activated, this, [this] { OnChangeResetForm(); });
    // A break typed is checked as the clerk leaves its cell.
    CheckCellsWhereTyped(*this, {strgrdNonRepeat, strgrdRepeat},
                         [this](QTableWidget &Grid, int Row) { return !OpenTable() || breakTyped(Grid, Row); });
}

void TFrmEcrPrgSam1000TaxTableFm::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    // While this is set, the handler reads the type from the row into the list; otherwise it would
    // write the list's old choice into the newly shown row.
    FActivating = true;
    OnChangeResetForm();
    FActivating = false;
    // What the row shows is no break typed.
    const QSignalBlocker showingNonRepeat(strgrdNonRepeat), showingRepeat(strgrdRepeat);
    // Every cell is reset first, because the form can be activated again for another row and would
    // otherwise keep the longer list of the row before.
    for (int row = 0; row < kBreaks; ++row) {
        setCell(strgrdNonRepeat, row, "0");
        setCell(strgrdRepeat, row, "0");
    }
    const int nonRepeat = int(tblToUse->FieldByName("Num of No Repeat").AsInteger());
    const int repeat = int(tblToUse->FieldByName("Num of Repeat").AsInteger());
    for (int n = 0; n < nonRepeat && n < kBreaks; ++n)
        setCell(strgrdNonRepeat, n, QString::fromStdString(tblToUse->FieldByName(breakColumn(n)).AsString()));
    // The repeating breaks start right behind the others: with counts 3 and 2, rows 0 and 1 of
    // this grid show "Break 03" and "Break 04". The second bound keeps the column number below 100
    // when the stored counts add up to more.
    for (int n = 0; n < repeat && nonRepeat + n < kBreaks; ++n)
        setCell(strgrdRepeat, n,
                QString::fromStdString(tblToUse->FieldByName(breakColumn(nonRepeat + n)).AsString()));
    // Taken after the grids are filled, as this snapshot is what later separates typed breaks from
    // untouched ones.
    FLoaded.clear();
    FLoaded.loaded({strgrdNonRepeat, strgrdRepeat});
}

bool TFrmEcrPrgSam1000TaxTableFm::breakShown(const QTableWidget &Grid, int Row) const
{
    return !FLoaded.changed(&Grid, Row, 0);
}

bool TFrmEcrPrgSam1000TaxTableFm::breakTyped(const QTableWidget &Grid, int Row)
{
    // An untouched break passes without a check, so a stored value outside the allowed range does
    // not block the clerk.
    if (breakShown(Grid, Row))
        return true;
    // Held to the break it is packed into: the repeating ones follow the
    // leading run of non-repeating ones.
    const int k = &Grid == strgrdNonRepeat ? Row : countOf(strgrdNonRepeat) + Row;
    try {
        // The column is capped at the last one, because the lists may overflow while being typed:
        // 60 non-repeating breaks and repeating row 50 give 110, which is checked as "Break 99".
        // OK refuses such a total separately.
        CheckTypedText(tblToUse->FieldByName(breakColumn(std::min(k, kBreaks - 1))),
                       cellText(&Grid, Row).toStdString());
        return true;
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        return false;
    }
}

void TFrmEcrPrgSam1000TaxTableFm::OnChangeResetForm()
{
    pnlTax1->setVisible(true);
    for (QWidget *w : {static_cast<QWidget *>(pnlAddon), pnlTax2, pnlBreaks})
        w->setVisible(false);
    db::Field &type = tblToUse->FieldByName("Type");
    if (FActivating) {
        const std::int64_t stored = type.IsNull() ? -1 : type.AsInteger();
        // A null type or one outside 0 to 2 selects nothing, so the stored value is not shown as a
        // type it isn't.
        cbxTaxType->setCurrentIndex(stored >= kAddOn && stored <= kVat ? int(stored) : -1);
    } else if (cbxTaxType->currentIndex() >= 0) {
        // A row already being edited or inserted stays in that state; only a browsed row has to be
        // opened before the write.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        type.SetAsInteger(cbxTaxType->currentIndex());
    }
    VisibleItems(type.IsNull() ? -1 : int(type.AsInteger()), int(tblToUse->FieldByName("Number").AsInteger()));
}

void TFrmEcrPrgSam1000TaxTableFm::VisibleItems(int Type, int Number)
{
    // Add-on and VAT share the rate panel, the add-on type also gets its threshold panel, and the
    // table type shows its amounts and breaks instead. An unknown type hides all of them and
    // clears the selection.
    const bool rate = Type == kAddOn || Type == kVat;
    pnlTax1->setVisible(rate);
    lblGSTTax->setVisible(rate && Number == kGstTax);
    for (QCheckBox *box : chkRate)
        box->setVisible(rate && Number == kGstTax);
    pnlAddon->setVisible(Type == kAddOn);
    pnlTax2->setVisible(Type == kTable);
    pnlBreaks->setVisible(Type == kTable);
    if (Type < kAddOn || Type > kVat)
        cbxTaxType->setCurrentIndex(-1);
}

// Counts the leading run of filled cells. The cells "0.10", "0.20", "0", "0.30" give 2, so a break
// behind a gap is not counted and is not stored.
int TFrmEcrPrgSam1000TaxTableFm::countOf(QTableWidget *Grid) const
{
    int n = 0;
    while (n < kBreaks) {
        const QString text = cellText(Grid, n);
        if (text.isEmpty() || text == "0")
            break;
        ++n;
    }
    return n;
}

void TFrmEcrPrgSam1000TaxTableFm::btnOKClick(QObject *Sender)
{
    db::Table &t = *tblToUse;
    // A break still being typed is left first, as a click on OK leaves it:
    // its refusal is the one box.
    if (!PutEditedCells({strgrdNonRepeat, strgrdRepeat}))
        return;
    const QString text = cbxTaxType->currentText().toUpper();
    // Counted after the open editor has been put into its cell, else the break being typed would
    // be missed.
    const int nonRepeat = countOf(strgrdNonRepeat), repeat = countOf(strgrdRepeat);
    if (text == "TAX BY TABLE") {
        // Exactly 100 is accepted. The return comes before the row is put into edit state here, so
        // a refusal stores none of the breaks.
        if (nonRepeat + repeat > kBreaks) {
            plat::dialogs().MessageDlg("The total number of repeat and non repeat breaks\r\nmust not exceed 100.",
                                       plat::MsgDlgType::Error, plat::mbOK);
            return;
        }
        // Checked again although leaving a cell checks it: the column of a repeating break moves
        // with the length of the other list. Its row 0 is held to "Break 02" behind two breaks,
        // but to "Break 03" once a third is typed.
        for (QTableWidget *grid : {strgrdNonRepeat, strgrdRepeat})
            for (int n = 0; n < (grid == strgrdNonRepeat ? nonRepeat : repeat); ++n)
                if (!breakTyped(*grid, n)) {
                    FocusCell(*grid, n);
                    return;
                }
    }
    if (t.State() == db::dsBrowse)
        t.Edit();
    if (text == "%-ADD ON")
        t.FieldByName("Type").SetAsInteger(kAddOn);
    else if (text == "TAX BY TABLE")
        t.FieldByName("Type").SetAsInteger(kTable);
    else if (text == "TAX BY VAT")
        t.FieldByName("Type").SetAsInteger(kVat);
    if (text != "TAX BY TABLE") {
        // The add-on type keeps this column because its threshold edit is bound to it; the VAT
        // type has no use for it and gets 0.
        if (cbxTaxType->currentText() != taxTypes[kAddOn])
            t.FieldByName("No Tax Amt").SetAsFloat(0);
        for (const char *column : {"First Tax Amt", "Num of Repeat", "Num of No Repeat", "No Repeat Ttl", "Repeat Ttl"})
            t.FieldByName(column).SetAsFloat(0);
        // The cells are cleared by code, so their change signals are held back while the loop
        // runs.
        const QSignalBlocker clearingNonRepeat(strgrdNonRepeat), clearingRepeat(strgrdRepeat);
        for (int n = 0; n < kBreaks; ++n) {
            t.FieldByName(breakColumn(n)).SetAsFloat(0);
            setCell(strgrdNonRepeat, n, "0");
            setCell(strgrdRepeat, n, "0");
        }
    } else {
        // A break typed goes in as typed (checked above); one left as shown
        // keeps what is stored, whatever a typed one would be held to.
        const auto store = [&](QTableWidget *Grid, int Row, int Break) {
            const std::string shown = cellText(Grid, Row).toStdString();
            db::Field &field = t.FieldByName(breakColumn(Break));
            if (breakShown(*Grid, Row))
                field.SetAsString(shown);
            else
                field.SetText(shown);
        };
        for (int n = 0; n < nonRepeat; ++n)
            store(strgrdNonRepeat, n, n);
        // Repeating row n goes to column nonRepeat + n, the same packing that activation unpacks.
        // The two loops cannot pass column 99, as the sum was limited above.
        for (int n = 0; n < repeat; ++n)
            store(strgrdRepeat, n, nonRepeat + n);
        // A table tax has no percentage, and its rate edit is hidden, so a rate left over from
        // another type is cleared here.
        t.FieldByName("Rate").SetAsFloat(0);
        t.FieldByName("Num of No Repeat").SetAsInteger(nonRepeat);
        t.FieldByName("Num of Repeat").SetAsInteger(repeat);
        // The totals the send writes for the breaks stored.
        tEcrPrgSam1000Tax::StoreStepTotals(t);
    }
    // Reached only when nothing was refused; the early returns above skip it, which leaves the
    // form open.
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

void RegisterSam1000TaxTableForm()
{
    RegisterPrgForm<TFrmEcrPrgSam1000TaxTableFm>("TFrmEcrPrgSam1000TaxTableFm");
}
