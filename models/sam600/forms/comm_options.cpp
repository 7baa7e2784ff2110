#include "models/sam600/forms/comm_options.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/forms/typed_entries.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

std::vector<std::string> numbers(int Last)
{
    std::vector<std::string> items;
    for (int n = 0; n <= Last; ++n)
        items.push_back(std::to_string(n));
    return items;
}

const std::vector<std::string> devices = {"NONE",   "PC",      "SCALE",        "REMOTE JOURNAL",
                                          "REMOTE PRINTER", "LANTRAN", "SCANNER", "COIN CHANGER",
                                          "LIQUOR", "POLE",    "EFT",          "PDC"};
const std::vector<std::string> printers = {
    "NONE",           "SAM STP - 102/SRP - 100", "SAM SRP - 270",     "SAM SRP - 300/350", "SAM SRP - 350/500",
    "CITIZEN 3550/3551", "CITIZEN 810",          "CITIZEN 230",       "EPSON TM - T88II",  "EPSON TM - U200",
    "EPSON TM - U295", "EPSON TM - U300",        "EPSON TM - U325",   "STAR SP - 200",     "STAR SP - 298",
    "STAR SP - 300",  "STAR TSP - 200"};
// The digits a retry count is typed with.
constexpr int kRetryLength = 2;
// Marks the item that shows a stored value beyond a combo's own items.
constexpr int kBeyondRole = Qt::UserRole + 1;

// Selects the item of Combo whose value (item data) is Value. A value beyond
// the items, as a receive or a restore may store it (a byte of 0 to 255),
// shows as one more item, its number, so that it is kept until the clerk
// picks another; the next value shown takes that item away.
void showValue(QComboBox &Combo, std::int32_t Value)
{
    const int last = Combo.count() - 1;
    if (last >= 0 && Combo.itemData(last, kBeyondRole).toBool())
        Combo.removeItem(last);
    int at = Combo.findData(Value);
    if (at < 0) {
        Combo.addItem(QString::number(Value), Value);
        at = Combo.count() - 1;
        Combo.setItemData(at, true, kBeyondRole);
    }
    Combo.setCurrentIndex(at);
}

} // namespace

TFrmEcrPrgSam600ComOpt::TFrmEcrPrgSam600ComOpt(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "FrmEcrPrgSam600ComOpt", 520, 420)
{
    auto *layout = new QGridLayout(ClientArea());
    QGroupBox *box = ui::newGroupBox(ClientArea(), "GroupBox1", " Communication Port Options ");
    layout->addWidget(box, 0, 0);
    auto *grid = new QGridLayout(box);
    int row = 0;
    const auto add = [&](const char *Name, const char *Label, const std::vector<std::string> &Items) {
        QComboBox *combo = ui::newComboBox(box, Name, Items);
        grid->addWidget(ui::newLabel(box, (std::string("lbl") + (Name + 2)).c_str(), Label, combo), row, 0);
        grid->addWidget(combo, row++, 1);
        return combo;
    };
    cbPort = add("cbPort", "Comm. Port", {"Comm Port 1", "Comm Port 2", "Comm Port 3", "Comm Port 4"});
    cbBaud = add("cbBaud", "Baud Rate", {"9600", "1200", "2400", "4800", "19200"});
    cbParity = add("cbParity", "Parity Check", {"NONE", "ODD", "EVEN"});
    cbData = add("cbData", "Data Bits", {"8 BIT", "7 BIT"});
    cbStop = add("cbStop", "Stop Bit", {"1 BIT", "2 BIT"});
    cbDevice = add("cbDevice", "Device Function", devices);
    cbInitRP = add("cbInitRP", "Initial Feeding Line on RP", numbers(20));
    cbEndRP = add("cbEndRP", "Ending Feeding Line on RP", numbers(20));
    cbInitSlip = add("cbInitSlip", "Initial Feeding Line on Slip", numbers(20));
    cbGuest = add("cbGuest", "Print Line on Guest Check", numbers(50));
    cbScale = add("cbScale", "Scale Type", {"NCI", "CAS"});
    cbPrinter = add("cbPrinter", "Printer Type", printers);
    cbPole = add("cbPole", "Pole Display Type", {"EPSON", "ICD"});
    edtRetry = ui::newEdit(box, "edtRetry", kRetryLength);
    grid->addWidget(ui::newLabel(box, "lblRetry", "Retry Times (0 - 99)", edtRetry), row, 0);
    grid->addWidget(edtRetry, row++, 1);
    chkPrinter = ui::newCheckBox(box, "chkPrinter", "Receipt Printer Enabled");
    grid->addWidget(chkPrinter, row, 1);
    for (QComboBox *shown : {cbBaud, cbParity, cbData, cbStop, cbDevice})
        shown->setEnabled(false);
    for (QComboBox *combo : {cbBaud, cbParity, cbData, cbStop, cbDevice, cbInitRP, cbEndRP, cbInitSlip, cbGuest,
                             cbScale, cbPrinter, cbPole})
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemData(i, i);

    connect(cbPort, &QComboBox::currentIndexChanged, this, [this] { cbPortChange(); });
    // A feeding line stores the number picked, which its text says; the
    // other choices their position.
    const std::pair<QComboBox *, const char *> choices[] = {
        {cbInitRP, "Initial Feeding Line"},        {cbEndRP, "Ending Feeding Line"},
        {cbInitSlip, "Initial Feeding Line 2"},    {cbGuest, "Print Line On Guest Check"},
        {cbScale, "Scale Type"},                   {cbPrinter, "Printer Type"},
        {cbPole, "Pole Display Type"}};
    for (const auto &[combo, column] : choices)
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo = combo, column = column] {
            if (!FShowing && combo->currentIndex() >= 0)
                store(column, combo->currentData().toInt());
        });
    connect(chkPrinter, &QCheckBox::clicked, this, [this] { store("Receipt Printer", chkPrinter->isChecked() ? 1 : 0); });
    ui::onExit(edtRetry, [this] {
        std::int32_t retry = 0;
        if (FLoaded.changed(edtRetry) && retryTyped(retry))
            store("Retry Time", retry);
    });
}

