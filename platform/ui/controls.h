#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

// Plain controls named after their designed control names (objectName), with
// 8-bit captions. "&" in a caption marks the accelerator key, "&&" shows "&".
namespace ui {

// A push button; it is no default button unless made one (Return in an edit
// clicks nothing by itself).
QPushButton *newButton(QWidget *parent, const char *name, std::string_view caption);
// Adds the buttons to layout as one row, aligned to the right.
void addButtonRow(QBoxLayout *layout, std::initializer_list<QPushButton *> buttons);
// A push button captioned "Cancel" (its accelerator mark aside): what a clerk
// presses to leave a window keeping nothing typed into it. Leaving a control
// for it checks nothing typed there (events.h), and Escape in a bound edit
// of its window is the window's (db_edit.h).
bool isCancelButton(const QWidget *widget);
// The Cancel button of window itself (not of a window it holds) that can be
// pressed now, shown and enabled; nil when it has none.
QPushButton *cancelButtonOf(const QWidget *window);
// A label; with a buddy its accelerator focuses the buddy, without one the
// accelerator marks are only removed from the text.
QLabel *newLabel(QWidget *parent, const char *name, std::string_view caption, QWidget *buddy = nullptr);
// The label of a control whose name starts with a three-letter kind
// ("edtPrice", "chkTax"): named "lbl" and the rest of the control's name
// ("lblPrice"), the control its buddy.
QLabel *newLabelFor(QWidget *parent, QWidget *control, std::string_view caption);
QCheckBox *newCheckBox(QWidget *parent, const char *name, std::string_view caption);
QRadioButton *newRadioButton(QWidget *parent, const char *name, std::string_view caption);
QGroupBox *newGroupBox(QWidget *parent, const char *name, std::string_view caption);
// A one-line edit that refuses text Windows-1252 cannot hold; maxLength 0 means no limit.
QLineEdit *newEdit(QWidget *parent, const char *name, int maxLength = 0);
// A combo box with fixed items (drop-down list, wide enough to show any of
// them whole) or, editable, with a typed text.
QComboBox *newComboBox(QWidget *parent, const char *name, const std::vector<std::string> &items,
                       bool editable = false);
// Keeps a list that is filled again after its window shows (from another
// table, or as a choice changes) as wide as its longest item, however little
// room its layout gives it.
void widenToItems(QComboBox *list);

// 8-bit text of the common text-bearing widgets (QLineEdit, QLabel, buttons,
// QComboBox's current text, QGroupBox's title, a window's title).
std::string textOf(const QWidget *widget);
void setTextOf(QWidget *widget, std::string_view text);

// The spare integer every component of the original carries.
int tag(const QObject *object);
void setTag(QObject *object, int value);

} // namespace ui
