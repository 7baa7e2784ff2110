#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A horizontal meter filled to a percentage, the percentage written in its middle.
class PercentMeter : public QWidget {
    Q_OBJECT
public:
    explicit PercentMeter(QWidget *parent = nullptr, const char *name = nullptr);

    int Percent() const { return percent_; }
    // Clamped to 0..100.
    void setPercent(int percent);
    QColor UsedColor() const { return used_; }
    void setUsedColor(const QColor &color);
    QColor UnusedColor() const { return unused_; }
    void setUnusedColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int percent_ = 0;
    QColor used_{0, 255, 0};
    QColor unused_;
};

} // namespace ui
