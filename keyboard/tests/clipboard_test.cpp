/*
 * Exercises copying, cutting, pasting, filling and clearing of keys, and the history that removed
 * keys go to, directly on the layout model. A test opens a layout through LayoutFixture, creates
 * keys and then makes the calls that mouse and menus stand for. Order counts: GridMouseDown marks
 * the cell that PasteAtPending or SpecialPasteAtPending uses afterwards. Cells given to CellRect,
 * create and keyAt count from 0, while CopyBlock, CutBlock and Fill take first and last column,
 * then first and last row, counted from 1.
 */
#include <gtest/gtest.h>

#include "keyboard/tests/layout_fixture.h"

namespace {

TEST(KeyboardClipboard, CopyEnablesPasteAndPasteGoesOntoEmptyCells)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    TLayoutKey *a = f.create(0, 0, ksDualHorizontal, "A");
    a->Picture = samplePicture();
    EXPECT_FALSE(l.KeyPasteEnabled);
    l.Copy(a);
    EXPECT_TRUE(l.KeyPasteEnabled);
    ASSERT_EQ(l.PasteBuffer.size(), 1u);
    EXPECT_TRUE(l.PasteBuffer[0].Props->HasPicture);

    // A right click on the grid enables its pastes once the key menu's is.
    const TKeyRect cell = l.Panel(0).CellRect(1, 2);
    EXPECT_TRUE(l.GridMouseDown(0, cell.Left + 4, cell.Top + 4, true));
    EXPECT_TRUE(l.GridPasteEnabled);
    l.PasteAtPending();
    TLayoutKey *copy = f.keyAt(1, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->Caption, "A");
    EXPECT_EQ(copy->BtnType, ksDualHorizontal);
    EXPECT_TRUE(HasGraphic(copy->Picture.get()));
    // The copy is two columns wide, so it starts in column 1 and covers column 2 as well.
    EXPECT_EQ(f.keyAt(2, 2), copy);
}

TEST(KeyboardClipboard, BlockPastedAtTheLastColumnKeepsOnlyCellsInside)
{
    LayoutFixture f(8);
    TKeyboardLayout &l = f.open(false, 4, 2);
    for (int c = 0; c < 3; ++c)
        f.create(c, 0, ksSingle, "K" + std::to_string(c));
    l.CopyBlock(1, 3, 1, 1);
    EXPECT_EQ(l.BlockWidth, 3);
    ASSERT_EQ(l.PasteBuffer.size(), 3u);
    // Drops whatever the setup recorded, so that the last check speaks for the paste alone.
    f.dialogs.clear();
    const TKeyRect last = l.Panel(0).CellRect(3, 1);
    l.GridMouseDown(0, last.Left + 1, last.Top + 1);
    l.PasteAtPending();
    // The block would need columns 3, 4 and 5, but the grid ends at 3. K0 lands, K1 and K2 are
    // dropped without a message, and 3 + 1 keys remain.
    EXPECT_EQ(f.keyCount(), 4);
    ASSERT_NE(f.keyAt(3, 1), nullptr);
    EXPECT_EQ(f.keyAt(3, 1)->Caption, "K0");
    EXPECT_TRUE(f.dialogs.calls().empty());
}

TEST(KeyboardClipboard, EmptyCellsOfABlockLeaveTheTargetsAlone)
{
    LayoutFixture f(8);
    TKeyboardLayout &l = f.open(false, 3, 2);
    f.create(0, 0, ksSingle, "L");
    f.create(2, 0, ksSingle, "R");
    f.create(1, 1, ksSingle, "keep");
    l.CopyBlock(1, 3, 1, 1);
    // An empty cell still takes a place in the buffer, under this marker title, which keeps the
    // later entries in their columns. Pasting passes over it, so "keep" survives between L and R.
    EXPECT_EQ(l.PasteBuffer[1].Props->Title, "There is No Key");
    const TKeyRect target = l.Panel(0).CellRect(0, 1);
    l.GridMouseDown(0, target.Left + 1, target.Top + 1);
    l.PasteAtPending();
    EXPECT_EQ(f.keyAt(0, 1)->Caption, "L");
    EXPECT_EQ(f.keyAt(1, 1)->Caption, "keep");
    EXPECT_EQ(f.keyAt(2, 1)->Caption, "R");
}

