#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

// "Edit": asks for one line of text under the label "Enter new caption:".
// The edit gets the focus when the prompt shows; OK and Cancel close with their
// results, and the caller reads edtString's text after OK.
class TGetString : public ui::Form {
    Q_OBJECT
public:
    explicit TGetString(QWidget *Owner = nullptr);

    QLineEdit *edtString;
    QPushButton *btnOK, *btnCancel;

protected:
    void FormShow() override;
};
