// The SAM1000 keyboard overlay form against a recording stand-in of the
// keyboard-layout editor, once with the editor itself, and opened from the
// program list of a machine.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/obj_compare.h"
#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/ecr_prg_slct.h"
#include "keyboard/button_props.h"
#include "keyboard/forms/keyboard_window.h"
#include "keyboard/function_key.h"
#include "keyboard/string_list.h"
#include "models/sam1000/forms/keyboard_form.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/function_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"
#include "testsupport/when_modal.h"

namespace {

// Class names under which the fixture finds the programs; each one's table is seeded or read
// through them.
constexpr const char *kKeyboard = "tEcrPrgSam1000Keyboard";
constexpr const char *kPlu = "tEcrPrgSam1000Plu";
constexpr const char *kNlu = "tEcrPrgSam1000Nlu";
constexpr const char *kWlu = "tEcrPrgSam1000WLU";
// A single character 1, the stored form of a caption that was emptied on purpose. A title stored
// as "" means something else: the key then opens with a default caption such as "NLU   1" or "Not
// Used".
const std::string kNoTitle(1, '\x01');

// Plays the part of the editor: a test sets RunEditor on the form, presses a level button and then
// reads the tables. Keyboard rows run through all levels, 169 to a level, so position 5 of level 2
// is row 169 + 5 = 174. The NLU rows use the same numbers.
class Sam1000Keyboard : public Sam1000Forms {
protected:
    using Change = std::tuple<int, const char *, db::Value>;

    // Seeds the PLUs out of code order, so that a numbering by row can't pass for one by code.
    // "PLU7", "PLU1000" and "WLU#2" are descriptors that add nothing to the number, and the
    // catalogue titles leave them out; WLU 12 has an empty one.
    Sam1000Keyboard()
    {
        TSam1000MemoryParams params;
        params.PriceLvls = 3;
        params.LinesWLU = 8;
        // The cast to a reference throws std::bad_cast if the fixture's model is of another class,
        // so a wrong set-up ends here.
        dynamic_cast<tEcrSam1000 &>(*model_).SetMemoryParams(params);
        fill(kPlu, {{{"Number", 1}, {"Code", 123.0}, {"Descriptor", "Soda"}},
                    {{"Number", 2}, {"Code", 7.0}, {"Descriptor", "PLU7"}},
                    {{"Number", 3}, {"Code", 1000.0}, {"Descriptor", "PLU1000"}},
                    {{"Number", 4}, {"Code", 45.0}, {"Descriptor", "Tea"}}});
        fill(kWlu, {{{"Number", 2}, {"Descriptor", "WLU#2"}},
                    {{"Number", 10}, {"Descriptor", "Fries"}},
                    {{"Number", 12}, {"Descriptor", ""}}});
    }

