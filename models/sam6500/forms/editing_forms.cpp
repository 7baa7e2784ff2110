#include "models/sam6500/forms/editing_forms.h"

#include "framework/forms/form_classes.h"
#include "models/sam6500/forms/function_key_list.h"
#include "models/sam6500/forms/key_option_form.h"

void RegisterSam6500EditingForms()
{
    RegisterPrgForm<tfrmEcrPrgSam6500FnctKys>("tfrmEcrPrgSam6500FnctKys");
    RegisterPrgForm<tfrmEcrPrgSam6500FnctKysVII>("tfrmEcrPrgSam6500FnctKysVII");
    RegisterSam6500KeyOptionForms();
}
