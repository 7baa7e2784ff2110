/*
 * Models a keyboard being edited as rectangles on one or two grids, loading the keys from a list
 * of entries and writing them back on closing. Show builds the panels at zoom level 1, and
 * LoadKeys and WriteBack walk the cells in the same order, so that an entry keeps its cell. New
 * keys go through placeKey and changed ones through reshape, which both test for room before they
 * touch anything. The panels own the keys, while the focused and dragged keys are plain pointers
 * that must be cleared before their key is freed. The focus also decides which key a room check
 * ignores, so it has to be set before a key is reshaped or dragged.
 */
#include "keyboard/keyboard_layout.h"

#include <algorithm>
#include <cmath>

#include "keyboard/string_list.h"
#include "platform/core/dialogs.h"

const char *const kNoRoomMessage = "No room for this button here";
const char *const kNoRoomCaption = "ERROR!";
const char *const kClearAllQuestion = "Are you sure you want to clear the entire keyboard?";
const char *const kNoKeyTitle = "There is No Key";
const char *const kSecondKeyTitle = "second key";
const char *const kUnusedTitle = "Unused";

namespace {

void sayNoRoom() { plat::dialogs().MessageDlg(kNoRoomMessage, plat::MsgDlgType::Custom, plat::mbOK, kNoRoomCaption); }

// The cast is unchecked at this point; it relies on the constructor having tested the type of each
// entry, so entries put into the list later must be of that type too.
TButtonProps &entryAt(TStringList &keys, int index)
{
    return static_cast<TButtonProps &>(*keys.Objects(index));
}

} // namespace

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

TScreenGeometry TScreenGeometry::FromPaper(double keyWidth, double keyHeight, double gapX, double gapY, double margin,
                                           bool metric)
{
    const double scale = metric ? 39 : 100;
    TScreenGeometry g;
    // A key 0.75 inches wide gives 0.75 * 100 * 2 / 3 = 50 units, and one 2 cm wide gives 2 * 39 *
    // 2 / 3 = 52. The gaps and the margin are not cut to two thirds.
    g.KeyWidth = int16_t(RoundHalfEven(keyWidth * scale * 2 / 3));
    g.KeyHeight = int16_t(RoundHalfEven(keyHeight * scale * 2 / 3));
    g.GapX = int16_t(RoundHalfEven(gapX * scale));
    g.GapY = int16_t(RoundHalfEven(gapY * scale));
    g.Margin = int16_t(RoundHalfEven(margin * scale));
    return g;
}

TKeyLook::TKeyLook(const TKeyLook &other)
    : Title(other.Title), Shape(other.Shape), FuncIndex(other.FuncIndex), Color(other.Color), Font(other.Font),
      Picture(CopyGraphic(other.Picture.get()))
{
}

TKeyLook &TKeyLook::operator=(const TKeyLook &other)
{
    if (this != &other)
        *this = TKeyLook(other);
    return *this;
}

// --- panels

TKeyRect TLayoutPanel::CellRect(int col, int row) const
{
    const int left = col * (DefaultColWidth + GridLineWidth);
    const int top = row * (DefaultRowHeight + GridLineWidth);
    return {left, top, left + DefaultColWidth, top + DefaultRowHeight};
}

bool TLayoutPanel::MouseToCell(int x, int y, int &col, int &row) const
{
    // Integer division rounds toward zero, so without this test -3 / 51 would count as column 0. A
    // point on a grid line belongs to the cell before it.
    if (x < 0 || y < 0)
        return false;
    col = x / (DefaultColWidth + GridLineWidth);
    row = y / (DefaultRowHeight + GridLineWidth);
    return col < Cols && row < Rows;
}

bool TLayoutPanel::KeySize(int shape, int &width, int &height) const
{
    const int w = DefaultColWidth, h = DefaultRowHeight, l = GridLineWidth;
    switch (shape) {
    case ksSingle: width = w; height = h; return true;
    case ksDualHorizontal: width = 2 * w + l; height = h; return true;
    case ksDualVertical: width = w; height = 2 * h + l; return true;
    case ksQuad: width = 2 * w + l; height = 2 * h + l; return true;
    case ksTripleHorizontal: width = 3 * w + 2 * l; height = h; return true;
    default: return false;
    }
}

