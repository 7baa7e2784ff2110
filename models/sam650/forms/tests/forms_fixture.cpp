#include "models/sam650/forms/tests/forms_fixture.h"

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/registration.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "framework/table_staging.h"
#include "models/sam650/forms/registration.h"
#include "models/sam650/model.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

Sam650Forms::Sam650Forms()
{
    RegisterFrameworkClasses();
    RegisterSam650Classes();
    RegisterFrameworkForms();
    RegisterSam650Forms();
    db::EnsureDataAlias();
    useModel("tEcrSam650V081");
}

Sam650Forms::~Sam650Forms()
{
    delete form_.data();
    source_.setDataSet(nullptr);
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

void Sam650Forms::useModel(const char *RomClass)
{
    delete form_.data();
    source_.setDataSet(nullptr);
    table_ = nullptr;
    model_.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(RomClass), nullptr)));
}

tEcrPrg &Sam650Forms::prg(const char *Cls) const
{
    tEcrPrg *p = model_->FindPrg(Cls);
    EXPECT_NE(p, nullptr) << Cls;
    return *p;
}

db::Table &Sam650Forms::fill(const char *Cls, const std::vector<Row> &Rows)
{
    db::Table &table = prg(Cls).OpenPrgTable();
    RunInTransaction(table.DatabaseName(), [&] {
        DeleteAllRows(table);
        for (const auto &row : Rows) {
            table.Append();
            for (const auto &[column, value] : row)
                table.FieldByName(column).SetValue(value);
            table.Post();
        }
    });
    table.First();
    source_.setDataSet(&table);
    table_ = &table;
    return table;
}

TFrmEcrPrgMnt &Sam650Forms::bind(TFrmEcrPrgMnt *Form, tEcrPrg *Prg)
{
    // The form opened before goes now, while its table still exists.
    if (form_ != Form)
        delete form_.data();
    form_ = Form;
    form_->CreateForPrg(Prg, *table_, source_);
    form_->FormActivate();
    return *form_;
}

TFrmEcrPrgMnt &Sam650Forms::open(const char *Cls, const std::vector<Row> &Rows, bool Detail)
{
    // Before the fill, so the rows are stored without the form's handlers.
    delete form_.data();
    fill(Cls, Rows);
    tEcrPrg &p = prg(Cls);
    const std::string name = Detail ? p.GetDetailForm() : p.GetFormClass();
    const TPrgFormClass *make = FindPrgFormClass(name);
    EXPECT_NE(make, nullptr) << name;
    return bind((*make)(nullptr), &p);
}
