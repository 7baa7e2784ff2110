// The SAM6500 function-key list forms and the per-key option forms, driven
// headless through their named controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "keyboard/function_key.h"
#include "models/sam6500/forms/function_key_list.h"
#include "models/sam6500/forms/key_option_form.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "models/sam6500/programs/function_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Tests run one path: key() stores a known row and opens that key's form, the test works the
// controls by name and clicks btnOK, then the helpers below read the bytes back from table_. They
// read the row the table stands on, so a test that moves the table must come back to the key
// first.
class Sam6500KeyForms : public Sam6500Editing {
protected:
    // The key's row holding the three pattern bytes (empty for -1) and HALO,
    // with its option form open as the dispatch would open it.
    TFrmEcrPrgMnt &key(int Number, int P1, int P2 = 0, int P3 = 0, double Halo = 0)
    {
        // The model decides which of the two tables and form variants is used, so a test that
        // wants another firmware has to call useModel before key().
        const bool VII = model_->FindPrg("tEcrPrgSamFnctKysVII") != nullptr;
        db::Table &t = table(VII ? "tEcrPrgSamFnctKysVII" : "tEcrPrgSamFnctKys");
        t.FindKey({Number});
        t.Edit();
        const int patterns[] = {P1, P2, P3};
        for (int i = 0; i < 3; ++i) {
            db::Field &f = t.FieldByName("Pattern" + std::to_string(i + 1));
            if (patterns[i] < 0)
                f.Clear();
            else
                f.SetAsInteger(patterns[i]);
        }
        // A marker in the fourth byte, which key() takes no argument for. Tests look for 0xEE
        // afterwards to see that a form writing its own bytes left this one alone.
        t.FieldByName("Pattern4").SetAsInteger(0xEE);
        t.FieldByName("Halo").SetAsFloat(Halo);
        // The row is posted before the form opens, so the form starts from stored values and not
        // from an edit still under way.
        t.Post();
        // Only keys 37 and 60 are handed the program object. They are also the two keys whose
        // chkScanInput box depends on the firmware.
        const bool program = Number == 37 || Number == 60;
        return openClass(sam6500::FunctionKeyForm(Number, VII),
                         program ? &prg(VII ? "tEcrPrgSamFnctKysVII" : "tEcrPrgSamFnctKys") : nullptr);
    }
    int pattern(int Column) const { return table_->FieldByName("Pattern" + std::to_string(Column)).AsInteger(); }
    double halo() const { return table_->FieldByName("Halo").AsFloat(); }
    // A byte that was left empty and a byte written as 0 are different outcomes, so tests about
    // untouched columns ask this rather than pattern().
    bool isNull(int Column) const { return table_->FieldByName("Pattern" + std::to_string(Column)).IsNull(); }
    // Leaves the HALO text box with Text typed in it.
    template <class Form>
    void typeHalo(const char *Text)
    {
        // Setting the text from code moves no focus, so the exit handler that turns the text into
        // a number is called by hand. Form must be the class of the form that is open, because the
        // static_cast checks nothing.
        control<QLineEdit>("edtHaloText")->setText(Text);
        static_cast<Form &>(*form_).edtHaloTextExit();
    }
};

enum ControlKind { Box, List, Number };

// One option held in a single bit. For {1, "chkTax1", Box, 1, 1, false} the start byte 0xAA has
// bit 0 clear, and the clear sense makes that a ticked box; unticking it sets the bit and gives
// 0xAB in Pattern1.
struct OptionCase {
    int Key;
    const char *Control;
    ControlKind Kind;
    int Column;
    // The bit's value, not its number: 64 is bit 6. It must hold exactly one bit, since the
    // expected byte is made by flipping the mask.
    int Mask;
    bool Set;   // on when the bit is 1 (number: the item to choose)
};

