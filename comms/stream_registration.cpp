/*
 * Fills the registries that let streams write and rebuild action and history event objects by
 * class, and that give lists a compare function by name. Each class is registered with its own
 * pair of read and write functions.
 */
#include "comms/stream_registration.h"

#include "comms/actions.h"
#include "comms/history_event.h"
#include "foundation/obj_registry.h"

namespace {

TCompareResult alwaysEqual(const TObject *, const TObject *)
{
    return crEqual;
}

} // namespace

void RegisterCommsClasses()
{
    // The initialiser of the local static runs on the first call alone, and a second thread
    // calling meanwhile waits for it.
    static const bool registered = [] {
        RegisterCompareFunc("CompareActns", alwaysEqual);
        RegisterCompareFunc("CompareHistoryEvents", alwaysEqual);
        RegisterCompareFunc("CompareHistoryMaint", alwaysEqual);
        RegisterStreamable(tActn::ClassRef(), {ReadActn}, {WriteActn});
        RegisterStreamable(tActnPrgSnd::ClassRef(), {ReadActnPrgSnd}, {WriteActnPrgSnd});
        RegisterStreamable(tActnPrgRec::ClassRef(), {ReadActnPrgRec}, {WriteActnPrgRec});
        RegisterStreamable(tActnRpt::ClassRef(), {ReadActnRpt}, {WriteActnRpt});
        RegisterStreamable(tHistoryEvent::ClassRef(), {ReadHistoryEvent}, {WriteHistoryEvent});
        return true;
    }();
    (void)registered;
}
