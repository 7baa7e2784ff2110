/*
 * Edits serial port settings through a shared base form and two derived forms that differ in how
 * the data is laid out. The base builds a port's controls, fills them from the edited table and
 * writes an accepted change back at once, finding controls by name plus a port suffix. The derived
 * forms map a control to its column and row: one row whose second port uses columns ending in 2,
 * or a row per port found by number. Activation opens the table, takes the snapshot and then shows
 * the port, because Cancel returns to that snapshot. OK rechecks changed entries before dropping
 * it.
 */
#include "models/sam5200/forms/comm_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <map>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/forms/rom_label.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"

namespace {

// The position in these lists is the value kept in the table, so their order is part of the data:
// "9600" is stored as 0 and "4800" as 3. Append new entries at the end; moving one changes the
// meaning of rows already stored.
const std::vector<std::string> kBaud = {"9600", "1200", "2400", "4800", "19200"};
const std::vector<std::string> kParity = {"NONE", "ODD", "EVEN"};
const std::vector<std::string> kDataBits = {"8 BIT", "7 BIT"};
const std::vector<std::string> kStopBits = {"1 BIT", "2 BIT"};
const std::vector<std::string> kScale = {"NCI", "CAS"};
const std::vector<std::string> kPrinter = {
    "NONE",           "SAMSUNG SRP - 100", "SAMSUNG SRP - 250", "SAMSUNG SRP - 300", "SAMSUNG SRP - 350",
    "CITIZEN 3550/3551", "CITIZEN 810",    "CITIZEN 230",       "EPSON TM - T88II",  "EPSON TM - U200",
    "EPSON TM - U295", "EPSON TM - U300",  "EPSON TM - U325",   "EPSON TM - U375",   "STAR SP - 200",
    "STAR SP - 298",  "STAR SP - 300",     "STAR TSP - 200"};
const std::vector<std::string> kPole = {"EPSON", "ICD"};

std::vector<std::string> devices(bool RemoteJournal)
{
    // The blank entries hold their positions so that the later devices keep their codes: "COIN
    // CHANGER" stays 7 and "POLE" stays 9 whether or not entry 3 is named.
    return {"NONE", "PC", "SCALE", RemoteJournal ? "REMOTE JOURNAL PRINTER" : "", "REMOTE PRINTER", "LAN TRAN", "",
            "COIN CHANGER", "LIQUOR SYS CODE", "POLE"};
}

// The option boxes in the order OK checks them, with their limits and messages.
struct TOptionBox {
    // The control's name without the port suffix; lookups add the suffix, so "edtInitFeed" is
    // "edtInitFeed2" on port 2.
    const char *Control;
    int Max;
    const char *Message;
};
// The order also pairs these rows with the labels in addPort, which walks the first four by index.
// A limit is itself allowed: 20 passes and 21 is refused.
const TOptionBox kBoxes[] = {
    {"edtInitFeed", 20, "Initial feeding line value can not be larger than 20"},
    {"edtEndFeed", 20, "End feeding line value can not be larger than 20"},
    {"edtInitOnSlip", 20, "Initial feeding line on slip value can not be larger than 20"},
    {"edtPrintGuest", 50, "Print line on guest check value can not be larger than 50"},
};

// The lists showPort fills from the row. A name added here needs an entry in kColumns too, because
// column() uses at(), which throws for a missing key.
const char *const kLists[] = {"cbBaud", "cbParity", "cbDataBits", "cbStopBits", "cbDevice",
                              "cbScale", "cbPrinter", "cbPole"};

// The first name is the column in the single-row table, where the port suffix is appended; the
// second is the column in the table with a row per port, used as it stands.
const std::map<std::string, std::pair<const char *, const char *>> kColumns = {
    {"cbBaud", {"BaudRate", "Baud Rate"}},
    {"cbParity", {"ParityCheck", "Parity"}},
    {"cbDataBits", {"DataBits", "Data Bits"}},
    {"cbStopBits", {"StopBit", "Stop Bits"}},
    {"cbDevice", {"DeviceFunction", "Device Function"}},
    {"edtInitFeed", {"InitFeedLn", "Initial Feeding Line"}},
    {"edtEndFeed", {"EndFeedLn", "Ending Feeding Line"}},
    {"edtInitOnSlip", {"InitFeedOnSlip", "Initial Feeding Line 2"}},
    {"edtPrintGuest", {"PrintLineOnCheck", "Print Line On Quest Check"}},
    {"cbScale", {"ScaleType", "Scale Type"}},
    {"cbPrinter", {"PrinterType", "Printer Type"}},
    {"cbPole", {"PoleDisplayType", "Pole Display Type"}},
};

const TOptionBox &boxOf(const char *Control)
{
    // Compares the text, not the pointers. A name not in the table falls back to the first box;
    // storeEdit is connected only with names taken from kBoxes, so it does not get there.
    for (const TOptionBox &b : kBoxes)
        if (std::string_view(b.Control) == Control)
            return b;
    return kBoxes[0];
}

} // namespace

