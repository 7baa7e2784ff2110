/*
 * Draws each row of a QListWidget through a delegate that passes it either to the OnDrawItem
 * handler or to DrawItem, and gives every row the same stored height. Most setters store a value
 * and repaint only when it differs; the bar font and the image list also affect the row height, so
 * their setters go through relayout. The height depends on the list's font, the bar font and the
 * images, and a new layout is made only when it changes. DrawItem works from the stored settings
 * and asks OnGetImageIndex for the image at each paint.
 */
#include "foundation/forms/bar_list_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace {

// The list is the delegate's QObject parent and deletes it, so the plain pointer back to the list
// needs no guard while painting.
class BarDelegate : public QStyledItemDelegate {
public:
    explicit BarDelegate(TBarListBox *list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = option.state & QStyle::State_HasFocus;
        // Both ways of drawing may change the pen, font and brush; saving and restoring keeps
        // those changes from reaching the next row, which the view paints with the same painter.
        painter->save();
        ui::guarded([&] {
            if (list_->OnDrawItem) list_->OnDrawItem(list_, index.row(), *painter, option.rect, selected);
            else list_->DrawItem(*painter, index.row(), option.rect, selected, focused);
        });
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the height is replaced; the width still comes from the item's text, as the base
        // class measures it.
        return {QStyledItemDelegate::sizeHint(option, index).width(), list_->ItemHeight()};
    }

private:
    TBarListBox *list_;
};

// Sets field to value; true when that changed it.
template <class T> bool changeTo(T &field, const T &value)
{
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

TBarListBox::TBarListBox(QWidget *parent, const char *name) : QListWidget(parent)
{
    if (name) setObjectName(QString::fromLatin1(name));
    setItemDelegate(new BarDelegate(this));
    // The view may measure one item and use its size for the others, which suits a height shared
    // by all rows. A changed height therefore needs doItemsLayout to take effect.
    setUniformItemSizes(true);
    // A copy of the list's font as it is now: a later font change of the list does not carry over
    // to the bar font.
    barFont_ = font();
    barFont_.setPointSize(8);
    // Puts the initial colour into the palette too, so that the area below the last row matches
    // the rows.
    setColor(color_);
}

void TBarListBox::redraw() { viewport()->update(); }

void TBarListBox::relayout()
{
    recomputeItemHeight();
    redraw();
}

void TBarListBox::setAlignment(TAlignment value)
{
    if (changeTo(alignment_, value)) redraw();
}

void TBarListBox::setBarColor(const QColor &value)
{
    if (changeTo(barColor_, value)) redraw();
}

void TBarListBox::setBarFont(const QFont &value)
{
    barFont_ = value;
    relayout();
}

void TBarListBox::setBarFontColor(const QColor &value)
{
    if (changeTo(barFontColor_, value)) redraw();
}

void TBarListBox::setBarStyle(TBarStyle value)
{
    if (changeTo(barStyle_, value)) redraw();
}

void TBarListBox::setImages(ui::ImageList *value)
{
    // Without this, a replaced list would still trigger layouts here, and setting the same list
    // again would connect it twice.
    if (images_) disconnect(images_, nullptr, this, nullptr);
    images_ = value;
    if (value) {
        connect(value, &QObject::destroyed, this, [this] {
            // Cleared before relayout because destroyed comes from the QObject destructor, when
            // the image list's own part is already gone and its Height() must not be called.
            images_ = nullptr;
            relayout();
        });
        connect(value, &ui::ImageList::changed, this, &TBarListBox::relayout);
    }
    relayout();
}

void TBarListBox::setImagePos(TImagePos value)
{
    if (changeTo(imagePos_, value)) redraw();
}

void TBarListBox::setOffset(uint8_t value)
{
    if (changeTo(offset_, value)) redraw();
}

void TBarListBox::setOddEvenColors(bool value)
{
    if (changeTo(oddEvenColors_, value)) redraw();
}

void TBarListBox::setOddColor(const QColor &value)
{
    if (changeTo(oddColor_, value)) redraw();
}

void TBarListBox::setEvenColor(const QColor &value)
{
    if (changeTo(evenColor_, value)) redraw();
}

void TBarListBox::setColor(const QColor &value)
{
    // DrawItem fills unselected rows from color_, while the view fills its empty area from the
    // palette's Base; both have to be set together.
    color_ = value;
    QPalette p = palette();
    p.setColor(QPalette::Base, value);
    setPalette(p);
    redraw();
}

void TBarListBox::AddItem(std::string_view text) { addItem(ui::toQt(text)); }

std::string TBarListBox::ItemText(int index) const
{
    const QListWidgetItem *it = item(index);
    std::string out;
    // item() gives null for an index out of range, such as -1 with no current row, and the answer
    // is then an empty string.
    if (it) ui::fromQt(it->text(), out);
    return out;
}

void TBarListBox::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) recomputeItemHeight();
}

