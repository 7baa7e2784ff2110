/*
 * Supplies the SAM650 forms for clerks, groups, stock and broadcast registers as thin layers over
 * the framework's form bases. The three detail forms hand a static control table to the base
 * constructor and some of them later find the widgets by name, so the names in the tables and in
 * the findChild calls must agree. Range checks read an edit's text when an edit is left and write
 * a corrected value to both the edit and its column; the stock form tests its total again on OK.
 * The grid forms instead hook the table's insert events once the base FormActivate has run.
 */
#include "models/sam650/forms/detail_forms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <string>

#include "framework/component.h"
#include "framework/ecr_prg.h"
#include "framework/forms/sibling_table.h"
#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/events.h"

namespace {

using K = TDtlControl;

const char *const drawers[] = {"0", "1", "2"};

const TDtlControl clerkControls[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0},
    {"dbeDescriptor", "Description", K::Edit, "Descriptor", 1, 0, 12},
    {"dbeCode", "Code", K::Number, "Code", 2, 0, 9},
    {"cbxDrawerAssign", "Drawer Assign", K::Choice, "Drawer Assign", 3, 0, 0, "", 0, 0, 0, drawers},
};

// The group form looks up dbeKVGroupNum, dbeKVColor and dbeAgeVerification by these names, in its
// constructor and in Validate, so a rename here has to be made there too. A table passed to the
// protected constructor must hold the same three.
const TDtlControl groupControls[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0},
    {"dbeDescription", "Description", K::Edit, "Description", 1, 0, 12},
    {"dbeKVGroupNum", "KV Group Num", K::Number, "KV Group # (0-8)", 2, 0, 1},
    {"dbeKVColor", "KV Color", K::Number, "KV Color (0-8)", 3, 0, 1},
    {"dbeAgeVerification", "Age Verification", K::Number, "Age Verification (0-5)", 4, 0, 1},
    {"chkAddToGroupTTL", "Add To Group TTL", K::Check, "Add To Group Total", 0, 1},
    {"chkSendToKP", "Send To KP", K::Check, "Send To KP", 1, 1},
    {"chkKPPort1", "KP Port 1", K::Check, "KP Port #1", 2, 1},
    {"chkKPPort2", "KP Port 2", K::Check, "KP Port #2", 3, 1},
    {"chkKPPortNumRcpt", "KP Port Num Rcpt", K::Check, "KP Port # Receipt", 4, 1},
    {"chkPrintRedOnKP", "Print Red On KP", K::Check, "Print Red On KP", 5, 1},
    {"chkSendToKV", "Send To KV", K::Check, "Send To KV", 6, 1},
};

// The stock form finds DBEdit2 (the code) and DBEdit3 (the total) by name to hook its look-up and
// its limit.
const TDtlControl stockControls[] = {
    {"DBEdit1", "Number", K::Number, "Number", 0, 0, 9},
    {"DBEdit2", "Code", K::Number, "Code", 1, 0, 14},
    {"DBEdit3", "Total", K::Number, "Total", 2, 0, 7},
};

constexpr int kMaxGroups = 99;
constexpr int kMaxKv = 8;
constexpr int kMaxAge = 5;
constexpr double kMaxStock = 9999.99;
constexpr double kStockLimit = 10000;

// The value typed into a number edit; a blank edit or no number is checked as 0.
double typed(const ui::DBEdit *Edit)
{
    // Since 0 lies inside each range checked here, a blank or unreadable entry raises no range
    // message and is not corrected.
    double value = 0;
    return plat::TryStrToFloat(Edit->Text(), value) ? value : 0;
}

// Puts Value into the edit and its column after a range message.
void correct(db::Table &Table, ui::DBEdit *Edit, const std::string &Value)
{
    // Only a browsing table has to be switched to editing before its column is written; an edit or
    // insert already under way goes on as it is.
    if (Table.State() == db::dsBrowse)
        Table.Edit();
    // Text and column are set one after the other, so that what is shown and what is stored agree
    // at once.
    Edit->setText(QString::fromStdString(Value));
    Table.FieldByName(Edit->DataField()).SetAsString(Value);
}

} // namespace

TfrmEcrPrgSam650ClrkGrd::TfrmEcrPrgSam650ClrkGrd(QWidget *AOwner) : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam650ClrkGrd") {}

