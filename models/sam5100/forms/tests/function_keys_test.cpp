/*
 * Drives the function key forms through their widgets and checks the eight status columns of the
 * key record. A case fills the table with one key, opens the form of a kind, ticks boxes or types
 * a value, presses OK and reads the columns back. Status1 to Status4 hold one number, high byte
 * first, whose decimal digits are sums of box values; Status5 to Status8 hold the scaled value in
 * the same byte order. Table, form and recorded messages are shared between steps, so the loops
 * delete each form before the next fill. The last test goes through the key list and its modal
 * detail forms.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>

#include "models/sam5100/forms/function_keys.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr const char *kFunctionKeys = "tEcrPrgSam5100FunctionKeys";

using Statuses = std::array<int, 8>;

// Widgets are found by object name, and control gives null for one the kind does not have. The
// tests use that to check absence, so edit1 and setEdit1 need a kind with a value edit.
class Sam5100FunctionKeyForms : public Sam5100Forms {
protected:
    // A key record whose status columns hold S.
    static Row key(int Number, const Statuses &S)
    {
        Row row{{"Number", Number}, {"Descriptor", "KEY"}};
        static const char *const names[] = {"Status1", "Status2", "Status3", "Status4",
                                            "Status5", "Status6", "Status7", "Status8"};
        // The columns follow the array order: S[0] goes to Status1, the high byte of the flag
        // number, and S[7] to Status8, the low byte of the value.
        for (int i = 0; i < 8; ++i)
            row.emplace_back(names[i], S[static_cast<std::size_t>(i)]);
        return row;
    }
    // The detail form of kind Type (1 to 18) on a table holding one key with S.
    TFrmEcrPrgSam5100FuncKeysType &openKind(int Type, const Statuses &S = {})
    {
        // The record is in place before the form is made and bound. Unlike open, nothing here
        // closes an earlier form, so a test that opens several deletes the old one first.
        fill(kFunctionKeys, {key(1, S)});
        // Type counts from 1 and the list of kinds from 0, so type 17 takes entry 16.
        return static_cast<TFrmEcrPrgSam5100FuncKeysType &>(
            bind(new TFrmEcrPrgSam5100FuncKeysType(nullptr, Sam5100FuncKeyForms()[static_cast<std::size_t>(Type - 1)])));
    }
    // Reads the table's current record, which after openKind is the one key there is.
    Statuses stored() const
    {
        Statuses s{};
        for (int i = 0; i < 8; ++i)
            s[static_cast<std::size_t>(i)] = table_->FieldByName("Status" + std::to_string(i + 1)).AsInteger();
        return s;
    }
    QCheckBox *check(const char *Name) const { return control<QCheckBox>(Name); }
    std::string edit1() const { return control<QLineEdit>("Edit1")->text().toStdString(); }
    void setEdit1(const char *Text) const { control<QLineEdit>("Edit1")->setText(Text); }
    void ok() const { form_->findChild<QPushButton *>("btnOK")->click(); }
};

TEST_F(Sam5100FunctionKeyForms, BoxesAndValueAreStoredAsTheFlagAndValueNumbers)
{
    // In the Cash case 150.00 times 100 is 15000, or 58 * 256 + 152, and the two boxes give the
    // digits 1 and 2 of 12. A digit adds up ticked boxes worth 1, 2 and 4, so the sixteen boxes of
    // % 1 make five 7s and a 1: 777771 is 0x0BDE2B. Charge 1 has two boxes for its first digit, so
    // CheckBox2 gives 2000 and CheckBox11 gives 4; 2004 is 0x07D4. Conv appends the count of
    // decimals as a last digit: 1.25 becomes 12500 and 4, so 125004, or 0x01E84C.
    const struct {
        const char *what;
        int type;
        std::vector<const char *> checks;
        const char *value;  // nullptr: no value edit
        Statuses expected;
    } cases[] = {
        {"Cash: Exempt Tax 4, Disable Undertendering, HALO 150.00", 1, {"CheckBox4", "CheckBox8"}, "150.00",
         {0, 0, 0, 12, 0, 0, 58, 152}},
        {"Tray subttl: Validation is Required", 7, {"chkValidation"}, nullptr, {0, 0, 0, 2, 0, 0, 0, 0}},
        {"% 1: rate 12.5 times 1000", 5, {}, "12.5", {0, 0, 0, 0, 0, 0, 48, 212}},
        {"% 1: every box of six digits", 5,
         {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox8",
          "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox15", "CheckBox16"},
         "0", {0, 0x0B, 0xDE, 0x2B, 0, 0, 0, 0}},  // 777771
        {"Charge 1: a two-box first digit", 3, {"CheckBox2", "CheckBox11"}, "0.01", {0, 0, 0x07, 0xD4, 0, 0, 0, 1}},
        {"No sale: digit count 8 times 100", 10, {"chkMustMatch", "chkValid"}, "8.00", {0, 0, 0, 104, 0, 0, 3, 32}},
        {"Conv 1: 1.25 is 12500 and four decimals", 17, {}, "1.25", {0, 0, 0, 0, 0, 0x01, 0xE8, 0x4C}},
        {"Conv 1: .00001 is 10000 and nine decimals", 17, {}, ".00001", {0, 0, 0, 0, 0, 0x01, 0x86, 0xA9}},
        {"Conv 1: 123456 keeps its six digits", 17, {}, "123456", {0, 0, 0, 0, 0, 0x12, 0xD6, 0x80}},
        {"Conv 1: rate 0 is 0", 17, {}, "0", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openKind(c.type);
        for (const char *name : c.checks) {
            ASSERT_NE(check(name), nullptr) << name;
            check(name)->setChecked(true);
        }
        // The value edit must exist exactly when the case gives a value. Without this check
        // setEdit1 would go through a null pointer.
        ASSERT_EQ(control<QLineEdit>("Edit1") != nullptr, c.value != nullptr);
        if (c.value)
            setEdit1(c.value);
        ok();
        EXPECT_TRUE(dialogs_.messages().empty());
        EXPECT_EQ(stored(), c.expected);
        // Frees the form before the next openKind refills the table, so its handlers do not see
        // the fill.
        delete form_.data();
    }
}

// A value with a digit beyond what the key keeps (hundredths, a rate's
// thousandths), or written with an exponent, is refused naming the entry,
// and the key keeps its value.
TEST_F(Sam5100FunctionKeyForms, AValueTheKeyWouldNotKeepAsTypedIsRefused)
{
    // 150.005 times 100 is 15000.5 and 1.2345 times 1000 is 1234.5, neither a whole number that
    // could be stored. 1e2 would be a plain 100 to many parsers, but the form takes no exponent.
    const struct {
        int type;
        const char *value, *message;
    } cases[] = {
        {1, "150.005", "HALO can have at most 2 decimals"},
        {10, "8.009", "Number of Digits (0-8) can have at most 2 decimals"},
        {5, "1.2345", "Rate or Amount can have at most 3 decimals"},
        {1, "1e2", "'1e2' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        openKind(c.type);
        // Read from the table rather than assumed, so the check below is that OK changed nothing.
        const Statuses before = stored();
        // Cleared so that the list compared below holds this case's message alone.
        dialogs_.clear();
        setEdit1(c.value);
        ok();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(stored(), before);
        delete form_.data();
    }
}

TEST_F(Sam5100FunctionKeyForms, StoredNumbersShowAsBoxesAndValue)
{
    // Statuses left out of a list are zero. F = 2 fills just the units digit, so the boxes of the
    // digit before it stay clear. For % 1, 0x30 * 256 + 0x39 is 12345, shown over 1000 as 12.345,
    // and 12500 keeps its trailing zeros as 12.500. Conv splits off the last digit as the count of
    // decimals: 100008 is 10000 with eight decimals, shown as 0.0001, and 125004 is 12500 with
    // four, shown as 1.25 without padding.
    const struct {
        const char *what;
        int type;
        Statuses statuses;
        std::vector<const char *> checked, unchecked;
        std::string value;
    } cases[] = {
        {"Tray subttl: F = 2 reads as 02", 7, {0, 0, 0, 2}, {"chkValidation"}, {"CheckBox1", "chkBeforeTend", "chkConsec"}, ""},
        {"Cash: F = 12, V = 15000", 1, {0, 0, 0, 12, 0, 0, 58, 152}, {"CheckBox4", "CheckBox8"},
         {"CheckBox1", "CheckBox5", "CheckBox7", "CheckBox9"}, "150.00"},
        {"% 1: V = 12345 shows the thousandths it keeps", 5, {0, 0, 0, 0, 0, 0, 0x30, 0x39}, {}, {"CheckBox1"},
         "12.345"},
        {"% 1: V = 12500", 5, {0, 0, 0, 0, 0, 0, 48, 212}, {}, {}, "12.500"},
        {"Conv 1: V = 100008", 17, {0, 0, 0, 0, 0, 0x01, 0x86, 0xA8}, {}, {}, "0.0001"},
        {"Conv 1: V = 125004", 17, {0, 0, 0, 0, 0, 0x01, 0xE8, 0x4C}, {}, {}, "1.25"},
        {"Conv 1: V = 0", 17, {}, {}, {}, "0"},
        {"P/bal: both boxes", 13, {0, 0, 0, 3}, {"chkAnyTime", "chkRequired"}, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openKind(c.type, c.statuses);
        for (const char *name : c.checked)
            EXPECT_TRUE(check(name)->isChecked()) << name;
        for (const char *name : c.unchecked)
            EXPECT_FALSE(check(name)->isChecked()) << name;
        // Kinds without a value edit give no expected value, and edit1 would go through a null
        // pointer for them.
        if (!c.value.empty()) {
            EXPECT_EQ(edit1(), c.value);
        }
        delete form_.data();
    }
}

TEST_F(Sam5100FunctionKeyForms, EveryStatusByteOpensAndDigitsTheFormCannotShowAreKept)
{
    // A stored digit need not be a sum of boxes. 0x0329 is 809: 8 and 9 exceed the 7 that boxes
    // worth 1, 2 and 4 can reach, so just the middle digit may change, giving 819, or 0x0333. For
    // kind 14 the stored 6 has a part that no box shows, and CheckBox1 adds 1 to make 7. Conv
    // edits the value alone, so its first four bytes must come back as they were.
    const struct {
        const char *what;
        int type;
        Statuses statuses;
        const char *toggle;  // a box clicked before OK, or none
        Statuses expected;
    } cases[] = {
        {"Status1 200, Status5 255 round-trip unchanged", 1, {200, 1, 2, 3, 255, 4, 5, 6}, nullptr,
         {200, 1, 2, 3, 255, 4, 5, 6}},
        {"digits 8 and 9 stay, digit 2 takes its box", 1, {0, 0, 0x03, 0x29}, "CheckBox4", {0, 0, 0x03, 0x33}},  // 809 -> 819
        {"a bit no box shows stays", 14, {0, 0, 0, 6}, "CheckBox1", {0, 0, 0, 7}},
        {"Conv leaves the flag number alone", 17, {1, 2, 3, 4, 0, 0, 0, 0}, nullptr, {1, 2, 3, 4, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openKind(c.type, c.statuses);
        // A click toggles, so these cases rely on the box starting clear; a ticked one would lose
        // its digit value instead.
        if (c.toggle)
            check(c.toggle)->click();
        ok();
        EXPECT_TRUE(dialogs_.messages().empty());
        EXPECT_EQ(stored(), c.expected);
        delete form_.data();
    }
}

TEST_F(Sam5100FunctionKeyForms, AValueOutOfRangeOrNoNumberWritesNothing)
{
    // The ceiling is the largest four-byte number, 4294967295, over the scale: 42949672.95 in
    // hundredths and 4294967.295 in thousandths. 42949673 scales to 4294967300, five too many.
    // -0.01 scales to -1, so the sign has to be caught even one step below zero.
    const struct {
        int type;
        const char *value;
        std::string message;
    } cases[] = {
        // An amount or rate beyond the four bytes it is written in, named in
        // the key's terms (the edit's length holds a rate to less).
        {1, "-1", "HALO must be between 0.00 and 42949672.95"},
        {1, "-0.01", "HALO must be between 0.00 and 42949672.95"},
        {1, "42949673", "HALO must be between 0.00 and 42949672.95"},   // 4294967300 after scaling
        {5, "-0.5", "Rate or Amount must be between 0.000 and 4294967.295"},
        {5, "-0.001", "Rate or Amount must be between 0.000 and 4294967.295"},
        {17, "-2", "Value out of range"},
        {1, "abc", "'abc' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        dialogs_.clear();
        // Flag 1 and value 7 are both nonzero, so a reset to zero would show up as well as a wrong
        // new value.
        TFrmEcrPrgMnt &form = openKind(c.type, {0, 0, 0, 1, 0, 0, 0, 7});
        // The ticked box extends the check to the flag number: if flags were written before the
        // value was refused, Status4 would no longer be 1.
        if (auto *box = form.findChild<QCheckBox *>("CheckBox2"))
            box->setChecked(true);
        setEdit1(c.value);
        ok();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        // No modal result is set, so the refused OK does not end the form.
        EXPECT_EQ(form.ModalResult(), plat::mrNone);
        EXPECT_EQ(stored(), (Statuses{0, 0, 0, 1, 0, 0, 0, 7}));
        delete form_.data();
    }
    // The accepted side of the limits. 42949672.9 times 100 is 4294967290, or 0xFFFFFFFA, which
    // gives the bytes 255, 255, 255, 250 and would not fit a signed 32-bit integer.
    const struct {
        int type;
        const char *value;
        Statuses stored;
    } bounds[] = {
        {1, "42949672.9", {0, 0, 0, 0, 255, 255, 255, 250}},
        {1, "0", {0, 0, 0, 0, 0, 0, 0, 0}},
        {5, "0", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &b : bounds) {
        SCOPED_TRACE(b.value);
        dialogs_.clear();
        // The key starts with the value 7, so a stored zero proves that 0 was written and not
        // skipped.
        openKind(b.type, {0, 0, 0, 0, 0, 0, 0, 7});
        setEdit1(b.value);
        ok();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_EQ(stored(), b.stored);
        delete form_.data();
    }
}

TEST_F(Sam5100FunctionKeyForms, DescriptorOnlyAndNotProgrammableKinds)
{
    // Nines in all eight columns make a stray write visible, as this kind may change the
    // descriptor alone.
    openKind(2, {9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_NE(control<QLineEdit>("DBEdit1"), nullptr);
    EXPECT_EQ(control<QLineEdit>("Edit1"), nullptr);
    EXPECT_TRUE(form_->findChildren<QCheckBox *>().isEmpty());
    // Selecting first makes the typed text replace KEY rather than join it.
    control<QLineEdit>("DBEdit1")->selectAll();
    QTest::keyClicks(control<QLineEdit>("DBEdit1"), "SUBTOTAL");
    ok();
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "SUBTOTAL");
    EXPECT_EQ(stored(), (Statuses{9, 9, 9, 9, 9, 9, 9, 9}));
    delete form_.data();

    openKind(18);
    EXPECT_EQ(control<QLabel>("lblMessage")->text(), "Not a Programmable Function Key");
    EXPECT_EQ(control<QLineEdit>("DBEdit1"), nullptr);
    // These two buttons still exist for kind 18, so they are checked as hidden and not as null.
    for (const char *hidden : {"btnExport", "btnImport"})
        EXPECT_TRUE(control<QPushButton>(hidden)->isHidden()) << hidden;
}

TEST_F(Sam5100FunctionKeyForms, TheListOpensEachKeysKindOnItsRecord)
{
    std::vector<Row> rows;
    for (int number = 1; number <= 58; ++number)
        rows.push_back(key(number, {}));
    fill(kFunctionKeys, rows);
    auto *list = new TfrmEcrPrgSam5100FuncKeys;
    bind(list, &prg(kFunctionKeys));
    EXPECT_EQ(list->Caption(), "Function Keys");
    EXPECT_TRUE(list->btnOK->isHidden());
    EXPECT_FALSE(list->btnOK->isEnabled());
    // One line fewer than the 58 records, and a row is not a key number: Cash is row 6 here but
    // opens key 2 below.
    ASSERT_EQ(list->lstKeys->count(), 57);
    const std::pair<int, const char *> lines[] = {{0, "% 1"}, {6, "Cash"}, {14, "Clerk"}, {35, "P/bal"},
                                                  {36, "P/O"}, {37, "PLU"}, {56, "X time"}};
    for (const auto &[row, text] : lines)
        EXPECT_EQ(list->lstKeys->item(row)->text(), text);

    // Nothing selected: nothing opens.
    list->btnMaintain->click();
    // Still on the first record, so the click without a selection did not move the table.
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 1);

    const struct {
        const char *line;
        int number;
        const char *form;
    } picks[] = {
        {"Cash", 2, "frmEcrPrgSam5100FuncKeysType1"},
        {"Tray subttl", 31, "FrmEcrPrgSam5100FuncKeysType7"},
        {"Conv 2", 53, "FrmEcrPrgSam5100FuncKeysType17"},
        {"Level 3", 22, "FrmEcrPrgSam5100FuncKeysType18"},
    };
    for (const auto &p : picks) {
        SCOPED_TRACE(p.line);
        list->lstKeys->setCurrentItem(list->lstKeys->findItems(p.line, Qt::MatchExactly).front());
        std::string seen, caption;
        int number = 0;
        // Queued before the click, because btnMaintain runs the detail form modally and returns
        // once it has closed; the timer fires inside that loop. The ASSERT leaves just the lambda,
        // and seen, still empty, then fails the comparison below.
        QTimer::singleShot(0, [&] {
            auto *detail = qobject_cast<TFrmEcrPrgMnt *>(QApplication::activeModalWidget());
            ASSERT_NE(detail, nullptr);
            seen = detail->objectName().toStdString();
            caption = detail->Caption();
            // Read while the form is open, from the table the form itself uses, to show which
            // record the pick led to.
            number = detail->tblToUse->FieldByName("Number").AsInteger();
            // Ends the modal loop, which lets the click on btnMaintain return.
            detail->findChild<QPushButton *>("btnCancel")->click();
        });
        list->btnMaintain->click();
        EXPECT_EQ(seen, p.form);
        EXPECT_EQ(caption, p.line);
        EXPECT_EQ(number, p.number);
    }
}

} // namespace
