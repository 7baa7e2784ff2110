// The keyboard editor's clipboard, block, fill and history commands.
#include <algorithm>

#include "keyboard/keyboard_layout.h"
#include "platform/core/dialogs.h"

// The entry gets its own copy of the picture, so it stays valid after the key is destroyed. The
// caller chooses the font size because a key's shown size depends on the zoom; Copy, CopyBlock and
// PushHistory pass the level 1 size.
std::shared_ptr<TButtonProps> TKeyboardLayout::propsOf(const TLayoutKey *key, int fontSize) const
{
    auto props = std::make_shared<TButtonProps>();
    props->Title = key->Caption;
    props->BtnType = key->BtnType;
    props->FuncIndex = key->FuncIndex;
    props->Color = key->Color;
    props->Font = key->Font;
    props->Font.Size = fontSize;
    props->Picture = CopyGraphic(key->Picture.get());
    props->HasPicture = HasGraphic(key->Picture.get());
    return props;
}

// A special look has an empty title and function -1. These matter only when a new key is made,
// since pasteWalk tells applyLook to leave both alone on an existing key.
TKeyLook TKeyboardLayout::lookOf(const TButtonProps &entry, bool special, int fontSize) const
{
    TKeyLook look;
    look.Title = special ? std::string() : entry.Title;
    look.Shape = entry.BtnType;
    look.FuncIndex = special ? -1 : entry.FuncIndex;
    look.Color = entry.Color;
    if (entry.HasPicture)
        look.Picture = CopyGraphic(entry.Picture.get());
    look.Font = entry.Font;
    look.Font.Size = fontSize;
    return look;
}

// Must run while the key still exists and is unchanged, because everything is read from it. Names
// count up from 0 and the newest entry stands last.
void TKeyboardLayout::PushHistory(const TLayoutKey *key)
{
    History.push_back({std::to_string(HistoryCount), propsOf(key, key->BaseFontSize)});
    ++HistoryCount;
}

void TKeyboardLayout::Copy(TLayoutKey *key)
{
    // BlockWidth may keep the value of an earlier block: a lone entry has index 0 and lands on the
    // start cell whatever the width.
    PasteBuffer = {{"1", propsOf(key, key->BaseFontSize)}};
    KeyPasteEnabled = true;
}

void TKeyboardLayout::Delete(TLayoutKey *key)
{
    PushHistory(key);
    destroyKey(key);
    ShowHistory();
}

void TKeyboardLayout::Paste(TLayoutKey *key)
{
    // pasteWalk looks for the start cell on the current grid, so the grid has to follow the key
    // first. The key goes onto the history before the paste changes its look.
    currentGrid_ = std::max(0, PanelOf(key));
    PushHistory(key);
    PendingRect = key->Bounds();
    PasteAtPending();
    ShowHistory();
}

void TKeyboardLayout::SpecialPasteOn(TLayoutKey *key)
{
    SpecialPaste = true;
    Paste(key);
}

void TKeyboardLayout::SpecialPasteAtPending()
{
    SpecialPaste = true;
    PasteAtPending();
}

void TKeyboardLayout::PasteAtPending()
{
    pasteWalk(Panel(currentGrid_), PendingRect, false);
    // The flag serves one paste and is cleared even when the walk found no start cell.
    SpecialPaste = false;
}

