#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class tHistoryEvent;

// Read-only view of one event, shown modally; its caption is the name of the
// event's program or report.
class TfmHistoryEventMaint : public ui::Form {
    Q_OBJECT
public:
    TfmHistoryEventMaint(QWidget *Owner, const tHistoryEvent &Event);

    QLineEdit *edtEventId, *edtMachineId, *edtType, *edtEventName, *edtSuccessful, *edtDate, *edtTime, *edtMode,
        *edtState, *edtInitRetry, *edtDefRetry, *edtStartedByCalendar, *edtScheduleId, *edtScriptId, *edtComPort;
    QPushButton *btnClose;
};
