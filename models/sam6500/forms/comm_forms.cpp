/*
 * Builds the communication forms: two made from tables of control declarations, and two written by
 * hand that edit one table row at a time behind a chooser. In the hand-written ones a chooser
 * first asks OnLeaveItem, which stores the row on show, and only then moves and emits activated,
 * which loads the next row. FLoaded notes the entries as they were shown, so a store writes just
 * what the clerk changed. Loading must therefore end by noting the entries, and storing must run
 * while the chooser still points at the old row.
 */
#include "models/sam6500/forms/comm_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/forms/form_classes.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/typed_entries.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"

namespace {

using K = TDtlControl;

// Master and satellite report flags: caption, master column, satellite column.
const char *const reportFlags[][3] = {
    {"Print Financial Report", "MastPrntFncl", "SatPrntFncl"},
    {"Print Time Report", "MastPrntTime", "SatPrntTime"},
    {"Print PLU Report", "MastPrntPlu", "SatPrntPlu"},
    {"Print Clerk Report", "MastPrntClrk", "SatPrntClrk"},
    {"Print Cash in Drawer Report", "MastPrntCsh", "SatPrntCsh"},
    {"Print Check in Drawer Report", "MastPrntChk", "SatPrntChk"},
    {"Print Food Stamp in Drawer Report", "MastPrntFs", "SatPrntFs"},
    {"Print Group Report", "MastPrntGrp", "SatPrntGrp"},
    {"Print Daily Sales", "MastPrntDaily", "SatPrntDaily"},
    {"Print Item By Group", "MastPrntItmGrp", "SatPrntItmGrp"},
};

// Seven number entries fill rows 0 to 6, the two headings share row 7, and the ten report flags
// take rows 8 to 17, master on the left and satellite on the right.
std::vector<TDtlControl> commOptionControls()
{
    std::vector<TDtlControl> c = {
        {"edtTimKpngECRNo", "TaReg", K::Edit, "Time Keeping ECR No", 0, 0, 2},
        {"edtFirstRegisterNo", "FirstIrc", K::Edit, "IRC First Register No", 1, 0, 2},
        {"edtLastRegisterNo", "LastIrc", K::Edit, "IRC Last Register No", 2, 0, 2},
        {"edtRetries", "Retries", K::Edit, "Retries", 3, 0, 2},
        {"edtStoreNo", "Store_Num", K::Edit, "Store No", 4, 0, 4},
        {"edtChkTrkECRNo", "ChkTrkReg", K::Edit, "Check Track ECR No", 5, 0, 2},
        {"edtBkUpChkECRNo", "ChkTrkBkupReg", K::Edit, "Backup Check ECR No", 6, 0, 2},
    };
    c.push_back({"lblMaster", "", K::Heading, "Master Register", 7, 0});
    c.push_back({"lblSatellite", "", K::Heading, "Satellite Register", 7, 1});
    int row = 8;
    for (const auto &flag : reportFlags) {
        // The column name also serves as the control's name, which keeps the two boxes of a row
        // apart though they share a caption.
        c.push_back({flag[1], flag[1], K::Check, flag[0], row, 0});
        c.push_back({flag[2], flag[2], K::Check, flag[0], row, 1});
        ++row;
    }
    return c;
}

std::vector<TDtlControl> tareControls()
{
    // The controls keep bare pointers into these strings, so the strings must outlive the call.
    // RegisterSam6500CommForms calls this just once, from a static's initialiser, and so the lists
    // hold exactly 20 entries.
    static std::vector<std::string> names, columns, labels;
    std::vector<TDtlControl> c;
    for (int n = 1; n <= 20; ++n) {
        // Names and columns use two digits, labels do not: 7 gives the column "Tare Weight 07"
        // under the label "Tare Weight 7".
        const std::string two = (n < 10 ? "0" : "") + std::to_string(n);
        names.push_back("edtTareWeight" + two);
        columns.push_back("Tare Weight " + two);
        labels.push_back("Tare Weight " + std::to_string(n));
    }
    // Pointers are taken in a second loop, once the vectors have stopped growing, because growth
    // moves the strings. Ten entries go in each grid column: n = 13, "Tare Weight 14", lands in
    // row 3, column 1.
    for (int n = 0; n < 20; ++n)
        c.push_back({names[std::size_t(n)].c_str(), columns[std::size_t(n)].c_str(), K::Edit,
                     labels[std::size_t(n)].c_str(), n % 10, n / 10});
    return c;
}

// Both ends are included, so 8 to 14 gives seven items; a First above Last gives none.
std::vector<std::string> numbers(int First, int Last)
{
    std::vector<std::string> out;
    for (int n = First; n <= Last; ++n)
        out.push_back(std::to_string(n));
    return out;
}

// The label's name is the control's with its three-letter prefix replaced: "edtMaxLines" gives
// "lblMaxLines". The control must already be named, with at least three characters, since the
// first three are skipped unchecked.
void addRow(QGridLayout *Grid, int Row, QWidget *Parent, const char *Label, QWidget *Control)
{
    Grid->addWidget(ui::newLabel(Parent, (std::string("lbl") + (Control->objectName().toStdString().c_str() + 3)).c_str(),
                                 Label, Control),
                    Row, 0);
    Grid->addWidget(Control, Row, 1);
}

// Items stand in number order without gaps, which lets the forms work out a row's key by adding a
// fixed number to the current index.
TDropDownComboBox *chooser(QWidget *Parent, const char *Name, int First, int Last)
{
    auto *box = new TDropDownComboBox(Parent);
    box->setObjectName(Name);
    for (const std::string &item : numbers(First, Last))
        box->addItem(QString::fromStdString(item));
    return box;
}

// Register picks between the two kinds of entry: two digits from 0 to 16 for a register number, or
// one digit from 0 to 4 for a port.
TMerlowEdit *numberEdit(QWidget *Parent, const char *Name, bool Register)
{
    auto *edit = new TMerlowEdit(Parent, Name);
    edit->setEditMask(Register ? "00" : "0");
    edit->setRangeLow("0");
    edit->setRangeHigh(Register ? "16" : "4");
    return edit;
}

// Positions the table on the row of Key (appending it when missing) in edit state.
void editKeyRow(db::Table &T, const char *KeyColumn, int Key)
{
    // The table may still be in edit state, as showPort leaves it, and that has to be settled
    // before the search moves to another row.
    T.CheckBrowseMode();
    if (T.FindKey({Key})) {
        T.Edit();
        return;
    }
    T.Append();
    // Only the key is filled in on a new row. The caller sets the other columns and must call
    // Post.
    T.FieldByName(KeyColumn).SetAsInteger(Key);
}

std::string textOf(const db::Field &F)
{
    return F.IsNull() ? std::string() : F.AsString();
}

// A null, or a number the list has no item for, shows as no choice. With three items a stored 5
// gives -1, and storeIndex then leaves that 5 alone.
void setIndex(QComboBox *Box, const db::Field &F)
{
    const int value = F.IsNull() ? -1 : F.AsInteger();
    Box->setCurrentIndex(value >= 0 && value < Box->count() ? value : -1);
}

// A list with no item chosen keeps its column.
void storeIndex(const QComboBox *Box, db::Field &F)
{
    // The item's position is stored, not its text: "4800" in the baud rate list is written as 1.
    if (Box->currentIndex() >= 0)
        F.SetAsInteger(Box->currentIndex());
}

// An empty edit leaves its column as it is.
void storeNumber(const TMerlowEdit *Edit, db::Field &F)
{
    if (!Edit->Text().empty())
        F.SetAsInteger(std::int32_t(Edit->AsInteger()));
}

} // namespace