TSam5200CommForm::TSam5200CommForm(QWidget *AOwner, const char *Name, bool Chain)
    : TSam5200PartForm(AOwner, Name, Chain ? 420 : 760, 420), FChain(Chain)
{
}

// Parent must already have a QHBoxLayout, since the finished column is added through it. Suffix
// and the control names are captured as bare pointers by the signal handlers, so they have to be
// string literals or otherwise outlive the form.
void TSam5200CommForm::addPort(QWidget *Parent, const char *Suffix, const char *Title)
{
    auto *column = new QVBoxLayout;
    const std::string suffix = Suffix;
    // The second port's groups take the names GroupBox3 and GroupBox4, by which the two-port form
    // finds them again to hide them.
    const bool second = suffix == "2";
    QGroupBox *line = ui::newGroupBox(Parent, second ? "GroupBox3" : "GroupBox1",
                                      std::string(" Communication Options") + Title + " ");
    QGroupBox *misc = ui::newGroupBox(Parent, second ? "GroupBox4" : "GroupBox2",
                                      std::string(" Misc. Options") + Title + (second ? " " : ""));
    auto *lineGrid = new QGridLayout(line);
    auto *miscGrid = new QGridLayout(misc);
    // Builds one labelled list. The label's name drops the "cb" prefix, so "cbBaud" with suffix
    // "2" gets "lblBaud2". A list made with Enabled false is for display and gets no handler, so
    // it is never stored.
    const auto addCombo = [&](QGridLayout *Grid, int Row, const char *Control, const char *Label,
                              const std::vector<std::string> &Items, bool Enabled) {
        QComboBox *box = ui::newComboBox(Grid->parentWidget(), (Control + suffix).c_str(), Items);
        box->setEnabled(Enabled);
        Grid->addWidget(ui::newLabel(Grid->parentWidget(), ("lbl" + std::string(Control + 2) + suffix).c_str(),
                                     Label, box),
                        Row, 0);
        Grid->addWidget(box, Row, 1);
        // activated fires for the user's choice and not for setCurrentIndex, so filling the list
        // in showPort does not write the row back.
        if (Enabled)
            QObject::connect(box, &QComboBox::activated, this,
                             [this, Control, Suffix] { storeCombo(Control, Suffix); });
    };
    addCombo(lineGrid, 0, "cbBaud", "Baud Rate", kBaud, false);
    addCombo(lineGrid, 1, "cbParity", "Parity Check", kParity, false);
    addCombo(lineGrid, 2, "cbDataBits", "Data Bits", kDataBits, false);
    addCombo(lineGrid, 3, "cbStopBits", "Stop Bit", kStopBits, false);
    addCombo(lineGrid, 4, "cbDevice", "Device Function", devices(false), false);
    const char *labels[] = {"Initial Feedling Line", "Ending Feeding Line", "Initial Feed On Slip",
                            "Print Line On Guest Check"};
    // The first four rows of the grid; the lists added after the loop start at row 4 for that
    // reason.
    for (int i = 0; i < 4; ++i) {
        const char *control = kBoxes[i].Control;
        QLineEdit *edit = ui::newEdit(misc, (control + suffix).c_str(), 2);
        edit->setText("0");
        miscGrid->addWidget(ui::newLabel(misc, ("lbl" + std::string(control + 3) + suffix).c_str(), labels[i], edit),
                            i, 0);
        miscGrid->addWidget(edit, i, 1);
        // textEdited, unlike textChanged, stays silent when the program sets the text, so loading
        // a port stores nothing.
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, control, Suffix] { storeEdit(control, Suffix); });
    }
    addCombo(miscGrid, 4, "cbScale", "Scale Type", kScale, true);
    addCombo(miscGrid, 5, "cbPrinter", "Printer Type", kPrinter, true);
    addCombo(miscGrid, 6, "cbPole", "Pole Display Type", kPole, true);
    column->addWidget(line);
    column->addWidget(misc);
    qobject_cast<QHBoxLayout *>(Parent->layout())->addLayout(column);
}

// Clearing the list loses its selection, so this has to run before showPort selects the stored
// device.
void TSam5200CommForm::showDeviceList(const char *Suffix, bool RemoteJournal)
{
    auto *box = findChild<QComboBox *>(QString::fromStdString(std::string("cbDevice") + Suffix));
    box->clear();
    for (const std::string &item : devices(RemoteJournal))
        box->addItem(QString::fromLatin1(item.c_str()));
}

