// The SAM6500 tax table form and the message editors, driven headless
// through their named controls.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/forms/prg_mnt_grd.h"
#include "models/sam6500/forms/message_forms.h"
#include "models/sam6500/forms/tax_table_form.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/string_grid.h"

namespace {

// Names both the table and the editor to open, so a test's record and its form come from the same
// program class.
constexpr const char *kTax = "tEcrPrgSamTaxTbl";

// Helpers for the tax tests. They put the cursor on a tax, open its form, fill the break grids and
// read the stored columns back. Reads go through table_, so they see whichever record the cursor
// is on.
class Sam6500TaxForm : public Sam6500Editing {
protected:
    // The tax table form on the default table's tax Number.
    TFrmEcrPrgSam6500TaxTableFm &tax(int Number)
    {
        // The cursor is placed before the form opens, because open() is given only the class and
        // takes no tax number.
        table(kTax).FindKey({Number});
        return static_cast<TFrmEcrPrgSam6500TaxTableFm &>(open(kTax, true));
    }
    static void cells(ui::StringGrid *Grid, const std::vector<std::string> &Texts)
    {
        // Entry i goes to column 0, row i + 1, and row 0 is left as it is. {"10", "", "20"}
        // therefore fills rows 1 to 3.
        for (std::size_t i = 0; i < Texts.size(); ++i)
            Grid->setCells(0, int(i) + 1, Texts[i]);
    }
    // Reads the current record, unposted edits included. A test that wants the stored values calls
    // FindKey again after OK or Cancel.
    std::int32_t value(const std::string &Column) const { return table_->FieldByName(Column).AsInteger(); }
    void chooseType(TFrmEcrPrgSam6500TaxTableFm &Form, int Index)
    {
        // Setting the index from code is not a user's pick, so Qt emits no activated signal.
        // SetType is called directly to apply the choice.
        Form.cbxTaxType->setCurrentIndex(Index);
        Form.SetType();
    }
};

TEST_F(Sam6500TaxForm, TheTypeChoosesThePanels)
{
    editRow(table(kTax), 4, {{"Type", 3}, {"GST Type", 3}});   // as received: type 3, which the list lacks
    auto &form = tax(4);
    EXPECT_EQ(form.cbxTaxType->currentIndex(), -1);
    // isVisibleTo asks whether the panel would show if the form did, so the check works on a form
    // that is not on screen.
    for (QWidget *panel : {form.pnlTax1, form.pnlTax2, static_cast<QWidget *>(form.grpTax3), form.pnlBreaks})
        EXPECT_FALSE(panel->isVisibleTo(&form)) << panel->objectName().toStdString();
    click("btnOK");   // no type chosen: the stored one stays
    table_->FindKey({4});
    EXPECT_EQ(value("Type"), 3);

    auto &again = tax(4);
    // Index 0 is the add-on tax. On tax 4 it shows the first panel and the tax-on-tax group, but
    // no break grids.
    chooseType(again, 0);
    EXPECT_TRUE(again.pnlTax1->isVisibleTo(&again));
    EXPECT_TRUE(again.grpTax3->isVisibleTo(&again));
    EXPECT_FALSE(again.pnlBreaks->isVisibleTo(&again));
    chooseType(again, 1);
    EXPECT_FALSE(again.pnlTax1->isVisibleTo(&again));
    EXPECT_TRUE(again.pnlTax2->isVisibleTo(&again));
    EXPECT_TRUE(again.pnlBreaks->isVisibleTo(&again));
    // Read before any OK: choosing the type has already written it to the record being edited.
    EXPECT_EQ(value("Type"), 1);

    auto &vat2 = tax(2);
    // Type 2 shares the first panel with type 0, but this is tax 2, so the group stays hidden.
    chooseType(vat2, 2);
    EXPECT_TRUE(vat2.pnlTax1->isVisibleTo(&vat2));
    EXPECT_FALSE(vat2.grpTax3->isVisibleTo(&vat2));   // only tax 4 is taxed on the others
}

TEST_F(Sam6500TaxForm, BreaksArePackedFromEachGridsLeadingRun)
{
    // 112 is 16 + 32 + 64: flags set and the two lowest bits zero, so the test can tell whether
    // the flags are dropped when the type becomes 1.
    editRow(table(kTax), 1, {{"GST Type", 112}});
    auto &form = tax(1);
    chooseType(form, 1);
    // A run ends at the first empty or zero cell. The first grid gives one break, 10, and the 20
    // after the gap is dropped. The second gives 5 and 6, and the 7 after the 0 is dropped. Packed
    // without a gap they are 10, 5, 6.
    cells(form.strgrdNonRepeat, {"10", "", "20"});
    cells(form.strgrdRepeat, {"5", "6", "0", "7"});
    // Ticked on purpose, since a tax by table must not carry this flag into the type byte.
    form.chkRate1->setChecked(true);
    click("btnOK");
    table_->FindKey({1});
    EXPECT_EQ(value("Type"), 1);
    EXPECT_EQ(value("Num of No Repeat"), 1);
    EXPECT_EQ(value("Num of Repeat"), 2);
    EXPECT_EQ(value("No Repeat Ttl"), 10);
    EXPECT_EQ(value("Repeat Ttl"), 11);
    EXPECT_EQ(value("Break 01"), 10);
    EXPECT_EQ(value("Break 02"), 5);
    EXPECT_EQ(value("Break 03"), 6);
    EXPECT_EQ(value("Break 04"), 0);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Rate").AsFloat(), 0);
    EXPECT_EQ(value("GST Type"), 1);   // a table tax: no tax-on-tax flags

    // Opening again splits the packed breaks by the two counts: one for the first grid, the next
    // two for the second. The cell after each run shows "0".
    auto &reopened = tax(1);
    EXPECT_EQ(reopened.strgrdNonRepeat->Cells(0, 1), "10");
    EXPECT_EQ(reopened.strgrdNonRepeat->Cells(0, 2), "0");
    EXPECT_EQ(reopened.strgrdRepeat->Cells(0, 1), "5");
    EXPECT_EQ(reopened.strgrdRepeat->Cells(0, 2), "6");
    EXPECT_EQ(reopened.strgrdRepeat->Cells(0, 3), "0");
}

TEST_F(Sam6500TaxForm, MoreThanSixtyBreaksKeepTheFormOpenAndSaveNothing)
{
    auto &form = tax(3);
    chooseType(form, 1);
    // 40 + 30 makes 70 breaks, ten over the limit, though neither grid alone exceeds 60.
    std::vector<std::string> forty(40, "3"), thirty(30, "4");
    cells(form.strgrdNonRepeat, forty);
    cells(form.strgrdRepeat, thirty);
    click("btnOK");
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"The total number of repeat and non repeat breaks\r\nmust not exceed 60."});
    ASSERT_FALSE(dialogs_.calls().empty());
    EXPECT_EQ(dialogs_.calls().back().type, plat::MsgDlgType::Error);
    EXPECT_NE(form.ModalResult(), plat::mrOk);
    // The record is still being edited here, so these zeros show that the refusal comes before any
    // count or break is written to it.
    EXPECT_EQ(value("Num of No Repeat"), 0);
    EXPECT_EQ(value("Break 01"), 0);
    click("btnCancel");
    table_->FindKey({3});
    // Choosing the type had put 1 in the record, and Cancel takes that back as well.
    EXPECT_EQ(value("Type"), 0);   // as the default row had it

    // Sixty fit.
    auto &sixty = tax(3);
    // 40 + 20 is exactly the limit. The repeat total is 20 times 4, and the last repeat break
    // lands in the last column, Break 60.
    chooseType(sixty, 1);
    cells(sixty.strgrdNonRepeat, forty);
    cells(sixty.strgrdRepeat, std::vector<std::string>(20, "4"));
    click("btnOK");
    table_->FindKey({3});
    EXPECT_EQ(value("Num of Repeat"), 20);
    EXPECT_EQ(value("Repeat Ttl"), 80);
    EXPECT_EQ(value("Break 60"), 4);
}

