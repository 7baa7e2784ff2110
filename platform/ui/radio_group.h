#pragma once

#include <QGroupBox>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;

namespace ui {

// A captioned group of radio buttons built from a list of item texts, laid
// out in columns; ItemIndex is the checked item (-1 for none).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(QWidget *parent, const char *name, std::string_view caption,
               const std::vector<std::string> &items = {}, int columns = 1);

    std::vector<std::string> Items() const { return items_; }
    void setItems(const std::vector<std::string> &items);
    int ItemIndex() const;
    void setItemIndex(int index);
    void setColumns(int columns);
    // The item's radio button, named after the group and the item number ("rgArea_0").
    QAbstractButton *button(int index) const;
    // Puts Control into the run of blanks of the item's caption, on the
    // item's row, where the caption leaves room for a field ("Run as list in
    // _____ hrs"); it keeps that place as the group is laid out.
    void placeInGap(int index, QWidget *Control);

    // The user checked an item.
    std::function<void()> OnClick;

signals:
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void placeGapControls();

    std::vector<std::string> items_;
    int columns_;
    QButtonGroup *group_;
    QGridLayout *layout_;
    std::vector<std::pair<int, QWidget *>> gapControls_;
};

} // namespace ui