    // The keyboard table with Changes (row number, column, value) made, and its form.
    TFrmEcrPrgSam1000Keyboard &keyboard(const std::vector<Change> &Changes)
    {
        db::Table &t = prg(kKeyboard).OpenPrgTable();
        t.CheckBrowseMode();
        // Each change is an edit of its own, made in the order given and before the form opens;
        // one row may be named several times for several columns.
        for (const auto &[number, column, value] : Changes)
            editRow(t, number, {{column, value}});
        // static_cast makes no check at run time: kKeyboard has to stay the program whose
        // maintenance form is this class.
        return static_cast<TFrmEcrPrgSam1000Keyboard &>(openMaint(kKeyboard));
    }
    void press(int Level)
    {
        // click() runs the button's handler before it returns, and the handler calls RunEditor and
        // writes the level back. Locals captured by reference are therefore filled, and the tables
        // up to date, on the next line of the test.
        control<QPushButton>(("btnLevel" + std::to_string(Level)).c_str())->click();
    }
    // Looks a key up by its row number over all levels, not by its position within one. The field
    // belongs to the row the table stands on, so callers read its value in the same expression,
    // before another lookup moves the table.
    db::Field &at(int Number, const char *Column)
    {
        db::Table &t = prg(kKeyboard).OpenPrgTable();
        t.CheckBrowseMode();
        EXPECT_TRUE(t.FindKey({Number})) << Number;
        return t.FieldByName(Column);
    }
    // The NLU row's link; -1 when the row is missing.
    double nlu(int Number)
    {
        db::Table &t = prg(kNlu).OpenPrgTable();
        t.CheckBrowseMode();
        // A link of 0 is a real, empty row, so a missing row needs a value of its own, -1.
        return t.FindKey({Number}) ? t.FieldByName("PLU Code WLU Num").AsFloat() : -1;
    }
    // Compares the whole title, blanks included: "WLU#  12" has two blanks before the number,
    // "WLU# 10 Fries" one.
    static int indexOf(const TStringList &Catalogue, const std::string &Title)
    {
        for (int i = 0; i < Catalogue.Count(); ++i)
            if (Catalogue.Strings(i) == Title)
                return i;
        // Records the failure here because the -1 returned is also a valid FuncIndex, that of a
        // key without a function, and would otherwise pass unnoticed into a layout.
        ADD_FAILURE() << "no entry " << Title;
        return -1;
    }
    static int numberOf(const TStringList &Catalogue, const std::string &Title)
    {
        // Strings and Objects run in parallel: the object beside a title is its TFunctionKey, kept
        // as an untyped pointer and cast back.
        return static_cast<TFunctionKey *>(Catalogue.Objects(indexOf(Catalogue, Title)))->KeyNumber;
    }
    static TButtonProps &key(const TStringList &Layout, int Position)
    {
        // Positions count from 1, the list from 0. The reference leads into the layout itself, so
        // an assignment through it is what the form later finds as the user's edit.
        return *static_cast<TButtonProps *>(Layout.Objects(Position - 1));
    }
};

TEST_F(Sam1000Keyboard, TheCatalogueHoldsEveryKeyByTitleAndThePluIndexComesBack)
{
    db::Table &plu = prg(kPlu).OpenPrgTable();
    // Puts the PLU table on another index than the code order in which the catalogue numbers the
    // PLUs; the last check wants this one back.
    plu.SetIndexName("Descriptor");
    auto &form = keyboard({});
    std::vector<std::string> titles;
    std::vector<int> numbers;
    int keys = 0;
    // Copies titles and numbers out, so that the checks after press work on the test's own data
    // and not on the lists lent to the callback.
    form.RunEditor = [&](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
        for (int i = 0; i < Catalogue.Count(); ++i) {
            titles.push_back(Catalogue.Strings(i));
            numbers.push_back(static_cast<TFunctionKey *>(Catalogue.Objects(i))->KeyNumber);
            EXPECT_EQ(static_cast<TFunctionKey *>(Catalogue.Objects(i))->Title, titles.back());
        }
        keys = Layout.Count();
    };
    press(1);
    EXPECT_EQ(keys, 169);
    // Three entries of the form's own (NLU-PLU, NLU-WLU, Not Used), four PLUs and three WLUs from
    // the fixture, and the model's function keys.
    EXPECT_EQ(titles.size(), 3u + 4u + 3u + sam1000::FunctionKeyCatalogue(false).size());
    // The order ignores case, so the plain string comparison would reject a correct list.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), [](const std::string &A, const std::string &B) {
        return CompareStringsNoCase(A, B) == crLess;
    }));
    // PLUs numbered in code order after 1500, WLUs after 1000.
    const std::pair<const char *, int> expected[] = {
        {"NLU-PLU", 511},         {"NLU-WLU", 767},       {"Not Used", 500},        {"PLU -    7", 1501},
        {"PLU -   45 Tea", 1502}, {"PLU -  123 Soda", 1503}, {"PLU - 1000", 1504}, {"WLU#  2", 1002},
        {"WLU# 10 Fries", 1010},  {"WLU#  12", 1012},
    };
    // The two vectors were filled side by side, so the place of a title is also the place of its
    // number. Codes 7, 45, 123 and 1000 give 1501 to 1504, while a WLU keeps its own number: 1000
    // + 12 = 1012.
    for (const auto &[title, number] : expected) {
        const auto t = std::find(titles.begin(), titles.end(), title);
        ASSERT_NE(t, titles.end()) << title;
        EXPECT_EQ(numbers[std::size_t(t - titles.begin())], number) << title;
    }
    for (const sam1000::TFunctionKeyEntry &entry : sam1000::FunctionKeyCatalogue(false)) {
        const auto t = std::find(titles.begin(), titles.end(), entry.Title);
        ASSERT_NE(t, titles.end()) << entry.Title;
        EXPECT_EQ(numbers[std::size_t(t - titles.begin())], entry.KeyNumber) << entry.Title;
    }
    EXPECT_EQ(plu.IndexName(), "Descriptor");
}

