#include "models/sam5100/forms/tests/forms_fixture.h"

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/machine.h"
#include "framework/table_staging.h"
#include "framework/registration.h"
#include "models/sam5100/forms/registration.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

Sam5100Forms::Sam5100Forms()
{
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    RegisterSam5100Forms();
    db::EnsureDataAlias();
    model_.reset(CreateComponent<tEcrSam510037>(nullptr));
}

Sam5100Forms::~Sam5100Forms()
{
    delete form_.data();
    source_.setDataSet(nullptr);
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

tEcrPrg &Sam5100Forms::prg(const char *Cls) const
{
    tEcrPrg *p = model_->FindPrg(Cls);
    EXPECT_NE(p, nullptr) << Cls;
    return *p;
}

db::Table &Sam5100Forms::fill(const char *Cls, const std::vector<Row> &Rows)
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

TFrmEcrPrgMnt &Sam5100Forms::bind(TFrmEcrPrgMnt *Form, tEcrPrg *Prg)
{
    form_ = Form;
    form_->CreateForPrg(Prg, *table_, source_);
    form_->FormActivate();
    return *form_;
}

TFrmEcrPrgMnt &Sam5100Forms::open(const char *Cls, const std::vector<Row> &Rows)
{
    fill(Cls, Rows);
    tEcrPrg &p = prg(Cls);
    const TPrgFormClass *make = FindPrgFormClass(p.GetDetailForm());
    EXPECT_NE(make, nullptr) << p.GetDetailForm();
    return bind((*make)(nullptr), &p);
}
