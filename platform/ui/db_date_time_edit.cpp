/*
 * Binds a date, time or date-and-time picker to a field and converts between plat::TDateTime and
 * QDateTime. Empty has no form of its own in Qt's picker, so the minimum date-time stands for it:
 * setValue() turns 0 into the minimum and Value() turns the minimum back into 0. Keys and steps
 * ask the link for an edit before they change anything.
 */
#include "platform/ui/db_date_time_edit.h"

#include <QKeyEvent>
#include <cmath>

namespace ui {
namespace {

// The date a time picker's value is put on. It lies above the picker's minimum, so a midnight
// picked on it is not mistaken for empty.
const QDate kBase(1899, 12, 30);

} // namespace

QDateTime toQDateTime(plat::TDateTime value)
{
    const plat::DateParts d = plat::DecodeDate(value);
    const plat::TimeParts t = plat::DecodeTime(value);
    return QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second, t.msec));
}

plat::TDateTime fromQDateTime(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    return plat::EncodeDateTime({date.year(), date.month(), date.day()},
                                {time.hour(), time.minute(), time.second(), time.msec()});
}

DBDateTimeEdit::DBDateTimeEdit(QWidget *parent, const char *name, Kind kind, DataSource *source, std::string dataField)
    : QDateTimeEdit(parent), FieldControl(this), kind_(kind)
{
    setObjectName(QString::fromLatin1(name));
    // The smallest value stands for "no value" and shows empty.
    setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    // A space, because Qt takes an empty special text as none set and would show the minimum date
    // itself.
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(kind == Kind::Date   ? QStringLiteral("M/d/yyyy")
                     : kind == Kind::Time ? QStringLiteral("h:mm AP")
                                          : QStringLiteral("M/d/yyyy h:mm:ss AP"));
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] { link_->field()->SetAsDateTime(Value()); };
    // Qt sends this signal for changes made by code too; loading_ keeps a value shown from the
    // field from counting as typed.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!loading_) link_->modified();
    });
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

plat::TDateTime DBDateTimeEdit::Value() const
{
    if (dateTime() == minimumDateTime()) return 0;
    const plat::TDateTime value = fromQDateTime(dateTime());
    // Drops the time of day: 36526.75 (January 1, 2000, 18:00) becomes 36526.
    if (kind_ == Kind::Date) return std::floor(value);
    // Drops the date and the seconds: 14:35:20 gives 14:35, which is 875 / 1440 of a day.
    if (kind_ == Kind::Time) return plat::EncodeTime(time().hour(), time().minute(), 0, 0);
    return value;
}

void DBDateTimeEdit::setValue(plat::TDateTime value)
{
    if (value == 0) setDateTime(minimumDateTime());
    else if (kind_ == Kind::Time) setDateTime(QDateTime(kBase, toQDateTime(value).time()));
    else setDateTime(toQDateTime(value));
}

void DBDateTimeEdit::show()
{
    loading_ = true;
    const db::Field *f = link_->shownField();
    setValue(f && !f->IsNull() ? f->ShownValue().asDateTime() : 0);
    setReadOnly(!link_->canModify());
    loading_ = false;
}

void DBDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const bool changes = (!event->text().isEmpty() && event->text()[0].unicode() >= 0x20) ||
                         event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // A refused key is accepted here, so it goes neither to the picker nor on to the parent. Keys
    // that only move the cursor pass without starting an edit.
    if (changes && !link_->edit()) {
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

// The arrow buttons and the mouse wheel change the value through here without a key press, so the
// edit has to be asked for here as well.
void DBDateTimeEdit::stepBy(int steps)
{
    if (link_->edit()) QDateTimeEdit::stepBy(steps);
}

} // namespace ui