// From the option table, at least one option of every form with options.
const OptionCase optionCases[] = {
    {1, "chkTax1", Box, 1, 1, false},          {1, "chkXMode", Box, 2, 4, true},
    {2, "chkUnderTend", Box, 2, 2, false},     {2, "chkValidation", Box, 1, 64, true},
    {3, "chkLanTran", Box, 2, 64, true},       {3, "chkOpenDrawer", Box, 1, 32, false},
    {11, "cbxFSChange", List, 1, 64, false},   {11, "chkOpenDrawer", Box, 2, 1, false},
    {14, "cbxAmount", List, 1, 32, true},      {14, "chkAllowOverride", Box, 1, 1, true},
    {15, "cbxSubDiscount", List, 3, 32, true}, {16, "cbxOpenh", List, 2, 64, true},
    {24, "cbxKeyIs", List, 1, 1, true},        {24, "chkPrtReport", Box, 1, 16, false},
    {25, "chkPrtReport", Box, 1, 16, false},   {26, "cbxActive", List, 1, 2, true},
    {27, "chkValidation", Box, 1, 4, true},    {28, "cbxKeyIs", List, 1, 1, true},
    {29, "chkAffectPLU", Box, 1, 64, false},   {29, "chkAddGrp", Box, 1, 16, true},
    {30, "chkNonAdd", Box, 1, 32, true},       {31, "chkValidation", Box, 1, 32, true},
    {32, "chkTax4", Box, 1, 16, false},        {33, "chkTax2", Box, 1, 2, false},
    {34, "cbxKeyDef", List, 1, 1, false},      {34, "chkBatch", Box, 1, 64, true},
    {37, "chkDigit", Box, 2, 1, true},         {37, "chkNonAdd", Box, 1, 64, true},
    {38, "chkGuestChk", Box, 1, 16, false},    {47, "chkAffectPLU", Box, 1, 4, false},
    {48, "chkTax1", Box, 1, 4, true},          {49, "chkValidation", Box, 1, 4, true},
    {50, "chkHalo", Box, 1, 4, true},          {51, "cbxActive", List, 1, 2, true},
    {54, "chkTender", Box, 1, 32, true},       {57, "cbxScale", List, 2, 1, false},
    {57, "chkTareAll", Box, 1, 16, false},     {57, "cbxTare", List, 1, 32, true},
    {59, "chkDrivethru", Box, 1, 4, true},     {60, "chkPrtDetail", Box, 1, 32, false},
    {60, "chkPerTable", Box, 2, 16, true},     {61, "chkPrtRP", Box, 1, 4, true},
    {62, "chkPBal", Box, 1, 1, true},          {63, "chkTax1", Box, 1, 64, false},
    {63, "chkTax4", Box, 2, 4, false},         {64, "cbxServiceChk", List, 1, 16, true},
    {64, "chkPrtCons", Box, 1, 64, false},     {65, "cbxKeyIs", List, 1, 1, true},
    {65, "chkAddNet", Box, 1, 64, true},
};

TEST_F(Sam6500KeyForms, EachOptionShowsAndTogglesExactlyItsBit)
{
    // Bits 1, 3, 5 and 7 of every byte set: both senses met, bits 3 and 7 no option's.
    constexpr int kStart = 0xAA;
    // Each pass stores the three start bytes again, so a bit flipped by one case can't reach the
    // next one on the same key.
    for (const OptionCase &c : optionCases) {
        SCOPED_TRACE(std::to_string(c.Key) + " " + c.Control);
        key(c.Key, kStart, kStart, kStart);
        const bool bit = (kStart & c.Mask) != 0;
        // Bit and sense together give the state to expect. Mask 4 in 0xAA is clear, so chkXMode,
        // on when set, starts unticked, while an option with the clear sense would start ticked.
        const bool on = c.Set ? bit : !bit;
        if (c.Kind == Box) {
            auto *box = control<QCheckBox>(c.Control);
            EXPECT_EQ(box->isChecked(), on);
            box->setChecked(!on);
        } else {
            auto *list = control<QComboBox>(c.Control);
            // Item 1 is the on state and item 0 the off state. Key 14's cbxAmount has mask 32,
            // which is set in 0xAA, so it shows item 1; choosing item 0 leaves 0x8A.
            EXPECT_EQ(list->currentIndex(), on ? 1 : 0);
            list->setCurrentIndex(on ? 0 : 1);
        }
        click("btnOK");
        // Some forms leave the row in edit state after OK, as the later charge and percent keys
        // do, so the edit is ended before the bytes are read.
        table_->CheckBrowseMode();
        // All three bytes are compared, not just the option's own, so a form that writes the right
        // bit into the wrong column fails as well.
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(pattern(column), column == c.Column ? kStart ^ c.Mask : kStart) << column;
        EXPECT_EQ(table_->FieldByName("Pattern4").AsInteger(), 0xEE);
    }
}

