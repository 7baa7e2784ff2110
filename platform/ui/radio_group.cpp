/*
 * Builds radio buttons from the item texts, using the item index as button id, so the button group
 * itself holds the checked index. A change of items or columns rebuilds the buttons. Controls set
 * into a caption's gap are not in the layout: an event filter on their button places them again as
 * it moves or is resized.
 */
#include "platform/ui/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {

RadioGroup::RadioGroup(QWidget *parent, const char *name, std::string_view caption,
                       const std::vector<std::string> &items, int columns)
    : QGroupBox(withoutAccelerators(toQt(caption)), parent), columns_(columns < 1 ? 1 : columns),
      group_(new QButtonGroup(this)), layout_(new QGridLayout(this))
{
    // The name must be set before setItems(), as the buttons take their names from it.
    setObjectName(QString::fromLatin1(name));
    group_->setExclusive(true);
    // idClicked comes from clicks, not from setChecked(), so OnClick does not run when code sets
    // the index; setItemIndex() emits the signal itself.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        emit itemIndexChanged(id);
        if (OnClick) guarded(OnClick);
    });
    setItems(items);
}

void RadioGroup::setItems(const std::vector<std::string> &items)
{
    items_ = items;
    rebuild();
}

void RadioGroup::setColumns(int columns)
{
    // At least one column, since rebuild() divides by the count.
    columns_ = columns < 1 ? 1 : columns;
    rebuild();
}

void RadioGroup::rebuild()
{
    // The checked index is carried over to the new buttons without a signal; if the new list is
    // too short for it, no item is checked.
    const int checked = ItemIndex();
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    const int n = int(items_.size());
    // Rounded up, and filled downwards: 5 items in 2 columns make 3 rows, so item 3 goes to row 0
    // of column 1.
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto *b = new QRadioButton(toQt(items_[size_t(i)]), this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        group_->addButton(b, i);
        layout_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    if (checked >= 0 && checked < n) group_->button(checked)->setChecked(true);
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (index == ItemIndex()) return;
    if (QAbstractButton *b = group_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton *current = group_->checkedButton()) {
        // An exclusive group will not let its checked button be unchecked, so exclusiveness is
        // lifted for that moment.
        group_->setExclusive(false);
        current->setChecked(false);
        group_->setExclusive(true);
    }
    // Emits the index reached, not the one asked for: 9 in a group of 3 items gives -1.
    emit itemIndexChanged(ItemIndex());
}

QAbstractButton *RadioGroup::button(int index) const { return group_->button(index); }

void RadioGroup::placeInGap(int index, QWidget *Control)
{
    QAbstractButton *b = button(index);
    if (!b) return;
    Control->setParent(this);
    gapControls_.emplace_back(index, Control);
    // The row is as high as the control.
    b->setMinimumHeight(Control->sizeHint().height());
    b->installEventFilter(this);
    placeGapControls();
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed; the button still gets it.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) placeGapControls();
    return QGroupBox::eventFilter(watched, event);
}

void RadioGroup::placeGapControls()
{
    for (const auto &[index, control] : gapControls_) {
        const QAbstractButton *b = button(index);
        if (!b) continue;
        const QString text = b->text();
        // The gap is the first run of two or more blanks; a caption without one leaves its control
        // where it is.
        const int start = int(text.indexOf(QStringLiteral("  ")));
        if (start < 0) continue;
        int end = start;
        while (end < text.size() && text[end] == QLatin1Char(' ')) ++end;
        // The caption is drawn from the left of the button's contents; a blank
        // stays on either side of the control.
        QStyleOptionButton option;
        option.initFrom(b);
        const int textLeft = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b).left();
        const QFontMetrics metrics = b->fontMetrics();
        // For "in", five blanks and "hrs", start is 2 and end is 7, so the control runs from the
        // width of 3 characters to that of 6, covering three blanks. A gap of two blanks would
        // give it no width.
        const int left = textLeft + metrics.horizontalAdvance(text.left(start + 1));
        const int right = textLeft + metrics.horizontalAdvance(text.left(end - 1));
        const int height = control->sizeHint().height();
        // The offsets are the button's, but the control is a child of the group, so they are
        // mapped to it; the control is centred on the button's height.
        const QPoint at = b->mapTo(this, QPoint(left, (b->height() - height) / 2));
        control->setGeometry(at.x(), at.y(), right - left, height);
        control->raise();
    }
}

} // namespace ui
