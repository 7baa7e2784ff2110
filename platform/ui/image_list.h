#pragma once

#include <QObject>
#include <QPixmap>
#include <vector>

class QPainter;

namespace ui {

// A list of images of one size, shared by the controls that draw them.
// Controls hold it by QPointer: destroying it clears their reference.
class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(int width, int height, QObject *parent = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return int(images_.size()); }
    // Adds an image, scaled to the list's size; answers its index.
    int Add(const QPixmap &image);
    void Clear();
    // Draws image index at (x, y); an index outside the list draws nothing.
    void Draw(QPainter &painter, int x, int y, int index) const;

signals:
    void changed();

private:
    int width_, height_;
    std::vector<QPixmap> images_;
};

} // namespace ui
