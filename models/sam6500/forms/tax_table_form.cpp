/*
 * Edits one tax row through a mix of bound entries and controls carried by hand. The type list,
 * the GST boxes and the break grids are filled from the row in FormActivate and reach it again
 * through StoreRow, while a pick in the type list also writes the type at once. FLoaded keeps what
 * was shown on activation, so that breakTyped can tell a typed break from an untouched one.
 * btnOKClick first commits open cells and counts the breaks, and only then lets StoreRow pack
 * them.
 */
#include "models/sam6500/forms/tax_table_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/ecr_fnct.h"
#include "framework/forms/typed_entries.h"
#include "framework/typed_entry.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_text.h"
#include "platform/ui/events.h"
#include "platform/ui/string_grid.h"

namespace {

constexpr int kBreaks = 60;
constexpr int kTableTax = 1;
// The position in this list is the value stored in "Type", so the order is part of the data: "Tax
// By VAT" is stored as 2.
const char *const kTypes[] = {"%-Add On", "Tax By Table", "Tax By VAT"};
// Bits of "GST Type" for rates 1 to 3. They lie above the type values 0 to 2 kept in the same
// field: type 2 with rates 1 and 3 checked gives 2 + 16 + 64 = 82.
const int kFlags[] = {16, 32, 64};

// Columns count from 1 with two digits: 7 gives "Break 07" and 12 gives "Break 12".
std::string breakColumn(int K)
{
    return std::string("Break ") + (K < 10 ? "0" : "") + std::to_string(K);
}

// Compares text, not value: a cell holding "00" counts as filled and does not end the run of
// breaks.
bool rowFilled(const ui::StringGrid &Grid, int Row)
{
    const std::string text = Grid.Cells(0, Row);
    return !text.empty() && text != "0";
}

// The cells from row 1 on before the first empty or "0" one.
int leadingRun(const ui::StringGrid &Grid)
{
    int n = 0;
    // The bound is tested first, so row 61, which the grid does not have, is not read when all 60
    // breaks are filled.
    while (n < kBreaks && rowFilled(Grid, n + 1))
        ++n;
    return n;
}

// A grid of breaks, known to the clerk by its title.
ui::StringGrid *breakGrid(QWidget *Parent, const char *Name, const char *Title)
{
    // One row more than there are breaks: row 0 carries the title, and row numbers then equal
    // break numbers within the grid.
    auto *grid = new ui::StringGrid(Parent, Name, 1, kBreaks + 1);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setAccessibleName(Title);
    return grid;
}

ui::DBEdit *edit(QWidget *Parent, QGridLayout *Grid, int Row, const char *Name, const char *LabelName,
                 const char *Label, const char *Column, int MaxLength)
{
    auto *e = new ui::DBEdit(Parent, Name, nullptr, Column);
    e->setMaxLength(MaxLength);
    Grid->addWidget(ui::newLabel(Parent, LabelName, Label, e), Row, 0);
    Grid->addWidget(e, Row, 1);
    return e;
}

} // namespace

