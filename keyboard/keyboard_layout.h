#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/button_props.h"
#include "platform/core/exception.h"

class TStringList;

using EKeyboardLayoutBase = plat::Exception;
PLAT_DECLARE_EXCEPTION(EKeyboardLayout, EKeyboardLayoutBase);

// Key shapes, the item index of the "Btn Type" list.
enum TKeyShape : int { ksSingle = 0, ksDualHorizontal = 1, ksDualVertical = 2, ksQuad = 3, ksTripleHorizontal = 4 };

extern const char *const kNoRoomMessage;       // "No room for this button here"
extern const char *const kNoRoomCaption;       // "ERROR!"
extern const char *const kClearAllQuestion;    // "Are you sure you want to clear the entire keyboard?"
extern const char *const kNoKeyTitle;          // "There is No Key": an empty cell of a copied block
extern const char *const kSecondKeyTitle;      // "second key"
extern const char *const kUnusedTitle;         // "Unused"

// A rectangle in screen units: right and bottom lie just outside it.
struct TKeyRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const TKeyRect &) const = default;
};

// The paper measures of a keyboard in screen units: two thirds of a key's
// printed size in hundredths of an inch (39ths of a centimetre); the gaps and
// the margin in those units, used only when printing.
struct TScreenGeometry {
    int16_t KeyWidth = 0, KeyHeight = 0, GapX = 0, GapY = 0, Margin = 0;

    static TScreenGeometry FromPaper(double keyWidth, double keyHeight, double gapX, double gapY, double margin,
                                     bool metric);
};

// Round half to even, as every size of the editor is rounded.
int RoundHalfEven(double value);

// A key on a panel: what one on-screen key button shows.
struct TLayoutKey {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visited = false;
    uint8_t BtnType = 0;
    int16_t FuncIndex = -1;
    int BaseFontSize = 8;        // the caption font size at zoom level 1
    std::string Caption;
    std::string Hint;
    int32_t Color = clBtnFace;
    TKeyFont Font;               // as shown at the current zoom
    std::unique_ptr<TGraphic> Picture;

    TKeyRect Bounds() const { return {Left, Top, Left + Width, Top + Height}; }
};

// A panel with its grid of key positions and the keys lying over it, bottom
// to top (the grid is the panel's first child, the keys follow it).
struct TLayoutPanel {
    int Left = 0, Width = 0, Height = 0;
    int Cols = 0, Rows = 0;
    int DefaultColWidth = 0, DefaultRowHeight = 0, GridLineWidth = 1;
    int GridWidth = 0, GridHeight = 0;
    std::vector<std::unique_ptr<TLayoutKey>> Keys;

    TKeyRect CellRect(int col, int row) const;
    // The cell under a point of the grid; false outside every cell.
    bool MouseToCell(int x, int y, int &col, int &row) const;
    // The size of a key of that shape on this grid; false for a shape outside 0..4.
    bool KeySize(int shape, int &width, int &height) const;
    bool FitsInGrid(int left, int top, int width, int height) const
    {
        return GridHeight >= top + height && GridWidth >= left + width;
    }
    int IndexOf(const TLayoutKey *key) const;
    // The top-most key over the cell (probed at its left and top + 2).
    TLayoutKey *KeyAt(const TKeyRect &cell) const;
};

// An entry of the paste buffer or the history, under the name it was added with.
struct TNamedProps {
    std::string Name;
    std::shared_ptr<TButtonProps> Props;
};
using TPropsList = std::vector<TNamedProps>;

// A key's look: what the "Button Type" dialog shows and gives (its font at
// the size of zoom level 1) and what the pending properties hold (their font
// as the key shows it at the current zoom).
struct TKeyLook {
    std::string Title;
    int Shape = ksSingle;
    int FuncIndex = -1;
    int32_t Color = clBtnFace;
    TKeyFont Font;
    std::unique_ptr<TGraphic> Picture;

    TKeyLook() = default;
    TKeyLook(const TKeyLook &other);
    TKeyLook &operator=(const TKeyLook &other);
    TKeyLook(TKeyLook &&) = default;
    TKeyLook &operator=(TKeyLook &&) = default;
};

