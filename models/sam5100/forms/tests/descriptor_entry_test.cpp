#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd.h"
#include "models/sam5100/forms/function_keys.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"
#include "testsupport/typed_entry.h"

namespace {

// The family's forms with the framework's plain grid, which several
// descriptor programs are edited in.
class Sam5100DescriptorEntry : public Sam5100Forms {
protected:
    Sam5100DescriptorEntry() { RegisterPrgForm<TFrmEcrPrgMntGrd>("TFrmEcrPrgMntGrd"); }

    // Enters each text of descriptorEntries through Enter into the current
    // row: a character the register cannot show is refused with a message
    // and the descriptor keeps its text; the others are taken as typed.
    void expectDescriptorEntries(const std::function<void(const QString &)> &Enter)
    {
        static const struct {
            const char *utf8;
            const char *refused;   // the character the message names; nil: taken
        } entries[] = {
            {"CAFÉ €5", "\xC9"},
            {"NAÏVE BRÛLÉE", "\xCF"},
            {"CAF~E ~A", nullptr},
        };
        db::Field &descriptor = table_->FieldByName("Descriptor");
        const std::string kept = descriptor.AsString();
        for (const auto &e : entries) {
            SCOPED_TRACE(e.utf8);
            dialogs_.clear();
            Enter(QString::fromUtf8(e.utf8));
            if (e.refused) {
                EXPECT_EQ(dialogs_.messages(),
                          std::vector<std::string>{std::string("The register cannot show \"") + e.refused +
                                                   "\". Type a double-width letter as \"~\" followed by the letter, "
                                                   "as \"~A\"."});
                EXPECT_EQ(descriptor.AsString(), kept);
            } else {
                EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
                EXPECT_EQ(descriptor.AsString(), e.utf8);
            }
            table_->Cancel();
        }
    }
};

// Every edit and grid column of a SAM5100 maintenance form bound to a
// descriptor, which the register's text codec writes, typed into and pasted into.
TEST_F(Sam5100DescriptorEntry, EveryDescriptorEntryRefusesWhatTheRegisterCannotShow)
{
    widestRow_ = true;
    std::set<std::string> entered;
    walkMaintainedForms([&](tEcrPrg &p, const std::string &Form) {
        db::Field *descriptor = table_->FindField("Descriptor");
        if (!descriptor)
            return;
        for (ui::DBEdit *edit : form_->findChildren<ui::DBEdit *>()) {
            if (edit->DataField() != "Descriptor" || !edit->isEnabled())
                continue;
            entered.insert(p.ClassName() + " " + Form + " " + edit->objectName().toStdString());
            for (const Entry how : {Entry::Typed, Entry::Pasted}) {
                SCOPED_TRACE(edit->objectName().toStdString() + (how == Entry::Pasted ? " pasted" : " typed"));
                expectDescriptorEntries([&](const QString &Text) { enterText(*edit, Text, how); });
            }
        }
        if (auto *grid = form_->findChild<ui::DBGrid *>("DBGrid1")) {
            ui::GridModel &cells = *grid->gridModel();
            for (int column = 0; column < cells.columnCount(); ++column) {
                if (cells.fieldOf(column) != descriptor)
                    continue;
                entered.insert(p.ClassName() + " " + Form + " DBGrid1");
                expectDescriptorEntries([&](const QString &Text) {
                    cells.setData(cells.index(cells.currentRow(), column), Text, Qt::EditRole);
                });
            }
        }
    });
    for (const char *place : {"tEcrPrgSam5100PLU TfrmEcrPrgSam5100PLU dbeDescriptor",
                              "tEcrPrgSam5100PLU TfrmEcrPrgSam5100PluGrd DBGrid1",
                              "tEcrPrgSam5100Cashier TFrmEcrPrgSam5100CashierFm dbeDescriptor",
                              "tEcrPrgSam5100Groups TFrmEcrPrgSam5100GroupFm dbeDescriptor",
                              "tEcrPrgSam5100LogoMessage TFrmEcrPrgMntGrd DBGrid1"})
        EXPECT_TRUE(entered.count(place)) << place;
}

// The function key forms, opened per key kind from their list.
TEST_F(Sam5100DescriptorEntry, TheFunctionKeyFormRefusesWhatTheRegisterCannotShow)
{
    fill("tEcrPrgSam5100FunctionKeys", {{{"Number", 1}, {"Descriptor", "KEY"}}});
    bind(new TFrmEcrPrgSam5100FuncKeysType(nullptr, Sam5100FuncKeyForms()[1]));
    auto *edit = control<QLineEdit>("DBEdit1");
    ASSERT_NE(edit, nullptr);
    for (const Entry how : {Entry::Typed, Entry::Pasted}) {
        SCOPED_TRACE(how == Entry::Pasted ? "pasted" : "typed");
        expectDescriptorEntries([&](const QString &Text) { enterText(*edit, Text, how); });
    }
}

} // namespace