TFrmEcrPrgSam6500TaxTableFm::TFrmEcrPrgSam6500TaxTableFm(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "FrmEcrPrgSam6500TaxTableFm", 460, 520)
{
    setCaption("Tax Table");
    QWidget *area = ClientArea();
    auto *outer = new QVBoxLayout(area);
    auto *top = new QGridLayout;
    outer->addLayout(top);
    dbtNumber = new ui::DBText(area, "dbtNumber", nullptr, "Number");
    top->addWidget(ui::newLabel(area, "lblNumber", "Tax Number"), 0, 0);
    top->addWidget(dbtNumber, 0, 1);
    cbxTaxType = ui::newComboBox(area, "cbxTaxType", {kTypes[0], kTypes[1], kTypes[2]});
    top->addWidget(ui::newLabel(area, "lblType", "Tax Type", cbxTaxType), 1, 0);
    top->addWidget(cbxTaxType, 1, 1);

    pnlTax1 = new QWidget(area);
    pnlTax1->setObjectName("pnlTax1");
    auto *rate = new QGridLayout(pnlTax1);
    edtTaxPercent = edit(pnlTax1, rate, 0, "edtTaxPercent", "lblTaxPercent", "Percentage Rate", "Rate", 7);
    outer->addWidget(pnlTax1);

    grpTax3 = ui::newGroupBox(area, "grpTax3", "GST Taxable");
    auto *gst = new QHBoxLayout(grpTax3);
    chkRate1 = ui::newCheckBox(grpTax3, "chkRate1", "Rate 1");
    chkRate2 = ui::newCheckBox(grpTax3, "chkRate2", "Rate 2");
    chkRate3 = ui::newCheckBox(grpTax3, "chkRate3", "Rate 3");
    for (QCheckBox *box : {chkRate1, chkRate2, chkRate3})
        gst->addWidget(box);
    outer->addWidget(grpTax3);

    pnlTax2 = new QWidget(area);
    pnlTax2->setObjectName("pnlTax2");
    auto *amounts = new QGridLayout(pnlTax2);
    edtNonTaxableAmount = edit(pnlTax2, amounts, 0, "edtNonTaxableAmount", "lblMaxNonTaxable", "Max. Non Tax Amount",
                               "No Tax Amt", 11);
    edtFirstTax = edit(pnlTax2, amounts, 1, "edtFirstTax", "Label1", "First Tax Amount", "First Tax Amt", 11);
    outer->addWidget(pnlTax2);

    pnlBreaks = new QWidget(area);
    pnlBreaks->setObjectName("pnlBreaks");
    auto *breaks = new QHBoxLayout(pnlBreaks);
    strgrdNonRepeat = breakGrid(pnlBreaks, "strgrdNonRepeat", "Non Repeat Breaks");
    strgrdRepeat = breakGrid(pnlBreaks, "strgrdRepeat", "Repeat Breaks");
    breaks->addWidget(strgrdNonRepeat);
    breaks->addWidget(strgrdRepeat);
    outer->addWidget(pnlBreaks, 1);
    // No panel shows until FormActivate has a row to take the type from.
    ShowPanels(false, false, false, false);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // showing a row in ShowForType does not run SetType and start an edit.
    QObject::connect(cbxTaxType, &QComboBox::activated, this, [this] { SetType(); });
    // A break typed is checked as the clerk leaves its cell.
    CheckCellsWhereTyped(*this, {strgrdNonRepeat, strgrdRepeat}, [this](QTableWidget &Grid, int Row) {
        // Without an open table there is no break field to check against, so the cell passes.
        return !OpenTable() || breakTyped(static_cast<const ui::StringGrid &>(Grid), Row);
    });
}

void TFrmEcrPrgSam6500TaxTableFm::ShowPanels(bool Rate, bool Amounts, bool Group, bool Breaks)
{
    pnlTax1->setVisible(Rate);
    pnlTax2->setVisible(Amounts);
    grpTax3->setVisible(Group);
    pnlBreaks->setVisible(Breaks);
}

// Goes by the stored type. A null or unknown one, such as 5, leaves the list without a choice and
// hides all the panels.
void TFrmEcrPrgSam6500TaxTableFm::ShowForType()
{
    ShowPanels(true, false, false, false);
    const db::Field &type = tblToUse->FieldByName("Type");
    const int value = type.IsNull() ? -1 : type.AsInteger();
    const bool tax4 = tblToUse->FieldByName("Number").AsInteger() == 4;
    cbxTaxType->setCurrentIndex(value >= 0 && value <= 2 ? value : -1);
    if (value == kTableTax)
        ShowPanels(false, true, false, true);
    else if (value == 0 || value == 2)
        ShowPanels(true, false, tax4, false);
    else
        ShowPanels(false, false, false, false);
}