TEST_F(Sam1000Keyboard, TheEditorGetsTheLevelsKeysAndThePapersSheets)
{
    struct Case {
        int Level, Paper;
        bool TwoPages;
        int Cols, Rows, Cols2, Rows2;
    };
    // Paper 0 splits the 13 columns over two pages, 8 + 5, and paper 1 keeps them on one. Both
    // make 13 x 13 = 169 keys.
    const Case cases[] = {{1, 0, true, 8, 13, 5, 13}, {3, 1, false, 13, 13, 0, 0}, {5, 0, true, 8, 13, 5, 13}};
    const std::string cash = sam1000::FunctionKeyCatalogue(false).at(5).Title;
    const int cashCode = sam1000::FunctionKeyCatalogue(false).at(5).KeyNumber;
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        // Level 3 starts at row 2 * 169 + 1 = 339 and ends at 339 + 168 = 507. Marking both ends
        // shows a level read one row too early or too late.
        const int first = (c.Level - 1) * 169 + 1;
        auto &form = keyboard({{first, "Key Code", cashCode}, {first, "Title", ""}, {first + 168, "Key Code", 0},
                               {first + 168, "Title", ""}});
        // The paper is chosen before the button is pressed, since the sheets are handed over
        // during the press.
        form.findChild<ui::RadioGroup *>("rgSize")->setItemIndex(c.Paper);
        TKeyboardSheets seen{};
        std::vector<std::string> layout;
        form.RunEditor = [&](const TKeyboardSheets &S, TStringList &, TStringList &Layout) {
            seen = S;
            for (int i = 0; i < Layout.Count(); ++i)
                layout.push_back(Layout.Strings(i));
        };
        press(c.Level);
        // Stops the test on a wrong size, as front() and back() need a layout that isn't empty.
        ASSERT_EQ(layout.size(), 169u);
        EXPECT_EQ(layout.front(), cash);
        // A stored key code of 0 opens as the "Not Used" entry, although that entry's own number
        // is 500.
        EXPECT_EQ(layout.back(), "Not Used");
        EXPECT_EQ(seen.TwoPages, c.TwoPages);
        EXPECT_EQ(seen.Cols, c.Cols);
        EXPECT_EQ(seen.Rows, c.Rows);
        EXPECT_EQ(seen.Cols2, c.Cols2);
        EXPECT_EQ(seen.Rows2, c.Rows2);
        // Key size, gaps and margin are the same for every case: the paper changes only how the
        // columns are divided.
        EXPECT_DOUBLE_EQ(seen.KeyWidth, 1.68);
        EXPECT_DOUBLE_EQ(seen.KeyHeight, 1.483);
        EXPECT_DOUBLE_EQ(seen.GapX, 0.085);
        EXPECT_DOUBLE_EQ(seen.GapY, 0.085);
        EXPECT_DOUBLE_EQ(seen.Margin, 0.05);
        EXPECT_TRUE(seen.Metric && seen.ColumnOrder && seen.Landscape);
    }
}