// The keyboard-layout editor's model: everything its window holds, with the
// operations of its menus, mouse and dialogs run on key rectangles in screen
// units. The window's widgets only show it.
class TKeyboardLayout {
public:
    static constexpr int kHistoryCols = 13;
    static constexpr int kHistoryRows = 7;

    // Keys must hold at least one entry (EKeyboardLayout otherwise): one per
    // grid cell, column by column (ColumnOrder) or row by row, the first grid's
    // cells before the second's.
    TKeyboardLayout(bool twoPages, uint8_t cols, uint8_t rows, uint8_t cols2, uint8_t rows2,
                    const TScreenGeometry &geometry, TStringList &functions, TStringList &keys, bool columnOrder,
                    bool landscape);
    ~TKeyboardLayout();
    TKeyboardLayout(const TKeyboardLayout &) = delete;
    TKeyboardLayout &operator=(const TKeyboardLayout &) = delete;

    // Opening: zoom level 1, the panels built and the keys loaded.
    void Show();
    void Rebuild();
    void LoadKeys();
    // Closing: back to zoom level 1 and the layout written into Keys.
    void Close();
    void WriteBack();

    // --- geometry and state
    bool TwoPages() const { return twoPages_; }
    uint16_t Cols() const { return cols_; }
    uint16_t Rows() const { return rows_; }
    uint16_t Cols2() const { return cols2_; }
    uint16_t Rows2() const { return rows2_; }
    const TScreenGeometry &Geometry() const { return geometry_; }
    TStringList &Functions() const { return functions_; }
    TStringList &Keys() const { return keys_; }
    bool ColumnOrder() const { return columnOrder_; }
    bool Landscape() const { return landscape_; }
    void SetLandscape(bool landscape) { landscape_ = landscape; }
    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }

    int PanelCount() const { return int(panels_.size()); }
    TLayoutPanel &Panel(int index) { return *panels_.at(size_t(index)); }
    const TLayoutPanel &Panel(int index) const { return *panels_.at(size_t(index)); }
    TLayoutPanel &HistoryPanel() { return history_; }
    const TLayoutPanel &HistoryPanel() const { return history_; }
    // The panel a key lies on: 0, 1, or -1 for none of the editor's.
    int PanelOf(const TLayoutKey *key) const;

    int CurrentGrid() const { return currentGrid_; }
    int ZoomLevel() const { return zoomLevel_; }
    TLayoutKey *Focused() const { return focused_; }
    TLayoutKey *DragKey() const { return dragKey_; }

    // Pending key properties: where the next key goes and what it is.
    TKeyRect PendingRect;
    TKeyLook Pending;

    TPropsList PasteBuffer;
    int BlockWidth = 1;
    TPropsList History;
    int HistoryCount = 0;
    bool SpecialFill = false;
    bool SpecialPaste = false;

    // Enabled states of the paste commands: the key menu's Paste, the grid
    // menu's Paste and Special Paste, the history window's Paste.
    bool KeyPasteEnabled = false;
    bool GridPasteEnabled = false;
    bool HistoryPasteEnabled = false;
    bool ZoomInEnabled = true;
    bool ZoomOutEnabled = false;

    // --- keys
    // Creates a key of the pending properties at PendingRect on the current
    // grid, or says "No room for this button here"; the new key has the focus.
    TLayoutKey *BtnCreate();
    TLayoutKey *FindKeyAt(int panel, const TKeyRect &cell) const;
    bool HasRoom(int height, int width, int left, int top, int panel) const;
    // Gives the key that shape where it lies, or says there is no room.
    bool SetKeyType(TLayoutKey *key, int shape);

    // A mouse-down on a grid at (x, y): false when not on a cell. The right
    // button also enables the grid menu's pastes while the key menu's is.
    bool GridMouseDown(int panel, int x, int y, bool rightButton = false);
    // A new key from the "Button Type" dialog at PendingRect.
    TLayoutKey *NewKey(const TKeyLook &choice);
    // What the "Button Type" dialog opens with for a key (its font at level-1 size).
    TKeyLook ChoiceOf(const TLayoutKey *key) const;
    // A key changed through the dialog; false when the shape did not fit and
    // nothing was applied. `changed` is the dialog's verdict.
    bool ModifyKey(TLayoutKey *key, const TKeyLook &choice, bool changed);

    // A mouse-down on a key: it becomes the dragged and focused key.
    void KeyMouseDown(TLayoutKey *key);
    // Drag of the dragged key over a grid at (x, y) of that grid.
    bool DragOver(int panel, int x, int y) const;
    // Drops it there; false (nothing moved) when DragOver refuses.
    bool DragDrop(int panel, int x, int y);

    void ZoomIn();
    void ZoomOut();
    void FactorScale(double factor);

    // --- clipboard, fill, history
    void Copy(TLayoutKey *key);
    void Paste(TLayoutKey *key);        // onto a key
    void PasteAtPending();              // onto the cell of PendingRect
    void SpecialPasteOn(TLayoutKey *key);
    void SpecialPasteAtPending();
    void Delete(TLayoutKey *key);
    void PushHistory(const TLayoutKey *key);
    // Blocks of the first grid, columns and rows counted from 1.
    void CopyBlock(int firstCol, int lastCol, int firstRow, int lastRow);
    void DeleteBlock(int firstCol, int lastCol, int firstRow, int lastRow);
    void CutBlock(int firstCol, int lastCol, int firstRow, int lastRow);
    // Fills a block of the current grid with copies of `source` (counted from 1).
    void Fill(TLayoutKey *source, int firstCol, int lastCol, int firstRow, int lastRow);
    // Asks, then removes every key onto the history.
    void ClearAll();

    void ShowHistory();
    void ClearHistoryView();
    // The history window: a mouse-down on its grid, its "Copy" on one of its
    // keys, its own "Paste", and what the editor takes on its next activation.
    bool HistoryMouseDown(int x, int y);
    void HistoryCopy(const TLayoutKey *key);
    bool HistoryCopyRequested() const { return historyCopy_ != nullptr; }
    // Showing the history window again forgets a copy the editor has not taken.
    void ForgetHistoryCopy() { historyCopy_.reset(); }
    void HistoryPaste();
    void TakeHistoryCopy();

