#include "models/sam1000/forms/tests/forms_fixture.h"

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/registration.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "framework/table_staging.h"
#include "models/sam1000/forms/registration.h"
#include "models/sam1000/model.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

Sam1000Forms::Sam1000Forms()
{
    RegisterFrameworkClasses();
    RegisterSam1000Classes();
    RegisterFrameworkForms();
    RegisterSam1000Forms();
    db::EnsureDataAlias();
    useModel("tEcrSam1000V388");
}

Sam1000Forms::~Sam1000Forms()
{
    delete form_.data();
    source_.setDataSet(nullptr);
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

void Sam1000Forms::useModel(const char *RomClass)
{
    delete form_.data();
    source_.setDataSet(nullptr);
    table_ = nullptr;
    model_.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(RomClass), nullptr)));
}

tEcrPrg &Sam1000Forms::prg(const char *Cls) const
{
    tEcrPrg *p = model_->FindPrg(Cls);
    EXPECT_NE(p, nullptr) << Cls;
    return *p;
}

db::Table &Sam1000Forms::fill(const char *Cls, const std::vector<Row> &Rows)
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

TFrmEcrPrgMnt &Sam1000Forms::open(tEcrPrg &Prg, const std::string &FormClass)
{
    const TPrgFormClass *make = FindPrgFormClass(FormClass);
    EXPECT_NE(make, nullptr) << FormClass;
    form_ = (*make)(nullptr);
    form_->CreateForPrg(&Prg, *table_, source_);
    form_->FormActivate();
    return *form_;
}

TFrmEcrPrgMnt &Sam1000Forms::openDetail(const char *Cls, const std::vector<Row> &Rows)
{
    fill(Cls, Rows);
    return open(prg(Cls), prg(Cls).GetDetailForm());
}

TFrmEcrPrgMnt &Sam1000Forms::openMaint(const char *Cls)
{
    table_ = &prg(Cls).OpenPrgTable();
    source_.setDataSet(table_);
    return open(prg(Cls), prg(Cls).GetFormClass());
}
