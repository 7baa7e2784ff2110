/*
 * Hands AutoExportPoll to the framework as its export hook.
 */
#include "polled/registration.h"

#include "framework/form_registry.h"
#include "polled/poll_export.h"

void RegisterPolledClasses()
{
    SetAllPollsExport(AutoExportPoll);
}
