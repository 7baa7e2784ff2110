/*
 * Builds the dialogs for single parts of a register program and the column layouts of their
 * printed listings. The constructors lay out the controls; each FormActivate runs the base's first
 * and then fills what no column feeds directly, such as PLU descriptions and the date and time
 * edits. Amount and weight limits are checked as the user leaves an edit, while the unbound edits
 * reach the row in btnOKClick, ahead of the base's handler. PLU descriptions come from a second
 * table, which is opened when first needed.
 */
#include "models/sam650/forms/part_forms.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/forms/sibling_table.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/print/band.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

using K = TDtlControl;

// The tare form finds its edit by the name "edtWeight", as the NLU form below finds "edtPLUWLU". A
// name changed in these tables has to change in the findChild calls too, which would otherwise
// return null.
const TDtlControl tareControls[] = {
    {"txtNumber", "Number", K::Display, "Number", 0},
    {"edtWeight", "Tare Weight", K::Number, "Weight", 1, 0, 5},
};
const TDtlControl ageControls[] = {
    {"txtNumber", "Number", K::Display, "Number", 0},
    {"edtAge", "Age", K::Number, "Age", 1, 0, 2},
};
const TDtlControl nluControls[] = {
    {"edtNLUNum", "Number", K::Display, "NLU #", 0},
    {"edtPLUWLU", "PLU Code", K::Number, "PLU #", 1, 0, 14},
};

// Each limit is also spelled out as text in the clamp calls, once as the replacement value and
// once in the message; the three have to agree.
constexpr double kMaxTare = 9.999;
constexpr double kMaxAmount = 999999.99;

// Text that does not read as a number counts as 0, so it passes the upper limits and looks like an
// unused code to the PLU look-up.
double typedPartValue(const ui::DBEdit *Edit)
{
    double value = 0;
    return plat::TryStrToFloat(Edit->Text(), value) ? value : 0;
}

// After a limit's message: the value into the edit and its column.
void clamp(db::Table &Table, ui::DBEdit *Edit, const std::string &Value, const char *Message)
{
    plat::dialogs().ShowMessage(Message);
    if (Table.State() == db::dsBrowse)
        Table.Edit();
    // Edit and column are set together, so the screen and the row both hold the limit. The row has
    // to be in edit state by now for the column to take it.
    Edit->setText(QString::fromStdString(Value));
    Table.FieldByName(Edit->DataField()).SetAsString(Value);
}

// The description of the PLU with the code, on PLU, a table ordered by code;
// nothing when no PLU has it.
bool pluDescription(db::Table &Plu, double Code, std::string &Description)
{
    // A PLU table that could not be opened is treated like an unknown code. On either, Description
    // keeps what the caller put in it.
    if (!Plu.Active() || !Plu.FindKey({Code}))
        return false;
    Description = Plu.FieldByName("Description").AsString();
    return true;
}

void openPlus(const TComponent *Member, db::Table &Into, const char *PluClass = "tEcpRzjGjf934Ksx")
{
    // Runs before each look-up but opens the table only while it is inactive. The index has to be
    // set here because pluDescription passes FindKey nothing but the code, which is matched
    // against the current index.
    if (!Into.Active() && OpenSiblingTable(Member, PluClass, Into))
        Into.SetIndexName("PLU Code");
}

QGridLayout *gridOf(QWidget *Area)
{
    // The cast is unchecked: it holds only for an area whose layout is a QGridLayout, which the
    // NLU form expects of the one its base class has set up.
    return static_cast<QGridLayout *>(Area->layout());
}

} // namespace

TfmEcrPrgSam650Tare::TfmEcrPrgSam650Tare(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "fmEcrPrgSam650Tare", tareControls)
{
    setCaption("Tare Weight");
    ui::onExit(findChild<QWidget *>("edtWeight"), [this] { Validate(); });
}

void TfmEcrPrgSam650Tare::Validate()
{
    auto *weight = findChild<ui::DBEdit *>("edtWeight");
    // Only an edit the user changed is held to the limit: 12.5 typed becomes 9.999, while a larger
    // weight already stored stays until it is edited.
    if (tblToUse && tblToUse->Active() && weight->Changed() && typedPartValue(weight) > kMaxTare)
        clamp(*tblToUse, weight, "9.999", "Max Value is 9.999");
}

TfmEcrPrgSam650AgeVerif::TfmEcrPrgSam650AgeVerif(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "fmEcrPrgSam650AgeVerif", ageControls)
{
    setCaption("Age Verification");
}

