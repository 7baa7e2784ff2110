/*
 * Paints a bar split at the clamped percentage, with the number and a frame over it. The setters
 * store a value and ask for a repaint, which setPercent() skips when nothing changed.
 */
#include "platform/ui/percent_meter.h"

#include <QPainter>

namespace ui {

PercentMeter::PercentMeter(QWidget *parent, const char *name)
    : QWidget(parent), unused_(palette().color(QPalette::Window))
{
    if (name) setObjectName(QString::fromLatin1(name));
}

void PercentMeter::setPercent(int percent)
{
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (percent == percent_) return;
    percent_ = percent;
    update();
}

void PercentMeter::setUsedColor(const QColor &color)
{
    used_ = color;
    update();
}

void PercentMeter::setUnusedColor(const QColor &color)
{
    unused_ = color;
    update();
}

void PercentMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // Multiplying first keeps the fraction until the end: 33% of 150 pixels is 4950 / 100 = 49,
    // and the unused part takes the other 101.
    const int usedWidth = r.width() * percent_ / 100;
    p.fillRect(QRect(r.left(), r.top(), usedWidth, r.height()), used_);
    p.fillRect(QRect(r.left() + usedWidth, r.top(), r.width() - usedWidth, r.height()), unused_);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("%1%").arg(percent_));
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel beyond its rectangle's size, so it is shrunk to stay
    // inside the widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace ui
