#pragma once

#include <functional>

class QPushButton;
class TFrmEcrPrgMntGrd;
class TMerlowEdit;
namespace ui {
class DBEdit;
}

// What the families' PLU grids add to the base grid, under each family's
// control names, captions and hints: "&Listing Export" on the top panel, the
// current row's code (a disabled number edit) and description (a disabled
// edit bound to a column), "&Verify" ("btnVerify") and the fill-blanks
// button.
struct TPluGridPanelDecl {
    enum TPlace { Top, Bottom };
    // A button's hint: its tool tip; a label after it ("lblVerify",
    // "lblFill"); or that label beside it, the two buttons one above the other.
    enum THints { ToolTip, Label, StackedLabel };
    // An edit and the label before it (none when Label is nil).
    struct TEdit {
        const char *Name, *Label, *Caption;
    };
    struct TButton {
        const char *Name, *Caption, *Hint;
    };

    const char *ListingExport;
    TEdit Code;
    // The code edit's mask and range; read-only besides disabled when
    // CodeReadOnly.
    const char *CodeMask, *CodeLow, *CodeHigh;
    bool CodeReadOnly = false;
    TEdit Description;
    const char *DescriptionField;
    // The edits go after Listing Export on the top panel, or first on the
    // bottom one.
    TPlace Edits;
    const char *VerifyHint;
    TButton Fill;
    THints Hints;
    // The buttons go before Listing Export on the top panel, or last on the
    // bottom one.
    TPlace Buttons;
};

// The grid's members that get the controls.
struct TPluGridPanel {
    QPushButton *&ListingExport;
    TMerlowEdit *&Code;
    ui::DBEdit *&Description;
    QPushButton *&Verify, *&Fill;
};

// The grid's click handlers of the three buttons.
struct TPluGridClicks {
    std::function<void()> ListingExport, Verify, Fill;
};

// Builds Decl's controls on Grid's panels, sets the grid's members to them and
// connects the clicks; the grid opens wider, up to what a screen holds.
void NewPluGridPanel(TFrmEcrPrgMntGrd &Grid, const TPluGridPanelDecl &Decl, const TPluGridPanel &Controls,
                     const TPluGridClicks &Clicks);
