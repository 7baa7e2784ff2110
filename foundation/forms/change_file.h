#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

// "Change File Name": the inventory interface's output file. "Browse" picks
// a file with a save dialog (".DTA" added to a name without extension);
// "OK" stores the name in "File Name" of section "KorvelInvtUpdate" and
// closes with OK, or, with an empty edit, says "Please enter a File Name"
// and stays open; "Cancel" closes. The edit opens empty.
class TfrmChangeFile : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmChangeFile(QWidget *Owner = nullptr);

    QLineEdit *edtOutFile;
    QPushButton *btnBrowse, *btnOK, *btnCancel;

    void btnBrowseClick();
    void btnOKClick();
};
