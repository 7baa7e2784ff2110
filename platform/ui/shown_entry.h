#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace ui {

// What an entry shows: an edit its text, a spin box its value, a list its
// item (and its text when it is editable), a check box or radio button its
// state, a radio group its item, a date and time edit its date and time, a
// grid of texts its size and every cell's text; another control its "text"
// property (invalid when it has none).
QVariant ValueShownBy(const QWidget &Entry);

// An entry as the clerk left it: what it shows, and what puts it back as it
// was: a list's item text (found again in a list filled anew), a one-line
// edit's typed mark and cursor.
struct ShownEntry {
    QVariant Value;
    QString ItemText;
    bool Typed = false;
    int Cursor = -1;
};
ShownEntry ShownIn(const QWidget &Entry);

// Entry shows Shown again, as if typed (a one-line edit keeps the typed mark
// it had); a list shows the item of that text. False when it cannot: a list
// that no longer holds the item, a control of a kind not named above.
bool ShowAgain(QWidget &Entry, const ShownEntry &Shown);

// The property that marks an entry a form loaded itself (LoadedEntries), whose
// state the form takes as the clerk comes back to it (Form::ShownOnReturn).
inline constexpr char kLoadedEntry[] = "ui_loadedEntry";

} // namespace ui