TfrmEcrPrgSam650NLU::TfrmEcrPrgSam650NLU(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam650NLU", nluControls)
{
    setCaption("NLU");
    lblDesc1 = ui::newLabel(ClientArea(), "lblDesc1", "");
    lblDesc1->setStyleSheet("font-weight: bold");
    gridOf(ClientArea())->addWidget(lblDesc1, 1, 2);
    auto *code = findChild<ui::DBEdit *>("edtPLUWLU");
    // Reads the text as typed at each key release, so the description follows the typing and does
    // not wait for the column to receive the code.
    ui::onKeyUp(code, [this, code](int &, Qt::KeyboardModifiers) { showDescription(typedPartValue(code)); });
}

void TfrmEcrPrgSam650NLU::showDescription(double Code)
{
    openPlus(Prg(), tblPLU);
    // Starts empty, so a code without a PLU clears the label and the previous PLU's description
    // does not linger.
    std::string description;
    pluDescription(tblPLU, Code, description);
    ui::setTextOf(lblDesc1, description);
}

void TfrmEcrPrgSam650NLU::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    // Nothing has been typed yet, so the first description comes from the stored code.
    if (tblToUse && tblToUse->Active())
        showDescription(tblToUse->FieldByName("PLU Code").AsFloat());
}

// Passes this model's form name and PLU class on; a derived form gives its own through the
// protected constructor.
TfrmEcrPrgSam650PLULookup::TfrmEcrPrgSam650PLULookup(QWidget *AOwner)
    : TfrmEcrPrgSam650PLULookup(AOwner, "frmEcrPrgSam650PLULookup", "tEcpRzjGjf934Ksx")
{
}

// FPluClass keeps the pointer and not the text, so PluClass has to outlive the form, as a string
// literal does.
TfrmEcrPrgSam650PLULookup::TfrmEcrPrgSam650PLULookup(QWidget *AOwner, const char *Name, const char *PluClass)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, 460, 360), FPluClass(PluClass)
{
    setCaption("PLU Lookup");
    auto *grid = new QGridLayout(ClientArea());
    for (int n = 0; n < kCodes; ++n) {
        // Array indexes and grid rows count from 0, names and columns from 1: n = 0 makes edtCode1
        // on the column "PLU Code 1".
        const std::string number = std::to_string(n + 1);
        edtCode[n] = new ui::DBEdit(ClientArea(), ("edtCode" + number).c_str(), nullptr, "PLU Code " + number);
        edtCode[n]->setMaxLength(14);
        lblDesc[n] = ui::newLabel(ClientArea(), ("lblDesc" + number).c_str(), "");
        grid->addWidget(ui::newLabel(ClientArea(), ("lblCode" + number).c_str(), "PLU Code " + number, edtCode[n]), n, 0);
        grid->addWidget(edtCode[n], n, 1);
        grid->addWidget(lblDesc[n], n, 2);
        // n is captured by value, so each edit reports its own index after the loop has ended.
        ui::onExit(edtCode[n], [this, n] { CodeExit(n); });
    }
}

void TfrmEcrPrgSam650PLULookup::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    // Reads the text of the edits, and so comes after the base's activation.
    ShowDescriptions();
}

void TfrmEcrPrgSam650PLULookup::CodeExit(int Index)
{
    // The result is dropped: an unknown code changes the label but does not hold the user in the
    // edit. A derived form can override this to react to it.
    ShowDescription(Index);
}

bool TfrmEcrPrgSam650PLULookup::ShowDescription(int Index)
{
    openPlus(Prg(), tblPLU, FPluClass);
    const double code = typedPartValue(edtCode[Index]);
    std::string description;
    // Code 0 counts as found without a search, so an empty edit gets an empty label and not
    // "Invalid PLU".
    const bool found = code == 0 || pluDescription(tblPLU, code, description);
    ui::setTextOf(lblDesc[Index], found ? description : "Invalid PLU");
    return found;
}

bool TfrmEcrPrgSam650PLULookup::ShowDescriptions()
{
    bool allFound = true;
    // ShowDescription stands on the left of the && so that it runs for each code. With the
    // operands swapped, the first unknown code would end the look-ups and leave the later labels
    // out of date.
    for (int n = 0; n < kCodes; ++n)
        allFound = ShowDescription(n) && allFound;
    return allFound;
}