TEST(KeyboardClipboard, BlockWrapsAfterItsWidthAndCarriesEveryCoveredCell)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    f.create(0, 0, ksDualHorizontal, "D");
    f.create(0, 1, ksSingle, "S");
    l.CutBlock(1, 2, 1, 2);
    EXPECT_EQ(f.keyCount(), 0);
    // The buffer runs row by row with one entry for each cell of the 2 by 2 block. D covers two
    // cells and is listed twice, then come S and the empty cell.
    ASSERT_EQ(l.PasteBuffer.size(), 4u);
    EXPECT_EQ(l.PasteBuffer[0].Props->Title, "D");
    EXPECT_EQ(l.PasteBuffer[1].Props->Title, "D");
    EXPECT_EQ(l.PasteBuffer[2].Props->Title, "S");
    EXPECT_EQ(l.PasteBuffer[3].Props->Title, "There is No Key");
    // The history counts keys, not cells, so D is there once.
    EXPECT_EQ(l.History.size(), 2u);
    const TKeyRect target = l.Panel(0).CellRect(2, 2);
    l.GridMouseDown(0, target.Left, target.Top);
    l.PasteAtPending();
    // The second D entry falls on a cell the first pasted D already covers; it must neither make a
    // third key nor bring a no-room message.
    EXPECT_EQ(f.keyCount(), 2);
    EXPECT_EQ(f.keyAt(2, 2)->Caption, "D");
    EXPECT_EQ(f.keyAt(3, 2)->Caption, "D");
    EXPECT_EQ(f.keyAt(2, 3)->Caption, "S");
    EXPECT_EQ(f.noRoomMessages(), 0);
}

TEST(KeyboardClipboard, SpecialPasteKeepsTitleAndFunction)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    TLayoutKey *source = f.create(0, 0, ksSingle, "Source");
    TKeyLook look = l.ChoiceOf(source);
    look.Color = 0x0000FF;
    look.FuncIndex = 0;
    look.Font.Bold = true;
    l.KeyMouseDown(source);
    l.ModifyKey(source, look, true);
    l.Copy(source);

    TLayoutKey *target = f.create(2, 0, ksSingle, "Target");
    // Differs from the source's 0, so a function wrongly carried over would show.
    target->FuncIndex = 1;
    l.KeyMouseDown(target);
    l.SpecialPasteOn(target);
    // The special mode lasts for one paste. Colour and bold come over, while caption and function
    // stay with the target, whose entry is the newest in the history.
    EXPECT_FALSE(l.SpecialPaste);
    EXPECT_EQ(target->Caption, "Target");
    EXPECT_EQ(target->FuncIndex, 1);
    EXPECT_EQ(target->Color, 0x0000FF);
    EXPECT_TRUE(target->Font.Bold);
    EXPECT_EQ(l.History.back().Props->Title, "Target");

    const TKeyRect empty = l.Panel(0).CellRect(3, 3);
    l.GridMouseDown(0, empty.Left + 1, empty.Top + 1);
    l.SpecialPasteAtPending();
    TLayoutKey *created = f.keyAt(3, 3);
    ASSERT_NE(created, nullptr);
    // An empty cell has no title or function to keep, so the new key gets blank ones instead of
    // the source's.
    EXPECT_EQ(created->Caption, "");
    EXPECT_EQ(created->FuncIndex, -1);
    EXPECT_EQ(created->Color, 0x0000FF);

    // An ordinary paste onto a key takes everything.
    l.KeyMouseDown(target);
    l.Paste(target);
    EXPECT_EQ(target->Caption, "Source");
    EXPECT_EQ(target->FuncIndex, 0);
}

