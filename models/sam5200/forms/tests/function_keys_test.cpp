// The function-key list and its 22 dialogs, headless through their named
// controls and the recording dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "models/sam5200/forms/function_keys.h"
#include "models/sam5200/forms/rom_label.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "models/sam5200/model.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr const char *kFunctionKeys = "tEcrPrgSam5200FunctionKeys";
constexpr const char *kMFunctionKeys = "tEcrPrgSam5200MFunctionKeys";

using Statuses = std::array<int, 5>;

// Looks a dialog up by class name in the list the forms themselves use. An unknown name fails the
// test but still returns the first entry, so the caller gets a valid reference and the other cases
// go on running.
const TFkDialog &dialogNamed(const std::string &Name)
{
    for (const TFkDialog &d : Sam5200FuncKeyDialogs())
        if (Name == d.ClassName)
            return d;
    ADD_FAILURE() << Name;
    return Sam5200FuncKeyDialogs().front();
}

// Opens one key's dialog at a time over a table with a single row, so that table_ stands on the
// row the dialog edits and a check can read the result straight from it. Controls are reached by
// object name, so renaming one in a form breaks these tests when they run, not when they compile.
class Sam5200FunctionKeyForms : public Sam5200PrgForms {
protected:
    // Builds a row with all five status columns, even when S names fewer: elements left out of the
    // braces are 0. A start value of {6} therefore means 6 in Status0 and 0 in Status1 to Status4.
    static Row key(int Number, const Statuses &S, double Price = 0)
    {
        Row row{{"Number", Number}, {"Description", "KEY"}, {"Price", Price}};
        static const char *const names[] = {"Status0", "Status1", "Status2", "Status3", "Status4"};
        for (std::size_t i = 0; i < 5; ++i)
            row.emplace_back(names[i], S[i]);
        return row;
    }
    // The dialog Class for key Code on a machine of label Rom, over a table
    // holding the one key with S and Price.
    TFrmEcrPrgSam5200FuncKeysType &openDialog(const char *Class, int Code, const Statuses &S = {},
                                              double Price = 0, const char *Rom = "5200 - 2.7")
    {
        // The table follows the model under test, while Rom goes to the dialog alone. A case can
        // thus hand the dialog an M label and try its M rules without a change of model.
        const char *keys = model_->FindPrg(kMFunctionKeys) ? kMFunctionKeys : kFunctionKeys;
        fill(keys, {key(Code, S, Price)});
        return static_cast<TFrmEcrPrgSam5200FuncKeysType &>(
            bind(new TFrmEcrPrgSam5200FuncKeysType(nullptr, dialogNamed(Class), Code, Sam5200Rom(Rom)), &prg(keys)));
    }
    // Reads the row table_ stands on, whether or not its edit has been posted, so check posted()
    // as well when it matters that the values were saved.
    Statuses stored() const
    {
        Statuses s{};
        for (std::size_t i = 0; i < 5; ++i)
            s[i] = table_->FieldByName("Status" + std::to_string(i)).AsInteger();
        return s;
    }
    QCheckBox *box(const char *Name) const { return control<QCheckBox>(Name); }
    QLineEdit *edit(const char *Name) const { return control<QLineEdit>(Name); }
    // Text as the user types it (bound edits take it into the row).
    void type(const char *Name, const char *Text) const
    {
        // Qt sends textEdited for the user's typing but not for setText(), so the signal is sent
        // by hand. Plain setText() is enough for entries the dialog reads itself when OK is
        // pressed.
        QLineEdit *e = edit(Name);
        e->setText(QString::fromLatin1(Text));
        emit e->textEdited(e->text());
    }
    void ok() const { control<QPushButton>("btnOK")->click(); }
    // A table back in browse state has no edit pending. An OK the dialog refuses leaves the row in
    // its edit, which is how the tests tell refused entries from accepted ones.
    bool posted() const { return table_->State() == db::dsBrowse; }
};

