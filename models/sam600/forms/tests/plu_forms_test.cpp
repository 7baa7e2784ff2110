// The SAM600 PLU grid, detail form, fill dialog, listing and listing export,
// headless through their named controls.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam600/forms/fill_plu.h"
#include "models/sam600/forms/plu_detail.h"
#include "models/sam600/forms/plu_grid.h"
#include "models/sam600/forms/plu_listing.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "models/sam650/forms/tests/plu_test_rows.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/document.h"
#include "platform/ui/db_grid.h"
#include "testsupport/reference_text.h"

namespace {

// These class names select both the program and the table its rows are filled into.
constexpr const char *kPlu = "tEcrPrgSam600Plu";
constexpr const char *kStock = "tEcrPrgSam600Stk";

using sam650test::chooseFillOption;
using sam650test::expectNewPlu;
using sam650test::with;
using sam650test::without;

// Drives the SAM600 PLU forms over rows built by plu(): a test opens the grid or the detail form
// on them, presses named buttons and reads the outcome from table_, the stock table, the exported
// file or dialogs_. Answers to modal dialogs have to be arranged before the click that opens them,
// since that click returns only after the dialog has closed.
class Sam600PluForms : public Sam650Forms {
protected:
    Sam600PluForms()
    {
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }

    // A PLU row with every field filled.
    static Row plu(int Number, double Code, const char *Description, double Price)
    {
        // Mix & Match is set on top of the shared SAM650 row so that nothing is blank; the tests
        // then use without() to open exactly the gaps they need.
        return with(sam650test::plu(Number, Code, Description, Price), "MixMatch", 0);
    }
    TfrmEcrPrgSam600PluGrd &grid(const std::vector<Row> &Rows)
    {
        // The form is opened through the program's class name, so the cast also checks that the
        // SAM600 grid is the one registered for it.
        auto *form = dynamic_cast<TfrmEcrPrgSam600PluGrd *>(&open(kPlu, Rows));
        EXPECT_NE(form, nullptr);
        return *form;
    }
    TfrmEcrPrgSam600PLU &detail(const std::vector<Row> &Rows)
    {
        // The third argument asks for the program's detail form instead of its grid.
        auto *form = dynamic_cast<TfrmEcrPrgSam600PLU *>(&open(kPlu, Rows, true));
        EXPECT_NE(form, nullptr);
        return *form;
    }
    void click(const char *Button) { control<QPushButton>(Button)->click(); }
    // The bytes Listing Export writes in Layout.
    std::string exported(int Layout, bool Headers)
    {
        // The export takes its layout and heading choice from the settings, and its file name from
        // a dialog, so all three are in place before the button is pressed.
        OpenSettings(SettingKeys::SamsungListingIndex.Section)->Write(SettingKeys::SamsungListingIndex, Layout);
        OpenSettings(SettingKeys::SamsungHeaders.Section)->Write(SettingKeys::SamsungHeaders, Headers);
        dialogs_.answerFile("C:\\plu.txt");
        click("btnInvtExp");
        // Opened as binary so that the CR LF line ends reach the comparison unchanged. The whole
        // file is returned, which also shows that each export replaces the previous one rather
        // than adding to it.
        std::ifstream in(plat::hostPath("C:\\plu.txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stock rows' numbers and codes.
    std::vector<std::pair<int, double>> stockRows()
    {
        db::Table &stock = prg(kStock).OpenPrgTable();
        // The rows are added by the PLU forms, not through this reference, so the table is
        // refreshed before it is walked.
        stock.Refresh();
        std::vector<std::pair<int, double>> rows;
        for (stock.First(); !stock.Eof(); stock.Next())
            rows.emplace_back(stock.FieldByName("Number").AsInteger(), stock.FieldByName("Code").AsFloat());
        return rows;
    }
};

// The PLU program names the SAM600 grid, detail form and listing.
TEST_F(Sam600PluForms, ThePluProgramsOpenTheSam600Forms)
{
    // The full and the changes-only program must share the same listing. The form name is looked
    // up as a factory and called, as the application would do, because a registered name alone
    // does not prove which class it makes.
    for (const char *cls : {kPlu, "tEcrPrgSam600PluCO"}) {
        SCOPED_TRACE(cls);
        const TGrdRptFormClass *listing = FindGrdRptFormClass(prg(cls).GetGrdRptForm());
        ASSERT_NE(listing, nullptr);
        EXPECT_NE(dynamic_cast<TFrmEcrPrgSam600PLUQr *>((*listing)().get()), nullptr);
    }
    // The twelve-digit code checks that the code box writes out all digits rather than a rounded
    // or exponent form.
    auto &form = grid({plu(1, 11, "A", 1), plu(2, 123456789012, "B", 1)});
    for (const char *name : {"btnInvtExp", "btnVerify", "btnFill"})
        EXPECT_NE(control<QPushButton>(name), nullptr) << name;
    // The code box follows the current row.
    auto *code = control<QLineEdit>("edtPluCode");
    EXPECT_EQ(code->text().toStdString(), "11");
    // Only the table moves here; the boxes have to follow it without any call to the form.
    table_->Next();
    EXPECT_EQ(code->text().toStdString(), "123456789012");
    EXPECT_FALSE(code->isEnabled());
    EXPECT_EQ(code->maxLength(), 16);
    EXPECT_EQ(control<QLineEdit>("edtDescriptor")->text().toStdString(), "B");
    form.btnDetailClick();
    EXPECT_NE(dynamic_cast<TfrmEcrPrgSam600PLU *>(form.DetailForm()), nullptr);
}

// A new row takes the number after the highest whatever the grid's order,
// the register's defaults and its PLU Code column; with "Default" false only
// the number, the numeric default of the code and the dates are set.
TEST_F(Sam600PluForms, NewRowsAreNumberedAfterTheHighestNumber)
{
    // The highest number sits on the first row and the rows are not in number order. By descriptor
    // they run A (120), M (7), Z (5), so a form that added 1 to the last row's number would give 6
    // instead of 121.
    auto &form = grid({plu(120, 11, "A", 1), plu(5, 55, "Z", 2), plu(7, 77, "M", 2)});
    table_->SetIndexName("Descriptor");
    table_->First();
    table_->Append();
    expectNewPlu(*table_, 121);
    // Columns count from 0, so index 1 is PLU Code, where the user goes on typing.
    EXPECT_EQ(form.DBGrid1->SelectedIndex(), 1);
    table_->Post();
    EXPECT_GT(table_->FieldByName("DtModified").AsDateTime(), 0);

    // The setting is changed while the grid is open and must apply to the very next row. That row
    // gets 122 because 121 has been posted by now.
    OpenSettings(SettingKeys::SamsungDefault.Section)->Write(SettingKeys::SamsungDefault, false);
    table_->Append();
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 122);
    EXPECT_EQ(table_->FieldByName("PLU Code").AsFloat(), 0);
    for (const char *column : {"Description", "Price 1", "Group 1", "Preset", "Auto Tare", "MixMatch", "Link Plu 1"})
        EXPECT_TRUE(table_->FieldByName(column).IsNull()) << column;
    EXPECT_GT(table_->FieldByName("DtAdded").AsDateTime(), 0);
    // The unfinished row is dropped so that it is not posted when the form closes.
    table_->Cancel();
}

// Verify stops at the first blank field in its order, on that row; a false
// flag is not blank, a null one is.
TEST_F(Sam600PluForms, VerifyStopsOnTheFirstBlankField)
{
    // Several cases leave two gaps to pin down the order. In the first, row 3 lacks Price 4 and
    // row 4 lacks its code: row 3 is reported, so rows are gone through one after another, not
    // field by field over the whole table. In the others with two gaps, Descriptor comes before
    // Tax 3 and Link PLU 1 before MixMatch.
    const struct {
        std::vector<Row> rows;
        const char *message;
        int number;
    } cases[] = {
        {{plu(1, 1, "A", 1), plu(2, 2, "B", 1), without(plu(3, 3, "C", 1), "Price 4"), without(plu(4, 4, "D", 1), "PLU Code")},
         "Field Price 4 is blank", 3},
        {{without(without(plu(1, 1, "A", 1), "Description"), "Tax 3")}, "Field Descriptor is blank", 1},
        {{without(plu(1, 1, "A", 1), "Tax 3")}, "Field Tax 3 is blank", 1},
        {{without(plu(1, 1, "A", 1), "Preset Override In MGR")}, "Field Preset Override In MGR is blank", 1},
        {{without(without(plu(1, 1, "A", 1), "Link Plu 1"), "MixMatch")}, "Field Link PLU 1 is blank", 1},
        {{plu(1, 1, "A", 1), without(plu(2, 2, "B", 1), "MixMatch")}, "Field MixMatch is blank", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        dialogs_.clear();
        grid(c.rows);
        click("btnVerify");
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        // The table is left on the offending row so that the user can fill the gap at once.
        EXPECT_EQ(table_->FieldByName("Number").AsInteger(), c.number);
    }
    dialogs_.clear();
    grid({plu(1, 1, "A", 1), plu(2, 2, "B", 1)});
    click("btnVerify");
    // The calls are checked instead of the messages alone because the type of dialog matters too:
    // success is information, not an error.
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].text, "PLU Table verified.");
    EXPECT_EQ(dialogs_.calls()[0].type, plat::MsgDlgType::Information);
}

// The register's defaults fill only the blank fields, and only rows with a
// blank field are posted (their change time stamped).
TEST_F(Sam600PluForms, FillBlanksWithTheRegistersDefaults)
{
    // Rows 1 and 19 are complete, 17 lacks its code and description, and 18 has nothing but its
    // number and a set flag. Having complete rows at both ends shows that the fill passes over
    // them without stopping.
    grid({plu(1, 11, "KEEP", 1), without(without(plu(17, 0, "", 2), "PLU Code"), "Description"),
          {{"Number", 18}, {"Hash", true}}, plu(19, 19, "KEEP", 1)});
    chooseFillOption(0);
    click("btnFill");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Fill Blanks routine is complete."});
    ASSERT_TRUE(table_->FindKey({17}));
    // The blank code takes the row's number, 17, and the description is built as "PLU 17", while
    // the price of 2 was there before and stays.
    EXPECT_EQ(table_->FieldByName("PLU Code").AsFloat(), 17);
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU 17");
    EXPECT_EQ(table_->FieldByName("Price 1").AsFloat(), 2);
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    ASSERT_TRUE(table_->FindKey({18}));
    EXPECT_EQ(table_->FieldByName("Group 1").AsInteger(), 1);
    EXPECT_EQ(table_->FieldByName("MixMatch").AsInteger(), 0);
    // A blank field can read as 0 too, so the null check is what proves that a 0 was stored.
    EXPECT_FALSE(table_->FieldByName("MixMatch").IsNull());
    EXPECT_TRUE(table_->FieldByName("Preset Override").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Print On Rcpt").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Hash").AsBoolean());
    // A post would stamp the change time, so a null one shows that these rows were not posted.
    for (int number : {1, 19}) {
        ASSERT_TRUE(table_->FindKey({number}));
        EXPECT_TRUE(table_->FieldByName("DtModified").IsNull()) << number;
    }
}

// The user's defaults: the dialog's own defaults and limits, "Leave Code
// Blank", the description with or without the number, the Mix & Match box;
// a cancelled dialog fills nothing and says nothing.
TEST_F(Sam600PluForms, FillBlanksWithTheUsersDefaults)
{
    // Tax 3 is already set, which lets the cases below show that an unticked box in the dialog
    // does not overwrite a field that has a value.
    const Row blank17 = {{"Number", 17}, {"Tax 3", true}};
    grid({blank17});
    chooseFillOption(1);
    // The callback is registered first and runs while the click on Fill is waiting inside the
    // modal dialog.
    whenModal<TfrmEcrPrgSam600FillPLU>([this](TfrmEcrPrgSam600FillPLU *user) {
        EXPECT_EQ(user->findChild<QLineEdit *>("edtDescr")->text(), "PLU");
        EXPECT_TRUE(user->findChild<QCheckBox *>("chkAddNum")->isChecked());
        EXPECT_FALSE(user->findChild<QCheckBox *>("chkCode")->isChecked());
        for (const char *name : {"chkPreset", "chkOverride", "chkPrintOnRcpt", "chkPrintOnDispl", "chkPrintOnCheck",
                                 "chkPriceOnReceipt", "chkPriceOnCheck"})
            EXPECT_TRUE(user->findChild<QCheckBox *>(name)->isChecked()) << name;
        for (const char *name : {"chkTax1", "chkFood", "chkSign", "chkInventory", "chkAuto", "chkNoPromo", "chkMGR"})
            EXPECT_FALSE(user->findChild<QCheckBox *>(name)->isChecked()) << name;
        EXPECT_EQ(user->findChild<QLineEdit *>("edtGroup1")->text(), "1");
        EXPECT_EQ(user->findChild<QLineEdit *>("edtMixMatch")->text(), "0");
        EXPECT_EQ(user->findChild<QLineEdit *>("edtMixMatch")->maxLength(), 2);
        // The limits are checked one at a time: the first OK stops at the price, the second gets
        // past the corrected 99999.99 and stops at the tare of 6. The dialog stays open after each
        // refusal, so the same instance can be corrected.
        user->findChild<QLineEdit *>("edtPrice3")->setText("1000000");
        user->btnOK->click();
        user->findChild<QLineEdit *>("edtPrice3")->setText("99999.99");
        user->findChild<QLineEdit *>("edtAutoTare")->setText("6");
        user->btnOK->click();
        EXPECT_EQ(dialogs_.messages(),
                  (std::vector<std::string>{"Price3 can not exceed $999999.99", "Auto Tare can not exceed 5"}));
        EXPECT_TRUE(user->isVisible());
        user->findChild<QLineEdit *>("edtAutoTare")->setText("0");
        // Cleared inside the dialog so that the check after the fill sees the closing message
        // alone.
        dialogs_.clear();
        user->btnOK->click();
    });
    click("btnFill");
    ASSERT_TRUE(table_->FindKey({17}));
    EXPECT_EQ(table_->FieldByName("PLU Code").AsFloat(), 17);
    // The dialog's text and the number are joined with no space between them, unlike the "PLU 17"
    // of the register's defaults.
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU17");
    EXPECT_EQ(table_->FieldByName("Price 3").AsFloat(), 99999.99);
    EXPECT_TRUE(table_->FieldByName("Tax 3").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Prnt Price On Chk").AsBoolean());
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Fill Blanks routine is complete."});

    grid({blank17});
    chooseFillOption(1);
    whenModal<TfrmEcrPrgSam600FillPLU>([](TfrmEcrPrgSam600FillPLU *user) {
        user->findChild<QLineEdit *>("edtDescr")->setText("ITEM");
        user->findChild<QCheckBox *>("chkAddNum")->setChecked(false);
        // With this box ticked the code stays null although every other blank is filled.
        user->findChild<QCheckBox *>("chkCode")->setChecked(true);
        // The box is unticked, but the row's Tax 3 is not blank and therefore stays true;
        // Inventory Item is blank and takes the ticked value.
        user->findChild<QCheckBox *>("chkTax3")->setChecked(false);
        user->findChild<QCheckBox *>("chkInventory")->setChecked(true);
        user->findChild<QLineEdit *>("edtMixMatch")->setText("42");
        user->btnOK->click();
    });
    click("btnFill");
    ASSERT_TRUE(table_->FindKey({17}));
    EXPECT_TRUE(table_->FieldByName("PLU Code").IsNull());
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "ITEM");
    EXPECT_EQ(table_->FieldByName("MixMatch").AsInteger(), 42);
    EXPECT_TRUE(table_->FieldByName("Tax 3").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Inventory Item").AsBoolean());

    // A box the field cannot take ends the fill at its row, which keeps its values.
    grid({blank17, {{"Number", 18}}});
    dialogs_.clear();
    chooseFillOption(1);
    whenModal<TfrmEcrPrgSam600FillPLU>([](TfrmEcrPrgSam600FillPLU *user) {
        // "x" passes the dialog and fails only when the field is assigned, by which time a row is
        // being edited.
        user->findChild<QLineEdit *>("edtMixMatch")->setText("x");
        user->btnOK->click();
    });
    click("btnFill");
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_NE(dialogs_.messages()[0], "Fill Blanks routine is complete.");
    // The failed edit has to be given up; a table left in edit state could post the half-filled
    // row on its next move.
    EXPECT_EQ(table_->State(), db::dsBrowse);
    // Row 17 keeps its blanks although it was the one being filled, and row 18 was never reached.
    for (int number : {17, 18}) {
        ASSERT_TRUE(table_->FindKey({number}));
        EXPECT_TRUE(table_->FieldByName("Description").IsNull()) << number;
    }

    grid({blank17});
    dialogs_.clear();
    chooseFillOption(1);
    whenModal<TfrmEcrPrgSam600FillPLU>([](TfrmEcrPrgSam600FillPLU *user) { user->btnCancel->click(); });
    click("btnFill");
    EXPECT_TRUE(dialogs_.messages().empty());
    ASSERT_TRUE(table_->FindKey({17}));
    EXPECT_TRUE(table_->FieldByName("Description").IsNull());
    EXPECT_TRUE(table_->FieldByName("DtModified").IsNull());
}

// A posted inventory item gets a SAM600 stock row of its number and code,
// once, from the grid and from the detail form alike.
TEST_F(Sam600PluForms, AnInventoryItemGetsAStockRowOnce)
{
    // PLU 2 already has a stock row, so marking it as an inventory item must not add another.
    fill(kStock, {{{"Number", 2}, {"Code", 22}, {"Total", 7}}});
    grid({plu(1, 11, "A", 1), plu(2, 22, "B", 2), plu(3, 33, "C", 3)});
    // PLU 1 is posted twice on purpose: the second post finds the stock row made by the first.
    for (int number : {1, 2, 1}) {
        ASSERT_TRUE(table_->FindKey({number}));
        table_->Edit();
        table_->FieldByName("Inventory Item").SetAsBoolean(true);
        table_->Post();
    }
    EXPECT_EQ(stockRows(), (std::vector<std::pair<int, double>>{{1, 11}, {2, 22}}));

    // The PLU rows are filled anew for the detail form while the stock table keeps its two rows,
    // so only PLU 3 can add one.
    auto &form = detail({plu(1, 11, "A", 1), plu(2, 22, "B", 2), plu(3, 33, "C", 3)});
    ASSERT_TRUE(table_->FindKey({3}));
    table_->Edit();
    form.findChild<QCheckBox *>("chkInventoryItem")->click();
    form.findChild<QPushButton *>("btnOK")->click();
    EXPECT_EQ(stockRows(), (std::vector<std::pair<int, double>>{{1, 11}, {2, 22}, {3, 33}}));
    EXPECT_TRUE(dialogs_.messages().empty());
}

// The export's bytes: quoted titles, the running number, the code, the
// description quoted with its quotes doubled, the price negated for a
// negative item, the group in layout 2; CR LF line ends.
TEST_F(Sam600PluForms, ListingExportWritesItsLayouts)
{
    // The second row covers the special cases together: a twelve-digit code, a quote inside the
    // description, a negative item and a two-digit group. Its price of 2.5 is stored as a positive
    // number and gets its sign only in the export.
    grid({plu(1, 4711, "COFFEE", 1.5), with(with(plu(2, 123456789012, "6\" SUB", 2.5), "Negative Item", true), "Group 1", 12)});
    EXPECT_EQ(exported(0, true), "\"AutoNum\",\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n"
                                 "1,4711,\"COFFEE\",1.5\r\n"
                                 "2,123456789012,\"6\"\" SUB\",-2.5\r\n");
    EXPECT_EQ(exported(1, false), "4711,\"COFFEE\",1.5\r\n"
                                  "123456789012,\"6\"\" SUB\",-2.5\r\n");
    EXPECT_EQ(exported(2, true), "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Group Num\"\r\n"
                                 "4711,\"COFFEE\",1.5,3\r\n"
                                 "123456789012,\"6\"\" SUB\",-2.5,12\r\n");
    // The export goes through every row, but the grid must still be on the row the user had
    // selected.
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 1);
}

// Typing a code that exists moves to its row; a new one appends a row with
// the first number after the highest, described by the code.
TEST_F(Sam600PluForms, TheDetailFormMovesToOrAppendsTheTypedCode)
{
    auto &form = detail({plu(1, 101, "X", 1), plu(5, 105, "Y", 1), plu(40, 140, "Z", 1)});
    EXPECT_EQ(form.lblNumber->text(), "1");
    EXPECT_EQ(form.edtCode->maxLength(), 15);
    form.edtCode->setText("105");
    // setText() clears the modified flag of a QLineEdit, so it is set by hand to make the text
    // count as typed.
    form.edtCode->setModified(true);
    form.edtCodeExit();
    EXPECT_EQ(form.lblNumber->text(), "5");
    // The row found is opened for editing at once, so the user can go on changing its fields.
    EXPECT_EQ(table_->State(), db::dsEdit);
    form.edtCode->setText("999");
    form.edtCode->setModified(true);
    form.edtCodeExit();
    // 40 is the highest number, so the new row is 41, while its description uses the typed code:
    // "PLU 999", not "PLU 41".
    EXPECT_EQ(form.lblNumber->text(), "41");
    EXPECT_EQ(table_->State(), db::dsInsert);
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU 999");
    EXPECT_TRUE(table_->FieldByName("Prnt Price On Chk").AsBoolean());
    auto *mixMatch = form.findChild<QLineEdit *>("dbeMixMatch");
    mixMatch->selectAll();
    // Real key events are used so that the bound edit treats the text as user input and passes it
    // on to the field.
    QTest::keyClicks(mixMatch, "7");
    form.findChild<QPushButton *>("btnOK")->click();
    ASSERT_TRUE(table_->FindKey({41}));
    EXPECT_EQ(table_->FieldByName("PLU Code").AsFloat(), 999);
    EXPECT_EQ(table_->FieldByName("MixMatch").AsInteger(), 7);
    EXPECT_GT(table_->FieldByName("DtModified").AsDateTime(), 0);
}

// Leaving a number edit, Mix & Match included, checks the limits: the first
// failure is said and corrected.
TEST_F(Sam600PluForms, LeavingTheNumberEditsCorrectsGroupAndPrice)
{
    auto &form = detail({plu(1, 11, "A", 1)});
    // Focus changes are delivered only within an active window, and the exit checks depend on
    // them, so the form is shown and activated first.
    form.show();
    QApplication::setActiveWindow(&form);
    // The old text is selected so that typing replaces it, and the focus then moves to another
    // control, which triggers the exit check.
    const auto leave = [&](const char *Edit, const char *Text, const char *Next) {
        auto *edit = form.findChild<QLineEdit *>(Edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Text);
        form.findChild<QWidget *>(Next)->setFocus();
    };
    leave("dbeGroup1", "0", "dbeDescription");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Valid Values for Group 1 are 1-99"});
    // The refused 0 is replaced by 1, the low end of the range.
    EXPECT_EQ(table_->FieldByName("Group 1").AsInteger(), 1);
    dialogs_.clear();
    leave("dbeMixMatch", "12", "dbeDescription");
    EXPECT_TRUE(dialogs_.messages().empty());
    // The price is over the limit while Mix & Match itself gets a valid 13. One message, and the
    // price brought back to 99999.99, show that the check covers the other number edits too.
    TypeText(form.findChild<QLineEdit *>("dbePrice2"), "100000");
    leave("dbeMixMatch", "13", "dbeDescription");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value for Price is 99,999.99"});
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price 2").AsFloat(), 99999.99);
}

// Freed while any of its edits, Mix & Match included, holds the keyboard
// focus, the detail form runs no exit check over its half-freed controls: no
// crash, and nothing said, though the price and the code hold what their
// checks would refuse.
TEST_F(Sam600PluForms, TheDetailFormFreedWithTheFocusInAnEditChecksNothing)
{
    // The names are collected from one form before the loop, because each pass frees its form and
    // pointers to the edits would not survive.
    std::vector<QString> edits;
    for (const QLineEdit *edit : detail({plu(1, 11, "A", 1)}).findChildren<QLineEdit *>())
        if (!edit->objectName().isEmpty())
            edits.push_back(edit->objectName());
    // The count guards the list itself: an edit that lost its name would otherwise drop out of the
    // loop unnoticed.
    EXPECT_EQ(edits.size(), 13u) << "the code, the eleven field edits and Mix & Match";
    for (const QString &edit : edits) {
        SCOPED_TRACE(edit.toStdString());
        auto &form = detail({plu(1, 11, "A", 1)});
        // Both values are made invalid, 100000 above the price limit and code 11 above a range
        // ending at 10, so an exit check that did run would have something to report.
        form.findChild<QLineEdit *>("dbePrice1")->setText("100000");
        form.edtCode->setRangeHigh("10");
        form.edtCode->setText("11");
        // Cleared after the set-up, so only messages raised while the form is being freed count.
        dialogs_.clear();
        closeFormWithFocusIn(edit);
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    }
}

// The listing prints every field but the dates under its heading, a PLU's
// fields over several lines.
TEST_F(Sam600PluForms, TheListingPrintsEveryField)
{
    plat::ManualClock clock(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0));
    // The clock is fixed so that the listing's text does not depend on when the test runs. The
    // clock is a local object, so the previous one must be put back before this function ends, or
    // the program would keep a pointer to a dead clock.
    plat::Clock *previous = plat::setClock(&clock);
    // The two rows differ in a set flag, a long code, a Mix & Match number and a linked PLU, so
    // that values printed in the wrong column would show in the reference text.
    db::Table &table = fill(kPlu, {with(plu(1, 4711, "COFFEE", 1.5), "Preset", true),
                                   with(with(plu(2, 123456789012, "TEA", 0.99), "MixMatch", 12), "Link Plu 1", 4711)});
    const TGrdRptFormClass *make = FindGrdRptFormClass(prg(kPlu).GetGrdRptForm());
    ASSERT_NE(make, nullptr);
    std::unique_ptr<TFrmEcrPrgMntGrdQr> listing = (*make)();
    // The listing is given the table before Prepare() lays out its lines.
    listing->UseGridTable(table);
    EXPECT_REFERENCE(listing->Prepare().lines(), "sam600_plu_listing.txt");
    plat::setClock(previous);
}

} // namespace