void TFrmEcrPrgSam6500TaxTableFm::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    ShowForType();
    // What the row shows is no break typed.
    const QSignalBlocker showingNonRepeat(strgrdNonRepeat), showingRepeat(strgrdRepeat);
    strgrdNonRepeat->setCells(0, 0, "Non Repeat Breaks");
    strgrdRepeat->setCells(0, 0, "Repeat Breaks");
    // Both grids are reset first, because the loop below fills only as many rows as the counts
    // cover and breaks of the tax shown before would otherwise stay.
    for (int row = 1; row <= kBreaks; ++row) {
        strgrdNonRepeat->setCells(0, row, "0");
        strgrdRepeat->setCells(0, row, "0");
    }
    // isVisibleTo tells whether the panel would show within the form, so it also works while the
    // form itself is not on screen yet. Breaks are loaded for a hidden panel too when Break 01 is
    // not 0.
    if (pnlBreaks->isVisibleTo(this) || t.FieldByName(breakColumn(1)).AsFloat() != 0) {
        const int nonRepeat = t.FieldByName("Num of No Repeat").AsInteger();
        const int repeat = t.FieldByName("Num of Repeat").AsInteger();
        int n = 0, r = 0;
        // The two counts split the packed columns: with 2 non-repeating and 3 repeating breaks,
        // Break 01 and 02 go to rows 1 and 2 of the first grid, Break 03 to 05 to rows 1 to 3 of
        // the second, and the columns after them are not shown.
        for (int k = 1; k <= kBreaks; ++k) {
            const std::string value = t.FieldByName(breakColumn(k)).AsString();
            ++n;
            if (n <= nonRepeat)
                strgrdNonRepeat->setCells(0, n, value);
            else if (r < repeat)
                strgrdRepeat->setCells(0, ++r, value);
        }
    }
    const std::int32_t gst = t.FieldByName("Type").IsNull() ? 0 : t.FieldByName("GST Type").AsInteger();
    QCheckBox *boxes[] = {chkRate1, chkRate2, chkRate3};
    for (int i = 0; i < 3; ++i)
        boxes[i]->setChecked((gst & kFlags[i]) != 0);
    // Recorded after the cells and boxes are filled; done earlier, the values just loaded would
    // look typed.
    FLoaded.clear();
    FLoaded.loaded({strgrdNonRepeat, strgrdRepeat, chkRate1, chkRate2, chkRate3});
}

// Value is set only when a filled cell passes. A blank or 0 cell returns true without touching it,
// so a caller has to preset it.
bool TFrmEcrPrgSam6500TaxTableFm::breakTyped(const ui::StringGrid &Grid, int Row, std::int64_t *Value)
{
    const std::string text = Grid.Cells(0, Row);
    if (!rowFilled(Grid, Row))
        return true;
    const auto refuse = [&](const std::string &Message) {
        plat::dialogs().MessageDlg(Message, plat::MsgDlgType::Error, plat::mbOK);
        return false;
    };
    // A break typed goes to the register as it is typed, as a bound entry's
    // value does, held to the break it is packed into (the repeating ones
    // follow the leading run of non-repeating ones); one left as shown
    // keeps what is stored.
    if (FLoaded.changed(&Grid, Row, 0)) {
        // With three leading non-repeating breaks, row 2 of the repeat grid is packed as break 5.
        const int k = &Grid == strgrdNonRepeat ? Row : leadingRun(*strgrdNonRepeat) + Row;
        try {
            // The two grids together can hold more than 60 filled rows while the columns end at
            // Break 60, so a later position is checked against the last column. btnOKClick refuses
            // the excess itself.
            CheckTypedText(tblToUse->FieldByName(breakColumn(std::min(k, kBreaks))), text);
        } catch (const plat::EConvertError &e) {
            return refuse(e.what());
        }
    }
    // Untouched cells are parsed as well, since StoreRow writes every packed break as a number.
    std::int64_t value = 0;
    if (!plat::TryStrToTypedInt64(text, value))
        return refuse("'" + text + "' is not a valid integer value.");
    if (Value)
        *Value = value;
    return true;
}

void TFrmEcrPrgSam6500TaxTableFm::SetType()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    const int index = cbxTaxType->currentIndex();
    ShowPanels(true, false, false, false);
    if (index == kTableTax) {
        ShowPanels(false, true, false, true);
    } else if (index < 0) {
        pnlTax1->setVisible(false);
        plat::dialogs().MessageDlg("Tax Type must have a value.", plat::MsgDlgType::Warning, plat::mbOK);
    } else if (tblToUse->FieldByName("Number").AsInteger() == 4) {
        ShowPanels(true, false, true, false);
    }
    // The row has to be in an edit state before "Type" is set; one already being edited or
    // inserted stays as it is.
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    if (index >= 0)
        tblToUse->FieldByName("Type").SetAsInteger(index);
}