// Walks through the whole key list of an M machine and opens each dialog through the Maintain
// button, as a user would. It checks which dialog comes up, its caption, the row it stands on and
// the length its description may have.
TEST_F(Sam5200FunctionKeyForms, EveryListedKeyOpensItsDialogOnItsOwnRow)
{
    useModel("tEcrSam5200M43");
    open(kMFunctionKeys);
    // Maps the dialog's object name to its keys, each with the list text and the key's Number in
    // the table. The texts must match to the blank: the macros below 10 have two blanks before the
    // digit.
    const std::map<std::string, std::vector<std::pair<const char *, int>>> byDialog = {
        {"frmEcrPrgSam5200FuncKeysType1", {{"Cash", 10}, {"Check", 21}}},
        {"FrmEcrPrgSam5200FuncKeysType2", {{"FD Subtotal", 33}, {"Subtotal", 63}, {"Tare", 67}}},
        {"FrmEcrPrgSam5200FuncKeysType3",
         {{"Charge 1", 11}, {"Charge 2", 12}, {"Charge 3", 13}, {"Charge 4", 14}, {"Charge 5", 15},
          {"Charge 6", 16}, {"Charge 7", 17}, {"Charge 8", 18}}},
        {"FrmEcrPrgSam5200FuncKeysType4",
         {{"Modifier 1", 48}, {"Modifier 2", 49}, {"Modifier 3", 50}, {"Modifier 4", 51}, {"Modifier 5", 52}}},
        {"FrmEcrPrgSam5200FuncKeysType5", {{"% 1", 2}, {"% 2", 3}, {"% 3", 4}, {"% 4", 5}, {"% 5", 6}}},
        {"FrmEcrPrgSam5200FuncKeysType6",
         {{"Cancel", 9}, {"Check Cash", 19}, {"Error Correct", 31}, {"Return", 47}, {"PO 1", 54}, {"PO 2", 55},
          {"PO 3", 56}, {"R/A 1", 60}, {"R/A 2", 61}, {"R/A 3", 62}, {"Void", 75}, {"Waste", 76}}},
        {"FrmEcrPrgSam5200FuncKeysType8", {{"Drive-thru", 29}, {"Eat-in", 30}, {"FD Tend", 34}, {"Take Out", 68}}},
        {"FrmEcrPrgSam5200FuncKeysType10", {{"No Sale", 1}}},
        {"FrmEcrPrgSam5200FuncKeysType11", {{"Scale", 64}}},
        {"FrmEcrPrgSam5200FuncKeysType13", {{"P/bal", 53}}},
        {"FrmEcrPrgSam5200FuncKeysType14", {{"Table", 66}}},
        {"FrmEcrPrgSam5200FuncKeysType15", {{"Guest", 35}}},
        {"FrmEcrPrgSam5200FuncKeysType16", {{"Tax Exempt", 69}}},
        {"FrmEcrPrgSam5200FuncKeysType17", {{"Conv 1", 25}, {"Conv 2", 26}, {"Conv 3", 27}, {"Conv 4", 28}}},
        {"FrmEcrPrgSam5200FuncKeysType19", {{"Print Check", 58}}},
        {"FrmEcrPrgSam5200FuncKeysType20", {{"Promo", 59}, {"Tip", 74}}},
        {"frmEcrPrgSam5200FuncKeysType21", {{"Add Check", 8}}},
        {"FrmEcrPrgSam5200FuncKeysType22", {{"Service", 65}}},
        {"FrmEcrPrgSam5200FuncKeysType23", {{"Endorsement", 20}}},
        {"FrmEcrPrgSam5200FuncKeysType24", {{"Check #", 22}}},
        {"FrmEcrPrgSam5200FuncKeysType25", {{"Validation", 77}}},
        {"FrmEcrPrgSam5200FuncKeysType26",
         {{"Clear", 23}, {"Clerk", 24}, {"FD Shift", 32}, {"Feed Key", 57}, {"Finalize", 82}, {"Inactive", 80},
          {"JFeed", 79}, {"Macro  1", 37}, {"Macro  2", 38}, {"Macro  3", 39}, {"Macro  4", 40},
          {"Macro  5", 41}, {"Macro  6", 42}, {"Macro  7", 43}, {"Macro  8", 44}, {"Macro  9", 45},
          {"Macro 10", 46}, {"NonAdd#", 81}, {"Payment", 83}, {"Paytend", 84}, {"PLU Key", 36},
          {"Rcpt On/Off", 78}, {"Tax 1", 70}, {"Tax 2", 71}, {"Tax 3", 72}, {"Tax 4", 73}, {"X/Time", 7}}},
    };
    auto &list = static_cast<TfrmEcrPrgSam5200FuncKeys &>(*form_);
    // The fixed positions below rest on this count. The list runs by name and not by Number:
    // X/Time has code 7 but stands last, at index 83, and the second blank in "Macro  1" puts it
    // ahead of "Macro 10".
    ASSERT_EQ(list.lstKeys->count(), 84);
    EXPECT_EQ(list.lstKeys->item(37)->text().toStdString(), "Macro  1");
    EXPECT_EQ(list.lstKeys->item(83)->text().toStdString(), "X/Time");
    EXPECT_FALSE(list.btnOK->isVisibleTo(&list));
    // Counts the keys tried, so that a key dropped from the map above is noticed even though each
    // remaining one passes.
    int seenKeys = 0;
    for (const auto &[dialog, keys] : byDialog)
        for (const auto &[name, code] : keys) {
            SCOPED_TRACE(name);
            ++seenKeys;
            const auto items = list.lstKeys->findItems(QString::fromLatin1(name), Qt::MatchExactly);
            // Exactly one match is needed: with none, front() would have nothing to return, and
            // with two it would not be clear which key is opened.
            ASSERT_EQ(items.size(), 1);
            list.lstKeys->setCurrentItem(items.front());
            std::string seen, caption;
            int number = 0, descriptionLimit = 0;
            // The dialog runs modally inside click(), which does not return until the dialog
            // closes. The timer is therefore set first and fires in the dialog's own event loop.
            // If no dialog of this kind is up, the lambda returns early and the empty values fail
            // the checks after the click.
            QTimer::singleShot(0, [&] {
                auto *d = qobject_cast<TFrmEcrPrgMnt *>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                seen = d->objectName().toStdString();
                caption = d->Caption();
                // The dialog must have moved the shared table to the row of the chosen key; for
                // "Cash" this reads 10.
                number = d->tblToUse->FieldByName("Number").AsInteger();
                descriptionLimit = d->findChild<QLineEdit *>("DBEdit1")->maxLength();
                // Cancel ends the modal loop, so that the click on Maintain returns and the loop
                // can go on to the next key.
                d->findChild<QPushButton *>("btnCancel")->click();
            });
            list.btnMaintain->click();
            EXPECT_EQ(seen, dialog);
            EXPECT_EQ(caption, name);
            EXPECT_EQ(number, code);
            EXPECT_EQ(descriptionLimit, 18);
        }
    EXPECT_EQ(seenKeys, 84);
    EXPECT_EQ(list.RomName, "5200 - 4.3 M");
    EXPECT_TRUE(dialogs_.messages().empty());
}