// An option that holds a number in several bits or in a whole byte. Stored and Written are full
// bytes, so the bits around the number are checked along with it.
struct NumberCase {
    int Key;
    const char *Control;
    int Column;
    int Stored;     // the byte before
    int Shown;      // the item shown (-1 none)
    int Chosen;
    int Written;    // the byte after OK
};

// In the first case 6 is binary 110: the low two bits show item 2, and choosing item 1 replaces
// them while bit 2 stays, giving 4 + 1 = 5. For key 63, 0x8B has bits 4-6 clear and shows item 0;
// item 4 becomes 4 shifted left by 4, or 0x40, and 0x8B with 0x40 is 0xCB. The value 7 is no item
// for key 42 but is item 7 for key 60.
const NumberCase numberCases[] = {
    {12, "cbxDrawer", 1, 6, 2, 1, 5},            // bit 2 kept
    {13, "cbxDrawer", 1, 0xFF, 3, 0, 0xFC},
    {63, "cbxComPorts", 2, 0x8B, 0, 4, 0xCB},    // bits 4-6
    {63, "cbxComPorts", 2, 0x50, -1, 2, 0x20},     // port 5 shows no item
    {64, "cbxComPorts", 1, 0xF3, 3, 1, 0xF1},    // bits 0-2
    {64, "cbxComPorts", 1, 0x07, -1, 0, 0x00},   // port 7 shows no item
    {42, "cbxDigits", 2, 6, 6, 3, 3},            // the whole byte
    {42, "cbxDigits", 2, 7, -1, 0, 0},
    {60, "cbxDigits", 3, 7, 7, 5, 5},
};

TEST_F(Sam6500KeyForms, NumberListsReadAndWriteTheirBitsOrTheWholeByte)
{
    for (const NumberCase &c : numberCases) {
        SCOPED_TRACE(std::to_string(c.Key) + " " + c.Control + " " + std::to_string(c.Stored));
        // Only the byte under test gets the stored value; the other two start at 0.
        key(c.Key, c.Column == 1 ? c.Stored : 0, c.Column == 2 ? c.Stored : 0, c.Column == 3 ? c.Stored : 0);
        auto *list = control<QComboBox>(c.Control);
        EXPECT_EQ(list->currentIndex(), c.Shown);
        list->setCurrentIndex(c.Chosen);
        click("btnOK");
        table_->CheckBrowseMode();
        EXPECT_EQ(pattern(c.Column), c.Written);
    }
}

// Index -1 is not a number to encode. Written as one it would fill the field's bits, so OK has to
// skip the write and leave what was stored.
TEST_F(Sam6500KeyForms, AListWithNoItemChosenKeepsTheStoredBits)
{
    key(63, 0, 0x50);   // port 5: no item
    control<QComboBox>("cbxComPorts")->setCurrentIndex(-1);
    click("btnOK");
    table_->CheckBrowseMode();
    EXPECT_EQ(pattern(2), 0x50);

    // The same rule for a one-bit list: 0x01 starts as item 1, and treating "no item" as "not item
    // 1" would clear the bit.
    key(24, 0x01);
    control<QComboBox>("cbxKeyIs")->setCurrentIndex(-1);
    click("btnOK");
    table_->CheckBrowseMode();
    EXPECT_EQ(pattern(1), 0x01);
}

TEST_F(Sam6500KeyForms, EmptyPatternsReadAsZeroAndBecomeZeroOnOK)
{
    key(1, -1, -1, -1);
    // These six have the clear sense, so a byte read as zero ticks them. The three boxes further
    // down are on when their bit is set, and so start unticked.
    for (const char *on : {"chkTax1", "chkTax2", "chkTax3", "chkTax4", "chkOpenDrawer", "chkUnderTend"})
        EXPECT_TRUE(control<QCheckBox>(on)->isChecked()) << on;
    for (const char *off : {"chkValidation", "chkAmtTend", "chkXMode"})
        EXPECT_FALSE(control<QCheckBox>(off)->isChecked()) << off;
    click("btnOK");
    table_->CheckBrowseMode();
    EXPECT_EQ(pattern(1), 0);
    EXPECT_EQ(pattern(2), 0);
    // OK writes bytes 1 and 2 even though nothing was touched, but byte 3 stays empty and does not
    // become 0.
    EXPECT_TRUE(isNull(3));
}

