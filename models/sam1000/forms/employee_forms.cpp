/*
 * Two detail forms for an employee's row, each made of declared controls plus widgets its
 * constructor adds to the same grid. The first pairs drop-down lists that move together, refills
 * them from two other programs' tables at every activation, and writes the picked positions into
 * the row before the inherited OK. The second shows a descriptor beside each group number, looked
 * up again whenever the number's text changes, in tables that activation opens. Both depend on the
 * inherited activation running before their own.
 */
#include "models/sam1000/forms/employee_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/sibling_table.h"
#include "framework/table_def.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

using K = TDtlControl;
using sam1000::kNoMin;

const K employeeControls[] = {
    {"lblNumber", "Number", K::Display, "Number", 0, 0},
    {"edtDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},
    {"edtSSNum", "SS Num", K::Number, "Social Security #", 2, 0, 9},
    {"edtSignOn", "Sign On", K::Password, "Sign-On Code", 3, 0, 10},
    {"edtTimeIn", "Time In", K::Password, "Time-In Code", 4, 0, 10},
    {"edtAuthLvl", "Auth Lvl", K::Number, "Authority Level", 5, 0, 2},
    {"edtLnkdDrawer", "Lnkd Drawer", K::Number, "Open Drawer#", 6, 0, 1},
    {"chkTraining", "Training", K::Check, "Training Mode", 7, 0},
};
// kNoMin leaves the lower end open, so only the upper one can fail: a typed 7 is reported and
// becomes 3 in the edit and the column.
const sam1000::TLimit drawerLimit[] = {{"edtLnkdDrawer", "Lnkd Drawer", kNoMin, 3, "Max Value is 3", 3}};
// A form keeps a reference to its declaration, which in turn holds spans over the arrays above, so
// all of these need static storage.
const sam1000::TSam1000Form employeeForm = {"TfrmEcrPrgSam1000Employee", "frmEcrPrgSam1000Employee", "Employee",
                                            true, employeeControls, {}, drawerLimit, nullptr, {}, nullptr, nullptr,
                                            640, 480};

// The control name made here is the one the constructor searches for: N = 16 gives edtGroup16,
// bound to the column Group16.
#define SAM1000_GROUP(N, Row, Col) {"edtGroup" #N, "Group" #N, K::Number, "Group " #N, Row, Col, 2}
const K groupControls[] = {
    {"edtEmployee", "EmployeeID", K::Display, "Employee ID", 0, 0},
    SAM1000_GROUP(1, 1, 0),   SAM1000_GROUP(2, 2, 0),   SAM1000_GROUP(3, 3, 0),   SAM1000_GROUP(4, 4, 0),
    SAM1000_GROUP(5, 5, 0),   SAM1000_GROUP(6, 6, 0),   SAM1000_GROUP(7, 7, 0),   SAM1000_GROUP(8, 8, 0),
    SAM1000_GROUP(9, 9, 0),   SAM1000_GROUP(10, 10, 0), SAM1000_GROUP(11, 11, 0), SAM1000_GROUP(12, 12, 0),
    SAM1000_GROUP(13, 13, 0), SAM1000_GROUP(14, 14, 0), SAM1000_GROUP(15, 15, 0), SAM1000_GROUP(16, 1, 2),
    SAM1000_GROUP(17, 2, 2),  SAM1000_GROUP(18, 3, 2),  SAM1000_GROUP(19, 4, 2),  SAM1000_GROUP(20, 5, 2),
    SAM1000_GROUP(21, 6, 2),  SAM1000_GROUP(22, 7, 2),  SAM1000_GROUP(23, 8, 2),  SAM1000_GROUP(24, 9, 2),
    SAM1000_GROUP(25, 10, 2), SAM1000_GROUP(26, 11, 2), SAM1000_GROUP(27, 12, 2), SAM1000_GROUP(28, 13, 2),
    SAM1000_GROUP(29, 14, 2), SAM1000_GROUP(30, 15, 2),
};
const sam1000::TSam1000Form groupForm = {"TfrmEcrPrgSam1000EmployeeGroup", "frmEcrPrgSam1000EmployeeGroup",
                                         "Employee Groups", true, groupControls, {}, {}, nullptr, {}, nullptr,
                                         nullptr, 720, 520};

// A pick list, filled at every activation.
QComboBox *newList(QWidget *Parent, const std::string &Name)
{
    auto *box = new QComboBox(Parent);
    box->setObjectName(QString::fromStdString(Name));
    ui::widenToItems(box);
    return box;
}

// Two lists of a row always show the same position.
void inStep(QComboBox *A, QComboBox *B)
{
    // The comparison ends the exchange: A moving to 3 sets B to 3, and B's own signal then finds A
    // at 3 already. Naming B as the context object drops the connection when B is destroyed.
    QObject::connect(A, &QComboBox::currentIndexChanged, B, [B](int Index) {
        if (B->currentIndex() != Index)
            B->setCurrentIndex(Index);
    });
    QObject::connect(B, &QComboBox::currentIndexChanged, A, [A](int Index) {
        if (A->currentIndex() != Index)
            A->setCurrentIndex(Index);
    });
}

// "0" / "Not Assigned", then the program's rows in key order.
void pickLists(const TComponent *Member, const char *ClassName, const char *Shown, QStringList &Numbers,
               QStringList &Texts)
{
    // Position 0 exists even when the program's table cannot be opened, so a column holding 0 can
    // still be shown. Both lists get one entry per row and stay equally long, which inStep relies
    // on.
    Numbers = {"0"};
    Texts = {"Not Assigned"};
    db::Table table;
    if (!OpenSiblingTable(Member, ClassName, table))
        return;
    // An item's position is its place among the rows, not its Number: rows numbered 5 and 9 give
    // the items 0, 5 and 9, and picking 9 stores 2.
    for (table.First(); !table.Eof(); table.Next()) {
        Numbers << QString::fromStdString(table.FieldByName("Number").AsString());
        Texts << QString::fromStdString(table.FieldByName(Shown).AsString());
    }
    table.Close();
}

// A null column counts as 0, "Not Assigned". A value without an item clears the selection instead
// of picking a wrong one: with four program rows the list has five items, so 4 is shown and 5
// gives -1.
void showPosition(db::Table &Table, const std::string &Column, QComboBox *Box)
{
    const db::Field &field = Table.FieldByName(Column);
    const std::int64_t at = field.IsNull() ? 0 : field.AsInteger();
    Box->setCurrentIndex(at >= 0 && at < Box->count() ? int(at) : -1);
}

void storePosition(db::Table &Table, const std::string &Column, QComboBox *Box)
{
    // No selection means showPosition found no item for the stored value, or nothing was picked;
    // writing -1 would destroy what the column holds.
    if (Box->currentIndex() < 0)
        return;
    sam1000::EditRow(Table);
    Table.FieldByName(Column).SetAsInteger(Box->currentIndex());
}

// The descriptor of the row keyed by Text in Table, or nothing.
std::string descriptorOf(db::Table &Table, const std::string &Text)
{
    // Text that is no number, a closed table and a missing key all give an empty descriptor. The
    // closed case matters because edits can change before activation has opened the tables. A
    // fraction is cut off, so 12.7 looks up key 12.
    double key = 0;
    if (!Table.Active() || !plat::TryStrToFloat(Text, key) || !Table.FindKey({std::int32_t(key)}))
        return {};
    return Table.FieldByName("Descriptor").AsString();
}

} // namespace

