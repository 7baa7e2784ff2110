/*
 * Declares the P-mode, printing and S-mode option forms as data and registers a factory for each
 * class name. Tables of captions and columns go through a builder that gives the controls their
 * names and grid places; the finished declarations are static, and a factory hands their controls
 * to a new form when asked for one. Variants of a form share one table: the P-mode boxes grow by a
 * longer prefix, the grouped ones by entries marked Later. The P-mode form also caps the digits
 * entered when their edit is left.
 */
#include "models/sam6500/forms/option_forms.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/forms/control_names.h"
#include "framework/forms/form_classes.h"
#include "models/sam6500/forms/declared_controls.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

using K = TDtlControl;
using TCaptioned = std::pair<const char *, const char *>;   // caption, column

// The message in Validate spells this number out, so the two change together.
constexpr int kMaxDigits = 14;
// Boxes fill grid columns 0 and 1. The same constant serves as the column of the edits and lists,
// which puts them just right of the boxes.
constexpr int kBoxColumns = 2;

// The order decides which form shows a box, since a form takes the first 29, 30 or 32 entries. A
// new option therefore goes at the end; one put in the middle would push another out of the
// shorter forms.
const TCaptioned pModeBoxes[] = {
    {"TM Send Orders to Kitchen", "TMSendKitchen"},
    {"TM Cash Drawer Open", "TMCashDrwrOpen"},
    {"Cashier Signoff required for reports", "SignOffReq"},
    {"Allow Post Tender", "PostTender"},
    {"Negative Sales Not Allowed", "NegSales"},
    {"Compulsory Cash Declaration", "CashDecl"},
    {"Open Drawer Sign On/OFF", "OpenDrwrSignOnOff"},
    {"Deactivate Split Pricing", "SplitPricing"},
    {"Multi-Digit Multiplication", "MultDgtMult"},
    {"Stay Down PLU Size Keys", "PLUSize"},
    {"Stay Down Plu Modifier Keys", "PLUModfr"},
    {"Cash Drawer Closed On Reports", "OpenCshDrwr"},
    {"Non-Add Hash to Sales", "NonAddHashSls"},
    {"Activate Validation Sensor", "ValidationSensor"},
    {"Compulsory Drawer Disabled", "ReqDrwrClose"},
    {"Enable Drawer Open Alarm", "DrwrOpenAlarm"},
    {"Allow Direct Multiplication", "DirectMult"},
    {"Pop Up Size, Modifier Keys", "SizeModfr"},
    {"Enable Plu Override", "PLUOvrd"},
    {"Keys Don't Beep", "KeysBeep"},
    {"Activate Paper End Sensor", "PaperEndSensor"},
    {"Code Entry Descriptor Program", "CodeEntryDescriptor"},
    {"Direct Charge Key", "CodeChargeKey"},
    {"Compulsory Eat-In Before Tender", "EatInBeforTender"},
    {"Size, Modifier Affect PLU", "SizeModfrPLU"},
    {"Clerks Are Pop-Up", "Clerks"},
    {"Auto Clear Is Enable", "AutoClear"},
    {"Non-Add Hash to Report", "NonAddHashRpt"},
    {"Size, Modifier No Override", "SizeModfrOvrd"},
    {"Swedish Rounding", "SwedishRound"},
    {"Auto Scale", "AutoScale"},
    {"Discounts New Itms on Recal Gst Chk", "DiscOnlyNewOnGC"},
};
// The base form ends at "Size, Modifier No Override"; one more entry adds "Swedish Rounding", and
// two more after that add "Auto Scale" and the discount option.
constexpr int kPModeBase = 29;

const char *const clerkSignOn[] = {"Push", "Code", "Direct Code", "Real Clerk Key"};
const char *const rounding[] = {"Standard", "Up", "Down"};
const char *const chargeTax[] = {"Amt Past Non-Tax Amt", "Whole Amount"};
const char *const guestTax[] = {"Accumulative", "SubTotal"};
const char *const timePeriod[] = {"24", "48"};
const char *const timeFormat[] = {"24 HR", "AM/PM"};
const char *const pluPriceType[] = {"Type 3", "Type 1", "Type 7", "Type 4"};
// The order is part of the data: "2" stands first and "3" last, so sorting the texts would give
// them other places in the list.
const char *const decPos[] = {"2", "1", "0", "3"};