void TBarListBox::recomputeItemHeight()
{
    // The tallest of list font, images and bar font, plus 5 pixels: fonts of 16 and 13 with images
    // of 32 give 37. The bar font counts even while nothing is selected, so selecting a row never
    // needs a taller one.
    int height = QFontMetrics(font()).height();
    if (images_) height = std::max(height, images_->Height());
    height = std::max(height, QFontMetrics(barFont_).height()) + 5;
    // An unchanged height skips the layout; the repaint is left to relayout.
    if (height == itemHeight_) return;
    itemHeight_ = height;
    doItemsLayout();
}

void TBarListBox::DrawItem(QPainter &painter, int index, QRect rect, bool selected, bool focused)
{
    // rect shrinks below, but the focus frame needs the whole row.
    const QRect full = rect;
    // Stays -1, meaning no image, when there is no handler or the handler leaves it alone.
    int imageIndex = -1;
    if (images_ && OnGetImageIndex) OnGetImageIndex(this, index, imageIndex);

    QColor background = color_;
    // Selection outranks the alternating colours. Rows count from 0, so the first row takes
    // evenColor_.
    if (selected) background = barColor_;
    else if (oddEvenColors_) background = (index % 2) ? oddColor_ : evenColor_;
    painter.fillRect(rect, background);

    if (selected) {
        const QColor light = palette().color(QPalette::Light), shadow = palette().color(QPalette::Dark);
        if (barStyle_ == tbsColor) {
            painter.setPen(barColor_);
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the -1.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        } else {
            const QColor topLeft = barStyle_ == tbsLowered ? light : shadow;
            const QColor bottomRight = barStyle_ == tbsLowered ? shadow : light;
            painter.setPen(topLeft);
            painter.drawLine(rect.topLeft(), rect.topRight());
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.drawLine(rect.topRight(), rect.bottomRight());
            rect.adjust(1, 1, -1, -1);
        }
    } else {
        // Unselected rows give up the same one-pixel border as the lowered and raised bars, so
        // their text does not shift when selected.
        rect.adjust(1, 1, -1, -1);
    }

    QRect text = rect;
    const bool image = images_ && imageIndex >= 0;
    if (image) {
        const int y = rect.top() + (rect.height() - images_->Height()) / 2;
        // Room for the offset, the image and a gap of 3: with the initial offset and an image 16
        // wide, 3 + 16 + 3 = 22.
        const int inset = offset_ + images_->Width() + 3;
        if (imagePos_ == ipLeft) {
            images_->Draw(painter, rect.left() + offset_, y, imageIndex);
            text.setLeft(rect.left() + inset);
            // On the side away from the image, the offset applies only when the text is aligned to
            // that side; otherwise a margin of 3 does.
            text.setRight(rect.right() - (alignment_ == taRightJustify ? offset_ : 3));
        } else {
            // QRect::right() is the last pixel inside, hence the + 1. With right() 198, offset 3
            // and width 16 the image starts at 180 and ends at 195, leaving 3 pixels free.
            images_->Draw(painter, rect.right() + 1 - offset_ - images_->Width(), y, imageIndex);
            text.setRight(rect.right() - inset);
            text.setLeft(rect.left() + (alignment_ == taLeftJustify ? offset_ : 3));
        }
    } else if (alignment_ == taLeftJustify) {
        text.setLeft(rect.left() + offset_);
    } else if (alignment_ == taRightJustify) {
        text.setRight(rect.right() - offset_ - 1);
    } else {
        text.adjust(1, 0, -1, 0);
    }

    // Focus alone brings the bar font and its colour, while the bar's background needs selection.
    const bool barFont = selected || focused;
    painter.setFont(barFont ? barFont_ : font());
    painter.setPen(barFont ? barFontColor_ : palette().color(QPalette::Text));
    const Qt::Alignment align = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                : alignment_ == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
    const QListWidgetItem *it = item(index);
    painter.drawText(text, int(align | Qt::AlignVCenter | Qt::TextSingleLine), it ? it->text() : QString());

    if (selected && focused) {
        QPen dotted(palette().color(QPalette::Text));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(full.adjusted(0, 0, -1, -1));
    }
}
