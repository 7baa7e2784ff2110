// The function-key forms, headless: the key list, each detail form opened
// from it on example option bytes, what OK stores, the checks and
// messages, and the keys that open no form.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QApplication>

#include <algorithm>
#include <functional>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "models/sam1000/forms/function_keys_form.h"
#include "models/sam1000/forms/key_forms.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "models/sam1000/programs/function_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using Form = TfrmEcrPrgSam1000FnctKeyDtl1;
using Row = std::vector<std::pair<const char *, db::Value>>;

// Looks a child widget up by object name, hidden ones included, so a test can also ask whether a
// control is hidden. A wrong name or type is reported with the name but does not stop the test,
// and the null pointer goes back to the caller, so Name must be a control that the opened form has
// as a T.
template <class T>
T *in(Form &F, const char *Name)
{
    T *w = F.findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(w, nullptr) << Name;
    return w;
}

// Sets the state directly instead of clicking, so it also works on a hidden box. The EFT test
// below relies on that.
void check(Form &F, const char *Name, bool On)
{
    in<QCheckBox>(F, Name)->setChecked(On);
}

// On a combo box that is not editable, setCurrentText selects the entry with exactly this text and
// leaves the selection alone if there is none, so Entry must match the form's wording.
void choose(Form &F, const char *Name, const char *Entry)
{
    in<QComboBox>(F, Name)->setCurrentText(Entry);
}

// Types Text over what the edit holds, as the user would.
void type(Form &F, const char *Name, const char *Text)
{
    QLineEdit *edit = in<QLineEdit>(F, Name);
    // Taking the focus is part of the test: it makes the edit typed in before lose it, which runs
    // that edit's exit check.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, Text);
}

// Drives the key list and the detail form it opens. Call list() first, or set keysClass_ and open
// the list by hand, because maintain() works on the form that is open and picks the catalogue by
// keysClass_.
class Sam1000KeyForms : public Sam1000Forms {
protected:
    // The key list of the ROM's function-key program, its table holding a default row per key.
    TfrmEcrPrgSam1000FunctionKeys &list(const char *Rom)
    {
        // The model has to be replaced before the lookup below, which asks the new model which of
        // the two function-key programs it has.
        useModel(Rom);
        keysClass_ = model_->FindPrg("tEcrPrgSam1000FunctionKeys324") ? "tEcrPrgSam1000FunctionKeys324"
                                                                        : "tEcrPrgSam1000FunctionKeys";
        return static_cast<TfrmEcrPrgSam1000FunctionKeys &>(openMaint(keysClass_));
    }
    // Selects the key's title and presses Maintain; Act runs on the detail form when one opens.
    void maintain(int Key, const std::function<void(Form &)> &Act = {})
    {
        auto &l = static_cast<TfrmEcrPrgSam1000FunctionKeys &>(*form_);
        // Compared as std::string so that the text counts and not the pointer.
        const bool v324 = keysClass_ == std::string("tEcrPrgSam1000FunctionKeys324");
        std::string title;
        // Catalogue numbers count from 0 and keys from 1: key 18 takes the title of the entry
        // numbered 17.
        for (const auto &e : sam1000::FunctionKeyCatalogue(v324))
            if (e.KeyNumber == Key - 1)
                title = e.Title;
        const auto found = l.lbxFctnKeys->findItems(QString::fromLatin1(title.c_str()), Qt::MatchExactly);
        // A failed ASSERT leaves maintain() but not the calling test, which goes on with opened_
        // as the call before left it.
        ASSERT_FALSE(found.isEmpty()) << title;
        l.lbxFctnKeys->setCurrentItem(found.first());
        // Cleared for each call, so an empty opened_ afterwards means that no detail form came up.
        opened_.clear();
        // Whatever modal form opens: Act on it (no Act: closed unanswered), then cancelled if still open.
        QTimer guard;
        // If Maintain opens a modal form, the click below does not return until that form closes.
        // The timer is therefore started before the click and fires inside the form's own event
        // loop, where the lambda can work on it. Capturing Act by reference is fine because it
        // outlives the click.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this, &Act] {
            // Stays null when the active modal widget is missing or is not a key form; opened_
            // then remains empty.
            auto *F = qobject_cast<Form *>(QApplication::activeModalWidget());
            if (!F)
                return;
            // Noted before Act runs, so the name is known even if Act closes the form.
            opened_ = F->objectName().toStdString();
            // The form loads its key's options once it is the active window.
            for (int i = 0; i < 100 && !F->isActiveWindow(); ++i)
                QApplication::processEvents();
            // The wait above is bounded, so a window that is not activated gives a failure here
            // and not an endless loop.
            EXPECT_TRUE(F->isActiveWindow());
            if (Act)
                Act(*F);
            // An accepted OK has already hidden the form. One that was refused leaves it open, and
            // without this Cancel the click on Maintain would not return.
            if (F->isVisible())
                F->btnCancel->click();
        });
        guard.start(0);
        l.btnMaintain->click();
        // When no form opened, the timer may not have fired yet; it must not run after this call.
        guard.stop();
    }
    // Looks for the whole text among the messages collected since dialogs_ was last cleared, at
    // whatever position.
    bool shown(const std::string &Message) const
    {
        const std::vector<std::string> m = dialogs_.messages();
        return std::find(m.begin(), m.end(), Message) != m.end();
    }
    db::Value value(int Key, const char *Column)
    {
        // FindKey also moves the table to the key's row, which the next line reads. A call
        // therefore changes the table's current row.
        EXPECT_TRUE(table_->FindKey({Key}));
        return table_->FieldByName(Column).AsValue();
    }

    // Points to a string literal, so nothing is owned. It is null until list() or the test sets
    // it.
    const char *keysClass_ = nullptr;
    std::string opened_;
};