// A check box of a grouped form (a heading when Column is nil); Later: only
// on the later firmware's form.
struct TGroupedBox {
    const char *Caption, *Column;
    bool Later = false;
};

// Laid out in this order, a heading covering the entries down to the next one. Captions of boxes
// may repeat, as "Total Items" does, because a box is named after its column. A heading has no
// column and is named after its caption, so heading captions should differ within a form.
const TGroupedBox printBoxes[] = {
    {"Print on Receipt", nullptr},
    {"Tax Amount", "TaxReceipt"},
    {"Subtotal (before taxes)", "SubtotalReceipt"},
    {"Total Items", "TotalItemsReceipt"},
    {"Tax Exempt", "TaxExempt"},
    {"Kitchen Order Number", "KitchOrderNum"},
    {"Print on Receipt/Detail", nullptr},
    {"Date", "DateReceipt"},
    {"Time", "TimeReceipt"},
    {"Consolidation Number", "TransNumReceipt"},
    {"PLU Code With Desc.", "PLUCode"},
    {"Print 0n Detail", nullptr},
    {"Nothing", "PrtDetail"},
    {"Total Items", "TotalItemsDetail"},
    {"Print Tax", nullptr},
    {"VAT on Seprt Line", "VATTAX"},
    {"Total", "TaxableTotal"},
    {"Logo", "TaxLogo"},
    {"Combined", "ItemizeTaxAmt"},
    {"Financial Report", nullptr},
    {"Abbreviated", "AbbreviatedReport"},
    {"Labor Cost", "LaborCost"},
    {"Skip Zero Media Totals", "ZeroSkipFinancial"},
    {"Audaction Total", "AudactionTotal"},
    {"Clerk Report at End", "ClerkwFinancial"},
    {"PLU Report before", "PLUwFinancial"},
    {"Group Report Second", "GroupwFinancial"},
    {"Average Item per Customer", "AveItempCust"},
    {"Average Amount per Customer", "AveAmtpCust"},
    {"Average Amount Per Item", "AveAmtpItem"},
    {"Print", nullptr},
    {"Abbreviated", "Abbreviated"},
    {"Subtotal", "SubtotalKey"},
    {"Sales Percent", "PrtSalesPercent"},
    {"Media Totals on Cashier Rpt", "PrtCashMediaTotals"},
    {"Audaction Totals on Clerk Rpt", "CashAudactionTotals"},
    {"Zero Totals", "ZeroTotals"},
    {"Logo as Stamp", "Logo"},
    {"Postamble", "Postamble"},
    {"Preamble", "Preamble"},
    {"Positive Journal Entries", "PositiveJournal"},
    {"Print Modifier", "Modifier"},
    {"Size Descriptor", "SizeDescriptor"},
    {"Time Worked", "TimeWorked"},
    {"Total at Split Tender", "TotalSplit"},
    {"PLU Report", nullptr},
    {"Print Linked Groups", "LinkedGroups"},
    {"Print Promo/Waste ", "PromoWaste"},
    {"Print Item Usage ", "ItemUsage"},
    {"Kitchen Printer/Video", nullptr},
    {"Print Order #", "OrderNum"},
    {"Priority Printing by Group", "GroupKPKV"},
    {"Combine Like Items", "CombineKPKV"},
    {"Print Eat-In..Drive-Thru In Red", "DriveThru"},
    {"Misc", nullptr},
    {"Multiple Validation", "MultValid"},
    {"Multiple Receipt", "MultReceipt"},
    {"Stub Buffered Receipts", "StubBuffReceipts"},
    {"Total Final Validation", "TenderFinal"},
    {"Total Check Validation", "TenderCheck"},
    {"Date Format as DD/MM/YYYY", "DateFormat"},
    {"Consec. No. Random", "ConsecNumber"},
    {"Receipt Printer Cuts Receipt", "CutReceipt", true},
    {"Unclassified", nullptr},
    {"Produce Clerk Log On/Off Recipt", "ClerkLogOn"},
    {"Hours Workd as HHMM", "TimeFormat"},
    {"Produce Time In/Out Recipt", "TimeInOut"},
    {"SecretCode", "SecretCode"},
    {"Add Check is STUB", "AddCheck"},
};

