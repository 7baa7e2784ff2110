/*
 * Turns menu, mouse and dialog input into calls on the layout model and then redraws from it. A
 * handler finds the model key behind a button, lets the model do the change and calls Refresh,
 * which syncs both panels, the history window and the enabled state of the actions. The key last
 * pressed is remembered in popupKey_, and the popup menu's commands act on it. FormShow must run
 * before a Refresh, because it creates the panels; FormClose writes the layout back and readies
 * the window for another opening.
 */
#include "keyboard/forms/keyboard_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "keyboard/forms/block_forms.h"
#include "keyboard/forms/button_type.h"
#include "keyboard/forms/clipboard_form.h"
#include "keyboard/forms/key_panel_view.h"
#include "keyboard/forms/pep_btn.h"
#include "keyboard/overlay.h"
#include "keyboard/string_list.h"
#include "platform/core/dialogs.h"
#include "platform/print/forms/printing.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/string_grid.h"

bool TKeyboard::PageLandscape = true;

namespace {

const char *const kNoPrinters = "You have no printers installed.";


// Gathers the dialog's choices into a look with its own copy of the picture, so the dialog can be
// reset or reused without touching it. An empty function box gives index -1.
TKeyLook lookOf(const TButtonType &dialog)
{
    TKeyLook look;
    look.Title = ui::textOf(dialog.EditTitle);
    look.Shape = dialog.BtnTypeCBox->currentIndex();
    look.FuncIndex = dialog.FunctCB->currentIndex();
    look.Color = dialog.KeyColor;
    look.Font = dialog.KeyFont;
    look.Picture = CopyGraphic(dialog.KeyPicture.get());
    return look;
}

} // namespace