TfrmEcrPrgSam1000Employee::TfrmEcrPrgSam1000Employee(QWidget *AOwner)
    : sam1000::TFrmSam1000DeclDtl(AOwner, employeeForm)
{
    // The cast is unchecked: it relies on the base constructor having given the client area a grid
    // layout.
    auto *grid = static_cast<QGridLayout *>(ClientArea()->layout());
    for (int n = 0; n < kRows; ++n) {
        const std::string row = std::to_string(n + 1);
        cbxJob[n] = newList(ClientArea(), "cbxJob" + row);
        cbxDesc[n] = newList(ClientArea(), "cbxDesc" + row);
        cbxRCode[n] = newList(ClientArea(), "cbxRCode" + row);
        cbxRate[n] = newList(ClientArea(), "cbxRate" + row);
        grid->addWidget(ui::newLabel(ClientArea(), ("lblJob" + row).c_str(), "Job " + row), n, 2);
        grid->addWidget(cbxJob[n], n, 3);
        grid->addWidget(cbxDesc[n], n, 4);
        // The rate rows start one grid row below the jobs: jobs take rows 0 to 5, rates rows 7 to
        // 12.
        grid->addWidget(ui::newLabel(ClientArea(), ("lblRate" + row).c_str(), "Rate " + row), n + kRows + 1, 2);
        grid->addWidget(cbxRCode[n], n + kRows + 1, 3);
        grid->addWidget(cbxRate[n], n + kRows + 1, 4);
        inStep(cbxJob[n], cbxDesc[n]);
        inStep(cbxRCode[n], cbxRate[n]);
    }
}