// Walks the paste buffer from the cell under the start rectangle, wrapping
// after BlockWidth columns. Into the editor's grid (special pastes keep the
// target keys' titles and functions), or into the history window's grid,
// where every pasted entry also joins the history.
void TKeyboardLayout::pasteWalk(TLayoutPanel &panel, const TKeyRect &start, bool intoHistory)
{
    // The start rectangle can be PendingRect itself, which the loop overwrites, so its cell is
    // worked out before the first entry.
    int startCol = 0, startRow = 0;
    if (!panel.MouseToCell(start.Left + 3, start.Top + 3, startCol, startRow))
        return;
    // A width below 1 would break the division further down. With width 3, entry 4 lands one
    // column right of and one row below the start cell.
    const int width = std::max(1, BlockWidth);
    const TPropsList entries = PasteBuffer;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TButtonProps &entry = *entries[i].Props;
        // An empty cell still uses up its index, so later entries keep their places, and whatever
        // lies on the matching target cell stays.
        if (entry.Title == kNoKeyTitle)
            continue;
        const int col = startCol + int(i) % width, row = startRow + int(i) / width;
        const bool special = !intoHistory && SpecialPaste;
        TKeyLook look = lookOf(entry, special, intoHistory ? entry.Font.Size : zoomedSize(entry.Font.Size));
        if (intoHistory) {
            auto copy = entry.Clone();
            copy->HasPicture = HasGraphic(look.Picture.get());
            History.push_back({std::to_string(HistoryCount), std::shared_ptr<TButtonProps>(std::move(copy))});
            ++HistoryCount;
        } else {
            Pending = look;
        }
        // An entry beyond the edge makes no key, though by now it has joined the history or become
        // Pending.
        if (col >= panel.Cols || row >= panel.Rows)
            continue;
        const TKeyRect cell = panel.CellRect(col, row);
        TLayoutKey *&focus = intoHistory ? historyFocused_ : focused_;
        const int probes = intoHistory ? 4 : 5;
        // Buffer entries hold level 1 sizes: at zoom level 3 a size of 8 becomes 32 in the look
        // and 8 again here.
        const int baseFontSize = intoHistory ? look.Font.Size : levelOneSize(look.Font.Size);
        if (TLayoutKey *key = panel.KeyAt(cell)) {
            // reshape leaves the focused key out of its room check, so the focus must move first
            // or the key would block itself.
            focus = key;
            if (reshape(panel, focus, probes, key, look.Shape))
                applyLook(key, look, !special, baseFontSize);
        } else {
            PendingRect = cell;
            if (TLayoutKey *created = placeKey(panel, focus, probes, cell, look, baseFontSize))
                focus = created;
        }
    }
}

void TKeyboardLayout::CopyBlock(int firstCol, int lastCol, int firstRow, int lastRow)
{
    PasteBuffer.clear();
    // pasteWalk splits the entries into rows by this width, so the loops must run row by row. A
    // key over several cells is found from each of them and yields an entry for each.
    BlockWidth = lastCol - firstCol + 1;
    int name = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col) {
            std::shared_ptr<TButtonProps> entry;
            if (const TLayoutKey *key = FindKeyAt(0, Panel(0).CellRect(col - 1, row - 1))) {
                entry = propsOf(key, key->BaseFontSize);
            } else {
                entry = std::make_shared<TButtonProps>();
                entry->Title = kNoKeyTitle;
            }
            PasteBuffer.push_back({std::to_string(++name), entry});
        }
    KeyPasteEnabled = true;
}

void TKeyboardLayout::DeleteBlock(int firstCol, int lastCol, int firstRow, int lastRow)
{
    for (int col = firstCol; col <= lastCol; ++col)
        for (int row = firstRow; row <= lastRow; ++row)
            if (TLayoutKey *key = FindKeyAt(0, Panel(0).CellRect(col - 1, row - 1))) {
                // A key reaching out of the block goes as a whole, and its remaining cells no
                // longer find it, so it enters the history once.
                PushHistory(key);
                destroyKey(key);
                ShowHistory();
            }
}

void TKeyboardLayout::CutBlock(int firstCol, int lastCol, int firstRow, int lastRow)
{
    CopyBlock(firstCol, lastCol, firstRow, lastRow);
    DeleteBlock(firstCol, lastCol, firstRow, lastRow);
    KeyPasteEnabled = true;
}

