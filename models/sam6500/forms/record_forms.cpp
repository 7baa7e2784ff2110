/*
 * Supplies the forms on which a clerk edits the register's records, from groups and cashiers to
 * NLU keys and a time schedule. Plain records are described by control lists that a common
 * declared form shows; records with checks or switching columns have form classes of their own.
 * RegisterSam6500RecordForms ties both kinds to class names, so it has to run before a form is
 * asked for by name. The Validate handlers share one order: leave when the table is closed, bring
 * pending entries into the row, test the fields, then put the row into edit before writing a
 * correction.
 */
#include "models/sam6500/forms/record_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/forms/form_classes.h"
#include "models/sam6500/forms/declared_controls.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

using K = TDtlControl;

// The highest device number the group form accepts from a clerk; 16 itself passes.
constexpr int kMaxDevice = 16;
constexpr int kLinkGroups = 20;
constexpr int kModes = 25;
// Also the list row at which the macro entries begin in the time schedule, as its rows count from
// 0.
constexpr int kStrings = 48;
constexpr int kMacros = 40;
constexpr int kNluKeys = 130;
// Three columns of 15 rows; the NLU form lays its grid out by 15, so the two numbers belong
// together.
constexpr int kNluPerPage = 45;

// Pads to two digits as the numbered columns are spelled: 7 gives "07", 12 gives "12".
std::string twoDigits(int N)
{
    return (N < 10 ? "0" : "") + std::to_string(N);
}

// Built on the first call and kept for the life of the program. macro() holds pointers into these
// strings, so the vector must not change once it is built.
const std::vector<std::string> &macroNames()
{
    static const std::vector<std::string> names = [] {
        // One entry stands for a run of Count names numbered from First; a First of 0 leaves the
        // number off. {"Currency", 2, 1} gives "Currency1" and "Currency2", while {"Undefined", 2,
        // 0} gives the same word twice, so a name does not always tell its position.
        struct TRun {
            const char *Name;
            int Count, First;
        };
        // The order here is the order of the choices in every macro step; an entry put in the
        // middle moves the positions of the names after it.
        const TRun runs[] = {
            {"% Key", 10, 1}, {"Add Check", 1, 0}, {"Cancel", 1, 0}, {"Cash", 1, 0}, {"Cashier", 1, 0},
            {"Charge", 8, 1}, {"Check", 1, 0}, {"Check Cashing", 1, 0}, {"Check Number", 1, 0}, {"Clear", 1, 0},
            {"Currency", 2, 1}, {"Decimal Point", 1, 0}, {"Drivethru", 1, 0}, {"Eat-In", 1, 0},
            {"Error Correct", 1, 0}, {"Exempt", 1, 0}, {"Food Stamp", 1, 0}, {"Food Stamp Shift", 1, 0},
            {"Food Stamp Subtotal", 1, 0}, {"Guest Number", 1, 0}, {"Inactive", 1, 0}, {"Macro", 39, 1},
            {"Modifier", 5, 1}, {"NLU", 130, 1}, {"No Sale", 1, 0}, {"Not Used", 1, 0}, {"Numeric0", 1, 0},
            {"Numeric00", 1, 0}, {"Numeric000", 1, 0}, {"Numeric", 9, 1}, {"P/Bal", 1, 0}, {"Paid Out", 1, 0},
            {"PLU Number", 1, 0}, {"Price Inquiry", 1, 0}, {"Print", 1, 0}, {"Print Check", 1, 0},
            {"Promotion", 1, 0}, {"Received Acct", 1, 0}, {"Return", 1, 0}, {"Scale", 1, 0}, {"Service", 1, 0},
            {"Size", 5, 1}, {"Subtotal", 1, 0}, {"Table Number", 1, 0}, {"Take Out", 1, 0}, {"Tax", 1, 0},
            {"Time IN/OUT", 1, 0}, {"Tip", 1, 0}, {"Undefined", 2, 0}, {"Valid", 1, 0}, {"Void", 1, 0},
            {"Waste", 1, 0}, {"X/Time", 1, 0},
        };
        std::vector<std::string> out;
        for (const TRun &r : runs)
            for (int i = 0; i < r.Count; ++i)
                out.push_back(r.First ? r.Name + std::to_string(r.First + i) : r.Name);
        return out;
    }();
    return names;
}

