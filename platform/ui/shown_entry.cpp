/*
 * Reads what a control shows into a QVariant and writes it back later, choosing the way by the
 * control's class. ValueShownBy gives the bare value, ShownIn adds what a list or a one-line edit
 * needs besides, and ShowAgain puts both back. The reading and the writing side must agree on the
 * shape of the value: two strings for an editable list, three parts for a grid, a single value
 * otherwise.
 */
#include "platform/ui/shown_entry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>

#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"

namespace ui {
namespace {

// A grid of texts: its rows, its columns, then every cell's text row by row.
QVariant gridShown(const QTableWidget &Grid)
{
    QStringList texts;
    for (int row = 0; row < Grid.rowCount(); ++row)
        for (int col = 0; col < Grid.columnCount(); ++col) {
            const QTableWidgetItem *cell = Grid.item(row, col);
            texts << (cell ? cell->text() : QString());
        }
    return QVariantList{Grid.rowCount(), Grid.columnCount(), texts};
}

bool showGrid(QTableWidget &Grid, const QVariant &Shown)
{
    const QVariantList parts = Shown.toList();
    // Anything but the three parts gridShown makes is refused, and so is another column count,
    // before the grid is touched.
    if (parts.size() != 3 || parts[1].toInt() != Grid.columnCount())
        return false;
    const int rows = parts[0].toInt(), cols = parts[1].toInt();
    const QStringList texts = parts[2].toStringList();
    // QTableWidget's setRowCount is not virtual: called through Grid it would pass by StringGrid's
    // own, which gives new rows the items that setCells writes to.
    if (auto *strings = qobject_cast<StringGrid *>(&Grid))
        strings->setRowCount(rows);
    else
        Grid.setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            // The texts lie row by row: with 3 columns, row 2 and column 1 is text 7. Past the end
            // of a short list value() gives an empty text.
            const QString &text = texts.value(row * cols + col);
            const QTableWidgetItem *cell = Grid.item(row, col);
            // Only a cell that differs is written, so the others send no change signal.
            if ((cell ? cell->text() : QString()) != text)
                Grid.model()->setData(Grid.model()->index(row, col), text);
        }
    return true;
}

// The kinds of entry that show their value in one property of theirs, read
// and written as it is.
const struct {
    const QMetaObject *Kind;
    const char *Property;
} kValueProperties[] = {
    {&QSpinBox::staticMetaObject, "value"},          {&QDoubleSpinBox::staticMetaObject, "value"},
    {&QDateTimeEdit::staticMetaObject, "dateTime"},  {&QAbstractButton::staticMetaObject, "checked"},
    {&QPlainTextEdit::staticMetaObject, "plainText"}, {&QTextEdit::staticMetaObject, "plainText"},
};

// The property Entry shows its value in, nil for an entry of another kind.
const char *valueProperty(const QWidget &Entry)
{
    for (const auto &kind : kValueProperties)
        if (Entry.metaObject()->inherits(kind.Kind))
            return kind.Property;
    return nullptr;
}

} // namespace

QVariant ValueShownBy(const QWidget &Entry)
{
    if (const auto *list = qobject_cast<const QComboBox *>(&Entry))
        return list->isEditable() ? QVariant(QStringList{QString::number(list->currentIndex()), list->currentText()})
                                  : QVariant(list->currentIndex());
    if (const auto *group = qobject_cast<const RadioGroup *>(&Entry))
        return group->ItemIndex();
    if (const auto *grid = qobject_cast<const QTableWidget *>(&Entry))
        return gridShown(*grid);
    if (const char *property = valueProperty(Entry))
        return Entry.property(property);
    return Entry.property("text");
}

ShownEntry ShownIn(const QWidget &Entry)
{
    ShownEntry shown;
    shown.Value = ValueShownBy(Entry);
    if (const auto *list = qobject_cast<const QComboBox *>(&Entry))
        shown.ItemText = list->itemText(list->currentIndex());
    if (const auto *edit = qobject_cast<const QLineEdit *>(&Entry)) {
        shown.Typed = edit->isModified();
        shown.Cursor = edit->cursorPosition();
    }
    return shown;
}

bool ShowAgain(QWidget &Entry, const ShownEntry &Shown)
{
    const QVariant &value = Shown.Value;
    if (auto *edit = qobject_cast<QLineEdit *>(&Entry)) {
        edit->setText(value.toString());
        // setText clears the modified mark and moves the cursor to the end, so both are put back
        // after it.
        edit->setModified(Shown.Typed);
        edit->setCursorPosition(Shown.Cursor);
        return true;
    }
    if (auto *list = qobject_cast<QComboBox *>(&Entry)) {
        // The item of the text shown: where the list was filled anew (from
        // another program's rows), the item may stand elsewhere or be gone.
        int index = list->isEditable() ? value.toStringList().value(0).toInt() : value.toInt();
        if (index >= 0 && list->itemText(index) != Shown.ItemText)
            index = list->findText(Shown.ItemText, Qt::MatchExactly);
        // An item was shown but is gone, so the list stays as it is. An index of -1 with an empty
        // item text was a list without a choice, and is shown as that again.
        if (index < 0 && !Shown.ItemText.isEmpty())
            return false;
        list->setCurrentIndex(index);
        // Choosing the item puts its text into the edit field, so the text typed there has to
        // follow.
        if (list->isEditable())
            list->setEditText(value.toStringList().value(1));
        return true;
    }
    if (auto *group = qobject_cast<RadioGroup *>(&Entry)) {
        group->setItemIndex(value.toInt());
        return true;
    }
    if (auto *grid = qobject_cast<QTableWidget *>(&Entry))
        return showGrid(*grid, value);
    if (const char *property = valueProperty(Entry))
        return Entry.setProperty(property, value);
    return false;
}

} // namespace ui
