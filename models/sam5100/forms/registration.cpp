#include "models/sam5100/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "models/sam5100/forms/detail_forms.h"
#include "models/sam5100/forms/function_keys.h"

void RegisterSam5100Forms()
{
    static const bool registered = [] {
        RegisterPrgForm<TFrmEcrPrgSam5100CashierFm>("TFrmEcrPrgSam5100CashierFm");
        RegisterPrgForm<TFrmEcrPrgSam5100GroupFm>("TFrmEcrPrgSam5100GroupFm");
        RegisterPrgForm<TfrmEcrPrgSam5100FuncKeys>("TfrmEcrPrgSam5100FuncKeys");
        return true;
    }();
    (void)registered;
}