bool TFrmEcrPrgSam6500TaxTableFm::StoreRow()
{
    db::Table &t = *tblToUse;
    const int index = cbxTaxType->currentIndex();
    const bool table = index == kTableTax;
    // Starting from zeros clears the columns after the last filled cell when the whole array is
    // written below.
    std::int64_t values[kBreaks] = {};
    std::int64_t nonRepeatTotal = 0, repeatTotal = 0;
    int n = 1, r = 1;
    if (table) {
        // This pass only reads the grids, so a refused break returns before the row is touched.
        // The non-repeating run is used up first, then the repeating one, and the next unfilled
        // cell ends the packing. Each turn advances either n or r, so neither is read past row 60.
        for (int k = 0; k < kBreaks; ++k) {
            ui::StringGrid *grid = rowFilled(*strgrdNonRepeat, n) ? strgrdNonRepeat
                                   : rowFilled(*strgrdRepeat, r)  ? strgrdRepeat
                                                               : nullptr;
            if (!grid)
                break;
            const int row = grid == strgrdNonRepeat ? n : r;
            if (!breakTyped(*grid, row, &values[k])) {
                FocusCell(*grid, row);
                return false;
            }
            if (grid == strgrdNonRepeat) {
                nonRepeatTotal += values[k];
                ++n;
            } else {
                repeatTotal += values[k];
                ++r;
            }
        }
    }
    if (t.State() == db::dsBrowse)
        t.Edit();
    if (index >= 0)
        t.FieldByName("Type").SetAsInteger(index);
    if (table) {
        t.FieldByName("Rate").SetAsFloat(0);
        for (int k = 0; k < kBreaks; ++k)
            t.FieldByName(breakColumn(k + 1)).SetAsInteger(values[k]);
        t.FieldByName("No Repeat Ttl").SetAsInteger(nonRepeatTotal);
        t.FieldByName("Repeat Ttl").SetAsInteger(repeatTotal);
        // n and r stand one past the last packed row: after two non-repeating breaks n is 3 and 2
        // is stored.
        t.FieldByName("Num of No Repeat").SetAsInteger(n - 1);
        t.FieldByName("Num of Repeat").SetAsInteger(r - 1);
    } else {
        for (const char *zero : {"No Tax Amt", "First Tax Amt", "Num of Repeat", "Num of No Repeat", "No Repeat Ttl",
                                 "Repeat Ttl"})
            t.FieldByName(zero).SetAsInteger(0);
        for (int k = 1; k <= kBreaks; ++k) {
            t.FieldByName(breakColumn(k)).SetAsInteger(0);
            // The grids are cleared with the columns, so they do not go on showing breaks the row
            // no longer has.
            strgrdNonRepeat->setCells(0, k, "0");
            strgrdRepeat->setCells(0, k, "0");
        }
    }
    db::Field &gst = t.FieldByName("GST Type");
    // Starting again from the plain type drops the old flags. A table tax stays at 1 without any;
    // for the other types the boxes are added below.
    gst.SetAsInteger(t.FieldByName("Type").IsNull() ? 0 : t.FieldByName("Type").AsInteger());
    if (gst.AsInteger() != kTableTax) {
        const QCheckBox *boxes[] = {chkRate1, chkRate2, chkRate3};
        for (int i = 0; i < 3; ++i)
            SetFieldBit(gst, kFlags[i], 255 - kFlags[i], boxes[i]->isChecked());
    }
    return true;
}

void TFrmEcrPrgSam6500TaxTableFm::btnOKClick(QObject *Sender)
{
    CloseMode = "Ok";
    if (!tblToUse || !tblToUse->Active()) {
        TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
        return;
    }
    // A break still being typed is left first, as a click on OK leaves it:
    // its refusal is the one box.
    if (!PutEditedCells({strgrdNonRepeat, strgrdRepeat}))
        return;
    // This has to come before StoreRow, which stops packing at 60 and would leave out the rest
    // without a message: 40 non-repeating and 25 repeating breaks make 65 and are refused here.
    if (cbxTaxType->currentIndex() == kTableTax && leadingRun(*strgrdRepeat) + leadingRun(*strgrdNonRepeat) > kBreaks) {
        plat::dialogs().MessageDlg("The total number of repeat and non repeat breaks\r\nmust not exceed 60.",
                                   plat::MsgDlgType::Error, plat::mbOK);
        return;
    }
    if (!StoreRow())
        return;
    // The base handler comes last, once the row holds what the controls show.
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

void TFrmEcrPrgSam6500TaxTableFm::btnCancelClick()
{
    CloseMode = "Cancel";
    TFrmEcrPrgMntCtrlDtl::btnCancelClick();
}