// A key in the list need not have a row in the table. Maintain must then report the key by name
// and number instead of opening a dialog on some other key's row.
TEST_F(Sam5200FunctionKeyForms, AKeyMissingFromTheTableOpensNoDialog)
{
    open(kFunctionKeys);
    // Replaces the rows after the form is open and leaves only key 1, so that the list still
    // offers "Cash" while its row is gone.
    fill(kFunctionKeys, {key(1, {5})});
    auto &list = static_cast<TfrmEcrPrgSam5200FuncKeys &>(*form_);
    list.lstKeys->setCurrentRow(7);  // "Cash", code 10
    bool opened = false;
    // Acts only if a dialog does open: it notes the fact and closes it, as the click below would
    // otherwise wait for ever.
    QTimer::singleShot(0, [&] {
        if (auto *d = QApplication::activeModalWidget()) {
            opened = true;
            d->close();
        }
    });
    list.btnMaintain->click();
    // With no dialog there is no nested event loop, so the timer is still waiting. It has to fire
    // here, while the local variable it refers to still exists, and to give opened its final
    // value.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_NE(dialogs_.messages().front().find("\"Cash\" (Number 10)"), std::string::npos);
    // Key 1 is the one row left, and its 5 shows that the failed search wrote nothing into it.
    EXPECT_EQ(table_->FieldByName("Status0").AsInteger(), 5);
}

