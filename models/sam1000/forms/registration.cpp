#include "models/sam1000/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "models/sam1000/forms/function_keys_form.h"
#include "models/sam1000/forms/key_forms.h"
#include "models/sam1000/forms/macro_form.h"

void RegisterSam1000Forms()
{
    static const bool registered = [] {
        RegisterPrgForm<TfrmEcrPrgSam1000Macro>("TfrmEcrPrgSam1000Macro");
        RegisterPrgForm<TfrmEcrPrgSam1000Macro324>("TfrmEcrPrgSam1000Macro324");
        RegisterPrgForm<TfrmEcrPrgSam1000FunctionKeys>("TfrmEcrPrgSam1000FunctionKeys");
        RegisterPrgForm<TfrmEcrPrgSam1000FunctionKeys324>("TfrmEcrPrgSam1000FunctionKeys324");
        RegisterSam1000KeyForms();
        return true;
    }();
    (void)registered;
}
