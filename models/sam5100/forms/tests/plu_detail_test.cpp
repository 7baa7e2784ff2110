/*
 * Drives the form that edits one PLU at a time through its own widgets and compares what it shows
 * with what lands in the table. Each test opens the form on a few rows, the first of them current,
 * then sets a control, runs the exit handler or clicks OK, and reads the row back. The form and
 * table_ share one current row, so typing a number moves both. The steps in a test build on each
 * other, and dialogs_ is cleared between them so that a step sees just its own messages.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

#include "framework/forms/merlow_edit.h"
#include "models/sam5100/forms/plu_detail.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/typed_entry.h"

namespace {

using Sam5100PluDetail = Sam5100Forms;

// The steps share one form, so their order matters: the two refused numbers must leave PLU 1
// current, 5 moves to a stored row, and 17, which is not stored, starts a new one described as
// "PLU 17".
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
        // In Qt setText() clears the modified flag, so it is set by hand to make the text look
        // typed by the user.
        form.edtPLUNumber->setModified(true);
        form.edtPLUNumberExit();
        EXPECT_EQ(dialogs_.messages(), s.messages);
        EXPECT_EQ(table_->FieldByName("PLU Number").AsInteger(), s.number);
        EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), s.descriptor);
        EXPECT_EQ(form.edtPLUNumber->AsInteger(), s.number);
    }
    // PLU 17 is still an unposted new row here; the OK click below is what stores it.
    EXPECT_EQ(table_->State(), db::dsInsert);
    EXPECT_FALSE(table_->FieldByName("DtAdded").IsNull());
    EXPECT_EQ(form.cbxPLUType->currentIndex(), 0);
    // With no type chosen, OK stores type 2 for the new PLU, not the 0 that index 0 stands for.
    form.cbxPLUType->setCurrentIndex(-1);
    form.btnOK->click();
    ASSERT_TRUE(table_->FindKey({17}));
    EXPECT_EQ(table_->FieldByName("PLU Type").AsInteger(), 2);
    ASSERT_TRUE(table_->FindKey({5}));
    EXPECT_EQ(table_->FieldByName("PLU Type").AsInteger(), 7);  // never shown with a choice, so never rewritten
}

// A type chosen for a PLU and left by typing another PLU's number is stored
// in the PLU left, as OK and Next store it; the PLU moved to shows its own.
TEST_F(Sam5100PluDetail, ATypeChosenIsStoredAsTheNumberTypedMovesOn)
{
    auto &form = static_cast<TfrmEcrPrgSam5100PLU &>(
        open("tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"Descriptor", "ONE"}, {"PLU Type", 1}},
                                   {{"PLU Number", 5}, {"Descriptor", "FIVE"}, {"PLU Type", 2}}}));
    form.cbxPLUType->setCurrentIndex(0);
    form.edtPLUNumber->setText("5");
    form.edtPLUNumber->setModified(true);
    form.edtPLUNumberExit();
    EXPECT_EQ(form.cbxPLUType->currentText(), "Inactive") << "the PLU moved to shows its own type";
    form.btnOK->click();
    // FindKey makes PLU 1 current again, so the reads after it see the stored row and not the one
    // the form was on.
    ASSERT_TRUE(table_->FindKey({1}));
    EXPECT_EQ(table_->FieldByName("PLU Type").AsInteger(), 0);
    ASSERT_TRUE(table_->FindKey({5}));
    EXPECT_EQ(table_->FieldByName("PLU Type").AsInteger(), 2);
}

TEST_F(Sam5100PluDetail, APriceIsTakenOnlyAsTheNumberTyped)
{
    auto &form = static_cast<TfrmEcrPrgSam5100PLU &>(
        open("tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"Descriptor", "ONE"}, {"Price", 1.25}, {"PLU Type", 1}}}));
    auto *price = form.findChild<QLineEdit *>("dbePrice");
    ASSERT_NE(price, nullptr);
    // A comma counts just as a thousands separator with three digits after it: "1,500" gives 1500,
    // while "1,5" and "12,34,567" are refused. Blanks around the number are dropped.
    const struct {
        const char *typed;
        std::optional<double> stored;   // none: refused, the price kept
    } cases[] = {
        {"1,5", std::nullopt},   {"1,50", std::nullopt},  {"1,500", 1500},      {"1,500.50", 1500.5},
        {"12,34,567", std::nullopt}, {"0x1A", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {" 2.50 ", 2.5},
    };
    for (const auto &c : cases) {
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            SCOPED_TRACE(std::string(c.typed) + (how == Entry::Pasted ? " pasted" : " typed"));
            // Each round starts from 1.25 and ends in Cancel, so a refused text can be told by the
            // price still being 1.25.
            table_->Edit();
            table_->FieldByName("Price").SetAsFloat(1.25);
            dialogs_.clear();
            enterText(*price, c.typed, how);
            const std::vector<std::string> refused{"'" + std::string(c.typed) + "' is not a valid floating point value"};
            EXPECT_EQ(dialogs_.messages(), c.stored ? std::vector<std::string>{} : refused);
            EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), c.stored.value_or(1.25));
            table_->Cancel();
        }
    }
    // Clearing the edit stores a null price, not 0.
    enterText(*price, "");
    EXPECT_TRUE(table_->FieldByName("Price").IsNull());
}

} // namespace