// The row is stored before the list opens, while the index still names it. On false the list stays
// shut; with no OnLeaveItem set it opens like a plain combo box.
void TDropDownComboBox::showPopup()
{
    if (!OnLeaveItem || OnLeaveItem())
        QComboBox::showPopup();
}

void TDropDownComboBox::keyPressEvent(QKeyEvent *Event)
{
    moveItem([&] { QComboBox::keyPressEvent(Event); });
}

void TDropDownComboBox::wheelEvent(QWheelEvent *Event)
{
    moveItem([&] { QComboBox::wheelEvent(Event); });
}

// Tries the move, undoes it, asks, then makes it for real. With port 1 shown, the Down key gives
// next = 1; the index returns to 0 so that OnLeaveItem stores port 1, and only then goes to 1 and
// has port 2 loaded.
void TDropDownComboBox::moveItem(const std::function<void()> &Move)
{
    // Where the list's own handling goes, found with the list quiet and
    // then put back: the item shown is let go of first.
    const int shown = currentIndex();
    int next = shown;
    {
        // Without the blocker the trial move would emit activated, and the form would load the new
        // row over entries not yet stored.
        const QSignalBlocker quiet(this);
        Move();
        next = currentIndex();
        setCurrentIndex(shown);
    }
    // The comparison comes first, so a key that moves nothing, such as Up on the first item,
    // stores nothing.
    if (next == shown || (OnLeaveItem && !OnLeaveItem()))
        return;
    setCurrentIndex(next);
    // Qt emits activated only for the user's own action, not for setCurrentIndex, and the trial
    // move's signals were blocked. The forms load the new row on this signal, so it is sent by
    // hand after the index is set.
    emit activated(next);
    emit textActivated(itemText(next));
}

