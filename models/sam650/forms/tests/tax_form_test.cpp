/*
 * Tests the SAM650 tax form and tax grid, from typed ends of range and spin values to the breaks,
 * totals and rates stored in the table. The form shows a tax table as ranges in dollars, while the
 * table stores each range as its width in cents, so most checks compare the two. Each tax class
 * belongs to a model, so useModel must come before the form is opened; SetUp picks one and some
 * tests replace it. Refusals are read from dialogs_, which keeps its messages until cleared.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "framework/forms/tax_entry.h"
#include "framework/forms/tax_grid.h"
#include "models/sam650/forms/tax_form.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"

namespace {

class Sam650TaxForm : public Sam650Forms {
protected:
    TfrmEcrPrgSam650Tax &tax(const char *Cls, const std::vector<Row> &Rows)
    {
        return static_cast<TfrmEcrPrgSam650Tax &>(open(Cls, Rows, true));
    }
    TfrmEcrPrgSam650Tax &form() const { return static_cast<TfrmEcrPrgSam650Tax &>(*form_); }
    // Each grid line becomes its three cells joined by blanks. A cell without an item counts as
    // empty text, so a range still lacking its end can be compared as well.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> texts;
        for (int r = 0; r < form().grdTable->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < 3; ++c) {
                const QTableWidgetItem *item = form().grdTable->item(r, c);
                line += (c ? " " : "") + (item ? item->text().toStdString() : std::string());
            }
            texts.push_back(line);
        }
        return texts;
    }
    // Answers the tax-entry dialog the next End Range click opens; a refused
    // value is followed by Cancel.
    void enterEnd(int Row, const char *Text)
    {
        // The timer is queued before EndRangeClick because that call waits for the dialog it
        // opens. The timer fires in the dialog's own event loop, where the dialog is the active
        // modal widget.
        QTimer::singleShot(0, [=] {
            auto *entry = qobject_cast<TfrmEcrPrgSam650TaxEntry *>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            entry->edtNumber->setText(Text);
            entry->btnOK->click();
            if (entry->isVisible())
                entry->btnCancel->click();
        });
        form().grdTable->EndRangeClick(Row);
    }
    double stored(const char *Column) const { return table_->FieldByName(Column).AsFloat(); }
    // A machine whose tax program is the 143-byte class.
    void SetUp() override { useModel("tEcrSam650V045"); }
};

// An end of range whose break (its width in cents, both ends counted) the
// send's two bytes cannot write is refused naming the range; the widest one,
// a break the short integer column once could not keep, is stored as a break
// of 65535.
TEST_F(Sam650TaxForm, AnEndOfRangeTakesNoBreakWiderThanItsSendWrites)
{
    // Replaces the model chosen in SetUp, since the 058 tax class belongs to this one.
    useModel("tEcrSam650V081");
    TfrmEcrPrgSam650Tax &f = tax("tEcrPrgSam650Tax058", {{{"Tax Num", 1}, {"Tax Type", 1}, {"Description", "STATE"}}});
    f.cbxTaxType->setCurrentIndex(1);
    f.edtNonTax->setText("0.10");
    f.edtFirstTax->setText("0.01");
    f.spnNonRpt->setValue(1);
    f.spnRpt->setValue(0);
    f.btnUpdate->click();
    // Range 1 starts at 0.11, one cent above the untaxed 0.10. Its width to 655.45 is 65545 - 11 +
    // 1 = 65535, the most two bytes hold, and 655.46 would make 65536. The end 327.78 gives 32768,
    // the first width beyond a signed short. An end of 0.10 lies before the start and gets a
    // different message.
    const struct {
        const char *end;
        const char *refused;   // nil: taken
    } cases[] = {
        {"655.46", "End Range must be between 0.11 and 655.45"},
        {"1000000", "End Range must be between 0.11 and 655.45"},
        {"0.10", "Invalid Value"},
        {"0.11", nullptr},
        {"327.78", nullptr},
        {"655.45", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.end);
        const std::vector<std::string> before = rows();
        dialogs_.clear();
        enterEnd(1, c.end);
        if (c.refused) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.refused});
            // A refused end must leave the whole grid as it was, not just the clicked line.
            EXPECT_EQ(rows(), before);
            continue;
        }
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_EQ(rows()[1], "0.01 0.11 " + std::string(c.end));
    }
    dialogs_.clear();
    f.btnOK->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    table_->First();
    // The last accepted end was 655.45, so this is the widest break going through to the table.
    EXPECT_DOUBLE_EQ(stored("Break 1"), 65535);
}

// A break typed into its cell of the tax grid is taken up to 65535, all its
// two bytes hold (beyond what a short integer keeps); beyond them, or below 0,
// it is refused naming that range and the cell keeps its value.
TEST_F(Sam650TaxForm, ABreakCellTakesAllItsTwoBytesHold)
{
    const struct {
        const char *rom, *cls;
    } taxes[] = {{"tEcrSam650V045", "tEcrPrgSam650Tax"},
                 {"tEcrSam650V081", "tEcrPrgSam650Tax058"},
                 {"tEcrSam650RV017", "tEcrPrgSam650RTax"}};
    for (const auto &[rom, cls] : taxes) {
        useModel(rom);
        open(cls, {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 1", 7}}});
        auto *grid = control<ui::DBGrid>("DBGrid1");
        ASSERT_NE(grid, nullptr);
        ui::GridModel &cells = *grid->gridModel();
        db::Field &brk = table_->FieldByName("Break 1");
        // The column is looked up by its field, so the test does not depend on where a tax class
        // puts Break 1 in the grid.
        int column = 0;
        while (column < cells.columnCount() && cells.fieldOf(column) != &brk)
            ++column;
        ASSERT_LT(column, cells.columnCount());
        const struct {
            const char *typed;
            double stored;   // -1: refused
        } cases[] = {{"32768", 32768}, {"65535", 65535}, {"65536", -1}, {"-1", -1}, {"0", 0}};
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(cls) + " " + c.typed);
            // Cases build on each other: after 65535 is stored, the refusals of 65536 and -1 must
            // both leave 65535 in place.
            const double before = brk.AsFloat();
            dialogs_.clear();
            cells.setData(cells.index(cells.currentRow(), column), QString(c.typed), Qt::EditRole);
            if (c.stored < 0) {
                EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Break 1 must be between 0 and 65535"});
                EXPECT_DOUBLE_EQ(brk.AsFloat(), before);
                continue;
            }
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
            // Ends the pending edit by posting it, so the value compared is the one that survived
            // the post.
            table_->CheckBrowseMode();
            EXPECT_DOUBLE_EQ(brk.AsFloat(), c.stored);
        }
    }
}

TEST_F(Sam650TaxForm, ATaxTableGridBecomesBreaksAndTotals)
{
    useModel("tEcrSam650V081");
    TfrmEcrPrgSam650Tax &f = tax("tEcrPrgSam650Tax058", {{{"Tax Num", 1}, {"Tax Type", 0}, {"Description", "STATE"}}});
    EXPECT_EQ(f.edtDescription->text(), "STATE");
    f.cbxTaxType->setCurrentIndex(1);
    EXPECT_TRUE(f.pnlTable->isVisibleTo(&f));
    EXPECT_FALSE(f.pnlRate->isVisibleTo(&f));
    f.edtNonTax->setText("0.10");
    f.edtFirstTax->setText("0.01");
    f.spnNonRpt->setValue(2);
    f.spnRpt->setValue(1);
    f.btnUpdate->click();
    enterEnd(1, "0.25");
    f.grdTable->EndRangeClick(3);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"You must complete the previous line before this line."});
    dialogs_.clear();
    enterEnd(2, "0.05");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Invalid Value"});
    enterEnd(2, "0.40");
    f.btnOK->click();
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"Invalid Value", "You must fill in all cells in grid"}));
    enterEnd(3, "0.55");
    EXPECT_EQ(rows(), (std::vector<std::string>{"0.00 0.00 0.10", "0.01 0.11 0.25", "0.02 0.26 0.40", "0.03 0.41 0.55"}));
    f.edtDescription->setText("CITY");
    f.btnOK->click();
    table_->First();
    // Each range is 15 cents wide, such as 0.11 to 0.25. The non-repeat total of 0.40 is the
    // untaxed 0.10 plus two breaks of 0.15; the repeat total is the third break alone. Breaks past
    // the third are stored as 0.
    for (const auto &[column, value] : std::vector<std::pair<const char *, double>>{
             {"Break 1", 15}, {"Break 2", 15}, {"Break 3", 15}, {"Break 4", 0}, {"Break 60", 0},
             {"Non Repeat Break Total", 0.40}, {"Repeat Break Total", 0.15}, {"Tax Type", 1}, {"Tax Rate", 0}})
        EXPECT_DOUBLE_EQ(stored(column), value) << column;
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "CITY");

    // Activating the form again rebuilds the grid from the stored row, so equal lines show that
    // widths and totals convert back without loss.
    f.FormActivate();
    EXPECT_EQ(rows(), (std::vector<std::string>{"0.00 0.00 0.10", "0.01 0.11 0.25", "0.02 0.26 0.40", "0.03 0.41 0.55"}));
    enterEnd(1, "0.30");
    EXPECT_EQ(rows(), (std::vector<std::string>{"0.00 0.00 0.10", "0.01 0.11 0.30", "0.02 0.31 0.45", "0.03 0.46 0.60"}));
}

// A refused OK or Save leaves the row as it was before the press: a break
// count set back to what was loaded then stores what was loaded, whatever
// the refused press would have written.
TEST_F(Sam650TaxForm, ACountSetBackAfterARefusalStoresWhatWasLoaded)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save" : "OK");
        TfrmEcrPrgSam650Tax &f =
            tax("tEcrPrgSam650Tax", {{{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 0.1}}});
        const auto press = [&] {
            dialogs_.clear();
            if (save)
                f.RecordSave();
            else
                f.btnOK->click();
        };
        // Two breaks, without "Create/ Update Grid".
        f.spnNonRpt->setValue(2);
        // The counts ask for two lines that were never built or filled, so the press is refused.
        // The stored count must still be 0, not the 2 on the spin control.
        press();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"You must fill in all cells in grid"});
        EXPECT_EQ(table_->FieldByName("Non Repeat Break Count").AsInteger(), 0);
        f.spnNonRpt->setValue(0);
        // With the count back at 0 the same press passes. A count of 2 left in the row by the
        // refusal would show up here.
        press();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        table_->First();
        EXPECT_EQ(table_->FieldByName("Non Repeat Break Count").AsInteger(), 0);
    }
}

// The two counts share sixty breaks. Setting 20 after 50 would make 70, so the count set earlier
// gives way and drops to 60 - 20 = 40.
TEST_F(Sam650TaxForm, BreakCountsStayWithinSixty)
{
    TfrmEcrPrgSam650Tax &f = tax("tEcrPrgSam650Tax", {{{"Tax Num", 1}, {"Tax Type", 1}}});
    f.spnNonRpt->setValue(50);
    f.spnRpt->setValue(20);
    EXPECT_EQ(f.spnNonRpt->value(), 40);
}

// Tax 2 is seeded with a GST flag it may not have, and tax 4 with one it may. Saving must clear
// the first and keep the second.
TEST_F(Sam650TaxForm, RatesKeepThreeDecimalsAndGstBelongsToTaxFourOnly)
{
    TfrmEcrPrgSam650Tax &f = tax("tEcrPrgSam650Tax", {{{"Tax Num", 2}, {"Tax Type", 0}, {"GST Tax 2", true}},
                                                      {{"Tax Num", 4}, {"Tax Type", 2}, {"Tax Rate", 8.125},
                                                       {"GST Tax 1", true}}});
    EXPECT_FALSE(f.pnlGst->isVisibleTo(&f));
    // Changing the type gives the first row something to store when Next leaves it, and the stored
    // type is checked after OK.
    f.cbxTaxType->setCurrentIndex(2);
    f.btnNext->click();
    EXPECT_EQ(table_->FieldByName("Tax Num").AsInteger(), 4);
    EXPECT_EQ(f.edtTaxRate->text(), "8.125");
    EXPECT_TRUE(f.pnlGst->isVisibleTo(&f));
    f.btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Tax Type").AsInteger(), 2);
    EXPECT_FALSE(table_->FieldByName("GST Tax 2").AsBoolean());
    table_->Next();
    EXPECT_DOUBLE_EQ(stored("Tax Rate"), 8.125);
    EXPECT_TRUE(table_->FieldByName("GST Tax 1").AsBoolean());
}

// Too large a value is replaced by its maximum in the edit itself, with one message for each
// field.
TEST_F(Sam650TaxForm, ValidateCapsRateAndAmounts)
{
    TfrmEcrPrgSam650Tax &f = tax("tEcrPrgSam650Tax", {{{"Tax Num", 1}, {"Tax Type", 0}}});
    f.edtTaxRate->setText("100");
    f.edtNonTax->setText("99.995");
    f.Validate();
    EXPECT_EQ(f.edtTaxRate->text(), "99.999");
    // Validate runs a second time before the amount is read, so the test does not rely on one call
    // correcting both fields.
    f.Validate();
    EXPECT_EQ(f.edtNonTax->text(), "99.99");
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"Max Value is 99.999", "Max Value is 99.99"}));
}

} // namespace
