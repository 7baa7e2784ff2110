/*
 * Builds the two option pages of the machine from tables of control descriptions and moves values
 * between those controls and the current table row. The constructor creates the controls under
 * names derived from their columns, and everything later finds them by those names. Activation
 * hides what the layout lacks, fills combos and the special check box, lets showByRom adjust the
 * result to the ROM, and only then records the values as loaded. OK writes back just what differs
 * from that record, so a stored value that a control cannot show survives.
 */
#include "models/sam5200/forms/option_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

#include "framework/ecr_prg.h"
#include "framework/forms/control_names.h"
#include "models/sam5200/forms/rom_label.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

using O = TOptionControl;

// The position in these lists is the number stored in the column, so entries must not be reordered
// or inserted in the middle: choosing "Liter" stores 1. The display type, EFT draft and barcode
// lists have their own handling in TfrmEcrPrgSam5200SysOptions.
const char *const kVolume[] = {"Gallon", "Liter"};
const char *const kClockEntry[] = {"Sign on Directly", "Sign on by Code"};
const char *const kDateFormat[] = {"MDY", "DMY", "YMD"};
// Shared by the combos for TaxCalc and SplitPrice; a change to the list changes the meaning of
// both columns.
const char *const kRounding[] = {"Round up at 0.50", "Always Round up", "Always Round down"};
const char *const kModifier[] = {"Pop-up after sale", "Pop-up after item", "Stay-down"};
const char *const kDisplayType[] = {"Normal ( = 100 Lines )", "More than 100 lines"};
const char *const kEftDraft[] = {"FINE DINING", "DATATRAN"};
const char *const kBarcode[] = {"Disabled", "Type 1", "Type 3", "Type 4", "Type 7"};
// Runs parallel to kBarcode: the entry at a combo position is the number to store, so "Type 7" at
// position 4 stores 7. Both arrays must keep the same length and order.
constexpr int kBarcodeCodes[] = {0, 1, 3, 4, 7};

