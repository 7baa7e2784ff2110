// The keyboard launchers against a recording stand-in of the keyboard-layout
// editor, and once against the real editor.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "keyboard/button_props.h"
#include "keyboard/function_key.h"
#include "keyboard/string_list.h"
#include "models/sam5200/forms/keyboard_forms.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "models/sam5200/programs/programs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"

namespace {

// What the form stores when the user clears a key's title. It has to differ from an empty Title,
// which says that the key has no title of its own and gets one from the tables.
const std::string kNoTitle(1, '\x01');

// What the editor was handed, and the edits a user makes in it.
struct EditorRun {
    bool ran = false;
    TKeyboardSheets sheets{};
    std::vector<std::string> catalogue;
    std::vector<std::string> titles;
    std::vector<int> indexes;
    // Runs on the keys after they have been recorded, so titles and indexes show what the editor
    // was given and not what the test made of it. Left empty, it stands for a user who changes
    // nothing.
    std::function<void(std::vector<TButtonProps *> &Keys)> edit;
};

// Puts a recorder in the place of the keyboard editor, so that a test can see what the form hands
// over, change keys as a user would and then check what the form writes back.
class Sam5200KeyboardForms : public Sam5200PrgForms {
protected:
    TSam5200KeyboardForm &launch(const char *Cls)
    {
        auto &form = static_cast<TSam5200KeyboardForm &>(open(Cls));
        form.RunEditor = [this](const TKeyboardSheets &Sheets, TStringList &Catalogue, TStringList &Keys) {
            run_.ran = true;
            run_.sheets = Sheets;
            std::vector<TButtonProps *> keys;
            for (int i = 0; i < Catalogue.Count(); ++i)
                run_.catalogue.push_back(Catalogue.Strings(i));
            for (int i = 0; i < Keys.Count(); ++i) {
                // These are the form's own key objects, not copies. That is how changes made in
                // edit get back to the form once the editor returns.
                keys.push_back(static_cast<TButtonProps *>(Keys.Objects(i)));
                run_.titles.push_back(keys.back()->Title);
                run_.indexes.push_back(keys.back()->FuncIndex);
            }
            if (run_.edit)
                run_.edit(keys);
        };
        return form;
    }
    // Numbers the rows from 1 in the order of Codes and creates no more than it is given; the
    // large keyboards use this to leave most positions without a row. Keys beyond the end of
    // Titles get an empty title.
    void keyboardRows(const char *Cls, const char *CodeColumn, const std::vector<int> &Codes,
                      const std::vector<std::string> &Titles = {})
    {
        std::vector<Row> rows;
        for (std::size_t p = 0; p < Codes.size(); ++p)
            rows.push_back({{"Number", int(p + 1)},
                            {CodeColumn, Codes[p]},
                            {"BtnType", 0},
                            {"Title", p < Titles.size() ? Titles[p] : std::string()}});
        fill(Cls, rows);
    }
    // Stops at the end of the table, so missing rows show up as a shorter list when compared with
    // the expected codes.
    std::vector<int> column(const char *Cls, const char *Column, int Count)
    {
        db::Table &t = prg(Cls).OpenPrgTable();
        std::vector<int> out;
        t.First();
        for (int i = 0; i < Count && !t.Eof(); ++i, t.Next())
            out.push_back(t.FieldByName(Column).AsInteger());
        return out;
    }
    std::string titleAt(const char *Cls, int Number)
    {
        db::Table &t = prg(Cls).OpenPrgTable();
        EXPECT_TRUE(t.FindKey({Number}));
        return t.FieldByName("Title").AsString();
    }
    EditorRun run_;
};

TEST_F(Sam5200KeyboardForms, SixtyKeysAreTitledFromTheirTablesAndWrittenToBoth)
{
    useModel("tEcrSam521531");
    // With the NLU values in the row below, this covers three outcomes: 300 has a description, 301
    // has an empty one and is titled "PLU 301", and 999 has no PLU at all and gets an empty title.
    fill("tEcrPrgSam5200PLU", {{{"PLU Code", 300}, {"Description", "ABC"}}, {{"PLU Code", 301}, {"Description", ""}}});
    const int codes[] = {0, 125, 131, 132, 1, 2, 3, 250, 118, 140};
    std::vector<std::string> names;
    for (int p = 1; p <= 10; ++p)
        names.push_back("PGMKey" + std::to_string(p));
    // These columns carry the codes of the first ten keys, while the keyboard table filled below
    // holds only zeros. The codes the editor receives can therefore only come from here.
    Row misc{{"Line Number", 1}, {"NLU1", 300}, {"NLU2", 301}, {"NLU3", 999}};
    for (std::size_t p = 0; p < names.size(); ++p)
        misc.emplace_back(names[p].c_str(), codes[p]);
    fill("tEcrPrgSam5200TimeDateMisc", {misc});
    std::vector<std::string> stored(10);
    stored[9] = "MINE";  // a stored title never wins on this form
    keyboardRows("tEcrPrgSam5200Keyboard", "Key Code", std::vector<int>(60, 0), stored);

    TSam5200KeyboardForm &form = launch("tEcrPrgSam5200Keyboard");
    ASSERT_TRUE(form.Button1->isEnabled());
    form.rgSize->setItemIndex(1);  // the 60-key keyboard ignores the paper
    run_.edit = [](std::vector<TButtonProps *> &Keys) {
        Keys[0]->FuncIndex = 150;            // a function given to an unused key
        Keys[2]->FuncIndex = -1;             // a key emptied
        Keys[2]->BtnType = -1;
        Keys[2]->Title = "Unused";
        Keys[3]->Title = "";                 // a title cleared
    };
    form.Button1Click();
    ASSERT_TRUE(run_.ran);
    EXPECT_FALSE(run_.sheets.TwoPages);
    EXPECT_EQ(run_.sheets.Cols, 10);
    EXPECT_EQ(run_.sheets.Rows, 6);
    EXPECT_DOUBLE_EQ(run_.sheets.KeyWidth, 0.5);
    EXPECT_DOUBLE_EQ(run_.sheets.Margin, 0.25);
    EXPECT_FALSE(run_.sheets.Metric);
    EXPECT_TRUE(run_.sheets.ColumnOrder && run_.sheets.Landscape);
    // On this form the index in the catalogue is the key code itself, from 0 to 215. Code 250 lies
    // beyond the end, so that key reaches the editor as unused, with index -1.
    ASSERT_EQ(run_.catalogue.size(), 216u);
    EXPECT_EQ(run_.catalogue[0], "No Function");
    EXPECT_EQ(run_.catalogue[117], "NLU 117");
    EXPECT_EQ(run_.catalogue[118], "Blank");
    EXPECT_EQ(run_.catalogue[119], "Blank");
    EXPECT_EQ(run_.catalogue[120], "Numeric 1");
    EXPECT_EQ(run_.catalogue[132], "#/NS");
    EXPECT_EQ(run_.catalogue[215], "PAY TEND");
    ASSERT_EQ(run_.titles.size(), 60u);
    const std::vector<std::string> titles(run_.titles.begin(), run_.titles.begin() + 10);
    // Function key 9 ("Cancel") by default; the stored title never wins here.
    const std::string cancel = [&] {
        // Read from the table instead of being written out here, so the test does not depend on
        // the default text. Code 140 belongs to function key 9 as 132, "Nosale", belongs to key 1:
        // the code is the number plus 131.
        db::Table &k = prg("tEcrPrgSam5200FunctionKeys").OpenPrgTable();
        k.FindKey({9});
        return k.FieldByName("Description").AsString();
    }();
    EXPECT_EQ(titles, (std::vector<std::string>{"Unused", "6", ".", "Nosale", "ABC", "PLU 301", "", "Unused",
                                                "Blank", cancel}));
    EXPECT_EQ(run_.indexes[7], -1);
    EXPECT_EQ(run_.indexes[9], 140);

    // The first code is the function newly given and the third is 0 for the emptied key. The 250
    // stays although the editor saw that key as unused: a key the user does not touch keeps its
    // code, even one the catalogue lacks.
    const std::vector<int> expected = {150, 125, 0, 132, 1, 2, 3, 250, 118, 140};
    EXPECT_EQ(column("tEcrPrgSam5200Keyboard", "Key Code", 10), expected);
    std::vector<int> sent;
    db::Table &misc2 = prg("tEcrPrgSam5200TimeDateMisc").OpenPrgTable();
    misc2.First();
    // The same ten codes must be in the misc row as well; a form that wrote only one of the two
    // tables would leave them disagreeing.
    for (const std::string &n : names)
        sent.push_back(misc2.FieldByName(n).AsInteger());
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(titleAt("tEcrPrgSam5200Keyboard", 4), kNoTitle);
}

// Runs five pairs of ROM and paper through the 160-key and 90-key forms. It checks the sheets, the
// step between codes and catalogue indexes, the titles, and that codes without an entry survive.
TEST_F(Sam5200KeyboardForms, TheLargeKeyboardsShiftFunctionCodesAndFollowThePaper)
{
    const struct {
        const char *rom;
        int paper;
        // The sheets must add up to the number of keys: two of 8 by 10 or one of 16 by 10 for 160,
        // and 8 by 6 with 7 by 6 or one of 15 by 6 for 90.
        TKeyboardSheets sheets;
        std::size_t keys;
        const char *nlu;
    } cases[] = {
        {"tEcrSam520027", 0, {true, 8, 10, 8, 10, 1.71, 1.4, 0.08, 0.09, 0.7, true}, 160, "tEcrPrgSam5200NLU160"},
        {"tEcrSam520027", 1, {false, 16, 10, 0, 0, 1.71, 1.4, 0.08, 0.09, 0.7, true}, 160, "tEcrPrgSam5200NLU160"},
        {"tEcrSam524024", 0, {true, 8, 6, 7, 6, 0.5, 0.5, 0.18, 0.18, 0.18, false}, 90, "tEcrPrgSam5200NLU90"},
        {"tEcrSam5240M43", 1, {false, 15, 6, 0, 0, 0.5, 0.5, 0.18, 0.18, 0.18, false}, 90, "tEcrPrgSam5200MNLU90"},
        {"tEcrSam5200M46", 0, {true, 8, 10, 8, 10, 1.71, 1.4, 0.08, 0.09, 0.7, true}, 160, "tEcrPrgSam5200MNLU160"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.rom) + " paper " + std::to_string(c.paper));
        useModel(c.rom);
        // The recorder appends to its lists, so without this the second case would still find the
        // entries of the first.
        run_ = {};
        // Works because the class names of the other ROMs contain a small m but no capital one.
        const bool m = std::string(c.rom).find('M') != std::string::npos;
        const char *keyboard = c.keys == 160 ? "tEcrPrgSam5200Keyboard160" : "tEcrPrgSam5200Keyboard90";
        fill(m ? "tEcrPrgSam5200MPLU" : "tEcrPrgSam5200PLU", {{{"PLU Code", 300}, {"Description", "ABC"}}});
        fill(c.nlu, {{{"Number", 1}, {"PLU Code", 300}}, {{"Number", 2}, {"PLU Code", 301}}});
        // Only eight rows for 160 or 90 keys; the form has to supply the rest, which the record
        // count further down confirms.
        keyboardRows(keyboard, "Data", {150, 1, 2, 5, 132, 132, 118, 216}, {"", "", "", "", "", "OWN", "", ""});
        TSam5200KeyboardForm &form = launch(keyboard);
        form.rgSize->setItemIndex(c.paper);
        run_.edit = [](std::vector<TButtonProps *> &Keys) {
            Keys[3]->FuncIndex = 118;  // code 120
            Keys[1]->FuncIndex = -1;   // emptied
            Keys[1]->BtnType = -1;
        };
        form.Button1Click();
        ASSERT_TRUE(run_.ran);
        EXPECT_EQ(run_.sheets.TwoPages, c.sheets.TwoPages);
        EXPECT_EQ(run_.sheets.Cols, c.sheets.Cols);
        EXPECT_EQ(run_.sheets.Rows, c.sheets.Rows);
        EXPECT_EQ(run_.sheets.Cols2, c.sheets.Cols2);
        EXPECT_EQ(run_.sheets.Rows2, c.sheets.Rows2);
        EXPECT_DOUBLE_EQ(run_.sheets.KeyWidth, c.sheets.KeyWidth);
        EXPECT_DOUBLE_EQ(run_.sheets.KeyHeight, c.sheets.KeyHeight);
        EXPECT_DOUBLE_EQ(run_.sheets.GapX, c.sheets.GapX);
        EXPECT_DOUBLE_EQ(run_.sheets.GapY, c.sheets.GapY);
        EXPECT_DOUBLE_EQ(run_.sheets.Margin, c.sheets.Margin);
        EXPECT_EQ(run_.sheets.Metric, c.sheets.Metric);
        EXPECT_TRUE(run_.sheets.ColumnOrder && run_.sheets.Landscape);
        EXPECT_EQ(run_.catalogue.size(), 214u);
        // Numeric 1 is code 120 but index 118 here, since this catalogue leaves out the two blanks
        // at 118 and 119. From 120 on, the index is therefore the code less 2.
        EXPECT_EQ(run_.catalogue[118], "Numeric 1");
        ASSERT_EQ(run_.titles.size(), c.keys);
        // 150 becomes 148 and 132 becomes 130, while codes below 118 stay as they are. Code 118
        // has no entry, and 216 would be 214, one past the last index, so both show as -1.
        EXPECT_EQ(std::vector<int>(run_.indexes.begin(), run_.indexes.begin() + 8),
                  (std::vector<int>{148, 1, 2, 5, 130, 130, -1, -1}));
        EXPECT_EQ(run_.titles[1], "ABC");
        EXPECT_EQ(run_.titles[2], "");        // NLU 2's PLU is missing
        EXPECT_EQ(run_.titles[3], "NLU 5");   // no NLU row 5
        EXPECT_EQ(run_.titles[5], "OWN");     // a stored title wins over the description
        EXPECT_EQ(run_.titles[7], "Unused");
        // On the way back the 2 is added again: index 118 is stored as 120. Codes 118 and 216
        // return unchanged although the editor saw both keys as unused, and only the key emptied
        // by the user becomes 0.
        EXPECT_EQ(column(keyboard, "Data", 8), (std::vector<int>{150, 0, 2, 120, 132, 132, 118, 216}));
        EXPECT_EQ(prg(keyboard).OpenPrgTable().RecordCount(), int(c.keys));
        closeForm();
        if (std::string(c.rom) == "tEcrSam520027") {
            // The chain sends the codes, the emptied key as 0 (once every NLU key has its row).
            std::vector<Row> nlus;
            // The first two rows repeat PLU codes 300 and 301 from above; the others get 0.
            for (int n = 1; n <= tEcrPrgSam5200NLU160::kEntries; ++n)
                nlus.push_back({{"Number", n}, {"PLU Code", n <= 2 ? 299 + n : 0}});
            fill(c.nlu, nlus);
            prg("tEcrPrgSam5200TimeDateMisc160").PrgFlFromTbl("C:\\chain.prg", true);
            const TBlockFileData data = ReadBlockFile("C:\\chain.prg");
            ASSERT_EQ(data.Blocks.size(), 1u);
            // One byte for each of the eight codes just checked, so 150 is 0x96 and 216 is 0xD8.
            // The length has to be given because the second byte is zero, where a plain C string
            // would end.
            EXPECT_EQ(data.Blocks[0].substr(292, 8), std::string("\x96\x00\x02\x78\x84\x84\x76\xD8", 8));
        }
    }
}

