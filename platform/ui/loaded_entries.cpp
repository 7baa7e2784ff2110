#include "platform/ui/loaded_entries.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <algorithm>

#include "platform/ui/field_link.h"
#include "platform/ui/radio_group.h"

namespace ui {
namespace {

QVariant shownBy(const QWidget *entry)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(entry))
        return edit->text();
    if (const auto *spin = qobject_cast<const QSpinBox *>(entry))
        return spin->value();
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(entry))
        return spin->value();
    if (const auto *dateTime = qobject_cast<const QDateTimeEdit *>(entry))
        return dateTime->dateTime();
    if (const auto *list = qobject_cast<const QComboBox *>(entry))
        return list->isEditable() ? QVariant(QStringList{QString::number(list->currentIndex()), list->currentText()})
                                  : QVariant(list->currentIndex());
    if (const auto *button = qobject_cast<const QAbstractButton *>(entry))
        return button->isChecked();
    if (const auto *group = qobject_cast<const RadioGroup *>(entry))
        return group->ItemIndex();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(entry))
        return text->toPlainText();
    if (const auto *text = qobject_cast<const QTextEdit *>(entry))
        return text->toPlainText();
    return entry->property("text");
}

const FieldControl *boundOf(const QWidget *entry)
{
    const auto *bound = dynamic_cast<const FieldControl *>(entry);
    return bound && bound->Field() ? bound : nullptr;
}

} // namespace

void LoadedEntries::loaded(std::initializer_list<QWidget *> entries)
{
    for (QWidget *entry : entries) {
        if (!entry || boundOf(entry))
            continue;
        std::erase_if(entries_, [entry](const Loaded &l) { return l.entry == entry; });
        entries_.push_back({entry, shownBy(entry)});
    }
}

bool LoadedEntries::changed(const QWidget *entry) const
{
    if (const FieldControl *bound = boundOf(entry))
        return bound->Changed();
    const auto at =
        std::find_if(entries_.begin(), entries_.end(), [entry](const Loaded &l) { return l.entry == entry; });
    return at == entries_.end() || shownBy(entry) != at->shown;
}

bool LoadedEntries::anyChanged(std::initializer_list<const QWidget *> entries) const
{
    return std::any_of(entries.begin(), entries.end(), [this](const QWidget *e) { return e && changed(e); });
}

} // namespace ui
