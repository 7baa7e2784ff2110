#pragma once

class QLineEdit;
class QListWidget;
class QWidget;

// The NLU keys' panel of the families' NLU forms, filling Parent (which has
// no layout yet): the group box " NLU " with the list lstNLU of the items
// "NLU 1" to "NLU <Keys>", the entry edtPLUNum ("Linked PLU", at most
// CodeLength characters) and the disabled edtPLUName ("PLU Description").
struct TNluPanel {
    QListWidget *List;
    QLineEdit *Code, *Name;
};
TNluPanel NewNluPanel(QWidget *Parent, int Keys, int CodeLength);
