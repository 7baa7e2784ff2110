/*
 * Runs the framework's registrations once: the initialiser of a function-local static does them on
 * the first call, which the language makes thread-safe. If one throws, the next call starts again
 * from the top.
 */
#include "framework/registration.h"

#include "foundation/obj_registry.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/samsung.h"

void RegisterFrameworkClasses()
{
    static const bool registered = [] {
        RegisterModelCompareFuncs();
        RegisterEcrClass(tEcr::ClassRef());
        RegisterEcrClass(tEcrSamsung::ClassRef());
        RegisterPrgClass(tEcrPrg::ClassRef());
        RegisterRptClass(tEcrRpt::ClassRef());
        RegisterStreamable(tMachine::ClassRef(), {ReadMachine}, {WriteMachine});
        return true;
    }();
    (void)registered;
}
