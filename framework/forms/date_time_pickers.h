#pragma once

class QDateEdit;
class QTimeEdit;
class QVBoxLayout;
class QWidget;
namespace db {
class Table;
}
namespace ui {
class LoadedEntries;
}

// The pickers of the families' date and time forms, each pair in a group
// box added to Layout (Parent's): the date and time the user modifies
// (" Modified Date && Time ": dtDate, with its calendar, and dtTime) and the
// computer's (" System Date && Time ": dtSysDate and dtSysTime, disabled).
// Dates show as M/d/yyyy.
struct TDateTimePickers {
    QDateEdit *Date, *SysDate;
    QTimeEdit *Time, *SysTime;
};
TDateTimePickers NewDateTimePickers(QWidget *Parent, QVBoxLayout *Layout);

// Writes the modified date and time into the part's only row (appended when
// there is none) and posts it: "Date" the day alone, "Time" the time of day,
// each once the clerk changed it from what Loaded has it loaded with (a
// picker that shows no stored value, one not loaded, is written).
void StoreModifiedDateTime(db::Table &Part, const QDateEdit *Date, const QTimeEdit *Time,
                           const ui::LoadedEntries &Loaded);
