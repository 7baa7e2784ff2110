#pragma once

#include <QPointer>
#include <QVariant>
#include <initializer_list>
#include <vector>

class QWidget;

namespace ui {

// The entries a form fills itself from stored values, and what each showed
// once filled, so that its OK writes back only what the clerk changed. An
// entry that still shows what it was loaded with leaves its stored value as
// it is, whole, even where the entry could not show it (a format's decimals,
// a length limit, a list without the value's item, a spin box's range), and
// a check of what is typed leaves that value alone.
//
// An edit counts by its text, a spin box by its value, a list by its item
// (and its text when it is editable), a check box or radio button by its
// state, a radio group by its item, a date and time edit by its date and
// time. A control bound to a field (a data-aware control) loads and writes
// its field itself: it counts as changed, loaded or not, while it holds a
// change not yet written and once its field holds another value than its
// row has in the table (Field::OldValue), so that a form's checks of what
// was typed leave a stored value alone however often the form is activated.
class LoadedEntries {
public:
    // Remembers what each entry shows now as what it was loaded with.
    void loaded(std::initializer_list<QWidget *> entries);
    void loaded(QWidget *entry) { loaded({entry}); }
    // Whether the entry shows other than it was loaded with; an unbound entry
    // not loaded since the last clear (one that shows no stored value) has.
    bool changed(const QWidget *entry) const;
    // Whether any of the entries has changed.
    bool anyChanged(std::initializer_list<const QWidget *> entries) const;
    // Forgets every entry (before the form shows another row).
    void clear() { entries_.clear(); }

private:
    struct Loaded {
        QPointer<const QWidget> entry;
        QVariant shown;
    };
    std::vector<Loaded> entries_;
};

} // namespace ui