// One key: the options it holds, what the test does on its form, the
// options then stored and the message shown (if any).
struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char *Name;
    const char *Rom;
    int Key;
    // Columns written to the key's row before the form opens; empty leaves the default row as it
    // is.
    Row In;
    std::function<void(Form &)> Act;
    // Just the columns listed are compared, so a column left out is not checked.
    Row Out;
    // Null means that messages are not checked, not that none may appear.
    const char *Message = nullptr;
    // Object name of the form expected to open; null skips the check.
    const char *FormName = nullptr;
};

class Sam1000KeyForm : public Sam1000KeyForms, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Sam1000KeyForm, OkStoresTheOptionsShown)
{
    const KeyCase &c = GetParam();
    list(c.Rom);
    if (!c.In.empty())
        editRow(*table_, c.Key, c.In);
    maintain(c.Key, [&](Form &F) {
        // The list is searched by title, so this makes sure that the form opened is for the key
        // meant.
        EXPECT_EQ(F.Key(), c.Key);
        c.Act(F);
        F.btnOK->click();
    });
    if (c.FormName) {
        EXPECT_EQ(opened_, c.FormName);
    }
    // Both sides are compared as text: 0x40 in a case means the stored column reads "64", and a
    // column never filled reads as an empty string.
    for (const auto &[column, expected] : c.Out)
        EXPECT_EQ(value(c.Key, column).asString(), expected.asString()) << column;
    if (c.Message) {
        EXPECT_TRUE(shown(c.Message)) << c.Message;
    }
}

// The two ROMs differ in their function-key program: key 208 opens frmEcrPrgSam1000FnctKeyScale on
// the first and frmEcrPrgSam1000FnctKeyScale324 on the second.
const char *const kEarly = "tEcrSam1000V50";
const char *const kLate = "tEcrSam1000V388";