TEST_F(Sam6500KeyForms, DescriptorOnlyFormsChangeOnlyTheDescriptor)
{
    // These keys have a name to edit and no options. An empty byte between two filled ones shows
    // both that stored bits survive and that OK does not turn an empty byte into 0, as it does on
    // key 1's form.
    for (const int number : {35, 36, 52, 53, 55, 56, 58, 66}) {
        SCOPED_TRACE(number);
        key(number, 0x5A, -1, 0x81);
        type("DBEdit1", "NEW NAME");
        click("btnOK");
        table_->CheckBrowseMode();
        EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "NEW NAME");
        EXPECT_EQ(pattern(1), 0x5A);
        EXPECT_TRUE(isNull(2));
        EXPECT_EQ(pattern(3), 0x81);
    }
}

TEST_F(Sam6500KeyForms, CancelLeavesTheRowAsItWas)
{
    // The values are posted before the form opens, so they are what Cancel has to come back to:
    // one text, one number and one option are changed on the way.
    key(2, 0x10, 0x02, 0, 12.5);
    type("edtDescriptor", "CHANGED");
    type("edtHaloAmount", "99");
    control<QCheckBox>("chkTax4")->setChecked(false);
    click("btnCancel");
    table_->CheckBrowseMode();
    // key() writes no Descriptor, so the value to return to is the empty one.
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "");
    EXPECT_DOUBLE_EQ(halo(), 12.5);
    EXPECT_EQ(pattern(1), 0x10);
}

TEST_F(Sam6500KeyForms, ScanningInputOnlyOnFirmwareAfterV208)
{
    struct RomCase {
        const char *Rom;
        bool Shown;
    };
    for (const RomCase rom : {RomCase{"tEcrSam6500V0209", true}, RomCase{"tEcrSam6500V0205", false}}) {
        // The model has to change before key() runs, because key() picks the table and form from
        // it.
        useModel(rom.Rom);
        for (const auto &[number, column, mask] : {std::tuple{37, 2, 2}, std::tuple{60, 2, 32}}) {
            SCOPED_TRACE(std::string(rom.Rom) + " key " + std::to_string(number));
            // The mask is the scanning bit itself, 2 for key 37 and 32 for key 60, so the option
            // starts switched on under both firmwares.
            key(number, 0, mask);
            auto *box = control<QCheckBox>("chkScanInput");
            // isVisibleTo asks whether the box would show if the form did, so the answer holds
            // without a window on the screen.
            EXPECT_EQ(box->isVisibleTo(form_), rom.Shown);
            if (rom.Shown) {
                EXPECT_TRUE(box->isChecked());
            }
            // The box is unticked even when it is hidden. A hidden box must not reach the row: on
            // V0205 the bit is still set after OK, on V0209 it is cleared.
            box->setChecked(false);
            click("btnOK");
            table_->CheckBrowseMode();
            EXPECT_EQ(pattern(column), rom.Shown ? 0 : mask);
        }
    }
}

TEST_F(Sam6500KeyForms, LaterChargeKeysShowSixInvertedBoxesAndLeaveThePostToTheCaller)
{
    key(5, 0, 0);
    for (const char *on : {"chkTax1", "chkTax2", "chkTax3", "chkTax4", "chkOpenDrawer", "chkUnderTend"})
        EXPECT_TRUE(control<QCheckBox>(on)->isChecked()) << on;
    for (const char *off : {"chkValidation", "chkAmtTend", "chkXMode", "chkNonAdd", "chkOverTender", "chkLanTran"})
        EXPECT_FALSE(control<QCheckBox>(off)->isChecked()) << off;
    type("DBEdit1", "VISA");
    control<QCheckBox>("chkLanTran")->setChecked(true);
    click("btnOK");
    // OK on this form puts the values into the row but does not post it. Whoever opened the form
    // must post, or the edits stay pending.
    EXPECT_EQ(table_->State(), db::dsEdit);
    table_->Post();
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "VISA");
    EXPECT_EQ(pattern(1), 0);
    EXPECT_EQ(pattern(2), 64);
}

