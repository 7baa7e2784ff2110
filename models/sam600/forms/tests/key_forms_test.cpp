// The SAM600 keyboard launcher and macro form, headless through their named controls.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/obj_compare.h"
#include "keyboard/button_props.h"
#include "keyboard/forms/keyboard_window.h"
#include "keyboard/string_list.h"
#include "models/sam600/forms/keyboard_launcher.h"
#include "models/sam600/forms/macro_form.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"

namespace {

// The title stored when the editor hands a key back with its title cleared. It differs from a
// title that was never set, which is replaced by the name of the key's function.
const std::string kNoTitle(1, '\x01');

// Fixture for the keyboard launcher and the macro form. The keyboard tests drive the launcher
// through its buttons and then read the key table, which is where the result of an editor run ends
// up.
class Sam600KeyForms : public Sam650Forms {
protected:
    Sam600KeyForms()
    {
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }

    // The keyboard part's 98 positions, titled "K<n>", with the codes given
    // by position (the others 0), under its launcher.
    TfrmEcrPrgSam600Keyboard &launcher(const std::vector<std::pair<int, int>> &Codes)
    {
        std::vector<Row> rows;
        // All 98 rows are created, so a test sees at once when the launcher writes outside the
        // half it was asked to edit. A position missing from Codes gets code 0.
        for (int n = 1; n <= 98; ++n) {
            const auto at = std::find_if(Codes.begin(), Codes.end(), [n](const auto &C) { return C.first == n; });
            rows.push_back({{"Number", n}, {"Data", at == Codes.end() ? 0 : at->second},
                            {"Title", "K" + std::to_string(n)}});
        }
        auto &f = static_cast<TfrmEcrPrgSam600Keyboard &>(open("tEcrPrgSam600ProgramKey", rows));
        // The static cast verifies nothing, so the real class is compared by name.
        EXPECT_EQ(f.metaObject()->className(), std::string("TfrmEcrPrgSam600Keyboard"));
        return f;
    }
    std::int32_t code(int Position)
    {
        // Moves the cursor to Position and leaves it there. The tests rely on this when they read
        // "Title" right after a call, so the order of those lines matters.
        EXPECT_TRUE(table_->FindKey({Position}));
        return table_->FieldByName("Data").AsInteger();
    }
    static TButtonProps &key(const TStringList &Layout, int Index)
    {
        // Each layout entry carries its key's properties as its object. The reference lets a test
        // change them in place, as the editor would.
        return *static_cast<TButtonProps *>(Layout.Objects(Index));
    }
};

// The left keyboard: positions 1 to 49 against the 200 key codes sorted by
// name; a code the catalogue lacks shows "Unused" and keeps its code.
TEST_F(Sam600KeyForms, TheLeftKeyboardGoesToTheEditorAndComesBack)
{
    // The codes cover a normal key (137), one the catalogue lacks (250), both ends of the left
    // half (1 and 49) and position 50, which belongs to the right half and must not change.
    TfrmEcrPrgSam600Keyboard &f = launcher({{1, 137}, {2, 250}, {3, 102}, {4, 5}, {49, 199}, {50, 91}});
    EXPECT_EQ(f.rgLeft->Items(), (std::vector<std::string>{"Raised", "Flat", "None"}));
    EXPECT_EQ(f.rgLeft->ItemIndex(), 0);
    EXPECT_EQ(f.btnKeyboard->text(), "View Left Keyboard");
    TKeyboardSheets style{};
    std::vector<std::string> names;
    int runs = 0;
    // Replaces the editor window, so the test can inspect the lists the launcher prepares and
    // alter them before the launcher reads them back.
    f.RunEditor = [&](const TKeyboardSheets &S, TStringList &Catalogue, TStringList &Layout) {
        ++runs;
        style = S;
        for (int i = 0; i < Catalogue.Count(); ++i)
            names.push_back(Catalogue.Strings(i));
        ASSERT_EQ(Layout.Count(), 49);
        EXPECT_EQ(Layout.Strings(0), "MACRO 2");
        EXPECT_EQ(key(Layout, 0).FuncIndex, Catalogue.IndexOf("MACRO 2"));
        EXPECT_EQ(key(Layout, 0).Title, "K1");
        EXPECT_EQ(Layout.Strings(1), "Unused");
        // FuncIndex is a position in the sorted catalogue, not a key code. "Unused" is kept out of
        // the sorting and stands last, hence Count() - 1.
        EXPECT_EQ(key(Layout, 1).FuncIndex, Catalogue.Count() - 1);
        EXPECT_EQ(Layout.Strings(3), "NLU 05");
        EXPECT_EQ(Layout.Strings(48), "INACTIVE");
        // Three changes to be followed back into the table: no function at all gives code 0, PLU
        // Lookup 15 gives 196, and a cleared title gives the one-character marker.
        key(Layout, 2).FuncIndex = -1;
        key(Layout, 3).FuncIndex = Catalogue.IndexOf("PLU Lookup 15");
        key(Layout, 3).Title.clear();
    };
    f.btnKeyboard->click();
    ASSERT_EQ(runs, 1);
    EXPECT_DOUBLE_EQ(style.Margin, 0.2);
    EXPECT_DOUBLE_EQ(style.GapX, 0.25);
    EXPECT_DOUBLE_EQ(style.KeyWidth, 1.3);
    EXPECT_EQ(style.Cols, 7);
    EXPECT_EQ(style.Rows, 7);
    EXPECT_FALSE(style.TwoPages);
    EXPECT_TRUE(style.Metric);
    ASSERT_EQ(names.size(), 200u);
    EXPECT_EQ(names.back(), "Unused");
    // The check stops before the last name, because "Unused" is placed at the end whatever its
    // spelling.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end() - 1, [](const std::string &A, const std::string &B) {
        return CompareStringsNoCase(A, B) == crLess;
    }));
    for (const char *name : {"NLU 01", "NLU 80", "00", ".", "#/NS", "VALIDATION", "PLU Lookup 1", "PAYMENT"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    EXPECT_EQ(code(1), 137);
    // Key 2 was shown as "Unused" but not touched, so it keeps 250; key 3 lost its function in the
    // editor and becomes 0.
    EXPECT_EQ(code(2), 250);
    EXPECT_EQ(code(3), 0);
    EXPECT_EQ(code(4), 196);
    EXPECT_EQ(table_->FieldByName("Title").AsString(), kNoTitle);
    EXPECT_EQ(code(49), 199);
    EXPECT_EQ(code(50), 91);
    EXPECT_EQ(table_->FieldByName("Title").AsString(), "K50");
}

// The right keyboard is positions 50 to 98; "Flat" has larger keys closer
// together; the left keyboard's "None" opens no editor and stores the keys as read.
TEST_F(Sam600KeyForms, TheRightKeyboardAndTheStylesOfTheLeftOne)
{
    TfrmEcrPrgSam600Keyboard &f = launcher({{1, 137}, {49, 102}, {50, 91}, {98, 182}});
    TKeyboardSheets style{};
    std::vector<std::string> layout;
    f.RunEditor = [&](const TKeyboardSheets &S, TStringList &, TStringList &Layout) {
        style = S;
        layout.clear();
        for (int i = 0; i < Layout.Count(); ++i)
            layout.push_back(Layout.Strings(i));
        // Index 0 of the right layout is position 50, so the new title must land in row 50 while
        // row 49, the last of the left half, keeps its own.
        key(Layout, 0).Title = "ZERO";
    };
    f.rgRight->setItemIndex(1);
    f.btnKeyboardRight->click();
    ASSERT_EQ(layout.size(), 49u);
    EXPECT_EQ(layout.front(), "00");
    EXPECT_EQ(layout.back(), "PLU Lookup 1");
    EXPECT_DOUBLE_EQ(style.Margin, 0.5);
    EXPECT_DOUBLE_EQ(style.GapY, 0.08);
    EXPECT_DOUBLE_EQ(style.KeyHeight, 1.7);
    EXPECT_EQ(code(50), 91);
    EXPECT_EQ(table_->FieldByName("Title").AsString(), "ZERO");
    EXPECT_TRUE(table_->FindKey({49}));
    EXPECT_EQ(table_->FieldByName("Title").AsString(), "K49");

    // Emptied so that it shows whether the editor callback runs again; with "None" selected it
    // must stay empty.
    layout.clear();
    ASSERT_TRUE(table_->FindKey({2}));
    table_->Edit();
    // Clears the field itself, which stands for a key that never had a title.
    table_->FieldByName("Title").Clear();
    table_->Post();
    f.rgLeft->setItemIndex(2);
    f.btnKeyboard->click();
    EXPECT_TRUE(layout.empty());
    EXPECT_EQ(code(1), 137);
    EXPECT_EQ(table_->FieldByName("Title").AsString(), "K1");
    EXPECT_EQ(code(2), 0);
    EXPECT_EQ(table_->FieldByName("Title").AsString(), "Unused");   // a key never titled takes its function's name
    EXPECT_EQ(code(49), 102);
}

// The real editor gets one 7 by 7 keyboard measured in centimetres (raised
// keys of 1.3 cm: 34 screen units); closing it keeps every code.
TEST_F(Sam600KeyForms, ARunThroughTheEditorKeepsTheCodesOfKeysNobodyTouched)
{
    TfrmEcrPrgSam600Keyboard &f = launcher({{1, 102}, {2, 250}, {3, 91}, {7, 182}, {49, 5}});
    std::vector<int> seen;
    whenModal<TKeyboard>([&seen](TKeyboard *editor) {
        const TKeyboardLayout &l = editor->Layout();
        // The third value, Cols2, is 0 because there is no second page.
        seen = {l.Cols(), l.Rows(), l.Cols2(), l.Geometry().KeyWidth, l.Geometry().GapX, l.Geometry().Margin};
        editor->close();
    });
    f.btnKeyboard->click();
    EXPECT_EQ(seen, (std::vector<int>{7, 7, 0, 34, 10, 8}));
    // Code 250 has no catalogue entry, so it would be lost if the launcher rebuilt the codes from
    // the displayed names alone.
    for (const auto &[position, kept] : std::vector<std::pair<int, int>>{{1, 102}, {2, 250}, {3, 91}, {7, 182}, {49, 5}})
        EXPECT_EQ(code(position), kept) << position;
}

TEST_F(Sam600KeyForms, TheMacroKeyNamesAreTheRegistersTwoHundred)
{
    const std::vector<std::string> names = Sam600MacroKeyNames();
    ASSERT_EQ(names.size(), 200u);
    // The position in the list is the key code, so an inserted or missing name would shift those
    // after it. Trailing blanks belong to the names and are compared as they are; 12 names end in
    // one.
    const std::vector<std::pair<int, const char *>> named = {
        {0, "Not Assigned"}, {1, "NLU #1"},          {2, "NLU #2 "},    {79, "NLU #79 "},  {80, "NLU #80"},
        {81, "Numeric 1"},   {90, "Numeric 0"},      {92, "Decimal Point"}, {93, "No Sale"}, {124, "F/S Shift"},
        {138, "Macro3"},     {181, "Validation"},    {182, "PLU LookUp1"}, {196, "PLU LookUp15"},
        {197, "Payment"},    {198, "Finalize"},      {199, "Inactive"}};
    for (const auto &[code, name] : named)
        EXPECT_EQ(names[std::size_t(code)], name) << code;
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string &N) { return N.ends_with(' '); }), 12);
}