TDeclaredControls ageVerif()
{
    TDeclaredControls c;
    c.add({"dbeNumber", "Number", K::Display, "Number", 0}).add({"dbeAge", "Age", K::Edit, "Age", 1});
    return c;
}

// The memory figures as twelve display fields, one to a row, with nothing to type into.
TDeclaredControls memory()
{
    TDeclaredControls c;
    // Each pair is the label first and the column second; the two differ in places, as in "Z3
    // Used" for the column "Z3 Allocated".
    const std::pair<const char *, const char *> shown[] = {
        {"Cashiers Reserved", "Cashiers Reserved"}, {"Cashiers Assigned", "Cashiers Assigned"},
        {"PLU Reserved", "PLUs Reserved"},          {"PLU Assigned", "PLUs Assigned"},
        {"Check Reserved", "Checks Reserved"},      {"Check Assigned", "Checks Assigned"},
        {"Memory Size", "Memory Size"},             {"Z3 Used", "Z3 Allocated"},
        {"Cashier Groups", "Group By Cashier"},     {"Date", "Date"},
        {"Version", "Version"},                     {"48 Time Periods", "48 Time Periods"}};
    int row = 0;
    // The control names count from 1 and the rows from 0, so "dbe1" sits in row 0. The name is
    // made before row++ moves on.
    for (const auto &[label, column] : shown) {
        const std::string name = "dbe" + std::to_string(row + 1);
        c.add({c.keep(name), column, K::Display, label, row++});
    }
    return c;
}

// Serves two forms: Later adds the age verification link and passes 0 instead of 2 as the last
// value of the number entries.
TDeclaredControls group(bool Later)
{
    TDeclaredControls c;
    c.add({"dbeNumber", "Number", K::Edit, "Number", 0})
        .add({"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1})
        .add({"dbeKVNum", "KVNum", K::Edit, "Kitchen Video Number", 2, 0, Later ? 0 : 2})
        .add({"chkKV", "KV", K::Check, "Kitchen Video Item", 3})
        .add({"chkKP", "KP", K::Check, "Kitchen Printer Item", 4})
        .add({"chkNONAddToGrpTtl", "NONAddToGrpTtl", K::Check, "Do Not Add To Group Total", 5});
    // Printer devices fill column 1 and video devices column 2, rows 0 to 6. The names are built
    // at run time and so go through keep, unlike the literals above.
    for (int n = 1; n <= 7; ++n) {
        c.add({c.keep("dbeKPDevice" + std::to_string(n)), c.keep("KPDevice" + std::to_string(n)), K::Edit,
               c.keep("Kitchen Printer Device " + std::to_string(n) + " Reg #"), n - 1, 1, Later ? 0 : 2});
        c.add({c.keep("dbeKVDevice" + std::to_string(n)), c.keep("KVDevice" + std::to_string(n)), K::Edit,
               c.keep("Kitchen Video Device " + std::to_string(n) + " Reg #"), n - 1, 2, Later ? 0 : 2});
    }
    if (Later)
        c.add({"dbeAgeVerif", "AgeVerif", K::Edit, "Age Verification Link", 6});
    return c;
}

TDeclaredControls cashier()
{
    TDeclaredControls c;
    c.add({"dbeNumber", "Number", K::Edit, "Cashier Number", 0, 0, 2})
        .add({"dbeName", "Description", K::Edit, "Name", 1, 0, 12})
        .add({"dbeSecretCode", "Secret Code", K::Edit, "Secret Code", 2, 0, 10})
        .add({"dbeDrawer", "Drawer Num", K::Edit, "Drawer", 3, 0, 1})
        .add({"dbeLaborGroup", "Labor Group", K::Edit, "Labor Group", 4, 0, 2});
    // Ten link groups to a column: 1 to 10 stand in column 1, 11 to 20 in column 2, so group 13 is
    // at row 2 of column 2. The control name has the plain number, the database column the padded
    // one: "dbeLinkGroup3" shows "Link Group03".
    for (int n = 1; n <= kLinkGroups; ++n)
        c.add({c.keep("dbeLinkGroup" + std::to_string(n)), c.keep("Link Group" + twoDigits(n)), K::Edit,
               c.keep("Link Group " + std::to_string(n)), (n - 1) % 10, 1 + (n - 1) / 10, 2});
    return c;
}

// Meant to run once, as it does for the static in RegisterSam6500RecordForms: items is static and
// appended to, so a second call would list every key name twice.
TDeclaredControls macro()
{
    TDeclaredControls c;
    c.add({"dbeMacroNum", "Macro_Num", K::Edit, "Macro Number", 0, 0, 2});
    static std::vector<const char *> items;
    for (const std::string &name : macroNames())
        items.push_back(name.c_str());
    // The fifty steps in three columns, so the form fits the screen.
    constexpr int kStepRows = 17;
    // Row 0 belongs to the macro number, so the steps start at row 1. Step 17 ends the first
    // column at row 17, step 18 opens the second at row 1, and step 50 lands in the third at row
    // 16.
    for (int n = 1; n <= 50; ++n) {
        TDtlControl step{c.keep("dbcFctnKey" + twoDigits(n)), c.keep("FctnKey_" + twoDigits(n)), K::Choice,
                         c.keep("Function Code " + std::to_string(n)), 1 + (n - 1) % kStepRows, (n - 1) / kStepRows};
        step.Values = items;
        c.add(step);
    }
    return c;
}

// Tells whether there is an open table to work on, not whether anything was changed; the handlers
// ask it before they touch a field.
bool edited(db::Table *T)
{
    return T && T->Active();
}

// Edit is called from browse alone, so a row already being edited or inserted keeps its state and
// its pending values.
void editRecordRow(db::Table &T)
{
    if (T.State() == db::dsBrowse)
        T.Edit();
}

} // namespace

const std::vector<std::string> &MacroKeyNames()
{
    return macroNames();
}

// The base constructor needs the controls before this form has members of its own, so they live in
// a static inside the lambda, built when the first such form opens and shared by later ones.
TfrmEcrPrgSam6500Group::TfrmEcrPrgSam6500Group(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam6500Group", [] {
          static const TDeclaredControls c = group(false);
          return c.controls();
      }(), 720, 420)
{
    setCaption("Group");
    // The fourteen device edits share one handler, which goes through the whole row rather than
    // the edit just left. The names must match those made in group().
    for (const char *prefix : {"dbeKPDevice", "dbeKVDevice"})
        for (int n = 1; n <= 7; ++n)
            ui::onExit(findChild<QWidget *>(QString::fromStdString(prefix + std::to_string(n))), [this] { Validate(); });
}