// The stored number is the typed digits followed by one digit that counts the decimals. "1.25" is
// 125 with 2 decimals, so 1252, and "0.00005" is 5 with 5 decimals, so 55. "5" is kept as 50 with
// one decimal, 501, while "2000" has none, 20000.
struct CurrencyCase {
    double Stored;
    const char *Typed;   // nullptr: leave the shown text
    double Written;
};

TEST_F(Sam6500KeyForms, CurrencyHaloKeepsItsDecimalsInTheLastDigit)
{
    const CurrencyCase cases[] = {
        {0, "1.25", 1252}, {0, "5", 501},        {0, "0.00005", 55}, {0, nullptr, 0},
        {0, "2000", 20000}, {7, "", 0},          {1234562, nullptr, 1234562},
        {12340, nullptr, 12340},                 {1252, " 1.25 ", 1252},
    };
    // The untouched cases run the exit handler on the text the form itself produced, thousands
    // comma included, and have to give back the stored number: 1234562 is shown as "1,234.56" and
    // must stay 1234562.
    for (const CurrencyCase &c : cases) {
        SCOPED_TRACE(c.Typed ? c.Typed : "untouched");
        key(12, 0, 0, 0, c.Stored);
        if (c.Typed)
            typeHalo<TfrmEcrPrgSam6500FuncKeys>(c.Typed);
        else
            static_cast<TfrmEcrPrgSam6500FuncKeys &>(*form_).edtHaloTextExit();
        click("btnOK");
        table_->CheckBrowseMode();
        EXPECT_DOUBLE_EQ(halo(), c.Written);
    }
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(Sam6500KeyForms, CurrencyHaloIsShownWithItsDecimals)
{
    // The last digit is taken off and places the point: 501 is 50 with one decimal, "5.0", and
    // 12340 is 1234 with none, "1,234". Zero is the exception, shown as "0.00" although its last
    // digit asks for no decimals.
    const std::pair<double, const char *> shown[] = {
        {1252, "1.25"}, {501, "5.0"}, {55, "0.00005"}, {0, "0.00"}, {1234562, "1,234.56"}, {12340, "1,234"}};
    for (const auto &[stored, text] : shown) {
        key(13, 0, 0, 0, stored);
        EXPECT_EQ(control<QLineEdit>("edtHaloText")->text().toStdString(), text);
    }
}

TEST_F(Sam6500KeyForms, AHaloTextThatGivesNoValueIsRefusedAndTheStoredOneKept)
{
    // "1.0000000001" has ten decimals, more than the single count digit can say, and "99999999.5"
    // would need the number 9999999951. The others are not numbers or are negative.
    for (const char *typed : {"abc", "1.2.3", "-5", "1.0000000001", "99999999.5"}) {
        SCOPED_TRACE(typed);
        // Messages pile up across passes, so they are cleared to let the exact comparison below
        // see just this text's message.
        dialogs_.clear();
        key(12, 0, 0, 0, 1252);
        typeHalo<TfrmEcrPrgSam6500FuncKeys>(typed);
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Invalid HALO value."});
        // An ASSERT, because back() on an empty list of calls would be undefined.
        ASSERT_FALSE(dialogs_.calls().empty());
        EXPECT_EQ(dialogs_.calls().back().type, plat::MsgDlgType::Error);
        click("btnOK");
        table_->CheckBrowseMode();
        EXPECT_DOUBLE_EQ(halo(), 1252);
    }
    dialogs_.clear();
    // The percent form refuses with the same message, but its OK does not post, so the test posts
    // the row itself.
    key(14, 0, 0, 0, 12500);
    typeHalo<TfrmEcrPrgSam6500FnctKysAll>("abc");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Invalid HALO value."});
    click("btnOK");
    table_->Post();
    EXPECT_DOUBLE_EQ(halo(), 12500);
}

TEST_F(Sam6500KeyForms, PercentHaloInThousandthsShownByPercentOrAmount)
{
    key(14, 0, 0, 0, 12500);
    EXPECT_EQ(control<QLineEdit>("edtHaloText")->text().toStdString(), "12.500");
    // 32 in the first byte is the amount bit of cbxAmount. The stored 12500 is 12.5 in thousandths
    // either way; a percentage shows three decimals and an amount two.
    key(15, 32, 0, 0, 12500);
    EXPECT_EQ(control<QLineEdit>("edtHaloText")->text().toStdString(), "12.50");
    key(16, 32, 0, 0, 0);
    EXPECT_EQ(control<QLineEdit>("edtHaloText")->text().toStdString(), "0.00");
    key(17, 32, 0, 0, 1234560);
    EXPECT_EQ(control<QLineEdit>("edtHaloText")->text().toStdString(), "1,234.56");

    // Typed text is multiplied by 1000, so "7.25" becomes 7250. An empty text stores 0, and the
    // null entry leaves the shown "1,234.56" to be read back as 1234560.
    const std::pair<const char *, double> typed[] = {{"7.25", 7250}, {"", 0}, {nullptr, 1234560}};
    for (const auto &[text, written] : typed) {
        SCOPED_TRACE(text ? text : "untouched");
        key(17, 32, 0, 0, 1234560);
        if (text)
            typeHalo<TfrmEcrPrgSam6500FnctKysAll>(text);
        else
            static_cast<TfrmEcrPrgSam6500FnctKysAll &>(*form_).edtHaloTextExit();
        click("btnOK");
        EXPECT_EQ(table_->State(), db::dsEdit);   // the caller posts
        table_->Post();
        EXPECT_DOUBLE_EQ(halo(), written);
    }
    // An empty HALO shown as "0.00" and left alone stays empty.
    key(18, 0, 0, 0);
    // key() stores a number in the HALO, so an empty one takes a second edit, and the form must be
    // opened again because the one from key() has already read the 0.
    table_->Edit();
    table_->FieldByName("Halo").Clear();
    table_->Post();
    openClass("TfrmEcrPrgSam6500FnctKysAll");
    EXPECT_EQ(control<QLineEdit>("edtHaloText")->text().toStdString(), "0.00");
    static_cast<TfrmEcrPrgSam6500FnctKysAll &>(*form_).edtHaloTextExit();
    click("btnOK");
    table_->Post();
    EXPECT_TRUE(table_->FieldByName("Halo").IsNull());
}

TEST_F(Sam6500KeyForms, TheListShowsTheProgrammableKeysByTitle)
{
    table("tEcrPrgSamFnctKysVII");
    open("tEcrPrgSamFnctKysVII");
    auto *list = control<QListWidget>("lbxFctnKeys");
    ASSERT_EQ(list->count(), 66);
    std::vector<std::string> titles;
    for (int i = 0; i < list->count(); ++i)
        titles.push_back(list->item(i)->text().toStdString());
    EXPECT_EQ(titles.front(), "% Key  1");
    // One-digit numbers are padded with an extra space, so text order agrees with number order and
    // key 10 stands tenth, not right after key 1.
    EXPECT_EQ(titles[9], "% Key 10");
    EXPECT_EQ(titles.back(), "X Time");
    for (const char *absent : {"Clear", "PLU Number", "Unused"})
        EXPECT_EQ(std::find(titles.begin(), titles.end(), absent), titles.end()) << absent;
    EXPECT_FALSE(control<QPushButton>("btnOK")->isVisibleTo(form_));
}

TEST_F(Sam6500KeyForms, MaintainOpensTheChosenKeysFormAndPostsItsRow)
{
    struct DispatchCase {
        const char *Program;
        const char *Title;
        const char *Form;
    };
    const DispatchCase cases[] = {
        {"tEcrPrgSamFnctKysVII", "Charge 1", "frmEcrPrgSam6500FuncKeysChrgVII"},
        {"tEcrPrgSamFnctKys", "Charge 1", "frmEcrPrgSam6500FuncKeysChrg"},
        {"tEcrPrgSamFnctKysVII", "Cash", "frmEcrPrgSam6500FuncKeysCash"},
        {"tEcrPrgSamFnctKysVII", "Currency 2", "frmEcrPrgSam6500FuncKeysCurr1"},
        {"tEcrPrgSamFnctKysVII", "% Key 10", "frmEcrPrgSam6500FnctKysAll"},
    };
    for (const DispatchCase &c : cases) {
        SCOPED_TRACE(std::string(c.Program) + " " + c.Title);
        // Each program is opened under a firmware of its own, so the same title "Charge 1" leads
        // to two different forms.
        useModel(std::string(c.Program) == "tEcrPrgSamFnctKys" ? "tEcrSam6500V0176" : "tEcrSam6500V0237");
        table(c.Program);
        open(c.Program);
        auto *list = control<QListWidget>("lbxFctnKeys");
        click("btnMaintain");   // nothing chosen: nothing opens
        const auto found = list->findItems(c.Title, Qt::MatchExactly);
        // An ASSERT, since front() below needs a match; exactly one also shows that no title is
        // listed twice.
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        std::string opened, caption;
        // The handler has to be in place before the click, because the click does not return until
        // the key's form is closed. It copies the name and caption out, as the form may be gone
        // afterwards.
        whenModal<TFrmEcrPrgMnt>([&](TFrmEcrPrgMnt *key) {
            opened = key->objectName().toStdString();
            caption = key->Caption();
            // The descriptor edit has one of two names depending on the form, so both are looked
            // for. Selecting all first makes the typed text replace the old name.
            for (QLineEdit *edit : key->findChildren<QLineEdit *>())
                if (edit->objectName() == "DBEdit1" || edit->objectName() == "edtDescriptor") {
                    edit->selectAll();
                    QTest::keyClicks(edit, "SET BY FORM");
                }
            key->findChild<QPushButton *>("btnOK")->click();
        });
        click("btnMaintain");
        EXPECT_EQ(opened, c.Form);
        EXPECT_EQ(caption, c.Title);
        // Here the list form is the caller that posts. The row must be back in browse state even
        // for forms whose OK leaves the edit open.
        EXPECT_EQ(table_->State(), db::dsBrowse);
        EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "SET BY FORM");
        EXPECT_TRUE(dialogs_.messages().empty());
        // The list form is removed before the next pass changes the model and opens another one.
        delete form_.data();
    }
}

