/*
 * Drives the keyboard layout model through its public calls and compares pixels, key list entries,
 * history and dialogs with worked values. Typically a case fills entries through a LayoutFixture,
 * opens a TKeyboardLayout on them, acts on the grid and calls Close, which writes the keys back
 * into the entries. Outside the scaling test the expected pixels rest on one geometry, a 45 × 37
 * key in cells that repeat every 46 × 38. The fixture owns the model and each open replaces it, so
 * a reference from an earlier open is dead afterwards.
 */
#include <gtest/gtest.h>

#include "keyboard/tests/layout_fixture.h"

namespace {

// A paper size with the screen units FromPaper should make of it; metric means centimetres,
// otherwise inches.
struct ScaleCase {
    const char *what;
    double keyWidth, keyHeight, gapX, gapY, margin;
    bool metric;
    TScreenGeometry expected;
};

TEST(KeyboardScale, ScreenUnitsAreRoundedHalfEven)
{
    // At 100 units an inch the last case's gaps are 12.5 and 37.5. One goes down to 12 and the
    // other up to 38, so neither truncation nor rounding halves up would pass.
    const ScaleCase cases[] = {
        {"centimetres", 1.7, 1.0, 0.1, 0.2, 0.5, true, {44, 26, 4, 8, 20}},
        {"family keyboard in inches", 0.667625, 0.5525, 0.0246875, 0.0246875, 0.0925, false, {45, 37, 2, 2, 9}},
        {"halves go to the even side", 0.1875, 0.5, 0.125, 0.375, 0.0625, false, {12, 33, 12, 38, 6}},
    };
    for (const ScaleCase &c : cases) {
        const TScreenGeometry g = TScreenGeometry::FromPaper(c.keyWidth, c.keyHeight, c.gapX, c.gapY, c.margin, c.metric);
        EXPECT_EQ(g.KeyWidth, c.expected.KeyWidth) << c.what;
        EXPECT_EQ(g.KeyHeight, c.expected.KeyHeight) << c.what;
        EXPECT_EQ(g.GapX, c.expected.GapX) << c.what;
        EXPECT_EQ(g.GapY, c.expected.GapY) << c.what;
        EXPECT_EQ(g.Margin, c.expected.Margin) << c.what;
    }
}

TEST(KeyboardLayout, WindowAndPanelSizes)
{
    LayoutFixture one(160);
    TKeyboardLayout &l = one.open(false, 16, 10);
    // A panel is its cells plus 3, here 16 × 46 + 3 = 739, and the window adds another 10 to the
    // width.
    EXPECT_EQ(l.WindowWidth(), 16 * 46 + 13);
    EXPECT_EQ(l.WindowHeight(), 10 * 38 + 51);
    EXPECT_EQ(l.Panel(0).Width, 16 * 46 + 3);
    EXPECT_EQ(l.Panel(0).Height, 10 * 38 + 3);
    EXPECT_EQ(l.PanelCount(), 1);

    // The second grid starts 2 pixels after the first, at 8 × 46 + 3 + 2 = 373. The grids may
    // differ in rows: the window takes the taller one's 10 while panel 1 keeps its own 9.
    LayoutFixture two(160);
    TKeyboardLayout &t = two.open(true, 8, 10, 8, 9);
    ASSERT_EQ(t.PanelCount(), 2);
    EXPECT_EQ(t.Panel(1).Left, t.Panel(0).Width + 2);
    EXPECT_EQ(t.Panel(1).Height, 9 * 38 + 3);
    EXPECT_EQ(t.WindowWidth(), 16 * 46 + 17);
    EXPECT_EQ(t.WindowHeight(), 10 * 38 + 50);
    EXPECT_EQ(t.HistoryPanel().DefaultColWidth, 45);
    EXPECT_EQ(t.HistoryPanel().DefaultRowHeight, 37);
}

TEST(KeyboardLayout, EmptyKeyListOrKeysWithoutSizeAreRefused)
{
    LayoutFixture f(0);
    EXPECT_THROW(f.open(false, 2, 2), EKeyboardLayout);
    // This fixture has entries, so only the geometry can cause the refusal: a height of 0.004 inch
    // rounds to 0 screen units.
    LayoutFixture g(4);
    const TScreenGeometry flat = TScreenGeometry::FromPaper(0.5, 0.004, 0, 0, 0, false);
    EXPECT_THROW(TKeyboardLayout(false, 2, 2, 0, 0, flat, g.functions, g.keys, true, true), EKeyboardLayout);
}

// A 16 × 10 keyboard with a Dual Horizontal key at column 3, row 2 (entry 21
// in column order) written back and loaded again.
TEST(KeyboardLayout, DualHorizontalKeyWritesKeyAndSecondKey)
{
    // Counted from 0 the key sits at column 2, row 1 (2 × 10 + 1 = 21), and its right half lies on
    // column 3, which is entry 31.
    LayoutFixture f(160);
    f.setKey(21, ksDualHorizontal, "Total", 1);
    f.entry(21).Font.Size = 10;
    TKeyboardLayout &l = f.open(false, 16, 10);
    ASSERT_EQ(f.keyCount(), 1);
    EXPECT_EQ(f.keyAt(2, 1), f.keyAt(3, 1));
    EXPECT_EQ(f.keyAt(2, 1)->Width, 2 * 45 + 1);

    l.Close();
    // Close rewrites the entries of all 160 cells. The covered cell gets shape -1 and repeats the
    // owner's function, while cells without a key go back to "Unused".
    for (int i = 0; i < 160; ++i) {
        const TButtonProps &e = f.entry(i);
        if (i == 21) {
            EXPECT_EQ(e.Title, "Total");
            EXPECT_EQ(e.BtnType, ksDualHorizontal);
            EXPECT_EQ(e.FuncIndex, 1);
            EXPECT_EQ(e.Color, 0x00FF00);
            EXPECT_EQ(e.Font.Size, 10);
            EXPECT_FALSE(e.HasPicture);
        } else if (i == 31) {
            EXPECT_EQ(e.Title, "second key");
            EXPECT_EQ(e.BtnType, -1);
            EXPECT_EQ(e.FuncIndex, 1);
            EXPECT_EQ(e.OwnerFunc, 1);
            EXPECT_EQ(e.Color, 8421504);
            EXPECT_FALSE(e.HasPicture);
        } else {
            EXPECT_EQ(e.Title, "Unused") << i;
            EXPECT_EQ(e.BtnType, -1) << i;
            EXPECT_EQ(e.FuncIndex, -1) << i;
            EXPECT_EQ(e.Color, 8421504) << i;
        }
    }
    // Loading the written list must give a single key again: entry 31 with its shape of -1 makes
    // no key and raises no complaint about room.
    f.open(false, 16, 10);
    EXPECT_EQ(f.keyCount(), 1);
    EXPECT_EQ(f.noRoomMessages(), 0);
}

TEST(KeyboardLayout, FewerEntriesThanCellsRepeatTheLastEntry)
{
    // 2 × 2 cells, 3 entries: the last entry loads on cells 2 and 3 and ends
    // up describing cell 3.
    LayoutFixture f(3);
    f.setKey(2, ksSingle, "Last");
    TKeyboardLayout &l = f.open(false, 2, 2);
    ASSERT_EQ(f.keyCount(), 2);
    EXPECT_EQ(f.keyAt(1, 0)->Caption, "Last");
    EXPECT_EQ(f.keyAt(1, 1)->Caption, "Last");
    // Cell 3 is (1, 1) in column order. With its key deleted the shared entry ends as "Unused",
    // although cell 2 still holds a "Last" key.
    l.Delete(f.keyAt(1, 1));
    l.Close();
    EXPECT_EQ(f.entry(2).Title, "Unused");
}

TEST(KeyboardLayout, MoreEntriesThanCellsLeaveTheRestAlone)
{
    // Four cells use entries 0 to 3, so the Quad in entry 5 makes no key and Close must not touch
    // entries 4 and 5.
    LayoutFixture f(6);
    f.entry(4).Title = "extra";
    f.setKey(5, ksQuad, "also extra");
    TKeyboardLayout &l = f.open(false, 2, 2);
    EXPECT_EQ(f.keyCount(), 0);
    l.Close();
    EXPECT_EQ(f.entry(4).Title, "extra");
    EXPECT_EQ(f.entry(5).Title, "also extra");
    EXPECT_EQ(f.entry(3).Title, "Unused");
}

TEST(KeyboardLayout, RowOrderWalksRowByRow)
{
    LayoutFixture f(6);
    f.setKey(1, ksSingle, "second of first row");
    // With columnOrder false, entry 1 is the cell to the right, (1, 0); in column order it would
    // be the one below, (0, 1).
    TKeyboardLayout &l = f.open(false, 3, 2, 0, 0, false);
    ASSERT_NE(f.keyAt(1, 0), nullptr);
    EXPECT_EQ(f.keyAt(1, 0)->Caption, "second of first row");
    l.Close();
    EXPECT_EQ(f.entry(1).Title, "second of first row");
}

TEST(KeyboardLayout, SecondGridFollowsTheFirstInTheKeyList)
{
    LayoutFixture f(8);
    // The first grid takes entries 0 to 3, so entry 4 is cell (0, 0) of panel 1 and the key's
    // lower half falls on entry 5.
    f.setKey(4, ksDualVertical, "Right page");
    TKeyboardLayout &l = f.open(true, 2, 2, 2, 2);
    EXPECT_EQ(f.keyCount(0), 0);
    ASSERT_EQ(f.keyCount(1), 1);
    EXPECT_EQ(f.keyAt(0, 1, 1)->Caption, "Right page");
    l.Close();
    EXPECT_EQ(f.entry(4).BtnType, ksDualVertical);
    EXPECT_EQ(f.entry(5).Title, "second key");
    EXPECT_EQ(f.entry(3).Title, "Unused");
}

// The same keys are closed once at level 1 and once at level 3. Both key lists must agree, or
// zoomed font sizes would leak into the stored entries.
TEST(KeyboardLayout, ClosingZoomedWritesLevelOneSizes)
{
    auto build = [](LayoutFixture &f) {
        f.setKey(0, ksQuad, "Q");
        f.entry(0).Font.Size = 9;
        f.setKey(7, ksSingle, "S");
        f.entry(7).Font.Size = 11;
    };
    LayoutFixture plain(16), zoomed(16);
    build(plain);
    build(zoomed);
    plain.open(false, 4, 4).Close();
    TKeyboardLayout &l = zoomed.open(false, 4, 4);
    l.ZoomIn();
    l.ZoomIn();
    EXPECT_EQ(l.ZoomLevel(), 3);
    EXPECT_FALSE(l.ZoomInEnabled);
    // Level 3 is four times level 1: the Quad's 91 pixels become 364 and its font of 9 becomes 36.
    EXPECT_EQ(zoomed.keyAt(0, 0)->Width, 4 * (2 * 45 + 1));
    EXPECT_EQ(zoomed.keyAt(0, 0)->Font.Size, 36);
    l.Close();
    EXPECT_EQ(l.ZoomLevel(), 1);
    EXPECT_EQ(zoomed.keyAt(0, 0)->Width, 2 * 45 + 1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(zoomed.entry(i).Title, plain.entry(i).Title) << i;
        EXPECT_EQ(zoomed.entry(i).Font.Size, plain.entry(i).Font.Size) << i;
        EXPECT_EQ(zoomed.entry(i).BtnType, plain.entry(i).BtnType) << i;
    }
}

TEST(KeyboardLayout, NewKeyTakesTheZoomedFontAndLevelOneBase)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    l.ZoomIn();
    TLayoutKey *key = f.create(1, 1, ksSingle, "Z");
    ASSERT_NE(key, nullptr);
    // At level 2 sizes are doubled, so a font of 8 shows as 16 and column 1 starts at 92, while
    // BaseFontSize keeps the level 1 size.
    EXPECT_EQ(key->Font.Size, 16);
    EXPECT_EQ(key->BaseFontSize, 8);
    EXPECT_EQ(key->Left, 1 * (90 + 2));
    EXPECT_EQ(key->Color, clBtnFace);
    EXPECT_EQ(key->Font.Name, "MS Sans Serif");
    EXPECT_EQ(l.Focused(), key);
}