TfmEcrPrgSamCommPorts::TfmEcrPrgSamCommPorts(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "fmEcrPrgSamCommPorts", 420, 440)
{
    setCaption("KP/KV Device Table");
    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    int row = 0;
    cbxGetPort = chooser(area, "cbxGetPort", 1, 4);
    addRow(grid, row++, area, "Serial Port#", cbxGetPort);
    // Both helpers advance the shared row counter, so the order of the calls below is the order on
    // the form.
    const auto list = [&](const char *Name, const char *Label, const std::vector<std::string> &Items) {
        QComboBox *box = ui::newComboBox(area, Name, Items);
        addRow(grid, row++, area, Label, box);
        return box;
    };
    const auto edit = [&](const char *Name, const char *Label) {
        QLineEdit *e = ui::newEdit(area, Name);
        addRow(grid, row++, area, Label, e);
        return e;
    };
    // For baud rate, parity, device and printer type the item's position is the stored value, so
    // reordering or inserting items would change the meaning of rows already saved.
    cbxBaudRate = list("cbxBaudRate", "Baud Rate", {"2400", "4800", "9600"});
    cbxStopBits = list("cbxStopBits", "Stop Bits", {"1", "2"});
    cbxSevenBitChars = list("cbxSevenBitChars", "Bits/Char", {"7", "8"});
    cbxParity = list("cbxParity", "Parity", {"None", "Odd", "Even"});
    cbxDevice = list("cbxDevice", "Device",
                     {"Port Disabled", "Merlowing", "R/P", "KVS", "Scale", "Scanner", "Changer", "Poll Display",
                      "Remote Journal", "Berg System", "Gas Link", "Card(Modem or Verifone)"});
    edtRetrySeconds = edit("edtRetrySeconds", "Number of Retries");
    cbxPrinterType = list("cbxPrinterType", "Printer Type",
                          {"None Selected", "Citizen 3540/41", "Epson TM-300", "Epson TM-T80", "Epson TM 290LL",
                           "Star SP-200", "CAS", "Weightronics", "Epson Pole", "ICD Pole"});
    edtPreFeeds = edit("edtPreFeeds", "Feeds Before");
    edtPostFeeds = edit("edtPostFeeds", "Feeds After");
    edtMaxLines = edit("edtMaxLines", "Max Lines");
    grid->setRowStretch(row, 1);
    // The two hooks form a pair: this one stores the old port before the index changes, and
    // activated shows the new port afterwards.
    cbxGetPort->OnLeaveItem = [this] { return cbxGetPortDropDown(); };
    QObject::connect(cbxGetPort, &QComboBox::activated, this, [this] { cbxGetPortChange(); });
    // Each lambda copies the entry and column, since the loop's variables are gone when it runs.
    // The number read is dropped here; only the check and its message matter until storePort reads
    // the entry again.
    for (const auto &[edit, column] : numberEntries())
        CheckWhereTyped(edit, FLoaded, [this, edit = edit, column = column] {
            std::int64_t value = 0;
            if (OpenTable())
                numberTyped(edit, column, value);
        });
}

