/*
 * Puts a SAM5200 machine behind the forms under test, registering its classes and choosing a ROM
 * before a form is opened. A change of model or the teardown closes the form first and detaches
 * source_, since both still refer to the old tables.
 */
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

Sam5200PrgForms::~Sam5200PrgForms()
{
    // The form and the data source go before the copy's table.
    closeForm();
    source_.setDataSet(nullptr);
}

void Sam5200PrgForms::useModel(const char *RomClass)
{
    closeForm();
    source_.setDataSet(nullptr);
    listed_.reset();
    fftest::ModelForms::useModel(RomClass);
}

TFrmEcrPrgMnt &Sam5200PrgForms::open(const char *Cls)
{
    table(Cls);
    return openClass(prg(Cls).GetFormClass(), &prg(Cls));
}

TFrmEcrPrgMnt &Sam5200PrgForms::openListed(const char *Cls)
{
    // The old form may still show the old copy, so it closes before listed_ is replaced.
    closeForm();
    listed_ = model_->CopyPrgByName(prg(Cls).PrgName());
    useTable(listed_->OpenPrgTable());
    showOnBind_ = true;
    TFrmEcrPrgMnt &form = openClass(listed_->GetFormClass(), listed_.get());
    showOnBind_ = false;
    return form;
}