// Looks at printer devices 1 to 7, then video devices 1 to 7, and stops at the first one it
// corrects. A typed 20 becomes 16 after the message; a second device above the limit is met on the
// next exit.
void TfrmEcrPrgSam6500Group::Validate()
{
    if (!edited(tblToUse))
        return;
    // Entries still held by the controls have to reach the row first, or the test below would read
    // the old values.
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    for (const char *prefix : {"KPDevice", "KVDevice"})
        for (int n = 1; n <= 7; ++n) {
            db::Field &f = tblToUse->FieldByName(prefix + std::to_string(n));
            // A device stored beyond the limit that the clerk left as it was stays.
            if (f.IsChanged() && f.AsInteger() > kMaxDevice) {
                plat::dialogs().ShowMessage("Max Value is 16");
                editRecordRow(*tblToUse);
                f.SetAsInteger(kMaxDevice);
                return;
            }
        }
}

TfrmEcrPrgSam6500Cshr::TfrmEcrPrgSam6500Cshr(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam6500Cshr", [] {
          static const TDeclaredControls c = cashier();
          return c.controls();
      }(), 640, 420)
{
    setCaption("Cashiers");
    chkEnabled = ui::newCheckBox(ClientArea(), "chkEnabled", "Enabled");
    // Row 5 is the first one free under the five cashier fields. The cast is unchecked and relies
    // on the base class having given the client area a grid layout.
    static_cast<QGridLayout *>(ClientArea()->layout())->addWidget(chkEnabled, 5, 0, 1, 2);
    // Starts at 2 because group 1 has no group before it that could have been skipped.
    for (int n = 2; n <= kLinkGroups; ++n) {
        QWidget *group = linkGroup(n);
        ui::onEnter(group, [this, group] {
            // The link group a refusal put the focus back on is entered to be
            // corrected, not walked again.
            const bool refused = FRefusedAt == group;
            FRefusedAt = nullptr;
            if (!refused)
                Click();
        });
    }
    ui::onExit(findChild<QWidget *>("dbeDrawer"), [this] { Validate(); });
}

