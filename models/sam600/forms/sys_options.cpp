/*
 * Builds the system options window from tables of names, captions and columns, and keeps its
 * controls in step with the program's one row. The constructor makes the controls, bound by column
 * name where they are edits or check boxes. FormActivate then counts the clerks, hides what the
 * machine does not carry and shows the lists, whose stored values it notes in FLoaded. Validate
 * corrects two of the edits as they are left, and OK writes the lists into the row before the base
 * form finishes. The datatran lists go through the same steps, but only where datatran() holds.
 */
#include "models/sam600/forms/sys_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <iterator>
#include <string>
#include <string_view>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/check_columns.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

// Name is the key by which FormActivate finds the box again, so it must stay unique in the window;
// Column ties the box to its field and decides whether it shows.
struct TBox {
    const char *Name, *Caption, *Column;
};

// The order here is the order on screen. Boxes under one heading must stay next to each other,
// because the constructor takes a run of entries from the group's first one. DBCheckBox25 is not
// listed: the constructor adds it on request, so the visibility loop in FormActivate leaves it
// alone.
const TBox boxes[] = {
    {"DBCheckBox1", "Beeper Active", "Beeper Active"},
    {"DBCheckBox2", "MCR Clerk Sign", "Real Clerk Key"},
    {"DBCheckBox3", "Clerks Are Pop Up", "Clerks Are Pop Up"},
    {"DBCheckBox4", "Drawer Needs To Be Shut to Operate", "Drawer Shut To Operate"},
    {"DBCheckBox5", "Activate Drawer Open Alarm", "Drawer Open Alarm"},
    {"DBCheckBox6", "Allow Post Tender", "Allow Post Tender"},
    {"DBCheckBox7", "Open Drawer On Post Tender", "Open Dwr On Post Tend"},
    {"DBCheckBox8", "Allow Multiple Receipts", "Multiple Receipts"},
    {"DBCheckBox9", "Cash Declaration Required", "Cash Decl Req"},
    {"DBCheckBox10", "Manager Needed For Negative Balance", "Negative Balance"},
    {"DBCheckBox11", "Manager Needed For Zero Balance", "Zero Balance"},
    {"DBCheckBox12", "Reset Trans # On Z Report", "Reset Trans No On Z"},
    {"DBCheckBox13", "Reset Grand Total After Z", "Reset GT After Z"},
    {"DBCheckBox14", "Open Drawer When Reports Run", "Open Drawer On Reports"},
    {"DBCheckBox15", "Open Drawer During Train Mode", "Open Drawer In Train"},
    {"DBCheckBox16", "Compulsory Eat-In", "Compuls Eat In"},
    {"DBCheckBox17", "Hash Add To Net Sale", "Hash Add Net Sale"},
    {"DBCheckBox18", "Allow Print Screen", "Allow Print Screen"},
    {"DBCheckBox19", "Financial Z1", "Reset Z Cnt After Fncl Z1"},
    {"DBCheckBox20", "Time Z1", "Reset Z Cnt After Time Z1"},
    {"DBCheckBox21", "PLU Z1", "Reset Z Cnt After PLU Z1"},
    {"DBCheckBox22", "Clerk Z1", "Reset Z Cnt After Clk Z1"},
    {"DBCheckBox23", "Group Z1", "Reset Z Cnt After Grp Z1"},
    {"DBCheckBox24", "Daily Z2", "Reset Z Cnt After Dly Z2"},
    {"DBCheckBox26", "Deactivate Split Pricing", "Deactivate Split Pricing"},
    {"DBCheckBox27", "Allow Direct Multiplication", "Allow Direct Mult"},
    {"DBCheckBox28", "Invt Cnt Prog Add To Curr Lvl", "Invt Count Prog"},
    {"DBCheckBox29", "Level 1", "Disable Level 1"},
    {"DBCheckBox30", "Level 2", "Disable Level 2"},
    {"DBCheckBox31", "Level 3", "Disable Level 3"},
    {"DBCheckBox32", "Level 4", "Disable Level 4"},
    {"DBCheckBox33", "Level 5", "Disable Level 5"},
    {"DBCheckBox34", "Electronic Journal", "Electronic Journal"},
    {"DBCheckBox35", "Prompt When EJ Is Full", "Prompt When EJ Full"},
    {"DBCheckBox36", "Stop Ops When EJ Is Full", "Stop Op When EJ Full"},
    {"DBCheckBox37", "Send Only Neg Entries To EJ", "Send Only Neg To EJ"},
    {"DBCheckBox38", "Send Reset Rep To EJ", "Send Reset Rep To EJ"},
    {"DBCheckBox39", "Direct Mult More Than 1 Dig", "Direct Mult More Than One"},
    {"cbxPrcLvlMgr", "Allow Price Lvl Only In MGR", "Price Level Mgr"},
    {"chkSaleZero", "Allow Sale with Zero Stock", "SaleZero"},
    {"chkSwedishSBTL", "On SubTotal", "SwedishSBTL"},
    {"chkSwedishCash", "On Cash", "SwedishCash"},
    {"chkZStockRpt", "Allow Z Stock Report", "ZStockRpt"},
    {"DBCheckBox40", "PGM Desc. By Code", "PgmDescByCode"},
    {"DBCheckBox41", "Use MCR", "UseMCR"},
    {"DBCheckBox42", "Clerk Interupt", "ClerkInterupt"},
    {"DBCheckBox43", "Tax 1 Shift", "Tax 1 Shift"},
    {"DBCheckBox44", "X Report and Decl. to EJ", "XRptAndDeclToEJ"},
    {"DBCheckBox45", "Disable Not Found PLU", "DisableNotFndPLU"},
    {"cbxMandM", "Mix and Match is Taxable", "MMTaxable"},
    {"cbxDatatranConnServer", "Datatran Connect to Server", "DtrnConnServ"},
};