TEST_F(Sam1000Keyboard, StoredKeysOpenAsTheirEntriesAndUntouchedKeysStayAsTheyWere)
{
    // A WLU link is the WLU number times 10,000,000,000 plus the key position: 20000000002 is WLU
    // 2 on key 2. Row 3 holds a bare 12, which is read as WLU 12 too; row 5 names a PLU that
    // doesn't exist, and key 4 gets no row at all.
    fill(kNlu, {{{"NLU Num", 1}, {"PLU Code WLU Num", 123.0}},
                {{"NLU Num", 2}, {"PLU Code WLU Num", 20000000002.0}},
                {{"NLU Num", 3}, {"PLU Code WLU Num", 12.0}},
                {{"NLU Num", 5}, {"PLU Code WLU Num", 999.0}},
                {{"NLU Num", 12}, {"PLU Code WLU Num", 7.0}}});
    auto &form = keyboard({{1, "Key Code", 511},    {1, "Title", ""},         {2, "Key Code", 767},
                           {2, "Title", "Burger"},  {3, "Key Code", 767},     {3, "Title", ""},
                           {4, "Key Code", 511},    {4, "Title", ""},         {5, "Key Code", 511},
                           {5, "Title", ""},        {6, "Key Code", 0},       {6, "Title", ""},
                           {7, "Key Code", 0},      {7, "Title", "Numeric 1"}, {8, "Key Code", 9999},
                           {8, "Title", ""},        {9, "Key Code", 18},      {9, "Title", kNoTitle},
                           {12, "Key Code", 511},   {12, "Title", "Not Used"}});
    struct Seen {
        int Position;
        const char *Entry, *Caption;
    };
    // What can't be resolved (no NLU row, an unknown PLU, the unknown code 9999) opens as "Not
    // Used". The caption comes from the stored title, or from a default if that is empty; key 12
    // shows that a stored "Not Used" also gives way to the default on a linked key.
    const Seen seen[] = {
        {1, "PLU -  123 Soda", "NLU   1"}, {2, "WLU#  2", "Burger"},   {3, "WLU#  12", "NLU   3"},
        {4, "Not Used", "NLU   4"},        {5, "Not Used", "NLU   5"}, {6, "Not Used", "Not Used"},
        {7, "Not Used", "Numeric 1"},      {8, "Not Used", "Not Used"}, {12, "PLU -    7", "NLU  12"},
    };
    form.RunEditor = [&](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
        for (const Seen &s : seen) {
            SCOPED_TRACE(s.Position);
            EXPECT_EQ(Layout.Strings(s.Position - 1), s.Entry);
            // "Not Used" is an entry with an index like the others, so an unresolved key doesn't
            // open with -1.
            EXPECT_EQ(key(Layout, s.Position).FuncIndex, indexOf(Catalogue, s.Entry));
            EXPECT_EQ(key(Layout, s.Position).Title, s.Caption);
        }
        EXPECT_EQ(key(Layout, 9).Title, "");
    };
    press(1);
    // Codes and links that opened as "Not Used" must survive a press without edits: 9999 and 999
    // stay, and key 4 gains no NLU row. The one link to change is key 3's bare 12, written out as
    // 120000000003.
    const std::tuple<int, int, double> stored[] = {
        {1, 511, 123.0}, {2, 767, 20000000002.0}, {3, 767, 120000000003.0}, {4, 511, -1},
        {5, 511, 999.0}, {6, 0, -1},              {7, 0, -1},               {8, 9999, -1},
    };
    for (const auto &[number, code, link] : stored) {
        SCOPED_TRACE(number);
        EXPECT_EQ(at(number, "Key Code").AsInteger(), code);
        EXPECT_DOUBLE_EQ(nlu(number), link);
    }
    EXPECT_EQ(at(9, "Title").AsString(), kNoTitle);
    // The default caption is stored on the way back, even for a key nobody touched.
    EXPECT_EQ(at(1, "Title").AsString(), "NLU   1");
}

