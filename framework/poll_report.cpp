/*
 * Looks for a report object in a copy of the stored machine and otherwise builds one, with a
 * stand-alone model when the machine or its model is absent.
 */
#include "framework/poll_report.h"

#include "foundation/obj_array.h"
#include "foundation/obj_registry.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"

TPollReport::TPollReport(const std::string &MachineId, const std::string &EcrRptClass, const std::string &EcrClass)
    : FMachine(FindMachine(MachineId))
{
    tEcr *ecr = FMachine ? FMachine->GetEcr() : nullptr;
    // Rpts counts from 1, and the first report of the class wins.
    if (ecr && ecr->Rpts)
        for (std::int32_t i = 1; i <= ecr->Rpts->Count() && !FRpt; ++i)
            if (ecr->Rpts->At(i)->ClassName() == EcrRptClass)
                FRpt = static_cast<tEcrRpt *>(ecr->Rpts->At(i));
    if (FRpt)
        return;
    if (!ecr) {
        FOwnEcr.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(EcrClass), nullptr)));
        ecr = FOwnEcr.get();
    }
    FOwnRpt.reset(static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(EcrRptClass), ecr)));
    FRpt = FOwnRpt.get();
}

TPollReport::~TPollReport()
{
    // The report goes before the model it was created with.
    FOwnRpt.reset();
    FOwnEcr.reset();
}