// A cell counted from 0 and a shape that may lie outside the list of shapes.
struct RoomCase {
    const char *what;
    int col, row, shape;
};

TEST(KeyboardLayout, KeysThatDoNotFitAreRefused)
{
    // Column and row 3 are the last ones. A Quad at (1, 1) would also cover (2, 2), where the
    // existing key stands, and a Triple Horizontal at column 2 would need a column 4.
    const RoomCase cases[] = {
        {"Quad over an existing key", 1, 1, ksQuad},
        {"Dual Horizontal onto an existing key's cell", 1, 2, ksDualHorizontal},
        {"shape above the list", 0, 0, 5},
        {"negative shape", 0, 0, -1},
        {"Dual Horizontal past the right edge", 3, 0, ksDualHorizontal},
        {"Dual Vertical past the bottom", 0, 3, ksDualVertical},
        {"Triple Horizontal past the right edge", 2, 0, ksTripleHorizontal},
        {"Quad past both edges", 3, 3, ksQuad},
    };
    for (const RoomCase &c : cases) {
        LayoutFixture f(16);
        f.open(false, 4, 4);
        ASSERT_NE(f.create(2, 2, ksSingle, "there"), nullptr);
        // Clearing the log after the first key makes sure that the one dialog expected below
        // belongs to the refused key.
        f.dialogs.clear();
        EXPECT_EQ(f.create(c.col, c.row, c.shape, "new"), nullptr) << c.what;
        EXPECT_EQ(f.keyCount(), 1) << c.what;
        ASSERT_EQ(f.dialogs.calls().size(), 1u) << c.what;
        EXPECT_EQ(f.dialogs.calls()[0].text, "No room for this button here");
        EXPECT_EQ(f.dialogs.calls()[0].caption, "ERROR!");
    }
}

