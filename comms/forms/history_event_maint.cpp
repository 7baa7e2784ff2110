/*
 * Shows one history event as a column of read-only fields. The constructor does all the work: it
 * turns each value into text once and keeps no reference to the event, so a later change of the
 * event does not show.
 */
#include "comms/forms/history_event_maint.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "comms/history.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

TfmHistoryEventMaint::TfmHistoryEventMaint(QWidget *Owner, const tHistoryEvent &Event)
    : ui::Form(Owner, "fmHistoryEventMaint", Event.EventName(), 320, 420)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    layout->addLayout(fields);
    // Makes one labelled read-only field and returns it, so that a call can set the member too.
    auto row = [&](const char *name, const char *label, const std::string &text) {
        QLineEdit *edit = ui::newEdit(this, name);
        edit->setReadOnly(true);
        ui::setTextOf(edit, text);
        fields->addRow(ui::newLabel(this, "", label, edit), edit);
        return edit;
    };
    edtEventId = row("edtEventId", "Event Id", Event.HisEvId);
    edtMachineId = row("edtMachineId", "Machine Id", Event.MachineId);
    edtType = row("edtType", "Type", Event.TypeText());
    // The caption was set from EventName() above, so title and field agree.
    edtEventName = row("edtEventName", "Event Name", Caption());
    edtSuccessful = row("edtSuccessful", "Successful", tHistory::StatusText(Event.Status));
    // One EventTime feeds two fields, date and time of day.
    edtDate = row("edtDate", "Date", plat::DateToStr(Event.EventTime));
    edtTime = row("edtTime", "Time", plat::TimeToStr(Event.EventTime));
    edtMode = row("edtMode", "Mode", Event.Mode);
    edtState = row("edtState", "State", tHistory::StatusText(Event.State));
    // Counts are shown one higher than stored: the -1 that the history window's Retry sets reads
    // 0, and 0 reads 1.
    edtInitRetry = row("edtInitRetry", "Initial Retry Count", std::to_string(Event.InitRetryCount + 1));
    edtDefRetry = row("edtDefRetry", "Deferred Retry Count", std::to_string(Event.DefRetryCount + 1));
    edtStartedByCalendar = row("edtStartedByCalendar", "Started By Calendar", Event.StartedByCalendar ? "True" : "False");
    edtScheduleId = row("edtScheduleId", "Schedule Id", Event.ScheduleId);
    edtScriptId = row("edtScriptId", "Script Id", Event.ScriptId);
    edtComPort = row("edtComPort", "ComPort", Event.ComPort);
    btnClose = ui::newButton(this, "btnClose", "Close");
    ui::addButtonRow(layout, {btnClose});
    ui::onClick(btnClose, [this] { Close(); });
}
