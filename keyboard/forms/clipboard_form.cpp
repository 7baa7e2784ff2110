/*
 * Shows the recently used keys in a panel and offers Copy on a key and Paste on the grid through
 * two popup menus. The keys and the copy and paste state live in the layout object; mouse and menu
 * events are passed to it, and Sync redraws the panel from it. Code that changes the history
 * elsewhere has to call Sync for the window to follow.
 */
#include "keyboard/forms/clipboard_form.h"

#include <QEvent>
#include <algorithm>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "keyboard/forms/key_panel_view.h"
#include "keyboard/forms/pep_btn.h"
#include "keyboard/keyboard_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/string_grid.h"

// The layout is kept by reference and must outlive the form.
TClipboardfrm::TClipboardfrm(QWidget *owner, TKeyboardLayout &layout)
    : ui::Form(owner, "Clipboardfrm", "Clipboard For Recently Used Keys", 620, 340), layout_(layout)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Closing only hides the window, so it can be shown again with its panel intact.
    setCloseAction(ui::CloseAction::Hide);
    area_ = new QWidget(this);
    area_->setMinimumHeight(297);
    Panel1 = new TKeyPanelView(area_, "Panel1", "StringGrid1");
    BitBtn1 = ui::newButton(this, "BitBtn1", "&Close");
    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(area_, 1);
    ui::addButtonRow(layoutBox, {BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { hide(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copy1 = PopupMenu1->addAction(QStringLiteral("Copy"));
    Copy1->setObjectName(QStringLiteral("Copy1"));
    connect(Copy1, &QAction::triggered, this, [this] { Copy1Click(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Paste1 = PopupMenu2->addAction(QStringLiteral("Paste"));
    Paste1->setObjectName(QStringLiteral("Paste1"));
    connect(Paste1, &QAction::triggered, this, [this] { Paste1Click(); });

    // Set before the Sync call at the end, so that buttons made during it get their handlers.
    Panel1->OnGridMouseDown = [this](int x, int y, Qt::MouseButton button) {
        StringGrid1MouseDown(x, y, button == Qt::RightButton);
    };
    Panel1->OnNewButton = [this](TPepBtn *button) {
        button->OnMouseDown = [this](TPepBtn *b, Qt::MouseButton which) {
            // Any mouse button records the key, before the menu opens, because Copy1Click later
            // works on popupKey_.
            popupKey_ = b;
            if (which == Qt::RightButton)
                PopupMenu1->popup(QCursor::pos());
        };
        // A double-click on a recent key does nothing.
        button->OnDblClick = [](TPepBtn *) {};
    };
    Sync();
}

void TClipboardfrm::Sync()
{
    const TLayoutPanel &panel = layout_.HistoryPanel();
    Panel1->Sync(panel);
    // The area never gets lower than 297: a panel 200 high gives 297, one 400 high gives 400.
    area_->setMinimumSize(panel.Width, std::max(297, panel.Height));
    Paste1->setEnabled(layout_.HistoryPasteEnabled);
}

void TClipboardfrm::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // Shown again by the editor, not restored from an icon.
    if (!event->spontaneous())
        layout_.ForgetHistoryCopy();
}

void TClipboardfrm::StringGrid1MouseDown(int x, int y, bool rightButton)
{
    // The layout is told of left clicks too; the menu needs both its consent and the right button.
    if (layout_.HistoryMouseDown(x, y) && rightButton)
        PopupMenu2->popup(QCursor::pos());
}

void TClipboardfrm::Copy1Click()
{
    // A button the panel knows no key for gives null, and nothing is copied.
    if (const TLayoutKey *key = Panel1->KeyOf(popupKey_))
        layout_.HistoryCopy(key);
}

void TClipboardfrm::Paste1Click()
{
    layout_.HistoryPaste();
    // Pasting changes the layout only, so the panel and the Paste entry are brought up to date
    // here.
    Sync();
}

void TClipboardfrm::changeEvent(QEvent *event)
{
    ui::Form::changeEvent(event);
    // The event comes on gaining activation as well, hence the second test. The flag is only
    // raised here, so whoever reads it has to reset it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Deactivated = true;
}