void TFrmEcrPrgSam600ComOpt::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    // Port 1 first; the port the clerk chose, when he comes back.
    {
        const QSignalBlocker quiet(cbPort);
        cbPort->setCurrentIndex(0);
        FLoaded.loaded(cbPort);
    }
    cbPortChange();
}

db::Table *TFrmEcrPrgSam600ComOpt::portRow()
{
    if (!tblToUse || !tblToUse->Active())
        return nullptr;
    if (tblToUse->State() != db::dsBrowse)
        tblToUse->Cancel();
    return tblToUse->Locate("Number", {db::Value(cbPort->currentIndex() + 1)}) ? tblToUse : nullptr;
}

void TFrmEcrPrgSam600ComOpt::cbPortChange()
{
    db::Table *row = portRow();
    if (!row)
        return;
    // What the load itself changes stores nothing.
    FShowing = true;
    const auto shown = qScopeGuard([this] { FShowing = false; });
    const std::pair<QComboBox *, const char *> combos[] = {
        {cbBaud, "Baud Rate"},           {cbParity, "Parity"},
        {cbData, "Data Bits"},           {cbStop, "Stop Bits"},
        {cbDevice, "Device Function"},   {cbInitRP, "Initial Feeding Line"},
        {cbEndRP, "Ending Feeding Line"}, {cbInitSlip, "Initial Feeding Line 2"},
        {cbGuest, "Print Line On Guest Check"}, {cbScale, "Scale Type"},
        {cbPrinter, "Printer Type"},     {cbPole, "Pole Display Type"}};
    for (const auto &[combo, column] : combos)
        showValue(*combo, row->FieldByName(column).AsInteger());
    // A stored count longer than may be typed (a byte of up to 255) shows whole.
    const std::string retry = std::to_string(row->FieldByName("Retry Time").AsInteger());
    edtRetry->setMaxLength(std::max(kRetryLength, int(retry.size())));
    ui::setTextOf(edtRetry, retry);
    chkPrinter->setChecked(row->FieldByName("Receipt Printer").AsInteger() == 1);
    FLoaded.loaded(edtRetry);
}

void TFrmEcrPrgSam600ComOpt::store(const char *Column, std::int32_t Value)
{
    if (FShowing)
        return;
    db::Table *row = portRow();
    if (!row)
        return;
    row->Edit();
    row->FieldByName(Column).SetAsInteger(Value);
    row->Post();
}

bool TFrmEcrPrgSam600ComOpt::retryTyped(std::int32_t &Value)
{
    // A count the register's byte cannot hold is refused as a bound entry refuses it.
    if (OpenTable() && !TypedEntryPasses(edtRetry, tblToUse->FieldByName("Retry Time")))
        return false;
    // Written plainly: no hexadecimal, which the range above would not see.
    const std::string text = ui::textOf(edtRetry);
    std::int64_t whole = 0;
    if (plat::TryStrToTypedInt64(text, whole) && whole >= INT32_MIN && whole <= INT32_MAX) {
        Value = std::int32_t(whole);
        return true;
    }
    plat::dialogs().ShowMessage("'" + text + "' is not a valid integer value");
    edtRetry->setFocus();
    return false;
}

void TFrmEcrPrgSam600ComOpt::btnOKClick(QObject *Sender)
{
    std::int32_t retry = 0;
    if (FLoaded.changed(edtRetry)) {
        if (!retryTyped(retry))
            return;
        store("Retry Time", retry);
    }
    // The device is shown, never picked here (its list stays disabled): a
    // device a receive or a restore stored (EFT or PDC on a "3.4" machine
    // moved to newer firmware) is kept as stored, like every value the clerk
    // left as it was.
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}
