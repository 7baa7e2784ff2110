#include "platform/ui/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {

RadioGroup::RadioGroup(QWidget *parent, const char *name, std::string_view caption,
                       const std::vector<std::string> &items, int columns)
    : QGroupBox(withoutAccelerators(toQt(caption)), parent), columns_(columns < 1 ? 1 : columns),
      group_(new QButtonGroup(this)), layout_(new QGridLayout(this))
{
    setObjectName(QString::fromLatin1(name));
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        emit itemIndexChanged(id);
        if (OnClick) guarded(OnClick);
    });
    setItems(items);
}

void RadioGroup::setItems(const std::vector<std::string> &items)
{
    items_ = items;
    rebuild();
}

void RadioGroup::setColumns(int columns)
{
    columns_ = columns < 1 ? 1 : columns;
    rebuild();
}

void RadioGroup::rebuild()
{
    const int checked = ItemIndex();
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    const int n = int(items_.size());
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto *b = new QRadioButton(toQt(items_[size_t(i)]), this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        group_->addButton(b, i);
        layout_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    if (checked >= 0 && checked < n) group_->button(checked)->setChecked(true);
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (index == ItemIndex()) return;
    if (QAbstractButton *b = group_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton *current = group_->checkedButton()) {
        group_->setExclusive(false);
        current->setChecked(false);
        group_->setExclusive(true);
    }
    emit itemIndexChanged(ItemIndex());
}

QAbstractButton *RadioGroup::button(int index) const { return group_->button(index); }

} // namespace ui
