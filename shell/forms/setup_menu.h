#pragma once

#include "platform/ui/form.h"

class QPushButton;

// The "Setup Menu": the maintenance lists, the preferences and the schedule
// calendar. Alt+X closes it.
class TfmSetup : public ui::Form {
    Q_OBJECT
public:
    explicit TfmSetup(QWidget *Owner = nullptr);

    QPushButton *btnSchedules, *btnMachines, *btnScripts, *btnExports, *btnPreferences, *btnCalendar;

    void btnSchedulesClick();
    void btnCalendarClick();
};