TEST(KeyboardClipboard, FillPlacesCopiesByShape)
{
    struct FillCase {
        const char *what;
        int shape;
        int firstCol, lastCol, firstRow, lastRow;
        std::vector<std::pair<int, int>> starts;   // cells where a copy starts (1-based)
        int refusals;
    };
    // Copies step by the size of their shape. The triple tries columns 1, 4 and 7, and the last
    // would need column 9 of 8, hence the one refusal. The quads starting in row 3 reach into row
    // 4, so the block limits where copies start, not where they end.
    const FillCase cases[] = {
        {"Triple Horizontal over columns 1-7", ksTripleHorizontal, 1, 7, 1, 1, {{1, 1}, {4, 1}}, 1},
        {"Single everywhere", ksSingle, 2, 3, 1, 2, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}, 0},
        {"Dual Horizontal every second column", ksDualHorizontal, 1, 4, 1, 1, {{1, 1}, {3, 1}}, 0},
        {"Dual Vertical every second row", ksDualVertical, 1, 1, 1, 4, {{1, 1}, {1, 3}}, 0},
        {"Quad both", ksQuad, 1, 4, 1, 3, {{1, 1}, {3, 1}, {1, 3}, {3, 3}}, 0},
    };
    for (const FillCase &c : cases) {
        LayoutFixture f(40);
        TKeyboardLayout &l = f.open(false, 8, 5);
        // The source lies in the last row, outside every block.
        TLayoutKey *source = f.create(0, 4, c.shape == ksQuad || c.shape == ksDualVertical ? ksSingle : c.shape, "F");
        ASSERT_NE(source, nullptr) << c.what;
        // A shape two rows high has no room in the last row, so such a source is created as a
        // single and gets its shape written in afterwards.
        source->BtnType = uint8_t(c.shape);
        f.dialogs.clear();
        l.KeyMouseDown(source);
        l.Fill(source, c.firstCol, c.lastCol, c.firstRow, c.lastRow);
        EXPECT_EQ(f.noRoomMessages(), c.refusals) << c.what;
        // The one extra key is the source.
        EXPECT_EQ(f.keyCount(), int(c.starts.size()) + 1) << c.what;
        for (auto [col, row] : c.starts) {
            TLayoutKey *key = f.keyAt(col - 1, row - 1);
            ASSERT_NE(key, nullptr) << c.what << " " << col << "," << row;
            // Shows that a copy starts in this cell and does not merely cover it.
            EXPECT_EQ(key->Left, l.Panel(0).CellRect(col - 1, row - 1).Left) << c.what;
            EXPECT_EQ(key->Caption, "F") << c.what;
        }
    }
}

TEST(KeyboardClipboard, FillReplacesOtherKeysAndSpecialFillKeepsTheirTitles)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    TLayoutKey *source = f.create(0, 0, ksSingle, "F");
    f.create(1, 0, ksSingle, "old");
    l.KeyMouseDown(source);
    l.SpecialFill = true;
    // The block includes the source's own cell, which keeps the same key object. Column 2 keeps
    // "old", column 3 was empty and gets a blank title, and only the replaced key enters the
    // history.
    l.Fill(source, 1, 3, 1, 1);
    EXPECT_FALSE(l.SpecialFill);
    EXPECT_EQ(f.keyAt(0, 0), source);
    EXPECT_EQ(f.keyAt(1, 0)->Caption, "old");
    EXPECT_EQ(f.keyAt(2, 0)->Caption, "");
    ASSERT_EQ(l.History.size(), 1u);
    EXPECT_EQ(l.History[0].Props->Title, "old");
}

TEST(KeyboardClipboard, ClearAllAsksAndPushesEveryKey)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    f.create(0, 0, ksSingle, "A");
    f.create(1, 1, ksQuad, "B");
    // The answer has to be set before the call that asks. After No, both the keys and the history
    // are untouched.
    f.dialogs.answer(plat::mrNo);
    l.ClearAll();
    EXPECT_EQ(f.keyCount(), 2);
    EXPECT_TRUE(l.History.empty());
    ASSERT_EQ(f.dialogs.calls().size(), 1u);
    EXPECT_EQ(f.dialogs.calls()[0].text, "Are you sure you want to clear the entire keyboard?");
    EXPECT_EQ(f.dialogs.calls()[0].buttons, plat::mbYesNo);

    f.dialogs.answer(plat::mrYes);
    l.ClearAll();
    EXPECT_EQ(f.keyCount(), 0);
    // The quad covers four cells but makes one entry.
    ASSERT_EQ(l.History.size(), 2u);
    EXPECT_EQ(l.History[0].Props->Title, "B");   // last child first
    EXPECT_EQ(l.HistoryPanel().Keys.size(), 2u);
    EXPECT_EQ(l.HistoryCount, 2);

    // On an empty keyboard it only lays the history out again.
    f.dialogs.answer(plat::mrYes);
    l.ClearAll();
    EXPECT_EQ(l.History.size(), 2u);
    EXPECT_EQ(l.HistoryPanel().Keys.size(), 2u);
}

