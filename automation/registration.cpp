/*
 * Registers the automation classes for streaming and closes both automation files together.
 */
#include "automation/registration.h"

#include "automation/schedules.h"
#include "automation/scripts.h"
#include "foundation/obj_registry.h"

namespace {

// Scripts and schedules keep the order in which things were added.
TCompareResult alwaysEqual(const TObject *, const TObject *)
{
    return crEqual;
}

void registerClasses()
{
    RegisterCompareFunc("CompareSchEvent", alwaysEqual);
    RegisterStreamable(tScrpt::ClassRef(), {ReadScrpt}, {WriteScrpt});
    RegisterStreamable(tSchEvent::ClassRef(), {ReadSchEvent}, {WriteSchEvent});
    RegisterStreamable(tSchedule::ClassRef(), {ReadSchedule}, {WriteSchedule});
}

} // namespace

void RegisterAutomationClasses()
{
    // The language initialises a local static once, even when first calls overlap, and the comma
    // expression yields true after registerClasses has returned.
    static const bool registered = (registerClasses(), true);
    (void)registered;
}

void CloseAutomationFiles()
{
    CloseSchedFile();
    CloseScriptFile();
}
