/*
 * Builds and runs the print-option forms, one constructor serving the firmware steps through
 * FStep. Most options are bound controls that carry their column name and need no code here. The
 * lists, the grand total and the three check boxes made with newCheckBox are unbound: FormActivate
 * loads them from the row of tblToUse and notes the loaded state in FLoaded, and storeUnbound
 * writes them back. OK and Export must therefore store before their inherited handler runs, while
 * Import reloads after it. The class of the open program then decides which of the built controls
 * show.
 */
#include "models/sam650/forms/print_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "framework/forms/control_names.h"
#include "framework/component.h"
#include "framework/ecr_prg.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"

namespace {

// Caption and column of the bound check boxes, in screen order: the constructor fills the grid
// from this order, so moving an entry moves its box. The column text also goes through ControlName
// to form the control's name, so changing a column changes both the binding and the name. A null
// caption is replaced in the constructor by a spelling that depends on the step.
const TPrintCheck printChecks[] = {
    {"Medial Totals On Clerk Report", "Medial Totals On Clk Rpt"},
    {"Print Tax Symbol", "Print Tax Symbol"},
    {"Print VD Mode and Return On Report", "Prn VD And Return On Rpt"},
    {"Print Audaction On Report", "Print Audaction On Rpt"},
    {"Skip Zero Totals On Financial Report", "Zero Skip Fncl"},
    {"Skip Zero Totals On Clerk Report", "Zero Skip Clerk"},
    {"Print Clerk Report After Financial", "Print Clerk After Fncl"},
    {"Print Sale Item #", "Print Sale Item No"},
    {"Print PLU With Zero", "Print PLU With Zero"},
    {"Print Subtotal When Pressed", "Print Sbtls When Pressed"},
    {"Print % Of Sales On PLU Report", "Prn Pcnt Of Sales On PLU"},
    {"Print Cons Number", "Print Cons No"},
    {"Print Date", "Print Date"},
    {"Print Time", "Print Time"},
    {"Print Machine Number", "Print Mach No"},
    {"Print Clerk Name", "Print Clerk Name"},
    {"Print Z Counter", "Print Z Counter"},
    {"Print Receipt When Sign On/Off", "Prn Rcpt When Sign On Off"},
    {"Print Grand Total On X Report", "Prn GT On X Rpt"},
    {"Print Grand Total On Z Report", "Prn GT On Z Rpt"},
    {"Print Gross Total On X Report", "Prn Gross On X Rpt"},
    {"Print Gross Total On Z Report", "Prn Gross On Z Rpt"},
    {"Print Subtotal Without Tax", "Prn Subtotal Without Tax"},
    {"Combine Tax Amount", "Combine Itemize Tax Amt"},
    {"Print Tax Amount", "Prn Tax Amt"},
    {"Print Taxable Total", "Prn Taxable Total"},
    {"Print Tax % Rate", "Print Tax Pcnt Rate"},
    {nullptr, "VAT Break Down"},
    {"Print Train Mode Title When Train Mode", "Prn Train Mode Title"},
    {"Print KP Order # On Receipt", "Prn KP Index On Rcpt"},
    {"Print Price On KP", "Print Price On KP"},
    {"Send To KP In Void Mode", "Send To KP In Void"},
    {"Send To KP In Train Mode", "Send To KP In Train"},
    {"Combine Like Items On KP", "Combine Items On KP"},
    {"Consolidation On Check Track", "Consolidate On Check Trk"},
    {"Print Preamble", "Print Preamble"},
    {"Print Postamble On Receipt", "Print Postamble On Rcpt"},
    {"Print Preamble 2", "Print Preamble 2"},
    {"Print Postamble On Guest Check", "Print Postamble On GC"},
    {"Average Item/Cust", "Avg Item Per Cust"},
    {"Average $ Cust", "Avg Amt Per Cust"},
    {"Buffer Receipt Issue When Receipt Is On", "Buff Rcpt When Rcpt Is On"},
    {"Priority Print By Group On KP/KV", "Priority Prn By Grp"},
    {"Print PLU # On Receipt", "Print PLU Num On Rcpt"},
};

struct TSymbol {
    const char *Name, *Label, *Column;
};

// The one-character symbol edits at the head of the form. They are bound by column and limited to
// one character in the constructor, so they take no part in showLists or storeUnbound.
const TSymbol symbols[] = {
    {"edtHomeCurrSymbol", "Home Currency Symbol", "Home Curr Symbol"},
    {"edtConvNum1", "Currency Conversion Symbol 1", "Conv Num 1"},
    {"edtConvNum2", "Currency Conversion Symbol 2", "Conv Num 2"},
    {"edtConvNum3", "Currency Conversion Symbol 3", "Conv Num 3"},
    {"edtConvNum4", "Currency Conversion Symbol 4", "Conv Num 4"},
};

// Boxes fill downwards: number 20, counted from 0, lands in row 20 % 18 = 2 of column 20 / 18 = 1.
// Step 4.5 has the most boxes, 51, which still fit the 54 cells; a 55th would open a fourth
// column.
constexpr int kPrintCheckRows = 18;   // three columns
// Index of "Net" in the grand total list. The GrandTotal column is a boolean where true means Net,
// so loading and storing convert between the two, and the order of the list items must agree with
// this constant.
constexpr int kNet = 0;

} // namespace