// The first member of each entry in the control table is an index into this list, so the pages
// cannot be swapped without renumbering. An entry with an address gets a heading; those with a
// null address that follow stay under it, which makes the order of the entries part of the layout.
const char *const printPages[] = {"Address 1 - 19", "Address 20 - 35"};
const TOptionControl printControls[] = {
    {0, "Address 1", O::Check, "Medial Totals on Clerk Report", "TtlsOnClerkRpt"},
    {0, nullptr, O::Check, "Print Tax Symbol", "PrnTaxSymbol"},
    {0, "Address 2", O::Check, "Print VD Mode and Return on Report", "PrnVDRtnOnRpt"},
    {0, nullptr, O::Check, "Print Audaction on Report", "PrnAudOnRpt"},
    {0, "Address 3", O::Check, "Skip Zero Totals on Financial Report", "ZeroSkipOnFinRpt"},
    {0, nullptr, O::Check, "Skip Zero Totals on Clerk Report", "ZeroSkipOnClrkRpt"},
    {0, nullptr, O::Check, "Print Clerk Report After Financial Report", "PrnClrkAfterFin"},
    {0, "Address 4", O::Check, "Print Sale Item No.", "PrnSaleItemNo"},
    {0, nullptr, O::Check, "Print Plu with Zero", "PrnPluWithZero"},
    {0, nullptr, O::Check, "Print Subtotals when pressed", "PrnSTWhenPressed"},
    {0, "Address 5", O::Check, "Print % of Sales on Plu Report", "PrnPrcntSaleOnPlu"},
    {0, nullptr, O::Check, "Print Cons. No. on receipt", "PrnConsNo"},
    {0, "Address 6", O::Check, "Print Date on receipt", "PrnDate"},
    {0, nullptr, O::Check, "Print Time on receipt", "PrnTime"},
    {0, nullptr, O::Check, "Print Machine No. on receipt", "PrnMachineNo"},
    {0, "Address 7", O::Check, "Print Clerk Name on receipt", "PrnClerkName"},
    {0, nullptr, O::Check, "Print Z Counter on reports", "PrnZCounter"},
    {0, "Address 8", O::Edit, "Home Currency Symbol", "HomeCurrencySymbl", 1},
    {0, "Address 9", O::Check, "Print Receipt When Sign On/Off", "PrnRcptSignOnOff"},
    {0, nullptr, O::Check, "Print Grand Total On X Report", "PrnGTOnX"},
    {0, nullptr, O::Check, "Print Grand Total On Z Report", "PrnGTOnZ"},
    {0, "Address 10", O::Check, "Print Gross Total On X Report", "PrnGrossOnX"},
    {0, nullptr, O::Check, "Print Gross Total On Z Report", "PrnGrossOnZ"},
    {0, "Address 11", O::Check, "Print Subtotal W/O Tax", "PrnST_WOTax"},
    {0, nullptr, O::Check, "Combine Tax Amount", "CombineTaxAmt"},
    {0, nullptr, O::Note, "(Itemize if not checked)"},
    {0, "Address 12", O::Check, "Print Tax Amount on receipt", "PrnTaxAmt"},
    {0, nullptr, O::Check, "Print Taxable Total", "PrnTaxableTTL"},
    {0, nullptr, O::Check, "Print tax % Rate", "PrnTaxRate"},
    {0, "Address 13", O::Check, "Print VAT Break Down", "VATBreakDown"},
    {0, nullptr, O::Check, "Print Train Mode Title When Train Mode", "PrnTMTitle"},
    {0, "Address 14 - 17", O::Edit, "Conv. #1", "Conv1", 1},
    {0, nullptr, O::Edit, "Conv. #2", "Conv2", 1},
    {0, nullptr, O::Edit, "Conv. #3", "Conv3", 1},
    {0, nullptr, O::Edit, "Conv. #4", "Conv4", 1},
    {0, "Address 18", O::Check, "Print KP Index # on Receipt", "PrnKPIndexOnRcpt"},
    {0, nullptr, O::Check, "Print Price on KP", "PrnPriceOnKP"},
    {0, "Address 19", O::Check, "Send to KP in Void Mode", "SendKPInVoidMode"},
    {0, nullptr, O::Check, "Send to KP in Train Mode", "SendKPInTrainMode"},
    {1, "Address 20", O::Check, "Combine Like Items on KP", "CombineItemsOnKP"},
    {1, nullptr, O::Check, "Consolidation on Check Track", "ConsolOnChkTrk"},
    {1, nullptr, O::Combo, "Volume Unit", "VolumeUnit", 0, kVolume},
    {1, "Address 21", O::Check, "Print Preamble on Receipt", "PrnPreamble"},
    {1, nullptr, O::Check, "Print Postamble on Receipt", "PrnPostamble"},
    {1, nullptr, O::Check, "Print Preamble on Guest Check", "PrnPreambleOnGC"},
    {1, "Address 22", O::Check, "Print Postamble on Guest Check", "PrnPostambleOnGC"},
    {1, nullptr, O::Check, "Dont Print Pre/Post Msg on Journal", "NotPrnOnJrnl"},
    {1, "Address 23", O::Check, "Print Ave Items/Customer on Financial Rpt ", "PrnAveItemCust"},
    {1, nullptr, O::Check, "Print Ave Sales/Customer on Financial Rpt", "PrnAveCostCust"},
    {1, "Address 24", O::Check, "Buffer Receipt Issue When Receipt is on", "PrnBufRcpt"},
    {1, nullptr, O::Check, "Priority Print by Group on KP", "PriorityPrnByGpKP"},
    {1, nullptr, O::Check, "Print PLU # on Receipt", "PrnPluNoOnRcpt"},
    {1, "Address 25", O::Check, "Don't Print When Polling Report", "NotPrnPollRpt"},
    {1, nullptr, O::Check, "Print PLU# in PLU Report", "PrnPluNoOnPluRpt"},
    {1, nullptr, O::Check, "GT is Net Sale ( Gross if not checked )", "GTMethod"},
    {1, "Address 26", O::Check, "Journal Font is Normal", "JrnlIsNormal"},
    {1, nullptr, O::Check, "Journal is Reverse", "JrnlIsReverse"},
    {1, nullptr, O::Check, "Journal is OFF", "JrnlIsOff"},
    {1, "Address 27", O::Check, "Send Order to KP at Subtotal", "SendOrderToKPatST"},
    {1, nullptr, O::Check, "Print Date of Service on Hard Check", "PrnDateOnHardChk"},
    {1, "Address 28", O::Check, "Pre-Print Graphic Logo on Receipt", "PrePrnLogo"},
    {1, nullptr, O::Check, "Post-Print Graphic Logo on Receipt", "PostPrnLogo"},
    {1, "Address 29", O::Check, "Pre Print Graphic Logo on Guest Check", "PrePrnLogoOnGC"},
    {1, nullptr, O::Check, "Post Print Graphic Logo on Guest Check", "PostPrnLogoOnGC"},
    {1, "Address 30", O::Check, "Register Default Pre-Logo", "PreLogo"},
    {1, nullptr, O::Check, "Register Default Post-Logo", "PostLogo"},
    {1, nullptr, O::Check, "Print tax only for last serviced items", "PrntLastTaxOnly"},
    {1, "Address 31", O::Edit, "Number of Pre-feed lines", "NoPreFeedLines", 1},
    {1, "Address 32", O::Edit, "Number of Post-feed lines", "NoPostFeedLines", 1},
    {1, "Address 33", O::Check, "Print Open Check Totals on Financial", "OpenChkTotOnFin"},
    {1, nullptr, O::Check, "Print PLU Report Before Financial", "PrntPLUBeforeFin"},
    {1, "Address 34", O::Edit, "Number of Dtrn Rcpt Copies", "NumRcptCopies", 2},
    {1, "Address 35", O::Check, "Print Whole Card Number", "MaskCreditCard"},
    {1, nullptr, O::Check, "Print Expiration Date", "PrintExpDate"},
};

