#pragma once

#include <QScrollArea>

namespace ui {

// A scroll area that scrolls up and down only: as wide as its widget's
// controls need beside the scroll bar, as high as its window leaves room for.
class ColumnScrollArea : public QScrollArea {
public:
    ColumnScrollArea(QWidget *parent, const char *name);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    // The widget's width with the frame and the scroll bar.
    int widthAround(int WidgetWidth) const;
};

} // namespace ui