// The boxes that stand under a heading: from the box First on, Boxes of them.
struct TGroup {
    // First must match a Name in boxes exactly; otherwise the heading is never made and its boxes
    // stand alone.
    const char *First, *Name, *Heading;
    // Counts First itself: 6 from DBCheckBox19 runs to DBCheckBox24. Adding or removing a box
    // inside a group means changing this number too, and a run past the end of boxes would read
    // outside the array.
    size_t Boxes;
};

const TGroup groups[] = {
    {"DBCheckBox19", "lblResetZ", "Reset Z Counter After:", 6},
    {"DBCheckBox29", "lblDisableLevel", "Disable Price Level Key", 5},
    {"chkSwedishSBTL", "lblSwedish", "Swedish Rounding", 2},
};

// Compares the text, not the pointers. The result points into the static table, so it needs no
// release; nullptr means the box starts no group.
const TGroup *groupAt(std::string_view First)
{
    for (const TGroup &g : groups)
        if (First == g.First)
            return &g;
    return nullptr;
}

// Two columns of check boxes beside the edits and lists.
constexpr int kCheckRows = 29;

struct TSysEdit {
    const char *Name, *Label, *Column;
};

const TSysEdit sysEdits[] = {
    {"DBEdit1", "Clerk Assigned To Clerk Key", "Clerk Assig On Clk Key"},
    {"DBEdit2", "Seconds To Allow Drawer Open", "Seconds Open Drawer"},
    {"DBEdit4", "Global Entry Limit", "Global Entry Limit"},
    {"DBEdit3", "Screen Saver (1 - 99 min.)", "ScreenSaver"},
};

struct TList {
    const char *Name, *Label, *Column;
    // The position of an item is the value stored for it, as with 1 for "DMY", except in the bar
    // code list, which has codes of its own.
    std::vector<std::string> Items;
    // Marks a list that shows and is stored only where datatran() is true.
    bool Datatran = false;
};

// These two stand before lists because its entries copy them while it is initialized, and objects
// in one source file are initialized from top to bottom.
const std::vector<std::string> modes = {"Pop Up After Item", "Pop Up After Sale", "Stay Down"};
const std::vector<std::string> rounding = {"Round Up At 0.5", "Round Up", "Round Down"};
// One code for each item of cbxBarCodeType, in the same order: the third item, "3", stands for 3,
// not for its index 2. Change both together.
const int barCodes[] = {0, 1, 3, 4, 7};

