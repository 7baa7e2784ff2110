/*
 * Checks the forms that edit one function key, whose options are packed as bits into the Status
 * fields. The fixture class keeps its own key table: pattern() replaces its content with one row
 * and opens a form on it, the test changes boxes or edits, ok() stores, and the row is read again
 * after First(). Tables of cases cover the form class for a pattern number, the bit behind a box,
 * the bounds of prices and numbers, and the conversion rate's decimals. The "Is Amount" test uses
 * a function-key program's table in place of keys_.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/table_def.h"
#include "framework/table_scan.h"
#include "models/sam650/forms/key_patterns.h"
#include "models/sam650/forms/pattern_form.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"

namespace {

// A key row of the function-key table: the fields a pattern form edits.
class Sam650PatternForms : public Sam650Forms {
protected:
    // Sets up the table in the order it needs: folder, name and column definitions first, then
    // CreateTable, then Open. The Status columns are Smallint, so a full byte of 255 fits without
    // turning negative.
    Sam650PatternForms()
    {
        plat::ForceDirectories("C:\\Keys", 0700);
        keys_.SetDatabaseName("C:\\Keys");
        keys_.SetTableName("Keys.db");
        SetTableDefs(keys_, TTableDefBuilder()
                                .Columns({{"Number", db::ftInteger},
                                          {"Description", db::ftString, 12},
                                          {"Price", db::ftFloat},
                                          {"Status1", db::ftSmallint},
                                          {"Status2", db::ftSmallint},
                                          {"Status3", db::ftSmallint},
                                          {"Status4", db::ftSmallint},
                                          {"Status5", db::ftSmallint}})
                                .Primary("Number")
                                .Def());
        keys_.CreateTable();
        keys_.Open();
    }
    // The form goes first, as it works on keys_. The data source is then detached, because keys_
    // is a member of this class and is destroyed before the members of the base class, which would
    // leave source_ pointing at a table that is gone.
    ~Sam650PatternForms() override
    {
        delete form_.data();
        source_.setDataSet(nullptr);
        keys_.Close();
    }
    // Opens the pattern form of the class on a key row holding Row.
    TfrmEcrPrgSam650FuncKeysPat &pattern(const char *FormClass, const Row &R, const char *Title = "Key")
    {
        // The form of an earlier call is deleted here, so a reference that call returned must not
        // be used any more. CheckBrowseMode then settles an edit still pending before the rows are
        // removed.
        delete form_.data();
        keys_.CheckBrowseMode();
        while (!keys_.IsEmpty()) {
            keys_.First();
            keys_.Delete();
        }
        keys_.Append();
        keys_.FieldByName("Number").SetAsInteger(1);
        // Columns that R does not name are never set, so they stay null; several tests rely on
        // that for the Status fields.
        for (const auto &[column, value] : R)
            keys_.FieldByName(column).SetValue(value);
        keys_.Post();
        return openPattern(FormClass, keys_, prg("tEcrPrgSam650Clrk"), Title);
    }
    // OK ends the edit on the row; callers go back to the first row before reading it.
    void ok() { form_->findChild<QPushButton *>("btnOK")->click(); }
    std::int32_t status(const char *Field) { return keys_.FieldByName(Field).AsInteger(); }
    double price() { return keys_.FieldByName("Price").AsFloat(); }

    db::Table keys_;
};

// Pattern numbers run from 1 to 28, for older firmware and newer alike; 0 and 29 give a null
// pointer. A form class named in the pattern list but not known to FindPrgFormClass would fail
// here by name.
TEST_F(Sam650PatternForms, EveryPatternHasItsFormClass)
{
    for (int p = 1; p <= 28; ++p) {
        for (bool older : {true, false}) {
            const TKeyPattern *k = Sam650KeyPattern(p, older);
            ASSERT_NE(k, nullptr) << p;
            EXPECT_EQ(k->Pattern, p);
            EXPECT_NE(FindPrgFormClass(k->FormClass), nullptr) << k->FormClass;
        }
    }
    // The flag chooses between two forms for some patterns: 7 gives Pat7 when older and Pat733
    // otherwise. Pattern 1 keeps its plain form even when the flag is false.
    EXPECT_STREQ(Sam650KeyPattern(7, false)->FormClass, "TfrmEcrPrgSam650FuncKeysPat733");
    EXPECT_STREQ(Sam650KeyPattern(7, true)->FormClass, "TfrmEcrPrgSam650FuncKeysPat7");
    EXPECT_STREQ(Sam650KeyPattern(15, false)->FormClass, "TfrmEcrPrgSam650FuncKeysPat1533");
    EXPECT_STREQ(Sam650KeyPattern(17, false)->FormClass, "TfrmEcrPrgSam650FuncKeysPat1733");
    EXPECT_STREQ(Sam650KeyPattern(1, false)->FormClass, "TfrmEcrPrgSam650FuncKeysPat1");
    EXPECT_EQ(Sam650KeyPattern(0, false), nullptr);
    EXPECT_EQ(Sam650KeyPattern(29, true), nullptr);
}

// Each box sets its own bit of its status byte and leaves the others; a null byte counts as 0.
TEST_F(Sam650PatternForms, BoxesSetTheirStatusBits)
{
    // The number in a box's name does not tell its byte or bit on its own: chk9 is bit 0 of
    // Status2 on Pat1 but bit 0 of Status3 on Pat23, and chk3 of Pat12 is bit 2 of Status2.
    const struct {
        const char *form, *box, *field;
        int bit;
        const char *caption;
    } cases[] = {
        {"TfrmEcrPrgSam650FuncKeysPat1", "chk9", "Status2", 0, "Compulsory Validation"},
        {"TfrmEcrPrgSam650FuncKeysPat1", "chk8", "Status1", 7, "Exempt Tax 4"},
        {"TfrmEcrPrgSam650FuncKeysPat3", "chk16", "Status2", 7, "Validation Is Compulsory"},
        {"TfrmEcrPrgSam650FuncKeysPat12", "chk3", "Status2", 2, "Skip Prn Of Consec # On Check"},
        {"TfrmEcrPrgSam650FuncKeysPat20", "chk1", "Status1", 0, "Percent (Not Amt)"},
        {"TfrmEcrPrgSam650FuncKeysPat23", "chk9", "Status3", 0, "Scan Check#"},
        {"TfrmEcrPrgSam650FuncKeysPat28", "chk2", "Status2", 1, "Allow Multiple Valid"},
        {"TfrmEcrPrgSam650FuncKeysPat733", "chk8", "Status1", 7, "Print on Guest Check"},
        {"TfrmEcrPrgSam650FuncKeysPat1733", "chk5", "Status1", 4, "Send Desc to KP"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        // First pass: the tested byte starts null, so ticking the box must give exactly its bit, 1
        // for bit 0 or 128 for bit 7. The 77 in Status4 shows that another byte is not touched.
        pattern(c.form, {{"Status4", 77}});
        auto *box = control<QCheckBox>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), c.caption);
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        ok();
        keys_.First();
        EXPECT_EQ(status(c.field), 1 << c.bit);
        EXPECT_EQ(status("Status4"), 77);

        // Second pass: with all eight bits set, clearing the box must take away its own bit only;
        // for bit 7, 255 becomes 127.
        pattern(c.form, {{c.field, 255}});
        EXPECT_TRUE(control<QCheckBox>(c.box)->isChecked());
        control<QCheckBox>(c.box)->setChecked(false);
        ok();
        keys_.First();
        EXPECT_EQ(status(c.field), 255 - (1 << c.bit));
    }
}

// The checks of prices and number edits: value typed, message, value kept.
TEST_F(Sam650PatternForms, PricesAndNumbersAreHeldInTheirBounds)
{
    // A null message means the value is accepted as typed. Status1 = 1 puts Pat3 under the amount
    // rule, so 1000 becomes 999.99; without it the percent rule turns 150 into 99.999. Zero passes
    // although 0.0001 is raised to 0.001. A value outside 0-2 falls back to 0, not to the nearest
    // bound.
    const struct {
        const char *form;
        Row row;
        const char *edit, *typed, *message, *field;
        double stored;
    } cases[] = {
        {"TfrmEcrPrgSam650FuncKeysPat1", {}, "DBEdit2", "100000", "Max Amount is 99999.99", "Price", 99999.99},
        {"TfrmEcrPrgSam650FuncKeysPat1", {}, "DBEdit2", "-1", "Min Amount is 0", "Price", 0},
        {"TfrmEcrPrgSam650FuncKeysPat3", {{"Status1", 1}}, "DBEdit2", "0.005", "Min Amount is 0.01", "Price", 0.01},
        {"TfrmEcrPrgSam650FuncKeysPat3", {{"Status1", 1}}, "DBEdit2", "1000", "Max Amount is 999.99", "Price", 999.99},
        {"TfrmEcrPrgSam650FuncKeysPat3", {}, "DBEdit2", "150", "Max Percent is 99.999", "Price", 99.999},
        {"TfrmEcrPrgSam650FuncKeysPat3", {}, "DBEdit2", "0.0001", "Min Amount is 0.001", "Price", 0.001},
        {"TfrmEcrPrgSam650FuncKeysPat3", {}, "DBEdit2", "0", nullptr, "Price", 0},
        {"TfrmEcrPrgSam650FuncKeysPat12", {}, "DBEdit3", "3", "Valid Values are 0-2", "Status1", 0},
        {"TfrmEcrPrgSam650FuncKeysPat21", {}, "DBEdit3", "5", "Valid Values are 0-2", "Status2", 0},
        {"TfrmEcrPrgSam650FuncKeysPat28", {}, "DBEdit3", "2", nullptr, "Status1", 2},
        {"TfrmEcrPrgSam650FuncKeysPat16", {}, "DBEdit3", "9", "Max Value is 7", "Status1", 7},
        {"TfrmEcrPrgSam650FuncKeysPat733", {}, "DBEdit3", "9", "Max Value is 8", "Status2", 8},
        {"TfrmEcrPrgSam650FuncKeysPat7", {}, "DBEdit3", "9", nullptr, "Status2", 9},
        {"TfrmEcrPrgSam650FuncKeysPat1733", {}, "DBEdit3", "15", "Max Value is 14", "Status2", 14},
        {"TfrmEcrPrgSam650FuncKeysPat1733", {}, "DBEdit4", "9", nullptr, "Status3", 9},
        {"TfrmEcrPrgSam650FuncKeysPat1533", {}, "DBEdit2", "100000", "Max Amount is 99999.99", "Price", 99999.99},
        {"TfrmEcrPrgSam650FuncKeysPat15", {}, "DBEdit2", "100000", nullptr, "Price", 100000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.typed);
        TfrmEcrPrgSam650FuncKeysPat &f = pattern(c.form, c.row);
        dialogs_.clear();
        auto *edit = control<ui::DBEdit>(c.edit);
        ASSERT_NE(edit, nullptr);
        edit->setText(c.typed);
        // setText alone does not emit textEdited; sending it makes the change count as the
        // clerk's.
        emit edit->textEdited(c.typed);
        // Validate is called on its own first, so that the message compared comes from this call;
        // ok() then stores the value it left.
        f.Validate();
        EXPECT_EQ(dialogs_.messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        ok();
        keys_.First();
        // AsFloat reads the integer Status fields as well as the price, so one comparison serves
        // all cases.
        EXPECT_DOUBLE_EQ(keys_.FieldByName(c.field).AsFloat(), c.stored);
    }
}

// "Is Amount" gives a "%" key's price another rule: a rate in thousandths
// turns into an amount in cents, and back. OK writing the box holds the
// price, left as shown, to the rule and the limits it then has: a rate of
// 1.005 ticked as an amount is refused with one box and nothing is stored;
// so is an amount of 500.00 unticked as a rate (the form's own limit). A
// price that keeps its rule is stored with the box, and a box that changes
// no rule checks nothing.
TEST_F(Sam650PatternForms, OkHoldsTheRateLeftAsShownToTheRuleIsAmountGivesIt)
{
    // 1.005 has three decimals and fits a rate but not an amount, while 1.25 fits both. 500 is a
    // valid amount but above the highest rate, and 99.5 is below it. The last case leaves the box
    // as it was, so 1.005 passes unchecked.
    const struct {
        int key;
        double price;
        int status;       // Status1 as stored
        bool tick;        // "Is Amount" (chk1) as the clerk leaves it
        const char *box;  // nil: stored
    } cases[] = {
        {2, 1.005, 0, true, "Price can have at most 2 decimals"},
        {2, 500, 1, false, "Max Percent is 99.999"},
        {2, 1.25, 0, true, nullptr},
        {6, 99.5, 1, false, nullptr},
        {2, 1.005, 0, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.price) + (c.tick ? " ticked" : " cleared"));
        tEcrPrg &keys = prg("tEcrPrgSam650Fnct33");
        // The key's number matters in these cases, so the row goes into the program's own table
        // with that number; pattern() would always use 1.
        db::Table &t = fill("tEcrPrgSam650Fnct33", {{{"Number", c.key}, {"Price", c.price}, {"Status1", c.status}}});
        TfrmEcrPrgSam650FuncKeysPat &f = openPattern("TfrmEcrPrgSam650FuncKeysPat3", t, keys, "%1");
        // The form must be shown and its window active, or hasFocus could not become true for the
        // price edit.
        f.show();
        QApplication::setActiveWindow(&f);
        dialogs_.clear();
        auto *isAmount = control<QCheckBox>("chk1");
        ASSERT_EQ(isAmount->text(), "Is Amount");
        // click() acts as the clerk does and emits clicked, which setChecked would not; it is used
        // only if the box does not already stand as wanted.
        if (isAmount->isChecked() != c.tick)
            isAmount->click();
        ok();
        if (c.box) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.box});
            EXPECT_TRUE(form_ && f.isVisible()) << "the form stays open";
            EXPECT_TRUE(f.DBEdit2->hasFocus());
            // The refused form is still open, so it is cancelled before the stored row is looked
            // at.
            form_->findChild<QPushButton *>("btnCancel")->click();
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
        }
        db::Table &stored = table("tEcrPrgSam650Fnct33");
        ASSERT_TRUE(stored.FindKey({c.key}));
        EXPECT_DOUBLE_EQ(stored.FieldByName("Price").AsFloat(), c.price);
        // Only bit 0 of Status1 is compared. After a refusal it must be the old one: for the price
        // of 500 it stays 1 although the box was cleared.
        EXPECT_EQ(stored.FieldByName("Status1").AsInteger() & 1, c.box ? c.status : int(c.tick));
        stored.Close();
    }
}

// The price edit is hidden on this form, and OK must still leave the stored 3.5 alone. The caption
// of chk1 follows the title: "Level 2" gives "Send Description to KP", "Subtotal" gives "Key
// Disable". The second pattern() call deletes the form behind f, so the later checks go through
// control and form_.
TEST_F(Sam650PatternForms, HiddenPricesAndTheLevelCaption)
{
    TfrmEcrPrgSam650FuncKeysPat &f = pattern("TfrmEcrPrgSam650FuncKeysPat26", {{"Price", 3.5}}, "Level 2");
    EXPECT_FALSE(f.DBEdit2->isVisibleTo(&f));
    EXPECT_EQ(control<QCheckBox>("chk1")->text(), "Send Description to KP");
    ok();
    keys_.First();
    EXPECT_DOUBLE_EQ(price(), 3.5);
    pattern("TfrmEcrPrgSam650FuncKeysPat26", {}, "Subtotal");
    EXPECT_EQ(control<QCheckBox>("chk1")->text(), "Key Disable");
    EXPECT_FALSE(control<QPushButton>("btnExport")->isVisibleTo(form_));
}

TEST_F(Sam650PatternForms, TheLanTranChoiceIsOnlyForFirmware34)
{
    // Status3 holds 2 while the choice and chk12 are hidden; OK must not overwrite it from
    // controls the clerk cannot see.
    TfrmEcrPrgSam650FuncKeysPat &f = pattern("TfrmEcrPrgSam650FuncKeysPat1533", {{"Status3", 2}});
    EXPECT_FALSE(f.cbxSelect->isVisibleTo(&f));
    EXPECT_FALSE(control<QCheckBox>("chk12")->isVisibleTo(&f));
    ok();
    keys_.First();
    EXPECT_EQ(status("Status3"), 2);
}

TEST_F(Sam650PatternForms, TheConversionRateHasStatus1Decimals)
{
    // The price is kept with two decimals, so 12.34 stands for the digits 1234, and Status1 says
    // where the point goes: 3 decimals show 1.234, 0 show 1234 and 5 show 0.01234.
    const struct {
        int decimals;
        const char *shown;
    } cases[] = {{2, "12.34"}, {3, "1.234"}, {0, "1234"}, {5, "0.01234"}};
    for (const auto &c : cases) {
        TfrmEcrPrgSam650FuncKeysPat &f =
            pattern("TfrmEcrPrgSam650FuncKeysPat16", {{"Price", 12.34}, {"Status1", c.decimals}});
        EXPECT_EQ(f.edtRate->text(), c.shown) << c.decimals;
    }
    TfrmEcrPrgSam650FuncKeysPat &f = pattern("TfrmEcrPrgSam650FuncKeysPat16", {{"Price", 12.34}, {"Status1", 3}});
    // The way back: 1.5 with three decimals is the digits 1500, stored with two decimals as 15.
    f.edtRate->setText("1.5");
    ok();
    keys_.First();
    EXPECT_DOUBLE_EQ(price(), 15);
}

// A rate with more decimals than Status1 gives, or with an exponent, is
// refused, not rounded: the key keeps its price and the form stays open.
TEST_F(Sam650PatternForms, AConversionRateBeyondItsDecimalsIsRefused)
{
    // With Status1 at 3, 1.2345 has one decimal too many. "1e2" would be a whole 100, but the
    // exponent is refused as text, with the message for an invalid number and not the one about
    // decimals.
    for (const auto &[typed, message] : {std::pair{"1.2345", "Rate can have at most 3 decimals"},
                                         std::pair{"1e2", "'1e2' is not a valid floating point value"}}) {
        SCOPED_TRACE(typed);
        TfrmEcrPrgSam650FuncKeysPat &f = pattern("TfrmEcrPrgSam650FuncKeysPat16", {{"Price", 12.34}, {"Status1", 3}});
        dialogs_.clear();
        f.edtRate->setText(typed);
        ok();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{message});
        EXPECT_TRUE(form_);
        keys_.First();
        EXPECT_DOUBLE_EQ(price(), 12.34);
    }
}

} // namespace