private:
    void setGeometry(TLayoutPanel &panel, int cols, int rows) const;
    bool roomOn(const TLayoutPanel &panel, const TLayoutKey *skip, int height, int width, int left, int top,
                int probes) const;
    TLayoutKey *makeKey(TLayoutPanel &panel, const TKeyRect &at, int width, int height, const TKeyLook &look,
                        int baseFontSize);
    TLayoutKey *placeKey(TLayoutPanel &panel, const TLayoutKey *skip, int probes, const TKeyRect &at,
                         const TKeyLook &look, int baseFontSize);
    bool reshape(TLayoutPanel &panel, const TLayoutKey *skip, int probes, TLayoutKey *key, int shape);
    void destroyKey(TLayoutKey *key);
    std::shared_ptr<TButtonProps> propsOf(const TLayoutKey *key, int fontSize) const;
    TKeyLook keyLook(const TLayoutKey *key, int fontSize) const;
    TKeyLook lookOf(const TButtonProps &entry, bool special, int fontSize) const;
    void applyLook(TLayoutKey *key, const TKeyLook &look, bool functionAndCaption, int baseFontSize) const;
    int levelOneSize(int size) const;
    int zoomedSize(int size) const;
    void pasteWalk(TLayoutPanel &panel, const TKeyRect &start, bool intoHistory);
    void walkCells(const std::function<void(int panel, const TKeyRect &cell)> &visit) const;

    bool twoPages_;
    uint16_t cols_, rows_, cols2_, rows2_;
    TScreenGeometry geometry_;
    TStringList &functions_;
    TStringList &keys_;
    bool columnOrder_;
    bool landscape_;
    int windowWidth_ = 0, windowHeight_ = 0;

    std::vector<std::unique_ptr<TLayoutPanel>> panels_;
    TLayoutPanel history_;
    int currentGrid_ = 0;
    int zoomLevel_ = 1;
    TLayoutKey *focused_ = nullptr;
    TLayoutKey *dragKey_ = nullptr;
    TLayoutKey *historyFocused_ = nullptr;
    std::shared_ptr<TButtonProps> historyCopy_;
    TKeyRect pickedRect_;
};
