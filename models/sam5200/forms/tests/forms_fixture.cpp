#include "models/sam5200/forms/tests/forms_fixture.h"

#include <QCoreApplication>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "framework/table_staging.h"
#include "models/sam5200/forms/registration.h"
#include "models/sam5200/model.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

Sam5200PrgForms::Sam5200PrgForms()
{
    RegisterFrameworkClasses();
    RegisterSam5200Classes();
    RegisterSam5200Forms();
    db::EnsureDataAlias();
    useRom("tEcrSam520027");
}

Sam5200PrgForms::~Sam5200PrgForms()
{
    closeForm();
    source_.setDataSet(nullptr);
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

void Sam5200PrgForms::closeForm()
{
    delete form_.data();
    // Forms closed by their own buttons free themselves later: before the
    // tables they hold go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Sam5200PrgForms::useRom(const char *Rom)
{
    closeForm();
    source_.setDataSet(nullptr);
    table_ = nullptr;
    model_.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(Rom), nullptr)));
}

tEcrPrg &Sam5200PrgForms::prg(const char *Cls) const
{
    tEcrPrg *p = model_->FindPrg(Cls);
    EXPECT_NE(p, nullptr) << Cls;
    return *p;
}

db::Table &Sam5200PrgForms::fill(const char *Cls, const std::vector<Row> &Rows)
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

TFrmEcrPrgMnt &Sam5200PrgForms::bind(TFrmEcrPrgMnt *Form, tEcrPrg *Prg)
{
    closeForm();
    form_ = Form;
    form_->CreateForPrg(Prg, *table_, source_);
    form_->FormActivate();
    return *form_;
}

TFrmEcrPrgMnt &Sam5200PrgForms::open(const char *Cls)
{
    tEcrPrg &p = prg(Cls);
    table_ = &p.OpenPrgTable();
    source_.setDataSet(table_);
    const TPrgFormClass *make = FindPrgFormClass(p.GetFormClass());
    EXPECT_NE(make, nullptr) << p.GetFormClass();
    return bind((*make)(nullptr), &p);
}