// Views the static table, so the span stays valid for the life of the program and the caller owns
// nothing.
std::span<const TPrintCheck> PrintOptionChecks()
{
    return printChecks;
}

// Creates every control the step can need, whatever program is open, because the program class is
// consulted only in FormActivate. Members of other steps keep the null set in the header, which is
// why later code tests cbxGrandTotal or FStep before using them.
TSam650PrintOptionsForm::TSam650PrintOptionsForm(QWidget *AOwner, const char *Name, TStep Step)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 760, 640), FStep(Step)
{
    setCaption("Print Options");
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);
    auto *top = new QGridLayout;
    int row = 0;
    // Places label and control side by side, three pairs to a grid row. The volume unit comes
    // after five symbols, so row is 5 and the pair goes to grid row 5 / 3 = 1, columns 4 and 5.
    const auto addRow = [&](QLabel *Label, QWidget *Control) {
        top->addWidget(Label, row / 3, 2 * (row % 3));
        top->addWidget(Control, row / 3, 2 * (row % 3) + 1);
        ++row;
    };
    for (const TSymbol &s : symbols) {
        auto *edit = new ui::DBEdit(area, s.Name, nullptr, s.Column);
        edit->setMaxLength(1);
        addRow(ui::newLabelFor(area, edit, s.Label), edit);
    }
    cbxVolumeUnit = ui::newComboBox(area, "cbxVolumeUnit", {"Gallon", "Liter"});
    addRow(ui::newLabel(area, "lblVolumeUnit", "Volume Unit (0: Gal 1: Ltr)", cbxVolumeUnit), cbxVolumeUnit);
    // A control put in FLists is loaded and stored by the loops in showLists and storeUnbound
    // without further code. The port edits of step 2.3 stay out of it because they are bound to
    // their columns.
    FLists.push_back({cbxVolumeUnit, "Volume Unit"});
    if (Step == Step023) {
        edtEJ = new ui::DBEdit(area, "edtEJ", nullptr, "EJ Port");
        edtReport = new ui::DBEdit(area, "edtReport", nullptr, "Report Port");
        lblEJ = ui::newLabel(area, "lblEJ", "EJ Port", edtEJ);
        lblReport = ui::newLabel(area, "lblReport", "Report Port", edtReport);
        addRow(lblEJ, edtEJ);
        addRow(lblReport, edtReport);
    } else {
        cbxEJPort = ui::newComboBox(area, "cbxEJPort", {"0", "1", "2"}, true);
        cbxReportPort = ui::newComboBox(area, "cbxReportPort", {"0", "1", "2"}, true);
        lblEJ = ui::newLabel(area, "lblEJ", "EJ Port", cbxEJPort);
        lblReport = ui::newLabel(area, "lblReport", "Report Port", cbxReportPort);
        addRow(lblEJ, cbxEJPort);
        addRow(lblReport, cbxReportPort);
        FLists.push_back({cbxEJPort, "EJ Port"});
        FLists.push_back({cbxReportPort, "Report Port"});
    }
    // Relies on the order of TStep: a later step keeps what an earlier one added, so this also
    // holds for Step045. The grand total is kept out of FLists because its column holds a boolean,
    // not an item index.
    if (Step >= Step043) {
        cbxGrandTotal = ui::newComboBox(area, "cbxGrandTotal", {"Net", "Gross"}, true);
        addRow(ui::newLabel(area, "lblGrandTotal", "Grand Total is", cbxGrandTotal), cbxGrandTotal);
    }
    if (Step == Step045) {
        // Built without a column; FormActivate binds it for the program that has the Datatran
        // columns and unbinds it for the others.
        edtDataTranRcpt = new ui::DBEdit(area, "edtDataTranRcpt");
        edtDataTranRcpt->setMaxLength(2);
        Label7 = ui::newLabel(area, "Label7", "Copy of Datatran Receipt (0-99)", edtDataTranRcpt);
        addRow(Label7, edtDataTranRcpt);
    }
    layout->addLayout(top);

    auto *boxes = new QGridLayout;
    int i = 0;
    const auto addCheck = [&](QCheckBox *Box) {
        boxes->addWidget(Box, i % kPrintCheckRows, i / kPrintCheckRows);
        ++i;
    };
    for (const TPrintCheck &c : printChecks) {
        // The two spellings differ on purpose by step: "VAT Break Down" for step 2.3, "VAT
        // BreakDown" from 3.3 on. The column is the same for both.
        const char *caption = c.Caption ? c.Caption : Step == Step023 ? "VAT Break Down" : "VAT BreakDown";
        addCheck(new ui::DBCheckBox(area, ControlName("chk", c.Column).c_str(), caption, nullptr, c.Column));
    }
    cbxPrintEJ = new ui::DBCheckBox(area, "cbxPrintEJ", "Print EJ From Oldest To Newest", nullptr, "Print EJ");
    cbxNoPrint = new ui::DBCheckBox(area, "cbxNoPrint", "Not Print When Polling Reports", nullptr, "Not Print When Poll");
    addCheck(cbxPrintEJ);
    addCheck(cbxNoPrint);
    if (Step >= Step033)
        addCheck(new ui::DBCheckBox(area, "chkPrintPLU", "Print PLU on PLU Report", nullptr, "PrintPLU"));
    if (Step == Step045) {
        addCheck(new ui::DBCheckBox(area, "chkSendOrderKP", "Send Order to KP at SubTotal", nullptr, "SendOrderKP"));
        // These three are plain boxes, not bound ones, since their columns are read only for
        // certain program classes. FormActivate and storeUnbound move their values by hand.
        chkPrntDateOnServ = ui::newCheckBox(area, "chkPrntDateOnServ", "Print Date On Serv On Hard Check");
        chkWholeCard = ui::newCheckBox(area, "chkWholeCard", "Print Whole Card Number");
        chkExpDate = ui::newCheckBox(area, "chkExpDate", "Print Expiration Date");
        for (QCheckBox *box : {chkPrntDateOnServ, chkWholeCard, chkExpDate})
            addCheck(box);
    }
    layout->addLayout(boxes);
    layout->addStretch(1);
    // Step 2.3 starts with the port controls and the two polling boxes hidden. FormActivate shows
    // them by program class, and they stay hidden if it finds no active table.
    if (Step == Step023)
        for (QWidget *w : std::initializer_list<QWidget *>{lblEJ, edtEJ, lblReport, edtReport, cbxPrintEJ, cbxNoPrint})
            w->setVisible(false);
}