int TLayoutPanel::IndexOf(const TLayoutKey *key) const
{
    for (size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i].get() == key)
            return int(i);
    return -1;
}

TLayoutKey *TLayoutPanel::KeyAt(const TKeyRect &cell) const
{
    // Later keys lie on top, so the search runs from the back.
    for (auto it = Keys.rbegin(); it != Keys.rend(); ++it)
        if ((*it)->Bounds().Contains(cell.Left + 2, cell.Top + 2))
            return it->get();
    return nullptr;
}

// --- the layout

TKeyboardLayout::TKeyboardLayout(bool twoPages, uint8_t cols, uint8_t rows, uint8_t cols2, uint8_t rows2,
                                 const TScreenGeometry &geometry, TStringList &functions, TStringList &keys,
                                 bool columnOrder, bool landscape)
    : twoPages_(twoPages), cols_(cols), rows_(rows), cols2_(cols2), rows2_(rows2), geometry_(geometry),
      functions_(functions), keys_(keys), columnOrder_(columnOrder), landscape_(landscape)
{
    // LoadKeys and WriteBack read entry 0 without asking, and stop their index at the last entry,
    // so an empty list cannot be walked. Both lists are held by reference and must outlive the
    // layout.
    if (keys.Count() == 0)
        throw EKeyboardLayout("The keyboard layout needs at least one key entry.");
    if (geometry.KeyWidth < 1 || geometry.KeyHeight < 1)
        throw EKeyboardLayout("The keys of the keyboard layout have no size.");
    for (int i = 0; i < keys.Count(); ++i)
        if (!dynamic_cast<TButtonProps *>(keys.Objects(i)))
            throw EKeyboardLayout("Key entry " + std::to_string(i + 1) + " holds no key properties.");
    history_.Cols = kHistoryCols;
    history_.Rows = kHistoryRows;
}

TKeyboardLayout::~TKeyboardLayout() = default;

void TKeyboardLayout::setGeometry(TLayoutPanel &panel, int cols, int rows) const
{
    panel.Cols = cols;
    panel.Rows = rows;
    panel.DefaultColWidth = geometry_.KeyWidth;
    panel.DefaultRowHeight = geometry_.KeyHeight;
    panel.GridLineWidth = 1;
    // Ten columns of width 50 give a panel of 513 and a grid of 511; the last key ends at 9 * 51 +
    // 50 = 509 and so passes FitsInGrid.
    panel.Width = cols * (geometry_.KeyWidth + 1) + 3;
    panel.Height = rows * (geometry_.KeyHeight + 1) + 3;
    // The panel's single border takes one unit on each side.
    panel.GridWidth = panel.Width - 2;
    panel.GridHeight = panel.Height - 2;
}

void TKeyboardLayout::Show()
{
    // The level is reset before the keys load, because BtnCreate derives each key's base font size
    // from it. The history entries survive a reopening; just their on-screen keys are dropped
    // here.
    zoomLevel_ = 1;
    ZoomInEnabled = true;
    ZoomOutEnabled = false;
    Rebuild();
    history_.Keys.clear();
    historyFocused_ = nullptr;
    setGeometry(history_, kHistoryCols, kHistoryRows);
}

// Panels get level 1 sizes but the zoom level is left as it is, so it has to be 1 beforehand.
void TKeyboardLayout::Rebuild()
{
    panels_.clear();
    // Clearing the panels has freed the keys these pointers may have named.
    focused_ = dragKey_ = nullptr;
    currentGrid_ = 0;
    const int w = geometry_.KeyWidth, h = geometry_.KeyHeight;
    windowHeight_ = rows_ * (h + 1) + 51;
    windowWidth_ = cols_ * (w + 1) + 13;
    panels_.push_back(std::make_unique<TLayoutPanel>());
    setGeometry(*panels_[0], cols_, rows_);
    if (twoPages_) {
        panels_.push_back(std::make_unique<TLayoutPanel>());
        setGeometry(*panels_[1], cols2_, rows2_);
        panels_[1]->Left = panels_[0]->Width + 2;
        windowWidth_ = (cols_ + cols2_) * (w + 1) + 17;
        windowHeight_ = std::max(rows_, rows2_) * (h + 1) + 50;
    }
    LoadKeys();
}