// Code and name combos follow each other; a page change stores the shown
// keys; a code the combos cannot show is kept.
TEST_F(Sam600KeyForms, TheMacroFormEditsTenKeysAtATime)
{
    // Key Code 4 holds 230, beyond the last listed code 199, so neither of its combos can show it.
    // Key Code 12 lies on the second page.
    auto &f = static_cast<TfrmEcrPrgSam600Macro &>(open(
        "tEcrPrgSam600Macro",
        {{{"Number", 1}, {"Key Code 1", 102}, {"Key Code 4", 230}, {"Key Code 12", 199}, {"AbsoluteCode", "ABC"}}},
        true));
    EXPECT_EQ(f.metaObject()->className(), std::string("TfrmEcrPrgSam600Macro"));
    EXPECT_EQ(f.Caption(), "Macro");
    EXPECT_EQ(f.cbxNum[0]->count(), 200);
    EXPECT_EQ(f.cbxStr[0]->currentText(), "Cash");
    EXPECT_EQ(f.cbxNum[3]->currentIndex(), -1);
    EXPECT_EQ(f.cbxStr[3]->currentIndex(), -1);
    f.cbxStr[1]->setCurrentText("Macro3");
    EXPECT_EQ(f.cbxNum[1]->currentText(), "138");
    f.cbxNum[2]->setCurrentText("182");
    EXPECT_EQ(f.cbxStr[2]->currentText(), "PLU LookUp1");

    f.cbxDisplay->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends for a choice by the
    // user, so the page change is triggered by hand.
    emit f.cbxDisplay->activated(1);
    EXPECT_EQ(f.Labels[0]->text(), "Key 11");
    EXPECT_EQ(f.Labels[9]->text(), "Key 20");
    // The second row of the second page is key 10 + 2 = 12, whose code 199 is "Inactive".
    EXPECT_EQ(f.cbxStr[1]->currentText(), "Inactive");
    EXPECT_EQ(table_->FieldByName("Key Code 2").AsInteger(), 138);
    EXPECT_EQ(table_->FieldByName("Key Code 3").AsInteger(), 182);
    EXPECT_EQ(table_->FieldByName("Key Code 4").AsInteger(), 230);

    f.ShowPage(0);
    // Code 0 is a real choice and must be stored, unlike an empty combo, which leaves the old code
    // in place.
    f.cbxNum[0]->setCurrentText("0");
    f.findChild<QPushButton *>("btnOK")->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Key Code 1").AsInteger(), 0);
    EXPECT_EQ(table_->FieldByName("Key Code 2").AsInteger(), 138);
    EXPECT_EQ(table_->FieldByName("Key Code 4").AsInteger(), 230);
    // Key 12 is not on the page shown when OK is pressed, and still keeps its code.
    EXPECT_EQ(table_->FieldByName("Key Code 12").AsInteger(), 199);
    EXPECT_EQ(table_->FieldByName("AbsoluteCode").AsString(), "ABC");
}

} // namespace
