/*
 * Shows the stored machine ids in a list and picks, adds, copies, edits, deletes or prints
 * machines from there. The list itself holds the ids in use: Ids() reads them back for the
 * duplicate check and the listing, so each handler that changes the machine file also brings the
 * list up to date. A picked machine waits in FMachine until the caller collects it with
 * TakeMachine after the dialog has closed.
 */
#include "framework/forms/mach_selct.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/global_values.h"
#include "foundation/obj_compare.h"
#include "framework/forms/qr_machine.h"
#include "framework/machine.h"
#include "platform/core/dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/text.h"

TfmMachSelct::TfmMachSelct(int Mode, tMachineFile &MachineFile)
    : ui::Form(nullptr, "fmMachSelct", "Machine List", 380, 300), FFile(MachineFile)
{
    setCentredOnScreen(true);
    auto *layout = new QHBoxLayout(this);
    MachineList = new QListWidget(this);
    MachineList->setObjectName("MachineList");
    layout->addWidget(MachineList, 1);
    auto *buttons = new QVBoxLayout;
    btnSelect = ui::newButton(this, "btnSelect", "&Select");
    btnEdit = ui::newButton(this, "btnEdit", "&Edit");
    btnListing = ui::newButton(this, "btnListing", "&Print Listing");
    btnHelp = ui::newButton(this, "btnHelp", "&Help");
    btnDup = ui::newButton(this, "btnDup", "D&uplicate");
    btnAddMachine = ui::newButton(this, "btnAddMachine", "&Add Machine");
    btnDeleteMachine = ui::newButton(this, "btnDeleteMachine", "&Delete Machine");
    btnCancel = ui::newButton(this, "btnCancel", "&Cancel");
    for (QPushButton *b : {btnSelect, btnEdit, btnListing, btnHelp, btnDup, btnAddMachine, btnDeleteMachine, btnCancel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    btnSelect->setEnabled(Mode != 1);

    std::vector<std::string> ids;
    LoadMachineIds(ids);
    for (const std::string &id : ids)
        MachineList->addItem(ui::toQt(id));
    if (MachineList->count() > 0)
        MachineList->setCurrentRow(0);

    ui::onClick(btnSelect, [this] { btnSelectClick(); });
    // A list receives its mouse events on the viewport, so the double click is caught there. It
    // has to ask for the button's state itself, as a disabled button stops only its own clicks.
    ui::onDblClick(MachineList->viewport(), [this] {
        if (btnSelect->isEnabled())
            btnSelectClick();
    });
    ui::onClick(btnEdit, [this] { btnEditClick(); });
    ui::onClick(btnListing, [this] { btnListingClick(); });
    ui::onClick(btnHelp, [] { ui::showHelp("Setup__Machines"); });
    ui::onClick(btnDup, [this] { btnDupClick(); });
    ui::onClick(btnAddMachine, [this] { btnAddMachineClick(); });
    ui::onClick(btnDeleteMachine, [this] { btnDeleteMachineClick(); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
}

TfmMachSelct::~TfmMachSelct() = default;

tMachine *TfmMachSelct::TakeMachine()
{
    // Ownership leaves the dialog here, so a second call returns null. A machine that is not
    // collected is freed with the dialog.
    return FMachine.release();
}

std::vector<std::string> TfmMachSelct::Ids() const
{
    std::vector<std::string> ids;
    for (int row = 0; row < MachineList->count(); ++row)
        ids.push_back(ui::fromQt(MachineList->item(row)->text()));
    return ids;
}

bool TfmMachSelct::selectedId(std::string &Id) const
{
    const QListWidgetItem *item = MachineList->currentItem();
    // The current item may be unselected, and then it does not count as a choice.
    if (!item || !item->isSelected())
        return false;
    Id = ui::fromQt(item->text());
    return true;
}

void TfmMachSelct::selectId(const std::string &Id)
{
    const QList<QListWidgetItem *> found = MachineList->findItems(ui::toQt(Id), Qt::MatchExactly);
    if (!found.isEmpty())
        MachineList->setCurrentItem(found.first());
}

void TfmMachSelct::btnSelectClick()
{
    std::string id;
    if (!selectedId(id))
        return;
    FMachine.reset(FindMachine(id));
    setModalResult(plat::mrOk);
    Close();
}

void TfmMachSelct::btnCancelClick()
{
    FMachine.reset();
    setModalResult(plat::mrCancel);
    Close();
}

void TfmMachSelct::addMachine(tMachine &Machine)
{
    try {
        if (!Machine.DoMaint(1, Ids()))
            return;
    } catch (const EUserAbort &) {
        return;
    }
    // Insert works on the file's current record, so the machine has to be made current first.
    FFile.SetCurrent(&Machine);
    FFile.Insert();
    std::vector<std::string> ids = Ids();
    ids.push_back(Machine.MachineId);
    // The new id is appended and the whole list sorted without regard to case: "bar" and "Foo"
    // with a new "Cafe" become "bar", "Cafe", "Foo". Refilling the list loses the selection, hence
    // the selectId call at the end.
    std::stable_sort(ids.begin(), ids.end(),
                     [](const std::string &a, const std::string &b) { return CompareStringsNoCase(a, b) == crLess; });
    MachineList->clear();
    for (const std::string &id : ids)
        MachineList->addItem(ui::toQt(id));
    selectId(Machine.MachineId);
}

void TfmMachSelct::btnAddMachineClick()
{
    // The machine belongs to this handler. addMachine only borrows it, so it is freed here whether
    // it was stored or not.
    std::unique_ptr<tMachine> machine(CreateComponent<tMachine>(nullptr));
    addMachine(*machine);
}

void TfmMachSelct::btnDupClick()
{
    std::string id;
    if (!selectedId(id))
        return;
    std::unique_ptr<tMachine> copy(FindMachine(id));
    if (!copy)
        return;
    // Machine Maintenance refuses an empty Machine ID, so the copy cannot be saved until the user
    // gives it an id of its own.
    copy->MachineId.clear();
    addMachine(*copy);
}

void TfmMachSelct::btnEditClick()
{
    std::string id;
    if (!selectedId(id))
        return;
    std::unique_ptr<tMachine> machine(FindMachine(id));
    if (!machine || !machine->DoMaint(0, Ids()))
        return;
    // The stored record is sought by the id the list showed, because the edit may have changed it.
    // When "A1" is renamed "A2", FindKey looks for "A1", and only then does the edited machine
    // become the current record for the write.
    tMachine key;
    key.MachineId = id;
    FFile.SetIndexName("MachineId");
    FFile.SetCurrent(&key);
    const bool stored = FFile.FindKey();
    FFile.SetCurrent(machine.get());
    // A machine removed meanwhile is stored anew rather than over another one.
    if (stored)
        UpdateCurrentMachine(FFile);
    else
        FFile.Insert();
    // Only the text of the line changes. A renamed machine keeps its place until the list is next
    // sorted.
    MachineList->currentItem()->setText(ui::toQt(machine->MachineId));
}

void TfmMachSelct::btnDeleteMachineClick()
{
    std::string id;
    if (!selectedId(id))
        return;
    if (plat::dialogs().MessageDlg("Deleting this machine will also delete schedules associated with it",
                                   plat::MsgDlgType::Warning, plat::mbOKCancel) != plat::mrOk)
        return;
    // By its stored key: a machine that no longer reads can be deleted too.
    DeleteMachine(id);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete MachineList->takeItem(MachineList->currentRow());
}

void TfmMachSelct::btnListingClick()
{
    TQrMachine listing(Ids());
    listing.Preview();
}