// False when no program is attached, so callers need no null test of their own.
bool TSam650PrintOptionsForm::prgIs(const char *ClassName) const
{
    return Prg() && Prg()->ClassName() == ClassName;
}

// Shared by activation and import, and expects an active table. Recording the grand total in
// FLoaded after setting it gives storeUnbound the state to compare with, so an untouched list does
// not rewrite the column.
void TSam650PrintOptionsForm::showLists()
{
    for (const TOptionList &list : FLists)
        ShowOptionList(*tblToUse, list, FLoaded);
    if (cbxGrandTotal) {
        cbxGrandTotal->setCurrentIndex(ColumnChecked(*tblToUse, "GrandTotal") ? kNet : kNet + 1);
        FLoaded.loaded(cbxGrandTotal);
    }
}

void TSam650PrintOptionsForm::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // Drops the states noted at an earlier activation before the controls are loaded again;
    // otherwise a later comparison could be made with values of another row.
    FLoaded.clear();
    showLists();
    if (FStep == Step023) {
        // The port controls and the EJ order box show for both program classes, the polling box
        // for the 023 class alone.
        const bool ports = ClassIs(Prg(), "tEcrPrgSam650Prnt020") || ClassIs(Prg(), "tEcrPrgSam650Prnt023");
        for (QWidget *w : std::initializer_list<QWidget *>{lblEJ, edtEJ, lblReport, edtReport, cbxPrintEJ})
            w->setVisible(ports);
        cbxNoPrint->setVisible(ClassIs(Prg(), "tEcrPrgSam650Prnt023"));
    }
    if (FStep == Step045) {
        const bool dateOnServ = prgIs("tEcrPrgSam650Prnt070") || prgIs("tEcrPrgSam650Prnt081");
        const bool datatran = prgIs("tEcrPrgSam650Prnt081");
        // Cleared first because a column is read only when the program class has it; without this
        // a tick from a previous activation would remain in a box that is not loaded.
        chkPrntDateOnServ->setChecked(false);
        chkWholeCard->setChecked(false);
        chkExpDate->setChecked(false);
        if (dateOnServ)
            ShowColumnCheck(*tblToUse, "PrntDateOnServ", chkPrntDateOnServ, FLoaded);
        chkPrntDateOnServ->setVisible(dateOnServ);
        if (datatran) {
            ShowColumnCheck(*tblToUse, "PrntWholeCardNo", chkWholeCard, FLoaded);
            ShowColumnCheck(*tblToUse, "PrntExpireDate", chkExpDate, FLoaded);
        }
        // The field name is emptied and the source removed for programs other than 081, so the
        // hidden edit does not ask their table for a column named CopyDataTranRcpt.
        edtDataTranRcpt->setDataField(datatran ? "CopyDataTranRcpt" : "");
        edtDataTranRcpt->setDataSource(datatran ? dtsToUse : nullptr);
        for (QWidget *w : std::initializer_list<QWidget *>{chkWholeCard, chkExpDate, edtDataTranRcpt, Label7})
            w->setVisible(datatran);
    }
}

