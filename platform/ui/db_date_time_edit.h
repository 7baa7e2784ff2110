#pragma once

#include <QDateTimeEdit>
#include <string>

#include "platform/core/datetime.h"
#include "platform/ui/field_link.h"

namespace ui {

// A date, time or date-and-time picker of a field. A blank field (or the
// date-time 0) shows empty; the picked value is written when the control is
// left or the data source asks for it. A time picker takes a time of day to
// the minute, as a register keeps it.
class DBDateTimeEdit : public QDateTimeEdit, public FieldControl {
    Q_OBJECT
public:
    enum class Kind { Date, Time, DateTime };

    DBDateTimeEdit(QWidget *parent, const char *name, Kind kind, DataSource *source = nullptr,
                   std::string dataField = {});

    // The value shown, 0 when empty.
    plat::TDateTime Value() const;
    void setValue(plat::TDateTime value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;

private:
    void show();

    Kind kind_;
    bool loading_ = false;
};

// Between the system's date-times and Qt's.
QDateTime toQDateTime(plat::TDateTime value);
plat::TDateTime fromQDateTime(const QDateTime &value);

} // namespace ui