// Same scheme as the print options. The names of the controls come from the column names, so
// renaming a column here also changes the names that showByRom and the constructor look up as
// literal strings.
const char *const sysPages[] = {"Address 0 - 14", "Address 15 - 30"};
const TOptionControl sysControls[] = {
    {0, "Address 1", O::Check, "Beeper Active", "BeeperActive"},
    {0, nullptr, O::Check, "Real Clerk Key", "RealClerkKey"},
    {0, "Address 2", O::Combo, "", "Clock Entry", 0, kClockEntry},
    {0, "Address 3", O::Check, "Clerks Pop Up", "PopUp"},
    {0, "Address 4", O::Check, "Shut drawer to operate", "DrawerShut"},
    {0, nullptr, O::Check, "Activate drawer open alarm", "DrawerOpenAlarm"},
    {0, "Address 5", O::Edit, "Drawer open (sec)", "DrawerOpenTime", 3},
    {0, "Address 6", O::Check, "Allow post tender", "AllowPostTender"},
    {0, nullptr, O::Check, "Open drawer on post tender", "OpenOnPost"},
    {0, nullptr, O::Check, "Allow multiple receipts", "MultipleRcpts"},
    {0, "Address 7", O::Check, "Cash Declaration Required", "CashDeclareReqd"},
    {0, nullptr, O::Check, "Negative Balance", "NegativeBalance"},
    {0, "Address 8", O::Check, "Zero balance", "ZeroBalance"},
    {0, nullptr, O::Check, "Reset Transaction No. on Z report", "Reset Trans No"},
    {0, "Address 9", O::Check, "Reset GT after Z report", "ZResetsGT"},
    {0, nullptr, O::Check, "Open drawer when reports run", "RptOpensDrawer"},
    {0, nullptr, O::Check, "Open drawer during training", "OpenDrawerTrain"},
    {0, "Address 10", O::Edit, "Decimal place", "DecimalPlace", 1},
    {0, "Address 11", O::Combo, "Date format", "DateFormat", 0, kDateFormat},
    {0, "Address 12", O::Combo, "% and Tax Calculation", "TaxCalc", 0, kRounding},
    {0, "Address 13", O::Combo, "Split price calculation", "SplitPrice", 0, kRounding},
    {0, "Address 14", O::Check, "Compulsory Eat-In", "CompulsoryEatIn"},
    {0, nullptr, O::Check, "Hash add net sale", "Hash"},
    {1, "Address 15", O::Check, "Reset Z counter Financial Report", "ResetZ Fin Rpt"},
    {1, nullptr, O::Check, "Reset Z counter on Time Report", "ResetZ Time Rpt"},
    {1, nullptr, O::Check, "Reset Z counter on PLU Report", "ResetZ PLU Rpt"},
    {1, "Address 16", O::Check, "Reset Z counter on Clerk Report", "ResetZ Clerk Rpt"},
    {1, nullptr, O::Check, "Reset Z counter on Group Report", "ResetZ Group Rpt"},
    {1, "Address 17", O::Check, "Reset Z counter after Sales Z2", "ResetZ2 DlySl Rpt"},
    {1, nullptr, O::Check, "Printer paper sensor active", "ActivePaperSensor"},
    {1, nullptr, O::Check, "Deactivate split pricing", "DeactivateSpltPr"},
    {1, "Address 18", O::Check, "Allow direct mult", "AllowDirectMult"},
    {1, nullptr, O::Check, "Inventory count program", "Invt Count Pgm"},
    {1, "Address 19", O::Edit, "Global Entry Limit", "GlobalEntryLimit", 8},
    {1, "Address 20", O::Check, "Direct Mult more than one digit", "DirectMultMore"},
    {1, nullptr, O::Note, "Tender Validation"},
    {1, nullptr, O::Check, "AMT Tend (AMT of Sale if not checked)", "TenderValidation"},
    {1, "Address 21", O::Check, "Display \"add\" price of linked item", "AddPrLinkItems"},
    {1, nullptr, O::Check, "Allow sale when stock reaches \"0\"", "AllowZeroStock"},
    {1, nullptr, O::Check, "Allow Swedish round on subtotal", "SwedishRoundSt"},
    {1, "Address 22", O::Check, "Allow Swedish round on cash", "SwedishRoundCash"},
    {1, nullptr, O::Check, "Allow Z stock report", "Z Stock Rpt"},
    {1, "Address 23", O::Note, "Training mode cannot be set at the PC."},
    {1, "Address 24", O::Note, "Auto cutter can currently not be set."},
    {1, "Address 25", O::Check, "Disable Cash Declaration", "Disable Cash Decl"},
    {1, nullptr, O::Check, "Overlay Descriptor", "OverlayDesc"},
    {1, "Address 26", O::Check, "Clerk Interrupt", "ClerkInterrupt"},
    {1, "Address 27", O::Combo, "Modifier is", "Modifier", 0, kModifier},
    {1, "Address 28", O::Check, "Require manager to open/close checks", "MGR Final Checks"},
    {1, nullptr, O::Check, "Enable charge posting functions", "Chg Post Use"},
    {1, "Address 29", O::Combo, "Display Type", "DisplayType", 0, kDisplayType},
    {1, nullptr, O::Combo, "EFT Draft", "EFT Draft", 0, kEftDraft},
    {1, "Address 30", O::Combo, "Embd Barcode", "Embedded Barcodes", 0, kBarcode},
};

