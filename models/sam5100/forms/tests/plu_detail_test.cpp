#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "framework/forms/merlow_edit.h"
#include "models/sam5100/forms/plu_detail.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using Sam5100PluDetail = Sam5100Forms;

TEST_F(Sam5100PluDetail, TheNumberEditMovesToOrStartsTheTypedPlu)
{
    auto &form = static_cast<TfrmEcrPrgSam5100PLU &>(
        open("tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"Descriptor", "ONE"}, {"PLU Type", 1}},
                                   {{"PLU Number", 5}, {"Descriptor", "FIVE"}, {"PLU Type", 7}}}));
    EXPECT_EQ(form.cbxPLUType->currentText(), "Preset");
    EXPECT_EQ(form.edtPLUNumber->AsInteger(), 1);

    const struct {
        const char *typed;
        std::vector<std::string> messages;
        int number;
        const char *descriptor;
    } steps[] = {
        {"1001", {"PLU Number must be between 1 and 1000"}, 1, "ONE"},
        {"0", {"PLU Number must be between 1 and 1000"}, 1, "ONE"},
        {"5", {}, 5, "FIVE"},
        {"17", {}, 17, "PLU 17"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.typed);
        dialogs_.clear();
        form.edtPLUNumber->setText(s.typed);
        form.edtPLUNumber->setModified(true);
        form.edtPLUNumberExit();
        EXPECT_EQ(dialogs_.messages(), s.messages);
        EXPECT_EQ(table_->FieldByName("PLU Number").AsInteger(), s.number);
        EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), s.descriptor);
        EXPECT_EQ(form.edtPLUNumber->AsInteger(), s.number);
    }
    EXPECT_EQ(table_->State(), db::dsInsert);
    EXPECT_FALSE(table_->FieldByName("DtAdded").IsNull());
    EXPECT_EQ(form.cbxPLUType->currentIndex(), 0);
    form.cbxPLUType->setCurrentIndex(-1);
    form.btnOK->click();
    ASSERT_TRUE(table_->FindKey({17}));
    EXPECT_EQ(table_->FieldByName("PLU Type").AsInteger(), 2);
    ASSERT_TRUE(table_->FindKey({5}));
    EXPECT_EQ(table_->FieldByName("PLU Type").AsInteger(), 7);  // never shown with a choice, so never rewritten
}

} // namespace