TEST_F(Sam6500KeyForms, AnOptionSetOnTheFormChangesOnlyItsBitsInTheSentRecord)
{
    key(63, 0x88, 0x08, 0x80, 0);   // the service key: bits 3 and 7 of no option's
    type("DBEdit1", "SERVICE");
    control<QCheckBox>("chkSrvTotal")->setChecked(true);    // Pattern1 bit 5, set
    control<QCheckBox>("chkTax3")->setChecked(false);       // Pattern2 bit 1, clear sense
    control<QComboBox>("cbxComPorts")->setCurrentIndex(3);  // Pattern2 bits 4-6
    click("btnOK");
    table_->CheckBrowseMode();
    tEcrPrg &keys = prg("tEcrPrgSamFnctKysVII");
    keys.PrgFlFromTbl("C:\\keys.dat", true);
    const TBlockFileData sent = ReadBlockFile("C:\\keys.dat");
    ASSERT_FALSE(sent.Blocks.empty());
    const std::string &block = sent.Blocks[0];
    // The record is located by its name: the first pattern byte lies 16 bytes after the start of
    // the descriptor, and the others follow it.
    const std::size_t at = block.find("SERVICE");
    ASSERT_NE(at, std::string::npos);
    // Tax 1 to 4 are charged when their bits are clear: all boxes were ticked
    // on the zero bits but tax 3, now off.
    EXPECT_EQ(std::uint8_t(block[at + 16]), 0x88 | 0x20);
    // Port 3 in bits 4-6 is 0x30 and the unticked tax 3 sets 0x02; with the stored 0x08 that makes
    // 0x3A. The casts matter because a char may be signed, and a byte above 0x7F would then
    // compare as negative.
    EXPECT_EQ(std::uint8_t(block[at + 17]), 0x08 | 0x02 | 0x30);
    EXPECT_EQ(std::uint8_t(block[at + 18]), 0x80);
    EXPECT_EQ(std::uint8_t(block[at + 19]), 0xEE);
}

TEST_F(Sam6500KeyForms, AKeyWithoutAFormIsAnUnsupportedOption)
{
    table("tEcrPrgSamFnctKysVII");
    open("tEcrPrgSamFnctKysVII");
    // The list does not offer "Unused", so the handler is called directly on the module's own keys
    // instead of through a click.
    TdmEcrPrgSam6500FnctKys module(true);
    module.KeyForm = form_;
    for (const auto &k : module.Keys())
        if (k->KeyNumber == 67 || k->KeyNumber == 0) {
            dialogs_.clear();
            module.FunctionKey1Maintain(k.get());
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Unsupported Option"}) << k->KeyNumber;
        }
}

} // namespace
