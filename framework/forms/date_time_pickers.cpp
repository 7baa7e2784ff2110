/*
 * Builds the two pairs of date and time pickers for a form and writes the first pair back to the
 * table. The system pair is disabled and is not read by StoreModifiedDateTime.
 */
#include "framework/forms/date_time_pickers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

#include "framework/table_staging.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/loaded_entries.h"

namespace {

// Date and Time are references to the caller's pointers, through which the new pickers are handed
// back; the group box owns the widgets as their parent.
void addPair(QWidget *Parent, QVBoxLayout *Layout, const char *Name, const char *Caption, QDateEdit *&Date,
             QTimeEdit *&Time, const char *DateName, const char *TimeName)
{
    QGroupBox *box = ui::newGroupBox(Parent, Name, Caption);
    Layout->addWidget(box);
    auto *grid = new QGridLayout(box);
    Date = new QDateEdit(box);
    Date->setObjectName(DateName);
    Date->setDisplayFormat("M/d/yyyy");
    Time = new QTimeEdit(box);
    Time->setObjectName(TimeName);
    // The register's clock is set to the minute.
    Time->setDisplayFormat("h:mm AP");
    grid->addWidget(Date, 0, 0);
    grid->addWidget(Time, 0, 1);
}

} // namespace

TDateTimePickers NewDateTimePickers(QWidget *Parent, QVBoxLayout *Layout)
{
    TDateTimePickers p{};
    addPair(Parent, Layout, "gbModified", " Modified Date && Time ", p.Date, p.Time, "dtDate", "dtTime");
    p.Date->setCalendarPopup(true);
    addPair(Parent, Layout, "gbSystem", " System Date && Time ", p.SysDate, p.SysTime, "dtSysDate", "dtSysTime");
    p.SysDate->setEnabled(false);
    p.SysTime->setEnabled(false);
    return p;
}

void StoreModifiedDateTime(db::Table &Part, const QDateEdit *Date, const QTimeEdit *Time,
                           const ui::LoadedEntries &Loaded)
{
    EditSingleRow(Part);
    // A TDateTime counts days in its whole part and holds the time of day in its fraction, so
    // floor leaves the day alone.
    const plat::TDateTime day = ui::fromQDateTime(QDateTime(Date->date(), QTime(0, 0)));
    // An unchanged picker is skipped, so the stored value is not overwritten with the picker's
    // rounded display.
    if (Loaded.changed(Date))
        Part.FieldByName("Date").SetAsDateTime(std::floor(day));
    // Seconds are written as 0: a picker at 14:37 stores 14:37:00.
    if (Loaded.changed(Time))
        Part.FieldByName("Time").SetAsDateTime(plat::EncodeTime(Time->time().hour(), Time->time().minute(), 0, 0));
    Part.Post();
}