// The constructor, showPort and storePort all walk this list, so a number entry added here is
// checked, shown and stored alike, though showPort also names the entries it passes to FLoaded.
std::vector<std::pair<QLineEdit *, const char *>> TfmEcrPrgSamCommPorts::numberEntries() const
{
    return {{edtRetrySeconds, "RetrySeconds"}, {edtPreFeeds, "PreFeeds"}, {edtPostFeeds, "PostFeeds"},
            {edtMaxLines, "MaxLines"}};
}

bool TfmEcrPrgSamCommPorts::numberTyped(QLineEdit *Entry, const char *Column, std::int64_t &Value)
{
    // A number the register's field cannot hold is refused as a bound entry refuses it.
    if (!TypedEntryPasses(Entry, tblToUse->FieldByName(Column)))
        return false;
    const std::string text = ui::textOf(Entry);
    // A blank entry passes with Value untouched, so a caller must test for blank text before it
    // writes Value.
    if (text.empty() || plat::TryStrToTypedInt64(text, Value))
        return true;
    plat::dialogs().MessageDlg("'" + text + "' is not a valid integer value.", plat::MsgDlgType::Error, plat::mbOK);
    Entry->setFocus();
    return false;
}

void TfmEcrPrgSamCommPorts::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // Port 1 first; the port the clerk chose, when he comes back.
    cbxGetPort->setCurrentIndex(0);
    FLoaded.loaded(cbxGetPort);
    // Setting the index from code does not emit activated, so the port is loaded by a direct call.
    showPort();
}

// Fills the entries from the chosen port's row. A port without a row shows empty lists and blank
// entries, and no row is added until storePort runs.
void TfmEcrPrgSamCommPorts::showPort()
{
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    const bool found = t.FindKey({cbxGetPort->currentIndex() + 1});
    const auto field = [&](const char *Column) -> const db::Field * { return found ? &t.FieldByName(Column) : nullptr; };
    for (const auto &[box, column] : {std::pair{cbxBaudRate, "BaudRate"}, std::pair{cbxParity, "Parity"},
                                      std::pair{cbxDevice, "Device"}, std::pair{cbxPrinterType, "PrinterType"}}) {
        if (const db::Field *f = field(column))
            setIndex(box, *f);
        else
            box->setCurrentIndex(-1);
    }
    // Both flags have three states: null shows no choice, otherwise the flag picks an item. The
    // second list runs the other way, as its first item is "7": true gives index 0 and false index
    // 1.
    const db::Field *stop = field("Two Stop Bits");
    cbxStopBits->setCurrentIndex(stop && !stop->IsNull() ? (stop->AsBoolean() ? 1 : 0) : -1);
    const db::Field *seven = field("Seven Bit Chars");
    cbxSevenBitChars->setCurrentIndex(seven && !seven->IsNull() ? (seven->AsBoolean() ? 0 : 1) : -1);
    for (const auto &[edit, column] : numberEntries())
        ui::setTextOf(edit, field(column) ? textOf(*field(column)) : "");
    // Notes the values just shown as the ones to compare with, so it must follow every fill above;
    // otherwise storePort would take loaded values for typed ones.
    FLoaded.loaded({cbxBaudRate, cbxStopBits, cbxSevenBitChars, cbxParity, cbxDevice, cbxPrinterType, edtRetrySeconds,
                    edtPreFeeds, edtPostFeeds, edtMaxLines});
    if (found)
        t.Edit();
}