void TSam5200CommForm::showPort(const char *Suffix)
{
    if (!FEdited)
        return;
    // With no row yet, the lists show their first entry and the edits are empty.
    const bool row = goToPortRow(Suffix);
    for (const char *list : kLists) {
        auto *box = findChild<QComboBox *>(QString::fromStdString(list + std::string(Suffix)));
        const int value = row ? FEdited->FieldByName(column(list, Suffix)).AsInteger() : 0;
        // A stored value outside the list leaves it without a selection instead of showing a wrong
        // entry; storeCombo ignores that state, so the value survives.
        box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
    }
    for (const TOptionBox &b : kBoxes) {
        auto *edit = findChild<QLineEdit *>(QString::fromStdString(b.Control + std::string(Suffix)));
        ui::setTextOf(edit, row ? FEdited->FieldByName(column(b.Control, Suffix)).AsString() : "");
        // Marks the text just shown as the unchanged state that checkPort compares with.
        FLoaded.loaded(edit);
    }
}

// Leaves the table in edit or append state on the port's row; the caller sets its field and posts.
// In the table with a row per port, a new row gets its key here, or goToPortRow would not find it
// next time.
void TSam5200CommForm::editPortRow(const char *Suffix)
{
    if (goToPortRow(Suffix)) {
        FEdited->Edit();
        return;
    }
    FEdited->Append();
    if (FChain)
        FEdited->FieldByName("Number").SetAsInteger(portNumber());
}

// Runs at each keystroke. Typing 25 into a box limited to 20 first stores 2, then shows the
// message at the second digit and leaves 2 in the row. Empty or non-numeric text stores nothing
// and is left for checkPort.
void TSam5200CommForm::storeEdit(const char *Control, const char *Suffix)
{
    auto *edit = findChild<QLineEdit *>(QString::fromStdString(Control + std::string(Suffix)));
    const std::string text = ui::textOf(edit);
    std::int64_t value = 0;
    if (!FEdited || text.empty() || !wholeNumber(text, value))
        return;
    const TOptionBox &box = boxOf(Control);
    if (value > box.Max) {
        plat::dialogs().ShowMessage(box.Message);
        return;
    }
    editPortRow(Suffix);
    FEdited->FieldByName(column(Control, Suffix)).SetAsInteger(std::int32_t(value));
    FEdited->Post();
}

void TSam5200CommForm::storeCombo(const char *Control, const char *Suffix)
{
    auto *box = findChild<QComboBox *>(QString::fromStdString(Control + std::string(Suffix)));
    if (!FEdited || box->currentIndex() < 0)
        return;
    editPortRow(Suffix);
    // Stores the position in the list, the same number showPort selects by.
    FEdited->FieldByName(column(Control, Suffix)).SetAsInteger(box->currentIndex());
    FEdited->Post();
}

