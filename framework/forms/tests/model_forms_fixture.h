#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt.h"
#include "framework/machine.h"
#include "framework/table_staging.h"
#include "platform/core/clock.h"
#include "platform/core/currency.h"
#include "platform/db/aliases.h"
#include "platform/db/definitions.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/value.h"
#include "platform/ui/data_source.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace fftest {

// Column, value pairs: a row of a table.
using Values = std::vector<std::pair<std::string, db::Value>>;

// Stores a poll of Report: its all-polls row (the report's class and name,
// machine "Till 1", then Fields) and Rows in the report's table under the
// poll's id, which it returns.
inline std::int32_t storePoll(tEcrRpt &Report, const Values &Fields, const std::vector<Values> &Rows)
{
    OpenAllPolls();
    db::Table &polls = dmAllPolls()->tblAllPolls;
    polls.Append();
    polls.FieldByName("EcrRptClass").SetAsString(Report.ClassName());
    polls.FieldByName("Report Name").SetAsString(Report.RptName());
    polls.FieldByName("Machine Id").SetAsString("Till 1");
    for (const auto &[column, value] : Fields)
        polls.FieldByName(column).SetValue(value);
    polls.Post();
    const std::int32_t poll = polls.FieldByName("Poll Id").AsInteger();
    db::Table table;
    Report.OpenRptTable(table);
    for (const Values &row : Rows) {
        table.Append();
        table.FieldByName("Poll Id").SetAsInteger(poll);
        for (const auto &[column, value] : row)
            table.FieldByName(column).SetValue(value);
        table.Post();
    }
    table.Close();
    return poll;
}

// Opens Report's table into Detail (a print form's table) on the stored
// poll, as the All Polls browser shows it.
inline void openPoll(tEcrRpt &Report, db::Table &Detail, std::int32_t Poll)
{
    db::Table &polls = dmAllPolls()->tblAllPolls;
    Detail.SetMasterSource(&polls, "Poll Id");
    Report.OpenRptTable(Detail);
    EXPECT_TRUE(polls.FindKey({Poll}));
}

// A register model in a test root and its data alias, whose program tables a
// family's forms edit; a family's fixture registers its classes and forms
// and picks its model. The forms and the process-wide handles are released
// afterwards. Kept in this header, so that a family's test program needs
// nothing more than its fixture to link it.
class ModelForms : public ::testing::Test {
protected:
    using Row = std::vector<std::pair<const char *, db::Value>>;

    ModelForms() { db::EnsureDataAlias(); }
    ~ModelForms() override
    {
        closeForm();
        source_.setDataSet(nullptr);
        model_.reset();
        CloseMachineFile();
        FreeAllPolls();
        CloseProgDatabase();
        CloseObjectDatabase();
    }