// A keyboard table without the row of a position (a restored backup): the
// form gives that position its row, numbered as the position, and every other
// key keeps its place and code.
TEST_F(Sam5200KeyboardForms, AKeyWithoutItsRowGetsOneAtItsPlace)
{
    // Each key's code equals its position, so if one missing row moved the later keys up by a
    // place, the comparison would show it.
    useModel("tEcrSam520027");
    std::vector<int> codes(160);
    for (int p = 1; p <= 160; ++p)
        codes[std::size_t(p - 1)] = p;
    keyboardRows("tEcrPrgSam5200Keyboard160", "Data", codes);
    db::Table &keys = prg("tEcrPrgSam5200Keyboard160").OpenPrgTable();
    ASSERT_TRUE(keys.FindKey({6}));
    keys.Delete();
    TSam5200KeyboardForm &form = launch("tEcrPrgSam5200Keyboard160");
    form.Button1Click();
    ASSERT_TRUE(run_.ran);
    EXPECT_EQ(run_.titles.size(), 160u);
    std::vector<int> expected = codes;
    // Position 6 comes back with code 0, as the deleted code is not stored anywhere else.
    expected[5] = 0;
    EXPECT_EQ(column("tEcrPrgSam5200Keyboard160", "Data", 160), expected);
    closeForm();
    db::Table &after = prg("tEcrPrgSam5200Keyboard160").OpenPrgTable();
    EXPECT_EQ(after.RecordCount(), 160);
    EXPECT_TRUE(after.FindKey({6}));
}

