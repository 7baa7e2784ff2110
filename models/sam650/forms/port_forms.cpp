/*
 * Builds the form of a port's communication options from two tables, one of choice lists and one
 * of bound number edits. The lists are shown from the row on activation and stored on OK, with
 * FLoaded passed to both steps, while the edits are held to their limits as the clerk leaves them.
 * One flag, FPort43, set through the protected constructor's argument, widens the choices, adds an
 * edit and adds a lower limit.
 */
#include "models/sam650/forms/port_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <string>

#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

struct TPortList {
    const char *Name, *Label, *Column;
    std::vector<std::string> Items;
};

// Must stand before lists, which copies it: objects of one source file are initialised in the
// order of their definition. The constructor also compares with it to find the list to extend.
const std::vector<std::string> functions = {"None", "PC", "Scl", "RJ", "RP", "KV", "Scan", "Coin", "Liq", "Pol"};

const TPortList lists[] = {
    {"cbxBaud", "Baud Rate", "Baud Rate", {"9,600", "1,200", "2,400", "4,800", "19,200"}},
    {"cbxParity", "Parity", "Parity", {"None", "Odd", "Even"}},
    {"cbxDataBits", "Data Bits", "Data Bits", {"8", "7"}},
    {"cbxStopBits", "Stop Bit", "Stop Bits", {"1", "2"}},
    {"cbxFunc", "Device Function", "Device Function", functions},
    {"cbxScale", "Scale Type", "Scale Type", {"NCI", "CAS"}},
    {"cbxPrinter", "Printer Type", "Printer Type",
     {"None", "SAM SRP-100", "SAM SRP-250", "SAM SRP-300", "SAM SRP-350", "CITIZEN 3550/3551", "CITIZEN 810",
      "CITIZEN 230", "EPSON TM-T88-2", "EPSON U200", "EPSON U295", "EPSON U300", "EPSON U325", "EPSON U375",
      "STAR SP-200", "STAR SP-298", "STAR SP-300", "STAR TSP-200"}},
    {"cbxPole", "Pole Display Type", "Pole Display Type", {"EPSON", "ICD"}},
};

struct TPortEdit {
    const char *Name, *Label, *Column;
    // Both the upper limit and the value that a higher entry is set to.
    int Max;
    const char *Message;
};

const TPortEdit edits[] = {
    {"edtInitialFeedingLine", "Initial Feeding Line KP", "Initial Feeding Line", 20, "Max Value is 20"},
    {"edtEndingFeedingLine", "Ending Feeding Line KP", "Ending Feeding Line", 20, "Max Value is 20"},
    {"edtInitialFeedingLine2", "Initial Feeding Line Slip", "Initial Feeding Line 2", 20, "Max Value is 20"},
    {"edtPrintLine", "Print Line On Guest Check", "Print Line On Quest Check", 50, "Max Value is 50"},
    {"edtRetryTime", "Retry Times", "RetryTime", 99, "Max Value is 99"},
};

} // namespace

TfrmEcrPrgSam650ComOptPort::TfrmEcrPrgSam650ComOptPort(QWidget *AOwner)
    : TfrmEcrPrgSam650ComOptPort(AOwner, "frmEcrPrgSam650ComOptPort", false)
{
}

TfrmEcrPrgSam650ComOptPort::TfrmEcrPrgSam650ComOptPort(QWidget *AOwner, const char *Name, bool Port43)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 520, 360), FPort43(Port43)
{
    setCaption("Comm Options Port");
    auto *grid = new QGridLayout(ClientArea());
    int row = 0;
    for (const TPortList &l : lists) {
        // A copy, so that the two additions below stay out of the table from which the other form
        // is built too.
        std::vector<std::string> items = l.Items;
        if (Port43 && l.Items == functions)
            items.insert(items.end(), {"EFT", "PDC"});
        QComboBox *box = ui::newComboBox(ClientArea(), l.Name, items);
        grid->addWidget(ui::newLabelFor(ClientArea(), box, l.Label), row, 0);
        grid->addWidget(box, row++, 1);
        FLists.push_back({box, l.Column});
    }
    // Counting starts again because the edits stand beside the lists, in columns 2 and 3.
    row = 0;
    for (const TPortEdit &e : edits) {
        // Where this edit is left out, Validate finds no child of its name and passes over the
        // entry.
        if (!Port43 && std::string(e.Column) == "RetryTime")
            continue;
        auto *edit = new ui::DBEdit(ClientArea(), e.Name, nullptr, e.Column);
        // Two characters allow 99 at most, so the limits of 20 and 50 can still be exceeded by
        // typing, and a minus sign with one digit fits as well.
        edit->setMaxLength(2);
        grid->addWidget(ui::newLabelFor(ClientArea(), edit, e.Label), row, 2);
        grid->addWidget(edit, row++, 3);
        ui::onExit(edit, [this] { Validate(); });
    }
}

void TfrmEcrPrgSam650ComOptPort::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // Drops what an earlier activation noted, so that only the lists shown now count as loaded.
    FLoaded.clear();
    if (tblToUse && tblToUse->Active())
        for (const TOptionList &l : FLists)
            ShowOptionList(*tblToUse, l, FLoaded);
}

void TfrmEcrPrgSam650ComOptPort::btnOKClick(QObject *Sender)
{
    // The lists go into the row first, so their values are there when the base handler runs.
    if (tblToUse && tblToUse->Active())
        for (const TOptionList &l : FLists)
            StoreOptionList(*tblToUse, l, FLoaded);
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

void TfrmEcrPrgSam650ComOptPort::Validate()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    for (const TPortEdit &e : edits) {
        auto *edit = findChild<ui::DBEdit *>(e.Name);
        if (!edit || !edit->Changed())
            continue;
        double value = 0;
        plat::TryStrToFloat(edit->Text(), value);
        // The lower limit of 0 applies only with FPort43, where -5 becomes 0. The upper limit
        // applies to both forms: 35 in Initial Feeding Line becomes 20.
        const bool over = value > e.Max, under = FPort43 && value < 0;
        if (!over && !under)
            continue;
        plat::dialogs().ShowMessage(over ? e.Message : "Min Amount is 0");
        EditRow(*tblToUse);
        const int corrected = over ? e.Max : 0;
        edit->setText(QString::number(corrected));
        tblToUse->FieldByName(e.Column).SetAsInteger(corrected);
        // A call corrects only the first entry out of range, so the clerk gets one message at a
        // time.
        return;
    }
}

TfrmEcrPrgSam650ComOptPort43::TfrmEcrPrgSam650ComOptPort43(QWidget *AOwner)
    : TfrmEcrPrgSam650ComOptPort(AOwner, "frmEcrPrgSam650ComOptPort43", true)
{
}