TEST_F(Sam6500TaxForm, AnAddOnTaxZeroesTheTableAndKeepsItsFlags)
{
    // Starts as a tax by table with two breaks, 7 + 8 = 15, so that there is something to clear
    // when the type changes.
    editRow(table(kTax), 4,
            {{"Type", 1}, {"Num of No Repeat", 2}, {"Break 01", 7}, {"Break 02", 8}, {"No Repeat Ttl", 15},
             {"No Tax Amt", 0.12}, {"GST Type", 1}});
    auto &form = tax(4);
    // Shows that the form has loaded the old breaks, so the zeros checked later come from OK and
    // not from an empty grid.
    EXPECT_EQ(form.strgrdNonRepeat->Cells(0, 2), "8");
    chooseType(form, 0);
    type("edtTaxPercent", "6.5");
    form.chkRate2->setChecked(true);
    click("btnOK");
    table_->FindKey({4});
    EXPECT_EQ(value("Type"), 0);
    for (const char *zero : {"Num of No Repeat", "No Repeat Ttl", "Break 01", "Break 02"})
        EXPECT_EQ(value(zero), 0) << zero;
    EXPECT_DOUBLE_EQ(table_->FieldByName("No Tax Amt").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Rate").AsFloat(), 6.5);
    // 32 is the flag of chkRate2 alone. Type 0 adds nothing in the two lowest bits.
    EXPECT_EQ(value("GST Type"), 32);

    // 82 in all: type 2 in the two lowest bits, with the flags 16 and 64 above it.
    editRow(table(kTax), 2, {{"Type", 2}, {"GST Type", 2 + 16 + 64}});
    tax(2);
    click("btnOK");
    table_->FindKey({2});
    EXPECT_EQ(value("GST Type"), 2 + 16 + 64);   // kept though the group is not shown
}

TEST_F(Sam6500TaxForm, ABreakThatIsNoWholeNumberIsRefused)
{
    auto &form = tax(1);
    chooseType(form, 1);
    cells(form.strgrdNonRepeat, {"10", "1.5"});
    click("btnOK");
    // Typed, it is held to the break's whole number as a bound entry is.
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Break 02 can have no decimals"});
    EXPECT_NE(form.ModalResult(), plat::mrOk);
    // The first break was valid, yet it is not written either: one bad cell holds back the whole
    // table.
    EXPECT_EQ(value("Break 01"), 0);
}

// The register takes a tax's type from its type byte ("GST Type") alone: a
// type typed into the grid's cell goes into the byte as the detail's OK puts
// it there (the GST flags kept but for a tax by table), a type byte typed
// gives the type, and a type the register lacks is refused in either cell
// with one box, nothing stored. Save stores what was typed.
TEST_F(Sam6500TaxForm, ATypeTypedInTheGridIsTheTypeTheRowSends)
{
    editRow(table(kTax), 2, {{"GST Type", 16 + 64}});
    table_->FindKey({2});
    // Without the second argument the grid form opens instead of the detail form.
    open(kTax);
    auto *grid = control<ui::DBGrid>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    ui::GridModel &cells = *grid->gridModel();
    // Commits text to the current row as a cell editor would. The dialogs are cleared first, so
    // each case sees only its own box.
    const auto typeIn = [&](const char *Column, const char *Text) {
        dialogs_.clear();
        cells.setData(cells.index(cells.currentRow(), grid->ColumnOf(Column)), QString(Text), Qt::EditRole);
    };
    // The cases run in order on one record, each starting from the last one's result. "2" keeps 16
    // + 64 and "1" drops them, so "0" later leaves a bare 0. "34" is 32 + 2 and gives type 2. "35"
    // is 32 + 3, whose low bits hold the missing type 3, so 34 stays. A null refusal means no box
    // is expected.
    const struct {
        const char *column, *typed;
        std::int32_t type, byte;
        const char *refused;
    } cases[] = {
        {"Type", "2", 2, 2 + 16 + 64, nullptr},
        {"Type", "1", 1, 1, nullptr},
        {"Type", "3", 1, 1, "Type must be between 0 and 2"},
        {"Type", "0", 0, 0, nullptr},
        {"GST Type", "34", 2, 34, nullptr},
        {"GST Type", "35", 2, 34, "GST Type must hold a tax type of 0, 1 or 2 in its two lowest bits"},
        {"GST Type", "256", 2, 34, "GST Type must be between 0 and 255"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        typeIn(c.column, c.typed);
        EXPECT_EQ(dialogs_.messages(), c.refused ? std::vector<std::string>{c.refused} : std::vector<std::string>{});
        EXPECT_EQ(value("Type"), c.type);
        EXPECT_EQ(value("GST Type"), c.byte);
    }
    // The byte is still 34 from the cases above, so the post must store 1 with flag 32 gone.
    typeIn("Type", "1");
    control<ui::DBNavigator>("DBNavigator1")->button(ui::nbPost)->click();
    table_->FindKey({2});
    EXPECT_EQ(table_->State(), db::dsBrowse);
    EXPECT_EQ(value("Type"), 1);
    EXPECT_EQ(value("GST Type"), 1);

    // With the detail open its OK, run by the grid's post, stores the same.
    editRow(*table_, 2, {{"Type", 0}, {"GST Type", 16 + 64}});
    table_->FindKey({2});
    auto &gridForm = static_cast<TFrmEcrPrgMntGrd &>(*form_);
    // Opens the detail beside the grid, so the next post has to pass through the detail's OK with
    // a type that was typed in the grid.
    gridForm.btnDetail->click();
    ASSERT_NE(gridForm.DetailForm(), nullptr);
    typeIn("Type", "2");
    control<ui::DBNavigator>("DBNavigator1")->button(ui::nbPost)->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    table_->FindKey({2});
    EXPECT_EQ(value("Type"), 2);
    EXPECT_EQ(value("GST Type"), 2 + 16 + 64);
}

// Helpers to open a message editor and pick a message by its list text.
class Sam6500MessageForms : public Sam6500Editing {
protected:
    TFrmEcrPrgSam6500Messages &editor(const char *Cls)
    {
        // Fetched first, because the tests then check the columns through table_.
        table(Cls);
        return static_cast<TFrmEcrPrgSam6500Messages &>(open(Cls));
    }
    void pick(TFrmEcrPrgSam6500Messages &Form, const char *Text)
    {
        // The match is exact, trailing blanks included, as "X " and "SERVICE " need. One hit is
        // required, so a text listed twice fails here too.
        const auto found = Form.List->findItems(Text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << Text;
        Form.List->setCurrentItem(found.front());
        Form.ListClick();
    }
};

TEST_F(Sam6500MessageForms, APickedMessageBindsItsColumn)
{
    // The list text and the column name often differ, as "% 3" and "3 PERCENT" do, so both are
    // spelled out.
    struct PickCase {
        const char *Program;
        const char *List;
        const char *Text;
        const char *Column;
    };
    const PickCase cases[] = {
        {"tEcrPrgSamCshrMsgs", "lbxCashierMsgs", "% 3", "3 PERCENT"},
        {"tEcrPrgSamCshrMsgs", "lbxCashierMsgs", "NON-ADD #", "NON ADD NUM"},
        {"tEcrPrgSamRegMsgs", "lbxRegRptMsgs", "FRONTO PLU", "FromTo PLU"},
        {"tEcrPrgSamRegMsgs", "lbxRegRptMsgs", "X ", "x"},
        {"tEcrPrgSamFnclRptMsgs", "lbxFinancialMsgs", "%10", "10 PERCENT"},
        {"tEcrPrgSamErrMsgs237", "lbxErrorMsg", "Clock Out Req", "Clock Out Req"},
        {"tEcrPrgSamLogoMsg237", "lbxLogoMsgs", "Logo Msg 8", "Logo Msg 8"},
        {"tEcrPrgSamLaborGroup", "lbxLaborGrp", "Labor Group 30", "Labor Group 30"},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(std::string(c.Program) + " " + c.Text);
        auto &form = editor(c.Program);
        EXPECT_EQ(form.List->objectName().toStdString(), c.List);
        pick(form, c.Text);
        EXPECT_EQ(form.edtDescriptor->DataField(), c.Column);
        type("edtDescriptor", "RENAMED");
        click("btnOK");
        EXPECT_EQ(table_->FieldByName(c.Column).AsString(), "RENAMED");
    }
}

TEST_F(Sam6500MessageForms, SeveralMessagesAreStoredInTheOneRow)
{
    auto &form = editor("tEcrPrgSamCshrMsgs");
    // This editor opens with a message already bound, so the first text can be typed without a
    // pick.
    EXPECT_EQ(form.edtDescriptor->DataField(), "NET SALE");
    type("edtDescriptor", "NET");
    // Moving to another message must keep the text just typed, since all the messages are columns
    // of one record.
    pick(form, "P/O");
    type("edtDescriptor", "PAID OUT");
    pick(form, "SERVICE ");
    type("edtDescriptor", "A VERY LONG TEXT");
    click("btnOK");
    EXPECT_EQ(table_->FieldByName("NET SALE").AsString(), "NET");
    EXPECT_EQ(table_->FieldByName("PO").AsString(), "PAID OUT");
    EXPECT_EQ(table_->FieldByName("SERVICE").AsString(), "A VERY LONG ");   // the column's 12 characters
}

TEST_F(Sam6500MessageForms, TheListsFollowTheFirmwaresColumns)
{
    const std::vector<std::string> errors = MessageListTexts("TFrmEcrPrgSam6500ErrMsgs");
    const std::vector<std::string> errors237 = MessageListTexts("TFrmEcrPrgSam6500ErrMsgs237");
    ASSERT_EQ(errors.size(), 71u);
    ASSERT_EQ(errors237.size(), 73u);
    EXPECT_EQ(errors.back(), "Error");
    EXPECT_EQ(errors237.back(), "Error");
    // "Error" closes the list at index 72, so these two entries stand just before it.
    EXPECT_EQ(errors237[70], "Age Restrict");
    EXPECT_EQ(errors237[71], "Clock Out Req");
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Weight Under"), errors.end());
    EXPECT_EQ(std::find(errors237.begin(), errors237.end(), "Weight Under"), errors237.end());
    EXPECT_EQ(MessageListTexts("TFrmEcrPrgSam6500RegMsgs").size(), 96u);
    EXPECT_EQ(MessageListTexts("TFrmEcrPrgSam6500FnclRptMsgs").size(), 85u);
    EXPECT_EQ(MessageListTexts("TfrmEcrPrgSam6500CshrMsgs").size(), 68u);

    // The comma operator fixes the order: the table is fetched before the form opens.
    auto &labor = static_cast<TFrmEcrPrgSam6500Messages &>((table("tEcrPrgSamLaborGroup"), open("tEcrPrgSamLaborGroup")));
    // Unlike the cashier messages, this editor opens with nothing picked and no column bound.
    EXPECT_EQ(labor.edtDescriptor->DataField(), "");
    EXPECT_EQ(labor.List->currentRow(), -1);
}

} // namespace