// Used both when a heading is created and when heading() searches for it, so that the two names
// cannot drift apart.
std::string headingName(const char *Address)
{
    return ControlName("lbl", Address);
}

// A number outside the list gives -1, which leaves the combo without a selection instead of
// showing a wrong entry. With three entries, 2 selects the last and 3 gives -1.
int comboIndex(const db::Field &F, int Count)
{
    const int value = F.AsInteger();
    return value >= 0 && value < Count ? value : -1;
}

} // namespace

TSam5200OptionsForm::TSam5200OptionsForm(QWidget *AOwner, const char *Name, const char *Caption,
                                         std::span<const TOptionControl> Controls,
                                         std::span<const char *const> Pages)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 760, 560), FControls(Controls)
{
    setCaption(Caption);
    // The longest pages are taller than a screen leaves a window: they scroll.
    ScrollClientArea(TClientScroll::Down);
    auto *layout = new QVBoxLayout(ClientArea());
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);
    std::vector<QGridLayout *> grids;
    // One running line counter per page, since a table may return to a page and must go on below
    // what is already there.
    std::vector<int> rows(Pages.size(), 0);
    for (const char *page : Pages) {
        auto *sheet = new QWidget(PageControl1);
        sheet->setObjectName(QString::fromStdString(ControlName("ts", page)));
        grids.push_back(new QGridLayout(sheet));
        PageControl1->addTab(sheet, QString::fromLatin1(page));
    }
    for (const TOptionControl &c : FControls) {
        QGridLayout *grid = grids[std::size_t(c.Page)];
        QWidget *sheet = PageControl1->widget(c.Page);
        int &row = rows[std::size_t(c.Page)];
        const int col = (row / 24) * 2;
        if (c.Address) {
            QLabel *head = ui::newLabel(sheet, headingName(c.Address).c_str(), c.Address);
            QFont bold = head->font();
            bold.setBold(true);
            head->setFont(bold);
            grid->addWidget(head, row++ % 24, col, 1, 2);
        }
        // Taken after the heading has advanced the counter, so the control comes below it.
        const int line = row++ % 24;
        switch (c.Kind) {
        case TOptionControl::Check:
            // This column may be boolean or numeric depending on the layout, so it gets a plain
            // check box that loadNumericChecks and storeNumericChecks serve by field type. Other
            // check boxes are bound to their column directly. The string_view makes this a
            // comparison of text, not of pointers.
            if (std::string_view(c.Column) == "OpenChkTotOnFin")
                grid->addWidget(ui::newCheckBox(sheet, ControlName("dbc", c.Column).c_str(), c.Caption), line, col,
                                1, 2);
            else
                grid->addWidget(new ui::DBCheckBox(sheet, ControlName("dbc", c.Column).c_str(), c.Caption, nullptr,
                                                   c.Column),
                                line, col, 1, 2);
            break;
        case TOptionControl::Edit: {
            auto *edit = new ui::DBEdit(sheet, ControlName("dbe", c.Column).c_str(), nullptr, c.Column);
            // The length comes from the table entry; it limits only the number of characters, and
            // ranges such as 0 to 5 are checked when the box is left.
            edit->setMaxLength(c.MaxLength);
            grid->addWidget(ui::newLabel(sheet, ControlName("lblEdt", c.Column).c_str(), c.Caption, edit), line, col);
            grid->addWidget(edit, line, col + 1);
            break;
        }
        case TOptionControl::Combo: {
            // The combo is not bound to its column: FormActivate sets the selection and
            // storeCombos writes it. A new combo entry therefore also needs a line in the
            // storeCombos of its form, or the choice is lost at OK.
            QComboBox *box = ui::newComboBox(sheet, ControlName("cb", c.Column).c_str(),
                                             std::vector<std::string>(c.Items.begin(), c.Items.end()));
            grid->addWidget(ui::newLabel(sheet, ControlName("lblCb", c.Column).c_str(), c.Caption, box), line, col);
            grid->addWidget(box, line, col + 1);
            break;
        }
        case TOptionControl::Note:
            // Notes have no column, so their name is made from the caption.
            grid->addWidget(ui::newLabel(sheet, ControlName("lblNote", c.Caption).c_str(), c.Caption), line, col,
                            1, 2);
            break;
        }
    }
}

