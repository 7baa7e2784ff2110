#include "models/sam1000/forms/registration.h"

#include "models/sam1000/forms/declared_forms.h"
#include "models/sam1000/forms/grids.h"

void RegisterSam1000Forms()
{
    static const bool registered = [] {
        sam1000::RegisterSam1000ProgramForms();
        sam1000::RegisterSam1000OptionForms();
        sam1000::RegisterSam1000RecordForms();
        sam1000::RegisterSam1000TimedForms();
        RegisterSam1000Grids();
        return true;
    }();
    (void)registered;
}