// Four entries are marked Later: "PrintSBTL", "OneVoid", "SkipAutoFeed" and "ScanCheckNum". Where
// they are left out the boxes behind them move up, so a box can sit in another place on the other
// form while its name stays the same.
const TGroupedBox sModeBoxes[] = {
    {"Financial Report", nullptr},
    {"Print Gross Sales Grand Total", "Prnt GSGT"},
    {"Reset Gross Sales Grand Total", "Reset GSGT"},
    {"Reset Net Sales Grand Total", "Reset NSGT"},
    {"Print Net Sales Grand Total", "Prnt NSGT"},
    {"Reset Negative Sales Grand Total", "Reset NgSGT"},
    {"Print Negative Sales Grand Total", "Prnt NgSGT"},
    {"Reset Z-Counter", "Reset Z Counter"},
    {"Reset Consecutive Number", "Rest Cons Num"},
    {"Print Training Total ", "Prnt Trn Ttl"},
    {"Grand Total On X", "Prnt GT On X"},
    {"Kitchen Printer", nullptr},
    {"Real Time", "KP Comm Mode"},
    {"Subtotal Sends", "KP Send Subttl"},
    {"Show Sales Total", "KP Sls Ttl"},
    {"Print Items on SBTL", "PrintSBTL", true},
    {"Kitchen video", nullptr},
    {"Real time", "KV Comm Mode"},
    {"Subtotal Sends", "KV Send Subttl"},
    {"Show Sales Total", "KV Sls Ttl"},
    {"Void Mode", nullptr},
    {"Deactivate", "Void Mode"},
    {"No Print On KP/KV", "Void Mode KP/KV"},
    {"Do Not Add To GT", "Void Mode To Gt"},
    {"Allow One Cons Void", "OneVoid", true},
    {"Polling", nullptr},
    {"Send PLU Descriptors", "PLU Desc Sent"},
    {"IRC Fail stops Polling", "Stop Polling"},
    {"Send Detail for Clerk", "Clrk Time Detail"},
    {"Guest Checks", nullptr},
    {"Add Check Advances CN", "AddChk ConsNum"},
    {"Report on Clerk w/Open Checks", "Clrk Rpt Opn Chks"},
    {"Do Not Print Check Paid Slip", "Prnt Chks Pd"},
    {"Soft Check is Stub", "SoftChk is Stub"},
    {"Programming", nullptr},
    {"PLU By Range", "PLU by Range"},
    {"Disable Date Prog", "Date Prog"},
    {"Misc", nullptr},
    {"Scalable PLU Dollars", "Dollar Entry"},
    {"Do Not Print TM", "TM Prnt"},
    {"Subtract VAT", "Subtract VAT tax"},
    {"Tax Totals Not Added", "Add Tax Ttls"},
    {"Skip Auto Feed on Hrd Chk", "SkipAutoFeed", true},
    {"Scanner Used for Check#", "ScanCheckNum", true},
};

// A form's controls under construction, laid out as they are added: the
// edits and lists in a column of their own, the boxes in two columns.
class TDeclaration : public TDeclaredControls {
public:
    void edit(const char *Label, const char *Column, int MaxLength = 0)
    {
        // The object name comes from the column: "MaxDigits" gives "edtMaxDigits", the name the
        // P-mode constructor looks up. Renaming that column here means changing the lookup too.
        add({keep(ControlName("edt", Column)), Column, K::Edit, Label, FEditRow++, kBoxColumns, MaxLength});
    }
    // The caller gives the object name here instead of having it made from the column. The row
    // counter is shared with edit, so the order of calls is the order on the form: after nine
    // edits in rows 0 to 8, the P-mode "Clerk Sign-On" list lands in row 9.
    void coded(const char *Name, const char *Label, const char *Column, std::span<const char *const> Items)
    {
        TDtlControl c{Name, Column, K::Coded, Label, FEditRow++, kBoxColumns};
        c.Values = Items;
        add(c);
    }
    void box(const char *Caption, const char *Column)
    {
        // Slots run across and then down: slot 5 gives row 2, column 1.
        add({keep(ControlName("chk", Column)), Column, K::Check, Caption, FBox / kBoxColumns, FBox % kBoxColumns});
        ++FBox;
    }
    void boxes(std::span<const TCaptioned> Boxes)
    {
        for (const auto &[caption, column] : Boxes)
            box(caption, column);
    }
    // The boxes under their headings, each heading on a row of its own;
    // Later: with the later firmware's boxes.
    void grouped(std::span<const TGroupedBox> Boxes, bool Later)
    {
        // Traced on printBoxes: the first heading takes row 0 and moves FBox to 2, and its five
        // boxes bring it to 7. The next heading rounds that up to 8, stands in row 4 and leaves
        // FBox at 10, so "Date" starts row 5 at column 0.
        for (const TGroupedBox &b : Boxes) {
            if (b.Column) {
                // A box that is left out takes no slot, so no gap shows in its group.
                if (!b.Later || Later)
                    box(b.Caption, b.Column);
                continue;
            }
            // Moves to the start of a row if the last one is half full. This relies on there being
            // two columns, where a remainder of 1 is also the one slot missing; an even FBox is
            // left alone.
            FBox += FBox % kBoxColumns;
            add({keep(ControlName("lbl", b.Caption)), "", K::Heading, b.Caption, FBox / kBoxColumns, 0});
            FBox += kBoxColumns;
        }
    }

private:
    // The next free row for an edit or a list. It is counted apart from the boxes, so adding a box
    // never shifts these controls.
    int FEditRow = 0;
    // The next free slot, not the number of boxes: a heading uses up a whole row of two, and a
    // slot skipped before a heading counts as well.
    int FBox = 0;
};

