#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class TMerlowEdit;

// "Preferences": the export format, the communication retries, the calendar
// and the Samsung listing files. OK writes the "General" settings, and the
// Samsung ones only when their page is the one showing; Cancel writes nothing.
class TfrmFiles : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmFiles(QWidget *Owner = nullptr);

    QTabWidget *PageControl1;
    QWidget *tsGeneral, *tsSamsung;
    QComboBox *cmbExportType;
    QCheckBox *cbAppendCommErr, *cbCalendarActive;
    TMerlowEdit *edtInitRetry, *edtDefRetry, *edtWaitTime;
    QPushButton *btnProperties;
    QCheckBox *cbHeaders, *cbDefault;
    QComboBox *cmbListing;
    QPushButton *btnClearHistory;
    QPushButton *btnOK, *btnCancel;

    void btnOKClick();
    void btnPropertiesClick();
    void btnClearHistoryClick();
};