void TKeyboardLayout::walkCells(const std::function<void(int panel, const TKeyRect &cell)> &visit) const
{
    for (int p = 0; p < PanelCount(); ++p) {
        const TLayoutPanel &panel = Panel(p);
        if (columnOrder_) {
            for (int c = 0; c < panel.Cols; ++c)
                for (int r = 0; r < panel.Rows; ++r)
                    visit(p, panel.CellRect(c, r));
        } else {
            for (int r = 0; r < panel.Rows; ++r)
                for (int c = 0; c < panel.Cols; ++c)
                    visit(p, panel.CellRect(c, r));
        }
    }
}

void TKeyboardLayout::LoadKeys()
{
    int k = 0;
    walkCells([&](int panel, const TKeyRect &cell) {
        const TButtonProps &entry = entryAt(keys_, k);
        // Type -1 marks a cell without a key of its own, as WriteBack stores it for unused cells
        // and for the further cells of a large key.
        if (entry.BtnType != -1) {
            currentGrid_ = panel;
            PendingRect = cell;
            Pending.Title = entry.Title;
            Pending.Shape = entry.BtnType;
            Pending.FuncIndex = int16_t(entry.FuncIndex);
            Pending.Color = entry.Color;
            Pending.Picture = CopyGraphic(entry.Picture.get());
            Pending.Font = entry.Font;
            // Keys loaded earlier take part in the room check: none has the focus yet.
            focused_ = nullptr;
            BtnCreate();
        }
        // When there are more cells than entries, the last entry serves all the remaining cells.
        k = std::min(k + 1, keys_.Count() - 1);
    });
    focused_ = nullptr;
    currentGrid_ = 0;
}

void TKeyboardLayout::WriteBack()
{
    // The marks of an earlier run must go first, or those keys would be written as covered cells
    // only.
    for (int p = 0; p < PanelCount(); ++p)
        for (auto &key : Panel(p).Keys)
            key->Visited = false;
    int k = 0;
    walkCells([&](int panel, const TKeyRect &cell) {
        TButtonProps &entry = entryAt(keys_, k);
        TLayoutKey *key = FindKeyAt(panel, cell);
        // The first cell reached stores the key, later ones just refer to it. A double-width key
        // on cells 0 and 1 of a row-ordered grid fills entry 0, while entry 1 gets type -1 and the
        // key's function as OwnerFunc.
        if (key && !key->Visited) {
            key->Visited = true;
            entry.Title = key->Caption;
            entry.BtnType = key->BtnType;
            entry.FuncIndex = key->FuncIndex;
            entry.Color = key->Color;
            entry.Font = key->Font;
            entry.Picture = CopyGraphic(key->Picture.get());
            entry.HasPicture = HasGraphic(key->Picture.get());
        } else if (key) {
            entry.Title = kSecondKeyTitle;
            entry.BtnType = -1;
            entry.FuncIndex = key->FuncIndex;
            entry.OwnerFunc = key->FuncIndex;
            entry.Color = clGray;
            entry.HasPicture = false;
        } else {
            entry.Title = kUnusedTitle;
            entry.BtnType = -1;
            entry.FuncIndex = -1;
            entry.Color = clGray;
            entry.HasPicture = false;
        }
        k = std::min(k + 1, keys_.Count() - 1);
    });
}

void TKeyboardLayout::Close()
{
    // WriteBack stores each font at its shown size, so the zoom has to be undone first or enlarged
    // sizes would end up in the entries.
    while (zoomLevel_ > 1)
        ZoomOut();
    WriteBack();
}

int TKeyboardLayout::PanelOf(const TLayoutKey *key) const
{
    for (int p = 0; p < PanelCount(); ++p)
        if (Panel(p).IndexOf(key) >= 0)
            return p;
    return -1;
}