// Saves each dialog once from a known row and compares all five status columns. Bits fall into
// three groups: those with a visible box follow the box, some hidden ones are kept, and others are
// cleared on saving. A change to a dialog's bit layout has to be made in this table too.
TEST_F(Sam5200FunctionKeyForms, OkWritesTheBitsOfItsBoxesAndKeepsHiddenOnes)
{
    const struct {
        const char *what;
        const char *dialog;
        // Several keys share a dialog, and the code selects the layout. In the dialog of type 6,
        // validation is bit 4 for Return (47) and bit 2 for Waste (76), while Void (75) has no
        // such box on show.
        int code;
        // The label can change what is saved for the same key. FD Tend (34) leaves a Status1 of 5
        // alone on 5240 - 2.5, but on 5200 - 2.7 it writes the column, turning 4 into 1 when Allow
        // Over Tender is checked.
        const char *rom;
        // Often holds bits that the dialog has no box for, to show whether they survive. P/bal
        // starts with 0xFF in Status0 and ends with 3, since only bits 0 and 1 come back, while
        // the 9 in Status1 is left as it was.
        Statuses before;
        // A box in none of these lists keeps the state the dialog read from the row. Tare starts
        // at 6, bits 1 and 2, and unchecking Mgr Control takes away bit 1, which leaves 4.
        std::vector<const char *> check, uncheck, hidden;
        // Scale shows the groups together: from 0xC0, bit 6 is kept, bit 7 is cleared and the KG
        // box adds bit 4, which makes 0x50.
        Statuses after;
    } cases[] = {
        {"P/bal: bits without boxes are cleared", "TFrmEcrPrgSam5200FuncKeysType13", 53, "5200 - 2.7",
         {0xFF, 9}, {}, {}, {}, {3, 9}},
        {"Subtotal keeps its hidden bits 1 and 2", "TFrmEcrPrgSam5200FuncKeysType2", 63, "5200 - 2.7", {6},
         {"cbxKeyDisable"}, {}, {"cbxMgrControl", "cbxManualTare"}, {7}},
        {"Tare shows bits 1 and 2", "TFrmEcrPrgSam5200FuncKeysType2", 67, "5200 - 2.7", {6}, {}, {"cbxMgrControl"},
         {}, {4}},
        {"Tip: Status0 is the percentage bit alone", "TFrmEcrPrgSam5200FuncKeysType20", 74, "5200 - 2.7",
         {0xFE, 0}, {"cbxPercentage", "cbxAmtAdded", "cbxTax4"}, {}, {}, {1, 0x60}},
        {"Tip: unchecked percentage writes 0", "TFrmEcrPrgSam5200FuncKeysType20", 74, "5200 - 2.7", {0xFF, 0x7F},
         {}, {"cbxPercentage"}, {}, {0, 0x7F}},
        {"Promo keeps bit 6, no percentage box", "TFrmEcrPrgSam5200FuncKeysType20", 59, "5200 - 2.7",
         {0x41, 0x33}, {}, {}, {"cbxAmtAdded", "cbxPercentage"}, {0x41, 0x33}},
        {"Scale keeps bit 6 and clears bit 7", "TFrmEcrPrgSam5200FuncKeysType11", 64, "5200 - 2.7", {0xC0},
         {"cbxKG"}, {}, {"cbxScalableItem"}, {0x50}},
        {"Return: validation is bit 4", "TFrmEcrPrgSam5200FuncKeysType6", 47, "5200 - 2.7", {}, {"cbxValidation"},
         {}, {}, {0x10}},
        {"Waste: validation is bit 2", "TFrmEcrPrgSam5200FuncKeysType6", 76, "5200 - 2.7", {}, {"cbxValidation"},
         {}, {}, {0x04}},
        {"Void hides validation and keeps bit 2", "TFrmEcrPrgSam5200FuncKeysType6", 75, "5200 - 2.7", {0x14},
         {}, {}, {"cbxValidation"}, {0x04}},
        {"Check: endorse bit 0, validation bit 1", "TfrmEcrPrgSam5200FuncKeysType1", 21, "5200 - 2.7", {0, 0xFC},
         {"cbxCompCheckEndorse", "cbxValidation"}, {}, {}, {0, 3}},
        {"Cash: validation bit 0, no endorse box", "TfrmEcrPrgSam5200FuncKeysType1", 10, "5200 - 2.7", {0, 2},
         {"cbxValidation", "cbxDrawerOpens", "cbxTax4"}, {}, {"cbxCompCheckEndorse"}, {0x88, 1}},
        {"FD Tend on an early ROM leaves Status1", "TFrmEcrPrgSam5200FuncKeysType8", 34, "5240 - 2.5", {0, 5},
         {"cbxDrawerOpens"}, {}, {"cbxAllowOver"}, {0x40, 5}},
        {"FD Tend on a later ROM saves Allow Over Tender", "TFrmEcrPrgSam5200FuncKeysType8", 34, "5200 - 2.7",
         {0, 4}, {"cbxAllowOver", "cbxValidation"}, {}, {}, {0x80, 1}},
        {"Eat-in on a later M ROM clears Status1", "TFrmEcrPrgSam5200FuncKeysType8", 30, "5215 - 4.3 M", {0, 7},
         {"cbxValidation"}, {}, {"cbxAllowOver", "cbxAllDecimal", "cbxChange", "cbxDrawerOpens"}, {0x10, 0}},
        {"Add Check: eight bits and one", "TfrmEcrPrgSam5200FuncKeysType21", 8, "5200 - 2.7", {},
         {"cbxRcptAddChk", "cbxTax4", "cbxValidation"}, {}, {}, {0x88, 1}},
        {"Charge on an M ROM without 4.6 keeps Connect Data", "TFrmEcrPrgSam5200FuncKeysType3", 11, "5200 - 4.3 M",
         {0, 0x08, 2}, {"cbxTax3"}, {}, {"cbxConnectdata", "cbSelectTran"}, {0, 0x09, 2}},
        {"Percent: Status2 holds one bit", "TFrmEcrPrgSam5200FuncKeysType5", 2, "5200 - 2.7", {0, 0, 0xFF},
         {"cbxTax1", "cbxTax2"}, {}, {}, {0x80, 1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const double price = 0;
        // The row is filled anew for each case, so no case depends on what an earlier one saved.
        openDialog(c.dialog, c.code, c.before, price, c.rom);
        for (const char *name : c.check) {
            // Stops at a misspelt or missing box with its name in the message instead of calling
            // through a null pointer.
            ASSERT_NE(box(name), nullptr) << name;
            box(name)->setChecked(true);
        }
        for (const char *name : c.uncheck)
            box(name)->setChecked(false);
        for (const char *name : c.hidden) {
            // Asks for a plain QWidget because the hidden controls are not all check boxes:
            // cbSelectTran is a combo box.
            QWidget *w = control<QWidget>(name);
            ASSERT_NE(w, nullptr) << name;
            // isVisibleTo() tells whether the control itself is hidden within the form.
            // isVisible() would also be false for every control of a form that is not on screen.
            EXPECT_FALSE(w->isVisibleTo(form_)) << name;
        }
        ok();
        EXPECT_TRUE(dialogs_.messages().empty());
        // Has to hold before the values mean anything: stored() would also show bits still waiting
        // in an unposted edit.
        EXPECT_TRUE(posted());
        EXPECT_EQ(stored(), c.after);
        closeForm();
    }
}

// Tries the entries at and just past their limits. A refusal must give exactly one message with
// the exact text and leave the row unposted; an accepted entry must post without a message.
TEST_F(Sam5200FunctionKeyForms, ValueEntriesAreBoundedWithTheirMessages)
{
    const struct {
        const char *what;
        const char *dialog;
        int code;
        // Some limits depend on the ROM: the affected digit of a modifier goes up to 4 on 5200 -
        // 2.7 and up to 14 on an M label, so 5 and 15 are the first values refused.
        const char *rom;
        // Control name and text, entered in this order. Modifier fills both of its entries, so
        // that the one under test is the only possible cause of a refusal.
        std::vector<std::pair<const char *, const char *>> entries;
        // Limits count as allowed: 500000 passes and 500000.01 does not. Take Out refuses an
        // amount that is too high even though it would not store the amount.
        const char *message;  // "" when accepted
    } cases[] = {
        {"Cash 500000 accepted", "TfrmEcrPrgSam5200FuncKeysType1", 10, "5200 - 2.7", {{"edtHalo", "500000"}}, ""},
        {"Cash 500000.01 refused", "TfrmEcrPrgSam5200FuncKeysType1", 10, "5200 - 2.7", {{"edtHalo", "500000.01"}},
         "Amount cannot exceed 500000.00"},
        {"Charge over the limit", "TFrmEcrPrgSam5200FuncKeysType3", 12, "5200 - 2.7", {{"edtHalo", "600000"}},
         "Amount cannot exceed 500000.00"},
        {"Cancel over the limit", "TFrmEcrPrgSam5200FuncKeysType6", 9, "5200 - 2.7", {{"edtHalo", "500001"}},
         "Amount cannot exceed 500000.00"},
        {"Take Out: halo checked though not kept", "TFrmEcrPrgSam5200FuncKeysType8", 68, "5200 - 2.7",
         {{"edtHalo", "500001"}}, "Amount cannot exceed 500000.00"},
        {"Eat-in: empty halo passes", "TFrmEcrPrgSam5200FuncKeysType8", 30, "5200 - 2.7", {{"edtHalo", ""}}, ""},
        {"Percent 99.999 on M", "TFrmEcrPrgSam5200FuncKeysType5", 2, "5200 - 4.3 M", {{"edtHalo", "99.999"}}, ""},
        {"Percent 100", "TFrmEcrPrgSam5200FuncKeysType5", 2, "5200 - 2.7", {{"edtHalo", "100"}},
         "Rate or Amount must be less than 99.999"},
        {"Modifier digit value 9 accepted", "TFrmEcrPrgSam5200FuncKeysType4", 48, "5200 - 2.7",
         {{"edtAffectedDigit", "4"}, {"edtDigitValue", "9"}}, ""},
        {"Modifier plain digit 5", "TFrmEcrPrgSam5200FuncKeysType4", 48, "5200 - 2.7",
         {{"edtAffectedDigit", "5"}, {"edtDigitValue", "1"}}, "Value must be 0-4, inclusive."},
        {"Modifier M digit 14", "TFrmEcrPrgSam5200FuncKeysType4", 48, "5200 - 4.3 M",
         {{"edtAffectedDigit", "14"}, {"edtDigitValue", "1"}}, ""},
        {"Modifier M digit 15", "TFrmEcrPrgSam5200FuncKeysType4", 48, "5200 - 4.3 M",
         {{"edtAffectedDigit", "15"}, {"edtDigitValue", "1"}}, "Value must be 0-14, inclusive."},
        {"No Sale 9", "TFrmEcrPrgSam5200FuncKeysType10", 1, "5200 - 2.7", {{"edtMaxDigits", "9"}},
         "Max length must be 0-8"},
        {"Conv 100", "TFrmEcrPrgSam5200FuncKeysType17", 25, "5200 - 2.7", {{"edtRate", "100"}},
         "Amount cannot exceed 99.999"},
        // A rate's digits are the price's units: none below what its bytes hold.
        {"Conv -1", "TFrmEcrPrgSam5200FuncKeysType17", 25, "5200 - 2.7", {{"edtRate", "-1"}},
         "Rate must be between 0 and 4294967295"},
        {"Conv -0.5", "TFrmEcrPrgSam5200FuncKeysType17", 25, "5200 - 2.7", {{"edtRate", "-0.5"}},
         "Rate must be between 0.0 and 429496729.5"},
        {"Conv 1e2", "TFrmEcrPrgSam5200FuncKeysType17", 25, "5200 - 2.7", {{"edtRate", "1e2"}},
         "'1e2' is not a valid floating point value"},
        {"Conv 0", "TFrmEcrPrgSam5200FuncKeysType17", 25, "5200 - 2.7", {{"edtRate", "0"}}, ""},
        {"Conv 99.999", "TFrmEcrPrgSam5200FuncKeysType17", 25, "5200 - 2.7", {{"edtRate", "99.999"}}, ""},
        {"Print Check port 3", "TFrmEcrPrgSam5200FuncKeysType19", 58, "5200 - 2.7", {{"edtCommPort", "3"}},
         "Communication Port must be 0, 1, or 2."},
        {"Service port 3", "TFrmEcrPrgSam5200FuncKeysType22", 65, "5200 - 2.7", {{"edtHard", "3"}},
         "Please enter a number between 0 and 2 for the Hard Check Printer Port"},
        {"Validation port 3", "TFrmEcrPrgSam5200FuncKeysType25", 77, "5200 - 2.7", {{"edtHard", "3"}},
         "Please enter a number between 0 and 2 for the Comm. Port"},
        {"Validation port 2", "TFrmEcrPrgSam5200FuncKeysType25", 77, "5200 - 2.7", {{"edtHard", "2"}}, ""},
        {"Letters in a halo", "TFrmEcrPrgSam5200FuncKeysType6", 9, "5200 - 2.7", {{"edtHalo", "abc"}},
         "'abc' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openDialog(c.dialog, c.code, {0, 6}, 0, c.rom);
        for (const auto &[name, text] : c.entries)
            type(name, text);
        // Drops what opening and typing may have reported, so that the count below covers the OK
        // button alone.
        dialogs_.clear();
        ok();
        if (*c.message) {
            ASSERT_EQ(dialogs_.messages().size(), 1u);
            EXPECT_EQ(dialogs_.messages().front(), c.message);
            // The edit must still be open, so that the user can correct the entry and press OK
            // again.
            EXPECT_FALSE(posted());
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
            EXPECT_TRUE(posted());
        }
        closeForm();
    }
    // A refused port leaves the row as it was: Validation refuses before
    // anything is written, and what Service wrote into "Status0" before its
    // check goes again.
    openDialog("TFrmEcrPrgSam5200FuncKeysType25", 77, {1, 0});
    edit("edtHard")->setText("3");
    // Without a changed box the test would prove little, as the row would look the same whether or
    // not the dialog had written to it. Here a write would show in Status0.
    box("cbxKeyDisable")->setChecked(true);
    ok();
    EXPECT_EQ(table_->FieldByName("Status0").AsInteger(), 1);
    EXPECT_EQ(table_->FieldByName("Status1").AsInteger(), 0);
    closeForm();
    openDialog("TFrmEcrPrgSam5200FuncKeysType22", 65, {0, 1});
    edit("edtHard")->setText("3");
    // Checked so that Service has something to write before it reaches the port; Status0 must be
    // back at 0 afterwards.
    box("cbxNegative")->setChecked(true);
    ok();
    EXPECT_EQ(table_->FieldByName("Status0").AsInteger(), 0);
    EXPECT_EQ(table_->FieldByName("Status1").AsInteger(), 1);
}

// Follows single values both ways, from the entry to the column and back. The scale differs by
// dialog: a conversion rate is split into digits and decimals, a percentage is stored times ten,
// and a charge amount is stored as typed.
TEST_F(Sam5200FunctionKeyForms, ValuesAreStoredAndShownInTheirOwnForms)
{
    // Conversion rates: the digits in "Price" / 100 and their decimals in "Status0".
    const struct {
        const char *typed;
        // The digits without their point, over 100: 1.2345 has the digits 12345 and gives 123.45,
        // 0.5 gives 5 and so 0.05, and 7 gives 0.07.
        double price;
        // Tells 0.5 from 5 once the point is gone: both have the digit 5, and only the count of
        // decimals differs, 1 against 0.
        int decimals;
        // No zero is shown before the point, so 0.5 comes back as .5.
        const char *shown;
    } rates[] = {{"1.2345", 123.45, 4, "1.2345"}, {"0.5", 0.05, 1, ".5"}, {"7", 0.07, 0, "7"}};
    for (const auto &r : rates) {
        SCOPED_TRACE(r.typed);
        openDialog("TFrmEcrPrgSam5200FuncKeysType17", 25);
        edit("edtRate")->setText(r.typed);
        ok();
        EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), r.price);
        EXPECT_EQ(table_->FieldByName("Status0").AsInteger(), r.decimals);
        closeForm();
        // Binds a new dialog to the row just saved. openDialog() would fill the table again and
        // wipe out the value to be read back.
        bind(new TFrmEcrPrgSam5200FuncKeysType(nullptr, dialogNamed("TFrmEcrPrgSam5200FuncKeysType17"), 25,
                                               Sam5200Rom("5200 - 2.7")));
        EXPECT_EQ(edit("edtRate")->text().toStdString(), r.shown);
        closeForm();
    }
    // A count of decimals beyond the digits is padded with zeros.
    openDialog("TFrmEcrPrgSam5200FuncKeysType17", 25, {2}, 0.05);
    // Price 0.05 stands for the single digit 5. Two decimals need two digits, so a zero goes in
    // front of it.
    EXPECT_EQ(edit("edtRate")->text().toStdString(), ".05");
    closeForm();

    // A percent rate of 12.5 is "Price" 125 and shows again as 12.5.
    openDialog("TFrmEcrPrgSam5200FuncKeysType5", 3);
    edit("edtHalo")->setText("12.5");
    ok();
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), 125);
    closeForm();
    // Starts from a row filled with 125 and not from the one just saved, so that showing is tested
    // apart from saving.
    openDialog("TFrmEcrPrgSam5200FuncKeysType5", 3, {}, 125);
    EXPECT_EQ(edit("edtHalo")->text().toStdString(), "12.5");
    closeForm();

    // Modifier: empty entries are stored as 0 and shown empty.
    openDialog("TFrmEcrPrgSam5200FuncKeysType4", 48, {0, 3, 4});
    // The 3 comes from Status1, the second of the three start values.
    EXPECT_EQ(edit("edtAffectedDigit")->text().toStdString(), "3");
    edit("edtAffectedDigit")->clear();
    edit("edtDigitValue")->clear();
    ok();
    // Statuses left out of the braces are 0, so this also checks that Status3 and Status4 stayed
    // empty.
    EXPECT_EQ(stored(), (Statuses{0, 0, 0}));
    closeForm();

    // Charge: a transaction type the list lacks is kept; a chosen one is written.
    openDialog("TFrmEcrPrgSam5200FuncKeysType3", 11, {0, 0, 7}, 10);
    // Index -1 means that nothing is selected, since the list has no entry for 7. Saving must take
    // that as no choice made and not write it over the 7.
    EXPECT_EQ(control<QComboBox>("cbSelectTran")->currentIndex(), -1);
    ok();
    EXPECT_EQ(table_->FieldByName("Status2").AsInteger(), 7);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), 10);
    closeForm();
    openDialog("TFrmEcrPrgSam5200FuncKeysType3", 11, {0, 0, 7}, 10, "5200 - 4.6 M");
    // The list is shown on the 4.6 M label; the test of the status bits has it hidden on 4.3 M.
    EXPECT_TRUE(control<QComboBox>("cbSelectTran")->isVisibleTo(form_));
    control<QComboBox>("cbSelectTran")->setCurrentIndex(3);
    edit("edtHalo")->setText("250.5");
    ok();
    // The position in the list is itself the stored value, so reordering the entries would change
    // what saved rows mean.
    EXPECT_EQ(table_->FieldByName("Status2").AsInteger(), 3);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), 250.5);
    closeForm();

    // Drive-thru keeps its halo, an empty one as 0; Eat-in's is never stored.
    openDialog("TFrmEcrPrgSam5200FuncKeysType8", 29, {}, 12);
    EXPECT_EQ(edit("edtHalo")->text().toStdString(), "12");
    edit("edtHalo")->clear();
    ok();
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), 0);
    closeForm();
    openDialog("TFrmEcrPrgSam5200FuncKeysType8", 30, {}, 12);
    // Eat-in does not show the 12 in its Price, although it shares the dialog with Drive-thru,
    // which did show it.
    EXPECT_EQ(edit("edtHalo")->text().toStdString(), "");
    edit("edtHalo")->setText("40");
    ok();
    // The 40 typed above is dropped and the old 12 stays, neither overwritten nor set to 0.
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), 12);
    closeForm();

    // Description limits: 12, 18 on M.
    openDialog("TFrmEcrPrgSam5200FuncKeysType26", 24);
    EXPECT_EQ(edit("DBEdit1")->maxLength(), 12);
    // This edit is bound to the Description column, so it needs type(): the text has to reach the
    // row through the signal. Its nine characters fit within the limit of 12.
    type("DBEdit1", "CLERK KEY");
    ok();
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "CLERK KEY");
}

