#pragma once

#include <QGroupBox>
#include <functional>
#include <string>
#include <string_view>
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

    // The user checked an item.
    std::function<void()> OnClick;

signals:
    void itemIndexChanged(int index);

private:
    void rebuild();

    std::vector<std::string> items_;
    int columns_;
    QButtonGroup *group_;
    QGridLayout *layout_;
};

} // namespace ui