void TfrmEcrPrgSam650ClrkGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    using ui::navButton;
    DBNavigator1->setVisibleButtons(navButton(ui::nbFirst) | navButton(ui::nbPrior) | navButton(ui::nbNext) |
                                    navButton(ui::nbLast) | navButton(ui::nbEdit) | navButton(ui::nbPost) |
                                    navButton(ui::nbCancel) | navButton(ui::nbRefresh));
    DBGrid1->setColumnReadOnly(0, true);
    // The hook runs when the new row already exists but is not yet posted, so Cancel can still
    // discard it before the cursor moves.
    if (tblToUse)
        tblToUse->AfterInsert = [](db::DataSet &DataSet) {
            DataSet.Cancel();
            DataSet.First();
        };
}

TfrmEcrPrgSam650GrpGrd::TfrmEcrPrgSam650GrpGrd(QWidget *AOwner) : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam650GrpGrd") {}

void TfrmEcrPrgSam650GrpGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    // Throwing before the insert keeps it from starting: at 98 rows one more is let through, at 99
    // the exception stops it.
    if (tblToUse)
        tblToUse->BeforeInsert = [](db::DataSet &DataSet) {
            if (DataSet.RecordCount() >= kMaxGroups)
                throw plat::Exception("Groups are limited to 99.  Unable to add Group.");
        };
}

void TfrmEcrPrgSam650GrpGrd::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntGrd::tblToUseNewRecord(DataSet);
    // With RecordCount at 12 the new group gets number 13. That is the next free number as long as
    // the groups are numbered from 1 without gaps. It is set after the base call, so it replaces a
    // number the base may have put there.
    DataSet.FieldByName("Number").SetAsInteger(DataSet.RecordCount() + 1);
}

TfrmEcrPrgSam650Clerk::TfrmEcrPrgSam650Clerk(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam650Clerk", clerkControls)
{
    setCaption("Clerk");
}

TfrmEcrPrgSam650Grp::TfrmEcrPrgSam650Grp(QWidget *AOwner)
    : TfrmEcrPrgSam650Grp(AOwner, "frmEcrPrgSam650Grp", groupControls)
{
}

TfrmEcrPrgSam650Grp::TfrmEcrPrgSam650Grp(QWidget *AOwner, const char *Name, std::span<const TDtlControl> Controls)
    : TFrmEcrPrgMntDtlDecl(AOwner, Name, Controls)
{
    setCaption("Group");
    // Each of the three edits runs the whole Validate, so leaving one of them checks the other two
    // as well.
    for (const char *name : {"dbeKVGroupNum", "dbeKVColor", "dbeAgeVerification"})
        ui::onExit(findChild<QWidget *>(name), [this] { Validate(); });
}

// Goes by the class of the program the form works on. Both the visibility of the edit and its
// range check ask here, so an override in a derived form changes the two together.
bool TfrmEcrPrgSam650Grp::ageShown() const
{
    return ClassIs(Prg(), "tEcrPrgSam650Grp020");
}

void TfrmEcrPrgSam650Grp::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    // Done on activation because a call from the constructor would not reach a derived form's
    // ageShown. The label is a widget of its own and has to be switched along with the edit.
    findChild<QWidget *>("dbeAgeVerification")->setVisible(ageShown());
    findChild<QWidget *>("lbldbeAgeVerification")->setVisible(ageShown());
}

// Tests the edits in the order of the list and stops at the first value out of range. A KV Color
// of 9 brings "Valid Values are 0-8" and becomes 0, and a negative value is treated alike; a
// second wrong edit waits for the next exit.
void TfrmEcrPrgSam650Grp::Validate()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    struct {
        const char *Name;
        int Max;
        bool Checked;
    } const checks[] = {{"dbeKVGroupNum", kMaxKv, true}, {"dbeKVColor", kMaxKv, true},
                        {"dbeAgeVerification", kMaxAge, ageShown()}};
    for (const auto &c : checks) {
        auto *edit = findChild<ui::DBEdit *>(c.Name);
        const double value = typed(edit);
        // An Age Verification that is not shown passes whatever it holds, so the clerk gets no
        // message about an edit he can't see.
        if (!c.Checked || (value >= 0 && value <= c.Max))
            continue;
        plat::dialogs().ShowMessage("Valid Values are 0-" + std::to_string(c.Max));
        correct(*tblToUse, edit, "0");
        return;
    }
}