// Checks what happens when the user leaves an entry, before OK is pressed. A bad maximum gives a
// message and the text stays for correction, while a check length that is not a number turns into
// 0 without a word.
TEST_F(Sam5200FunctionKeyForms, LeavingTheDigitEntriesChecksThem)
{
    const struct {
        const char *dialog;
        int code;
        const char *entry;
        const char *typed;
        const char *message;  // "" for none
        const char *after;
    } cases[] = {
        {"TFrmEcrPrgSam5200FuncKeysType10", 1, "edtMaxDigits", "9", "Maximum digits must be between 0 and 8.", "9"},
        {"TFrmEcrPrgSam5200FuncKeysType10", 1, "edtMaxDigits", "x", "Invalid value.", "x"},
        {"TFrmEcrPrgSam5200FuncKeysType10", 1, "edtMaxDigits", "8", "", "8"},
        {"TFrmEcrPrgSam5200FuncKeysType24", 22, "edtChkLength", "x", "", "0"},
        {"TFrmEcrPrgSam5200FuncKeysType24", 22, "edtChkLength", "7", "", "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.typed);
        auto &d = openDialog(c.dialog, c.code);
        edit(c.entry)->setText(c.typed);
        dialogs_.clear();
        // The handlers are called directly because setText() does not move the focus, so the entry
        // would never be left in this test.
        if (std::string(c.entry) == "edtMaxDigits")
            d.edtMaxDigitsExit();
        else
            d.edtChkLengthExit();
        if (*c.message) {
            ASSERT_EQ(dialogs_.messages().size(), 1u);
            EXPECT_EQ(dialogs_.messages().front(), c.message);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
        }
        EXPECT_EQ(edit(c.entry)->text().toStdString(), c.after);
        closeForm();
    }
}

// A plain TEST, as reading a label needs no machine or form. It does need the classes registered,
// which the fixture's constructor would otherwise do.
TEST(Sam5200RomLabel, EveryRomVersionIsReadFromItsLabel)
{
    RegisterSam5200Classes();
    const struct {
        const char *label;
        int line;
        // m goes with the labels that end in M, early with versions 2.0, 2.4 and 2.5, and has46
        // with 4.6 M alone. The line number plays no part in any of the three.
        bool m, early, has46;
    } roms[] = {
        {"5215 - 2.0", 5215, false, true, false},      {"5200 - 2.0", 5200, false, true, false},
        {"5240 - 2.0", 5240, false, true, false},      {"5215 - 2.4", 5215, false, true, false},
        {"5200 - 2.4", 5200, false, true, false},      {"5240 - 2.4", 5240, false, true, false},
        {"5215 - 2.5", 5215, false, true, false},      {"5200 - 2.5", 5200, false, true, false},
        {"5240 - 2.5", 5240, false, true, false},      {"5200 - 2.7", 5200, false, false, false},
        {"5215 - 2.7", 5215, false, false, false},     {"5240 - 2.7", 5240, false, false, false},
        {"5200 - 3.0/3.1", 5200, false, false, false}, {"5215 - 3.0/3.1", 5215, false, false, false},
        {"5240 - 3.0/3.1", 5240, false, false, false}, {"5200 - 3.0/3.3 M", 5200, true, false, false},
        {"5200 - 4.3 M", 5200, true, false, false},    {"5200 - 4.6 M", 5200, true, false, true},
        {"5215 - 3.0/3.3 M", 5215, true, false, false}, {"5215 - 4.3 M", 5215, true, false, false},
        {"5215 - 4.6 M", 5215, true, false, true},     {"5240 - 3.0/3.3 M", 5240, true, false, false},
        {"5240 - 4.3 M", 5240, true, false, false},    {"5240 - 4.6 M", 5240, true, false, true},
    };
    // Must come before the loop, which uses one index for both lists. A ROM added to the class
    // list fails here until it has its row, and the rows have to follow the order of that list.
    ASSERT_EQ(std::size(roms), Sam5200ClassList().Roms.size());
    for (std::size_t i = 0; i < std::size(roms); ++i) {
        const auto &r = roms[i];
        SCOPED_TRACE(r.label);
        EXPECT_EQ(Sam5200ClassList().Roms[i].RomName, std::string(r.label));
        const TSam5200Rom rom = Sam5200Rom(r.label);
        EXPECT_EQ(rom.Line, r.line);
        EXPECT_EQ(rom.M, r.m);
        EXPECT_EQ(rom.Early, r.early);
        EXPECT_EQ(rom.Has46, r.has46);
        // The version starts after the four digits and the three characters of " - ", at index 7,
        // and keeps the ending: "5200 - 4.3 M" gives "4.3 M".
        EXPECT_EQ(rom.Version, std::string(r.label).substr(7));
        // At() counts from 1, so position 3 is index 2 of the label. In "5215 - 2.7" that is the
        // 1, and position 10 is the final 7.
        EXPECT_EQ(rom.At(3), r.label[2]);
        EXPECT_EQ(rom.At(10), r.label[9]);
    }
    const TSam5200Rom undefined = Sam5200Rom("ROM UNDEFINED");
    EXPECT_EQ(undefined.Line, 0);
    EXPECT_FALSE(undefined.Early);
    // A position past the end of a short label reads as a blank, so callers can test a character
    // without checking the length first.
    EXPECT_EQ(Sam5200Rom("5200").At(10), ' ');
}

} // namespace