// Stops at the first changed entry that fails and puts the focus there. Entries as loaded are
// passed over, so a stored value beyond the limit does not block OK unless it was edited.
bool TSam5200CommForm::checkPort(const char *Suffix)
{
    for (const TOptionBox &b : kBoxes) {
        auto *edit = findChild<QLineEdit *>(QString::fromStdString(b.Control + std::string(Suffix)));
        const std::string text = ui::textOf(edit);
        std::int64_t value = 0;
        if (!FLoaded.changed(edit))
            continue;
        if (!wholeNumber(text, value)) {
            edit->setFocus();
            return false;
        }
        if (value > b.Max) {
            plat::dialogs().ShowMessage(b.Message);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

void TSam5200CommForm::btnOKClick(QObject *Sender)
{
    if (!checkAll())
        return;
    // When this OK does not close the form, the snapshot is kept, so a later Cancel can still go
    // back to the state at opening.
    if (!OKCloses(Sender)) {
        TSam5200PartForm::btnOKClick(Sender);
        return;
    }
    DropSnapshot();
    TSam5200PartForm::btnOKClick(Sender);
    // A table other than the form's own tblToUse is closed here, after the base has finished with
    // OK.
    if (FEdited && FEdited != tblToUse)
        FEdited->Close();
}

void TSam5200CommForm::btnCancelClick()
{
    // Restoring comes first, while FEdited is still open.
    Restore();
    TSam5200PartForm::btnCancelClick();
    if (FEdited && FEdited != tblToUse)
        FEdited->Close();
}

// The 5215 block's ports ---------------------------------------------------------------

TFrmEcrPrgSam5200CommOpts::TFrmEcrPrgSam5200CommOpts(QWidget *AOwner)
    : TSam5200CommForm(AOwner, "FrmEcrPrgSam5200CommOpts", false)
{
    // addPort adds its column to this layout, so it must exist before the first call.
    new QHBoxLayout(ClientArea());
    addPort(ClientArea(), "", " Port 1");
    addPort(ClientArea(), "2", " Port 2");
    GroupBox3 = findChild<QGroupBox *>("GroupBox3");
    GroupBox4 = findChild<QGroupBox *>("GroupBox4");
}

void TFrmEcrPrgSam5200CommOpts::FormActivate()
{
    // Without a model there is no ROM name to choose the device list or the number of ports by, so
    // nothing is opened.
    auto *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    if (!model)
        return;
    const TSam5200Rom rom = Sam5200Rom(model->RomName());
    // An early ROM of the 5215 line gets a blank in place of the journal printer.
    const bool remoteJournal = !(rom.Line == 5215 && rom.Early);
    showDeviceList("", remoteJournal);
    showDeviceList("2", remoteJournal);
    // Decides both what is visible and whether port 2 is loaded and checked.
    FTwoPorts = rom.M && rom.Line == 5215;
    GroupBox3->setVisible(FTwoPorts);
    GroupBox4->setVisible(FTwoPorts);
    if (!openEdited(false))
        return;
    // Taken before the controls go live, as later edits go straight into the table.
    Snapshot();
    showPort("");
    if (FTwoPorts)
        showPort("2");
}

std::string TFrmEcrPrgSam5200CommOpts::column(const char *Control, const char *Suffix) const
{
    // "cbBaud" gives "BaudRate" for port 1 and "BaudRate2" for port 2.
    return kColumns.at(Control).first + std::string(Suffix);
}

bool TFrmEcrPrgSam5200CommOpts::goToPortRow(const char *)
{
    // Both ports live in the same row, so the suffix plays no part; in an empty table First lands
    // on Eof and the result is false.
    FEdited->First();
    return !FEdited->Eof();
}

bool TFrmEcrPrgSam5200CommOpts::checkAll()
{
    // The hidden port 2 was not loaded, so its entries are not checked.
    return checkPort("") && (!FTwoPorts || checkPort("2"));
}

// The chains' ports -------------------------------------------------------------------

TFrmEcrPrgSam5200CommOpts160::TFrmEcrPrgSam5200CommOpts160(QWidget *AOwner)
    : TSam5200CommForm(AOwner, "FrmEcrPrgSam5200CommOpts160", true)
{
    auto *outer = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    cbPortNo = ui::newComboBox(ClientArea(), "cbPortNo", {"1", "2"});
    top->addWidget(ui::newLabel(ClientArea(), "lblPortNo", "Port Number", cbPortNo));
    top->addWidget(cbPortNo);
    top->addStretch(1);
    outer->addLayout(top);
    auto *ports = new QWidget(ClientArea());
    ports->setObjectName("pnlPort");
    new QHBoxLayout(ports);
    // One set of controls serves both ports, hence the empty suffix; the chosen port number
    // selects the row instead.
    addPort(ports, "", "");
    outer->addWidget(ports);
    QObject::connect(cbPortNo, &QComboBox::activated, this, [this] { cbPortNoChange(); });
}

void TFrmEcrPrgSam5200CommOpts160::FormActivate()
{
    auto *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    if (!model)
        return;
    showDeviceList("", !Sam5200Rom(model->RomName()).Early);
    if (!openEdited(true, "CommOpts"))
        return;
    Snapshot();
    // Port 1 first; the port the clerk chose, when he comes back.
    cbPortNo->setCurrentIndex(0);
    FLoaded.loaded(cbPortNo);
    showPort("");
}

void TFrmEcrPrgSam5200CommOpts160::cbPortNoChange()
{
    // Accepted values of the port being left are already in its row, so nothing is saved here. An
    // entry that was not accepted is replaced by the new port's value.
    showPort("");
}

std::string TFrmEcrPrgSam5200CommOpts160::column(const char *Control, const char *) const
{
    return kColumns.at(Control).second;
}

bool TFrmEcrPrgSam5200CommOpts160::goToPortRow(const char *)
{
    // Moves to the row whose key is the chosen port; false means editPortRow will append it.
    return FEdited->FindKey({portNumber()});
}

int TFrmEcrPrgSam5200CommOpts160::portNumber() const
{
    // List position 0 is port 1.
    return cbPortNo->currentIndex() + 1;
}

bool TFrmEcrPrgSam5200CommOpts160::checkAll()
{
    // Covers the port on show; changes to the other one were checked as they were stored.
    return checkPort("");
}