// Levels 1, 2 and 3 show sizes times 1, 2 and 4. A shown size of 32 at level 3 gives 8, and
// zoomedSize turns 8 back into 32.
int TKeyboardLayout::levelOneSize(int size) const
{
    if (zoomLevel_ == 2)
        return RoundHalfEven(size * 0.5);
    if (zoomLevel_ == 3)
        return RoundHalfEven(size * 0.25);
    return size;
}

int TKeyboardLayout::zoomedSize(int size) const
{
    return zoomLevel_ == 2 ? size * 2 : zoomLevel_ == 3 ? size * 4 : size;
}

// --- keys

TLayoutKey *TKeyboardLayout::FindKeyAt(int panel, const TKeyRect &cell) const { return Panel(panel).KeyAt(cell); }

// Tests a few points 5 units inside the wanted rectangle instead of the whole area. The skipped
// key does not count, so a key can be tested against its own place; null skips none. The probe
// count must be 4 or 5, as it also limits the walk through the tables.
bool TKeyboardLayout::roomOn(const TLayoutPanel &panel, const TLayoutKey *skip, int h, int w, int x, int y,
                             int probes) const
{
    // The last point covers the middle of a triple key: at width 152 it lies at 71, inside the
    // second cell, which runs from 51 to 101. No shape is three rows high, so no such point is
    // needed downward.
    const int points[5][2] = {{x + w - 5, y + 5}, {x + 5, y + h - 5}, {x + w - 5, y + h - 5},
                              {x + 5, y + 5}, {x + w / 2 - 5, y + 5}};
    // The four-probe variant leaves out the top-left corner.
    static const int fourProbes[] = {0, 1, 2, 4};
    static const int fiveProbes[] = {0, 1, 2, 3, 4};
    const int *order = probes == 4 ? fourProbes : fiveProbes;
    for (int i = 0; i < probes; ++i) {
        const int *p = points[order[i]];
        for (auto it = panel.Keys.rbegin(); it != panel.Keys.rend(); ++it)
            if (it->get() != skip && (*it)->Bounds().Contains(p[0], p[1]))
                return false;
    }
    return true;
}

bool TKeyboardLayout::HasRoom(int height, int width, int left, int top, int panel) const
{
    return roomOn(Panel(panel), focused_, height, width, left, top, 5);
}

// Makes no checks, so callers settle size and room first. The new key goes on top, and its address
// holds while the list grows because the list stores pointers to separately allocated keys.
TLayoutKey *TKeyboardLayout::makeKey(TLayoutPanel &panel, const TKeyRect &at, int width, int height,
                                     const TKeyLook &look, int baseFontSize)
{
    auto key = std::make_unique<TLayoutKey>();
    key->Left = at.Left;
    key->Top = at.Top;
    key->Width = width;
    key->Height = height;
    key->Caption = key->Hint = look.Title;
    key->FuncIndex = int16_t(look.FuncIndex);
    key->BtnType = uint8_t(look.Shape);
    key->Color = look.Color;
    key->Picture = CopyGraphic(look.Picture.get());
    key->Font = look.Font;
    key->BaseFontSize = baseFontSize;
    panel.Keys.push_back(std::move(key));
    return panel.Keys.back().get();
}

TLayoutKey *TKeyboardLayout::placeKey(TLayoutPanel &panel, const TLayoutKey *skip, int probes, const TKeyRect &at,
                                      const TKeyLook &look, int baseFontSize)
{
    int w = 0, h = 0;
    bool room = panel.KeySize(look.Shape, w, h);
    // A single key is not tested against other keys, so pasteWalk and Fill deal with a key already
    // on the cell before they come here.
    if (room && look.Shape != ksSingle)
        room = roomOn(panel, skip, h, w, at.Left, at.Top, probes);
    if (room)
        room = panel.FitsInGrid(at.Left, at.Top, w, h);
    if (!room) {
        sayNoRoom();
        return nullptr;
    }
    return makeKey(panel, at, w, h, look, baseFontSize);
}

TLayoutKey *TKeyboardLayout::BtnCreate()
{
    // Pending holds the font as shown at the current zoom, hence the conversion for the base size.
    // On failure the focus stays where it was.
    TLayoutKey *key = placeKey(Panel(currentGrid_), focused_, 5, PendingRect, Pending, levelOneSize(Pending.Font.Size));
    if (key)
        focused_ = key;
    return key;
}

