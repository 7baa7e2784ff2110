#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

// The "Export" options dialog the grid style shows for PLU-type programs:
// rbOverwrite "Overwrite existing file", rbAppend "Append to existing file",
// rbAppendUpdate "Append/Update" (hidden unless the caller shows it), the check
// box cbExportChanges "Export changes only", btnOK and btnCancel. No radio
// button is selected at first.
//
// For an import the caller re-captions it (UseForImport): "Append/Update"
// updates the PLUs a file names, whole or partial (a list with a header line).
class TdlgExport : public ui::Form {
    Q_OBJECT
public:
    explicit TdlgExport(QWidget *AOwner = nullptr);

    QRadioButton *rbOverwrite, *rbAppend, *rbAppendUpdate;
    QCheckBox *cbExportChanges;
    QPushButton *btnOK, *btnCancel;

    // "Import PLU File", "Overwrite existing PLU file", "Append to existing PLU
    // file", "Import partial PLU file", and "Append/Update" shown.
    void UseForImport();
};
