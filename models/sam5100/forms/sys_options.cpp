/*
 * Builds a two-page form from constant tables of columns and carries the values between its
 * controls and the current record. Check boxes and edits are created with their column name and
 * bound to it, so no code here moves their values. The choice lists are not bound: FormActivate
 * turns each stored number into a list position and btnOKClick turns the position back into a
 * number. Both find a list again by the object name that controlName makes from its column, so
 * building and lookup must use the same prefix and column text.
 */
#include "models/sam5100/forms/sys_options.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>
#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"

namespace {

// Column is both the field the box is bound to and, with its blanks dropped, part of the control's
// name. Caption is only what the page shows.
struct TOptionCheck {
    const char *Column, *Caption;
};

// Label stands in front of the edit, Column names the field, and MaxLength goes to the edit's
// setMaxLength as it is.
struct TOptionEdit {
    const char *Label, *Column;
    int MaxLength;
};

// Column is the key of the list in the record and in Choice(). Values, where given, runs parallel
// to Entries and needs a number for each of them, because valueAt indexes it without a check.
struct TOptionChoice {
    const char *Label, *Column;
    std::vector<std::string> Entries;
    std::vector<int> Values;   // the stored value of each entry; empty: its position
};

// The order here is the order on the page, two boxes to a row. These 53 boxes take rows 0 to 26,
// the last one alone on its row, and the edits begin on row 27.
const TOptionCheck pageOneChecks[] = {
    {"Cash Decl Comp", "Cash Declaration Compulsory"},
    {"Drwr No Open On Decl", "Drawer Not Open On Cash Declare"},
    {"Drwr No Open On Rep", "Drawer Not Open On Reports"},
    {"No Print GT On Fncl", "Not Print Grand Total On Financial"},
    {"No Skip Media Ttls", "No Skip Media Totals"},
    {"Abbreviate Fncl", "Abbreviate Financial"},
    {"Media Ttls On Grp", "Media Totals On Group Report"},
    {"Consec Reset On Z1", "Consecutive Num Reset On Z1"},
    {"GT Reset On Z1", "Grand Total Reset On Z1"},
    {"Grp At Fncl", "Do Group With Financial"},
    {"Clerk At Fncl", "Do Clerk With Financial"},
    {"PLU Show Zeros", "PLU Report Shows Zeros"},
    {"Sales Rate On PLU", "Sales Rate On PLU Report"},
    {"Skip Zero Media On Clerk", "Skip Zero Media Totals On Clerk"},
    {"Print Media On Clerk", "Print Media Totals On Clerk"},
    {"Gross Tot Not On Fncl", "Gross Total Not On Financial"},
    {"Void Ret Not On Fncl", "Void Return Not On Financial"},
    {"Reset Time Z On Z1", "Reset Time Zcounter on Z1"},
    {"Reset PLU Z On Z1", "Reset PLU Zcounter on Z1"},
    {"Reset Fncl Z On Z1", "Reset Financial Zcounter on Z1"},
    {"Reset Clrk Z On Z1", "Reset Clerk Zcounter on Z1"},
    {"Reset Daily Z On Z1", "Reset Daily Zcounter on Z1"},
    {"Reset Grp Z On Z1", "Reset Goup Zcounter on Z1"},
    {"Inhibit Z Cntr", "Inhibit Zcounter on Rprt"},
    {"Inhibit Consec", "Inhibit Consec no. on Rec and Journ"},
    {"No Print Date Of Last Z", "No Date of Last Rpt on Z Rpt"},
    {"Inhibit Time", "Inhibit Time Prnt on Recpt and Journ"},
    {"Inhibit Date", "Inhibit Date Prnt on Recpt and Journ"},
    {"Inhibit Mach No", "Inhibit Machine no. on Recpt and Journ"},
    {"Date Format", "Date Format will Prnt as [ddmmyy] "},
    {"No Decimal", "No Decimal for Prnt Display"},
    {"Clerk Pop Up", "Clerks are Pop-Up"},
    {"Sign On Code", "Clerk Sign-on with Code Entry"},
    {"Comp Drwr Disable", "Compulsory Drawer Disabled"},
    {"Valid Sensor Active", "Validation Sensor is Activated"},
    {"Paper Sensor Disabled", "Paper Sensor Enabled"},
    {"Open Drwr Alarm", "Open Drawer Alarm Activated"},
    {"Comp Tare", "Compulsory Tare Weight"},
    {"Tax No Print", "No Prnt Tax Amt on Recpt at Finalization"},
    {"Tax Is Combined", "Tax Amt is Combined at Finalization on Rcpt"},
    {"Print Tax Totals", "Print Taxable Totals"},
    {"VAT On Rcpt", "VAT Prnt on Recpt and Journ seperate from cost of Tax item"},
    {"No Neg Sales", "No Negative Sales Totals Allowed"},
    {"Inhibit Pos PLU On Jrnl", "Inhibit Positive PLU Entries on Journal"},
    {"Sbtl WO Tax", "Subtl Without Tax on Receipt and Journal"},
    {"Disable PLU Override", "Enable PLU preset/halo Override"},
    {"Valid Amt Tendered", "Valid Amt is Tendered"},
    {"Multi Valid", "Multiple Validation"},
    {"Multi Buf", "Multiple Buffered Receipt Allowed"},
    {"Buf Rec Issued", "Buffered Receipt is issued on the \"Receipt On\" position"},
    {"Prn Sale Item No", "Print Number of Items on Receipt"},
    {"Sbtl When Key Press", "Subtl Printed when \"Subtl\" key is pressed"},
    {"Table No On KP", "Don't Prnt Table# on Kitchen Prnter"},
};

// Twenty boxes fill rows 0 to 9, so this page's edits begin on row 10.
const TOptionCheck pageTwoChecks[] = {
    {"Postamble Print", "Postamble Msg Print on Rcpt"},
    {"Preamble No Prn GC", "Preamble Msg not Prnted on Guest Chck"},
    {"Postamble No Prn GC", "Postamble Msg not Prnted on Guest Chck"},
    {"Allow Train", "Allow Train Mode"},
    {"No Print Train Title", "No Prnt Train Title on Rcpt in Train Mode"},
    {"No Drwr Open In Train", "Cash Drawer wont open in Train Mode"},
    {"Post Tend", "Allow Post Tender Func"},
    {"Comp Check End", "Compulsory Chck Endorsement"},
    {"Prn Check Amt", "Prnt Chck Amt in Endorsement"},
    {"Direct Mult On NLU", "Allow Direct Multiplication on NLU Operation"},
    {"EI DT TO Comp", "Eat-In/Take-Out/Drve-thru Proc Comp before tendering"},
    {"Hash Add To Net", "Hash PLU add to NET sales"},
    {"Any Clrk Open GC", "Allow any clerk to recall Gst Chck"},
    {"No Prn Serv Ttl In GC", "Not Prnt Service Totl in Gst Chck"},
    {"Invt Amt Added", "Inventory Amt is Added"},
    {"Clerk Is Real Key", "Clrk Operation is as Real key"},
    {"KP Operation", "KP Operation"},
    {"Gal", "Gallonage Desc is LTR"},
    {"Cond Entry", "Cond Entry allowed after normal PLUs or any Time"},
    {"Level Sys 1", "Level System 1"},
};

// Edits follow the boxes one to a row, in this order.
const TOptionEdit pageOneEdits[] = {
    {"Currency Symbol", "Curr Sym", 0},
    {"Sec Before Open Drawer Tone", "Drawer Open", 2},
};

// The twelve edits take rows 10 to 21 and the page's three choice lists rows 22 to 24.
const TOptionEdit pageTwoEdits[] = {
    {"Feed Line after Prnt on Roll Prnter", "Feed Lines", 2},
    {"Initial Feed line before Prnt on Slip Prnter", "Init Feed Line", 2},
    {"Max Guest Chck Line", "Max Lines GC", 2},
    {"Default Level", "Default Level", 2},
    {"Machine Number", "Machine Num", 3},
    {"Drawer Limit", "Drawer Limit", 8},
    {"Tare Weight 1", "Tare Weight 1", 8},
    {"Tare Weight 2", "Tare Weight 2", 8},
    {"Tare Weight 3", "Tare Weight 3", 8},
    {"Tare Weight 4", "Tare Weight 4", 8},
    {"Tare Weight 5", "Tare Weight 5", 8},
    {"ECR on Time", "ECR On Time", 8},
};

// Shared by the first two choices, which copy it at the first call of choice(), so it must be
// constructed before that call. Its order decides the stored numbers 0, 1 and 2.
const std::vector<std::string> rounding = {"Round up at 0.50", "Always Round up", "Always Round down"};

const TOptionChoice &choice(std::size_t I)
{
    // Built once, on the first call, and shared by every later one. Where the last member is empty
    // an entry's position is the stored number, so inserting or moving an entry would change what
    // existing records mean; a new one belongs at the end. "Disable Level Key" has its own
    // numbers: "Level 3" at position 2 is stored as 4.
    static const TOptionChoice choices[] = {
        {"% and Tax Calculation", "Perc And Tax Calc", rounding, {}},
        {"Round Factor", "Rounding For Split", rounding, {}},
        {"Stamp Preamble", "Stamp Preamble",
         {"Only Stamp on Recpt", "Stamp + Preamble on Recpt", "Only Preamble on Recpt"}, {}},
        {"Level Key Active as", "Level Key", {"Stay-down", "Item pop-up", "Ticket pop-up"}, {}},
        {"Disable Level Key", "Disable Level Key", {"Level 1", "Level 2", "Level 3"}, {1, 2, 4}},
        {"Printer Type", "Printer Type",
         {"No Printer", "EPSON TM-295", "EPSON TM-300", "EPSON TM-T85", "CITIZEN IDP 3540/3541", "STAR SP200",
          "SAMSUNG SRP-100", "RECEIPT PRINTER (for KP)"},
         {}},
    };
    return choices[I];
}
// Must equal the number of choices above. It ends the second page's range and the loops that load
// and store the lists.
constexpr std::size_t kChoices = 6;

// Position must be a real entry of the list. A list without a selection reports -1, which would
// index outside Values, so the caller filters it out first.
int valueAt(const TOptionChoice &C, int Position)
{
    return C.Values.empty() ? Position : C.Values[static_cast<std::size_t>(Position)];
}

// The inverse of valueAt, found by trying each position, so the first match wins. For "Disable
// Level Key" the value 4 gives position 2, while 3 matches no entry and gives -1.
int positionOf(const TOptionChoice &C, std::int64_t Value)
{
    for (int p = 0; p < static_cast<int>(C.Entries.size()); ++p)
        if (valueAt(C, p) == Value)
            return p;
    return -1;
}

// Joins the prefix and the column without its blanks: "cbx" and "Level Key" give "cbxLevelKey".
// Two columns that differ only in blanks would get the same name under one prefix.
std::string controlName(const char *Prefix, const char *Column)
{
    std::string name = Prefix;
    for (const char *c = Column; *c; ++c)
        if (*c != ' ')
            name += *c;
    return name;
}

// Builds one tab: boxes first, then edits, then the choices from FirstChoice up to but not
// including EndChoice. The controls are children of the inner widget, so they are destroyed along
// with the page.
QWidget *page(QTabWidget *Notebook, const char *Name, const char *Caption, std::span<const TOptionCheck> Checks,
              std::span<const TOptionEdit> Edits, std::size_t FirstChoice, std::size_t EndChoice)
{
    // Each page scrolls: its options are taller than a screen.
    auto *scroll = new QScrollArea(Notebook);
    scroll->setObjectName(Name);
    // Lets the inner widget grow with the scroll area instead of keeping its own preferred size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *widget = new QWidget(scroll);
    auto *grid = new QGridLayout(widget);
    // Each box spans two of the four grid columns, which leaves single columns for the label and
    // entry pairs below. Box 5, for example, lands on row 2 at column 2.
    for (std::size_t i = 0; i < Checks.size(); ++i)
        grid->addWidget(new ui::DBCheckBox(widget, controlName("dbc", Checks[i].Column).c_str(), Checks[i].Caption,
                                           nullptr, Checks[i].Column),
                        static_cast<int>(i / 2), static_cast<int>(i % 2) * 2, 1, 2);
    // Rounded up, so that an odd last box keeps its row to itself: 53 boxes give 27, the first
    // free row.
    int row = static_cast<int>((Checks.size() + 1) / 2);
    for (const TOptionEdit &e : Edits) {
        auto *edit = new ui::DBEdit(widget, controlName("dbe", e.Column).c_str(), nullptr, e.Column);
        edit->setMaxLength(e.MaxLength);
        grid->addWidget(ui::newLabel(widget, controlName("lbl", e.Column).c_str(), e.Label, edit), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    // row carries on from the edits, so the lists stand directly below them.
    for (std::size_t i = FirstChoice; i < EndChoice; ++i) {
        const TOptionChoice &c = choice(i);
        QComboBox *list = ui::newComboBox(widget, controlName("cbx", c.Column).c_str(), c.Entries);
        grid->addWidget(ui::newLabel(widget, controlName("lbl", c.Column).c_str(), c.Label, list), row, 0);
        grid->addWidget(list, row++, 1);
    }
    // Done after the layout is in place, because a scroll area does not show a layout added to its
    // widget later. The scroll area takes ownership of the widget.
    scroll->setWidget(widget);
    Notebook->addTab(scroll, Caption);
    return scroll;
}

} // namespace

// Only builds the controls. No record is read here; the lists get their positions in FormActivate.
TfrmEcrPrgSam5100SysOptions::TfrmEcrPrgSam5100SysOptions(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam5100SysOptions", 760, 640)
{
    setCaption("System Options");
    auto *layout = new QVBoxLayout(ClientArea());
    Notebook1 = new QTabWidget(ClientArea());
    Notebook1->setObjectName("Notebook1");
    // The two ranges, 0 to 2 and 3 to 5, must together cover every choice. Loading and storing go
    // through all of them and use the result of Choice() without a null check.
    page(Notebook1, "PageOne", "Page One", pageOneChecks, pageOneEdits, 0, 3);
    page(Notebook1, "PageTwo", "Page Two", pageTwoChecks, pageTwoEdits, 3, kChoices);
    layout->addWidget(Notebook1);
}

// Searches all descendants, so it reaches the lists inside the notebook's pages. The result is
// null for a column that has no choice list.
QComboBox *TfrmEcrPrgSam5100SysOptions::Choice(const char *Column) const
{
    return findChild<QComboBox *>(QString::fromStdString(controlName("cbx", Column)));
}

void TfrmEcrPrgSam5100SysOptions::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // Without an active table there is no record to read, and the lists stay as they are.
    if (!tblToUse || !tblToUse->Active())
        return;
    for (std::size_t i = 0; i < kChoices; ++i) {
        const TOptionChoice &c = choice(i);
        // A stored number that matches no entry gives -1, which clears the selection. A "Disable
        // Level Key" of 2 selects "Level 2" at position 1; a 3 selects nothing.
        Choice(c.Column)->setCurrentIndex(positionOf(c, tblToUse->FieldByName(c.Column).AsInteger()));
        // Comes after the position is set, so that the list is registered while it shows the
        // record's value.
        FLoaded.loaded(Choice(c.Column));
    }
}

void TfrmEcrPrgSam5100SysOptions::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        // Only a record being browsed needs to be switched to editing. One already being edited or
        // inserted goes on in its state, with the values the bound controls have put there.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        for (std::size_t i = 0; i < kChoices; ++i) {
            const TOptionChoice &c = choice(i);
            const int position = Choice(c.Column)->currentIndex();
            // Skipping -1 keeps a number the list could not show from being overwritten, and keeps
            // valueAt within its range.
            if (position >= 0)
                tblToUse->FieldByName(c.Column).SetAsInteger(valueAt(c, position));
        }
    }
    // Comes last, so that the base class finds the chosen numbers already in the record. It runs
    // without an active table too.
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}
