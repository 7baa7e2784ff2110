#pragma once

#include <QLayout>
#include <QList>
#include <initializer_list>

namespace ui {

// A row of controls that wraps onto further lines where its width runs out,
// as a tool bar does: each control keeps its preferred size, lines are as high
// as their highest control, controls are centred in their line.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The largest control, so the row can always wrap.
    QSize minimumSize() const override;
    // All controls on one line.
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in Rect (only measures when Place is false) and
    // answers the height used.
    int arrange(const QRect &rect, bool place) const;
    int gap(Qt::Orientation orientation) const;

    QList<QLayoutItem *> items_;
};

// Controls that stay together on one line of a flow, such as a label and its
// edit: a holder of Controls side by side, made a child of Parent.
QWidget *newFlowGroup(QWidget *parent, std::initializer_list<QWidget *> controls);

} // namespace ui