// Each case gives the bytes loaded, the user's actions and the bytes OK must store. In the cases
// whose message names a maximum, the entry is not dropped but replaced by that maximum: 41 typed
// as a print port shows "Max Value is 40" and stores 40.
INSTANTIATE_TEST_SUITE_P(
    Forms, Sam1000KeyForm,
    ::testing::Values(
        KeyCase{"PriceInquiryPopsUp", kEarly, 169, {{"Pattern1", 0x60}},
                [](Form &F) {
                    // 0x60 has two bits set, which load as "Stay Down" and a ticked box. Undoing
                    // both must leave 0.
                    EXPECT_EQ(in<QComboBox>(F, "cbxKeyIs")->currentText(), "Stay Down");
                    EXPECT_TRUE(in<QCheckBox>(F, "ChkBox1")->isChecked());
                    choose(F, "cbxKeyIs", "Pop Up");
                    check(F, "ChkBox1", false);
                },
                {{"Pattern1", 0}}, nullptr, "frmEcrPrgSam1000FnctKeyDtl2"},
        KeyCase{"SeatKeyStaysDown", kEarly, 209, {{"Pattern1", 0x40}},
                [](Form &F) { EXPECT_EQ(in<QComboBox>(F, "cbxKeyIs")->currentText(), "Stay Down"); },
                {{"Pattern1", 0x40}}},
        KeyCase{"KpRoutingPopsUp", kEarly, 248, {{"Pattern1", 0x40}},
                [](Form &F) { EXPECT_EQ(in<QComboBox>(F, "cbxPeriod")->currentText(), "Pop Up"); },
                {{"Pattern1", 0x40}}, nullptr, "frmEcrPrgSam1000FnctKeyDtl9"},
        KeyCase{"EndorsementPortHighBits", kEarly, 23, {{"Pattern1", 0x35}},
                [](Form &F) {
                    // The port sits in the high four bits: 0x35 shows 3, and typing 5 stores 0x50.
                    // The low four bits are not kept for this key.
                    EXPECT_EQ(in<QLineEdit>(F, "Edit1")->text(), "3");
                    EXPECT_TRUE(in<QCheckBox>(F, "CheckBox1")->isHidden());
                    type(F, "Edit1", "5");
                },
                {{"Pattern1", 0x50}}, nullptr, "frmEcrPrgSam1000FnctKeysDtl4"},
        KeyCase{"PrintPortAboveForty", kEarly, 190, {},
                [](Form &F) { type(F, "Edit1", "41"); }, {{"Pattern1", 40}}, "Max Value is 40"},
        KeyCase{"GuestCountBitTwo", kEarly, 56, {{"Pattern1", 0}},
                [](Form &F) {
                    // Bit 2 (value 4) has this box on key 56. On key 16, the next case, the box is
                    // hidden and a stored 0x04 must survive OK.
                    EXPECT_EQ(in<QCheckBox>(F, "CheckBox4")->text(), "Print on Receipt");
                    check(F, "CheckBox4", true);
                },
                {{"Pattern1", 4}}},
        KeyCase{"CancelKeyLeavesBitTwo", kEarly, 16, {{"Pattern1", 0x04}},
                [](Form &F) { EXPECT_TRUE(in<QCheckBox>(F, "CheckBox4")->isHidden()); }, {{"Pattern1", 0x04}}},
        KeyCase{"ModifierKeepsBitZero", kEarly, 138, {{"Pattern1", 0x77}},
                [](Form &F) {
                    // Five boxes are read, but 0x77 has six bits set; the whole byte must come
                    // back.
                    for (const char *box : {"CheckBox7", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
                        EXPECT_TRUE(in<QCheckBox>(F, box)->isChecked()) << box;
                    EXPECT_EQ(in<QCheckBox>(F, "CheckBox1")->text(), "Key Modifies Descriptor Only");
                },
                {{"Pattern1", 0x77}}, nullptr, "frmEcrPrgSam1000FnctKeyDtl5"},
        KeyCase{"ModifierDigitAboveFourteen", kEarly, 136, {},
                [](Form &F) {
                    // Moving on to Edit2 runs the exit check of Edit1, which turns 15 into 14. The
                    // 3 in Edit2 is stored as typed.
                    type(F, "Edit1", "15");
                    type(F, "Edit2", "3");
                },
                {{"Pattern2", 14}, {"Pattern3", 3}}, "Max Value is 14"},
        KeyCase{"NoSaleHaloDigits", kEarly, 147, {}, [](Form &F) { type(F, "Edit1", "12"); }, {{"Pattern3", 12}}},
        KeyCase{"PromoTaxTwo", kEarly, 193, {},
                [](Form &F) {
                    check(F, "chkTax2", true);
                    check(F, "CheckBox7", true);
                },
                {{"Pattern1", 32}, {"Pattern2", 64}}},
        KeyCase{"RecallCheckLengthAboveTen", kEarly, 198, {}, [](Form &F) { type(F, "Edit1", "12"); },
                {{"Pattern4", 10}}, "Max Value is 10", "frmEcrPrgSam1000FnctKeyDtl6"},
        KeyCase{"StoreCheckPrinterTwelve", kEarly, 215, {}, [](Form &F) { type(F, "Edit1", "12"); },
                {{"Pattern4", 12}}},
        KeyCase{"MiscTenderPortAndOverTender", kEarly, 123, {{"Pattern3", 0x63}},
                [](Form &F) {
                    // 0x63 splits into port 3 in the low four bits and two flags in 0x60. Port 2
                    // with CheckBox8 cleared gives 0x42, so CheckBox8 is 0x20 and CheckBox7 is
                    // 0x40.
                    EXPECT_EQ(in<QLineEdit>(F, "edtPort")->text(), "3");
                    EXPECT_TRUE(in<QCheckBox>(F, "CheckBox7")->isChecked());
                    EXPECT_TRUE(in<QCheckBox>(F, "CheckBox8")->isChecked());
                    type(F, "edtPort", "2");
                    check(F, "CheckBox8", false);
                },
                {{"Pattern3", 0x42}}, nullptr, "frmEcrPrgSam1000FnctKeyDtl7"},
        KeyCase{"CashPortKeepsBitZero", kEarly, 18, {{"Pattern2", 1}, {"Pattern3", 5}},
                [](Form &F) {
                    // Here the port is the plain value of Pattern3. The controls hidden for this
                    // key must not disturb Pattern2, which keeps its 1.
                    EXPECT_EQ(in<QLineEdit>(F, "edtPort")->text(), "5");
                    EXPECT_TRUE(in<QCheckBox>(F, "CheckBox6")->isHidden());
                    EXPECT_TRUE(in<QLineEdit>(F, "edtKey")->isHidden());
                },
                {{"Pattern2", 1}, {"Pattern3", 5}}},
        KeyCase{"CheckTenderHalo", kEarly, 21, {{"Pattern3", 0}, {"Pattern4", 9}},
                [](Form &F) { EXPECT_EQ(in<QComboBox>(F, "cbxHalo")->currentText(), "Tender"); },
                {{"Pattern4", 9}}},
        KeyCase{"TraySubtotalTaxFour", kEarly, 239, {}, [](Form &F) { check(F, "chkExempt4", true); },
                {{"Pattern1", 4}}, nullptr, "frmEcrPrgSam1000FnctKeyDtl11"},
        KeyCase{"ScaleKilograms", kEarly, 208, {{"Pattern1", 0}},
                [](Form &F) {
                    EXPECT_EQ(in<QComboBox>(F, "ComboBox1")->currentText(), "lb");
                    choose(F, "ComboBox1", "kg");
                },
                {{"Pattern1", 1}}, nullptr, "frmEcrPrgSam1000FnctKeyScale"},
        KeyCase{"Scale324KeepsManualWeight", kLate, 208, {{"Pattern1", 0x21}},
                [](Form &F) {
                    // Bit 0 of 0x21 selects kg. The 0x20 has no ticked box on this form, so
                    // choosing lb must clear bit 0 alone and leave 0x20.
                    EXPECT_EQ(in<QComboBox>(F, "ComboBox1")->currentText(), "kg");
                    EXPECT_FALSE(in<QCheckBox>(F, "CheckBox1")->isChecked());
                    // Calls findChild directly because in() would report the missing box as a
                    // failure.
                    EXPECT_EQ(F.findChild<QCheckBox *>("CheckBox2"), nullptr);
                    choose(F, "ComboBox1", "lb");
                },
                {{"Pattern1", 0x20}}, nullptr, "frmEcrPrgSam1000FnctKeyScale324"},
        KeyCase{"PaidOutHaloAboveMaximum", kEarly, 151, {},
                [](Form &F) { type(F, "edtHalo", "100000"); }, {{"Halo", 99999.99}}, "Max Value is 99999.99"},
        KeyCase{"CurrencyRate", kEarly, 26, {},
                [](Form &F) { type(F, "edtRate", "1.2345"); }, {{"Pattern3", 4}, {"Halo", 123.45}}, nullptr,
                "frmEcrPrgSam1000FnctKeyCurrConv"},
        KeyCase{"CurrencyRateWhole", kEarly, 27, {},
                [](Form &F) { type(F, "edtRate", "250"); }, {{"Pattern3", 0}, {"Halo", 2.5}}},
        KeyCase{"CurrencyRateAboveMaximum", kEarly, 28, {},
                [](Form &F) { type(F, "edtRate", "123456789"); }, {{"Pattern3", 0}, {"Halo", 999999.99}},
                "Max Value is 99,999,999"},
        KeyCase{"TipPercentage", kEarly, 232, {},
                [](Form &F) {
                    // The percentage is stored as a fraction, 15 becoming 0.15, and choosing
                    // "Percentage" sets 64 in Pattern1. The next case loads that 64 and types the
                    // percentage without choosing first.
                    choose(F, "cbxAmt", "Percentage");
                    type(F, "edtHaloPerc", "15");
                },
                {{"Halo", 0.15}, {"Pattern1", 64}}, nullptr, "frmEcrPrgSam1000FnctKeyDtl10"},
        KeyCase{"TipPercentAboveMaximum", kEarly, 233, {{"Pattern1", 64}},
                [](Form &F) { type(F, "edtHaloPerc", "120"); }, {{"Halo", 0.99}}, "Max Percent is 99"},
        KeyCase{"DiscountPercent", kEarly, 157, {{"Pattern2", 0}},
                [](Form &F) {
                    // A 0 in Pattern2 loads as "Percent". The halo is then kept in tenths of a
                    // percent: 12.5 is stored as 125.0 and shown as 12.5 again when loaded.
                    EXPECT_EQ(in<QComboBox>(F, "ComboBox2")->currentText(), "Percent");
                    type(F, "edtHalo", "12.5");
                },
                {{"Halo", 125.0}}, nullptr, "frmEcrPrgSam1000FnctKeyPerc"},
        KeyCase{"DiscountPercentLoaded", kEarly, 158, {{"Pattern2", 0}, {"Halo", 125.0}},
                [](Form &F) { EXPECT_EQ(in<QLineEdit>(F, "edtHalo")->text(), "12.5"); }, {{"Halo", 125.0}}},
        KeyCase{"CurrencyRateLoaded", kEarly, 29, {{"Pattern3", 4}, {"Halo", 123.45}},
                [](Form &F) { EXPECT_EQ(in<QLineEdit>(F, "edtRate")->text(), "1.2345"); },
                {{"Pattern3", 4}, {"Halo", 123.45}}},
        KeyCase{"CurrencyRateOfEightDecimals", kEarly, 30, {{"Pattern3", 2}, {"Halo", 1.0}},
                [](Form &F) {
                    // A rate is stored as its digits divided by 100 in Halo and its number of
                    // decimals in Pattern3: 1.2345 gives 123.45 and 4. Eight decimals are refused
                    // and the form stays open; 1.2345678 then has seven, giving 123456.78 and 7.
                    type(F, "edtRate", ".12345678");
                    F.btnOK->click();
                    EXPECT_TRUE(F.isVisible());
                    type(F, "edtRate", "1.2345678");
                },
                {{"Pattern3", 7}, {"Halo", 123456.78}}, "The rate can have at most 7 decimals."},
        KeyCase{"EatInOverride", kEarly, 39, {},
                [](Form &F) {
                    check(F, "chkTax6", true);
                    type(F, "edtOverride", "3");
                },
                {{"Pattern1", 1}, {"Pattern3", 3}}, nullptr, "frmEcrPrgSam1000FnctKeyDtl8"}),
    [](const auto &info) { return std::string(info.param.Name); });

// A key form closed with a refused value in the edit that holds the focus
// says nothing: an edit's exit check runs when the focus moves on to another
// control of the form, not when the form's window goes.
TEST_F(Sam1000KeyForms, ClosingAFormRunsNoExitCheck)
{
    const struct {
        int key;
        const char *edit, *text;
    } cases[] = {
        {28, "edtRate", "123456789"},   // "Max Value is 99,999,999" on exit
        {232, "edtHaloPerc", "100000"}, // "Max Amount is 99999.99"
        {198, "Edit1", "12"},           // "Max Value is 10"
        {151, "edtHalo", "100000"},     // "Max Value is 99999.99"
    };
    list(kEarly);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        // Cleared for each case, so that a message is charged to the edit that caused it.
        dialogs_.clear();
        maintain(c.key, [&](Form &F) {
            type(F, c.edit, c.text);
            // Proves that the refused text is still in the focused edit, so no exit check was due
            // before Cancel.
            ASSERT_EQ(QApplication::focusWidget(), in<QLineEdit>(F, c.edit));
            F.btnCancel->click();
        });
        // Without this, a form that failed to open would pass as one that stayed silent.
        EXPECT_NE(opened_, "");
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    }
}

// One key of each run of the forms' keys: OK on what the form loaded
// leaves every byte the register gets as it was.
TEST_F(Sam1000KeyForms, OkOnAnUntouchedFormChangesNoByteSent)
{
    const int keys[] = {1,   13,  57,  59,  156, 169, 192, 206, 209, 211, 235, 244, 246, 52,  148, 151,
                        191, 201, 231, 241, 251, 16,  19,  22,  23,  56,  118, 190, 242, 136, 147, 193,
                        224, 197, 214, 18,  21,  119, 38,  223, 248, 232, 239, 243, 26,  55,  157, 208};
    for (const char *rom : {kEarly, kLate}) {
        SCOPED_TRACE(rom);
        list(rom);
        tEcrPrg &p = prg(keysClass_);
        // Written before a form is opened, as the reference for the file written after OK on all
        // the keys.
        p.PrgFlFromTbl("C:\\before", true);
        for (int key : keys) {
            maintain(key, [](Form &F) { F.btnOK->click(); });
            // An empty name would mean that the key opened no form, and the comparison below would
            // prove nothing for it.
            EXPECT_NE(opened_, "") << key;
        }
        p.PrgFlFromTbl("C:\\after", true);
        // Compares the blocks sent and not the table's columns, so a stored change counts when it
        // alters what the register gets.
        EXPECT_EQ(ReadBlockFile("C:\\after").Blocks, ReadBlockFile("C:\\before").Blocks);
        // A message on an untouched form is a failure too. The list is then emptied for the next
        // ROM.
        for (const std::string &m : dialogs_.messages())
            ADD_FAILURE() << m;
        dialogs_.clear();
    }
}

TEST_F(Sam1000KeyForms, TheListShowsEveryCatalogueKeySorted)
{
    auto &l = list(kEarly);
    ASSERT_EQ(l.lbxFctnKeys->count(), 252);
    EXPECT_TRUE(l.lbxFctnKeys->findItems("FUTURE USE", Qt::MatchExactly).isEmpty());
    // Compares neighbours without regard to case; equal titles may stand next to each other.
    for (int i = 1; i < l.lbxFctnKeys->count(); ++i)
        EXPECT_LE(l.lbxFctnKeys->item(i - 1)->text().compare(l.lbxFctnKeys->item(i)->text(), Qt::CaseInsensitive), 0);
    EXPECT_TRUE(l.btnOK->isHidden());
}

TEST_F(Sam1000KeyForms, ADoubleClickOpensTheKeysForm)
{
    auto &l = list(kLate);
    const auto item = l.lbxFctnKeys->findItems("Print All", Qt::MatchExactly);
    ASSERT_FALSE(item.isEmpty());
    l.lbxFctnKeys->setCurrentItem(item.first());
    // The same timer arrangement as in maintain(), which cannot be used here because it presses
    // the button. Nothing on the form is read, so there is no wait for it to become active.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [this] {
        if (auto *F = qobject_cast<Form *>(QApplication::activeModalWidget())) {
            opened_ = F->objectName().toStdString();
            F->btnCancel->click();
        }
    });
    guard.start(0);
    // The connected handler runs inside this emit, so opened_ is already set when the next line
    // checks it.
    emit l.lbxFctnKeys->itemDoubleClicked(item.first());
    EXPECT_EQ(opened_, "frmEcrPrgSam1000FnctKeyDtl1");
}

