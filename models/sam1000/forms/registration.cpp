#include "models/sam1000/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "models/sam1000/forms/macro_form.h"

void RegisterSam1000Forms()
{
    static const bool registered = [] {
        RegisterPrgForm<TfrmEcrPrgSam1000Macro>("TfrmEcrPrgSam1000Macro");
        RegisterPrgForm<TfrmEcrPrgSam1000Macro324>("TfrmEcrPrgSam1000Macro324");
        return true;
    }();
    (void)registered;
}