// Null when the name matches no combo; callers use the result unchecked, so they must pass a
// column that has a Combo entry in this form's table.
QComboBox *TSam5200OptionsForm::combo(const char *Column) const
{
    return findChild<QComboBox *>(QString::fromStdString(ControlName("cb", Column)));
}

QLabel *TSam5200OptionsForm::heading(const char *Address) const
{
    return findChild<QLabel *>(QString::fromStdString(headingName(Address)));
}

// The steps build on each other: the general pass sets visibility and selections from the columns,
// showByRom then overrides some of them, and the snapshot in FLoaded comes last. Taken any
// earlier, it would make selections set by showByRom look like the clerk's changes, and OK would
// write them.
void TSam5200OptionsForm::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    PageControl1->setCurrentIndex(0);
    if (!tblToUse || !tblToUse->Active())
        return;
    // Controls of columns the machine's layout lacks are not offered.
    for (const TOptionControl &c : FControls) {
        // A note has no column to look for and stays visible here.
        if (c.Kind == TOptionControl::Note)
            continue;
        const bool present = tblToUse->FindField(c.Column) != nullptr;
        // These prefixes repeat the ones the constructor used for each kind; a different prefix
        // would make the search find nothing and leave the control visible.
        const char *prefix = c.Kind == TOptionControl::Check ? "dbc" : c.Kind == TOptionControl::Edit ? "dbe" : "cb";
        if (auto *w = findChild<QWidget *>(QString::fromStdString(ControlName(prefix, c.Column))))
            w->setVisible(present);
        // Check boxes carry their own caption, so this search finds no label for them and the null
        // test skips the step.
        if (auto *label = findChild<QWidget *>(
                QString::fromStdString(ControlName(c.Kind == TOptionControl::Combo ? "lblCb" : "lblEdt", c.Column))))
            label->setVisible(present);
        // Only a column that exists may be read through FieldByName. A number beyond the list
        // clears the selection and stays in the table unless the clerk picks an entry.
        if (c.Kind == TOptionControl::Combo && present)
            combo(c.Column)->setCurrentIndex(comboIndex(tblToUse->FieldByName(c.Column), combo(c.Column)->count()));
    }
    loadNumericChecks();
    showByRom();
    // The form may be activated again on another row, so the earlier record is dropped before the
    // present values are taken.
    FLoaded.clear();
    for (QComboBox *list : findChildren<QComboBox *>())
        FLoaded.loaded(list);
    for (const auto &[box, column] : FNumericChecks)
        FLoaded.loaded(box);
}