bool TKeyboardLayout::reshape(TLayoutPanel &panel, const TLayoutKey *skip, int probes, TLayoutKey *key, int shape)
{
    int w = 0, h = 0;
    // All tests come before the first change, so a refused key is left as it was. The skipped key
    // has to be the one being reshaped, otherwise the probes would hit the key itself and find no
    // room.
    if (!panel.KeySize(shape, w, h) || !roomOn(panel, skip, h, w, key->Left, key->Top, probes) ||
        !panel.FitsInGrid(key->Left, key->Top, w, h)) {
        sayNoRoom();
        return false;
    }
    key->Width = w;
    key->Height = h;
    key->BtnType = uint8_t(shape);
    return true;
}

bool TKeyboardLayout::SetKeyType(TLayoutKey *key, int shape)
{
    const int panel = PanelOf(key);
    if (panel < 0)
        return false;
    return reshape(Panel(panel), focused_, 5, key, shape);
}

void TKeyboardLayout::destroyKey(TLayoutKey *key)
{
    // The pointers are cleared while the key still exists, since the erase below frees it. Callers
    // must not use their own pointer afterwards.
    if (key == focused_)
        focused_ = nullptr;
    if (key == dragKey_)
        dragKey_ = nullptr;
    if (key == historyFocused_)
        historyFocused_ = nullptr;
    for (auto &panel : panels_)
        if (const int i = panel->IndexOf(key); i >= 0) {
            panel->Keys.erase(panel->Keys.begin() + i);
            return;
        }
    if (const int i = history_.IndexOf(key); i >= 0)
        history_.Keys.erase(history_.Keys.begin() + i);
}

bool TKeyboardLayout::GridMouseDown(int panel, int x, int y, bool rightButton)
{
    int col = 0, row = 0;
    if (!Panel(panel).MouseToCell(x, y, col, row))
        return false;
    // Cell and grid chosen here are where the next NewKey or PasteAtPending goes to work.
    currentGrid_ = panel;
    PendingRect = Panel(panel).CellRect(col, row);
    focused_ = nullptr;   // the grid takes the focus
    if (rightButton && KeyPasteEnabled)
        GridPasteEnabled = true;
    return true;
}

TLayoutKey *TKeyboardLayout::NewKey(const TKeyLook &choice)
{
    Pending = choice;
    // The choice comes with a level 1 font, but Pending needs the shown size: 8 becomes 16 at
    // level 2, and BtnCreate takes it back to 8 for the base size.
    Pending.Font.Size = zoomedSize(choice.Font.Size);
    return BtnCreate();
}

TKeyLook TKeyboardLayout::keyLook(const TLayoutKey *key, int fontSize) const
{
    TKeyLook look;
    look.Title = key->Caption;
    look.Shape = key->BtnType;
    look.FuncIndex = key->FuncIndex;
    look.Color = key->Color;
    look.Font = key->Font;
    look.Font.Size = fontSize;
    look.Picture = CopyGraphic(key->Picture.get());
    return look;
}

TKeyLook TKeyboardLayout::ChoiceOf(const TLayoutKey *key) const { return keyLook(key, levelOneSize(key->Font.Size)); }

bool TKeyboardLayout::ModifyKey(TLayoutKey *key, const TKeyLook &choice, bool changed)
{
    // SetKeyType ignores the focused key in its room check, so the key needs the focus before its
    // shape can change.
    focused_ = key;
    const int oldShape = key->BtnType;
    if (!SetKeyType(key, choice.Shape))
        return false;
    if (changed) {
        auto old = propsOf(key, key->Font.Size);
        // By now the key already has its new shape, while its other properties are still the old
        // ones, so the saved shape completes the history entry.
        old->BtnType = oldShape;
        History.push_back({std::to_string(HistoryCount), old});
        ++HistoryCount;
        ShowHistory();
    }
    TKeyLook look = choice;
    look.Font.Size = zoomedSize(choice.Font.Size);
    applyLook(key, look, true, choice.Font.Size);
    return true;
}