TKeyboard::TKeyboard(QWidget *owner, TKeyboardLayout &layout)
    : ui::Form(owner, "Keyboard", "Keyboard", 400, 300), layout_(layout)
{
    setCentredOnScreen(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Closing must only hide the window: TPEP::Execute keeps it on the stack and still calls
    // CloseLayout on it after ShowModal returns.
    setCloseAction(ui::CloseAction::Hide);
    auto item = [this](QMenu *menu, const char *name, const char *caption, const QKeySequence &keys,
                       void (TKeyboard::*handler)()) {
        QAction *action = addShortCut(name, keys, [this, handler] { (this->*handler)(); });
        action->setText(QString::fromLatin1(caption));
        menu->addAction(action);
        return action;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copy1 = item(PopupMenu1, "Copy1", "&Copy", {}, &TKeyboard::Copy1Click);
    Paste1 = item(PopupMenu1, "Paste1", "&Paste", {}, &TKeyboard::Paste1Click);
    Delete1 = item(PopupMenu1, "Delete1", "&Delete", {}, &TKeyboard::Delete1Click);
    Show1 = item(PopupMenu1, "Show1", "Show/&Modify", {}, &TKeyboard::Show1Click);
    FillwithKey1 = item(PopupMenu1, "FillwithKey1", "&Fill with this Key", {}, &TKeyboard::FillwithKey1Click);
    PopupMenu1->addSeparator();
    specialfill1 = item(PopupMenu1, "specialfill1", "&Special Fill", {}, &TKeyboard::specialfill1Click);
    SpecialPaste1 = item(PopupMenu1, "SpecialPaste1", "Sp&ecial Paste", {}, &TKeyboard::SpecialPaste1Click);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Paste2 = item(PopupMenu2, "Paste2", "&Paste", {}, &TKeyboard::Paste2Click);
    SpecialPaste2 = item(PopupMenu2, "SpecialPaste2", "&Special Paste", {}, &TKeyboard::SpecialPaste2Click);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *edit = MainMenu->addMenu(QStringLiteral("&Edit"));
    MultiSelect = item(edit, "MultiSelect", "&Multi Select", QKeySequence(Qt::CTRL | Qt::Key_M),
                       &TKeyboard::MultiSelectClick);
    ClearAll1 = item(edit, "ClearAll1", "&Clear All", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TKeyboard::ClearClick);
    edit->addSeparator();
    ViewUseedKeys1 = item(edit, "ViewUseedKeys1", "&View Used Keys", QKeySequence(Qt::CTRL | Qt::Key_V),
                          &TKeyboard::ViewUseedKeys1Click);
    QMenu *zoom = MainMenu->addMenu(QStringLiteral("&Zoom"));
    ZoomIn = item(zoom, "ZoomIn", "Zoom &In", QKeySequence(Qt::CTRL | Qt::Key_I), &TKeyboard::ZoominClick);
    ZoomOut = item(zoom, "ZoomOut", "Zoom &Out", QKeySequence(Qt::CTRL | Qt::Key_O), &TKeyboard::ZoomOutClick);
    QMenu *printing = MainMenu->addMenu(QStringLiteral("&Print"));
    Grids1 = printing->addAction(QStringLiteral("&Grids"));
    Grids1->setObjectName(QStringLiteral("Grids1"));
    Grids1->setCheckable(true);
    Grids1->setChecked(true);
    PageSetup1 = item(printing, "PageSetup1", "Page &Orientation...", {}, &TKeyboard::PageSetup1Click);
    Print2 = item(printing, "Print2", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), &TKeyboard::Print2Click);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    content_ = new QWidget;
    scroll_->setWidget(content_);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setMenuBar(MainMenu);
    box->addWidget(scroll_);

    // Both windows are made once and reused. The key dialog therefore keeps its last contents, and
    // whoever opens it has to fill in every field first.
    KeyDialog = new TButtonType(this);
    HistoryWindow = new TClipboardfrm(this, layout_);
}

TKeyboard::~TKeyboard() = default;

void TKeyboard::FormShow()
{
    // Once per opening: a window restored from an icon keeps its layout.
    if (shown_)
        return;
    shown_ = true;
    PageLandscape = layout_.Landscape();
    closed_ = false;
    layout_.Show();
    // The panels are rebuilt for each opening, as the number of pages decides whether there is a
    // second one. Their buttons are children and go with them, which also empties popupKey_ if it
    // pointed at one.
    delete FirstPanel;
    delete SecondPanel;
    FirstPanel = new TKeyPanelView(content_, "FirstPanel", "FirstGrid");
    SecondPanel = layout_.TwoPages() ? new TKeyPanelView(content_, "SecondPanel", "SecondGrid") : nullptr;
    for (int p = 0; p < layout_.PanelCount(); ++p) {
        TKeyPanelView *view = PanelView(p);
        // Set before the Refresh below, which makes the first buttons; a button made earlier would
        // stay without handlers.
        view->OnNewButton = [this](TPepBtn *b) { bindButton(b); };
        view->OnGridMouseDown = [this, p](int x, int y, Qt::MouseButton button) {
            StringGridMouseDown(p, x, y, button);
        };
        view->show();
    }
    // The menu bar lies inside the window's own layout, so its height is added to what the model
    // asks for.
    resize(layout_.WindowWidth(), layout_.WindowHeight() + MainMenu->sizeHint().height());
    Refresh();
}

// Run after each change to the model. The scrolled area must reach the right edge of the furthest
// panel and the bottom of the tallest: panels at 0 with width 300 and at 310 with width 200 give a
// width of 510.
void TKeyboard::Refresh()
{
    int width = 0, height = 0;
    for (int p = 0; p < layout_.PanelCount(); ++p) {
        PanelView(p)->Sync(layout_.Panel(p));
        width = std::max(width, layout_.Panel(p).Left + layout_.Panel(p).Width);
        height = std::max(height, layout_.Panel(p).Height);
    }
    content_->resize(width, height);
    HistoryWindow->Sync();
    Paste1->setEnabled(layout_.KeyPasteEnabled);
    Paste2->setEnabled(layout_.GridPasteEnabled);
    SpecialPaste2->setEnabled(layout_.GridPasteEnabled);
    ZoomIn->setEnabled(layout_.ZoomInEnabled);
    ZoomOut->setEnabled(layout_.ZoomOutEnabled);
}

void TKeyboard::bindButton(TPepBtn *button)
{
    button->OnMouseDown = [this](TPepBtn *b, Qt::MouseButton which) { BtnMouseDown(b, which); };
    button->OnDblClick = [this](TPepBtn *b) { BtnDblClick(b); };
    button->OnDragMove = [this](TPepBtn *b, const QPoint &at) {
        QPoint grid;
        // A result of -1 skips the model's DragOver and shows the forbidden cursor. The cursor is
        // set on the dragged button because it holds the mouse during the drag, wherever the
        // pointer is.
        const int panel = dropTarget(b, at, grid);
        const bool accepted = panel >= 0 && StringGrid1DragOver(panel, grid.x(), grid.y());
        b->setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    };
    button->OnDragEnd = [this](TPepBtn *b, const QPoint &at) {
        b->unsetCursor();
        QPoint grid;
        if (const int panel = dropTarget(b, at, grid); panel >= 0)
            StringGrid1DragDrop(panel, grid.x(), grid.y());
    };
}

// Searches the panels for the button and returns null for a null button or one already dropped by
// Sync. Handlers rely on this to ignore a stale popupKey_.
TLayoutKey *TKeyboard::keyOf(const TPepBtn *button) const
{
    for (int p = 0; p < layout_.PanelCount(); ++p)
        if (TLayoutKey *key = PanelView(p)->KeyOf(button))
            return key;
    return nullptr;
}

TPepBtn *TKeyboard::ButtonOf(const TLayoutKey *key) const
{
    for (int p = 0; p < layout_.PanelCount(); ++p)
        if (TPepBtn *button = PanelView(p)->ButtonOf(key))
            return button;
    return nullptr;
}

int TKeyboard::dropTarget(const TPepBtn *dragged, const QPoint &globalPos, QPoint &gridPoint) const
{
    for (int p = 0; p < layout_.PanelCount(); ++p) {
        TKeyPanelView *view = PanelView(p);
        if (!view->rect().contains(view->mapFromGlobal(globalPos)))
            continue;
        // Another key refuses the drop; the dragged key itself passes it to its grid.
        for (TPepBtn *other : view->findChildren<TPepBtn *>(Qt::FindDirectChildrenOnly))
            if (other != dragged && other->isVisible() && other->geometry().contains(view->mapFromGlobal(globalPos)))
                return -1;
        // Written only when a panel is returned; after -1 the caller's point is unchanged and must
        // not be used.
        gridPoint = view->GridPoint(globalPos);
        return p;
    }
    return -1;
}

// --- grids and keys

void TKeyboard::StringGridMouseDown(int panel, int x, int y, Qt::MouseButton button)
{
    // The model sees the click first and can refuse it, which ends the handling. NewKey and the
    // paste commands are given no position later, so this call is where the model learns the cell.
    if (!layout_.GridMouseDown(panel, x, y, button == Qt::RightButton))
        return;
    if (button == Qt::RightButton) {
        Refresh();
        PopupMenu2->popup(QCursor::pos());
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // Every field is reset, or the new key would start with the look of the key edited last.
    KeyDialog->SetFunctions(layout_.Functions());
    KeyDialog->BtnTypeCBox->setCurrentIndex(ksSingle);
    KeyDialog->FunctCB->setCurrentIndex(-1);
    KeyDialog->EditTitle->clear();
    KeyDialog->KeyColor = clBtnFace;
    KeyDialog->KeyFont = TKeyFont{};
    KeyDialog->KeyPicture.reset();
    KeyDialog->ShowModal();
    if (KeyDialog->Cancelled)
        return;
    layout_.NewKey(lookOf(*KeyDialog));
    Refresh();
}

bool TKeyboard::StringGrid1DragOver(int panel, int x, int y) { return layout_.DragOver(panel, x, y); }

void TKeyboard::StringGrid1DragDrop(int panel, int x, int y)
{
    if (layout_.DragDrop(panel, x, y))
        Refresh();
}

void TKeyboard::BtnMouseDown(TPepBtn *button, Qt::MouseButton which)
{
    TLayoutKey *key = keyOf(button);
    if (!key)
        return;
    // Remembered for any mouse button, before the menu can open, since the menu's commands take
    // their key from here.
    popupKey_ = button;
    layout_.KeyMouseDown(key);
    button->setFocus();
    // Only arms the drag; it begins once the mouse has moved far enough, so a plain click moves
    // nothing.
    if (which == Qt::LeftButton)
        button->BeginDrag();
    if (which == Qt::RightButton)
        PopupMenu1->popup(QCursor::pos());
}

void TKeyboard::BtnDblClick(TPepBtn *button)
{
    // The drag the first click armed ends without a drop. The second click
    // arrives as this double-click, not as a mouse-down, so it starts none.
    button->EndDrag();
    modifyKey(button);
}

void TKeyboard::Show1Click() { modifyKey(popupKey_); }

// Shared by the double-click and the menu command. The dialog works on a copy of the key's look,
// picture included, so cancelling leaves the model as it was.
void TKeyboard::modifyKey(TPepBtn *button)
{
    TLayoutKey *key = keyOf(button);
    if (!key)
        return;
    const TKeyLook look = layout_.ChoiceOf(key);
    KeyDialog->SetFunctions(layout_.Functions());
    KeyDialog->BtnTypeCBox->setCurrentIndex(look.Shape);
    // A function the catalogue does not hold shows as none.
    KeyDialog->FunctCB->setCurrentIndex(look.FuncIndex < KeyDialog->FunctCB->count() ? look.FuncIndex : -1);
    ui::setTextOf(KeyDialog->EditTitle, look.Title);
    KeyDialog->KeyColor = look.Color;
    KeyDialog->KeyFont = look.Font;
    KeyDialog->KeyPicture = CopyGraphic(look.Picture.get());
    KeyDialog->ShowModal();
    if (KeyDialog->Cancelled)
        return;
    layout_.ModifyKey(key, lookOf(*KeyDialog), KeyDialog->Changed);
    Refresh();
}

// --- zoom

void TKeyboard::ZoominClick()
{
    layout_.ZoomIn();
    Refresh();
}

void TKeyboard::ZoomOutClick()
{
    layout_.ZoomOut();
    Refresh();
}

// --- clipboard, fill, history

void TKeyboard::Copy1Click()
{
    if (TLayoutKey *key = keyOf(popupKey_))
        layout_.Copy(key);
    Refresh();
}

void TKeyboard::Paste1Click()
{
    if (TLayoutKey *key = keyOf(popupKey_))
        layout_.Paste(key);
    Refresh();
}

void TKeyboard::SpecialPaste1Click()
{
    if (TLayoutKey *key = keyOf(popupKey_))
        layout_.SpecialPasteOn(key);
    Refresh();
}

void TKeyboard::Paste2Click()
{
    layout_.PasteAtPending();
    Refresh();
}

void TKeyboard::SpecialPaste2Click()
{
    layout_.SpecialPasteAtPending();
    Refresh();
}

void TKeyboard::Delete1Click()
{
    if (TLayoutKey *key = keyOf(popupKey_))
        layout_.Delete(key);
    // Cleared by hand because the dropped button is deleted later, from the event loop, and until
    // then the guarded pointer would still hold it.
    popupKey_ = nullptr;
    Refresh();
}

void TKeyboard::FillwithKey1Click() { fill(false); }

void TKeyboard::specialfill1Click() { fill(true); }

// Both fill commands end here and differ only in the model's SpecialFill flag. It is set before
// the dialog opens and cleared after the fill, also when the dialog is cancelled, so that a later
// operation does not find it set.
void TKeyboard::fill(bool special)
{
    TLayoutKey *source = keyOf(popupKey_);
    if (!source)
        return;
    layout_.SpecialFill = special;
    TKeyFillForm dialog(this);
    // The limits follow the grid the model has as current: grid 0 uses Cols and Rows, the other
    // Cols2 and Rows2.
    const bool first = layout_.CurrentGrid() == 0;
    dialog.ColLimit = int16_t(first ? layout_.Cols() : layout_.Cols2());
    dialog.RowLimit = int16_t(first ? layout_.Rows() : layout_.Rows2());
    if (dialog.ShowModal() == plat::mrOk)
        layout_.Fill(source, dialog.FirstCol(), dialog.LastCol(), dialog.FirstRow(), dialog.LastRow());
    layout_.SpecialFill = false;
    Refresh();
}

void TKeyboard::MultiSelectClick()
{
    TMultiSel dialog(this);
    dialog.ColLimit = int16_t(layout_.Cols());
    dialog.RowLimit = int16_t(layout_.Rows());
    dialog.ShowModal();
    // The choice is read from the dialog's flags and not from ShowModal's result. Cut is tested
    // before Copy and Copy before Delete, so one operation runs at most; with no flag set the
    // model is left alone.
    const int c1 = dialog.FirstCol(), c2 = dialog.LastCol(), r1 = dialog.FirstRow(), r2 = dialog.LastRow();
    if (dialog.Cut)
        layout_.CutBlock(c1, c2, r1, r2);
    else if (dialog.Copy)
        layout_.CopyBlock(c1, c2, r1, r2);
    else if (dialog.Delete)
        layout_.DeleteBlock(c1, c2, r1, r2);
    Refresh();
}

void TKeyboard::ClearClick()
{
    layout_.ClearAll();
    popupKey_ = nullptr;
    Refresh();
}

void TKeyboard::ViewUseedKeys1Click()
{
    // The model's history is brought up first and synced by Refresh, so the window already has its
    // contents when it appears.
    layout_.ShowHistory();
    Refresh();
    HistoryWindow->Show();
}

// Activation matters only after the history window has set its Deactivated flag. The flag is
// cleared before the copy is taken, so one deactivation leads to one take and ordinary activations
// do nothing.
void TKeyboard::FormActivate()
{
    if (!HistoryWindow->Deactivated)
        return;
    HistoryWindow->Deactivated = false;
    layout_.TakeHistoryCopy();
    Refresh();
}

// --- printing

void TKeyboard::PageSetup1Click()
{
    TPageSetup dialog(this);
    (PageLandscape ? dialog.RBLandscape : dialog.RBPortrait)->setChecked(true);
    dialog.ShowModal();
    if (!dialog.Confirmed)
        return;
    // The choice is kept twice, in the process-wide flag and in the model; FormShow and
    // Print2Click reload the flag from the model, so both must be set.
    PageLandscape = dialog.RBLandscape->isChecked();
    layout_.SetLandscape(PageLandscape);
}

void TKeyboard::Print2Click()
{
    if (!print::printerAvailable()) {
        plat::dialogs().MessageDlg(kNoPrinters, plat::MsgDlgType::Information, plat::mbOK);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (!ui::waitForTheClerk() || dialog.exec() != QDialog::Accepted)
        return;
    PageLandscape = layout_.Landscape();
    // Built only after the dialog is accepted, because the choice of printer can change the
    // resolution the document is laid out for.
    const print::Document document =
        OverlayDocument(layout_, printer.logicalDpiX(), printer.logicalDpiY(), Grids1->isChecked());
    try {
        print::printDocument(document, printer);
    } catch (...) {
        // Drops the unfinished job before the error goes on to the caller.
        printer.abort();
        throw;
    }
}

// --- closing

void TKeyboard::CloseLayout()
{
    // FormClose and TPEP::Execute both call this in one run; the flag makes the second call do
    // nothing, so the layout is written back once. FormShow clears it again.
    if (closed_)
        return;
    closed_ = true;
    layout_.Close();
    Refresh();
}

void TKeyboard::FormClose(ui::CloseAction &action)
{
    (void)action;
    CloseLayout();
    HistoryWindow->hide();
    // Lets the next FormShow build the panels afresh instead of returning early.
    shown_ = false;
}
