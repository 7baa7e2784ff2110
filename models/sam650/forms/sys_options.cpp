/*
 * Shows and stores the machine's system options, with one constructor building both the plain form
 * and the 3.3 form. Bound check boxes and edits name their column, while the lists and three plain
 * check boxes are filled in FormActivate and written back in btnOKClick. FLoaded links those two
 * steps: it records what was shown, so that an untouched entry can be told from a changed one.
 * Validate runs when a capped edit is left and corrects the value on the spot, using the clerk
 * count taken at activation.
 */
#include "models/sam650/forms/sys_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "framework/forms/control_names.h"
#include "framework/component.h"
#include "framework/ecr_prg.h"
#include "framework/forms/sibling_table.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/check_columns.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

// Stays 0 until a 3.3 form is first activated, and returns to 0 when an activation finds no clerk
// program. Validate therefore tests that tblClerk is open before it takes this as a cap.
int TfrmEcrPrgSam650Sys33::ClerkRowCount = 0;

namespace {

// Column is the table's field and also the source of the control's name ("chk" plus the column,
// through ControlName), so changing it changes both. Caption is only what the clerk reads and may
// differ from it.
struct TCheck {
    const char *Caption, *Column;
};

// The boxes are added to the form in this order. An entry needs no other code, as the bound box is
// given its column when it is made.
const TCheck sysChecks[] = {
    {"Beeper Active", "Beeper Active"},
    {"Real Clerk Key", "Real Clerk Key"},
    {"Clerks Are Pop Up", "Clerks Are Pop Up"},
    {"Drawer Needs To Be Shut to Operate", "Drawer Shut To Operate"},
    {"Activate Drawer Open Alarm", "Drawer Open Alarm"},
    {"Allow Post Tender", "Allow Post Tender"},
    {"Open Drawer On Post Tender", "Open Dwr On Post Tend"},
    {"Allow Multiple Receipts", "Multiple Receipts"},
    {"Cash Declaration Required", "Cash Decl Req"},
    {"Manager Needed For Negative Balance", "Negative Balance"},
    {"Manager Needed For Zero Balance", "Zero Balance"},
    {"Reset Trans # On Z Report", "Reset Trans No On Z"},
    {"Reset Grand Total After Z", "Reset GT After Z"},
    {"Open Drawer When Reports Run", "Open Drawer On Reports"},
    {"Open Drawer During Train Mode", "Open Drawer In Train"},
    {"Compulsory Eat-In", "Compuls Eat In"},
    {"Hash Add To Net Sale", "Hash Add Net Sale"},
    {"Allow Print Screen", "Allow Print Screen"},
    {"Printer Paper Sensor Active", "Printer Paper Sensor Act"},
    {"Deactivate Split Pricing", "Deactivate Split Pricing"},
    {"Allow Direct Multiplication", "Allow Direct Mult"},
    {"Invt Cnt Prog Add To Curr Lvl", "Invt Count Prog"},
    {"Electronic Journal", "Electronic Journal"},
    {"Prompt When EJ Is Full", "Prompt When EJ Full"},
    {"Stop Ops When EJ Is Full", "Stop Op When EJ Full"},
    {"Send Only Neg Entries To EJ", "Send Only Neg To EJ"},
    {"Send Reset Rep To EJ", "Send Reset Rep To EJ"},
    {"Direct Mult More Than 1 Dig", "Direct Mult More Than One"},
};

// The captions are short because the group's heading, "Reset Z Counter After:", completes them.
const TCheck resetChecks[] = {
    {"Financial Z1", "Reset Z Cnt After Fncl Z1"}, {"Time Z1", "Reset Z Cnt After Time Z1"},
    {"PLU Z1", "Reset Z Cnt After PLU Z1"},        {"Clerk Z1", "Reset Z Cnt After Clk Z1"},
    {"Group Z1", "Reset Z Cnt After Grp Z1"},      {"Daily Z2", "Reset Z Cnt After Dly Z2"},
};

// Used on the 3.3 form only; the plain form makes no box for these columns.
const TCheck step33Checks[] = {
    {"Allow Sale with Zero Stock", "SaleZero"},
    {"Allow Z Stock Report", "ZStockRpt"},
};

// A ticked box means the level is disabled: the columns hold the negative, and the word "Disable"
// stands in the group's heading, not in the captions.
const TCheck levelChecks[] = {
    {"Level 1", "Disable Level 1"}, {"Level 2", "Disable Level 2"}, {"Level 3", "Disable Level 3"},
    {"Level 4", "Disable Level 4"}, {"Level 5", "Disable Level 5"},
};

const TCheck roundingChecks[] = {{"On SubTotal", "SwedishSBTL"}, {"On Cash", "SwedishCash"}};

// Shared by the Modifier and Price Level lists, as the next one is by the tax and split price
// lists. An entry's position stands for the number in the field, so reordering or inserting
// entries would change the meaning of rows already stored.
const std::vector<std::string> modifiers = {"Pop Up After Item", "Pop Up After Sale", "Stay Down"};
const std::vector<std::string> rounding = {"Round Up At 0.5", "Round Up", "Round Down"};
// Parallel to the texts of cbxBarCodeType, which must keep the same order and length. The numbers
// have gaps, so position and code differ: position 2 is code 3 and position 4 is code 7.
const int barCodeTypes[] = {0, 1, 3, 4, 7};

// The message in Validate spells this number out, so the two must change together.
constexpr int kMaxEntryLimit = 14;
// Three columns of check boxes; a group's heading and boxes stay in one.
constexpr int kSysCheckRows = 20;

// Text that is no number, an empty edit included, counts as 0 and so never exceeds a limit.
double typedOption(const ui::DBEdit *Edit)
{
    double value = 0;
    return plat::TryStrToFloat(Edit->Text(), value) ? value : 0;
}

} // namespace

