#include "models/sam5200/forms/tests/forms_fixture.h"

#include "framework/registration.h"
#include "models/sam5200/forms/registration.h"
#include "models/sam5200/model.h"

Sam5200PrgForms::Sam5200PrgForms()
{
    RegisterFrameworkClasses();
    RegisterSam5200Classes();
    RegisterSam5200Forms();
    useModel("tEcrSam520027");
}

TFrmEcrPrgMnt &Sam5200PrgForms::open(const char *Cls)
{
    table(Cls);
    return openClass(prg(Cls).GetFormClass(), &prg(Cls));
}