const TList lists[] = {
    {"cbxClerkEntry", "Clerk Entry", "Clerk Entry", {"Push", "Code"}},
    {"cbxDecimalPlace", "Decimal Places", "Decimal Place", {"0", "1", "2", "3"}},
    {"cbxDateFormat", "Date Format", "Date Format", {"MDY", "DMY", "YMD"}},
    {"cbxModifier", "Modifier", "Modifier", modes},
    {"cbxTaxCalc", "% And Tax Calculation", "Pcnt And Tax Cal", rounding},
    {"cbxSplitCalc", "Split Price Calcuation", "Split Price Calc", rounding},
    {"cbxPriceLevel", "Price Level", "Price Level", modes},
    {"cbxTendValid", "Tender Validation", "Tender Validation", {"Amount Of Sale", "Amount Tendered"}},
    {"cbxBarCodeType", "Embeded Price Bar Code Type", "Embeded price CODE", {"0", "1", "3", "4", "7"}},
    {"cbxTrackNo", "Use Track Number", "TrackNo", {"Use Track 1 & 2", "Use Track 2 & 3"}},
    {"cbxMCR", "MCR USE Digit", "MCRDigit", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {"cbxEFTDraft", "EFT Draft is", "EFTDraft", {"Fine Dining", "Datatran"}, true},
    {"cbxMSRConnected", "MSR Connected", "MSRConnect", {"Datatran", "PDC", "Register"}, true},
};

constexpr int kMaxEntryLimit = 14;
constexpr const char *kDatatranFirmware = "3.4";

// Text that is no number counts as 0, so an empty edit is never above a limit.
int typedCount(const QWidget *Edit)
{
    int value = 0;
    return plat::TryStrToInt(ui::textOf(Edit), value) ? value : 0;
}

} // namespace

TfrmEcrPrgSam600Sys::TfrmEcrPrgSam600Sys(QWidget *AOwner) : TfrmEcrPrgSam600Sys(AOwner, "frmEcrPrgSam600Sys", false) {}

TfrmEcrPrgSam600Sys::TfrmEcrPrgSam600Sys(QWidget *AOwner, const char *Name, bool MixMatchBox)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 820, 640)
{
    setCaption("System Options");
    // The options are taller than a screen leaves a window: they scroll.
    ScrollClientArea(TClientScroll::Down);
    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    int row = 0;
    for (const TSysEdit &e : sysEdits) {
        auto *edit = new ui::DBEdit(area, e.Name, nullptr, e.Column);
        // Two digits still let 15 to 99 through, which is why the entry limit needs its own check
        // in Validate.
        edit->setMaxLength(2);
        grid->addWidget(ui::newLabel(area, (std::string("lbl") + e.Name).c_str(), e.Label, edit), row, 0);
        grid->addWidget(edit, row++, 1);
        // The drawer seconds have no limit to check. Leaving any of the other three runs the whole
        // of Validate, whichever edit was left.
        if (std::string(e.Name) != "DBEdit2")
            ui::onExit(edit, [this] { Validate(); });
    }
    for (const TList &l : lists) {
        QComboBox *box = ui::newComboBox(area, l.Name, l.Items);
        QLabel *label = ui::newLabelFor(area, box, l.Label);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
        // The span only refers to barCodes, which is static and so outlives the form. An empty
        // span means the list has no separate codes.
        const TOptionList list{box, l.Column, std::string(l.Name) == "cbxBarCodeType" ? std::span<const int>(barCodes)
                                                                                         : std::span<const int>()};
        (l.Datatran ? FDatatranLists : FLists).push_back(list);
        // The label is kept along with its list so that both are hidden together.
        if (l.Datatran)
            FDatatranControls.insert(FDatatranControls.end(), {box, label});
    }
    ui::CheckColumns columns(*grid, kCheckRows, 2);
    // The index moves only in the inner loop, by one box or by a whole group. At DBCheckBox19 the
    // inner loop makes six boxes, and the next pass starts at DBCheckBox26, the entry after
    // DBCheckBox24.
    for (size_t i = 0; i < std::size(boxes);) {
        const TGroup *group = groupAt(boxes[i].Name);
        std::vector<QWidget *> made;
        for (const size_t end = i + (group ? group->Boxes : 1); i < end; ++i) {
            made.push_back(new ui::DBCheckBox(area, boxes[i].Name, boxes[i].Caption, nullptr, boxes[i].Column));
            // This box goes by two rules: the one for every box in the table, and the datatran one
            // that FormActivate applies afterwards.
            if (std::string(boxes[i].Name) == "cbxDatatranConnServer")
                FDatatranControls.push_back(made.back());
        }
        if (group)
            columns.addGroup(area, group->Name, group->Heading, made);
        else
            columns.add(made.front());
    }
    if (MixMatchBox)
        columns.add(new ui::DBCheckBox(area, "DBCheckBox25", "M & M is Taxable", nullptr, "MMTaxable"));
}