TfrmEcrPrgSam650Misc::TfrmEcrPrgSam650Misc(QWidget *AOwner) : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam650Misc", 420, 260)
{
    setCaption("Miscellaneous");
    auto *grid = new QGridLayout(ClientArea());
    // Makes one edit with its label in the given grid row and returns it, so that the constructor
    // can attach the limit check to the amounts.
    const auto edit = [&](const char *Name, const char *Label, const char *Column, int Length, int Row) {
        auto *e = new ui::DBEdit(ClientArea(), Name, nullptr, Column);
        e->setMaxLength(Length);
        grid->addWidget(ui::newLabelFor(ClientArea(), e, Label), Row, 0);
        grid->addWidget(e, Row, 1);
        return e;
    };
    // Nine characters just fit "999999.99", but also larger entries such as 999999999, so the
    // length does not replace the check in Validate.
    auto *drawer = edit("edtDrawerLimit", "Drawer Limit", "Drawer Limit", 9, 0);
    dtpSchedule = new QTimeEdit(ClientArea());
    dtpSchedule->setObjectName("dtpSchedule");
    dtpSchedule->setDisplayFormat("h:mm AP");
    grid->addWidget(ui::newLabel(ClientArea(), "lblSchedule", "Schedule", dtpSchedule), 1, 0);
    grid->addWidget(dtpSchedule, 1, 1);
    auto *active = new ui::DBCheckBox(ClientArea(), "cbxActive", "Schedule Active", nullptr, "Schedule Active");
    grid->addWidget(active, 1, 2);
    edit("edtTrainPassword", "Training Password", "Train Password", 4, 2);
    auto *change = edit("edtCheckChange", "Check Change", "Check Change", 9, 3);
    grid->setRowStretch(4, 1);
    for (QWidget *w : {static_cast<QWidget *>(drawer), static_cast<QWidget *>(change)})
        ui::onExit(w, [this] { Validate(); });
    // toggled fires only when the state changes, so FormActivate sets the starting state of the
    // time edit itself.
    QObject::connect(active, &QCheckBox::toggled, dtpSchedule, &QWidget::setEnabled);
}

void TfrmEcrPrgSam650Misc::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    dtpSchedule->setTime(ui::toQDateTime(tblToUse->FieldByName("Schedule").AsDateTime()).time());
    dtpSchedule->setEnabled(tblToUse->FieldByName("Schedule Active").AsBoolean());
    // Noted after setTime, so that filling the edit does not count as a change by the user when
    // btnOKClick asks.
    FLoaded.clear();
    FLoaded.loaded(dtpSchedule);
}

void TfrmEcrPrgSam650Misc::Validate()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    for (const char *name : {"edtDrawerLimit", "edtCheckChange"}) {
        // Leaving either amount checks both, and each is judged alone: 1234567.5 typed as the
        // drawer limit becomes 999999.99 whatever the check change holds.
        auto *edit = findChild<ui::DBEdit *>(name);
        if (edit->Changed() && typedPartValue(edit) > kMaxAmount)
            clamp(*tblToUse, edit, "999999.99", "Max Value is 999999.99");
    }
}

void TfrmEcrPrgSam650Misc::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        // An untouched schedule is not written, so a stored value the edit cannot show in full,
        // such as one with seconds, is kept. A changed one is stored with seconds 0.
        if (FLoaded.changed(dtpSchedule))
            tblToUse->FieldByName("Schedule")
                .SetAsDateTime(plat::EncodeTime(dtpSchedule->time().hour(), dtpSchedule->time().minute(), 0, 0));
    }
    // The base's handler goes last, when the schedule is already in the row.
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

TfrmEcrPrgSam650DateTime::TfrmEcrPrgSam650DateTime(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam650DateTime", 420, 300)
{
    setCaption("Date Time");
    auto *layout = new QVBoxLayout(ClientArea());
    // Date and Time are references to the form's pointers: the call creates the edits and sets the
    // members in one go.
    const auto group = [&](const char *Name, const char *Title, QDateEdit *&Date, QTimeEdit *&Time,
                           const char *DateName, const char *TimeName) {
        QGroupBox *box = ui::newGroupBox(ClientArea(), Name, Title);
        auto *grid = new QGridLayout(box);
        Date = new QDateEdit(box);
        Date->setObjectName(DateName);
        Time = new QTimeEdit(box);
        Time->setObjectName(TimeName);
        // The register's clock is set to the minute.
        Time->setDisplayFormat("h:mm AP");
        grid->addWidget(ui::newLabel(box, (std::string("lbl") + DateName).c_str(), "Month/Day/Year", Date), 0, 0);
        grid->addWidget(Date, 0, 1);
        grid->addWidget(ui::newLabel(box, (std::string("lbl") + TimeName).c_str(), "Time", Time), 1, 0);
        grid->addWidget(Time, 1, 1);
        layout->addWidget(box);
    };
    group("gbComputer", "Current Computer Time", dtpCompDate, dtpCompTime, "dtpCompDate", "dtpCompTime");
    group("gbRegister", "Register/User Modified Time", dtpDate, dtpTime, "dtpDate", "dtpTime");
    // The computer's clock is for display only and is not read back in btnOKClick.
    dtpCompDate->setEnabled(false);
    dtpCompTime->setEnabled(false);
    // The item order matters: FormActivate and btnOKClick use index 0 for the computer's time and
    // 1 for the register's.
    rgSend = new ui::RadioGroup(ClientArea(), "rgSend", "Send To Register",
                                {"Current Computer Time", "Register/User Modified Time"});
    layout->addWidget(rgSend);
}

void TfrmEcrPrgSam650DateTime::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // Read once per activation, so the time shown does not run on while the form is open. It is
    // shown even when no table is open.
    const QDateTime now = QDateTime::currentDateTime();
    dtpCompDate->setDate(now.date());
    dtpCompTime->setTime(now.time());
    if (!tblToUse || !tblToUse->Active())
        return;
    // Two columns make up the register's time: only the date part of "Date" and only the time part
    // of "Time" are used.
    dtpDate->setDate(ui::toQDateTime(tblToUse->FieldByName("Date").AsDateTime()).date());
    dtpTime->setTime(ui::toQDateTime(tblToUse->FieldByName("Time").AsDateTime()).time());
    // The column holds the item index, whatever its name suggests: 0 selects the computer's time,
    // and any other number the register's.
    rgSend->setItemIndex(tblToUse->FieldByName("Computer").AsInteger() != 0 ? 1 : 0);
    FLoaded.clear();
    FLoaded.loaded({dtpDate, dtpTime, rgSend});
}