TEST_F(Sam5200KeyboardForms, TheRealEditorRoundTripsTheLayout)
{
    std::vector<int> codes(160, 0);
    // Mixes unused keys, codes from 140 to 189 and codes from 1 to 100: positions 0, 1 and 2 get
    // 0, 141 and 3.
    for (int p = 0; p < 160; ++p)
        codes[std::size_t(p)] = p % 3 == 0 ? 0 : p % 3 == 1 ? 140 + p % 50 : 1 + p % 100;
    codes[5] = 250;  // a code no catalogue entry has
    keyboardRows("tEcrPrgSam5200Keyboard160", "Data", codes);
    // Uses open() and not launch(), so RunEditor stays as the form set it and the real editor
    // comes up.
    auto &form = static_cast<TSam5200KeyboardForm &>(open("tEcrPrgSam5200Keyboard160"));
    bool editorShown = false;
    // Set before the click because the editor runs modally inside it; without the timer nothing
    // would close the editor. The comparison with the form makes sure that the window closed is
    // the editor.
    QTimer::singleShot(0, [&] {
        if (QWidget *editor = QApplication::activeModalWidget()) {
            editorShown = editor != &form;
            editor->close();
        }
    });
    form.Button1Click();
    EXPECT_TRUE(editorShown);
    // Closing the editor without a change must leave every code as it was, including the 250 that
    // no catalogue entry stands for.
    EXPECT_EQ(column("tEcrPrgSam5200Keyboard160", "Data", 160), codes);
}

} // namespace