    // Replaces the model by a new one of the ROM-version class (a family
    // whose tests need more of a model than its class gives adds it here).
    virtual void useModel(const char *RomClass)
    {
        closeForm();
        source_.setDataSet(nullptr);
        table_ = nullptr;
        model_.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(RomClass), nullptr)));
    }

    tEcrPrg &prg(const char *Cls) const
    {
        tEcrPrg *p = model_->FindPrg(Cls);
        EXPECT_NE(p, nullptr) << Cls;
        return *p;
    }

    tEcrRpt &rpt(const char *Cls) const
    {
        tEcrRpt *r = model_->FindRpt(Cls);
        EXPECT_NE(r, nullptr) << Cls;
        return *r;
    }

    // Stores a poll of the report as fftest::storePoll does; its id.
    std::int32_t storePoll(const char *Cls, const Row &Fields, const std::vector<Row> &Rows)
    {
        std::vector<Values> rows;
        for (const Row &row : Rows)
            rows.emplace_back(row.begin(), row.end());
        return fftest::storePoll(rpt(Cls), Values(Fields.begin(), Fields.end()), rows);
    }

    // Opens the report's table into Detail on the stored poll, as fftest::openPoll does.
    void openPoll(const char *Cls, db::Table &Detail, std::int32_t Poll) { fftest::openPoll(rpt(Cls), Detail, Poll); }

    // The program's table as it is, on its first row; the table the next form is bound to.
    db::Table &table(const char *Cls)
    {
        db::Table &t = prg(Cls).OpenPrgTable();
        t.First();
        return useTable(t);
    }

    // The program's table holding exactly Rows (column, value pairs), on its
    // first row; the table the next form is bound to.
    db::Table &fill(const char *Cls, const std::vector<Row> &Rows)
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
        return useTable(t);
    }

    // The row of Table whose key is Key gets Values.
    void editRow(db::Table &Table, int Key, const Row &Values)
    {
        ASSERT_TRUE(Table.FindKey({Key})) << Key;
        Table.Edit();
        for (const auto &[column, value] : Values)
            Table.FieldByName(column).SetValue(value);
        Table.Post();
    }

    // Table (opened by the test) is the one the next form is bound to.
    db::Table &useTable(db::Table &Table)
    {
        source_.setDataSet(&Table);
        table_ = &Table;
        return Table;
    }

    // Binds a form made by the test to the table of the last fill or table
    // call and activates it; the form before it is freed. With showOnBind_
    // the form is shown before it is activated, as the program opens it.
    TFrmEcrPrgMnt &bind(TFrmEcrPrgMnt *Form, tEcrPrg *Prg = nullptr)
    {
        if (form_ != Form)
            closeForm();
        form_ = Form;
        form_->CreateForPrg(Prg, *table_, source_);
        if (showOnBind_)
            form_->show();
        form_->FormActivate();
        return *form_;
    }

    // A new form of the registered class, bound as bind does.
    TFrmEcrPrgMnt &openClass(const std::string &FormClass, tEcrPrg *Prg = nullptr)
    {
        const TPrgFormClass *make = FindPrgFormClass(FormClass);
        EXPECT_NE(make, nullptr) << FormClass;
        return bind((*make)(nullptr), Prg);
    }

    // What walkMaintainedForms went through: the firmwares of the model,
    // the program classes visited and the forms opened.
    struct FormWalk {
        int firmwares = 0, programs = 0, forms = 0;
    };

    // Visits each maintained program class once, on the first firmware of
    // the model that has it. The maintenance form, detail form and listing
    // it names must be registered, and each of its forms opens on the
    // program's table, where EachForm (given the program and the form's
    // class) adds its checks before the form is freed and the table's
    // pending edit dropped. Leaves the model of the last firmware.
    FormWalk walkMaintainedForms(const std::function<void(tEcrPrg &, const std::string &)> &EachForm = {})
    {
        std::vector<TClass> roms;
        model_->ModelsSupported(roms, 255);
        FormWalk walk;
        std::set<std::string> seen, missing;
        for (TClass rom : roms) {
            if (!rom)
                continue;
            ++walk.firmwares;
            SCOPED_TRACE(rom->Name);
            useModel(rom->Name);
            for (int i = 1; i <= model_->PrgCount(); ++i) {
                tEcrPrg &p = *model_->Prg(i);
                SCOPED_TRACE(p.ClassName());
                if (!(p.PrgCapSet() & EcrPrgMaint) || !seen.insert(p.ClassName()).second)
                    continue;
                ++walk.programs;
                if (!p.GetGrdRptForm().empty() && !FindGrdRptFormClass(p.GetGrdRptForm()))
                    missing.insert(p.GetGrdRptForm());
                for (const std::string &name : {p.GetFormClass(), p.GetDetailForm()}) {
                    if (name.empty())
                        continue;
                    if (!FindPrgFormClass(name)) {
                        missing.insert(name);
                        continue;
                    }
                    db::Table &t = table(p.ClassName().c_str());
                    if (widestRow_)
                        widenFirstRow(t);
                    openClass(name, &p);
                    if (EachForm)
                        EachForm(p, name);
                    closeForm();
                    table_->Cancel();
                    ++walk.forms;
                }
            }
        }
        EXPECT_EQ(missing, std::set<std::string>{}) << "every form and listing the programs name is registered";
        return walk;
    }

    template <class T>
    T *control(const char *Name) const
    {
        return form_->findChild<T *>(QString::fromLatin1(Name));
    }

    // Gives the table's first row (a new one when it has none) the widest
    // value of each field, as setWidest has it. The table is left on that row.
    static void widenFirstRow(db::Table &Table)
    {
        if (Table.IsEmpty())
            Table.Append();
        else
            Table.Edit();
        for (int i = 0; i < Table.FieldCount(); ++i)
            setWidest(Table.Fields(i), Table.FieldDefs().Find(Table.Fields(i).FieldName()));
        Table.Post();
        Table.First();
    }

    // The widest value Field holds, as its grids and edits show it: a text of
    // its whole size in "W", the widest letter; a date and time of two-digit
    // month, day and hour in the afternoon; "False"; and of a number the
    // bound its type and the table's validity checks allow (Def's minimum and
    // maximum) whose text is the longer. Floating and money fields keep 15
    // significant digits, the decimals they show (money two) among them,
    // within the range of the decimal type (plat::Currency).
    // Autoincrement, memo and binary fields are left as they are.
    static void setWidest(db::Field &Field, const db::FieldDef *Def)
    {
        const db::FieldType type = Field.DataType();
        if (type == db::ftString) {
            Field.SetAsString(std::string(std::size_t(Field.Size()), 'W'));
        } else if (db::IsDateType(type)) {
            Field.SetAsDateTime(plat::EncodeDate(2026, 12, 28) + plat::EncodeTime(22, 58, 58, 0));
        } else if (type == db::ftBoolean) {
            Field.SetAsBoolean(false);
        } else if (type != db::ftAutoInc && (db::IsIntegerType(type) || db::IsFloatType(type))) {
            const auto [typeLeast, typeMost] = numberRange(Field);
            const double least = Def && Def->MinValue ? *Def->MinValue : typeLeast;
            const double most = Def && Def->MaxValue ? *Def->MaxValue : typeMost;
            const auto set = [&](double Value) {
                if (db::IsIntegerType(type))
                    Field.SetAsInteger(std::int64_t(Value));
                else
                    Field.SetAsFloat(Value);
            };
            set(most);
            const std::size_t mostShows = Field.DisplayText().size();
            set(least);
            if (mostShows > Field.DisplayText().size())
                set(most);
        }
    }

    // The least and most value a number field's type holds.
    static std::pair<double, double> numberRange(const db::Field &Field)
    {
        switch (Field.DataType()) {
        case db::ftSmallint: return {-32768, 32767};
        case db::ftInteger: return {-2147483648.0, 2147483647.0};
        default: break;
        }
        // 15 significant digits, whole units below what the decimal type the
        // forms convert through holds.
        const int decimals = decimalsShown(Field);
        const double decimalMost = std::floor(double(INT64_MAX / plat::Currency::kScale));
        const double most = std::min(std::pow(10.0, 15 - decimals) - std::pow(10.0, -decimals), decimalMost);
        return {-most, most};
    }

    // The decimals a floating or money field shows: those of its display
    // format, else two for money, the size of a BCD field, none otherwise.
    static int decimalsShown(const db::Field &Field)
    {
        const std::string &format = Field.DisplayFormat;
        if (const std::size_t point = format.find('.'); point != std::string::npos) {
            const std::size_t end = format.find_first_not_of("0#", point + 1);
            return int((end == std::string::npos ? format.size() : end) - point - 1);
        }
        if (Field.DataType() == db::ftCurrency)
            return 2;
        return Field.DataType() == db::ftBCD ? Field.Size() : 0;
    }

    // Frees the open form, and every form that closed itself meanwhile:
    // before the tables they hold go.
    void closeForm()
    {
        delete form_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Frees the open form as closeForm does while its named control holds the
    // keyboard focus: its window is the active one, not shown, so that its
    // close does not take the focus away with the window first (as a window
    // system that reports the change later leaves it).
    void closeFormWithFocusIn(const QString &Control)
    {
        QWidget *control = form_->findChild<QWidget *>(Control);
        ASSERT_NE(control, nullptr) << Control.toStdString();
        QApplication::setActiveWindow(form_);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control) << Control.toStdString();
        closeForm();
    }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
    ui::DataSource source_;
    QPointer<TFrmEcrPrgMnt> form_;
    db::Table *table_ = nullptr;
    bool showOnBind_ = false;
    // walkMaintainedForms opens each form over a row of the widest values.
    bool widestRow_ = false;
};

// For a report print test: the clock stopped at At and zero skip set to
// ZeroSkipOn (off unless given), both given back afterwards.
class PrintSettings {
public:
    explicit PrintSettings(plat::TDateTime At, bool ZeroSkipOn = false)
        : clock_(At), previous_(plat::setClock(&clock_)), zeroSkip_(ZeroSkip)
    {
        ZeroSkip = ZeroSkipOn;
    }
    ~PrintSettings()
    {
        ZeroSkip = zeroSkip_;
        plat::setClock(previous_);
    }
    PrintSettings(const PrintSettings &) = delete;
    PrintSettings &operator=(const PrintSettings &) = delete;

private:
    plat::ManualClock clock_;
    plat::Clock *previous_;
    bool zeroSkip_;
};

} // namespace fftest