void TfrmEcrPrgSam650DateTime::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        db::Table &t = *tblToUse;
        if (t.State() == db::dsBrowse)
            t.Edit();
        // Each control is written only if it was changed, so altering the time alone leaves the
        // stored date untouched. A new date is stored as midnight of that day.
        if (FLoaded.changed(dtpDate))
            t.FieldByName("Date").SetAsDateTime(ui::fromQDateTime(QDateTime(dtpDate->date(), QTime(0, 0))));
        if (FLoaded.changed(dtpTime))
            t.FieldByName("Time").SetAsDateTime(
                plat::EncodeTime(dtpTime->time().hour(), dtpTime->time().minute(), 0, 0));
        if (FLoaded.changed(rgSend))
            t.FieldByName("Computer").SetAsInteger(rgSend->ItemIndex() == 1 ? 1 : 0);
    }
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

TFrmEcrPrgSam650NLUQr::TFrmEcrPrgSam650NLUQr()
{
    AddListingHeader("NLU");
    AddColumns({{"Number", "Number", 80}, {"PLU Code", "PLU Code", 140}});
}

TFrmEcrPrgSam650TareWeightQr::TFrmEcrPrgSam650TareWeightQr()
{
    AddListingHeader("Tare Weight");
    AddColumns({{"Number", "Number", 80}, {"Tare Weight", "Tare Weight", 100}});
}

TFrmEcrPrgSam650AgeVerifQr::TFrmEcrPrgSam650AgeVerifQr()
{
    AddListingHeader("Age Verification");
    AddColumns({{"Number", "Number", 80}, {"Age", "Age", 60}});
}

TFrmEcrPrgSam650PLULookupQr::TFrmEcrPrgSam650PLULookupQr(const std::string &Title)
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader(Title);
    // One number column and kCodes code columns make a width of 50 + 8 * 85 = 730, against 220 for
    // the NLU listing. A change of kCodes adds or drops columns here by itself.
    std::vector<TColumn> columns = {{"Number", "Number", 50}};
    for (int n = 1; n <= TfrmEcrPrgSam650PLULookup::kCodes; ++n)
        columns.push_back({"PLU Code " + std::to_string(n), "PLU Code " + std::to_string(n), 85});
    AddColumns(columns);
}

TFrmEcrPrgSam650MacroQr::TFrmEcrPrgSam650MacroQr(const std::string &Title)
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader(Title);
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    head.label("Key Code#", 0).bold();
    detail.field("Number", 0, 0, 40);
    detail.field("AbsoluteCode", 40, 0, 300);
    constexpr int kKeys = 50, kPerLine = 25;
    constexpr double kWidth = 26, kLine = 14;
    for (int k = 1; k <= kKeys; ++k)
        detail.field("Key Code " + std::to_string(k), ((k - 1) % kPerLine) * kWidth, (1 + (k - 1) / kPerLine) * kLine,
                     kWidth)
            .size(6);
}

TFrmEcrPrgSam650FnclDescQr::TFrmEcrPrgSam650FnclDescQr()
{
    AddListingHeader("Financial Descriptors");
    // The same two columns as in the cashier listing below; only the header tells the two
    // printouts apart.
    AddColumns({{"Number", "Number", 80}, {"Descriptor", "Descriptor", 120}});
}

TFrmEcrPrgSam650CshrDescQr::TFrmEcrPrgSam650CshrDescQr()
{
    AddListingHeader("Cashier Descriptors");
    AddColumns({{"Number", "Number", 80}, {"Descriptor", "Descriptor", 120}});
}
