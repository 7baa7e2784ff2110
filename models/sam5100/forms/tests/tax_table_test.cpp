/*
 * Exercises the tax table form, which shows a tax's breaks (bracket widths in cents) as a grid of
 * tax amount, start and end of range, and turns the grid back into breaks on OK. The tests store a
 * row, open a form on it, work its controls, then compare the grid through row() and the table
 * through stored(). The entry dialog for an end of range is modal, so its answer has to be queued
 * before the call that opens it. Taxes with a rate are covered too, including what is cleared when
 * the type changes.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/tax_entry.h"
#include "framework/forms/tax_grid.h"
#include "models/sam5100/forms/tax_table.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/typed_entry.h"

namespace {

constexpr const char *kTaxTable = "tEcrPrgSam5100TaxTable";

class Sam5100TaxTable : public Sam5100Forms {
protected:
    TfrmEcrPrgSam5100TaxTable &openTax(const Row &R)
    {
        return static_cast<TfrmEcrPrgSam5100TaxTable &>(open(kTaxTable, {R}));
    }
    // The cast is unchecked, so this and the helpers built on it need openTax to have run first.
    TfrmEcrPrgSam5100TaxTable &tax() const { return static_cast<TfrmEcrPrgSam5100TaxTable &>(*form_); }
    // Gives the tax amount, start and end of range of one grid row; a cell without an item reads
    // as an empty text.
    std::vector<std::string> row(int Row) const
    {
        std::vector<std::string> texts;
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem *item = tax().grdTax->item(Row, c);
            texts.push_back(item ? item->text().toStdString() : "");
        }
        return texts;
    }
    void ok() const { tax().btnOK->click(); }
    double stored(const char *Column) const { return table_->FieldByName(Column).AsFloat(); }
    // Answers the tax-entry dialog the next End Range click opens.
    void answerEntry(const char *Text, std::string *Prompt = nullptr)
    {
        // The timer fires inside the dialog's own event loop, while EndRangeClick is still
        // waiting. The lambda copies the two pointers, not what they point to, so the text and the
        // prompt string must live until the dialog has been answered.
        QTimer::singleShot(0, [=] {
            auto *entry = qobject_cast<TfrmEcrPrgSam650TaxEntry *>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            if (Prompt)
                *Prompt = entry->lbl1->text().toStdString();
            entry->edtNumber->setText(Text);
            entry->btnOK->click();
        });
    }
};

// The grid's Copy takes each cell as the grid shows it: a rate tax's breaks,
// which it does not carry, go into no new row, whatever it holds there (a
// break of 65535, which typing refuses, too).
TEST_F(Sam5100TaxTable, CopyTakesNoBreakOfARateTax)
{
    fill(kTaxTable, {{{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 6.25}, {"Break 1", 5}, {"Break 2", 65535}}});
    auto &grid = static_cast<TFrmEcrPrgMntGrd &>(bind(new TFrmEcrPrgMntGrd(nullptr), &prg(kTaxTable)));
    grid.btnCopy->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    EXPECT_EQ(table_->State(), db::dsInsert);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Tax Rate").AsFloat(), 6.25);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Break 1").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Break 2").AsFloat(), 0);
    // Drops the new row that Copy left in insert state, so nothing is posted.
    table_->Cancel();
}

TEST_F(Sam5100TaxTable, ATaxTableBecomesItsGridAndGoesBackIntoBreaks)
{
    // Amounts up to 0.10 are free, so row 0 runs from 0.00 to 0.10. The first bracket starts a
    // cent later at 0.11, and its break of 5 counts both ends, so it ends at 0.15 with a tax of
    // 0.01.
    TfrmEcrPrgSam5100TaxTable &form = openTax({{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 0.10},
                                               {"First Amount", 0.01}, {"Non Repeat Break Count", 1},
                                               {"Repeat Break Count", 0}, {"Break 1", 5}, {"Tax Rate", 6.5}});
    EXPECT_TRUE(form.grdTax->isVisibleTo(&form));
    EXPECT_FALSE(form.pnlRate->isVisibleTo(&form));
    // The stored rate of 6.5 does not belong to a tax of this type: the form shows zero, and OK
    // below writes zero over it.
    EXPECT_EQ(form.edtTaxRate->text(), "0.00");
    ASSERT_EQ(form.grdTax->rowCount(), 2);
    EXPECT_EQ(row(0), (std::vector<std::string>{"0.00", "0.00", "0.10"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"0.01", "0.11", "0.15"}));
    ok();
    EXPECT_EQ(stored("Break 1"), 5);
    EXPECT_EQ(stored("Break 2"), 0);
    // This is the end of the last non repeating bracket as an amount, not a width: here the end of
    // row 1.
    EXPECT_DOUBLE_EQ(stored("Last Non Repeat Break"), 0.15);
    EXPECT_EQ(stored("Tax Rate"), 0);
    EXPECT_EQ(stored("Diff Repeat Break"), 0);
}

TEST_F(Sam5100TaxTable, RaisingABracketsEndMovesEveryLaterBracket)
{
    // Breaks of 5, 7 and 4 cents give the ranges 0.11 to 0.15, 0.16 to 0.22 and 0.23 to 0.26; the
    // first two do not repeat, the third does.
    TfrmEcrPrgSam5100TaxTable &form =
        openTax({{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 0.10}, {"First Amount", 0.01},
                 {"Non Repeat Break Count", 2}, {"Repeat Break Count", 1}, {"Break 1", 5}, {"Break 2", 7},
                 {"Break 3", 4}});
    EXPECT_EQ(row(2), (std::vector<std::string>{"0.02", "0.16", "0.22"}));
    std::string prompt;
    answerEntry("0.20", &prompt);
    // The argument is the grid row. The later brackets keep their widths and only shift: 7 cents
    // from 0.21 end at 0.27, and 4 cents from 0.28 end at 0.31.
    form.EndRangeClick(1);
    EXPECT_EQ(prompt, "Must Be Greater Than 0.11");
    EXPECT_EQ(row(1), (std::vector<std::string>{"0.01", "0.11", "0.20"}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"0.02", "0.21", "0.27"}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"0.03", "0.28", "0.31"}));
    ok();
    // From 0.11 to 0.20 with both ends counted is 10 cents; the two breaks after it stay as they
    // were.
    EXPECT_EQ(stored("Break 1"), 10);
    EXPECT_EQ(stored("Break 2"), 7);
    EXPECT_EQ(stored("Break 3"), 4);
    EXPECT_DOUBLE_EQ(stored("Last Non Repeat Break"), 0.27);
    // The distance from the last non repeating end to the last repeating one: 0.31 less 0.27 is 4
    // cents.
    EXPECT_EQ(stored("Diff Repeat Break"), 4);
}

// An end of range whose break (its width in cents, both ends counted) the
// send's two bytes cannot write is refused naming the range as the clerk
// leaves the entry and by its OK, the bracket as it was; the widest one goes
// back into the break. FF FF ends the register's table, so a break of 65535
// is no break it can take.
TEST_F(Sam5100TaxTable, AnEndOfRangeTakesNoBreakWiderThanItsSendWrites)
{
    // The bracket starts at 0.11, so an end of 655.44 is 65544 - 11 + 1 = 65534 cents wide and one
    // cent more would make 65535. At the other limit, an end equal to the start is a break of 1.
    const struct {
        const char *end;
        const char *refused;   // nil: taken
        double stored;         // "Break 1" after OK
    } cases[] = {
        {"655.45", "End Range must be between 0.11 and 655.44", 5},
        {"1000000", "End Range must be between 0.11 and 655.44", 5},
        {"0.11", nullptr, 1},
        {"655.44", nullptr, 65534},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.end);
        TfrmEcrPrgSam5100TaxTable &form =
            openTax({{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 0.10}, {"First Amount", 0.01},
                     {"Non Repeat Break Count", 1}, {"Repeat Break Count", 0}, {"Break 1", 5}});
        dialogs_.clear();
        // Typed and left, then OK; a refused entry is dropped with Cancel.
        const std::vector<std::string> refusal =
            c.refused ? std::vector<std::string>{c.refused} : std::vector<std::string>{};
        // Capturing by reference works here because EndRangeClick does not return until the dialog
        // closes, so the lambda runs while this round's locals still exist.
        QTimer::singleShot(0, [&] {
            auto *entry = qobject_cast<TfrmEcrPrgSam650TaxEntry *>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            enterText(*entry->edtNumber, c.end);
            EXPECT_EQ(dialogs_.messages(), refusal) << "left";
            // Forgets the message given on leaving the entry, so that the check after
            // EndRangeClick sees only what OK reported.
            dialogs_.clear();
            entry->btnOK->click();
            // A refused OK leaves the dialog open; without Cancel its event loop would go on and
            // EndRangeClick would not return.
            if (entry->isVisible())
                entry->btnCancel->click();
        });
        form.EndRangeClick(1);
        EXPECT_EQ(dialogs_.messages(), refusal) << "OK";
        EXPECT_EQ(row(1)[2], c.refused ? "0.15" : c.end);
        ok();
        EXPECT_EQ(stored("Break 1"), c.stored);
    }
}

TEST_F(Sam5100TaxTable, AnUnfinishedBracketAndTheSpinCoupling)
{
    TfrmEcrPrgSam5100TaxTable &form = openTax({{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 0.10}});
    // The order matters: the repeat count is set to 20 first, and raising the other count to 50
    // then pulls it down to 10, which makes 60 together.
    form.spnRepeat->setValue(20);
    form.spnNonRepeat->setValue(50);
    EXPECT_EQ(form.spnRepeat->value(), 10);
    form.spnNonRepeat->setValue(2);
    form.spnRepeat->setValue(0);
    form.btnCreateGrid->click();
    // Creating the grid writes to the table at once, before any OK. A new bracket gets a break of
    // 1, so it starts and ends at 0.11.
    EXPECT_EQ(stored("Break 1"), 1);
    EXPECT_EQ(row(1), (std::vector<std::string>{"0.00", "0.11", "0.11"}));
    // With the end of row 1 emptied, row 2 has no start to count from. The click gives the message
    // and opens no entry dialog, which is why no answer is queued.
    form.grdTax->item(1, 2)->setText("");
    form.EndRangeClick(2);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"You must complete the previous line before this line."});
}

TEST_F(Sam5100TaxTable, RatesAndTheGstBoxesOfTaxFour)
{
    // Both rounds start as a table with a leftover break and a GST box ticked, then change to a
    // rate type. The GST panel appears for tax 4 alone, and for tax 2 OK clears the ticked box.
    const struct {
        int taxNum;
        bool gstShown, gstKept;
    } cases[] = {{4, true, true}, {2, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.taxNum);
        TfrmEcrPrgSam5100TaxTable &form = openTax({{"Tax Num", c.taxNum}, {"Tax Type", 1}, {"Break 5", 3},
                                                   {"GST Tax 2", true}, {"Non Repeat Break Count", 0}});
        form.cbxTaxType->setCurrentIndex(2);
        EXPECT_EQ(form.pnlGST->isVisibleTo(&form), c.gstShown);
        EXPECT_TRUE(form.pnlRate->isVisibleTo(&form));
        form.edtTaxRate->setText("7.25");
        ok();
        EXPECT_EQ(stored("Tax Type"), 2);
        EXPECT_DOUBLE_EQ(stored("Tax Rate"), 7.25);
        // A rate has no brackets, so OK clears the break left from the table type.
        EXPECT_EQ(stored("Break 5"), 0);
        EXPECT_EQ(table_->FieldByName("GST Tax 2").AsBoolean(), c.gstKept);
        delete form_.data();
    }

    // A rate shows three decimals, 5.5 as "5.500". Text that is no number stops OK: the message
    // appears, the table stays in edit state and the stored rate is unchanged.
    TfrmEcrPrgSam5100TaxTable &form = openTax({{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5.5}});
    EXPECT_EQ(form.edtTaxRate->text(), "5.500");
    form.edtTaxRate->setText("x");
    ok();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"'x' is not a valid floating point value"});
    EXPECT_EQ(table_->State(), db::dsEdit);
    EXPECT_EQ(stored("Tax Rate"), 5.5);
}

} // namespace
