/*
 * Tests the launcher that hands a machine's key codes to the keyboard editor and stores the
 * result. Codes in the table become a layout of titled keys, each pointing into a catalogue of
 * functions; after the editor returns, the layout is turned back into codes. Two tests put a
 * function of their own in RunEditor to inspect and edit the layout, and the last one runs the
 * real window. The main rule checked is that an untouched key keeps its code, even one the
 * catalogue does not offer.
 */
#include <QPushButton>
#include <gtest/gtest.h>
#include <algorithm>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "keyboard/button_props.h"
#include "keyboard/forms/keyboard_window.h"
#include "keyboard/function_key.h"
#include "keyboard/string_list.h"
#include "models/sam650/forms/keyboard_launcher.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

class Sam650KeyboardLauncher : public Sam650Forms {
protected:
    // The keyboard part of the machine with the codes of positions 1 to n.
    TSam650KeyboardLauncher &launcher(const char *Rom, const char *Cls, const std::vector<int> &Codes)
    {
        useModel(Rom);
        tEcrPrg &p = prg(Cls);
        db::Table &t = p.OpenPrgTable();
        // Positions count from 1, and those beyond the given codes are left as the opened table
        // has them.
        for (std::size_t i = 0; i < Codes.size(); ++i) {
            ASSERT_TRUE_OR(t.FindKey({int(i + 1)}));
            t.Edit();
            t.FieldByName("Data").SetAsInteger(Codes[i]);
            t.Post();
        }
        t.First();
        useTable(t);
        return static_cast<TSam650KeyboardLauncher &>(openClass(p.GetFormClass(), &p));
    }
    // The ASSERT macros of gtest return without a value and so do not compile in a function
    // returning a reference; this records the failure and goes on.
    static void ASSERT_TRUE_OR(bool Found) { EXPECT_TRUE(Found); }
    // Leaves the cursor on the row it found, so a Title read straight after a call belongs to that
    // position.
    std::int32_t code(int Position)
    {
        EXPECT_TRUE(table_->FindKey({Position}));
        return table_->FieldByName("Data").AsInteger();
    }
    static TButtonProps &key(const TStringList &Layout, int Position)
    {
        // The list counts from 0, key positions from 1.
        return *static_cast<TButtonProps *>(Layout.Objects(Position - 1));
    }
};

TEST_F(Sam650KeyboardLauncher, TheEditorGetsTheCatalogueAndTheLayoutAndEditsAreStoredBack)
{
    TSam650KeyboardLauncher &f = launcher("tEcrSam650V033", "tErwPdoQtm701AcvedvlLlu", {102, 187, 91, 5});
    EXPECT_EQ(f.metaObject()->className(), std::string("TfrmEcrPrgSam650Keyboard"));
    TKeyboardSheets grid{};
    std::vector<std::string> names;
    // Runs in place of the editor window. It changes the layout's own key objects, which the
    // launcher reads when the function returns.
    f.RunEditor = [&](const TKeyboardSheets &G, TStringList &Catalogue, TStringList &Layout) {
        grid = G;
        for (int i = 0; i < Catalogue.Count(); ++i)
            names.push_back(Catalogue.Strings(i));
        // One entry for each place in the grid of 14 columns by 7 rows.
        ASSERT_EQ(Layout.Count(), 98);
        EXPECT_EQ(Layout.Strings(0), "Cash");
        EXPECT_EQ(key(Layout, 1).Title, "Cash");
        EXPECT_EQ(key(Layout, 1).FuncIndex, Catalogue.IndexOf("Cash"));
        // A code this firmware has no function for points at the last catalogue entry, Unused.
        EXPECT_EQ(key(Layout, 2).FuncIndex, Catalogue.Count() - 1);   // 187: no lookup 6 here
        EXPECT_EQ(Layout.Strings(1), "Unused");
        EXPECT_EQ(Layout.Strings(2), "Numeric 00");
        EXPECT_EQ(Layout.Strings(3), "NLU 05");
        // Three different edits: a title cleared with the function kept, a function replaced, and
        // a function taken away with -1.
        key(Layout, 1).Title.clear();
        key(Layout, 3).FuncIndex = Catalogue.IndexOf("Inactive");
        key(Layout, 4).FuncIndex = -1;
    };
    f.btnKeyboard->click();
    EXPECT_EQ(grid.Cols, 14);
    EXPECT_EQ(grid.Rows, 7);
    EXPECT_DOUBLE_EQ(grid.KeyWidth, 0.640625);
    EXPECT_DOUBLE_EQ(grid.Margin, 0.0625);
    EXPECT_FALSE(grid.TwoPages);
    EXPECT_FALSE(grid.Metric);
    EXPECT_EQ(names.back(), "Unused");
    // The sort ignores case and leaves out the last entry, as Unused stands at the end whatever
    // its letters.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end() - 1, [](const std::string &A, const std::string &B) {
        return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) < 0;
    }));
    EXPECT_NE(std::find(names.begin(), names.end(), "PLU Lookup 5"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "PLU Lookup 6"), names.end());
    EXPECT_EQ(names.size(), 80u + 5 + 12 + 58 + 32 + 1);

    EXPECT_EQ(code(1), 102);
    // A cleared title is stored as the single character 1, not as an empty string; the key's code
    // stays 102.
    EXPECT_EQ(table_->FieldByName("Title").AsString(), std::string(1, '\x01'));
    // Key 2 was shown as Unused but not edited, so 187 survives. Key 3 gets 190, the code of
    // Inactive, and key 4, left without a function, gets 0.
    EXPECT_EQ(code(2), 187);
    EXPECT_EQ(code(3), 190);
    EXPECT_EQ(code(4), 0);
    EXPECT_EQ(code(5), 0);
    EXPECT_EQ(table_->FieldByName("Title").AsString(), "Unused");
}

