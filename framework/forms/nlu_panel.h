#pragma once

#include <functional>

class QLineEdit;
class QListWidget;
class QObject;
class QWidget;
namespace db {
class Table;
}

// The NLU keys' panel of the families' NLU forms, filling Parent (which has
// no layout yet): the group box " NLU " with the list lstNLU of the items
// "NLU 1" to "NLU <Keys>", the entry edtPLUNum ("Linked PLU", at most
// CodeLength characters) and the disabled edtPLUName ("PLU Description").
// OnKey runs when another key is chosen, OnCode when the user edits the
// code; the connections end with Context (the form).
struct TNluPanel {
    QListWidget *List;
    QLineEdit *Code, *Name;
};
TNluPanel NewNluPanel(QWidget *Parent, int Keys, int CodeLength, QObject *Context, std::function<void()> OnKey,
                      std::function<void()> OnCode);

// Shows in Name the description of the PLU whose code Code holds, found on
// Plu's current index; "Unknown PLU" when Plu is nil or closed or has none.
void ShowLinkedPlu(const QLineEdit *Code, QLineEdit *Name, db::Table *Plu);
