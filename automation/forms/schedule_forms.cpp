/*
 * Lets the user pick a schedule and how it runs, edit a schedule, and edit one event of it. The
 * list works on ids and loads the schedule itself only when one is chosen. Schedule Maintenance
 * works on clones of the events, held in FEvents in the same order as the lines on screen, and
 * puts them into the schedule only once Accept has passed its checks. An event's scripts depend on
 * its machine, so each change of machine has to refill the script box before a script can be
 * selected.
 */
#include "automation/forms/schedule_forms.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "automation/calendar_record.h"
#include "automation/forms/listings.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "foundation/obj_array.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/text.h"

namespace {

constexpr const char *kScheduleHelpTopic = "Communicate__Schedule";

bool lessNoCase(const std::string &a, const std::string &b)
{
    return plat::lowerCase(a) < plat::lowerCase(b);
}

// "hh:mm" as a fraction of a day; EConvertError for anything else.
double readTime(const std::string &Text)
{
    // "01:30" gives 0.0625. The largest time accepted is "23:59", so an offset stays below a full
    // day, and "24:00" throws.
    const std::size_t colon = Text.find(':');
    std::int32_t hour = 0, minute = 0;
    if (colon == std::string::npos || !plat::TryStrToInt(Text.substr(0, colon), hour) ||
        !plat::TryStrToInt(Text.substr(colon + 1), minute) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        throw plat::EConvertError("'" + Text + "' is not a valid time");
    return plat::EncodeTime(hour, minute, 0, 0);
}

QColor faceColour(bool Active)
{
    return Active ? QApplication::palette().color(QPalette::Base) : QApplication::palette().color(QPalette::Button);
}

// Only the colour shows which time counts. Both edits stay enabled, because entering one is also a
// way to choose its run mode.
void paintEdit(QLineEdit *Edit, bool Active)
{
    QPalette p = Edit->palette();
    p.setColor(QPalette::Base, faceColour(Active));
    Edit->setPalette(p);
}

} // namespace

// Schedule List -----------------------------------------------------------------------

TfmSchedSelct::TfmSchedSelct(int Mode, tSchedFile &File)
    : TStoredListForm("fmSchedSelct", "Schedule List", 460, Mode == 1 ? 269 : 377, "SchedList",
                      {File, SchedFileBusy, "SchedFileBusy", "SchedId"})
{
    auto *layout = new QVBoxLayout(this);
    // Another name for the base class's list, not a second widget.
    SchedList = FList;
    btnSelect = ui::newButton(this, "btnSelect", "&Select");
    btnAdd = ui::newButton(this, "btnAdd", "&Add");
    btnEdit = ui::newButton(this, "btnEdit", "&Edit");
    btnDelete = ui::newButton(this, "btnDelete", "&Delete");
    btnDup = ui::newButton(this, "btnDup", "D&uplicate");
    btnListing = ui::newButton(this, "btnListing", "&View/Print List");
    btnHelp = ui::newButton(this, "btnHelp", "&Help");
    btnCancel = ui::newButton(this, "btnCancel", "&Cancel");
    auto *top = new QHBoxLayout;
    placeList(top, {btnSelect, btnAdd, btnEdit, btnDelete, btnDup, btnListing, btnHelp, btnCancel});
    layout->addLayout(top, 1);
    rgMode = new ui::RadioGroup(this, "rgMode", "Run Schedule As",
                                {"Run as scheduled", "Run as list now", "Run as list in               hrs",
                                 "Run with scheduled intervals in               hrs"});
    // The item's index is stored as the schedule's RunMode, so the order of the captions above is
    // part of the meaning.
    rgMode->setItemIndex(0);
    edtListTime = ui::newEdit(this, "edtListTime", 5);
    edtSchedTime = ui::newEdit(this, "edtSchedTime", 5);
    // Items 2 and 3 are the captions with a gap. The edits are named in the same order, so the
    // counter rises with them.
    int item = 2;
    for (QLineEdit *e : {edtListTime, edtSchedTime}) {
        e->setText("00:00");
        paintEdit(e, false);
        // In the gap of its item's caption, before "hrs".
        rgMode->placeInGap(item++, e);
        // textEdited reports the user's typing only, so the setText in timeEditChange doesn't call
        // it again.
        connect(e, &QLineEdit::textEdited, this, [this, e] { ui::guarded([this, e] { timeEditChange(e); }); });
    }
    layout->addWidget(rgMode);
    // In mode 1 the list serves for maintenance alone: nothing can be selected to run, the run
    // options are hidden and the window is lower.
    const bool select = Mode != 1;
    btnSelect->setEnabled(select);
    rgMode->setVisible(select);
    edtListTime->setVisible(select);
    edtSchedTime->setVisible(select);
    // Entering the edit chooses its mode, so that a time typed there is the one btnSelectClick
    // reads.
    ui::onEnter(edtListTime, [this] {
        rgMode->setItemIndex(2);
        rgModeClick();
    });
    ui::onEnter(edtSchedTime, [this] {
        rgMode->setItemIndex(3);
        rgModeClick();
    });
    rgMode->OnClick = [this] { rgModeClick(); };
    ui::onClick(btnSelect, [this] { btnSelectClick(); });
    ui::onClick(btnAdd, [this] { btnAddClick(); });
    ui::onClick(btnEdit, [this] { btnEditClick(); });
    ui::onClick(btnDelete, [this] { btnDeleteClick(); });
    ui::onClick(btnDup, [this] { btnDupClick(); });
    ui::onClick(btnListing, [this] { btnListingClick(); });
    ui::onClick(btnHelp, [] { ui::showHelp(kScheduleHelpTopic); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
    // A double click takes the same path as the button. It can arrive while the button is
    // disabled, which is why btnSelectClick passes the button's state on to chosenId.
    connect(SchedList, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { btnSelectClick(); }); });

    LoadScheduleList(FIds);
    showIds();
}

TfmSchedSelct::~TfmSchedSelct() = default;

std::unique_ptr<TObject> TfmSchedSelct::findObject(const std::string &Id)
{
    return FindSchedule(Id);
}

// The cast is unchecked, here and in idOf: the objects this list handles have to be tSchedule. The
// ids go along so that a changed id can be checked against the others.
bool TfmSchedSelct::maintain(TObject &Object)
{
    return static_cast<tSchedule &>(Object).Maint(FIds);
}

std::string &TfmSchedSelct::idOf(TObject &Object)
{
    return static_cast<tSchedule &>(Object).ScheduleId;
}

// A new schedule is stored only when its maintenance window was accepted; otherwise nothing is
// written.
void TfmSchedSelct::addObject(TObject &Object)
{
    if (maintain(Object))
        storeNew(Object);
}

void TfmSchedSelct::storeObject(const std::string &OldId, TObject &Object, const std::function<void()> &Write)
{
    StoreSchedule(OldId, idOf(Object), Write);
}

void TfmSchedSelct::btnAddClick()
{
    const std::unique_ptr<tSchedule> schedule(CreateComponent<tSchedule>(nullptr));
    addNew(*schedule);
}

void TfmSchedSelct::btnDeleteClick()
{
    deleteSelected();
}

void TfmSchedSelct::btnEditClick()
{
    editSelected();
}

void TfmSchedSelct::btnSelectClick()
{
    const std::string id = chosenId(btnSelect->isEnabled());
    if (id.empty())
        return;
    // Work that could not start, or that ended while the schedule was being loaded, returns
    // without a result.
    const ui::FormWork work(*this);
    if (!work.Started())
        return;
    std::unique_ptr<tSchedule> schedule = FindSchedule(id);
    if (!schedule || work.Ended())
        return;
    // Modes 0 and 1 leave RunOffset as loaded. For 2 and 3 readTime throws on a malformed time
    // before Result and the modal result are set, so no half-prepared schedule is handed out.
    schedule->RunMode = rgMode->ItemIndex();
    if (schedule->RunMode == 2)
        schedule->RunOffset = readTime(ui::textOf(edtListTime));
    else if (schedule->RunMode == 3)
        schedule->RunOffset = readTime(ui::textOf(edtSchedTime));
    Result = std::move(schedule);
    setModalResult(plat::mrOk);
}

void TfmSchedSelct::btnDupClick()
{
    duplicateSelected();
}

void TfmSchedSelct::btnListingClick()
{
    PreviewScheduleListing(FIds);
}

void TfmSchedSelct::btnCancelClick()
{
    // The caller takes Result without looking at the modal result, so it must be empty after
    // Cancel.
    Result.reset();
    setModalResult(plat::mrCancel);
}

void TfmSchedSelct::timeEditChange(QLineEdit *Edit)
{
    // setText moves the cursor to the end. Each blank is replaced by exactly one zero, so "1 :30"
    // becomes "10:30" and the old position still fits.
    const int caret = Edit->cursorPosition();
    QString text = Edit->text();
    text.replace(' ', '0');
    Edit->setText(text);
    Edit->setCursorPosition(caret);
}

void TfmSchedSelct::rgModeClick()
{
    paintEdit(edtListTime, rgMode->ItemIndex() == 2);
    paintEdit(edtSchedTime, rgMode->ItemIndex() == 3);
}

// Schedule Maintenance ---------------------------------------------------------------

TfmScheduleMaint::TfmScheduleMaint(tSchedule &Schedule, std::vector<std::string> Ids)
    : ui::Form(nullptr, "fmScheduleMaint", "Schedule Maintenance", 560, 400), FSchedule(Schedule),
      FIds(std::move(Ids))
{
    auto *layout = new QVBoxLayout(this);
    edSchId = ui::newEdit(this, "edSchId", 32);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(ui::newLabel(this, "Label1", "Schedule ID", edSchId));
    idRow->addWidget(edSchId, 1);
    layout->addLayout(idRow);
    lbSchEvents = new QListWidget(this);
    lbSchEvents->setObjectName("lbSchEvents");
    layout->addWidget(ui::newLabel(this, "Label2", "Scheduled Events", lbSchEvents));
    layout->addWidget(lbSchEvents, 1);
    cbxAutoExport = ui::newCheckBox(this, "cbxAutoExport", "Auto Export");
    cbxAutoReport = ui::newCheckBox(this, "cbxAutoReport", "Auto Report (Auto Print)");
    edtFileName = ui::newEdit(this, "edtFileName");
    btnBrowse = ui::newButton(this, "btnBrowse", "&Browse");
    rgpExportFile =
        new ui::RadioGroup(this, "rgpExportFile", "Export File", {"Overwrite File", "Append To File", "Auto New (Date/Time)"});
    auto *options = new QHBoxLayout;
    options->addWidget(cbxAutoExport);
    options->addWidget(cbxAutoReport);
    options->addWidget(ui::newLabel(this, "Label3", "Export File Name:", edtFileName));
    options->addWidget(edtFileName, 1);
    options->addWidget(btnBrowse);
    layout->addLayout(options);
    layout->addWidget(rgpExportFile);
    btnAdd = ui::newButton(this, "btnAdd", "&Add Event");
    btnEdit = ui::newButton(this, "btnEdit", "&Edit Event");
    btnDelete = ui::newButton(this, "btnDelete", "&Delete Event");
    btnAcpt = ui::newButton(this, "btnAcpt", "Accep&t");
    btnCancel = ui::newButton(this, "btnCancel", "&Cancel");
    btnHelp = ui::newButton(this, "btnHelp", "&Help");
    ui::addButtonRow(layout, {btnAdd, btnEdit, btnDelete, btnAcpt, btnCancel, btnHelp});
    ui::onClick(cbxAutoExport, [this] { cbxAutoExportClick(); });
    ui::onClick(btnBrowse, [this] { btnBrowseClick(); });
    ui::onExit(edtFileName, [this] { edtFileNameExit(); });
    ui::onClick(btnAdd, [this] { btnAddClick(); });
    ui::onClick(btnEdit, [this] { btnEditClick(); });
    ui::onClick(btnDelete, [this] { btnDeleteClick(); });
    ui::onClick(btnAcpt, [this] { btnAcptClick(); });
    setButtonModalResult(btnCancel, plat::mrCancel);
    ui::onClick(btnHelp, [] { ui::showHelp(kScheduleHelpTopic); });

    edSchId->setText(ui::toQt(FSchedule.ScheduleId));
    cbxAutoExport->setChecked(FSchedule.AutoExport);
    cbxAutoReport->setChecked(FSchedule.AutoReport);
    edtFileName->setText(ui::toQt(FSchedule.FileName));
    rgpExportFile->setItemIndex(FSchedule.AppendFile);
    // Called directly, because a box that was unchecked already and stays so reports no change,
    // and the export fields would remain enabled.
    cbxAutoExportClick();
    // Events are counted from 1. Clones are edited here, so Cancel can drop every added, changed
    // or deleted event without touching the schedule.
    for (std::int32_t i = 1; i <= FSchedule.EventCount(); ++i)
        addLine(std::unique_ptr<tSchEvent>(CloneAs(&FSchedule.Event(i))));
    // Starts with no line selected; Edit and Delete do nothing until one is.
    lbSchEvents->setCurrentRow(-1);
}

TfmScheduleMaint::~TfmScheduleMaint() = default;

// Finds the first line whose key is greater, ignoring case, and inserts before it. With the lines
// "a" and "c", a new "B" goes to row 1 and a new "C" to row 2, behind its equal. The event goes
// into FEvents at the same row as its line goes into the list, since Edit and Delete use the
// list's row as the index into FEvents.
int TfmScheduleMaint::addLine(std::unique_ptr<tSchEvent> Event)
{
    // Read while Event still holds the object; it is moved into FEvents below.
    const std::string key = Event->EventKey();
    int row = 0;
    while (row < int(FEvents.size()) && !lessNoCase(key, FEvents[std::size_t(row)]->EventKey()))
        ++row;
    lbSchEvents->insertItem(row, ui::toQt(key));
    FEvents.insert(FEvents.begin() + row, std::move(Event));
    return row;
}

void TfmScheduleMaint::cbxAutoExportClick()
{
    const bool on = cbxAutoExport->isChecked();
    btnBrowse->setEnabled(on);
    edtFileName->setEnabled(on);
    rgpExportFile->setEnabled(on);
}

void TfmScheduleMaint::btnBrowseClick()
{
    plat::FilePath chosen = ui::textOf(edtFileName);
    std::string name;
    // The edit changes only if a file was chosen and its name could be turned into the text the
    // schedule keeps; otherwise the earlier name stays.
    if (plat::dialogs().SaveFileName("", "Merlow Export File|*.txt|Excel CSV File|*.csv|All Files|*.*", chosen) &&
        plat::NameAsText(chosen, "the schedule keeps its export file's name as 8-bit Windows-1252 text", name))
        edtFileName->setText(ui::toQt(name));
}

void TfmScheduleMaint::edtFileNameExit()
{
    const std::string name = ui::textOf(edtFileName);
    // For a name shorter than four characters, size() - 4 would wrap around and substr would
    // throw, so the whole name is compared. "DATA.CSV" stays as it is, while "report" becomes
    // "report.txt" and "sales.xls" becomes "sales.xls.txt".
    const std::string tail = plat::lowerCase(name.size() >= 4 ? name.substr(name.size() - 4) : name);
    if (tail != ".txt" && tail != ".csv")
        edtFileName->setText(ui::toQt(name + ".txt"));
}

// Adds events one after another until the event window is cancelled. Each window after the first
// starts with the values accepted last, so a run of similar events needs only the differences
// entered.
void TfmScheduleMaint::btnAddClick()
{
    std::unique_ptr<tSchEvent> last;
    while (true) {
        std::unique_ptr<tSchEvent> event(last ? CloneAs(last.get()) : CreateComponent<tSchEvent>(&FSchedule));
        if (!event->Maint())
            return;
        // Cloned before addLine takes the event over; the copy serves only as the pattern for the
        // next round.
        last.reset(CloneAs(event.get()));
        addLine(std::move(event));
        lbSchEvents->setCurrentRow(lbSchEvents->count() - 1);
    }
}

void TfmScheduleMaint::btnEditClick()
{
    const int row = lbSchEvents->currentRow();
    if (row < 0)
        return;
    // The clone itself is edited, and the line's text is then taken from it again, whichever way
    // the event window was closed.
    tSchEvent &event = *FEvents[std::size_t(row)];
    event.Maint();
    lbSchEvents->item(row)->setText(ui::toQt(event.EventKey()));
}

void TfmScheduleMaint::btnDeleteClick()
{
    const int row = lbSchEvents->currentRow();
    if (row < 0)
        return;
    // Both removals use the same row, so the remaining lines still match their events.
    FEvents.erase(FEvents.begin() + row);
    RemoveListLine(lbSchEvents, row);
}

// All checks come before the first assignment, so a refused Accept leaves the schedule as it was
// and the window open.
void TfmScheduleMaint::btnAcptClick()
{
    auto &dialogs = plat::dialogs();
    const std::string id = ui::textOf(edSchId);
    if (FEvents.empty()) {
        dialogs.ShowMessage("This schedule contains no events.  You can not save a schedule with no events.  If you "
                            "wish to delete this schedule, please click Cancel and delete the schedule from the "
                            "schedule list window.");
        return;
    }
    if (cbxAutoExport->isChecked() && ui::textOf(edtFileName).empty()) {
        dialogs.ShowMessage("You must have a filename selected if you plan on using Auto Export.");
        return;
    }
    if (!CheckAutomationId("Schedule", id, FSchedule.ScheduleId, FIds))
        return;
    FSchedule.ScheduleId = id;
    FSchedule.AutoExport = cbxAutoExport->isChecked();
    FSchedule.AutoReport = cbxAutoReport->isChecked();
    FSchedule.FileName = ui::textOf(edtFileName);
    // With no item chosen the index is negative; it is stored as 0, "Overwrite File".
    FSchedule.AppendFile = std::max(0, rgpExportFile->ItemIndex());
    // The old events go before the edited clones come in; otherwise the schedule would hold both.
    FSchedule.Events->Clear();
    // release passes each clone on to the schedule's collection. FEvents is left with null
    // pointers, which the clear below removes before any other method could use them.
    for (std::unique_ptr<tSchEvent> &event : FEvents)
        FSchedule.Events->Add(event.release());
    FEvents.clear();
    setModalResult(plat::mrOk);
}

// Scheduled Event ---------------------------------------------------------------------

TfmSchedEventMaint::TfmSchedEventMaint(tSchEvent &Event)
    : ui::Form(nullptr, "fmSchedEventMaint", "Scheduled Event", 380, 200), FEvent(Event)
{
    auto *layout = new QVBoxLayout(this);
    cbMachId = ui::newComboBox(this, "cbMachId", {});
    cbScrptId = ui::newComboBox(this, "cbScrptId", {});
    DateTimePicker1 = new QTimeEdit(this);
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker1->setDisplayFormat("hh:mm:ss AP");
    const std::pair<const char *, QWidget *> rows[] = {
        {"Machine to Poll", cbMachId}, {"Script to Use", cbScrptId}, {"Time to Poll", DateTimePicker1}};
    for (const auto &[caption, widget] : rows) {
        auto *row = new QHBoxLayout;
        row->addWidget(ui::newLabel(this, "", caption, widget));
        row->addWidget(widget, 1);
        layout->addLayout(row);
    }
    btnAccept = ui::newButton(this, "btnAccept", "Accep&t");
    btnCancel = ui::newButton(this, "btnCancel", "&Cancel");
    btnEdtMachs = ui::newButton(this, "btnEdtMachs", "Edit &Machines");
    btnEdtScrpts = ui::newButton(this, "btnEdtScrpts", "Edit &Scripts");
    btnHelp = ui::newButton(this, "btnHelp", "&Help");
    ui::addButtonRow(layout, {btnAccept, btnCancel, btnEdtMachs, btnEdtScrpts, btnHelp});
    ui::onClick(btnAccept, [this] { btnAcceptClick(); });
    setButtonModalResult(btnCancel, plat::mrCancel);
    ui::onClick(btnEdtMachs, [this] { btnEdtMachsClick(); });
    ui::onClick(btnEdtScrpts, [this] { btnEdtScrptsClick(); });
    ui::onClick(btnHelp, [] { ui::showHelp(kScheduleHelpTopic); });
    // activated is sent only for a choice by the user. Where the code sets the machine itself, it
    // has to call cbMachIdChange too.
    connect(cbMachId, &QComboBox::activated, this, [this] { ui::guarded([this] { cbMachIdChange(); }); });

    fillMachines();
    const plat::TimeParts t = plat::DecodeTime(FEvent.GetTimeOfDay());
    DateTimePicker1->setTime(QTime(t.hour, t.minute, t.second));
    // With no machines at all the stored id is left alone, and nothing is reported as deleted.
    if (!FEvent.MachineId.empty() && cbMachId->count() > 0) {
        const int found = cbMachId->findText(ui::toQt(FEvent.MachineId), Qt::MatchExactly | Qt::MatchCaseSensitive);
        cbMachId->setCurrentIndex(found);
        if (found < 0) {
            plat::dialogs().ShowMessage(FEvent.MachineId + " was deleted, select a new machine.");
            // The empty id also makes the block below skip the scripts, which can't be listed
            // without a machine.
            FEvent.MachineId.clear();
        }
    }
    if (!FEvent.MachineId.empty()) {
        // The script box is filled only by this call, so it has to come before the search for the
        // event's script.
        cbMachIdChange();
        if (!FEvent.ScrptId.empty() && cbScrptId->count() > 0) {
            const int found = cbScrptId->findText(ui::toQt(FEvent.ScrptId), Qt::MatchExactly | Qt::MatchCaseSensitive);
            cbScrptId->setCurrentIndex(found);
            if (found < 0)
                plat::dialogs().ShowMessage(FEvent.ScrptId + " was deleted, select a new Script.");
        }
    }
}

TfmSchedEventMaint::~TfmSchedEventMaint() = default;

// Leaves no machine selected, so callers that want one have to select it afterwards.
void TfmSchedEventMaint::fillMachines()
{
    std::vector<std::string> ids;
    LoadMachineIds(ids);
    cbMachId->clear();
    for (const std::string &id : ids)
        cbMachId->addItem(ui::toQt(id));
    // Qt selects the first item added to an empty box by itself. Without this the first machine
    // would look chosen and pass the check in btnAcceptClick.
    cbMachId->setCurrentIndex(-1);
}

// Lists the scripts for the chosen machine's tEcr. The box is emptied first, so that no scripts of
// the previous machine remain when none is selected or the machine can't be found.
void TfmSchedEventMaint::cbMachIdChange()
{
    cbScrptId->clear();
    if (cbMachId->currentIndex() < 0)
        return;
    const std::unique_ptr<tMachine> machine(FindMachine(ui::textOf(cbMachId)));
    if (!machine)
        return;
    std::vector<std::string> scripts;
    LoadScriptList(scripts, machine->GetEcr());
    for (const std::string &id : scripts)
        cbScrptId->addItem(ui::toQt(id));
    // As with the machines, the first script must not count as chosen until the user picks one.
    cbScrptId->setCurrentIndex(-1);
}

void TfmSchedEventMaint::btnEdtMachsClick()
{
    const std::unique_ptr<tMachine> picked(PickMachine(0));
    // Refilled whether or not a machine was picked, as the window just closed may have changed the
    // stored machines.
    fillMachines();
    if (picked) {
        // findText gives -1 for an id that isn't in the box. The machine is then unselected, and
        // cbMachIdChange leaves the script box empty.
        cbMachId->setCurrentIndex(cbMachId->findText(ui::toQt(picked->MachineId), Qt::MatchExactly | Qt::MatchCaseSensitive));
        cbMachIdChange();
    }
}

void TfmSchedEventMaint::btnEdtScrptsClick()
{
    if (cbMachId->currentIndex() < 0)
        return;
    const std::unique_ptr<tMachine> machine(FindMachine(ui::textOf(cbMachId)));
    // The script window is opened for a particular machine and its tEcr, so without either there
    // is nothing to show.
    if (!machine || !machine->GetEcr())
        return;
    const std::unique_ptr<tScrpt> script = PickScript(*machine, *machine->GetEcr(), 0);
    // Reloads the scripts and clears the selection, so it has to run before the picked script is
    // looked up.
    cbMachIdChange();
    // The box holds the scripts for this machine's tEcr, so one picked for a different class is
    // not selected.
    if (script && script->EcrClass == machine->GetEcr()->ClassType())
        cbScrptId->setCurrentIndex(
            cbScrptId->findText(ui::toQt(script->ScrptID), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The event is written only after both checks, so a refused Accept changes nothing in it. A
// negative index means that nothing is selected.
void TfmSchedEventMaint::btnAcceptClick()
{
    if (cbMachId->currentIndex() < 0) {
        plat::dialogs().ShowMessage("Machine must be specified");
        return;
    }
    if (cbScrptId->currentIndex() < 0) {
        plat::dialogs().ShowMessage("Script must be specified");
        return;
    }
    const QTime t = DateTimePicker1->time();
    FEvent.SetTimeOfDay(plat::EncodeTime(t.hour(), t.minute(), t.second(), 0));
    FEvent.SetMachineId(ui::textOf(cbMachId));
    FEvent.SetScrptId(ui::textOf(cbScrptId));
    setModalResult(plat::mrOk);
}