// Boxes must not exceed the 32 entries of pModeBoxes, because first() is undefined beyond the end
// of the span. Later shortens two labels and adds two controls; it does not choose the boxes, so
// both arguments have to fit the same form.
TDeclaration pMode(int Boxes, bool Later)
{
    TDeclaration d;
    d.boxes(std::span(pModeBoxes).first(std::size_t(Boxes)));
    d.edit("Drawer Open Time Limit", "OpenDrwrWarn", 2);
    d.edit("Push Button", "PushButton", 2);
    d.edit("Max Digits", "MaxDigits", 2);
    d.edit("Cash in Drawer Limit", "CashInDrwrLmt", 9);
    d.edit("Labor Rate", "StdLaborRate", 4);
    d.edit("TM Password", "TrainPassword", 4);
    d.edit("Check HALO2", "CheckHalo2");
    d.edit("Default Size", "DefaultSize");
    d.edit("Default Mode", "DefaultMode");
    d.coded("cbxClrkSgnOn", "Clerk Sign-On", "ClrkSignOn", clerkSignOn);
    d.coded("cbxCalcRndng", Later ? "% Calc Rounding" : "% Calculation Rounding", "PercentCalcRound", rounding);
    d.coded("cbxMultRndng", Later ? "Mult Rounding" : "Multiplication Rounding", "SpltPrcRound", rounding);
    // Added last, these take rows 12 and 13 below the nine edits and three lists, and the rows
    // above stay the same on all P-mode forms.
    if (Later) {
        d.edit("Max Non Tax Amount", "NonTaxAmt");
        d.coded("cbxChargeTax", "Charge Tax", "WhenChargeTax", chargeTax);
    }
    return d;
}

// The six edits take rows 0 to 5 and the list row 6, whatever the boxes do. Later reaches the
// boxes alone, where it adds "CutReceipt".
TDeclaration print(bool Later)
{
    TDeclaration d;
    d.edit("Line Feed Count", "LineFeedCount");
    d.edit("Home Currency Symbol", "CurrencySymbol");
    d.edit("Remote Printer Port", "RemotePrinterPort");
    d.edit("Currency Conversion1", "Currency1Symbol");
    d.edit("Currency Conversion2", "Currency2Symbol");
    d.edit("Slip Port", "SlipPort");
    d.coded("cbxGuestTax", "Tax  Format on Guest Check", "TaxLastItems", guestTax);
    d.grouped(printBoxes, Later);
    return d;
}

// The edits and lists are the same with and without Later: passwords in rows 0 to 3, the four
// lists in rows 4 to 7. The flag matters to the boxes only.
TDeclaration sMode(bool Later)
{
    TDeclaration d;
    d.edit("Z1 password", "Z1 Password", 4);
    d.edit("Z2 password", "Z2 Password", 4);
    d.edit("Z3 password", "Z3 Password", 4);
    d.edit("X password", "X Password", 4);
    d.coded("cbxTimePeriod", "Time Period", "Time Period", timePeriod);
    d.coded("cbxTimeFormat", "Time Format", "Time Format", timeFormat);
    d.coded("cbxPLUPriceType", "PLU price type", "PLU Price Type", pluPriceType);
    d.coded("cbxDecPos", "Decimal Position", "Dec Pos", decPos);
    d.grouped(sModeBoxes, Later);
    return d;
}

