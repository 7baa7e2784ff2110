/*
 * Builds the machine for form tests, registering classes and forms before it creates the model
 * component; open then refills one program's table and shows its detail form.
 */
#include "models/sam5100/forms/tests/forms_fixture.h"

#include "framework/registration.h"
#include "models/sam5100/forms/registration.h"
#include "models/sam5100/model.h"

Sam5100Forms::Sam5100Forms()
{
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    RegisterSam5100Forms();
    model_.reset(CreateComponent<tEcrSam510037>(nullptr));
}

TFrmEcrPrgMnt &Sam5100Forms::open(const char *Cls, const std::vector<Row> &Rows)
{
    closeForm();   // before the fill, so no form's handlers see it
    fill(Cls, Rows);
    return openClass(prg(Cls).GetDetailForm(), &prg(Cls));
}
