#include "framework/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd.h"

void RegisterFrameworkForms()
{
    static const bool registered = [] {
        RegisterPrgForm<TFrmEcrPrgMntGrd>("TFrmEcrPrgMntGrd");
        return true;
    }();
    (void)registered;
}
