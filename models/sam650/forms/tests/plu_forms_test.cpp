/*
 * Drives the SAM650 PLU grid, its fill dialog and the PLU detail form over seeded rows, then
 * checks the fields of table_ and the messages gathered in dialogs_. The fixture's form_, table_
 * and dialogs_ are shared by the steps of a test, so loops over cases clear the messages before
 * each one. Answers to modal dialogs have to be queued before the click that opens them, since
 * that click does not return until the dialog closes.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/forms/merlow_edit.h"
#include "models/sam650/forms/fill_plu.h"
#include "models/sam650/forms/plu_detail.h"
#include "models/sam650/forms/plu_grid.h"
#include "framework/ecr_prg.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "models/sam650/forms/tests/plu_test_rows.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/reference_text.h"
#include "testsupport/typed_entry.h"

namespace {

constexpr const char *kPlu = "tEcrPrgSam650Plu";

using sam650test::chooseFillOption;
using sam650test::expectNewPlu;
using sam650test::plu;
using sam650test::with;
using sam650test::without;

class Sam650PluForms : public Sam650Forms {
protected:
    // The cast is unchecked. It holds because open is called without the third argument, which the
    // detail form tests pass as true to get the other form for the same table class.
    TfrmEcrPrgSam650PluGrd &grid(const std::vector<Row> &Rows)
    {
        return static_cast<TfrmEcrPrgSam650PluGrd &>(open(kPlu, Rows));
    }
    // Needs a grid already open in form_. The settings and the answer for the file dialog are put
    // in place before the click, because the export runs to its end inside that click. The file is
    // then read back line by line.
    std::vector<std::string> exported(int Layout, bool Headers)
    {
        OpenSettings(SettingKeys::SamsungListingIndex.Section)->Write(SettingKeys::SamsungListingIndex, Layout);
        OpenSettings(SettingKeys::SamsungHeaders.Section)->Write(SettingKeys::SamsungHeaders, Headers);
        dialogs_.answerFile("C:\\listing.txt");
        static_cast<TfrmEcrPrgSam650PluGrd &>(*form_).btnInvtExp->click();
        // Binary mode and getline split on the line feed alone, so a carriage return before it
        // stays at the end of the line and takes part in the comparison.
        std::ifstream in(plat::hostPath("C:\\listing.txt"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// The next number is the last one plus one and gaps are not filled: after 1 and 5 comes 6, not 2.
// Posting sets DtModified, while DtAdded is already there on the appended row.
TEST_F(Sam650PluForms, NewRowsAreNumberedAfterTheLastWithTheRegistersDefaults)
{
    grid({plu(1, 11, "A", 1), plu(5, 55, "B", 2)});
    table_->Append();
    expectNewPlu(*table_, 6);
    table_->Post();
    EXPECT_GT(table_->FieldByName("DtModified").AsDateTime(), 0);

    // With the default setting off, an appended row still gets its number and adding date, but its
    // other fields stay null. The number is 7 because row 6 was posted above.
    OpenSettings(SettingKeys::SamsungDefault.Section)->Write(SettingKeys::SamsungDefault, false);
    table_->Append();
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 7);
    EXPECT_TRUE(table_->FieldByName("Description").IsNull());
    EXPECT_TRUE(table_->FieldByName("Preset").IsNull());
    EXPECT_TRUE(table_->FieldByName("Link Plu 1").IsNull());
    EXPECT_GT(table_->FieldByName("DtAdded").AsDateTime(), 0);
    table_->Cancel();
}

// Stock row 2 exists beforehand with a total of 7 and stock row 1 does not, so one loop covers
// both creating a row and finding one already there.
TEST_F(Sam650PluForms, AnInventoryItemGetsAStockRowOnce)
{
    fill("tEcrPrgSam650Stk", {{{"Number", 2}, {"Code", 22}, {"Total", 7}}});
    grid({plu(1, 11, "A", 1), plu(2, 22, "B", 2)});
    // PLU 1 is posted twice. A count of 2 afterwards shows the second post added no duplicate, and
    // the total of 7 on row 2 shows an existing stock row is not overwritten.
    for (int number : {1, 2, 1}) {
        table_->FindKey({number});
        table_->Edit();
        table_->FieldByName("Inventory Item").SetAsBoolean(true);
        table_->Post();
    }
    db::Table &stock = prg("tEcrPrgSam650Stk").OpenPrgTable();
    stock.Refresh();
    EXPECT_EQ(stock.RecordCount(), 2);
    ASSERT_TRUE(stock.FindKey({1}));
    EXPECT_EQ(stock.FieldByName("Code").AsFloat(), 11);
    ASSERT_TRUE(stock.FindKey({2}));
    EXPECT_EQ(stock.FieldByName("Total").AsFloat(), 7);
    EXPECT_TRUE(dialogs_.messages().empty());
}

// The first case shows that rows 1 and 2 pass and the table is left on row 3. The second lacks
// both Description and Hash and must name the descriptor, which fixes the order of the checks. The
// messages use their own captions, such as Descriptor for the column Description.
TEST_F(Sam650PluForms, VerifyStopsOnTheFirstBlankFieldInItsOrder)
{
    const struct {
        std::vector<Row> rows;
        const char *message;
        int number;
    } cases[] = {
        {{plu(1, 1, "A", 1), plu(2, 2, "B", 1), without(plu(3, 3, "C", 1), "Price 2")}, "Field Price 2 is blank", 3},
        {{without(without(plu(1, 1, "A", 1), "Description"), "Hash")}, "Field Descriptor is blank", 1},
        {{without(plu(1, 1, "A", 1), "Hash")}, "Field Hash is blank", 1},
        {{without(plu(1, 1, "A", 1), "Preset Override In MGR")}, "Field Preset Override In MGR is blank", 1},
        {{without(plu(1, 1, "A", 1), "Link Plu 1")}, "Field Link PLU 1 is blank", 1},
        {{plu(1, 1, "A", 1)}, "PLU Table verified.", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        dialogs_.clear();
        grid(c.rows).btnVerify->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        // Number 0 marks the case that verifies without a blank, where no position is expected.
        if (c.number) {
            EXPECT_EQ(table_->FieldByName("Number").AsInteger(), c.number);
        }
        // The form is freed so that the next case opens a new one over its own rows.
        delete form_.data();
    }
}

// Row 7 holds nothing but its number, so the filled values can only come from the defaults: code 7
// and description PLU 7 are both made from the number, and Group 1 becomes 1.
TEST_F(Sam650PluForms, FillBlanksWithTheRegistersDefaultsPostsOnlyRowsWithBlanks)
{
    grid({plu(1, 11, "KEEP", 1), {{"Number", 7}}});
    // This queues a zero timer that fires in the event loop of the options dialog. Queued after
    // the click, it would come too late, as the click waits for that dialog.
    chooseFillOption(0);
    static_cast<TfrmEcrPrgSam650PluGrd &>(*form_).btnFill->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Fill Blanks routine is complete."});
    table_->FindKey({7});
    EXPECT_EQ(table_->FieldByName("PLU Code").AsFloat(), 7);
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU 7");
    EXPECT_EQ(table_->FieldByName("Group 1").AsInteger(), 1);
    EXPECT_TRUE(table_->FieldByName("Print On Check").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Hash").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    table_->FindKey({1});
    // The row builder sets no DtModified and a post does, so the null here shows that the complete
    // row 1 was not posted.
    EXPECT_TRUE(table_->FieldByName("DtModified").IsNull());
}

// Two dialogs follow one click: first the options, then the user's defaults. Both answers are
// queued beforehand. Hash is already true in the row, which lets the test tell filling a blank
// from overwriting a value.
TEST_F(Sam650PluForms, FillBlanksWithTheUsersDefaults)
{
    grid({{{"Number", 7}, {"Hash", true}}});
    chooseFillOption(1);
    whenModal<TfrmEcrPrgSam650FillPLU>([this](TfrmEcrPrgSam650FillPLU *user) {
        // A refused OK leaves the dialog open, so the same pointer serves for all three tries. The
        // first stops at the price; the second has a good price of 2.5 and stops at a tare of 6;
        // the third passes.
        user->edtPrice[0]->setText("1000000");
        user->btnOK->click();
        user->edtPrice[0]->setText("2.5");
        user->edtAutoTare->setText("6");
        user->btnOK->click();
        EXPECT_EQ(dialogs_.messages(),
                  (std::vector<std::string>{"Price1 can not exceed $999999.99", "Auto Tare can not exceed 5"}));
        user->edtAutoTare->setText("2");
        user->edtDescription->setText("ITEM");
        user->chkLeaveCodeBlank->setChecked(true);
        user->Flags.at("Tax 2")->setChecked(true);
        user->Flags.at("Hash")->setChecked(false);
        user->btnOK->click();
    });
    static_cast<TfrmEcrPrgSam650PluGrd &>(*form_).btnFill->click();
    table_->FindKey({7});
    EXPECT_TRUE(table_->FieldByName("PLU Code").IsNull());
    // The typed text is joined to the row's number with no space between, so ITEM on row 7 gives
    // ITEM7.
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "ITEM7");
    EXPECT_EQ(table_->FieldByName("Price 1").AsFloat(), 2.5);
    EXPECT_EQ(table_->FieldByName("Auto Tare").AsInteger(), 2);
    EXPECT_TRUE(table_->FieldByName("Tax 2").AsBoolean());
    // The dialog had Hash unticked, yet the row keeps its true: only blank fields take the user's
    // defaults.
    EXPECT_TRUE(table_->FieldByName("Hash").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Preset").AsBoolean());
}

// The second row carries a quote mark in its description and a set flag, so the reference texts
// also cover those two.
TEST_F(Sam650PluForms, ListingExportWritesTheThreeLayouts)
{
    grid({plu(1, 4711, "COFFEE", 1.5), with(with(plu(2, 12, "6\" SUB", 1.25), "Negative Item", true), "Group 1", 3)});
    EXPECT_REFERENCE(exported(0, true), "plu_listing_export_0.txt");
    EXPECT_REFERENCE(exported(1, true), "plu_listing_export_1.txt");
    EXPECT_REFERENCE(exported(2, true), "plu_listing_export_2.txt");
    // Without headers the file is one line for each PLU, here two.
    EXPECT_EQ(exported(2, false).size(), 2u);
}

// Codes run from 101 to 140 on rows 1 to 40. Code 105 is found, so the form moves to row 5; 999 is
// not, so a row is appended with number 41. The new description takes the typed code, not the row
// number.
TEST_F(Sam650PluForms, TheDetailFormMovesToOrAppendsTheTypedCode)
{
    std::vector<Row> rows;
    for (int n = 1; n <= 40; ++n)
        rows.push_back(plu(n, 100 + n, "X", 1));
    auto &form = static_cast<TfrmEcrPrgSam650PLU &>(open(kPlu, rows, true));
    EXPECT_EQ(form.lblNumber->text(), "1");
    form.edtCode->setText("105");
    // QLineEdit clears its modified flag in setText, so the flag is set again to make the text
    // look typed before the exit check runs.
    form.edtCode->setModified(true);
    form.edtCodeExit();
    EXPECT_EQ(form.lblNumber->text(), "5");
    form.edtCode->setText("999");
    form.edtCode->setModified(true);
    form.edtCodeExit();
    EXPECT_EQ(form.lblNumber->text(), "41");
    EXPECT_EQ(table_->State(), db::dsInsert);
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU 999");
    form.findChild<QPushButton *>("btnOK")->click();
    ASSERT_TRUE(table_->FindKey({41}));
    EXPECT_EQ(table_->FieldByName("PLU Code").AsFloat(), 999);
}

// Validate returns false when it has to correct a field, and the corrected value is already in the
// table by then. Each case therefore leaves valid data for the next, and the last call passes in
// silence.
TEST_F(Sam650PluForms, TheDetailFormCorrectsPricesGroupsAndTare)
{
    auto &form = static_cast<TfrmEcrPrgSam650PLU &>(open(kPlu, {plu(1, 11, "A", 1)}, true));
    // The correction is not always the nearest bound. A price of 100000 drops to the maximum and
    // Group 1 rises from 0 to 1, but an Auto Tare of 6 goes to 0, not to 5.
    const struct {
        const char *edit, *text, *message, *column;
        double stored;
    } cases[] = {
        {"dbePrice3", "100000", "Max Value for Price is 99,999.99", "Price 3", 99999.99},
        {"dbeGroup1", "0", "Valid Values for Group 1 are 1-99", "Group 1", 1},
        {"dbeGroup2", "-1", "Valid Values for Group 2 are 0-99", "Group 2", 0},
        {"dbeGroup3", "-5", "Valid Values for Group 3 are 0-99", "Group 3", 0},
        {"dbeAutoTare", "6", "Valid Values for Auto Tare are 0-5", "Auto Tare", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        dialogs_.clear();
        TypeText(form.findChild<QLineEdit *>(c.edit), c.text);
        EXPECT_FALSE(form.Validate());
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        EXPECT_DOUBLE_EQ(table_->FieldByName(c.column).AsFloat(), c.stored);
    }
    dialogs_.clear();
    EXPECT_TRUE(form.Validate());
    EXPECT_TRUE(dialogs_.messages().empty());
}

// Freed while any of its edits holds the keyboard focus, the detail form runs
// no exit check over its half-freed controls: no crash, and nothing said,
// though the price and the code hold what their checks would refuse.
TEST_F(Sam650PluForms, TheDetailFormFreedWithTheFocusInAnEditChecksNothing)
{
    std::vector<QString> edits;
    // Only the names are kept, since each round below opens another form and pointers to these
    // edits would not outlast this one.
    for (const QLineEdit *edit : open(kPlu, {plu(1, 11, "A", 1)}, true).findChildren<QLineEdit *>())
        if (!edit->objectName().isEmpty())
            edits.push_back(edit->objectName());
    EXPECT_EQ(edits.size(), 12u) << "the code and the eleven field edits";
    for (const QString &edit : edits) {
        SCOPED_TRACE(edit.toStdString());
        auto &form = static_cast<TfrmEcrPrgSam650PLU &>(open(kPlu, {plu(1, 11, "A", 1)}, true));
        form.findChild<QLineEdit *>("dbePrice1")->setText("100000");
        form.edtCode->setRangeHigh("10");
        form.edtCode->setText("11");
        // Clearing after the bad values are set means that only what the closing itself says is
        // counted.
        dialogs_.clear();
        closeFormWithFocusIn(edit);
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    }
}

// Commas count only as separators of three-digit groups: 1,500 is 1500, while 1,5 and 1,50 are
// refused outright and not read as decimals. Hexadecimal, inf and nan are refused too, though some
// number parsers take them. Blanks around a number are allowed.
TEST_F(Sam650PluForms, TheDetailFormTakesAPriceOnlyAsTheNumberTyped)
{
    auto &form = static_cast<TfrmEcrPrgSam650PLU &>(open(kPlu, {plu(1, 11, "A", 1.25)}, true));
    auto *price = form.findChild<QLineEdit *>("dbePrice1");
    ASSERT_NE(price, nullptr);
    const struct {
        const char *typed;
        std::optional<double> stored;   // none: refused, the price kept
        const char *message;
    } cases[] = {
        {"1,5", std::nullopt, "'1,5' is not a valid floating point value"},
        {"1,50", std::nullopt, "'1,50' is not a valid floating point value"},
        {"12,34,5", std::nullopt, "'12,34,5' is not a valid floating point value"},
        {"0x1A", std::nullopt, "'0x1A' is not a valid floating point value"},
        {"inf", std::nullopt, "'inf' is not a valid floating point value"},
        {"nan", std::nullopt, "'nan' is not a valid floating point value"},
        {"1,500", 1500, nullptr},
        {"1,500.50", 1500.5, nullptr},
        {" 2.50 ", 2.5, nullptr},
        // A grouped number is held to the price limit like any other.
        {"100,000", 99999.99, "Max Value for Price is 99,999.99"},
    };
    for (const auto &c : cases) {
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            SCOPED_TRACE(std::string(c.typed) + (how == Entry::Pasted ? " pasted" : " typed"));
            // Every case starts from 1.25 in an open edit, so a refused entry must read 1.25
            // afterwards. The Cancel at the end drops the edit, which keeps one case's price out
            // of the next.
            table_->Edit();
            table_->FieldByName("Price 1").SetAsFloat(1.25);
            dialogs_.clear();
            enterText(*price, c.typed, how);
            EXPECT_EQ(dialogs_.messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
            EXPECT_DOUBLE_EQ(table_->FieldByName("Price 1").AsFloat(), c.stored.value_or(1.25));
            table_->Cancel();
        }
    }
    // An emptied edit stores null, not a price of zero.
    enterText(*price, "");
    EXPECT_TRUE(table_->FieldByName("Price 1").IsNull());
}

} // namespace