// Works in two passes, first checking the changed numbers and then writing, so a refused one
// leaves the row untouched. It needs tblToUse open, which its callers check.
bool TfmEcrPrgSamCommPorts::storePort()
{
    db::Table &t = *tblToUse;
    // What the clerk left as it was shown keeps its column as it is;
    // everything typed is read before anything is written.
    const auto changed = [this](const QWidget *Entry) { return FLoaded.changed(Entry); };
    const auto numbers = numberEntries();
    // Runs parallel to numbers. A slot whose entry is unchanged or blank stays 0, and the second
    // pass skips it under the same two tests.
    std::vector<std::int64_t> values(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (changed(numbers[i].first) && !numberTyped(numbers[i].first, numbers[i].second, values[i]))
            return false;
    // The chooser still shows the port being left, so its index gives the right key. A port
    // without a row gets one here, even if no entry changed.
    editKeyRow(t, "PortNum", cbxGetPort->currentIndex() + 1);
    for (const auto &[box, column] : {std::pair{cbxBaudRate, "BaudRate"}, std::pair{cbxParity, "Parity"},
                                      std::pair{cbxDevice, "Device"}, std::pair{cbxPrinterType, "PrinterType"}})
        if (changed(box))
            storeIndex(box, t.FieldByName(column));
    if (changed(cbxStopBits) && cbxStopBits->currentIndex() >= 0)
        t.FieldByName("Two Stop Bits").SetAsBoolean(cbxStopBits->currentIndex() == 1);
    if (changed(cbxSevenBitChars) && cbxSevenBitChars->currentIndex() >= 0)
        t.FieldByName("Seven Bit Chars").SetAsBoolean(cbxSevenBitChars->currentIndex() == 0);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (changed(numbers[i].first) && !ui::textOf(numbers[i].first).empty())   // a blank one leaves its column
            t.FieldByName(numbers[i].second).SetAsInteger(values[i]);
    t.Post();
    return true;
}

// With no table there is nothing to store, so the chooser may move freely.
bool TfmEcrPrgSamCommPorts::cbxGetPortDropDown()
{
    return !OpenTable() || storePort();
}

// The chooser already stands on the new port, and the old one was stored by OnLeaveItem.
void TfmEcrPrgSamCommPorts::cbxGetPortChange()
{
    if (tblToUse && tblToUse->Active())
        showPort();
}

void TfmEcrPrgSamCommPorts::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active() && !storePort())
        return;
    setModalResult(plat::mrOk);
    // A sender with a nonzero tag gets the modal result only; with none, or with tag 0, the form
    // is closed as well.
    if (!Sender || ui::tag(Sender) == 0)
        Close();
}