TfrmEcrPrgSam650Stk::TfrmEcrPrgSam650Stk(QWidget *AOwner)
    : TfrmEcrPrgSam650Stk(AOwner, "frmEcrPrgSam650Stk", "tEcpRzjGjf934Ksx")
{
}

// PluClass is kept as a bare pointer and must outlive the form, as a string literal does.
TfrmEcrPrgSam650Stk::TfrmEcrPrgSam650Stk(QWidget *AOwner, const char *Name, const char *PluClass)
    : TFrmEcrPrgMntDtlDecl(AOwner, Name, stockControls), FPluClass(PluClass)
{
    setCaption("Stock");
    lblDescription = ui::newLabel(ClientArea(), "lblDescription", "");
    // The cast relies on the base having laid out the client area with a QGridLayout.
    static_cast<QGridLayout *>(ClientArea()->layout())->addWidget(lblDescription, 1, 2);
    auto *code = findChild<ui::DBEdit *>("DBEdit2");
    // The look-up follows the typed text on each key release, without waiting for the column to be
    // updated.
    ui::onKeyUp(code, [this, code](int &, Qt::KeyboardModifiers) {
        if (!code->Text().empty())
            showDescription(code->Text());
    });
    ui::onExit(findChild<QWidget *>("DBEdit3"), [this] { Validate(); });
}

void TfrmEcrPrgSam650Stk::showDescription(const std::string &Code)
{
    // Cleared first, so that an unreadable code, a table that doesn't open or an unknown code all
    // end with an empty label.
    ui::setTextOf(lblDescription, "");
    double code = 0;
    db::Table plu;
    if (!plat::TryStrToFloat(Code, code) || !OpenSiblingTable(Prg(), FPluClass, plu))
        return;
    // FindKey searches by the index chosen here, so this has to come before it.
    plu.SetIndexName("PLU Code");
    if (plu.FindKey({code}))
        ui::setTextOf(lblDescription, plu.FieldByName("Description").AsString());
}

void TfrmEcrPrgSam650Stk::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    // The label is not bound to a column, so it is filled by hand for the row the form opens on.
    if (tblToUse && tblToUse->Active())
        showDescription(tblToUse->FieldByName("Code").AsString());
}

// Works on a changed total only: 10500 typed in becomes 9999.99, while a stored 10500 that nobody
// touched stays.
void TfrmEcrPrgSam650Stk::Validate()
{
    auto *total = findChild<ui::DBEdit *>("DBEdit3");
    if (tblToUse && tblToUse->Active() && total->Changed() && typed(total) > kMaxStock) {
        plat::dialogs().ShowMessage("Max Value is 9999.99");
        correct(*tblToUse, total, "9999.99");
    }
}

// Refuses by returning before the base handler runs, which leaves the form open with the entry as
// typed. The test starts at 10000, not just above 9999.99 as in Validate.
void TfrmEcrPrgSam650Stk::btnOKClick(QObject *Sender)
{
    // A stored total the clerk left as it was is kept.
    if (const auto *total = findChild<ui::DBEdit *>("DBEdit3"); total->Changed() && typed(total) >= kStockLimit) {
        plat::dialogs().ShowMessage("Total can;t be greater than 9999.99");
        return;
    }
    TFrmEcrPrgMntDtlDecl::btnOKClick(Sender);
}

TfrmEcrPrgSam650InlineBroadcast::TfrmEcrPrgSam650InlineBroadcast(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam650InlineBroadcast", 300, 260)
{
    setCaption("Logo");
    auto *grid = new QGridLayout(ClientArea());
    // Register 1 gets a plain check box with no column, while 2 to 8 are given the columns
    // Register2 to Register8.
    chkRegister1 = ui::newCheckBox(ClientArea(), "chkRegister1", "Register 01");
    grid->addWidget(chkRegister1, 0, 0);
    // Four boxes to a grid column, after register 1 in cell 0,0: register 2 goes to row 1 of
    // column 0, register 5 to row 0 of column 1 and register 8 to row 3 of column 1. The captions
    // put a fixed 0 before the digit, which suits numbers below 10.
    for (int n = 2; n <= 8; ++n) {
        const std::string digit = std::to_string(n);
        grid->addWidget(new ui::DBCheckBox(ClientArea(), ("chkRegister" + digit).c_str(), "Register 0" + digit, nullptr,
                                           "Register" + digit),
                        (n - 1) % 4, (n - 1) / 4);
    }
}