TEST_F(Sam1000Keyboard, EditedKeysAreWrittenBackWithTheirNluRows)
{
    // Row 174 belongs to position 5 of level 2, so the second press meets a link that is already
    // there.
    fill(kNlu, {{{"NLU Num", 174}, {"PLU Code WLU Num", 55.0}}});
    auto &form = keyboard({{6, "Key Code", 18}, {7, "Key Code", 18}});
    const std::string cash = sam1000::FunctionKeyCatalogue(false).at(5).Title;
    const int cashCode = sam1000::FunctionKeyCatalogue(false).at(5).KeyNumber;
    form.RunEditor = [&](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
        // Picking a WLU sets two tables: the key gets code 767 and its NLU row the link 2 *
        // 10,000,000,000 + 5.
        key(Layout, 5).FuncIndex = indexOf(Catalogue, "WLU#  2");
        key(Layout, 1).FuncIndex = indexOf(Catalogue, cash);
        key(Layout, 1).Title = "";
        key(Layout, 1).Color = 255;
        key(Layout, 1).BtnType = 3;
        // An index of -1 means no function and is stored as key code 0.
        key(Layout, 6).FuncIndex = -1;
        key(Layout, 7).FuncIndex = indexOf(Catalogue, "NLU-WLU");
    };
    press(1);
    EXPECT_EQ(at(5, "Key Code").AsInteger(), 767);
    EXPECT_DOUBLE_EQ(nlu(5), 20000000005.0);
    EXPECT_EQ(at(1, "Key Code").AsInteger(), cashCode);
    EXPECT_EQ(at(1, "Title").AsString(), kNoTitle);
    EXPECT_EQ(at(1, "Color").AsInteger(), 255);
    EXPECT_EQ(at(1, "BtnType").AsInteger(), 3);
    EXPECT_EQ(at(6, "Key Code").AsInteger(), 0);
    EXPECT_EQ(at(7, "Key Code").AsInteger(), 767);
    EXPECT_DOUBLE_EQ(nlu(7), -1);   // a bare NLU key links nothing

    // The same form is used again with another callback; the level 1 keys are already in the
    // tables by now.
    form.RunEditor = [&](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
        key(Layout, 5).FuncIndex = indexOf(Catalogue, "PLU -  123 Soda");
        key(Layout, 6).FuncIndex = indexOf(Catalogue, "WLU# 10 Fries");
    };
    press(2);
    EXPECT_EQ(at(174, "Key Code").AsInteger(), 511);
    EXPECT_DOUBLE_EQ(nlu(174), 123.0);   // the row there before is linked anew
    // Row 175 is position 6 of level 2. The row number finds the NLU record, but the link to WLU
    // 10 carries the 6.
    EXPECT_EQ(at(175, "Key Code").AsInteger(), 767);
    EXPECT_DOUBLE_EQ(nlu(175), 100000000006.0);   // the position within its level
    EXPECT_EQ(at(176, "Key Code").AsInteger(), 0);

    // Reopened, level 1 shows the WLU and the empty caption again.
    form.RunEditor = [&](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
        EXPECT_EQ(Layout.Strings(4), "WLU#  2");
        // The title leads back to WLU 2 by its catalogue number, 1000 + 2.
        EXPECT_EQ(numberOf(Catalogue, Layout.Strings(4)), 1002);
        EXPECT_EQ(key(Layout, 1).Title, "");
    };
    press(1);
}

