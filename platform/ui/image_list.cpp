/*
 * Keeps pixmaps of one size and emits changed() after each addition or clearing, so listeners see
 * the new count.
 */
#include "platform/ui/image_list.h"

#include <QPainter>

namespace ui {

ImageList::ImageList(int width, int height, QObject *parent) : QObject(parent), width_(width), height_(height) {}

int ImageList::Add(const QPixmap &image)
{
    // Scaling ignores proportions: a 32x16 image in a 16x16 list is squeezed to half its width.
    images_.push_back(image.size() == QSize(width_, height_) ? image : image.scaled(width_, height_));
    emit changed();
    return Count() - 1;
}

void ImageList::Clear()
{
    images_.clear();
    emit changed();
}

void ImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    if (index >= 0 && index < Count()) painter.drawPixmap(x, y, images_[size_t(index)]);
}

} // namespace ui
