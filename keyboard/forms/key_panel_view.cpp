/*
 * Keeps one panel of widgets in step with a model panel. Sync sizes the frame and grid, drops the
 * buttons of keys that have gone, then makes or updates one button per remaining key. The map from
 * model key to button is the only link between the two sides, and KeyOf and ButtonOf read it in
 * either direction. Callbacks must be set before the first Sync, because a button is announced
 * only once, when it is made.
 */
#include "keyboard/forms/key_panel_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <set>

#include "keyboard/forms/pep_btn.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/text.h"

TKeyPanelView::TKeyPanelView(QWidget *parent, const char *name, const char *gridName) : QFrame(parent)
{
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    grid_ = new ui::StringGrid(this, gridName, 1, 1, 0);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->setShowGrid(true);
    QPalette p = grid_->palette();
    p.setColor(QPalette::Base, Qt::white);
    grid_->setPalette(p);
    grid_->viewport()->installEventFilter(this);
}

bool TKeyPanelView::eventFilter(QObject *watched, QEvent *event)
{
    // A scroll area gets its mouse presses on the viewport, so the filter watches that and not the
    // grid. The press is still passed on afterwards, so the grid handles it as usual.
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress && OnGridMouseDown) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        OnGridMouseDown(at.x(), at.y(), mouse->button());
    }
    return QFrame::eventFilter(watched, event);
}

void TKeyPanelView::Sync(const TLayoutPanel &panel, int top)
{
    setGeometry(panel.Left, top, panel.Width, panel.Height);
    grid_->setColCount(panel.Cols);
    grid_->setRowCount(panel.Rows);
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    // A Qt section includes its grid line, so the line width is added: a 20 wide cell with a 1
    // wide line needs a section of 21.
    grid_->horizontalHeader()->setDefaultSectionSize(panel.DefaultColWidth + panel.GridLineWidth);
    grid_->verticalHeader()->setDefaultSectionSize(panel.DefaultRowHeight + panel.GridLineWidth);
    for (int c = 0; c < panel.Cols; ++c)
        grid_->setColumnWidth(c, panel.DefaultColWidth + panel.GridLineWidth);
    for (int r = 0; r < panel.Rows; ++r)
        grid_->setRowHeight(r, panel.DefaultRowHeight + panel.GridLineWidth);
    grid_->setGeometry(1, 1, panel.GridWidth, panel.GridHeight);

    std::set<const TLayoutKey *> present;
    for (const auto &key : panel.Keys)
        present.insert(key.get());
    // The stored key pointers are only compared here, never followed, since the model may already
    // have freed the key. Deletion is deferred because Sync can run inside a handler of the very
    // button being dropped; hiding it takes it off the screen meanwhile.
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        it->second->deleteLater();
        it->second->hide();
        it = buttons_.erase(it);
    }
    for (const auto &key : panel.Keys) {
        // Looking up a new key inserts a null slot, and the reference lets the new button fill it.
        TPepBtn *&button = buttons_[key.get()];
        if (!button) {
            button = new TPepBtn(this);
            if (OnNewButton)
                OnNewButton(button);
        }
        // The offset of 1 is the frame's line, the same as for the grid, so keys and cells share
        // one origin.
        button->setGeometry(1 + key->Left, 1 + key->Top, key->Width, key->Height);
        button->setCaption(key->Caption);
        button->setToolTip(ui::toQt(key->Hint));
        button->BtnType = key->BtnType;
        button->FuncIndex = key->FuncIndex;
        button->BaseFontSize = key->BaseFontSize;
        button->setColor(key->Color);
        button->setKeyFont(key->Font);
        button->setPicture(key->Picture.get());
        button->show();
        button->raise();
    }
}

TLayoutKey *TKeyPanelView::KeyOf(const TPepBtn *button) const
{
    for (const auto &[key, b] : buttons_)
        if (b == button)
            return const_cast<TLayoutKey *>(key);
    return nullptr;
}

TPepBtn *TKeyPanelView::ButtonOf(const TLayoutKey *key) const
{
    const auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

QPoint TKeyPanelView::GridPoint(const QPoint &globalPos) const { return grid_->viewport()->mapFromGlobal(globalPos); }