// The register numbers the NLU records by their key position: a key linked
// beyond the NLU rows brings empty links for the positions before it, and
// the NLU program sends its link at its own place.
TEST_F(Sam1000Keyboard, AKeyLinkedBeyondTheNluRowsTakesItsOwnPlace)
{
    fill(kNlu, {{{"NLU Num", 1}, {"PLU Code WLU Num", 45.0}}});
    auto &form = keyboard({});
    form.RunEditor = [&](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
        key(Layout, 5).FuncIndex = indexOf(Catalogue, "PLU -  123 Soda");
    };
    press(2);
    EXPECT_DOUBLE_EQ(nlu(1), 45.0);
    // Rows 2 to 173 are created with a link of 0, and nothing is added after 174.
    EXPECT_DOUBLE_EQ(nlu(2), 0.0);
    EXPECT_DOUBLE_EQ(nlu(173), 0.0);
    EXPECT_DOUBLE_EQ(nlu(174), 123.0);
    EXPECT_DOUBLE_EQ(nlu(175), -1);

    tEcrPrg &links = prg(kNlu);
    links.PrgFlFromTbl("C:\\send", true);
    const TBlockFileData sent = ReadBlockFile("C:\\send");
    ASSERT_EQ(sent.Blocks.size(), 1u);
    // The file is one block: 7 bytes in front, then 7 for each of the 174 rows, 1225 in all.
    ASSERT_EQ(sent.Blocks[0].size(), 7u + 174 * 7);
    // Record 174 starts at 7 + 173 * 7 = 1218 and is the last, so substr needs no length. Its link
    // 123 stands as decimal digits, two to a byte. The expected string is built with its length
    // because it begins with zero bytes.
    EXPECT_EQ(sent.Blocks[0].substr(7 + 173 * 7), std::string("\x00\x00\x00\x00\x00\x01\x23", 7));
}

TEST_F(Sam1000Keyboard, ALevelEditedInTheEditorWritesTheKeyboardAndNluRows)
{
    auto &form = keyboard({});
    (void)form;
    // RunEditor is left unset, so the form opens the real editor. The handler has to be in place
    // before press, which doesn't return until the editor is closed.
    whenModal<TKeyboard>([](TKeyboard *editor) {
        TKeyboardLayout &layout = editor->Layout();
        // Cell (0, 4) of the first panel is position 5, which on level 2 is row 174.
        TLayoutKey *position5 = layout.FindKeyAt(0, layout.Panel(0).CellRect(0, 4));
        ASSERT_NE(position5, nullptr);
        // Starts from the key's present look, so that only the function and the caption differ.
        TKeyLook look = layout.ChoiceOf(position5);
        look.FuncIndex = indexOf(layout.Functions(), "PLU -  123 Soda");
        look.Title = "Soda";
        EXPECT_TRUE(layout.ModifyKey(position5, look, true));
        editor->close();
    });
    press(2);
    EXPECT_EQ(at(174, "Key Code").AsInteger(), 511);
    EXPECT_EQ(at(174, "Title").AsString(), "Soda");
    EXPECT_DOUBLE_EQ(nlu(174), 123.0);
    // The neighbouring key must come back as it was.
    EXPECT_EQ(at(173, "Key Code").AsInteger(), 0);
}

TEST_F(Sam1000Keyboard, AMachinesProgramListOpensTheForm)
{
    ASSERT_EQ(model_->RomName(), "3.88 - 4.14");
    std::string opened;
    // SelectAPrg shows the list modally, so the handler that picks from it is set up first.
    whenModal<TfmEcrPrgSlct>([](TfmEcrPrgSlct *list) {
        // An exact match keeps out other programs whose names merely contain "Keyboard".
        const auto found = list->lbPrgSlct->findItems("Keyboard", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->lbPrgSlct->setCurrentItem(found.first());
        list->Accept->click();
    });
    // The test owns the chosen program and keeps it alive until Maintain has returned.
    std::unique_ptr<tEcrPrg> keyboardPrg = model_->SelectAPrg(2);
    ASSERT_NE(keyboardPrg, nullptr);
    whenModal<TFrmEcrPrgSam1000Keyboard>([&opened](TFrmEcrPrgSam1000Keyboard *form) {
        // The class name is taken from the object at run time. If no such form opens, the string
        // stays empty and the last check fails.
        opened = form->metaObject()->className();
        form->btnOK->click();
    });
    keyboardPrg->Maintain();
    EXPECT_EQ(opened, "TFrmEcrPrgSam1000Keyboard");
}

} // namespace
