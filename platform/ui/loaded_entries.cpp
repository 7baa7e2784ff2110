/*
 * Keeps one record per loaded entry or held value of what it was loaded with, and tells changes by
 * comparing that with what is there now. Loading replaces the record, but first returning() copies
 * the records as they stood, once per return, so that what the clerk left changed can be put back
 * along with its old record. Bound controls get no record and are asked themselves.
 */
#include "platform/ui/loaded_entries.h"

#include <QStringList>
#include <QTableWidget>
#include <algorithm>

#include "platform/ui/field_link.h"
#include "platform/ui/form.h"
#include "platform/ui/shown_entry.h"

namespace ui {
namespace {

const FieldControl *boundOf(const QWidget *entry)
{
    const auto *bound = dynamic_cast<const FieldControl *>(entry);
    return bound && bound->Field() ? bound : nullptr;
}

// What a loaded entry showed as it was loaded.
constexpr char kLoadedShown[] = "ui_loadedShown";

} // namespace

const Form *LoadedEntries::returning()
{
    if (!form_ || !form_->Returning())
        return nullptr;
    // The first touch of this return: the records as they stood before it.
    if (returnSeen_ != form_->Returns()) {
        // Noting the count makes the copy happen once per return; a second copy would hold records
        // this return has already replaced.
        returnSeen_ = form_->Returns();
        returnedFrom_ = entries_;
    }
    return form_;
}

const LoadedEntries::Loaded *LoadedEntries::find(const std::vector<Loaded> &in, const QWidget *entry, int key) const
{
    // With an entry given, key is ignored; with none, key picks among the records that have no
    // entry.
    const auto at = std::find_if(in.begin(), in.end(),
                                 [&](const Loaded &l) { return l.entry == entry && (entry || l.key == key); });
    return at == in.end() ? nullptr : &*at;
}

void LoadedEntries::forget(const QWidget *entry, int key)
{
    std::erase_if(entries_, [&](const Loaded &l) { return l.entry == entry && (entry || l.key == key); });
}

void LoadedEntries::load(QWidget *entry, bool stored)
{
    if (!entry || boundOf(entry))
        return;
    if (!form_)
        form_ = qobject_cast<Form *>(entry->window());
    entry->setProperty(kLoadedEntry, true);
    Loaded now{entry, 0, ValueShownBy(*entry), stored};
    // What the clerk changed since it was loaded shows again as he comes back.
    if (const Form *form = returning()) {
        // Loaded as 5, left as 7, stored now as 6: the entry shows 7 again and its record stays 5,
        // so changed() still answers true. Left as 5, it shows and records 6.
        const Loaded *before = find(returnedFrom_, entry);
        const ShownEntry *left = form->ShownOnReturn(*entry);
        if (before && left && left->Value != before->shown && ShowAgain(*entry, *left))
            now = *before;
    }
    entry->setProperty(kLoadedShown, now.shown);
    forget(entry);
    entries_.push_back(std::move(now));
}

void LoadedEntries::loaded(std::initializer_list<QWidget *> entries)
{
    for (QWidget *entry : entries)
        load(entry, true);
}

void LoadedEntries::loadedUnstored(std::initializer_list<QWidget *> entries)
{
    for (QWidget *entry : entries)
        load(entry, false);
}

QVariant LoadedEntries::loadedValue(const QWidget &form, int key, const QVariant &held, const QVariant &stored)
{
    if (!form_)
        form_ = qobject_cast<Form *>(form.window());
    Loaded now{nullptr, key, stored, true};
    QVariant hold = stored;
    if (returning()) {
        const Loaded *before = find(returnedFrom_, nullptr, key);
        // The held value and its old record are kept together, so changedValue() goes on answering
        // true for it.
        if (before && held != before->shown) {
            now = *before;
            hold = held;
        }
    }
    forget(nullptr, key);
    entries_.push_back(std::move(now));
    return hold;
}

bool LoadedEntries::changed(const QWidget *entry) const
{
    if (const FieldControl *bound = boundOf(entry))
        return bound->Changed();
    // A null entry finds no record and so counts as changed; anyChanged() skips nulls before
    // asking.
    const Loaded *at = entry ? find(entries_, entry) : nullptr;
    return !at || !at->stored || ValueShownBy(*entry) != at->shown;
}

bool LoadedEntries::changed(const QTableWidget *grid, int row, int column) const
{
    // A grid's record lists its row count, its column count and the cell texts row by row: with 3
    // columns, row 1, column 2 is text 5. A cell outside the loaded size, as in a row added since,
    // counts as changed, and a cell without an item as empty text.
    const Loaded *at = grid ? find(entries_, grid) : nullptr;
    const QVariantList loaded = at ? at->shown.toList() : QVariantList();
    if (loaded.size() != 3 || row < 0 || column < 0 || row >= loaded[0].toInt() || column >= loaded[1].toInt())
        return true;
    const QTableWidgetItem *cell = grid->item(row, column);
    return (cell ? cell->text() : QString()) != loaded[2].toStringList().value(row * loaded[1].toInt() + column);
}

bool LoadedEntries::changedValue(int key, const QVariant &held) const
{
    const Loaded *at = find(entries_, nullptr, key);
    return !at || held != at->shown;
}

bool LoadedEntries::anyChanged(std::initializer_list<const QWidget *> entries) const
{
    return std::any_of(entries.begin(), entries.end(), [this](const QWidget *e) { return e && changed(e); });
}

void LoadedEntries::clear()
{
    // Called for its copy alone: during a return the records must be saved before they are
    // dropped, or what the clerk typed could not be shown again.
    returning();
    entries_.clear();
}

bool TypedSinceLoaded(const QWidget &Entry)
{
    // Both properties sit on the widget and outlive clear(), so the answer does not depend on a
    // record.
    return Entry.property(kLoadedEntry).toBool() && ValueShownBy(Entry) != Entry.property(kLoadedShown);
}

} // namespace ui
