#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam5100/forms/registration.h"
#include "models/sam5100/model.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

// A SAM5100 machine's program table in the detail form its program names.
class Sam5100DetailForms : public ::testing::Test {
protected:
    Sam5100DetailForms()
    {
        RegisterFrameworkClasses();
        RegisterSam5100Classes();
        RegisterSam5100Forms();
        db::EnsureDataAlias();
        model_.reset(CreateComponent<tEcrSam510037>(nullptr));
    }
    ~Sam5100DetailForms() override
    {
        delete form_.data();
        source_.setDataSet(nullptr);
        model_.reset();
        CloseMachineFile();
        FreeAllPolls();
        CloseProgDatabase();
        CloseObjectDatabase();
    }

    // Fills the program's table with Rows (column, value pairs) and opens its detail form on the first.
    TFrmEcrPrgMnt &open(const char *Cls, const std::vector<std::vector<std::pair<const char *, db::Value>>> &Rows)
    {
        tEcrPrg &prg = *model_->FindPrg(Cls);
        db::Table &table = prg.OpenPrgTable();
        while (!table.IsEmpty()) {
            table.First();
            table.Delete();
        }
        for (const auto &row : Rows) {
            table.Append();
            for (const auto &[column, value] : row)
                table.FieldByName(column).SetValue(value);
            table.Post();
        }
        table.First();
        source_.setDataSet(&table);
        const TPrgFormClass *make = FindPrgFormClass(prg.GetDetailForm());
        EXPECT_NE(make, nullptr) << prg.GetDetailForm();
        form_ = (*make)(nullptr);
        form_->CreateForPrg(&prg, table, source_);
        form_->FormActivate();
        table_ = &table;
        return *form_;
    }
    template <class T>
    T *control(const char *Name) const
    {
        return form_->findChild<T *>(QString::fromLatin1(Name));
    }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcrSam510037> model_;
    ui::DataSource source_;
    QPointer<TFrmEcrPrgMnt> form_;
    db::Table *table_ = nullptr;
};

TEST_F(Sam5100DetailForms, TheCashierFormShowsTheClerkAndEditsCodeDrawerAndDescriptor)
{
    TFrmEcrPrgMnt &form = open("tEcrPrgSam5100Cashier",
                               {{{"Clerk Num", 4}, {"Descriptor", "ANN"}, {"Secret Code", 1234}, {"Drawer Num", 2}}});
    EXPECT_EQ(form.objectName(), "FrmEcrPrgSam5100CashierFm");
    EXPECT_EQ(form.Caption(), "Cashier");
    const struct {
        const char *name, *text;
        int maxLength;
        bool readOnly;
    } edits[] = {
        {"dbeClerkNum", "4", 0, true},
        {"dbeSecretCode", "1234", 6, false},
        {"dbeDrawerNum", "2", 1, false},
        {"dbeDescriptor", "ANN", 12, false},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.name);
        auto *edit = control<QLineEdit>(e.name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), e.text);
        EXPECT_EQ(edit->isReadOnly(), e.readOnly);
        if (!e.readOnly) {
            EXPECT_EQ(edit->maxLength(), e.maxLength);
        }
    }
}

TEST_F(Sam5100DetailForms, TheGroupFormStoresItsFlagsAndWarnsOfAGroupOutsideOneToTwenty)
{
    open("tEcrPrgSam5100Groups", {{{"Group Number", 5}, {"Not Add To Grp Ttl", false}, {"KP Item", true}}});
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_TRUE(control<QCheckBox>("dbcKPItem")->isChecked());
    control<QCheckBox>("dbcNotAddToGrpTtl")->click();
    EXPECT_TRUE(table_->FieldByName("Not Add To Grp Ttl").AsBoolean());
    EXPECT_EQ(control<QCheckBox>("dbcNotAddToGrpTtl")->text(), "Not Add to Group Total");

    delete form_.data();
    for (int group : {0, 21}) {
        dialogs_.clear();
        open("tEcrPrgSam5100Groups", {{{"Group Number", group}}});
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Range of Groups is 1-20"}) << group;
        delete form_.data();
    }
}

} // namespace