TEST(KeyboardLayout, RefusedShapeChangeLeavesTheKeyUnchanged)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    TLayoutKey *a = f.create(0, 0, ksSingle, "A");
    f.create(1, 0, ksSingle, "B");
    l.KeyMouseDown(a);
    TKeyLook choice = l.ChoiceOf(a);
    // B holds (1, 0), so the wider shape cannot fit. The new title alone would be acceptable, but
    // the change must fail as a whole.
    choice.Shape = ksDualHorizontal;
    choice.Title = "changed";
    EXPECT_FALSE(l.ModifyKey(a, choice, true));
    EXPECT_EQ(a->Caption, "A");
    EXPECT_EQ(a->BtnType, ksSingle);
    EXPECT_EQ(a->Width, 45);
    EXPECT_TRUE(l.History.empty());
    EXPECT_EQ(f.noRoomMessages(), 1);

    // Growing into free cells works; the key itself never blocks.
    choice.Shape = ksDualVertical;
    EXPECT_TRUE(l.ModifyKey(a, choice, true));
    EXPECT_EQ(a->Height, 2 * 37 + 1);
    EXPECT_EQ(a->Caption, "changed");
    ASSERT_EQ(l.History.size(), 1u);
    // History keeps the look from before the change. The refused attempt added nothing, so this is
    // entry 0.
    EXPECT_EQ(l.History[0].Props->Title, "A");
    EXPECT_EQ(l.History[0].Props->BtnType, ksSingle);
}