TEST_F(Sam1000KeyForms, KeysWithoutAFormSayWhy)
{
    list(kEarly);
    const struct {
        int Key;
        const char *Message;
    } cases[] = {{88, "Use Macro Program instead of Function Key - Macro"},
                 {210, "No Programmable Key in Register"},
                 {15, "No Programmable Key in Register"}};
    for (const auto &c : cases) {
        // No Act is passed: if a form did open, maintain() would cancel it and opened_ would show
        // its name.
        maintain(c.Key);
        EXPECT_EQ(opened_, "") << c.Key;
        EXPECT_TRUE(shown(c.Message)) << c.Key;
    }
}

TEST_F(Sam1000KeyForms, AMissingKeyRowIsMadeNeverAnotherEdited)
{
    list(kEarly);
    ASSERT_TRUE(table_->FindKey({18}));
    table_->Delete();
    // Puts the table on key 1, the row that would wrongly be edited if the missing key 18 were not
    // noticed.
    table_->First();
    const std::string firstBefore = table_->FieldByName("Descriptor").AsString();
    maintain(18, [](Form &F) {
        // The row was deleted, so this text comes from the default row made for the key.
        EXPECT_EQ(in<QLineEdit>(F, "edtDescriptor")->text(), "CASH");
        type(F, "edtPort", "4");
        F.btnOK->click();
    });
    EXPECT_EQ(value(18, "Pattern3").asString(), "4");
    EXPECT_EQ(value(18, "Descriptor").asString(), "CASH");
    EXPECT_EQ(value(1, "Descriptor").asString(), firstBefore);
    // The port typed for key 18 would show up here if the first row had been edited instead.
    EXPECT_EQ(value(1, "Pattern3").asString(), "");
}