TfmEcrPrgSamKPKVDev::TfmEcrPrgSamKPKVDev(QWidget *AOwner) : TFrmEcrPrgMntCtrl(AOwner, "fmEcrPrgSamKPKVDev", 640, 420)
{
    setCaption("KP/KV Device Table");
    QWidget *area = ClientArea();
    auto *layout = new QGridLayout(area);
    struct TPanelDecl {
        const char *Box, *Caption, *Chooser, *ChooserLabel;
        int FirstItem, LastItem, Offset;
        const char *Descriptor, *Register, *Port, *BackRegister, *BackPort;
    };
    // All four panels share one table, so their device numbers must not overlap. The offset is the
    // device of the first item, which may differ from the number shown: print key video 6 is index
    // 0 and device 20, and 10 is index 4 and device 24.
    const TPanelDecl decls[] = {
        {"grpPrinter", "Kitchen Printer", "cbxGetPrinter", "Printer Output#", 1, 7, 1, "edtPrintDesc", "edtPReg",
         "edtPPort", "edtPBackReg", "edtPBackPort"},
        {"grpVideo", "Kitchen Video", "cbxGetVideo", "Video Output#", 8, 14, 8, "edtVideoDesc", "edtVReg", "edtVPort",
         "edtVBackReg", "edtVBackPort"},
        {"grpPKPrinter", "Print Key Printer", "cbxPKPrinter", "Print Key Printer Output#", 1, 5, 15, nullptr, "edtPKReg",
         "edtPKPort", "edtPKBackReg", "edtPKBackPort"},
        {"grpPKVideo", "Print Key Video", "cbxPKVideo", "Print Key Video Output#", 6, 10, 20, nullptr, "edtVKReg",
         "edtVKPort", "edtVKBackReg", "edtVKBackPort"},
    };
    int n = 0;
    for (const TPanelDecl &d : decls) {
        QGroupBox *box = ui::newGroupBox(area, d.Box, d.Caption);
        auto *grid = new QGridLayout(box);
        int row = 0;
        TPanel panel{chooser(box, d.Chooser, d.FirstItem, d.LastItem), d.Offset, nullptr, nullptr, nullptr, nullptr,
                     nullptr};
        addRow(grid, row++, box, d.ChooserLabel, panel.Chooser);
        if (d.Descriptor) {
            panel.Descriptor = ui::newEdit(box, d.Descriptor, 12);
            addRow(grid, row++, box, "Descriptor", panel.Descriptor);
        }
        panel.Register = numberEdit(box, d.Register, true);
        addRow(grid, row++, box, "Register #", panel.Register);
        panel.Port = numberEdit(box, d.Port, false);
        addRow(grid, row++, box, "Port #", panel.Port);
        panel.BackupRegister = numberEdit(box, d.BackRegister, true);
        addRow(grid, row++, box, "Backup Reg", panel.BackupRegister);
        panel.BackupPort = numberEdit(box, d.BackPort, false);
        addRow(grid, row++, box, "Backup Port", panel.BackupPort);
        // Lays the panels out two by two: n = 2 goes to row 1, column 0.
        layout->addWidget(box, n / 2, n % 2);
        // The hooks keep the panel's index, not a reference, because panel is local to this pass
        // and Panels moves its elements as it grows. The index holds as long as each pass adds one
        // panel and raises n once.
        panel.Chooser->OnLeaveItem = [this, n] { return ChooserDropDown(n); };
        QObject::connect(panel.Chooser, &QComboBox::activated, this, [this, n] { ChooserChange(n); });
        CheckColumnsWhereTyped(entriesOf(panel), FLoaded, [this] { return OpenTable(); });
        Panels.push_back(panel);
        ++n;
    }
}

void TfmEcrPrgSamKPKVDev::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // Each panel's first device; the one the clerk chose, when he comes back.
    for (const TPanel &p : Panels) {
        p.Chooser->setCurrentIndex(0);
        FLoaded.loaded(p.Chooser);
        showDevice(p);
    }
}

// The panels share the table's current row, so each load finds its own device first. Unlike
// showPort it does not go on to edit state; storeDevice does that when needed.
void TfmEcrPrgSamKPKVDev::showDevice(const TPanel &Panel)
{
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    const bool found = t.FindKey({Panel.Chooser->currentIndex() + Panel.Offset});
    const auto text = [&](const char *Column) { return found ? textOf(t.FieldByName(Column)) : std::string(); };
    if (Panel.Descriptor)
        ui::setTextOf(Panel.Descriptor, text("Descriptor"));
    Panel.Register->setText(text("Register"));
    Panel.Port->setText(text("Port"));
    Panel.BackupRegister->setText(text("Backup Register"));
    Panel.BackupPort->setText(text("Backup Port"));
    FLoaded.loaded({Panel.Descriptor, Panel.Register, Panel.Port, Panel.BackupRegister, Panel.BackupPort});
}