// Controls of the 3.3 form are made only with Step33; without it the three plain check box
// pointers stay null, so code that uses them must test FStep33 first.
TSam650SysOptionsForm::TSam650SysOptionsForm(QWidget *AOwner, const char *Name, bool Step33)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 760, 700), FStep33(Step33)
{
    setCaption("System Options");
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);
    auto *top = new QGridLayout;
    int at = 0;
    // Lays label and control side by side, three pairs to a row. The fifth pair (at = 4) goes to
    // row 1, columns 2 and 3.
    const auto place = [&](QLabel *Label, QWidget *Control) {
        top->addWidget(Label, at / 3, 2 * (at % 3));
        top->addWidget(Control, at / 3, 2 * (at % 3) + 1);
        ++at;
    };
    // Two characters at most, so a typed number can reach 99 and the limits in Validate still have
    // work to do.
    const auto edit = [&](const char *Name, const char *Label, const char *Column) {
        auto *e = new ui::DBEdit(area, Name, nullptr, Column);
        e->setMaxLength(2);
        place(ui::newLabelFor(area, e, Label), e);
        return e;
    };
    edtClerkAssign = edit("edtClerkAssign", "Clerk Assigned To Clerk Key", "Clerk Assig On Clk Key");
    edit("edtSecondsOpenDrawer", "Seconds To Allow Drawer Open", "Seconds Open Drawer");
    edtGlobalEntryLimit = edit("edtGlobalEntryLimit", "Global Entry Limit", "Global Entry Limit");
    // Makes a list and enters it with its column in FLists, which is all that FormActivate and
    // btnOKClick need to load and store it.
    const auto list = [&](QComboBox *&Box, const char *Name, const char *Label, const char *Column,
                          const std::vector<std::string> &Items, bool Editable = false) {
        Box = ui::newComboBox(area, Name, Items, Editable);
        QLabel *label = ui::newLabelFor(area, Box, Label);
        place(label, Box);
        FLists.push_back({Box, Column});
        return label;
    };
    list(cbxClerkEntry, "cbxClerkEntry", "Clerk Entry", "Clerk Entry", {"Push", "Code"});
    list(cbxDecimalPlace, "cbxDecimalPlace", "Decimal Places", "Decimal Place", {"0", "1", "2", "3"}, true);
    list(cbxDateFormat, "cbxDateFormat", "Date Format", "Date Format", {"MDY", "DMY", "YMD"});
    list(cbxModifier, "cbxModifier", "Modifier", "Modifier", modifiers);
    list(cbxTaxCalc, "cbxTaxCalc", "% And Tax Calculation", "Pcnt And Tax Cal", rounding);
    list(cbxSplitCalc, "cbxSplitCalc", "Split Price Calcuation", "Split Price Calc", rounding);
    list(cbxPriceLevel, "cbxPriceLevel", "Price Level", "Price Level", modifiers);
    list(cbxTendValid, "cbxTendValid", "Tender Validation", "Tender Validation", {"Amount Of Sale", "Amount Tendered"});
    // Kept out of FLists because its positions must be translated through barCodeTypes;
    // FormActivate and btnOKClick handle it by itself.
    cbxBarCodeType = ui::newComboBox(area, "cbxBarCodeType", {"0", "1", "3", "4", "7"}, true);
    lblPriceBar = ui::newLabel(area, "lblPriceBar", "Embeded Price Bar Code Type", cbxBarCodeType);
    place(lblPriceBar, cbxBarCodeType);
    layout->addLayout(top);

    auto *boxes = new QGridLayout;
    ui::CheckColumns columns(*boxes, kSysCheckRows);
    // Makes one bound box for each entry and returns them unplaced, so the caller can add them
    // singly or as a group under a heading.
    const auto checks = [&](std::span<const TCheck> Checks) {
        std::vector<QWidget *> made;
        for (const TCheck &c : Checks)
            made.push_back(new ui::DBCheckBox(area, ControlName("chk", c.Column).c_str(), c.Caption, nullptr, c.Column));
        return made;
    };
    for (QWidget *box : checks(sysChecks))
        columns.add(box);
    columns.addGroup(area, "lblResetZ", "Reset Z Counter After:", checks(resetChecks));
    columns.addGroup(area, "lblDisableLevel", "Disable Price Level Key", checks(levelChecks));
    cbxPrcLvlMgr = new ui::DBCheckBox(area, "cbxPrcLvlMgr", "Allow Price Lvl Only In MGR", nullptr, "Price Level Mgr");
    cbxDispAdd = new ui::DBCheckBox(area, "cbxDispAdd", "Display Add Price Of Linked Items", nullptr, "Disp Add Price");
    columns.add(cbxPrcLvlMgr);
    columns.add(cbxDispAdd);
    if (Step33) {
        for (QWidget *box : checks(step33Checks))
            columns.add(box);
        columns.addGroup(area, "lblSwedish", "Swedish Rounding", checks(roundingChecks), false);
        // These three are not bound to a column. FormActivate reads them and btnOKClick stores
        // them by hand, and only for the programs that show them.
        chkPgmDescByCode = ui::newCheckBox(area, "chkPgmDescByCode", "PGM Desc By Code");
        chkEftDraft = ui::newCheckBox(area, "chkEftDraft", "EFT Draft is DataTran");
        chkMsrConnected = ui::newCheckBox(area, "chkMsrConnected", "MSR Connected PDC");
        for (QCheckBox *box : {chkPgmDescByCode, chkEftDraft, chkMsrConnected})
            columns.add(box);
        // Only the 3.3 form caps the clerk number, so only there does leaving this edit call for a
        // check.
        ui::onExit(edtClerkAssign, [this] { Validate(); });
    }
    layout->addLayout(boxes);
    layout->addStretch(1);
    ui::onExit(edtGlobalEntryLimit, [this] { Validate(); });
}

