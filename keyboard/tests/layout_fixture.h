#pragma once

#include <memory>
#include <string>
#include <vector>

#include "keyboard/function_key.h"
#include "keyboard/keyboard_layout.h"
#include "keyboard/string_list.h"
#include "testsupport/recording_dialogs.h"

// What a keyboard form hands the editor: its key list (that many entries,
// all "Unused") and a two-line function catalogue ("No Function", "Cash").
struct KeyLists {
    std::vector<std::unique_ptr<TButtonProps>> props;
    std::vector<std::unique_ptr<TComponent>> functionKeys;
    TStringList keys;
    TStringList functions;

    explicit KeyLists(int entries);
    TButtonProps &entry(int index) { return *props.at(size_t(index)); }
};

// A caller of the editor with the model opened on its lists.
struct LayoutFixture : KeyLists {
    std::unique_ptr<TKeyboardLayout> layout;
    testsupport::RecordingDialogs dialogs;

    // Screen key 45 × 37, gaps 2, margin 9: the inch keyboard of the family forms.
    static TScreenGeometry geometry();

    explicit LayoutFixture(int entries) : KeyLists(entries) {}
    // Opens the model on the key list as the editor window does.
    TKeyboardLayout &open(bool twoPages, int cols, int rows, int cols2 = 0, int rows2 = 0, bool columnOrder = true);
    void setKey(int index, int shape, const std::string &title, int func = 0);

    // Model helpers in grid cells (0-based) of a panel.
    TLayoutKey *keyAt(int col, int row, int panel = 0);
    // Clicks the cell and creates a key from a "Button Type" choice.
    TLayoutKey *create(int col, int row, int shape, const std::string &title, int panel = 0);
    int keyCount(int panel = 0) const { return int(layout->Panel(panel).Keys.size()); }
    int noRoomMessages() const;
};

// A picture for keys that carry one.
std::unique_ptr<TGraphic> samplePicture();