// A program received short of a key: the keys before it get their default
// rows with it, so that the register takes each key at its own place.
TEST_F(Sam1000KeyForms, AKeyBeyondAShortProgramComesWithTheKeysBeforeIt)
{
    // list() is not used because it opens a table with a row for each key. The class name that
    // maintain() reads is therefore set by hand.
    useModel(kEarly);
    keysClass_ = "tEcrPrgSam1000FunctionKeys";
    std::vector<Row> received;
    for (int key = 1; key <= 10; ++key)
        received.push_back(
            {{"Key Number", key}, {"Descriptor", sam1000::FunctionKeyDescriptors(false)[std::size_t(key)]}});
    openMaint(keysClass_, received);
    maintain(18, [](Form &F) {
        type(F, "edtPort", "4");
        F.btnOK->click();
    });
    // Ten rows were received; opening key 18 adds keys 11 to 17 as well as its own row.
    ASSERT_EQ(table_->RecordCount(), 18);
    EXPECT_EQ(value(11, "Descriptor").asString(), "NUMERIC 00");
    EXPECT_EQ(value(17, "Descriptor").asString(), "CAPS");
    EXPECT_EQ(value(18, "Pattern3").asString(), "4");
    prg(keysClass_).PrgFlFromTbl("C:\\send", true);
    const TBlockFileData sent = ReadBlockFile("C:\\send");
    ASSERT_EQ(sent.Blocks.size(), 1u);
    // The block is 7 bytes followed by 20 bytes for each of the 18 keys, 367 in all.
    ASSERT_EQ(sent.Blocks[0].size(), 7u + 18 * 20);
    // Key 18 starts after 17 records, at 7 + 340 = 347, and its port is 18 bytes further on, at
    // 365. Port 4 is sent in the high four bits, as 0x40.
    EXPECT_EQ(sent.Blocks[0][7 + 17 * 20 + 18], 0x40) << "the cash key's port at its own place";
}