TEST(KeyboardLayout, UnchangedModifyAddsNoHistory)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    TLayoutKey *a = f.create(0, 0, ksSingle, "A");
    l.KeyMouseDown(a);
    EXPECT_TRUE(l.ModifyKey(a, l.ChoiceOf(a), false));
    EXPECT_TRUE(l.History.empty());
}

TEST(KeyboardLayout, DragSnapsToCellsAndRefusesOccupiedCells)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    TLayoutKey *a = f.create(0, 0, ksSingle, "A");
    f.create(2, 2, ksDualHorizontal, "B");
    // DragOver and DragDrop take no key; they act on the one pressed here.
    l.KeyMouseDown(a);

    // Anywhere inside cell (1, 3) snaps to its corner.
    EXPECT_TRUE(l.DragOver(0, 46 + 30, 3 * 38 + 20));
    EXPECT_TRUE(l.DragDrop(0, 46 + 30, 3 * 38 + 20));
    // x 76 lies in column 1, which starts at 46, and y 134 in row 3, which starts at 114.
    EXPECT_EQ(a->Left, 46);
    EXPECT_EQ(a->Top, 3 * 38);

    // A single-cell key is refused on a cell another key covers.
    struct { int x, y; } occupied[] = {{2 * 46 + 5, 2 * 38 + 5}, {3 * 46 + 5, 2 * 38 + 5}};
    // B covers columns 2 and 3, so both of its halves must refuse. DragDrop makes the check itself
    // and leaves the key in place.
    for (auto p : occupied) {
        EXPECT_FALSE(l.DragOver(0, p.x, p.y));
        EXPECT_FALSE(l.DragDrop(0, p.x, p.y));
        EXPECT_EQ(a->Left, 46);
        EXPECT_EQ(a->Top, 3 * 38);
    }
    // Over its own face it stays acceptable.
    EXPECT_TRUE(l.DragOver(0, 46 + 10, 3 * 38 + 10));
}

TEST(KeyboardLayout, KeysMoveBetweenTheTwoGrids)
{
    LayoutFixture f(8);
    TKeyboardLayout &l = f.open(true, 2, 2, 2, 2);
    TLayoutKey *a = f.create(0, 0, ksDualHorizontal, "A");
    l.KeyMouseDown(a);
    EXPECT_FALSE(l.DragOver(1, 46 + 1, 1));   // past the second grid's edge
    // This drops the key on column 0, row 1 of the second grid, so its halves are cells 1 and 3
    // there. After the first grid's four entries these are entries 5 and 7.
    EXPECT_TRUE(l.DragDrop(1, 1, 38 + 1));
    EXPECT_EQ(f.keyCount(0), 0);
    ASSERT_EQ(f.keyCount(1), 1);
    l.Close();
    EXPECT_EQ(f.entry(5).Title, "A");
    EXPECT_EQ(f.entry(7).Title, "second key");
}

} // namespace