// Sets the type but not the width and height, so reshape must have accepted the shape before. The
// hint follows the caption even when the caption is kept.
void TKeyboardLayout::applyLook(TLayoutKey *key, const TKeyLook &look, bool functionAndCaption,
                                int baseFontSize) const
{
    if (functionAndCaption) {
        key->FuncIndex = int16_t(look.FuncIndex);
        key->Caption = look.Title;
    }
    key->Hint = key->Caption;
    key->Color = look.Color;
    key->Picture = CopyGraphic(look.Picture.get());
    key->Font = look.Font;
    key->BtnType = uint8_t(look.Shape);
    key->BaseFontSize = baseFontSize;
}

// --- drag and drop, zoom

void TKeyboardLayout::KeyMouseDown(TLayoutKey *key)
{
    dragKey_ = key;
    currentGrid_ = std::max(0, PanelOf(key));
    // Giving the dragged key the focus too keeps HasRoom in DragOver from counting the key's old
    // place as taken.
    focused_ = key;
}

bool TKeyboardLayout::DragOver(int panel, int x, int y) const
{
    const TLayoutKey *key = dragKey_;
    if (!key || x < 0 || y < 0)
        return false;
    const TLayoutPanel &p = Panel(panel);
    const int cw = p.DefaultColWidth + p.GridLineWidth, rh = p.DefaultRowHeight + p.GridLineWidth;
    // Snaps to the corner of the cell under the pointer: with a pitch of 51, x = 120 gives 120 /
    // 51 * 51 = 102.
    const int left = x / cw * cw, top = y / rh * rh;
    return p.FitsInGrid(left, top, key->Width, key->Height) && HasRoom(key->Height, key->Width, left, top, panel);
}

bool TKeyboardLayout::DragDrop(int panel, int x, int y)
{
    if (!DragOver(panel, x, y))
        return false;
    TLayoutKey *key = dragKey_;
    TLayoutPanel &target = Panel(panel);
    const int from = PanelOf(key);
    if (from != panel) {
        auto &source = Panel(from).Keys;
        // The index is looked up before the move, which leaves an empty slot behind for the erase.
        // The key itself stays at its address, so the drag and focus pointers remain good, and it
        // becomes the top key of its new panel.
        const int i = Panel(from).IndexOf(key);
        target.Keys.push_back(std::move(source[size_t(i)]));
        source.erase(source.begin() + i);
    }
    const int cw = target.DefaultColWidth + target.GridLineWidth, rh = target.DefaultRowHeight + target.GridLineWidth;
    key->Left = x / cw * cw;
    key->Top = y / rh * rh;
    return true;
}

void TKeyboardLayout::ZoomIn()
{
    if (zoomLevel_ >= 3) {
        ZoomInEnabled = false;
        return;
    }
    // Scaling works on the current sizes, so it must happen once for each step of the level; the
    // font conversions rely on the two agreeing.
    FactorScale(2);
    ++zoomLevel_;
    ZoomOutEnabled = true;
    ZoomInEnabled = zoomLevel_ < 3;
}

void TKeyboardLayout::ZoomOut()
{
    if (zoomLevel_ <= 1)
        return;
    FactorScale(0.5);
    --zoomLevel_;
    ZoomInEnabled = true;
    ZoomOutEnabled = zoomLevel_ > 1;
}

// Grid lines grow along with the cells, so scaled keys still meet CellRect: column 2 moves from
// 102 to 204, which is 2 * (100 + 2). Halving undoes a doubling exactly. BaseFontSize and the
// history panel are left alone and stay at level 1.
void TKeyboardLayout::FactorScale(double factor)
{
    auto scale = [factor](int &value) { value = RoundHalfEven(factor * value); };
    for (auto &panel : panels_) {
        scale(panel->Width);
        scale(panel->Height);
        if (panel->Left != 0)
            scale(panel->Left);
        scale(panel->DefaultRowHeight);
        scale(panel->DefaultColWidth);
        scale(panel->GridLineWidth);
        scale(panel->GridWidth);
        scale(panel->GridHeight);
        for (auto &key : panel->Keys) {
            scale(key->Width);
            scale(key->Height);
            scale(key->Top);
            scale(key->Left);
            scale(key->Font.Size);
        }
    }
}
