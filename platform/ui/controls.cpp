/*
 * Builds named controls and reads or writes their text, turning 8-bit text into Qt's with toQt and
 * back with fromQt. The creating functions share named(), which sets the object name that
 * newLabelFor builds a label's name from. Accelerator marks are kept in buttons and in labels with
 * a buddy, and stripped from other labels and from group boxes, both at creation and in setTextOf.
 */
#include "platform/ui/controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/ui/text.h"

namespace ui {
namespace {

template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Qt sizes a list by the ink of its items, which can fall a pixel short of
// the advance their text is drawn with: a drop-down list keeps room for its
// widest item whole, 2 px a side inside the field it shows the choice in.
void fitWidestItem(QComboBox *list)
{
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    // The 200 px only give the style a rectangle to lay out and cancel out below. For widest 80
    // the rectangle is 280; a field of 250 leaves 30 for what the style draws around it, so the
    // minimum is 80 + 4 + 30 = 114.
    option.rect = QRect(0, 0, widest + 200, list->sizeHint().height());
    const QRect field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    list->setMinimumWidth(widest + 4 + option.rect.width() - field.width());
}

} // namespace

QPushButton *newButton(QWidget *parent, const char *name, std::string_view caption)
{
    auto *b = named(new QPushButton(toQt(caption), parent), name);
    b->setAutoDefault(false);
    return b;
}

void addButtonRow(QBoxLayout *layout, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    layout->addLayout(row);
}

bool isCancelButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QPushButton *>(widget);
    // The comparison is exact: "&Cancel" matches, "Cancel all" or "cancel" does not.
    return button && withoutAccelerators(button->text()) == QLatin1String("Cancel");
}

QPushButton *cancelButtonOf(const QWidget *window)
{
    // findChildren also goes down into dialogs parented to this window, so each button's own
    // window is compared.
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->window() == window && isCancelButton(button) && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

QLabel *newLabel(QWidget *parent, const char *name, std::string_view caption, QWidget *buddy)
{
    auto *l = named(new QLabel(parent), name);
    // Otherwise Qt would guess the format, and a caption that looks like markup would be drawn as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    if (buddy) {
        l->setText(toQt(caption));
        l->setBuddy(buddy);
    } else {
        // Without a buddy Qt draws "&" as it stands, so the marks have to go from the text itself.
        l->setText(withoutAccelerators(toQt(caption)));
    }
    return l;
}

QLabel *newLabelFor(QWidget *parent, QWidget *control, std::string_view caption)
{
    // The array must outlive the call below, as newLabel gets a bare pointer into it.
    const QByteArray name = "lbl" + control->objectName().mid(3).toLatin1();
    return newLabel(parent, name.constData(), caption, control);
}

QCheckBox *newCheckBox(QWidget *parent, const char *name, std::string_view caption)
{
    return named(new QCheckBox(toQt(caption), parent), name);
}

QRadioButton *newRadioButton(QWidget *parent, const char *name, std::string_view caption)
{
    return named(new QRadioButton(toQt(caption), parent), name);
}

QGroupBox *newGroupBox(QWidget *parent, const char *name, std::string_view caption)
{
    return named(new QGroupBox(withoutAccelerators(toQt(caption)), parent), name);
}

QLineEdit *newEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setValidator(new Cp1252Validator(e));
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QComboBox *newComboBox(QWidget *parent, const char *name, const std::vector<std::string> &items, bool editable)
{
    auto *c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    // Works only after setEditable(true): a list without a line edit ignores a validator.
    if (editable) c->setValidator(new Cp1252Validator(c));
    for (const std::string &item : items) c->addItem(toQt(item));
    // Measured once the items are in; items added later are not counted (see widenToItems).
    if (!editable) fitWidestItem(c);
    return c;
}

void widenToItems(QComboBox *list)
{
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Minimum makes the size hint the lower bound, and AdjustToContents renews that hint as the
    // items change.
    list->setSizePolicy(QSizePolicy::Minimum, list->sizePolicy().verticalPolicy());
}

std::string textOf(const QWidget *widget)
{
    QString text;
    // Check boxes and radio buttons come through QAbstractButton. A widget of no listed kind that
    // is no window gives empty text.
    if (auto *e = qobject_cast<const QLineEdit *>(widget)) text = e->text();
    else if (auto *l = qobject_cast<const QLabel *>(widget)) text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(widget)) text = b->text();
    else if (auto *c = qobject_cast<const QComboBox *>(widget)) text = c->currentText();
    else if (auto *g = qobject_cast<const QGroupBox *>(widget)) text = g->title();
    else if (widget->isWindow()) text = widget->windowTitle();
    std::string out;
    fromQt(text, out);
    return out;
}

void setTextOf(QWidget *widget, std::string_view text)
{
    const QString t = toQt(text);
    // On a drop-down list setCurrentText picks the matching item and changes nothing when there is
    // none. The buddy decides whether a label keeps its marks, as in newLabel.
    if (auto *e = qobject_cast<QLineEdit *>(widget)) e->setText(t);
    else if (auto *l = qobject_cast<QLabel *>(widget)) l->setText(l->buddy() ? t : withoutAccelerators(t));
    else if (auto *b = qobject_cast<QAbstractButton *>(widget)) b->setText(t);
    else if (auto *c = qobject_cast<QComboBox *>(widget)) c->setCurrentText(t);
    else if (auto *g = qobject_cast<QGroupBox *>(widget)) g->setTitle(withoutAccelerators(t));
    else if (widget->isWindow()) widget->setWindowTitle(t);
}

// An object without the property gives an invalid variant, which reads as 0.
int tag(const QObject *object) { return object->property("Tag").toInt(); }

void setTag(QObject *object, int value) { object->setProperty("Tag", value); }

} // namespace ui