// Writes the unbound controls into the current row. It leaves quietly without an active table, so
// the button handlers can call it unconditionally. The class tests must stay the same as in
// FormActivate: a column is stored only where it was also loaded.
void TSam650PrintOptionsForm::storeUnbound()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    for (const TOptionList &list : FLists)
        StoreOptionList(t, list, FLoaded);
    EditRow(t);
    // Stores true only if both the index and the text say Net; any other state of the list stores
    // false, which showLists reads back as Gross.
    if (cbxGrandTotal && FLoaded.changed(cbxGrandTotal))
        t.FieldByName("GrandTotal").SetAsBoolean(cbxGrandTotal->currentIndex() == kNet &&
                                                  cbxGrandTotal->currentText() == "Net");
    if (FStep == Step045) {
        if (prgIs("tEcrPrgSam650Prnt070") || prgIs("tEcrPrgSam650Prnt081"))
            StoreColumnCheck(t, "PrntDateOnServ", chkPrntDateOnServ, FLoaded);
        if (prgIs("tEcrPrgSam650Prnt081")) {
            StoreColumnCheck(t, "PrntWholeCardNo", chkWholeCard, FLoaded);
            StoreColumnCheck(t, "PrntExpireDate", chkExpDate, FLoaded);
        }
    }
}

// The unbound values must be in the row before the inherited handler deals with it, or the user's
// changes to the lists would be left out.
void TSam650PrintOptionsForm::btnOKClick(QObject *Sender)
{
    storeUnbound();
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

void TSam650PrintOptionsForm::btnExportClick()
{
    storeUnbound();
    TFrmEcrPrgMntCtrl::btnExportClick();
}

// Runs the inherited import first, since the lists have to show the values that are in the table
// afterwards.
void TSam650PrintOptionsForm::btnImportClick()
{
    TFrmEcrPrgMntCtrl::btnImportClick();
    if (tblToUse && tblToUse->Active())
        showLists();
}

TfrmEcrPrgSam650PrnOpt::TfrmEcrPrgSam650PrnOpt(QWidget *AOwner)
    : TSam650PrintOptionsForm(AOwner, "frmEcrPrgSam650PrnOpt", Step023)
{
}

TfrmEcrPrgSam650PrnOpt33::TfrmEcrPrgSam650PrnOpt33(QWidget *AOwner)
    : TSam650PrintOptionsForm(AOwner, "frmEcrPrgSam650PrnOpt33", Step033)
{
}

TfrmEcrPrgSam650PrnOpt43::TfrmEcrPrgSam650PrnOpt43(QWidget *AOwner)
    : TSam650PrintOptionsForm(AOwner, "frmEcrPrgSam650PrnOpt43", Step043)
{
}

// Step045 also receives what the constructor adds from Step033 and Step043 on, so this form has
// the PLU box and the grand total besides its own controls.
TfrmEcrPrgSam650PrnOpt45::TfrmEcrPrgSam650PrnOpt45(QWidget *AOwner)
    : TSam650PrintOptionsForm(AOwner, "frmEcrPrgSam650PrnOpt45", Step045)
{
}