void TSam5200OptionsForm::loadNumericChecks()
{
    // Each activation rebuilds the list; without the clear, a second one would enter the same box
    // twice.
    FNumericChecks.clear();
    for (const TOptionControl &c : FControls) {
        if (c.Kind != TOptionControl::Check || std::string_view(c.Column) != "OpenChkTotOnFin")
            continue;
        db::Field *f = tblToUse->FindField(c.Column);
        auto *box = findChild<QCheckBox *>(QString::fromStdString(ControlName("dbc", c.Column)));
        // Only pairs with both a field and a box are listed, which is what lets storeNumericChecks
        // use the field without testing for it.
        if (!f || !box)
            continue;
        // Any number other than 0 ticks the box, so 1 and 2 look alike.
        box->setChecked(f->DataType() == db::ftBoolean ? f->AsBoolean() : f->AsInteger() != 0);
        FNumericChecks.emplace_back(box, c.Column);
    }
}

void TSam5200OptionsForm::storeNumericChecks()
{
    for (const auto &[box, column] : FNumericChecks) {
        if (!FLoaded.changed(box))
            continue;  // a stored value the box cannot show stays
        // Reached only for a box the clerk changed. A numeric column holding 2 shows ticked and
        // remains 2 when left alone; cleared by the clerk, it becomes 0.
        db::Field &f = tblToUse->FieldByName(column);
        if (f.DataType() == db::ftBoolean)
            f.SetAsBoolean(box->isChecked());
        else
            f.SetAsInteger(box->isChecked() ? 1 : 0);
    }
}

void TSam5200OptionsForm::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        // Fields can be set only in an edit state. A row already being edited or inserted is left
        // in its state, so changes made through the bound controls are kept.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        // The unbound controls have to reach the fields before the inherited handler takes over
        // the row.
        storeNumericChecks();
        storeCombos();
    }
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

// Print options ------------------------------------------------------------------

