/*
 * Drives the SAM1000 forms that have code of their own, through their real widgets. A test fills
 * the tables a form looks things up in, opens the form on rows given as column and value pairs,
 * acts as the clerk would, presses OK and reads the result back from the fixture's table. Messages
 * land in a recording dialog object, so refusals are compared as text, and tests clear it between
 * steps where earlier messages would disturb the comparison. The tax, WLU and NLU tests add small
 * fixtures that open their form and decode its columns. After an OK the tests usually move the
 * table to its first row before they read what was stored.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

#include "foundation/obj_registry.h"
#include "framework/component.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/prg_mnt_grd.h"
#include "models/sam1000/forms/custom_report.h"
#include "models/sam1000/forms/employee_forms.h"
#include "models/sam1000/forms/nlu_form.h"
#include "models/sam1000/forms/plu_side_forms.h"
#include "models/sam1000/forms/record_rules.h"
#include "models/sam1000/forms/tax_table.h"
#include "models/sam1000/forms/wlu_form.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "models/sam1000/model.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/grid_model.h"

namespace {

using Sam1000CodedForms = Sam1000Forms;

// The button is found by its object name, so this works for each form that calls its OK button
// "btnOK".
void ok(TFrmEcrPrgMnt &Form)
{
    Form.findChild<QPushButton *>("btnOK")->click();
}

// Qt emits textEdited for a user's typing but not for setText, so the signal is raised by hand.
// Code that listens for typed changes would otherwise not notice the new text.
void type(QLineEdit *Edit, const char *Text)
{
    Edit->setText(Text);
    emit Edit->textEdited(Edit->text());
}

// The job columns hold positions in the list and not job code numbers. Position 0 is "Not
// Assigned" and the rows follow in order, so codes 1, 2 and 5 sit at positions 1, 2 and 3. The
// test needs the gap between 2 and 5 to tell a position from a number.
TEST_F(Sam1000CodedForms, EmployeeJobAndRateListsStayInStepAndStorePositions)
{
    fill("tEcrPrgSam1000JobCode",
         {{{"Number", 1}, {"Descriptor", "COOK"}}, {{"Number", 2}, {"Descriptor", "WAITER"}},
          {{"Number", 5}, {"Descriptor", "MANAGER"}}});
    fill("tEcrPrgSam1000PayRate", {{{"Number", 1}, {"Rate", 9.5}}});
    auto &form = static_cast<TfrmEcrPrgSam1000Employee &>(
        openDetail("tEcrPrgSam1000Employee", {{{"Number", 1}, {"Job Code1", 2}, {"Job Code2", 0}, {"Pay Rate1", 1}}}));
    EXPECT_EQ(form.cbxJob[0]->currentText(), "2");
    EXPECT_EQ(form.cbxDesc[0]->currentText(), "WAITER");
    EXPECT_EQ(form.cbxJob[1]->currentText(), "0");
    EXPECT_EQ(form.cbxDesc[1]->currentText(), "Not Assigned");
    EXPECT_EQ(form.cbxRCode[0]->currentText(), "1");
    // Both edits must mask what they hold.
    for (const char *secret : {"edtSignOn", "edtTimeIn"})
        EXPECT_EQ(form.findChild<QLineEdit *>(secret)->echoMode(), QLineEdit::Password) << secret;
    // Compared as a number, so the test does not depend on how many decimals the list shows.
    EXPECT_EQ(form.cbxRate[0]->currentText().toDouble(), 9.5);
    // Choosing the third job by descriptor has to move the number list along with it; the value
    // read back further down is the position 3, not the code 5 shown here.
    form.cbxDesc[1]->setCurrentIndex(3);
    EXPECT_EQ(form.cbxJob[1]->currentText(), "5");
    form.cbxRCode[0]->setCurrentIndex(0);
    EXPECT_EQ(form.cbxRate[0]->currentText(), "Not Assigned");

    // The value 4 is over the limit. The first OK reports it and puts 3 in the edit without
    // finishing, so a second OK is needed to store the row.
    type(form.findChild<QLineEdit *>("edtLnkdDrawer"), "4");
    ok(form);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 3"});
    EXPECT_EQ(form.findChild<QLineEdit *>("edtLnkdDrawer")->text(), "3");
    ok(form);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Job Code2").AsInteger(), 3);
    EXPECT_EQ(table_->FieldByName("Pay Rate1").AsInteger(), 0);
    EXPECT_EQ(table_->FieldByName("Lnkd Drawer").AsInteger(), 3);

    // With no job codes at all the lists still hold their "Not Assigned" entry, even for the last
    // of the job slots.
    fill("tEcrPrgSam1000JobCode", {});
    auto &empty = static_cast<TfrmEcrPrgSam1000Employee &>(openDetail("tEcrPrgSam1000Employee", {{{"Number", 1}}}));
    EXPECT_EQ(empty.cbxJob[5]->count(), 1);
    EXPECT_EQ(empty.cbxDesc[5]->itemText(0), "Not Assigned");
}

// Group 3 has a row and shows its descriptor; group 8 has none and shows an empty one. The
// descriptor follows while the number is typed, and an emptied number becomes 0 when the edit is
// left. The edit arrays are indexed by the group's number, starting at 1.
TEST_F(Sam1000CodedForms, EmployeeGroupsShowTheirDescriptorsAndTheEmployeeName)
{
    fill("tEcrPrgSam1000Group", {{{"Number", 3}, {"Descriptor", "DRINKS"}}, {{"Number", 7}, {"Descriptor", "FOOD"}}});
    fill("tEcrPrgSam1000Employee", {{{"Number", 2}, {"Descriptor", "ANN"}}});
    auto &form = static_cast<TfrmEcrPrgSam1000EmployeeGroup &>(
        openDetail("tEcrPrgSam1000EmployeeGroup", {{{"EmployeeID", 2}, {"Group1", 3}, {"Group2", 8}}}));
    EXPECT_EQ(form.lblEmployee->text(), "ANN");
    EXPECT_EQ(form.edtDesc[1]->text(), "DRINKS");
    EXPECT_EQ(form.edtDesc[2]->text(), "");
    EXPECT_FALSE(form.edtDesc[1]->isEnabled());
    type(form.edtGroup[2], "7");
    EXPECT_EQ(form.edtDesc[2]->text(), "FOOD");
    type(form.edtGroup[1], "");
    // Called directly, because no real focus change takes place in the test; this is the step that
    // turns the empty text into "0".
    form.edtGroupExit(1);
    EXPECT_EQ(form.edtGroup[1]->text(), "0");
    EXPECT_EQ(form.edtDesc[1]->text(), "");
    ok(form);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Group1").AsInteger(), 0);
    EXPECT_EQ(table_->FieldByName("Group2").AsInteger(), 7);
}

class Sam1000TaxTable : public Sam1000Forms {
protected:
    TFrmEcrPrgSam1000TaxTableFm &tax(const Row &R)
    {
        return static_cast<TFrmEcrPrgSam1000TaxTableFm &>(openDetail("tEcrPrgSam1000Tax", {R}));
    }
    // Writes the values from row 0 downwards and leaves the rows below as they are. The items go
    // straight into the grid, without an open cell editor.
    static void breaks(QTableWidget *Grid, std::initializer_list<const char *> Values)
    {
        int row = 0;
        for (const char *v : Values)
            Grid->setItem(row++, 0, new QTableWidgetItem(v));
    }
    // Takes the break's number from 0 and adds the leading zero itself: 4 reads "Break 04" and 12
    // reads "Break 12".
    double brk(int N) const
    {
        return table_->FieldByName((N < 10 ? "Break 0" : "Break ") + std::to_string(N)).AsFloat();
    }
};

// The cases pair a tax number with a type, because the taxable boxes depend on both: tax 6 shows
// them for add-on and VAT, tax 2 does not show them for add-on. Type 5 is outside the known types
// and must show no panel and no selection.
TEST_F(Sam1000TaxTable, TheTypeShowsItsControls)
{
    const struct {
        int number, type;
        bool rate, gst, addon, table;
        const char *shown;
    } cases[] = {
        {6, 0, true, true, true, false, "%-Add On"},  {2, 0, true, false, true, false, "%-Add On"},
        {6, 2, true, true, false, false, "Tax By VAT"}, {1, 1, false, false, false, true, "Tax By Table"},
        {1, 5, false, false, false, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + std::to_string(c.type));
        auto &form = tax({{"Number", c.number}, {"Type", c.type}});
        // Asks whether the panel would be visible if the form were, so the result does not depend
        // on the form being on screen.
        EXPECT_EQ(form.pnlTax1->isVisibleTo(&form), c.rate);
        EXPECT_EQ(form.lblGSTTax->isVisibleTo(&form), c.gst);
        // One box is enough here, as the form switches all five in the same loop with the same
        // condition.
        EXPECT_EQ(form.chkRate[4]->isVisibleTo(&form), c.gst);
        EXPECT_EQ(form.pnlAddon->isVisibleTo(&form), c.addon);
        EXPECT_EQ(form.pnlTax2->isVisibleTo(&form), c.table);
        EXPECT_EQ(form.pnlBreaks->isVisibleTo(&form), c.table);
        EXPECT_EQ(form.cbxTaxType->currentText().toStdString(), c.shown);
    }
}

// The "0" in the third cell ends the list, so the 0.30 behind it is dropped and the count is 2.
// The second part fills both lists and checks that the repeating breaks follow the others without
// a gap, at numbers 3 and 4.
TEST_F(Sam1000TaxTable, BreaksAreStoredUpToTheFirstZeroAndShownAgain)
{
    auto &form = tax({{"Number", 1}, {"Type", 1}});
    breaks(form.strgrdNonRepeat, {"0.10", "0.20", "0", "0.30"});
    ok(form);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Num of No Repeat").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(brk(1), 0.20);

    // The non-taxable amount is where the first step starts. From 0.05 the steps are 0.05, 0.10
    // and 0.10, together 0.25; the repeating ones go on from 0.30 with 0.10 and 0.15, again 0.25.
    auto &again = tax({{"Number", 1}, {"Type", 1}, {"No Tax Amt", 0.05}});
    breaks(again.strgrdNonRepeat, {"0.10", "0.20", "0.30"});
    breaks(again.strgrdRepeat, {"0.40", "0.55"});
    ok(again);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Num of No Repeat").AsInteger(), 3);
    EXPECT_EQ(table_->FieldByName("Num of Repeat").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(brk(2), 0.30);
    EXPECT_DOUBLE_EQ(brk(3), 0.40);
    EXPECT_DOUBLE_EQ(brk(4), 0.55);
    // The totals the send writes: the steps' sums.
    EXPECT_DOUBLE_EQ(table_->FieldByName("No Repeat Ttl").AsFloat(), 0.25);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Repeat Ttl").AsFloat(), 0.25);
    // A row given with its counts must be split again at the right place: number 2 is the last
    // non-repeating break, the cell after it shows "0", and number 4 is row 1 of the repeating
    // grid.
    Row stored{{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 3}, {"Num of Repeat", 2}, {"Break 00", 0.1},
               {"Break 01", 0.2}, {"Break 02", 0.3}, {"Break 03", 0.4}, {"Break 04", 0.5}};
    auto &reopened = tax(stored);
    EXPECT_EQ(reopened.strgrdNonRepeat->item(2, 0)->text().toDouble(), 0.3);
    EXPECT_EQ(reopened.strgrdNonRepeat->item(3, 0)->text(), "0");
    EXPECT_EQ(reopened.strgrdRepeat->item(1, 0)->text().toDouble(), 0.5);
}

// 60 and 41 breaks make 101, one more than fits, while neither list is too long alone. The row
// starts with one break of 0.15, so the end of the test can tell that the refused breaks did not
// reach it.
TEST_F(Sam1000TaxTable, MoreThanAHundredBreaksAreRefused)
{
    auto &form = tax({{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 00", 0.15}});
    for (int row = 0; row < 60; ++row)
        form.strgrdNonRepeat->setItem(row, 0, new QTableWidgetItem("0.05"));
    for (int row = 0; row < 41; ++row)
        form.strgrdRepeat->setItem(row, 0, new QTableWidgetItem("0.05"));
    ok(form);
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"The total number of repeat and non repeat breaks\r\nmust not exceed 100."});
    // Either sign shows that OK did not finish: the form is still open, or the row is still being
    // edited.
    EXPECT_TRUE(form.isVisible() || table_->State() != db::dsBrowse);
    // Drops any pending edit, so the values read next are those stored.
    table_->Cancel();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Num of No Repeat").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(brk(0), 0.15);
}

// Both ways out of the table type must zero the breaks, counts and totals. They differ in "No Tax
// Amt": the add-on type, index 0, uses it as its threshold and keeps 0.25, while VAT, index 2,
// clears it.
TEST_F(Sam1000TaxTable, LeavingTheTableTypeClearsTheBreaks)
{
    const Row table{{"Number", 1},       {"Type", 1},          {"No Tax Amt", 0.25}, {"First Tax Amt", 0.01},
                    {"Num of No Repeat", 2}, {"Num of Repeat", 1}, {"Break 00", 0.1},    {"Break 01", 0.2},
                    {"Break 02", 0.3},   {"No Repeat Ttl", 0.3}, {"Repeat Ttl", 0.3}};
    for (const auto &[index, threshold] : {std::pair{0, 0.25}, {2, 0.0}}) {
        SCOPED_TRACE(index);
        auto &form = tax(table);
        form.cbxTaxType->setCurrentIndex(index);
        // Setting the index in code does not emit this signal, so it is raised to make the form
        // react as to a clerk's choice.
        emit form.cbxTaxType->activated(index);
        ok(form);
        table_->First();
        EXPECT_EQ(table_->FieldByName("Type").AsInteger(), index);
        EXPECT_DOUBLE_EQ(table_->FieldByName("No Tax Amt").AsFloat(), threshold);
        for (const char *column : {"First Tax Amt", "Num of No Repeat", "Num of Repeat", "No Repeat Ttl", "Repeat Ttl"})
            EXPECT_EQ(table_->FieldByName(column).AsFloat(), 0) << column;
        EXPECT_EQ(brk(0), 0);
        EXPECT_EQ(brk(2), 0);
    }
}

// The totals are the sums of the breaks' steps, which the send writes: the
// grid shows them read-only and keeps them in step with what is typed into a
// break, a count or the non-taxable amount, Save storing them; with the Tax
// Table window open its OK, run by the grid's post, gives the same.
TEST_F(Sam1000TaxTable, TheGridKeepsTheTotalsTheSendWrites)
{
    // The stored totals match the breaks at the start: 0.27 less 0.05 is 0.22, and 0.42 less 0.27
    // is 0.15.
    auto &form = openMaint("tEcrPrgSam1000Tax", {{{"Number", 1},       {"Type", 1},         {"No Tax Amt", 0.05},
                                                  {"Num of No Repeat", 2}, {"Num of Repeat", 1}, {"Break 00", 0.10},
                                                  {"Break 01", 0.27},  {"Break 02", 0.42},  {"No Repeat Ttl", 0.22},
                                                  {"Repeat Ttl", 0.15}}});
    auto *grid = form.findChild<ui::DBGrid *>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    ui::GridModel &cells = *grid->gridModel();
    // Looks up the cell by column name in the current row, so the test does not depend on the
    // order of the grid's columns.
    const auto cell = [&](const char *Column) { return cells.index(cells.currentRow(), grid->ColumnOf(Column)); };
    const auto total = [&](const char *Column) { return table_->FieldByName(Column).AsFloat(); };
    for (const char *column : {"No Repeat Ttl", "Repeat Ttl"})
        EXPECT_FALSE(cells.flags(cell(column)) & Qt::ItemIsEditable) << column;
    EXPECT_TRUE(cells.flags(cell("Break 01")) & Qt::ItemIsEditable);

    // The edits build on each other, so their order matters. With 0.30 in break 1 the steps are
    // 0.25 and 0.12; with 0.50 in break 2 the second becomes 0.20; a non-taxable amount of 0 lifts
    // the first to 0.30. One non-repeating break then leaves 0.10, with break 1 as the repeating
    // step of 0.20, and a second repeating break stretches that to 0.50 less 0.10, which is 0.40.
    const struct {
        const char *column, *typed;
        double noRepeat, repeat;
    } cases[] = {
        {"Break 01", "0.30", 0.25, 0.12},  {"Break 02", "0.50", 0.25, 0.20}, {"No Tax Amt", "0", 0.30, 0.20},
        {"Num of No Repeat", "1", 0.10, 0.20}, {"Num of Repeat", "2", 0.10, 0.40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        EXPECT_TRUE(cells.setData(cell(c.column), QString(c.typed), Qt::EditRole));
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_DOUBLE_EQ(total("No Repeat Ttl"), c.noRepeat);
        EXPECT_DOUBLE_EQ(total("Repeat Ttl"), c.repeat);
    }
    form.findChild<ui::DBNavigator *>("DBNavigator1")->button(ui::nbPost)->click();
    table_->First();
    EXPECT_EQ(table_->State(), db::dsBrowse);
    EXPECT_DOUBLE_EQ(total("No Repeat Ttl"), 0.10);
    EXPECT_DOUBLE_EQ(total("Repeat Ttl"), 0.40);

    // From here the detail form is open beside the grid, and a post from the grid goes through it
    // as well. Break 2 at 0.70 gives a repeating total of 0.70 less 0.10, so 0.60, and no message
    // may appear.
    auto &grids = static_cast<TFrmEcrPrgMntGrd &>(form);
    grids.btnDetail->click();
    ASSERT_NE(grids.DetailForm(), nullptr);
    EXPECT_TRUE(cells.setData(cell("Break 02"), QString("0.70"), Qt::EditRole));
    form.findChild<ui::DBNavigator *>("DBNavigator1")->button(ui::nbPost)->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    table_->First();
    EXPECT_DOUBLE_EQ(brk(2), 0.70);
    EXPECT_DOUBLE_EQ(total("No Repeat Ttl"), 0.10);
    EXPECT_DOUBLE_EQ(total("Repeat Ttl"), 0.60);
}

// A row an earlier release stored (its Tax Table window wrote totals of 0),
// or one restored or imported with other totals, shows in the grid the sums
// the send writes, its table keeping what it holds; a break beyond the row's
// counts, which goes as 0, shows empty and takes nothing typed.
TEST_F(Sam1000TaxTable, TheGridShowsTheTotalsAsTheSendWritesThemAndNoBreakBeyondTheCounts)
{
    // The row is inconsistent on purpose: its breaks add up to 0.22 and 0.15, but it holds 0 and
    // 7.5, and "Break 03" has a value although the counts cover only breaks 0 to 2.
    auto &form = openMaint("tEcrPrgSam1000Tax", {{{"Number", 1},       {"Type", 1},         {"No Tax Amt", 0.05},
                                                  {"Num of No Repeat", 2}, {"Num of Repeat", 1}, {"Break 00", 0.10},
                                                  {"Break 01", 0.27},  {"Break 02", 0.42},  {"Break 03", 0.90},
                                                  {"No Repeat Ttl", 0},  {"Repeat Ttl", 7.5}}});
    auto *grid = form.findChild<ui::DBGrid *>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    ui::GridModel &cells = *grid->gridModel();
    const auto cell = [&](const char *Column) { return cells.index(cells.currentRow(), grid->ColumnOf(Column)); };
    EXPECT_EQ(cells.data(cell("No Repeat Ttl"), Qt::DisplayRole).toString(), "0.22");
    EXPECT_EQ(cells.data(cell("Repeat Ttl"), Qt::DisplayRole).toString(), "0.15");
    // Only the display is computed; the table must still hold the wrong total after the grid has
    // shown the right one.
    EXPECT_DOUBLE_EQ(table_->FieldByName("Repeat Ttl").AsFloat(), 7.5);
    EXPECT_EQ(cells.data(cell("Break 02"), Qt::DisplayRole).toString(), "0.42");
    EXPECT_EQ(cells.data(cell("Break 03"), Qt::DisplayRole).toString(), "");
    EXPECT_FALSE(cells.flags(cell("Break 03")) & Qt::ItemIsEditable);
    EXPECT_FALSE(cells.setData(cell("Break 03"), QString("1.00"), Qt::EditRole));
    // Raising the repeating count to 2 brings "Break 03" into use. Its stored 0.9 appears again
    // and can be edited, and the total becomes 0.90 less 0.27, so 0.63.
    EXPECT_TRUE(cells.setData(cell("Num of Repeat"), QString("2"), Qt::EditRole));
    EXPECT_EQ(cells.data(cell("Break 03"), Qt::DisplayRole).toString(), "0.9");
    EXPECT_TRUE(cells.flags(cell("Break 03")) & Qt::ItemIsEditable);
    EXPECT_EQ(cells.data(cell("Repeat Ttl"), Qt::DisplayRole).toString(), "0.63");
}

// Checks that what the form stores is a totalizer number and not a position in the list. Sample
// names are looked up in the form's list and their numbers given to the register class's own name
// function, which must return the same name.
TEST_F(Sam1000CodedForms, CustomReportTotalsStoreTheDecodersTotalizerNumbers)
{
    const auto &financial = CustomFinancialTotals();
    // The sizes are asserted first, since the checks below index the period list at fixed places.
    ASSERT_EQ(financial.size(), 152u);
    ASSERT_EQ(CustomTimePeriodTotals().size(), 97u);
    for (const char *name : {"NET SALES", "ERROR CORRECT", "GUESTS", "CASH DEC AMT", "ROUND TTL", "+PLU LVL20 TTL"}) {
        const auto at =
            std::find_if(financial.begin(), financial.end(), [&](const TCustomTotal &t) { return t.Text == name; });
        ASSERT_NE(at, financial.end()) << name;
        EXPECT_EQ(tEcrSam1000::TotalizerName(at->TotalNum), name);
    }
    // After entry 0 the list runs in quarter hours, entry n starting (n - 1) * 15 minutes after
    // midnight. Entry 37 starts at 540 minutes, which is 9:00, and entry 96 at 1425, which is
    // 11:45 PM.
    EXPECT_EQ(CustomTimePeriodTotals()[1].Text, "12:00:00 AM-12:14:00 AM");
    EXPECT_EQ(CustomTimePeriodTotals()[37].Text, "9:00:00 AM- 9:14:00 AM");
    EXPECT_EQ(CustomTimePeriodTotals()[96].Text, "11:45:00 PM-11:59:00 PM");

    // Report number 2 uses the period list: total 5 starts 4 * 15 = 60 minutes after midnight and
    // so shows 1:00 AM.
    auto &periods = static_cast<TfrmEcrPrgSam1000CustomReport &>(
        openDetail("tEcrPrgSam1000CustomReport", {{{"Number", 1}, {"Rpt Num", 2}, {"Total Num", 5}}}));
    EXPECT_EQ(periods.cbxTotal->currentText(), "1:00:00 AM- 1:14:00 AM");

    auto &form = static_cast<TfrmEcrPrgSam1000CustomReport &>(
        openDetail("tEcrPrgSam1000CustomReport", {{{"Number", 1}, {"Rpt Num", 1}, {"Total Num", 0}}}));
    // Chosen by its text, so that the number 134 read back must come from the entry and not from
    // where it stands in the list.
    form.cbxTotal->setCurrentIndex(form.cbxTotal->findText("GUESTS"));
    ok(form);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Total Num").AsInteger(), 134);
    auto &reopened = static_cast<TfrmEcrPrgSam1000CustomReport &>(
        openDetail("tEcrPrgSam1000CustomReport", {{{"Number", 1}, {"Rpt Num", 1}, {"Total Num", 134}}}));
    EXPECT_EQ(reopened.cbxTotal->currentText(), "GUESTS");

    // A row opened with total 76 shows its name, and an OK without any change must leave the
    // number as it was.
    auto &unlisted = static_cast<TfrmEcrPrgSam1000CustomReport &>(
        openDetail("tEcrPrgSam1000CustomReport", {{{"Number", 1}, {"Rpt Num", 1}, {"Total Num", 76}}}));
    EXPECT_EQ(unlisted.cbxTotal->currentText(), "CREDIT TAX2");
    ok(unlisted);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Total Num").AsInteger(), 76);

    // Switching the report swaps the financial list for the 97 periods. The old total has no
    // meaning there, so nothing is selected, and an OK without a new choice keeps the stored 3
    // while the report number changes to 2.
    auto &changed = static_cast<TfrmEcrPrgSam1000CustomReport &>(
        openDetail("tEcrPrgSam1000CustomReport", {{{"Number", 1}, {"Rpt Num", 1}, {"Total Num", 3}}}));
    auto *report = changed.findChild<QComboBox *>("cbxReportNum");
    report->setCurrentIndex(1);
    emit report->activated(1);
    EXPECT_EQ(changed.cbxTotal->count(), 97);
    EXPECT_EQ(changed.cbxTotal->currentIndex(), -1);
    ok(changed);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Rpt Num").AsInteger(), 2);
    EXPECT_EQ(table_->FieldByName("Total Num").AsInteger(), 3);
}


// Device 4 offers two types and device 5 none, so the type list has to hide and come back as the
// device changes. The baud rate 4800 is not among the list's entries; it shows as no selection,
// and OK must not overwrite it.
TEST_F(Sam1000CodedForms, SerialPortTypesFollowTheDeviceAndTheBaudIsKept)
{
    TFrmEcrPrgMnt &form = openDetail("tEcrPrgSam1000SerialPort",
                               {{{"Number", 1}, {"Device Num", 4}, {"Device Type", 1}, {"Baud", 4800}},
                                {{"Number", 2}, {"Device Num", 1}, {"Baud", 19200}}});
    auto *type = form.findChild<QComboBox *>("cbxDeviceType");
    ASSERT_EQ(type->count(), 2);
    EXPECT_EQ(type->itemText(0), "NCI IS-4100");
    EXPECT_EQ(type->currentText(), "CAS");
    EXPECT_TRUE(type->isVisibleTo(&form));
    EXPECT_EQ(form.findChild<QComboBox *>("cbxBaudRate")->currentIndex(), -1);
    auto *device = form.findChild<QComboBox *>("cbxDeviceNum");
    device->setCurrentIndex(5);
    // Raised by hand after the index is set, because a change of index in code does not emit it
    // and the form would keep the old type list.
    emit device->activated(5);
    EXPECT_FALSE(type->isVisibleTo(&form));
    device->setCurrentIndex(4);
    emit device->activated(4);
    ok(form);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Baud").AsInteger(), 4800);

    // The same form is activated again on the second row, which tests that the lists are refilled
    // for device 1 and its 21 types, and that a baud rate which is in the list gets selected.
    table_->Last();
    form.FormActivate();
    EXPECT_EQ(form.findChild<QComboBox *>("cbxBaudRate")->currentText(), "19200");
    EXPECT_EQ(type->count(), 21);
    form.findChild<QComboBox *>("cbxBaudRate")->setCurrentIndex(4);
    ok(form);
    table_->Last();
    EXPECT_EQ(table_->FieldByName("Baud").AsInteger(), 57600);
}

// Ingredient 5 has no row and shows an empty descriptor, yet its number must survive OK because
// the clerk did not touch it. The lists hold one entry more than the two ingredients, so index 2
// is number 999.
TEST_F(Sam1000CodedForms, RecipeNumbersShowTheirIngredientsAndOnlyWholeNumbersUpTo999Stay)
{
    fill("tEcrPrgSam1000Ingredient",
         {{{"Number", 1}, {"Descriptor", "FLOUR"}}, {{"Number", 999}, {"Descriptor", "SALT"}}});
    auto &form = static_cast<TfrmEcrPrgSam1000Recipe &>(
        openDetail("tEcrPrgSam1000Recipe", {{{"Number", 1}, {"Ingred Num01", 1}, {"Ingred Num02", 5}}}));
    EXPECT_EQ(form.lblDesc[1]->text(), "FLOUR");
    EXPECT_EQ(form.lblDesc[2]->text(), "");
    EXPECT_EQ(form.cbxNumList->count(), 3);
    form.cbxDescList->setCurrentIndex(2);
    EXPECT_EQ(form.cbxNumList->currentText(), "999");
    // 999 is the largest number accepted and 1000 the first refused; text that is no number also
    // falls back to "0". The last case leaves 1 in the edit, and that is the value expected in the
    // table after OK.
    const struct {
        const char *typed, *kept, *shown;
    } cases[] = {{"999", "999", "SALT"}, {"1000", "0", ""}, {"ab", "0", ""}, {"1", "1", "FLOUR"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        form.edtNum[3]->setText(c.typed);
        // One call checks every number edit, so it serves item 3 although it carries the number 15
        // in its name.
        form.edtNum15KeyUp();
        EXPECT_EQ(form.edtNum[3]->text().toStdString(), c.kept);
        EXPECT_EQ(form.lblDesc[3]->text().toStdString(), c.shown);
    }
    ok(form);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Ingred Num03").AsInteger(), 1);
    EXPECT_EQ(table_->FieldByName("Ingred Num02").AsInteger(), 5);
}


class Sam1000WluForm : public Sam1000Forms {
protected:
    // The model is chosen in the constructor, before a test opens its form or fills a table.
    Sam1000WluForm() { useModel("tEcrSam1000V48"); }
    // The row is taken by value because the number is added to it, which lets the tests give only
    // the columns they are about.
    TfrmEcrPrgSam1000WLU &wlu(Row R)
    {
        R.push_back({"Number", 1});
        return static_cast<TfrmEcrPrgSam1000WLU &>(openDetail("tEcrPrgSam1000WLU", {R}));
    }
    // Slots count from 1 and have a leading zero below 10, so slot 1 is "Code01" and slot 50 is
    // "Code50".
    std::int64_t code(int Slot) const
    {
        return table_->FieldByName((Slot < 10 ? "Code0" : "Code") + std::to_string(Slot)).AsLargeInt();
    }
    std::vector<std::string> lines(const TfrmEcrPrgSam1000WLU &Form) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < Form.lbxWLUItems->count(); ++i)
            out.push_back(Form.lbxWLUItems->item(i)->text().toStdString());
        return out;
    }
};

// The item lines stop at the first empty slot; a machine without a PLU
// program describes its items as "Not Found".
TEST_F(Sam1000WluForm, ItemLinesStopAtTheFirstEmptySlot)
{
    // Slot 4 is missing, so the 9 in slot 5 must not appear and the item count becomes 3, although
    // the row itself gave no count.
    auto &form = wlu({{"Code01", 4711}, {"WLU Type01", 0}, {"Code02", 12}, {"WLU Type02", 1}, {"Code03", 208},
                      {"WLU Type03", 2}, {"Code05", 9}});
    EXPECT_EQ(lines(form), (std::vector<std::string>{"4711  Not Found", "12  Not Found", "208  Not Found"}));
    EXPECT_EQ(table_->FieldByName("Num of Items").AsInteger(), 3);
    EXPECT_EQ(form.edtCode->text(), "4711");
    EXPECT_FALSE(form.grpItem->isVisibleTo(&form));
    // List rows count from 0, so row 2 is slot 3, and its type 2 shows as "Function Key". The
    // click handler is called directly because selecting a row in code is not a mouse click.
    form.lbxWLUItems->setCurrentRow(2);
    form.lbxWLUItemsClick();
    EXPECT_EQ(form.cbxWLUType->currentText(), "Function Key");
    EXPECT_EQ(form.edtCode->text(), "208");
}

// The three flags in the row say which kinds of item this WLU accepts; condiments are turned off.
// Add opens the item group, and a second click while it is open only brings a message.
TEST_F(Sam1000WluForm, AddingRespectsTheAllowOptionsAndTheLimitOf50)
{
    auto &form = wlu({{"PLU", true}, {"Condiment", false}, {"Functions", true}});
    form.btnAdd->click();
    EXPECT_TRUE(form.grpItem->isVisibleTo(&form));
    EXPECT_TRUE(form.btnList->isVisibleTo(&form));
    form.btnAdd->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"You must click OK to accept or Cancel to Ignore"});
    form.cbxWLUType->setCurrentIndex(0);
    // The code is set as text and the exit handler called after it, in the order a clerk's typing
    // and leaving would give.
    form.edtCode->setText("4711");
    form.edtCodeExit();
    form.btnOKAdd->click();
    EXPECT_EQ(lines(form), std::vector<std::string>{"4711  Not Found"});
    EXPECT_EQ(code(1), 4711);
    EXPECT_EQ(table_->FieldByName("Num of Items").AsInteger(), 1);
    EXPECT_FALSE(form.grpItem->isVisibleTo(&form));

    dialogs_.clear();
    form.btnAdd->click();
    // The kind that is not allowed is refused when the code is left, and the item group closes
    // again without storing an item.
    form.cbxWLUType->setCurrentIndex(1);
    form.edtCodeExit();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Condiment Add Not Allowed"});
    EXPECT_FALSE(form.grpItem->isVisibleTo(&form));
    EXPECT_FALSE(form.btnList->isVisibleTo(&form));
}

// An item's code is held by the item's OK to what a line of the type
// chosen for it takes (a function key's four digits, a PLU's fourteen),
// whatever the type of the first line: refused, nothing is stored.
TEST_F(Sam1000WluForm, AnItemsCodeIsHeldToWhatTheTypeChosenForItTakes)
{
    // The first line and the new item have different types in both cases, so a check that used the
    // first line's type would fail in both. As a function key 12345 exceeds 9999; as a PLU 123456
    // is fine, although the first line is a function key. The message names "Code01" even though
    // the item would go into slot 2.
    const struct {
        int firstType, type;
        const char *code, *box;   // box nil: the item is stored
    } cases[] = {
        {TfrmEcrPrgSam1000WLU::PluItem, TfrmEcrPrgSam1000WLU::FunctionKeyItem, "12345",
         "Code01 must be between 0 and 9999"},
        {TfrmEcrPrgSam1000WLU::FunctionKeyItem, TfrmEcrPrgSam1000WLU::PluItem, "123456", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        auto &form = wlu({{"PLU", true}, {"Functions", true}, {"Code01", 208}, {"WLU Type01", c.firstType}});
        dialogs_.clear();
        form.btnAdd->click();
        form.cbxWLUType->setCurrentIndex(c.type);
        form.edtCode->setText(c.code);
        form.btnOKAdd->click();
        EXPECT_EQ(dialogs_.messages(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        // Slot 2 must stay 0 after a refusal, and slot 1 keeps its type either way.
        EXPECT_EQ(code(2), c.box ? 0 : std::stoll(c.code));
        EXPECT_EQ(table_->FieldByName("WLU Type02").AsInteger(), c.box ? 0 : c.type);
        EXPECT_EQ(table_->FieldByName("WLU Type01").AsInteger(), c.firstType);
        EXPECT_EQ(lines(form).size(), c.box ? 1u : 2u);
    }
}

// A WLU holds the item lines the register's memory gives it: the window
// shows and fills those alone, and a slot beyond them keeps what it holds.
TEST_F(Sam1000WluForm, AFullWluTakesNoMoreItemsThanTheRegistersLinesAndLosesItsLastAlone)
{
    // Static, so the strings live as long as the test: the rows below are built from pointers into
    // them.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int k = 1; k <= 50; ++k)
            n.push_back((k < 10 ? "Code0" : "Code") + std::to_string(k));
        return n;
    }();
    Row full;
    for (int k = 0; k < 50; ++k)
        full.push_back({names[std::size_t(k)].c_str(), k + 1});
    // With 10 lines the 40 slots behind them must be neither counted nor shown; with 50 there are
    // none behind, and the last loop has nothing to do.
    for (const int lines : {10, 50}) {
        SCOPED_TRACE(lines);
        // Each pass selects the model again and then sets its memory parameters, before the form
        // is opened on the full row.
        useModel("tEcrSam1000V48");
        TSam1000MemoryParams params;
        params.LinesWLU = lines;
        dynamic_cast<tEcrSam1000 &>(*model_).SetMemoryParams(params);
        auto &form = wlu(full);
        EXPECT_EQ(table_->FieldByName("Num of Items").AsInteger(), lines);
        EXPECT_EQ(form.lbxWLUItems->count(), lines);
        dialogs_.clear();
        form.btnAdd->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max for WLU is " + std::to_string(lines)});
        EXPECT_FALSE(form.grpItem->isVisibleTo(&form));
        // Removes the last line shown. With 10 lines, slot 9 keeps 9, slot 10 becomes 0 and slot
        // 11 still holds 11, so nothing from beyond the limit may be pulled down into the freed
        // place.
        form.lbxWLUItems->setCurrentRow(lines - 1);
        form.btnRemove->click();
        EXPECT_EQ(form.lbxWLUItems->count(), lines - 1);
        EXPECT_EQ(code(lines - 1), lines - 1);
        EXPECT_EQ(code(lines), 0);
        for (int k = lines + 1; k <= 50; ++k)
            EXPECT_EQ(code(k), k);
        EXPECT_EQ(table_->FieldByName("Num of Items").AsInteger(), lines - 1);
    }
}

// Without a selection the button only reports. Removing row 1 then takes out slot 2; slot 3 moves
// down together with its type 2, and the slot it leaves is emptied, so that the list still ends at
// the first empty slot.
TEST_F(Sam1000WluForm, RemovingShiftsTheLaterItemsDown)
{
    auto &form = wlu({{"Code01", 11}, {"Code02", 22}, {"Code03", 33}, {"WLU Type03", 2}});
    form.btnRemove->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Nothing Selected to Remove"});
    form.lbxWLUItems->setCurrentRow(1);
    form.btnRemove->click();
    EXPECT_EQ(lines(form), (std::vector<std::string>{"11  Not Found", "33  Not Found"}));
    EXPECT_EQ(code(2), 33);
    EXPECT_EQ(table_->FieldByName("WLU Type02").AsInteger(), 2);
    EXPECT_EQ(code(3), 0);
    EXPECT_EQ(table_->FieldByName("Num of Items").AsInteger(), 2);
}


class Sam1000NluForm : public Sam1000Forms {
protected:
    // Opens the form on NLU number 5 with the given link. A link to a WLU is the WLU number times
    // 10000000000 plus the NLU number, so WLU 3 is 30000000005; a link to a PLU is the plain code.
    TfrmEcrPrgSam1000NLU &nlu(double Link)
    {
        return static_cast<TfrmEcrPrgSam1000NLU &>(
            openDetail("tEcrPrgSam1000Nlu", {{{"NLU Num", 5}, {"PLU Code WLU Num", Link}}}));
    }
    double link() const { return table_->FieldByName("PLU Code WLU Num").AsFloat(); }
    std::int64_t keyCode(int Key)
    {
        // The keyboard table is looked up by key number on each call. The result is -1 when the
        // key has no row, which keeps it apart from a key code that really is 0.
        db::Table &keys = prg("tEcrPrgSam1000Keyboard").OpenPrgTable();
        return keys.FindKey({Key}) ? keys.FieldByName("Key Code").AsInteger() : -1;
    }
};

// Switching the kind converts the link: a PLU code becomes that WLU with
// the NLU number below it, and back.
TEST_F(Sam1000NluForm, SwitchingTheKindConvertsTheLink)
{
    // Key code 511 makes the link a PLU one, so 3 is read as a PLU code, for which no PLU exists.
    // After the switch the same 3 is a WLU number and finds its descriptor, and switching back
    // must give exactly 3 again.
    fill("tEcrPrgSam1000Keyboard", {{{"Number", 5}, {"Key Code", 511}}});
    fill("tEcrPrgSam1000WLU", {{{"Number", 3}, {"Descriptor", "SIDES"}}});
    auto &form = nlu(3);
    EXPECT_TRUE(form.btnPLU->isChecked());
    EXPECT_EQ(form.lblPLUWLU->text(), "PLU #");
    EXPECT_EQ(form.lblDesc1->text(), "PLU Number not found");
    form.btnWLU->click();
    EXPECT_EQ(form.lblPLUWLU->text(), "WLU #");
    EXPECT_EQ(link(), 3 * 10000000000.0 + 5);
    EXPECT_EQ(form.lblDesc1->text(), "SIDES");
    form.btnPLU->click();
    EXPECT_EQ(link(), 3);
}

// A WLU typed after switching the kind is stored above the NLU number and
// the key becomes a WLU key (767); the form shows the WLU again.
TEST_F(Sam1000NluForm, AWluTypedIsStoredAboveTheNluNumberAndTheKeyFollows)
{
    fill("tEcrPrgSam1000Keyboard", {{{"Number", 5}, {"Key Code", 511}}});
    auto &form = nlu(0);
    EXPECT_TRUE(form.btnPLU->isChecked());
    form.btnWLU->click();
    form.edtPLUWLU->setText("12");
    form.findChild<QPushButton *>("btnOK")->click();
    EXPECT_EQ(keyCode(5), 767);
    // The form is opened afresh on the expected link, 120000000005, with the key code left by the
    // OK before. It must choose the WLU kind and split off the 12 again.
    auto &again = nlu(12 * 10000000000.0 + 5);
    EXPECT_TRUE(again.btnWLU->isChecked());
    EXPECT_EQ(again.edtPLUWLU->Text(), "12");
    EXPECT_EQ(again.lblDesc1->text(), "WLU Number not found");
}

// A key code 0 is a PLU link, on activation and after a scroll; moving over
// a function key's row without changing the kind leaves that row alone.
TEST_F(Sam1000NluForm, ScrollingReadsTheKindAndLeavesOtherKeysAlone)
{
    // The three keys are a WLU key, a key that is neither kind, and a key with code 0. On the
    // middle one the form keeps the kind of the row before, which is why the WLU button is still
    // checked there, and the key codes are compared at the end to show that scrolling wrote
    // nothing.
    fill("tEcrPrgSam1000Keyboard",
         {{{"Number", 5}, {"Key Code", 767}}, {{"Number", 6}, {"Key Code", 300}}, {{"Number", 7}, {"Key Code", 0}}});
    auto &form = static_cast<TfrmEcrPrgSam1000NLU &>(
        openDetail("tEcrPrgSam1000Nlu", {{{"NLU Num", 5}, {"PLU Code WLU Num", 3 * 10000000000.0 + 5}},
                                         {{"NLU Num", 6}, {"PLU Code WLU Num", 42}},
                                         {{"NLU Num", 7}, {"PLU Code WLU Num", 43}}}));
    EXPECT_TRUE(form.btnWLU->isChecked());
    form.NextButtonClick();
    EXPECT_EQ(table_->FieldByName("NLU Num").AsInteger(), 6);
    EXPECT_TRUE(form.btnWLU->isChecked());
    form.NextButtonClick();
    EXPECT_EQ(table_->FieldByName("NLU Num").AsInteger(), 7);
    EXPECT_TRUE(form.btnPLU->isChecked());
    EXPECT_EQ(keyCode(5), 767);
    EXPECT_EQ(keyCode(6), 300);
    EXPECT_EQ(keyCode(7), 0);
}

// The row starts as WLU 7. A refusal must leave its link untouched, while WLU 0 turns the link to
// 0, checks the PLU button and changes the key code from 767 to 511.
TEST_F(Sam1000NluForm, OkRefusesLongWluNumbersAndTurnsWlu0IntoAPluLink)
{
    fill("tEcrPrgSam1000Keyboard", {{{"Number", 5}, {"Key Code", 767}}});
    auto &form = nlu(7 * 10000000000.0 + 5);
    EXPECT_TRUE(form.btnWLU->isChecked());
    form.edtPLUWLU->setText("100");
    // The limit is widened because an edit cuts text longer than its maximum length, and the four
    // digits would not reach the check in OK.
    form.edtPLUWLU->setMaxLength(14);
    form.edtPLUWLU->setText("1000");
    form.findChild<QPushButton *>("btnOK")->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"WLU number is too long."});
    EXPECT_EQ(link(), 7 * 10000000000.0 + 5);

    dialogs_.clear();
    form.edtPLUWLU->setText("0");
    // Qt clears the modified flag on setText, so it is set by hand to make the text count as
    // typed.
    form.edtPLUWLU->setModified(true);
    form.findChild<QPushButton *>("btnOK")->click();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_TRUE(form.btnPLU->isChecked());
    table_->First();
    EXPECT_EQ(link(), 0);
    EXPECT_EQ(keyCode(5), 511);
}

// A PLU code or WLU number whose link value the send's seven BCD bytes cannot
// hold is refused where it is typed, naming the range in the entry's terms;
// the link keeps its value and OK leaves the form open. The least of each
// kind is stored.
TEST_F(Sam1000NluForm, ANumberWhoseLinkTheSendCannotWriteIsRefused)
{
    // Seven BCD bytes hold 14 digits, hence the PLU limit of 99999999999999. A WLU link gives its
    // lower ten digits to the NLU number, which leaves four for the WLU and the limit of 9999.
    const struct {
        bool wlu;
        const char *typed;
        const char *refused;   // nil: taken
        double stored;
    } cases[] = {
        {false, "-1", "PLU Code WLU Num must be between 0 and 99999999999999", 0},
        {true, "-1", "PLU Code WLU Num must be between 0 and 9999", 0},
        {false, "0", nullptr, 0},
        {true, "1", nullptr, 1 * 10000000000.0 + 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.wlu ? "WLU " : "PLU ") + c.typed);
        fill("tEcrPrgSam1000Keyboard", {{{"Number", 5}, {"Key Code", c.wlu ? 767 : 511}}});
        auto &form = nlu(c.wlu ? 7 * 10000000000.0 + 5 : 4711);
        ASSERT_EQ(form.btnWLU->isChecked(), c.wlu);
        dialogs_.clear();
        form.edtPLUWLU->setText(c.typed);
        form.edtPLUWLU->setModified(true);
        form.findChild<QPushButton *>("btnOK")->click();
        if (c.refused) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.refused});
            EXPECT_EQ(link(), c.wlu ? 7 * 10000000000.0 + 5 : 4711);
            // No modal result means that OK has not closed the form, so the clerk can correct the
            // number.
            EXPECT_EQ(form.ModalResult(), plat::mrNone);
            continue;
        }
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_EQ(link(), c.stored);
    }
}

// Leaving the edit empty brings the message and puts the NLU number, 5, in its place. The link
// follows to 5, so the old 4711 is gone.
TEST_F(Sam1000NluForm, AnEmptyNumberIsRefusedAndTheNluNumberPutBack)
{
    auto &form = nlu(4711);
    EXPECT_EQ(form.edtPLUWLU->Text(), "4711");
    form.edtPLUWLU->setText("");
    form.edtPLUWLUExit();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Invalid PLU/WLU Number"});
    EXPECT_EQ(form.edtPLUWLU->Text(), "5");
    EXPECT_EQ(link(), 5);
}

// Before the register's memory is known the WLU table has no shape yet: the
// form still opens. Once the host has received the register's "Memory &
// Version", a machine no logon read shows the WLU's descriptor.
TEST_F(Sam1000NluForm, TheFormOpensBeforeTheRegistersMemoryIsKnown)
{
    // The form goes first and the data source is detached before the model is replaced, because
    // both may still point at tables of the old model.
    delete form_.data();
    source_.setDataSet(nullptr);
    model_.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass("tEcrSam1000V388"), nullptr)));
    fill("tEcrPrgSam1000Keyboard", {{{"Number", 5}, {"Key Code", 767}}});
    auto &form = nlu(12 * 10000000000.0 + 5);
    EXPECT_TRUE(form.btnWLU->isChecked());
    EXPECT_EQ(form.lblDesc1->text(), "WLU Number not found");

    // This row supplies the number of WLUs and the lines each has. It has to be filled before the
    // WLU rows, as it gives their table its shape.
    fill("tEcrPrgSam1000MemAlloc324", {{{"Version", "3.88"}, {"WLU", 200}, {"Lines WLU", 5}}});
    fill("tEcrPrgSam1000WLU", {{{"Number", 12}, {"Descriptor", "DRINKS"}}});
    EXPECT_EQ(nlu(12 * 10000000000.0 + 5).lblDesc1->text(), "DRINKS");
}

} // namespace

namespace {

using Sam1000PluSideForms = Sam1000Forms;

// Each case puts one control just over its limit and expects one message and a 0 in its column.
// The row starts with a display color of 40, itself over the limit of 31, to test what happens to
// a stored value like that.
TEST_F(Sam1000PluSideForms, StatusGroupLimitsReportTheFirstFailureAndSetZero)
{
    const struct {
        const char *control, *input, *column, *message;
    } cases[] = {
        {"dbeAutoTare", "21", "Auto Tare", "Valid Values are 0-20"},
        {"dbePMixGrp2", "21", "PMix Grp2", "Valid Values are 0-20"},
        {"dbeDisplayColor", "32", "Display Color", "Valid Values are 0-31"},
        {"dbeAgeVerf", "6", "Age Verf", "Valid Values are 0-5"},
        {"dbeMandMLink", "6", "MandMLink", "Valid Values are 0-5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        TFrmEcrPrgMnt &form = openDetail("tEcrPrgSam1000PluStatusGrp324", {{{"Number", 1}, {"Display Color", 40}}});
        // For the other controls the color is first set to a valid 5, so that the one message can
        // come only from the control under test.
        if (std::string(c.column) != "Display Color")
            type(form.findChild<QLineEdit *>("dbeDisplayColor"), "5");
        dialogs_.clear();
        type(form.findChild<QLineEdit *>(c.control), c.input);
        ok(form);
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(table_->FieldByName(c.column).AsInteger(), 0);
    }
    // A value stored beyond its limit that the clerk leaves as shown is kept
    // and not refused; the one typed beyond it is.
    TFrmEcrPrgMnt &both = openDetail("tEcrPrgSam1000PluStatusGrp324", {{{"Number", 1}, {"Auto Tare", 3},
                                                                          {"Display Color", 40}, {"Inactive", true}}});
    EXPECT_EQ(both.findChild<QComboBox *>("cbxInactive")->currentText(), "Inactive");
    EXPECT_EQ(both.findChild<QComboBox *>("cbxNonAdd")->currentText(), "Optional");
    // Index 0 is the choice that stores true, as the check after the second OK shows. The first OK
    // is refused because of the tare, so the choice has to survive until then.
    both.findChild<QComboBox *>("cbxNonAdd")->setCurrentIndex(0);
    type(both.findChild<QLineEdit *>("dbeAutoTare"), "21");
    dialogs_.clear();
    ok(both);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Valid Values are 0-20"});
    EXPECT_EQ(table_->FieldByName("Auto Tare").AsInteger(), 0);
    EXPECT_EQ(table_->FieldByName("Display Color").AsInteger(), 40);
    // Now the color is typed, and 3 is in range. With the tare already set to 0 by the refusal,
    // this OK goes through.
    type(both.findChild<QLineEdit *>("dbeDisplayColor"), "3");
    ok(both);
    table_->First();
    EXPECT_TRUE(table_->FieldByName("Non Add").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Inactive").AsBoolean());
}

// The stock count is editable only for a PLU whose status group keeps
// stock, on each firmware's own status-group program.
TEST_F(Sam1000PluSideForms, TheStockCountFollowsTheStatusGroup)
{
    // Each register model is paired with its own status group table, since filling the wrong one
    // would leave the form without the flag. Group 1 keeps no stock and group 2 does.
    for (const auto &[rom, groups] : {std::pair{"tEcrSam1000V388", "tEcrPrgSam1000PluStatusGrp324"},
                                      {"tEcrSam1000V48", "tEcrPrgSam1000PluStatusGrp047"},
                                      {"tEcrSam1000V45", "tEcrPrgSam1000PluStatusGrp"}}) {
        SCOPED_TRACE(rom);
        useModel(rom);
        fill(groups, {{{"Number", 1}, {"Stock", false}}, {{"Number", 2}, {"Stock", true}}});
        // The stock rows refer to a PLU by its number and not by its code: stock code 1 finds
        // COFFEE, whose own code is 4711. The third stock row names a PLU that does not exist, so
        // its descriptor must be empty.
        fill("tEcrPrgSam1000Plu", {{{"Number", 1}, {"Code", 4711}, {"Descriptor", "COFFEE"}, {"Lnk Stat Grp", 1}},
                                   {{"Number", 2}, {"Code", 4712}, {"Descriptor", "TEA"}, {"Lnk Stat Grp", 2}}});
        dialogs_.clear();
        auto &form = static_cast<TfrmEcrPrgSam1000PLUStock &>(
            openDetail("tEcrPrgSam1000PluStock", {{{"Number", 1}, {"Code", 1}}, {{"Number", 2}, {"Code", 2}},
                                                   {{"Number", 3}, {"Code", 9}, {"Count", 5}}}));
        EXPECT_EQ(form.lblDescriptor->text(), "COFFEE");
        EXPECT_EQ(dialogs_.messages(),
                  (std::vector<std::string>{"NO STOCK PLU",
                                            "You must assign the PLU to a Status Group that allows Stock"}));
        EXPECT_FALSE(form.findChild<QLineEdit *>("edtCount")->isEnabled());
        dialogs_.clear();
        form.NextButtonClick();
        EXPECT_EQ(form.lblDescriptor->text(), "TEA");
        EXPECT_TRUE(form.findChild<QLineEdit *>("edtCount")->isEnabled());
        EXPECT_TRUE(dialogs_.messages().empty());
        form.NextButtonClick();
        EXPECT_EQ(form.lblDescriptor->text(), "");
    }
    // Typing 10000 is over the limit, so OK reports it and puts 9999.99 in the column. Only the
    // last message is compared, because opening the form on a PLU without stock may have added its
    // own before.
    TFrmEcrPrgMnt &minimum = openDetail("tEcrPrgSam1000PluStkMinimum", {{{"Number", 1}, {"Code", 1}}});
    type(minimum.findChild<QLineEdit *>("edtCount"), "10000");
    ok(minimum);
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "Max Value is 9999.99");
    EXPECT_DOUBLE_EQ(table_->FieldByName("Count").AsFloat(), 9999.99);
}

// The row is changed in the table and left in edit state, so OK has to post it; the state
// afterwards must be browse. The second part checks that a non-PLU descriptor cannot be edited,
// neither in the grid's last column nor in the detail form.
TEST_F(Sam1000PluSideForms, MixAndMatchOkPostsTheRowInHand)
{
    auto &form = static_cast<TfmEcrPrgSam1000MandM &>(
        openMaint("tEcrPrgSam1000MandM", {{{"Number", 1}, {"Descriptor", "2 FOR 1"}}}));
    EXPECT_TRUE(form.DBGrid1->Columns().at(0).ReadOnly);
    table_->Edit();
    table_->FieldByName("Descriptor").SetAsString("3 FOR 2");
    form.btnOK->click();
    EXPECT_EQ(table_->State(), db::dsBrowse);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "3 FOR 2");

    auto &grid = static_cast<TFrmEcrPrgMntGrd &>(openMaint("tEcrPrgSam1000NonPLU", {{{"Number", 1}}}));
    EXPECT_TRUE(grid.DBGrid1->Columns().back().ReadOnly);
    TFrmEcrPrgMnt &detail = openDetail("tEcrPrgSam1000NonPLU", {{{"Number", 1}, {"Descriptor", "PRICE CODE"}}});
    EXPECT_FALSE(detail.findChild<QLineEdit *>("edtDesc")->isEnabled());
}

// The firmware 3.x option forms: the 3.45 report print form has the clerk
// in/out box the 3.24 one lacks; the general printing variant offers "Real
// Time" first and keeps the journal flag; the tax variant's lists.
TEST_F(Sam1000PluSideForms, TheFirmware3OptionVariants)
{
    // The box is searched by name and may be missing, so the test compares the pointer with null
    // instead of using it. The individual PLU box must exist in both, which shows that the form
    // was built and only this one box differs.
    for (const auto &[rom, cls, inOut] : {std::tuple{"tEcrSam1000V345", "tEcrPrgSam1000RptPrintOption345", true},
                                          {"tEcrSam1000V324", "tEcrPrgSam1000RptPrintOption324", false}}) {
        SCOPED_TRACE(rom);
        useModel(rom);
        TFrmEcrPrgMnt &form = openMaint(cls, {{{"Count", true}}});
        EXPECT_EQ(form.findChild<QCheckBox *>("chkPrintInOut") != nullptr, inOut);
        EXPECT_NE(form.findChild<QCheckBox *>("chkIndivPlus"), nullptr);
        EXPECT_EQ(form.findChild<QComboBox *>("cbxCount")->currentText(), "Guest");
    }
    useModel("tEcrSam1000V388");
    // Run for both values, because the list has the true choice at position 0. A form that stored
    // the position as the flag would swap them, and here OK without a change must give back the
    // value the row had.
    for (const bool journal : {true, false}) {
        TFrmEcrPrgMnt &form = openMaint("tEcrPrgSam1000PrintOption324", {{{"Journal", journal}}});
        auto *list = form.findChild<QComboBox *>("cbxJournal");
        EXPECT_EQ(list->itemText(0), "Real Time");
        EXPECT_EQ(list->currentText(), journal ? "Real Time" : "Batch");
        ok(form);
        table_->First();
        EXPECT_EQ(table_->FieldByName("Journal").AsBoolean(), journal);
    }
    // Rounding 2 and a combined tax are shown as texts, then index 1 is chosen in both lists.
    // Rounding stores that position as 1, while for the combined flag position 1 stands for false.
    TFrmEcrPrgMnt &tax = openMaint("tEcrPrgSam1000TaxOption324", {{{"Rounding", 2}, {"Tax Combine", true}}});
    EXPECT_EQ(tax.findChild<QComboBox *>("cbxRounding")->currentText(), "Always Down");
    EXPECT_EQ(tax.findChild<QComboBox *>("cbxTaxCombine")->currentText(), "Combined");
    tax.findChild<QComboBox *>("cbxRounding")->setCurrentIndex(1);
    tax.findChild<QComboBox *>("cbxTaxCombine")->setCurrentIndex(1);
    ok(tax);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Rounding").AsInteger(), 1);
    EXPECT_FALSE(table_->FieldByName("Tax Combine").AsBoolean());
}

} // namespace
