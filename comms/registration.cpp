/*
 * Ties the action and event classes to their read and write functions in the streaming registry,
 * and hands the Samsung code a factory for its link module. The registry part runs once, while the
 * factory is set on every call.
 */
#include "comms/registration.h"

#include "comms/actions.h"
#include "comms/comm_sam.h"
#include "comms/history_event.h"
#include "foundation/obj_registry.h"
#include "framework/samsung.h"

namespace {

// Reads neither object, so null pointers are accepted too.
TCompareResult alwaysEqual(const TObject *, const TObject *)
{
    return crEqual;
}

void registerClasses()
{
    RegisterCompareFunc("CompareActns", alwaysEqual);
    RegisterCompareFunc("CompareHistoryEvents", alwaysEqual);
    RegisterCompareFunc("CompareHistoryMaint", alwaysEqual);
    RegisterStreamable(tActn::ClassRef(), {ReadActn}, {WriteActn});
    RegisterStreamable(tActnPrgSnd::ClassRef(), {ReadActnPrgSnd}, {WriteActnPrgSnd});
    RegisterStreamable(tActnPrgRec::ClassRef(), {ReadActnPrgRec}, {WriteActnPrgRec});
    RegisterStreamable(tActnRpt::ClassRef(), {ReadActnRpt}, {WriteActnRpt});
    RegisterStreamable(tHistoryEvent::ClassRef(), {ReadHistoryEvent}, {WriteHistoryEvent});
}

} // namespace

void RegisterComms()
{
    // A function static is initialized once; the comma expression lets the void call supply its
    // bool.
    static const bool registered = (registerClasses(), true);
    (void)registered;
    SetSamsungCommDmFactory([] { return std::make_unique<TdmCommSam>(); });
}