TEST(KeyboardClipboard, HistoryShowsTheNewestThatFit)
{
    LayoutFixture f(4);
    TKeyboardLayout &l = f.open(false, 2, 2);
    for (int i = 0; i < 100; ++i) {
        auto e = std::make_shared<TButtonProps>();
        e->Title = "H" + std::to_string(i);
        e->BtnType = ksSingle;
        l.History.push_back({std::to_string(i), e});
    }
    l.ShowHistory();
    // A reference to the panel's own list, so it also shows the result of the second ShowHistory
    // below.
    const auto &shown = l.HistoryPanel().Keys;
    // Thirteen columns by seven rows make 91 places. H99, the newest, comes first and H9 is the
    // last that fits, in the seventh row.
    ASSERT_EQ(shown.size(), 91u);
    EXPECT_EQ(shown.front()->Caption, "H99");
    EXPECT_EQ(shown.back()->Caption, "H9");
    EXPECT_EQ(shown.back()->Top, 6 * 38);

    // Three-cell keys: four to a row of thirteen cells, the cells they cannot use passed over.
    l.History.clear();
    for (int i = 0; i < 40; ++i) {
        auto e = std::make_shared<TButtonProps>();
        e->Title = "T" + std::to_string(i);
        e->BtnType = ksTripleHorizontal;
        l.History.push_back({std::to_string(i), e});
    }
    l.ShowHistory();
    // Each row takes four keys and leaves its thirteenth cell free, so 7 * 4 = 28 are shown, from
    // T39 down to T12.
    ASSERT_EQ(shown.size(), 28u);
    EXPECT_EQ(shown[1]->Left, 3 * 46);
    EXPECT_EQ(shown[4]->Top, 38);
    EXPECT_EQ(shown.back()->Caption, "T12");
}

TEST(KeyboardClipboard, HistoryWindowCopyAndPaste)
{
    LayoutFixture f(16);
    TKeyboardLayout &l = f.open(false, 4, 4);
    TLayoutKey *a = f.create(0, 0, ksDualVertical, "A");
    l.KeyMouseDown(a);
    l.Delete(a);
    ASSERT_EQ(l.HistoryPanel().Keys.size(), 1u);

    // "Copy" there: the next activation of the editor takes it.
    l.HistoryCopy(l.HistoryPanel().Keys[0].get());
    // HistoryCopy only notes the request; the grid paste stays off until TakeHistoryCopy fills the
    // buffer.
    EXPECT_TRUE(l.HistoryCopyRequested());
    EXPECT_FALSE(l.GridPasteEnabled);
    l.TakeHistoryCopy();
    EXPECT_FALSE(l.HistoryCopyRequested());
    EXPECT_TRUE(l.GridPasteEnabled);
    EXPECT_TRUE(l.HistoryPasteEnabled);
    ASSERT_EQ(l.PasteBuffer.size(), 1u);
    EXPECT_EQ(l.PasteBuffer[0].Name, "1");
    EXPECT_EQ(l.PasteBuffer[0].Props->Title, "A");
    EXPECT_EQ(l.PasteBuffer[0].Props->BtnType, ksDualVertical);

    // Pasting into the history window adds the entry to the history.
    const TKeyRect cell = l.HistoryPanel().CellRect(5, 0);
    EXPECT_TRUE(l.HistoryMouseDown(cell.Left + 1, cell.Top + 1));
    l.HistoryPaste();
    EXPECT_EQ(l.History.size(), 2u);
    EXPECT_EQ(l.HistoryPanel().Keys.size(), 2u);
    // Laying the window out again still gives two keys, so the pasted one rests on a History entry
    // and was not just placed in the panel.
    l.ShowHistory();
    EXPECT_EQ(l.HistoryPanel().Keys.size(), 2u);

    // Back in the editor, the grid paste puts it on the keyboard.
    const TKeyRect target = l.Panel(0).CellRect(3, 1);
    l.GridMouseDown(0, target.Left, target.Top);
    l.PasteAtPending();
    // The key is two rows high, so a paste at row 1 also covers row 2.
    ASSERT_NE(f.keyAt(3, 2), nullptr);
    EXPECT_EQ(f.keyAt(3, 2)->Caption, "A");
}

} // namespace
