/*
 * Fills each hook with a function that opens the matching window. The running-schedule window and
 * the overdue prompt take the schedule over and are shown without waiting. The others are modal:
 * the lists hand back what was picked, while the maintenance windows work on the caller's object
 * and report true only for mrOk.
 */
#include "automation/forms/registration.h"

#include "automation/calendar_command.h"
#include "automation/forms/calendar_window.h"
#include "automation/forms/overdue_prompt.h"
#include "automation/forms/schedule_forms.h"
#include "automation/forms/schedule_window.h"
#include "automation/forms/script_forms.h"
#include "automation/schedules.h"
#include "automation/scripts.h"

void RegisterAutomationForms()
{
    SetScheduleRunner([](std::unique_ptr<tSchedule> Schedule, const TScheduleRunOptions &Options) {
        (new TfmSchedule(std::move(Schedule), Options))->Show();
    });
    SetOverduePrompt([](std::unique_ptr<tSchedule> Schedule) {
        TfrmOvedueSched::CreateForSchedule(nullptr, std::move(Schedule))->Show();
    });
    // The form is local to the call, so its result is moved out before the form is destroyed.
    SetScriptListForm([](tEcr &Ecr, tMachine &Machine, tScrptFile &File, int Mode) {
        TfmScrptSelct form(Mode, Ecr, Machine, File);
        form.ShowModal();
        return std::move(form.Result);
    });
    SetScriptMaintForm([](tScrpt &Script, tMachine &Machine) {
        TfrmScrptMaint form(Script, Machine);
        return form.ShowModal() == plat::mrOk;
    });
    SetScheduleListForm([](tSchedFile &File, int Mode) {
        TfmSchedSelct form(Mode, File);
        form.ShowModal();
        return std::move(form.Result);
    });
    SetScheduleMaintForm([](tSchedule &Schedule, const std::vector<std::string> &Ids) {
        TfmScheduleMaint form(Schedule, Ids);
        return form.ShowModal() == plat::mrOk;
    });
    SetCalendarEditor(TfrmCalendar::Execute);
    SetSchEventMaintForm([](tSchEvent &Event) {
        TfmSchedEventMaint form(Event);
        return form.ShowModal() == plat::mrOk;
    });
}
