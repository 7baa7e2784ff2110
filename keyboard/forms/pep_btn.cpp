/*
 * Draws a key and turns raw mouse events into press, double-click and drag callbacks. A drag
 * passes through two states: the press handler arms it with BeginDrag, and movement past the start
 * distance makes it active. Only an active drag reports moves and a drop. The button does not move
 * itself; whoever set the callbacks decides what a drop means.
 */
#include "keyboard/forms/pep_btn.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/ui/text.h"

TPepBtn::TPepBtn(QWidget *owner) : QFrame(owner)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image"));
    image_->setScaledContents(true);
    image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->raise();
    setColor(clBtnFace);
}

TPepBtn::~TPepBtn()
{
    delete image_;
    delete label_;
}

std::string TPepBtn::Caption() const { return ui::fromQt(label_->text()); }

void TPepBtn::setCaption(std::string_view caption) { label_->setText(ui::toQt(caption)); }

void TPepBtn::setColor(int32_t color)
{
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(QRgb(0xFF000000u | ColorToRgb(color))));
    setPalette(p);
}

QFont toQFont(const TKeyFont &font)
{
    QFont f(ui::toQt(font.Name));
    // Qt accepts only point sizes above zero, so a size of 0 or less becomes 1.
    f.setPointSize(std::max(1, font.Size));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    return f;
}

QImage imageOf(const TGraphic *picture)
{
    if (!HasGraphic(picture))
        return {};
    const std::string_view data = picture->Data();
    return QImage::fromData(reinterpret_cast<const uchar *>(data.data()), int(data.size()));
}

void TPepBtn::setKeyFont(const TKeyFont &font)
{
    font_ = font;
    label_->setFont(toQFont(font));
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, QColor(QRgb(0xFF000000u | ColorToRgb(font.Color))));
    label_->setPalette(p);
}

void TPepBtn::setPicture(const TGraphic *picture)
{
    const QImage image = imageOf(picture);
    // A missing or unreadable picture gives a null image, and the empty pixmap then clears the old
    // picture.
    image_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

bool TPepBtn::HasPicture() const { return !image_->pixmap().isNull(); }

void TPepBtn::BeginDrag() { dragArmed_ = true; }

void TPepBtn::EndDrag() { dragArmed_ = dragging_ = false; }

void TPepBtn::mousePressEvent(QMouseEvent *event)
{
    // Stored before the callback, which may arm a drag that is measured from this point.
    pressPos_ = event->globalPosition().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, event->button());
    event->accept();
}

void TPepBtn::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->globalPosition().toPoint();
    // The distance is the sum of both directions: 6 across and 4 down make 10, enough for a start
    // distance of 10. Once active, the drag stays so even if the mouse returns.
    if (dragArmed_ && !dragging_ && (at - pressPos_).manhattanLength() >= QApplication::startDragDistance())
        dragging_ = true;
    if (dragging_ && OnDragMove)
        OnDragMove(this, at);
}

void TPepBtn::mouseReleaseEvent(QMouseEvent *event)
{
    // Saved because EndDrag clears it. The state is reset before the callback, so the drop handler
    // finds the button at rest.
    const bool dropped = dragging_;
    EndDrag();
    if (dropped && OnDragEnd)
        OnDragEnd(this, event->globalPosition().toPoint());
}

void TPepBtn::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (OnDblClick)
        OnDblClick(this);
}

void TPepBtn::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Both labels fill the area inside the frame, leaving the raised edge visible.
    image_->setGeometry(contentsRect());
    label_->setGeometry(contentsRect());
}