TEST_F(Sam1000KeyForms, TextThatIsNoWholeNumberIsRefused)
{
    list(kEarly);
    // Gives the row a known value, so that the last check can tell a kept 7 from something the
    // refused text stored.
    editRow(*table_, 136, {{"Pattern2", 7}});
    maintain(136, [](Form &F) {
        type(F, "Edit1", "12a");
        F.btnOK->click();
        // OK was refused, so maintain() closes the form with Cancel afterwards.
        EXPECT_TRUE(F.isVisible()) << "the form stays open";
    });
    EXPECT_TRUE(shown("A valid number must be entered."));
    EXPECT_EQ(value(136, "Pattern2").asString(), "7");
}

TEST_F(Sam1000KeyForms, ClosingWithoutOkKeepsTheRow)
{
    list(kEarly);
    maintain(151, [](Form &F) {
        type(F, "edtDescriptor", "CHANGED");
        check(F, "chkXOnly", true);
        // Closes the form by its own Close and not by the Cancel button; the changed text and the
        // tick must be dropped with it.
        F.Close();
    });
    EXPECT_EQ(value(151, "Descriptor").asString(), "PAID OUT 1");
    EXPECT_EQ(value(151, "Pattern1").asString(), "");
}

TEST_F(Sam1000KeyForms, TheEftBoxOnlyForFirmwareThreeFour)
{
    // The first element spells out std::pair and the braced ones after it take its type.
    for (const auto &[rom, shown] : {std::pair{kEarly, false}, {"tEcrSam1000V345", true}, {kLate, false}}) {
        SCOPED_TRACE(rom);
        list(rom);
        // Starts from a stored 0, so the result reads "2" when the tick counts and "0" when it
        // does not.
        editRow(*table_, 55, {{"Pattern2", 0}});
        // The copy in the capture is needed because C++17 does not let a lambda capture a
        // structured binding by its plain name.
        maintain(55, [shown = shown](Form &F) {
            EXPECT_EQ(!in<QCheckBox>(F, "cbxConnectEft")->isHidden(), shown);
            // Ticked even where the box is hidden, to show that a hidden box has no effect on the
            // stored byte.
            check(F, "cbxConnectEft", true);
            F.btnOK->click();
        });
        EXPECT_EQ(value(55, "Pattern2").asString(), shown ? "2" : "0");
    }
}

} // namespace