QWidget *TfrmEcrPrgSam6500Cshr::linkGroup(int N) const
{
    return findChild<QWidget *>(QString::fromStdString("dbeLinkGroup" + std::to_string(N)));
}

// Returns true when there is nothing to object to, a closed table included, so that OK can go on
// to the base class.
bool TfrmEcrPrgSam6500Cshr::Click()
{
    if (!edited(tblToUse))
        return true;
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    // Links stored out of order that the clerk left as they were stay.
    bool above = false, changed = false;
    // One changed link is enough to have the whole chain tested, the stored links with it.
    for (int n = 1; n <= kLinkGroups; ++n)
        changed = changed || tblToUse->FieldByName("Link Group" + twoDigits(n)).IsChanged();
    if (!changed)
        return true;
    // Walks down from group 20, where above is still false, so empty groups at the end are no gap.
    // With 1, 2 and 4 filled and 3 at 0, group 4 sets above and group 3 is refused. A gap is found
    // only under a filled group, so n + 1 is never more than 20.
    for (int n = kLinkGroups; n >= 1; --n) {
        const bool set = tblToUse->FieldByName("Link Group" + twoDigits(n)).AsInteger() != 0;
        if (above && !set) {
            plat::dialogs().ShowMessage("You must enter Group Links in order");
            // The clerk goes back to the group that leaves the gap below it.
            QWidget *gapAbove = linkGroup(n + 1);
            // The mark is for the enter event that setFocus is about to cause. When the clerk is
            // already in that edit no such event comes, and a mark left behind would make a later
            // entry skip its check.
            if (ui::entryInHand(this) != gapAbove)
                FRefusedAt = gapAbove;
            gapAbove->setFocus();
            return false;
        }
        above = set;
    }
    return true;
}

// The box is not bound to a column, so it is filled here by hand with the inverse of "Disabled".
void TfrmEcrPrgSam6500Cshr::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    if (!edited(tblToUse))
        return;
    chkEnabled->setChecked(!tblToUse->FieldByName("Disabled").AsBoolean());
    // Its state is noted after setChecked, so that btnOKClick compares with what the row gave and
    // not with the box as it stood before.
    FLoaded.clear();
    FLoaded.loaded(chkEnabled);
}

// A gap in the link groups ends the click before the base class hears of it. Otherwise the box is
// written to the row first, so the base handler finds the change in place.
void TfrmEcrPrgSam6500Cshr::btnOKClick(QObject *Sender)
{
    if (!Click())
        return;
    // "Disabled" (an empty one too) stays as stored unless the user ticks or clears the box.
    if (edited(tblToUse) && FLoaded.changed(chkEnabled)) {
        editRecordRow(*tblToUse);
        tblToUse->FieldByName("Disabled").SetAsBoolean(!chkEnabled->isChecked());
    }
    TFrmEcrPrgMntDtlDecl::btnOKClick(Sender);
}

// Drawers 0 to 3 pass; a typed 5 brings the message and is replaced by 0.
void TfrmEcrPrgSam6500Cshr::Validate()
{
    if (!edited(tblToUse))
        return;
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    db::Field &drawer = tblToUse->FieldByName("Drawer Num");
    if (!drawer.IsChanged() || (drawer.AsInteger() >= 0 && drawer.AsInteger() <= 3))
        return;
    plat::dialogs().ShowMessage("Valid Values are 0-3");
    editRecordRow(*tblToUse);
    drawer.SetAsInteger(0);
}

