#include "models/sam650/forms/tests/forms_fixture.h"

#include "framework/forms/registration.h"
#include "framework/registration.h"
#include "models/sam650/forms/pattern_form.h"
#include "models/sam650/forms/registration.h"
#include "models/sam650/model.h"

Sam650Forms::Sam650Forms()
{
    RegisterFrameworkClasses();
    RegisterSam650Classes();
    RegisterFrameworkForms();
    RegisterSam650Forms();
    useModel("tEcrSam650V081");
}

TFrmEcrPrgMnt &Sam650Forms::open(const char *Cls, const std::vector<Row> &Rows, bool Detail)
{
    closeForm();   // before the fill, so no form's handlers see it
    fill(Cls, Rows);
    tEcrPrg &p = prg(Cls);
    return openClass(Detail ? p.GetDetailForm() : p.GetFormClass(), &p);
}

TfrmEcrPrgSam650FuncKeysPat &Sam650Forms::openPattern(const char *FormClass, db::Table &Keys, tEcrPrg &Prg,
                                                      const char *Title)
{
    closeForm();
    useTable(Keys);
    form_ = (*FindPrgFormClass(FormClass))(nullptr);
    form_->CreateForPrg(&Prg, Keys, source_);
    form_->setCaption(Title);
    form_->FormActivate();
    return static_cast<TfrmEcrPrgSam650FuncKeysPat &>(*form_);
}