void TKeyboardLayout::Fill(TLayoutKey *source, int firstCol, int lastCol, int firstRow, int lastRow)
{
    const int panel = std::max(0, PanelOf(source));
    currentGrid_ = panel;
    const bool special = SpecialFill;
    const TKeyLook sourceLook = keyLook(source, source->Font.Size);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col) {
            // Larger shapes step by their own size so that copies do not overlap: from column 2, a
            // double-width key goes to columns 2, 4 and 6, a triple one to 2, 5 and 8.
            const bool everyCol = (col - firstCol) % 2 == 0, everyRow = (row - firstRow) % 2 == 0;
            bool placed = false;
            switch (sourceLook.Shape) {
            case ksSingle: placed = true; break;
            case ksDualHorizontal: placed = everyCol; break;
            case ksDualVertical: placed = everyRow; break;
            case ksQuad: placed = everyCol && everyRow; break;
            case ksTripleHorizontal: placed = (col - firstCol) % 3 == 0; break;
            default: break;
            }
            if (!placed)
                continue;
            const TKeyRect cell = Panel(panel).CellRect(col - 1, row - 1);
            TLayoutKey *existing = FindKeyAt(panel, cell);
            if (existing == source)
                continue;
            PendingRect = cell;
            Pending = sourceLook;
            if (special) {
                // The old title and function have to be taken before destroyKey frees the key
                // below.
                Pending.Title = existing ? existing->Caption : std::string();
                Pending.FuncIndex = existing ? existing->FuncIndex : -1;
            }
            if (existing) {
                PushHistory(existing);
                destroyKey(existing);
                ShowHistory();
            }
            BtnCreate();
        }
    SpecialFill = false;
}

void TKeyboardLayout::ClearAll()
{
    if (!plat::dialogs().Confirm(kClearAllQuestion))
        return;
    for (auto &panel : panels_)
        while (!panel->Keys.empty()) {
            // destroyKey removes the key from this list, which is what ends the loop.
            TLayoutKey *key = panel->Keys.back().get();
            PushHistory(key);
            destroyKey(key);
        }
    ShowHistory();
}

void TKeyboardLayout::ClearHistoryView()
{
    history_.Keys.clear();
    historyFocused_ = nullptr;
}

void TKeyboardLayout::ShowHistory()
{
    ClearHistoryView();
    const int cells = kHistoryCols * kHistoryRows;
    int cell = 0;
    // Newest entries come first, and the cell counter never goes back: cell 15 is column 2 of row
    // 1. An entry with an unknown shape uses no cell, while one that fits nowhere uses up the rest
    // and ends the display.
    for (auto it = History.rbegin(); it != History.rend() && cell < cells; ++it) {
        const TButtonProps &entry = *it->Props;
        TKeyLook look = lookOf(entry, false, entry.Font.Size);
        look.Picture = CopyGraphic(entry.Picture.get());
        int w = 0, h = 0;
        if (!history_.KeySize(look.Shape, w, h))
            continue;
        for (; cell < cells; ++cell) {
            const TKeyRect at = history_.CellRect(cell % kHistoryCols, cell / kHistoryCols);
            if (roomOn(history_, nullptr, h, w, at.Left, at.Top, 5) && history_.FitsInGrid(at.Left, at.Top, w, h)) {
                // Room was checked above, so makeKey is called directly and a full grid raises no
                // message.
                makeKey(history_, at, w, h, look, look.Font.Size);
                ++cell;
                break;
            }
        }
    }
}

bool TKeyboardLayout::HistoryMouseDown(int x, int y)
{
    int col = 0, row = 0;
    if (!history_.MouseToCell(x, y, col, row))
        return false;
    pickedRect_ = history_.CellRect(col, row);
    return true;
}

void TKeyboardLayout::HistoryCopy(const TLayoutKey *key) { historyCopy_ = propsOf(key, key->Font.Size); }

// Keys are drawn at the picked cell for now; the next ShowHistory lays them out again in history
// order.
void TKeyboardLayout::HistoryPaste() { pasteWalk(history_, pickedRect_, true); }

void TKeyboardLayout::TakeHistoryCopy()
{
    if (!historyCopy_)
        return;
    GridPasteEnabled = true;
    HistoryPasteEnabled = true;
    PasteBuffer = {{"1", historyCopy_}};
    // Dropping the request makes HistoryCopyRequested false, so one copy is taken once.
    historyCopy_.reset();
}
