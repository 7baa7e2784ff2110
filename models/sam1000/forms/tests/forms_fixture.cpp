#include "models/sam1000/forms/tests/forms_fixture.h"

#include "framework/forms/registration.h"
#include "framework/registration.h"
#include "models/sam1000/forms/registration.h"
#include "models/sam1000/model.h"
#include "models/sam1000/print/listings.h"

Sam1000Forms::Sam1000Forms()
{
    RegisterFrameworkClasses();
    RegisterSam1000Classes();
    RegisterFrameworkForms();
    RegisterSam1000Forms();
    RegisterSam1000Listings();
    useModel("tEcrSam1000V388");
}

void Sam1000Forms::useModel(const char *RomClass)
{
    ModelForms::useModel(RomClass);
    // As a logon of a register whose WLU holds 10 item lines leaves it.
    TSam1000MemoryParams params;
    params.LinesWLU = 10;
    params.PriceLvls = 5;
    dynamic_cast<tEcrSam1000 &>(*model_).SetMemoryParams(params);
}

TFrmEcrPrgMnt &Sam1000Forms::openDetail(const char *Cls, const std::vector<Row> &Rows)
{
    closeForm();   // before the fill, so no form's handlers see it
    fill(Cls, Rows);
    return openClass(prg(Cls).GetDetailForm(), &prg(Cls));
}

TFrmEcrPrgMnt &Sam1000Forms::openMaint(const char *Cls)
{
    table(Cls);
    return openClass(prg(Cls).GetFormClass(), &prg(Cls));
}

TFrmEcrPrgMnt &Sam1000Forms::openMaint(const char *Cls, const std::vector<Row> &Rows)
{
    closeForm();   // before the fill, so no form's handlers see it
    fill(Cls, Rows);
    return openClass(prg(Cls).GetFormClass(), &prg(Cls));
}
