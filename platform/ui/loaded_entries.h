#pragma once

#include <QPointer>
#include <QVariant>
#include <initializer_list>
#include <vector>

class QTableWidget;
class QWidget;

namespace ui {

class Form;

// The entries a form fills itself from stored values, and what each showed
// once filled, so that its OK writes back only what the clerk changed. An
// entry that still shows what it was loaded with leaves its stored value as
// it is, whole, even where the entry could not show it (a format's decimals,
// a length limit, a list without the value's item, a spin box's range), and
// a check of what is typed leaves that value alone.
//
// An entry counts by what it shows (ValueShownBy): an edit by its text, a
// list by its item, a grid of texts by each cell. A control bound to a field
// (a data-aware control) loads and writes its field itself: it counts as
// changed, loaded or not, while it holds a change not yet written and once
// its field holds another value than its row has in the table
// (Field::OldValue), so that a form's checks of what was typed leave a stored
// value alone however often the form is activated.
//
// The clerk coming back to the form (from another of the program's windows
// or another program: Form::FormActivate runs again) on the row he left
// (Form::Returning) finds what he typed: an entry he changed since it was
// loaded shows again, as his return's FormActivate loads it, what he left
// there and stays changed, its loaded value kept; so does a value the form
// holds itself (loadedValue). An entry he left as loaded shows the row as
// stored now.
class LoadedEntries {
public:
    // Remembers what each entry shows now as what it was loaded with.
    void loaded(std::initializer_list<QWidget *> entries);
    void loaded(QWidget *entry) { loaded({entry}); }
    // Remembers what each entry shows now though it shows no stored value
    // (a blank or a default the form puts there): it counts as changed, and
    // keeps what the clerk typed there on his return as a loaded entry does.
    void loadedUnstored(std::initializer_list<QWidget *> entries);
    // A value the form holds of the clerk's work beyond what one entry shows
    // (a drawn picture, a macro step of which the form's lists show a page),
    // key naming it among the form's, loaded as an entry is: held is what the
    // form holds now, stored what the row stores; answers what it is to hold.
    QVariant loadedValue(const QWidget &form, int key, const QVariant &held, const QVariant &stored);
    // Whether the entry shows other than it was loaded with; an unbound entry
    // not loaded since the last clear (one that shows no stored value) has.
    bool changed(const QWidget *entry) const;
    // Whether the cell of a grid of texts shows other than it was loaded with.
    bool changed(const QTableWidget *grid, int row, int column) const;
    // Whether the value the form holds under key is other than it was loaded with.
    bool changedValue(int key, const QVariant &held) const;
    // Whether any of the entries has changed.
    bool anyChanged(std::initializer_list<const QWidget *> entries) const;
    // Forgets every entry and value (before the form shows another row).
    void clear();

private:
    struct Loaded {
        QPointer<const QWidget> entry;   // nil for a value the form holds
        int key = 0;
        QVariant shown;
        bool stored = true;
    };

    // Remembers entry as loaded (stored: from a stored value), or, on the
    // clerk's return, shows again what he left there.
    void load(QWidget *entry, bool stored);
    // The record of an entry (of a value: key's), nil when there is none.
    const Loaded *find(const std::vector<Loaded> &in, const QWidget *entry, int key = 0) const;
    void forget(const QWidget *entry, int key = 0);
    // The form whose return is running, its records taken as they stood
    // before it began; nil when none is.
    const Form *returning();

    std::vector<Loaded> entries_;
    QPointer<Form> form_;
    unsigned returnSeen_ = 0;
    std::vector<Loaded> returnedFrom_;
};

// Whether Entry, one a form loaded itself (LoadedEntries), shows other than
// it was last loaded with: the clerk typed there (kept on his return too).
// Asked of the entry alone, by code that does not hold the form's records
// (the form's base class); false for another entry.
bool TypedSinceLoaded(const QWidget &Entry);

} // namespace ui