TfrmEcrPrgSam5200PrintOptions::TfrmEcrPrgSam5200PrintOptions(QWidget *AOwner)
    : TSam5200OptionsForm(AOwner, "frmEcrPrgSam5200PrintOptions", "Print Options", printControls, printPages)
{
    // The literal names must equal what ControlName makes of "dbe" and the column, since the
    // checks below look the boxes up in the same way.
    ui::onExit(findChild<QWidget *>("dbeNoPreFeedLines"), [this] { edtPreFeedExit(); });
    ui::onExit(findChild<QWidget *>("dbeNoPostFeedLines"), [this] { edtPostFeedExit(); });
    ui::onExit(findChild<QWidget *>("dbeNumRcptCopies"), [this] { edtPostFeedExit(); });
}

void TfrmEcrPrgSam5200PrintOptions::showByRom()
{
    const TSam5200Rom rom = Sam5200RomOf(Prg());
    // The heading disappears only when both conditions hold: the character at position 10 is '0'
    // and M is not set. With '0' and M set, or with another character there, it is shown. The
    // controls below it follow their columns and are not touched here.
    heading("Address 33")->setVisible(!(rom.At(10) == '0' && !rom.M));
}

void TfrmEcrPrgSam5200PrintOptions::storeCombos()
{
    // Three conditions guard the write: the layout has the column, the clerk changed the combo,
    // and an entry is selected. Without the last one, -1 could be stored.
    if (tblToUse->FindField("VolumeUnit") && changed(combo("VolumeUnit")) && combo("VolumeUnit")->currentIndex() >= 0)
        tblToUse->FieldByName("VolumeUnit").SetAsInteger(combo("VolumeUnit")->currentIndex());
}

namespace {

// Leaving a feed box the clerk changed: a value outside 0 to 5 is said and
// the focus goes back.
void checkFeed(ui::DBEdit *Edit, const char *Message)
{
    int32_t n = 0;
    // A box left unchanged passes whatever it holds, so an odd value from the table does not trap
    // the clerk. Changed text has to be a number from 0 to 5: "5" passes, while "6" and an emptied
    // box, which is no number, bring the message.
    if (!Edit->Changed() || (plat::TryStrToInt(ui::textOf(Edit), n) && n >= 0 && n <= 5))
        return;
    plat::dialogs().ShowMessage(Message);
    Edit->setFocus();
}

} // namespace

void TfrmEcrPrgSam5200PrintOptions::edtPreFeedExit()
{
    checkFeed(findChild<ui::DBEdit *>("dbeNoPreFeedLines"), "Pre-feed lines must be between 0 and 5");
}

void TfrmEcrPrgSam5200PrintOptions::edtPostFeedExit()
{
    checkFeed(findChild<ui::DBEdit *>("dbeNoPostFeedLines"), "Post-feed lines must be between 0 and 5");
}

// System options -----------------------------------------------------------------

TfrmEcrPrgSam5200SysOptions::TfrmEcrPrgSam5200SysOptions(QWidget *AOwner)
    : TSam5200OptionsForm(AOwner, "frmEcrPrgSam5200SysOptions", "System Options", sysControls, sysPages)
{
    // The check needs the finished control, so it is hooked up after the base constructor has
    // built the page.
    ui::onExit(findChild<QWidget *>("dbeDecimalPlace"), [this] { edtDecimalPlaceExit(); });
}