TfrmEcrPrgSam6500StrRpt::TfrmEcrPrgSam6500StrRpt(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam6500StrRpt", 420, 460)
{
    setCaption("String Reports");
    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    auto *number = new ui::DBEdit(area, "dbeReportNumber", nullptr, "Report Number");
    number->setReadOnly(true);
    grid->addWidget(ui::newLabel(area, "lblReportNumber", "String Report #", number), 0, 0);
    grid->addWidget(number, 0, 1);
    grid->addWidget(new ui::DBCheckBox(area, "chkIRC", "Master Register Only", nullptr, "IRC"), 1, 0, 1, 2);
    lbxModeNum = new QListWidget(area);
    lbxModeNum->setObjectName("lbxModeNum");
    for (int n = 1; n <= kModes; ++n)
        lbxModeNum->addItem(QString::number(n));
    QGroupBox *modes = ui::newGroupBox(area, "grpModeNum", "Mode Number");
    (new QHBoxLayout(modes))->addWidget(lbxModeNum);
    grid->addWidget(modes, 2, 0, 3, 1);
    // The mode and report controls start on the columns of mode 1; a click in the list moves both
    // to another mode's columns.
    cbxMode = new ui::DBComboBox(area, "cbxMode", {"Actual", "X", "Z"}, false, nullptr, "Mode 01");
    grid->addWidget(ui::newLabel(area, "lblMode", "Mode", cbxMode), 2, 1);
    grid->addWidget(cbxMode, 2, 2);
    edtReport = new ui::DBEdit(area, "edtReport", nullptr, "Report Number 01");
    // Four characters hold the limit of 1000 but also 9999 or -999, so Validate still has to test
    // the range.
    edtReport->setMaxLength(4);
    grid->addWidget(ui::newLabel(area, "lblReport", "Report", edtReport), 3, 1);
    grid->addWidget(edtReport, 3, 2);
    QObject::connect(lbxModeNum, &QListWidget::itemClicked, this, [this] { lbxModeNumClick(); });
    ui::onExit(edtReport, [this] { Validate(); });
}

// Moves the two controls to the columns of the picked mode: row 0 gives "Mode 01" and "Report
// Number 01", row 24 gives "Mode 25".
void TfrmEcrPrgSam6500StrRpt::lbxModeNumClick()
{
    const int i = lbxModeNum->currentRow();
    if (i < 0 || !edited(tblToUse))
        return;
    // Has to come before setDataField, so that what was typed goes to the columns of the mode
    // being left and not to those of the new one.
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    cbxMode->setDataField("Mode " + twoDigits(i + 1));
    edtReport->setDataField("Report Number " + twoDigits(i + 1));
    editRecordRow(*tblToUse);
}

// Takes the column from edtReport itself, since it changes with the picked mode. The list takes
// the focus on the mouse press and reports the click on release, so the old mode's number is
// tested before the controls move.
void TfrmEcrPrgSam6500StrRpt::Validate()
{
    if (!edited(tblToUse))
        return;
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    db::Field &report = tblToUse->FieldByName(edtReport->DataField());
    const std::int32_t value = report.AsInteger();
    // 0 and 1000 are both accepted. A number outside is replaced by 0 on either side; just the
    // message differs.
    if (!report.IsChanged() || (value >= 0 && value <= 1000))
        return;
    plat::dialogs().ShowMessage(value > 1000 ? "Max Amount is 1000" : "Min Amount is 0");
    editRecordRow(*tblToUse);
    report.SetAsInteger(0);
}

TfrmEcrPrgSam6500NLU::TfrmEcrPrgSam6500NLU(QWidget *AOwner) : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam6500NLU", 640, 520)
{
    setCaption("NLU");
    auto *layout = new QHBoxLayout(ClientArea());
    Notebook = new QTabWidget(ClientArea());
    Notebook->setObjectName("Notebook");
    layout->addWidget(Notebook);
    // Gives the pages 1-45, 46-90 and 91-130; min cuts the last one to 40 keys.
    for (int first = 1; first <= kNluKeys; first += kNluPerPage) {
        const int last = std::min(kNluKeys, first + kNluPerPage - 1);
        auto *page = new QWidget(Notebook);
        auto *grid = new QGridLayout(page);
        for (int n = first; n <= last; ++n) {
            // The NLU columns are numbered with three digits: "NluNumber007", "NluNumber046",
            // "NluNumber130".
            const std::string three = (n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n);
            auto *edit = new ui::DBEdit(page, ("edtNlu" + three).c_str(), nullptr, "NluNumber" + three);
            edit->setMaxLength(14);
            // Position within the page, filled downwards, each key taking a label column and an
            // edit column. NLU 62 is at 16 on the second page: row 1, label in column 2, edit in
            // column 3.
            const int at = n - first;
            grid->addWidget(ui::newLabel(page, ("lblNlu" + three).c_str(), "NLU " + std::to_string(n), edit),
                            at % 15, 2 * (at / 15));
            grid->addWidget(edit, at % 15, 2 * (at / 15) + 1);
        }
        Notebook->addTab(page, QString::fromStdString("NLU " + std::to_string(first) + "-" + std::to_string(last)));
    }
}

TfrmEcrPrgSam6500TimSched::TfrmEcrPrgSam6500TimSched(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam6500TimSched", 420, 420)
{
    setCaption("Time Schedule");
    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    lbxList = new QListWidget(area);
    lbxList->setObjectName("lbxList");
    // Strings come first and macros after them; lbxListClick and edtNumExit tell the two apart by
    // the row number alone, so this order must stay.
    for (int n = 1; n <= kStrings; ++n)
        lbxList->addItem(QString::fromStdString("String " + std::to_string(n)));
    for (int n = 1; n <= kMacros; ++n)
        lbxList->addItem(QString::fromStdString("Macro " + std::to_string(n)));
    grid->addWidget(lbxList, 0, 0, 4, 1);
    edtNum = new ui::DBEdit(area, "edtNum", nullptr, "String_Num01");
    grid->addWidget(ui::newLabel(area, "lblNum", "Number", edtNum), 0, 1);
    grid->addWidget(edtNum, 0, 2);
    // Stays hidden: it carries the name of the current time column, which the handlers read
    // through DataField, while the clerk works with the picker.
    edtTime = new ui::DBEdit(area, "edtTime", nullptr, "String_Time01");
    edtTime->setVisible(false);
    edtTime2 = new QTimeEdit(area);
    edtTime2->setObjectName("edtTime2");
    edtTime2->setDisplayFormat("h:mm AP");
    grid->addWidget(ui::newLabel(area, "lblTime", "Time", edtTime2), 1, 1);
    grid->addWidget(edtTime2, 1, 2);
    grid->setRowStretch(3, 1);
    QObject::connect(lbxList, &QListWidget::itemClicked, this, [this] { lbxListClick(); });
    QObject::connect(edtTime2, &QTimeEdit::userTimeChanged, this, [this] { edtTime2Change(); });
    ui::onExit(edtNum, [this] { edtNumExit(); });
}

// Picks the first entry once per form, so a later activation keeps the clerk's place. If the table
// is closed the flag stays false and the next activation tries again.
void TfrmEcrPrgSam6500TimSched::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (FActivated || !edited(tblToUse))
        return;
    lbxList->setCurrentRow(0);
    // Called directly because setCurrentRow does not emit itemClicked.
    lbxListClick();
    FActivated = true;
}

// Binds the number and time controls to the picked entry: row 47 is "String_Num48", row 48 is
// "Macro_Num01".
void TfrmEcrPrgSam6500TimSched::lbxListClick()
{
    const int k = lbxList->currentRow();
    if (k < 0 || !edited(tblToUse))
        return;
    // Comes before the columns are switched, so a number still in the edit goes to the entry it
    // was typed for.
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    const bool string = k < kStrings;
    const std::string n = twoDigits(string ? k + 1 : k - kStrings + 1);
    edtNum->setDataField((string ? "String_Num" : "Macro_Num") + n);
    edtTime->setDataField((string ? "String_Time" : "Macro_Time") + n);
    const db::Field &time = tblToUse->FieldByName(edtTime->DataField());
    // Filling the picker is no choice by the clerk: with its signals blocked edtTime2Change does
    // not run, so looking at an entry neither edits the row nor rewrites its time.
    const QSignalBlocker quiet(edtTime2);
    if (!time.IsNull()) {
        // The whole part of the value is the date and is dropped. 0.75 gives 64800 seconds, shown
        // as 6:00 PM. Rounding keeps a fraction slightly too small from showing a second less, and
        // % 24 turns a value rounded up to a full day into midnight.
        const double fraction = time.AsDateTime() - std::floor(time.AsDateTime());
        const int seconds = int(std::lround(fraction * 86400));
        edtTime2->setTime(QTime(seconds / 3600 % 24, seconds / 60 % 60, seconds % 60));
    }
}

// Writes the picker's time to the current entry's column at once, with the seconds set to 0
// because the picker shows hours and minutes.
void TfrmEcrPrgSam6500TimSched::edtTime2Change()
{
    if (!edited(tblToUse) || edtTime->DataField().empty())
        return;
    editRecordRow(*tblToUse);
    const QTime t = edtTime2->time();
    tblToUse->FieldByName(edtTime->DataField()).SetAsDateTime(plat::EncodeTime(t.hour(), t.minute(), 0, 0));
}

// Text that is no integer is replaced by the stored value; a number out of range stays in the edit
// to be corrected. Both put the focus back.
void TfrmEcrPrgSam6500TimSched::edtNumExit()
{
    std::int32_t number = 0;
    if (!plat::TryStrToInt(edtNum->Text(), number)) {
        plat::dialogs().ShowMessage("A valid number must be entered.");
        // The text is no value for the column: the edit shows the stored one again.
        if (edited(tblToUse))
            edtNum->setText(QString::fromStdString(tblToUse->FieldByName(edtNum->DataField()).AsString()));
        edtNum->setFocus();
        return;
    }
    // With no row picked currentRow is -1 and counts as a string, which fits the "String_Num01"
    // the edit is first bound to. Strings take 1 or 2, macros 1 to 5.
    const bool string = lbxList->currentRow() < kStrings;
    if (string && number != 1 && number != 2) {
        plat::dialogs().ShowMessage("The value for this field must be 1 or 2");
        edtNum->setFocus();
    } else if (!string && (number < 1 || number > 5)) {
        plat::dialogs().ShowMessage("The value for this field must be between 1 and 5");
        edtNum->setFocus();
    }
}

// Forms with a class of their own are registered by type, the others by a function that builds the
// common declared form from a control list and sets its caption.
void RegisterSam6500RecordForms()
{
    // These are static because the functions below run later, whenever a form is opened, and use
    // them without a capture.
    static const TDeclaredControls age = ageVerif();
    static const TDeclaredControls mem = memory();
    static const TDeclaredControls group237 = group(true);
    static const TDeclaredControls macroSteps = macro();
    RegisterPrgForm<TfrmEcrPrgSam6500Group>("TfrmEcrPrgSam6500Group");
    // Built from the longer group list on the plain declared form, so the handlers of
    // TfrmEcrPrgSam6500Group, its device limit among them, do not apply here.
    RegisterPrgFormClass("TfrmEcrPrgSam6500Group237", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        auto *form = new TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam6500Group237", group237.controls(), 720, 420);
        form->setCaption("Group");
        return form;
    });
    RegisterPrgForm<TfrmEcrPrgSam6500Cshr>("TfrmEcrPrgSam6500Cshr");
    RegisterPrgFormClass("TfmEcrPrgSam6500AgeVerif", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        auto *form = new TFrmEcrPrgMntDtlDecl(AOwner, "fmEcrPrgSam6500AgeVerif", age.controls());
        form->setCaption("Age Verification");
        return form;
    });
    RegisterPrgFormClass("TfrmEcrPrgSam6500Mem", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        auto *form = new TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam6500Mem", mem.controls());
        form->setCaption("Memory Allocation");
        return form;
    });
    RegisterPrgFormClass("TFrmEcrPrgSam6500Macro", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        auto *form = new TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam6500Macro", macroSteps.controls(), 760, 640);
        // The steps are taller than a screen leaves a window: they scroll.
        form->ScrollClientArea(TFrmEcrPrgMntCtrl::TClientScroll::Down);
        form->setCaption("Macro");
        return form;
    });
    RegisterPrgForm<TfrmEcrPrgSam6500StrRpt>("TfrmEcrPrgSam6500StrRpt");
    RegisterPrgForm<TfrmEcrPrgSam6500NLU>("TfrmEcrPrgSam6500NLU");
    RegisterPrgForm<TfrmEcrPrgSam6500TimSched>("TfrmEcrPrgSam6500TimSched");
}