std::vector<TTypedEntryColumn> TfmEcrPrgSamKPKVDev::entriesOf(const TPanel &Panel)
{
    std::vector<TTypedEntryColumn> entries = {{Panel.Register, "Register"},
                                              {Panel.Port, "Port"},
                                              {Panel.BackupRegister, "Backup Register"},
                                              {Panel.BackupPort, "Backup Port"}};
    if (Panel.Descriptor)
        entries.insert(entries.begin(), {Panel.Descriptor, "Descriptor"});
    return entries;
}

// Checks the changed entries before editKeyRow touches the table. A cleared descriptor is written
// as empty text, while a cleared number is skipped by storeNumber and keeps its old value.
bool TfmEcrPrgSamKPKVDev::storeDevice(const TPanel &Panel)
{
    db::Table &t = *tblToUse;
    if (!TypedEntriesPass(&t, entriesOf(Panel), FLoaded))
        return false;
    editKeyRow(t, "Device Number", Panel.Chooser->currentIndex() + Panel.Offset);
    // An entry the clerk left as it was shown keeps its column as it is,
    // whether or not the entry could show it whole.
    if (Panel.Descriptor && FLoaded.changed(Panel.Descriptor))
        t.FieldByName("Descriptor").SetAsString(ui::textOf(Panel.Descriptor));
    for (const auto &[edit, column] :
         {std::pair{Panel.Register, "Register"}, std::pair{Panel.Port, "Port"},
          std::pair{Panel.BackupRegister, "Backup Register"}, std::pair{Panel.BackupPort, "Backup Port"}})
        if (FLoaded.changed(edit))
            storeNumber(edit, t.FieldByName(column));
    t.Post();
    return true;
}

// Panel is the position in Panels, fixed when the constructor set the hook.
bool TfmEcrPrgSamKPKVDev::ChooserDropDown(int Panel)
{
    return !OpenTable() || storeDevice(Panels[std::size_t(Panel)]);
}

void TfmEcrPrgSamKPKVDev::ChooserChange(int Panel)
{
    if (tblToUse && tblToUse->Active())
        showDevice(Panels[std::size_t(Panel)]);
}

void TfmEcrPrgSamKPKVDev::btnOKClick(QObject *Sender)
{
    // Each panel is posted in turn. If the third is refused, the first two are already stored; the
    // form stays open, and the next OK goes through all four again.
    if (tblToUse && tblToUse->Active())
        for (const TPanel &p : Panels)
            if (!storeDevice(p))
                return;
    setModalResult(plat::mrOk);
    if (!Sender || ui::tag(Sender) == 0)
        Close();
}

void RegisterSam6500CommForms()
{
    // Static, because the lambdas below use these lists without capturing them, each time a form
    // is made. They are built on the first call only.
    static const std::vector<TDtlControl> commOptions = commOptionControls();
    static const std::vector<TDtlControl> tare = tareControls();
    RegisterPrgFormClass("TFmEcrPrgSamCommOptns", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        auto *form = new TFrmEcrPrgMntDtlDecl(AOwner, "FmEcrPrgSamCommOptns", commOptions, 560, 520);
        form->setCaption("Communication Options");
        return form;
    });
    RegisterPrgFormClass("TfmEcrrPrgSamTareTbl", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        auto *form = new TFrmEcrPrgMntDtlDecl(AOwner, "fmEcrrPrgSamTareTbl", tare, 460, 400);
        form->setCaption("Tare Weight Table");
        return form;
    });
    RegisterPrgForm<TfmEcrPrgSamCommPorts>("TfmEcrPrgSamCommPorts");
    RegisterPrgForm<TfmEcrPrgSamKPKVDev>("TfmEcrPrgSamKPKVDev");
}