// Compares the exact class name; without a program the answer is false.
bool TSam650SysOptionsForm::prgIs(const char *ClassName) const
{
    return Prg() && Prg()->ClassName() == ClassName;
}

void TSam650SysOptionsForm::FormActivate()
{
    // The base goes first, and tblToUse is tested only after it. Without an open table the
    // controls are left as they are.
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    if (FStep33) {
        int rows = 0;
        // The rows are counted by walking the form's own table object, so the cursor of tblToUse
        // is not involved. If the table can't be opened the count stays 0 and tblClerk stays
        // closed.
        if (OpenSiblingTable(Prg(), "tEcrPrgSam650Clrk", tblClerk))
            for (tblClerk.First(); !tblClerk.Eof(); tblClerk.Next())
                ++rows;
        TfrmEcrPrgSam650Sys33::ClerkRowCount = rows;
    } else {
        // The plain form serves several programs, so what it shows is decided at each activation
        // from the program's class and not in the constructor.
        lblPriceBar->setVisible(ClassIs(Prg(), "tEcrPrgSam650Sys020"));
        cbxPrcLvlMgr->setVisible(ClassIs(Prg(), "tEcrPrgSam650Sys020"));
        cbxDispAdd->setVisible(ClassIs(Prg(), "tEcrPrgSam650Sys027"));
    }
    // Drops the record of an earlier activation before the lists are shown again; old entries
    // would otherwise be compared with the new row.
    FLoaded.clear();
    for (const TOptionList &list : FLists)
        ShowOptionList(t, list, FLoaded);
    ShowOptionList(t, {cbxBarCodeType, "Embeded price CODE", barCodeTypes}, FLoaded);
    // When the load selects no entry, the first one is shown and recorded as loaded. As long as
    // the clerk leaves it alone, btnOKClick sees no change and the stored code survives.
    if (cbxBarCodeType->currentIndex() < 0) {
        cbxBarCodeType->setCurrentIndex(0);
        FLoaded.loaded(cbxBarCodeType);
    }
    if (FStep33) {
        // Program 070 has the first of the plain boxes, program 081 has all three, and other
        // programs have none. A column is read only under the same test that shows its box.
        const bool descByCode = prgIs("tEcrPrgSam650Sys070") || prgIs("tEcrPrgSam650Sys081");
        const bool datatran = prgIs("tEcrPrgSam650Sys081");
        chkPgmDescByCode->setVisible(descByCode);
        chkEftDraft->setVisible(datatran);
        chkMsrConnected->setVisible(datatran);
        if (descByCode)
            ShowColumnCheck(t, "PgmDescByCode", chkPgmDescByCode, FLoaded);
        if (datatran) {
            ShowColumnCheck(t, "EftDraft", chkEftDraft, FLoaded);
            ShowColumnCheck(t, "MsrConnected", chkMsrConnected, FLoaded);
        }
    }
}

