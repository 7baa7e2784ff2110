#include "models/sam6500/forms/tests/editing_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/registration.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "framework/table_staging.h"
#include "models/sam6500/forms/registration.h"
#include "models/sam6500/model.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

Sam6500Editing::Sam6500Editing()
{
    RegisterFrameworkClasses();
    RegisterSam6500Classes();
    RegisterFrameworkForms();
    RegisterSam6500Forms();
    db::EnsureDataAlias();
    useModel("tEcrSam6500V0237");
}

Sam6500Editing::~Sam6500Editing()
{
    delete form_.data();
    source_.setDataSet(nullptr);
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

void Sam6500Editing::useModel(const char *RomClass)
{
    delete form_.data();
    source_.setDataSet(nullptr);
    table_ = nullptr;
    model_.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(RomClass), nullptr)));
}

tEcrPrg &Sam6500Editing::prg(const char *Cls) const
{
    tEcrPrg *p = model_->FindPrg(Cls);
    EXPECT_NE(p, nullptr) << Cls;
    return *p;
}

db::Table &Sam6500Editing::table(const char *Cls)
{
    db::Table &t = prg(Cls).OpenPrgTable();
    t.First();
    source_.setDataSet(&t);
    table_ = &t;
    return t;
}

db::Table &Sam6500Editing::fill(const char *Cls, const std::vector<Row> &Rows)
{
    db::Table &t = prg(Cls).OpenPrgTable();
    RunInTransaction(t.DatabaseName(), [&] {
        DeleteAllRows(t);
        for (const auto &row : Rows) {
            t.Append();
            for (const auto &[column, value] : row)
                t.FieldByName(column).SetValue(value);
            t.Post();
        }
    });
    t.First();
    source_.setDataSet(&t);
    table_ = &t;
    return t;
}

TFrmEcrPrgMnt &Sam6500Editing::openClass(const char *FormClass, tEcrPrg *Prg)
{
    delete form_.data();
    const TPrgFormClass *make = FindPrgFormClass(FormClass);
    EXPECT_NE(make, nullptr) << FormClass;
    form_ = (*make)(nullptr);
    form_->CreateForPrg(Prg, *table_, source_);
    form_->FormActivate();
    return *form_;
}

TFrmEcrPrgMnt &Sam6500Editing::open(const char *Cls, bool Detail)
{
    tEcrPrg &p = prg(Cls);
    return openClass((Detail ? p.GetDetailForm() : p.GetFormClass()).c_str(), &p);
}

void Sam6500Editing::click(const char *Button) const
{
    control<QPushButton>(Button)->click();
}

void Sam6500Editing::type(const char *Edit, const char *Text) const
{
    auto *edit = control<QLineEdit>(Edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, Text);
}