// False as well when no program is bound or its owner is not a tEcr, so the datatran controls stay
// hidden and unstored in that case.
bool TfrmEcrPrgSam600Sys::datatran() const
{
    tEcr *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    return model && model->RomName() == kDatatranFirmware;
}

void TfrmEcrPrgSam600Sys::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // Counted afresh on each activation, or a second one would add to the first. Without a clerk
    // program the count stays 0, and a changed clerk number above 0 is then set back to 0.
    FClerks = 0;
    tEcr *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    if (tEcrPrg *clerks = model ? model->FindPrg("tEcrPrgSam600Clrk") : nullptr) {
        db::Table &t = clerks->OpenPrgTable();
        for (t.First(); !t.Eof(); t.Next())
            ++FClerks;
        t.Close();
    }
    // A box whose column the firmware's table lacks, or its record does not
    // carry, stays hidden.
    for (const TBox &b : boxes) {
        const db::Field *column = tblToUse->FindField(b.Column);
        findChild<QWidget *>(b.Name)->setVisible(column && column->Visible);
    }
    // Drops what an earlier activation noted, before the lists are shown again from the current
    // row.
    FLoaded.clear();
    for (const TOptionList &l : FLists)
        ShowOptionList(*tblToUse, l, FLoaded);
    // Must follow the loop over boxes, since its answer for the connect box replaces the one given
    // there. Only the check box is tested for its column; the lists and labels depend on the
    // firmware alone.
    for (QWidget *w : FDatatranControls)
        w->setVisible(datatran() && (!qobject_cast<QCheckBox *>(w) || tblToUse->FindField("DtrnConnServ")));
    if (datatran())
        for (const TOptionList &l : FDatatranLists)
            ShowOptionList(*tblToUse, l, FLoaded);
}

void TfrmEcrPrgSam600Sys::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        // The row has to be in edit state before the lists write their fields.
        EditRow(*tblToUse);
        for (const TOptionList &l : FLists)
            StoreOptionList(*tblToUse, l, FLoaded);
        // On other firmware the hidden datatran lists were not loaded, so they are not written
        // either and their columns keep what they hold.
        if (datatran())
            for (const TOptionList &l : FDatatranLists)
                StoreOptionList(*tblToUse, l, FLoaded);
    }
    // Runs last, so that the list values are already in the row, and runs even when there is no
    // open table.
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

// Reports one failure a call, the entry limit first: with both edits out of range, the clerk
// number is looked at only on a later call.
void TfrmEcrPrgSam600Sys::Validate()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    // Sets the edit and the field together, so that the screen and the row agree. With five clerks
    // set up, a typed 6 becomes 5 in both.
    const auto correct = [this](const char *Name, const char *Column, int Value) {
        EditRow(*tblToUse);
        ui::setTextOf(findChild<QWidget *>(Name), std::to_string(Value));
        tblToUse->FieldByName(Column).SetAsInteger(Value);
    };
    // Values the clerk left as they were stored are not held to the limits.
    const auto *entryLimit = findChild<ui::DBEdit *>("DBEdit4");
    const auto *clerkAssigned = findChild<ui::DBEdit *>("DBEdit1");
    // The limit itself is allowed: 14 passes and 15 is cut to 14.
    if (entryLimit->Changed() && typedCount(entryLimit) > kMaxEntryLimit) {
        plat::dialogs().ShowMessage("Max Value is 14");
        correct("DBEdit4", "Global Entry Limit", kMaxEntryLimit);
    } else if (clerkAssigned->Changed() && typedCount(clerkAssigned) > FClerks) {
        plat::dialogs().ShowMessage("Max Clerks set up is " + std::to_string(FClerks));
        correct("DBEdit1", "Clerk Assig On Clk Key", FClerks);
    }
}

TfrmEcrPrgSam600Sys23::TfrmEcrPrgSam600Sys23(QWidget *AOwner) : TfrmEcrPrgSam600Sys(AOwner, "frmEcrPrgSam600Sys23", true)
{
}