void TSam650SysOptionsForm::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        db::Table &t = *tblToUse;
        for (const TOptionList &list : FLists)
            StoreOptionList(t, list, FLoaded);
        EditRow(t);
        // The list can be typed in, and typed text need not match the entry at the current
        // position, so the text is compared as well before the position is trusted as an index.
        const int bar = cbxBarCodeType->currentIndex();
        const bool barChosen = bar >= 0 && cbxBarCodeType->currentText() == cbxBarCodeType->itemText(bar);
        // Choosing "7" is position 4 and stores 7, while typing "9" matches no entry and stores 0.
        // An untouched list stores nothing.
        if (FLoaded.changed(cbxBarCodeType))
            t.FieldByName("Embeded price CODE").SetAsInteger(barChosen ? barCodeTypes[bar] : 0);
        if (FStep33) {
            // The tests repeat those of FormActivate, so a column is written only where it was
            // also read. Keep the two places in step when a program is added.
            if (prgIs("tEcrPrgSam650Sys070") || prgIs("tEcrPrgSam650Sys081"))
                StoreColumnCheck(t, "PgmDescByCode", chkPgmDescByCode, FLoaded);
            if (prgIs("tEcrPrgSam650Sys081")) {
                StoreColumnCheck(t, "EftDraft", chkEftDraft, FLoaded);
                StoreColumnCheck(t, "MsrConnected", chkMsrConnected, FLoaded);
            }
        }
    }
    // Called last, when the lists and plain boxes are already in the row. Without an open table it
    // is all that happens.
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

// Stops after the first correction, so one pass shows one message at most; the entry limit comes
// before the clerk number.
void TSam650SysOptionsForm::Validate()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    // Sets both the edit's text and the field behind it, so that screen and row agree on the
    // corrected value. The row is put in edit first, as a field is being set directly.
    const auto correct = [&](ui::DBEdit *Edit, int Value) {
        EditRow(*tblToUse);
        Edit->setText(QString::number(Value));
        tblToUse->FieldByName(Edit->DataField()).SetAsInteger(Value);
    };
    // Values the clerk left as they were stored are not held to the limits.
    if (edtGlobalEntryLimit->Changed() && typedOption(edtGlobalEntryLimit) > kMaxEntryLimit) {
        plat::dialogs().ShowMessage("Max Value is 14");
        correct(edtGlobalEntryLimit, kMaxEntryLimit);
        return;
    }
    // Without a clerk program on the machine there are no clerk rows to count: no cap.
    const int clerks = TfrmEcrPrgSam650Sys33::ClerkRowCount;
    // With 12 clerk rows, a typed 15 becomes 12. An open but empty clerk table gives a cap of 0,
    // while a closed one gives none.
    if (FStep33 && tblClerk.Active() && edtClerkAssign->Changed() && typedOption(edtClerkAssign) > clerks) {
        plat::dialogs().ShowMessage("Max Clerks set up is " + std::to_string(clerks));
        correct(edtClerkAssign, clerks);
    }
}

TfrmEcrPrgSam650Sys::TfrmEcrPrgSam650Sys(QWidget *AOwner) : TSam650SysOptionsForm(AOwner, "frmEcrPrgSam650Sys", false) {}

// True selects the 3.3 parts: the extra boxes, the clerk count at activation and the cap on the
// clerk key's clerk.
TfrmEcrPrgSam650Sys33::TfrmEcrPrgSam650Sys33(QWidget *AOwner)
    : TSam650SysOptionsForm(AOwner, "frmEcrPrgSam650Sys33", true)
{
}