// Runs after the general pass of FormActivate and replaces its result for three combos. The
// display type needs a ROM version other than 2.0 and 2.4 and a column in the layout; barcode and
// EFT draft depend on the ROM alone.
void TfrmEcrPrgSam5200SysOptions::showByRom()
{
    const TSam5200Rom rom = Sam5200RomOf(Prg());
    const bool early = rom.Version == "2.0" || rom.Version == "2.4";
    const bool with46 = rom.Has46 && rom.M;
    for (const char *w : {"lblAddress29", "lblCbDisplayType", "cbDisplayType"})
        findChild<QWidget *>(w)->setVisible(!early && tblToUse->FindField("DisplayType"));
    for (const char *w : {"lblAddress30", "lblCbEmbeddedBarcodes", "cbEmbeddedBarcodes", "lblCbEFTDraft", "cbEFTDraft"})
        findChild<QWidget *>(w)->setVisible(with46);
    // On these ROMs the display type and EFT draft are read as booleans, false for the first entry
    // and true for the second. All three columns are read without a test, so the layout for such a
    // ROM has to contain them.
    if (with46) {
        combo("DisplayType")->setCurrentIndex(tblToUse->FieldByName("DisplayType").AsBoolean() ? 1 : 0);
        combo("EFT Draft")->setCurrentIndex(tblToUse->FieldByName("EFT Draft").AsBoolean() ? 1 : 0);
        const int code = tblToUse->FieldByName("Embedded Barcodes").AsInteger();
        int index = code;
        // Turns the stored code back into a list position: code 3 is found at position 2 and code
        // 7 at position 4. Code 9 has no match and stays 9, which is not below the five entries,
        // so the combo shows no selection.
        for (std::size_t i = 0; i < std::size(kBarcodeCodes); ++i)
            if (kBarcodeCodes[i] == code)
                index = int(i);
        combo("Embedded Barcodes")->setCurrentIndex(index < combo("Embedded Barcodes")->count() ? index : -1);
    }
}

void TfrmEcrPrgSam5200SysOptions::storeCombos()
{
    // These five store their list position directly, for example 2 for "YMD". The column is looked
    // up only after a change, so an untouched combo leaves its value alone.
    for (const char *column : {"TaxCalc", "DateFormat", "SplitPrice", "Modifier", "Clock Entry"})
        if (changed(combo(column)) && combo(column)->currentIndex() >= 0)
            tblToUse->FieldByName(column).SetAsInteger(combo(column)->currentIndex());
    const TSam5200Rom rom = Sam5200RomOf(Prg());
    // For these two versions showByRom hides the display type, so nothing beyond the five combos
    // above is written.
    if (rom.Version == "2.0" || rom.Version == "2.4")
        return;
    // The conditions and field types here must mirror showByRom: a column loaded as a boolean is
    // stored as one.
    if (rom.Has46 && rom.M) {
        const int barcode = combo("Embedded Barcodes")->currentIndex();
        // The position is translated through kBarcodeCodes, so position 3 stores 4. The test for
        // -1 comes before the array access; a changed combo with no selection stores 0, the code
        // for "Disabled".
        if (changed(combo("Embedded Barcodes")))
            tblToUse->FieldByName("Embedded Barcodes").SetAsInteger(barcode >= 0 ? kBarcodeCodes[barcode] : 0);
        if (changed(combo("EFT Draft")))
            tblToUse->FieldByName("EFT Draft").SetAsBoolean(combo("EFT Draft")->currentIndex() == 1);
        if (changed(combo("DisplayType")))
            tblToUse->FieldByName("DisplayType").SetAsBoolean(combo("DisplayType")->currentIndex() == 1);
    } else if (tblToUse->FindField("DisplayType") && changed(combo("DisplayType")) &&
               combo("DisplayType")->currentIndex() >= 0) {
        // On the remaining ROMs FormActivate loaded the display type as a number, so the list
        // position goes back as a number, provided the column exists.
        tblToUse->FieldByName("DisplayType").SetAsInteger(combo("DisplayType")->currentIndex());
    }
}

void TfrmEcrPrgSam5200SysOptions::edtDecimalPlaceExit()
{
    auto *edit = findChild<ui::DBEdit *>("dbeDecimalPlace");
    int32_t n = 0;
    // Works like checkFeed with an upper limit of 3: an unchanged box may be left as it is, while
    // a changed one holding "4" or nothing gets the message and the focus back.
    if (!edit->Changed() || (plat::TryStrToInt(ui::textOf(edit), n) && n >= 0 && n <= 3))
        return;
    plat::dialogs().ShowMessage("Decimal Place is limited to 0, 1, 2, 3");
    edit->setFocus();
}
