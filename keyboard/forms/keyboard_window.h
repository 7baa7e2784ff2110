#pragma once

#include <QPointer>

#include <QPoint>

#include "keyboard/keyboard_layout.h"
#include "platform/ui/form.h"

class QAction;
class QMenu;
class QMenuBar;
class QScrollArea;
class TButtonType;
class TClipboardfrm;
class TKeyPanelView;
class TPepBtn;

// "Keyboard": the keyboard-layout editor's window. It shows the layout model
// (one or two grids with a key button over the cells of every key) and turns
// menus, mouse and dialogs into the model's operations; closing writes the
// layout back into the caller's key list.
class TKeyboard : public ui::Form {
    Q_OBJECT
public:
    TKeyboard(QWidget *owner, TKeyboardLayout &layout);
    ~TKeyboard() override;

    TKeyboardLayout &Layout() const { return layout_; }

    QMenuBar *MainMenu;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Copy1, *Paste1, *Delete1, *Show1, *FillwithKey1, *specialfill1, *SpecialPaste1;
    QAction *Paste2, *SpecialPaste2;
    QAction *MultiSelect, *ClearAll1, *ViewUseedKeys1, *ZoomIn, *ZoomOut, *Grids1, *PageSetup1, *Print2;
    TKeyPanelView *FirstPanel = nullptr, *SecondPanel = nullptr;
    TButtonType *KeyDialog;
    TClipboardfrm *HistoryWindow;

    TKeyPanelView *PanelView(int panel) const { return panel == 0 ? FirstPanel : SecondPanel; }
    TPepBtn *ButtonOf(const TLayoutKey *key) const;

    // The handlers of the grids and keys, in grid units.
    void StringGridMouseDown(int panel, int x, int y, Qt::MouseButton button);
    bool StringGrid1DragOver(int panel, int x, int y);
    void StringGrid1DragDrop(int panel, int x, int y);
    void BtnMouseDown(TPepBtn *button, Qt::MouseButton which);
    void BtnDblClick(TPepBtn *button);

    void Show1Click();
    void Copy1Click();
    void Paste1Click();
    void Paste2Click();
    void SpecialPaste1Click();
    void SpecialPaste2Click();
    void Delete1Click();
    void FillwithKey1Click();
    void specialfill1Click();
    void MultiSelectClick();
    void ClearClick();
    void ViewUseedKeys1Click();
    void ZoominClick();
    void ZoomOutClick();
    void PageSetup1Click();
    void Print2Click();

    // Back to zoom level 1 and the layout written into the key list (once).
    void CloseLayout();
    // Makes the widgets show the model again.
    void Refresh();

    // The process-wide page orientation choice (landscape when true).
    static bool PageLandscape;

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;

private:
    void bindButton(TPepBtn *button);
    TLayoutKey *keyOf(const TPepBtn *button) const;
    void modifyKey(TPepBtn *button);
    void fill(bool special);
    // Where a dragged key is over: a panel and a point of its grid; -1 when
    // over nothing that takes it.
    int dropTarget(const TPepBtn *dragged, const QPoint &globalPos, QPoint &gridPoint) const;

    TKeyboardLayout &layout_;
    QScrollArea *scroll_;
    QWidget *content_;
    QPointer<TPepBtn> popupKey_;   // the key the last mouse-down was on
    bool closed_ = false;
    bool shown_ = false;
};