TEST_F(Sam650KeyboardLauncher, LaterFirmwareOffersEightLookupsAndThe650RItsSmallerGrid)
{
    const struct {
        const char *rom, *cls, *form;
        int cols, rows;
        bool eight;
    } cases[] = {
        {"tEcrSam650V043", "tEnjCljQwa447BtuvvdjJob09", "TfrmEcrPrgSam650Keyboard", 14, 7, true},
        {"tEcrSam650RV017", "tEnjCljQwa447BtuvvdjJob09", "TfrmEcrPrgSam650RKeyboard", 13, 6, true},
        {"tEcrSam655V012", "tEnjCljQwa447BtuvvdjJob09", "TfrmEcrPrgSam650Keyboard", 14, 7, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rom);
        // Lookup codes run on from 182 for the first, so 188 is PLU Lookup 7, which needs a
        // firmware with eight lookups.
        TSam650KeyboardLauncher &f = launcher(c.rom, c.cls, {188});
        EXPECT_EQ(f.metaObject()->className(), std::string(c.form));
        int cols = 0, rows = 0;
        std::string first;
        f.RunEditor = [&](const TKeyboardSheets &G, TStringList &, TStringList &Layout) {
            cols = G.Cols;
            rows = G.Rows;
            first = Layout.Strings(0);
        };
        f.btnKeyboard->click();
        EXPECT_EQ(cols, c.cols);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(first, c.eight ? "PLU Lookup 7" : "Unused");
        // The function only looked at the layout, so the code must come back unchanged.
        EXPECT_EQ(code(1), 188);
        // Frees the form before the next case switches the model.
        delete form_.data();
    }
}

TEST_F(Sam650KeyboardLauncher, ARunThroughTheEditorKeepsTheCodesOfKeysNobodyTouched)
{
    TSam650KeyboardLauncher &f = launcher("tEcrSam650V081", "tEnjCljQwa447BtuvvdjJob09", {102, 250, 91, 5, 182});
    // RunEditor is not set here, so the click opens the real modal window; the handler closes it
    // at once without an edit.
    whenModal<TKeyboard>([](TKeyboard *editor) { editor->close(); });
    f.btnKeyboard->click();
    // The sixth code stands for a position that was never filled and must still be 0.
    const std::vector<int> kept = {102, 250, 91, 5, 182, 0};
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(code(int(i + 1)), kept[i]) << i + 1;
}

} // namespace