// The P-mode options form with its check of the digits, or a declared form
// that scrolls, its options being taller than a screen leaves a window.
enum class TFormKind { PMode, Scrolled };

// The factory runs long after this call returns. It keeps Declaration by reference and the two
// texts as bare pointers, so the caller must pass a declaration and strings that last as long as
// the registration; a temporary declaration would leave the reference dangling.
void registerDeclared(const char *FormClass, const char *Caption, const TDeclaration &Declaration, TFormKind Kind)
{
    RegisterPrgFormClass(FormClass, [=, &Declaration](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        // Steps over the leading T, so the form's object name is its class name without that
        // letter.
        const char *name = FormClass + 1;
        TFrmEcrPrgMntDtlDecl *form =
            Kind == TFormKind::PMode ? new TfrmEcrPrgSam6500PModeOptns(AOwner, name, Declaration.controls())
                                     : new TFrmEcrPrgMntDtlDecl(AOwner, name, Declaration.controls(), 720, 640);
        if (Kind == TFormKind::Scrolled)
            form->ScrollClientArea(TFrmEcrPrgMntCtrl::TClientScroll::Down);
        form->setCaption(Caption);
        return form;
    });
}

} // namespace

TfrmEcrPrgSam6500PModeOptns::TfrmEcrPrgSam6500PModeOptns(QWidget *AOwner, const char *Name,
                                                         std::span<const TDtlControl> Controls)
    : TFrmEcrPrgMntDtlDecl(AOwner, Name, Controls, 720, 640)
{
    // The lookup works because the base constructor has already been given the controls. Every
    // declaration used with this class needs the "MaxDigits" edit, as findChild returns null for a
    // name it does not find.
    ui::onExit(findChild<QWidget *>("edtMaxDigits"), [this] { Validate(); });
}

void TfrmEcrPrgSam6500PModeOptns::Validate()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    // Brings the text still in the edit into the field first; without this the test below would
    // judge the value from before the user typed.
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    db::Field &digits = tblToUse->FieldByName("MaxDigits");
    // A value the user has not changed passes even above the limit, so merely tabbing through the
    // edit does not alter a stored 20. A newly typed 14 passes too, while a typed 15 brings the
    // message and becomes 14.
    if (!digits.IsChanged() || digits.AsInteger() <= kMaxDigits)
        return;
    plat::dialogs().ShowMessage("Max Value is 14");
    // The field is about to be written, so a row that is only being browsed is put in edit state
    // first; one already in edit keeps its other pending changes.
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    digits.SetAsInteger(kMaxDigits);
}

void RegisterSam6500OptionForms()
{
    // Static because the factories refer to these declarations for as long as they are registered.
    // The Later flag does not start at the same suffix everywhere: the 223 S-mode form already has
    // it, while the 223 P-mode form differs from the base one by a single box and the flag comes
    // with 231, as it does for the printing form.
    static const TDeclaration pMode065 = pMode(kPModeBase, false);
    static const TDeclaration pMode223 = pMode(kPModeBase + 1, false);
    static const TDeclaration pMode231 = pMode(kPModeBase + 3, true);
    static const TDeclaration print065 = print(false);
    static const TDeclaration print231 = print(true);
    static const TDeclaration sMode065 = sMode(false);
    static const TDeclaration sMode223 = sMode(true);
    registerDeclared("TfrmEcrPrgSam6500PModeOptns", "P-Mode Options", pMode065, TFormKind::PMode);
    registerDeclared("TfrmEcrPrgSam6500PModeOptns223", "P-Mode Options", pMode223, TFormKind::PMode);
    registerDeclared("TfrmEcrPrgSam6500PModeOptns231", "P-Mode Options", pMode231, TFormKind::PMode);
    registerDeclared("TFrmEcrPrgSamPrntOptns", "P-Mode Printing Options", print065, TFormKind::Scrolled);
    registerDeclared("TFrmEcrPrgSamPrntOptns231", "P-Mode Printing Options", print231, TFormKind::Scrolled);
    registerDeclared("TfrmEcrPrgSam6500SModeOptns", "S-Mode Options", sMode065, TFormKind::Scrolled);
    registerDeclared("TfrmEcrPrgSam6500SModeOptns223", "S-Mode Options", sMode223, TFormKind::Scrolled);
}