void TfrmEcrPrgSam1000Employee::FormActivate()
{
    sam1000::TFrmSam1000DeclDtl::FormActivate();
    QStringList jobs, descriptors, codes, rates;
    pickLists(Prg(), "tEcrPrgSam1000JobCode", "Descriptor", jobs, descriptors);
    pickLists(Prg(), "tEcrPrgSam1000PayRate", "Rate", codes, rates);
    for (int n = 0; n < kRows; ++n) {
        const std::string row = std::to_string(n + 1);
        for (auto [box, items] : {std::pair{cbxJob[n], &jobs}, {cbxDesc[n], &descriptors}, {cbxRCode[n], &codes},
                                  {cbxRate[n], &rates}}) {
            // Clearing and filling change the current index, which would move the partner list
            // through inStep while it is still being filled. The blocker ends with each pass, so
            // the signals work again for showPosition below.
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(*items);
        }
        // Only the number lists are positioned here; the descriptor and rate lists follow through
        // inStep.
        showPosition(*tblToUse, "Job Code" + row, cbxJob[n]);
        showPosition(*tblToUse, "Pay Rate" + row, cbxRCode[n]);
        FLoaded.loaded({cbxJob[n], cbxRCode[n]});
    }
}

void TfrmEcrPrgSam1000Employee::btnOKClick(QObject *Sender)
{
    // The positions must be in the row before the inherited OK, which does the saving. If a failed
    // limit keeps the form open, the next OK writes them again.
    for (int n = 0; n < kRows; ++n) {
        const std::string row = std::to_string(n + 1);
        storePosition(*tblToUse, "Job Code" + row, cbxJob[n]);
        storePosition(*tblToUse, "Pay Rate" + row, cbxRCode[n]);
    }
    sam1000::TFrmSam1000DeclDtl::btnOKClick(Sender);
}

TfrmEcrPrgSam1000EmployeeGroup::TfrmEcrPrgSam1000EmployeeGroup(QWidget *AOwner)
    : sam1000::TFrmSam1000DeclDtl(AOwner, groupForm)
{
    auto *grid = static_cast<QGridLayout *>(ClientArea()->layout());
    lblEmployee = new QLabel(ClientArea());
    lblEmployee->setObjectName("lblEmployee");
    grid->addWidget(new QLabel("Employee Name:", ClientArea()), 0, 2);
    grid->addWidget(lblEmployee, 0, 3);
    // Groups count from 1 to match the control names, so element 0 of both arrays stays null and
    // must not be used.
    for (int n = 1; n <= kGroups; ++n) {
        const QString row = QString::number(n);
        // Found by object name, so renaming a row of groupControls without changing this leaves a
        // null pointer for the connections below.
        edtGroup[n] = findChild<QLineEdit *>("edtGroup" + row);
        edtDesc[n] = new QLineEdit(ClientArea());
        edtDesc[n]->setObjectName("edtDesc" + row);
        edtDesc[n]->setEnabled(false);
        grid->addWidget(edtDesc[n], n <= 15 ? n : n - 15, n <= 15 ? 2 : 4);
        // textChanged also fires when code sets the text, so loading a row refreshes the
        // descriptor as typing does.
        connect(edtGroup[n], &QLineEdit::textChanged, this, [this, n] { edtGroupChange(n); });
        ui::onExit(edtGroup[n], [this, n] { edtGroupExit(n); });
    }
}

void TfrmEcrPrgSam1000EmployeeGroup::FormActivate()
{
    sam1000::TFrmSam1000DeclDtl::FormActivate();
    OpenSiblingTable(Prg(), "tEcrPrgSam1000Employee", tblEmployee);
    OpenSiblingTable(Prg(), "tEcrPrgSam1000Group", tblGroup);
    edtEmployeeChange();
    // Numbers loaded by the inherited activation may have been looked up before the tables were
    // open, so each descriptor is fetched again.
    for (int n = 1; n <= kGroups; ++n)
        edtGroupChange(n);
}

void TfrmEcrPrgSam1000EmployeeGroup::edtGroupChange(int Row)
{
    edtDesc[Row]->setText(QString::fromStdString(descriptorOf(tblGroup, edtGroup[Row]->text().toStdString())));
}

void TfrmEcrPrgSam1000EmployeeGroup::edtGroupExit(int Row)
{
    if (!edtGroup[Row]->text().isEmpty())
        return;
    edtGroup[Row]->setText("0");
    // setText emits textChanged, which refreshes the descriptor, but not textEdited. Emitting that
    // by hand lets listeners treat the "0" as the user's own entry.
    emit edtGroup[Row]->textEdited("0");
}

void TfrmEcrPrgSam1000EmployeeGroup::edtEmployeeChange()
{
    const std::string id = tblToUse->FieldByName("EmployeeID").AsString();
    lblEmployee->setText(QString::fromStdString(descriptorOf(tblEmployee, id)));
}

void RegisterSam1000EmployeeForms()
{
    RegisterPrgForm<TfrmEcrPrgSam1000Employee>("TfrmEcrPrgSam1000Employee");
    RegisterPrgForm<TfrmEcrPrgSam1000EmployeeGroup>("TfrmEcrPrgSam1000EmployeeGroup");
}
