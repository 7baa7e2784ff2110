#include "automation/calendar_record.h"

#include <cmath>

#include "automation/schedules.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "platform/core/cp1252.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace {

constexpr const char *kRecordTable = "CalendarRuns";
constexpr const char *kRecordFile = "\"CalendarRuns.DB\"";

// The due time as stored: whole milliseconds, so that it reads back as the
// key it was written with.
plat::TDateTime storedDue(plat::TDateTime Due)
{
    return double(std::llround(Due * plat::kMSecsPerDay)) / plat::kMSecsPerDay;
}

void aimAtRecord(db::Table &Table)
{
    Table.SetDatabaseName(db::kDataAlias);
    Table.SetTableType(db::ttParadox);
    Table.SetTableName(kRecordTable);
}

bool recordExists()
{
    db::Table table;
    aimAtRecord(table);
    return table.Exists();
}

// Makes the table when it is not there (never inside a transaction: every
// writer calls this first).
void ensureTable()
{
    db::Table table;
    aimAtRecord(table);
    if (table.Exists())
        return;
    table.FieldDefs().Add("Schedule Id", db::ftString, 32, true);
    table.FieldDefs().Add("Due", db::ftDateTime, 0, true);
    table.FieldDefs().Add("Event", db::ftInteger, 0, true);
    table.IndexDefs().Add("", "Schedule Id;Due;Event", db::ixPrimary | db::ixUnique);
    table.CreateTable();
}

void aimAtRecord(db::Query &Query, const std::string &Sql)
{
    Query.SetDatabaseName(db::kDataAlias);
    Query.SetSQL(Sql);
}

// Runs Work; a failure goes to the log, with What.
void orLog(const char *What, const std::function<void()> &Work)
{
    try {
        Work();
    } catch (const std::exception &e) {
        SayQueueProblem(std::string("The calendar's record ") + What + ": " + e.what(), TSayTo::Log);
    }
}

void insertRow(const std::string &ScheduleId, plat::TDateTime Due, std::int32_t Event)
{
    db::Query insert;
    aimAtRecord(insert, std::string("insert or ignore into ") + kRecordFile +
                            " (\"Schedule Id\", \"Due\", \"Event\") values (?, ?, ?)");
    insert.Params(0).SetAsString(plat::upperCase(ScheduleId));
    insert.Params(1).SetAsDateTime(storedDue(Due));
    insert.Params(2).SetAsInteger(Event);
    insert.ExecSQL();
}

} // namespace

TCalendarRunKey CalendarRunKey(const std::string &ScheduleId, plat::TDateTime Due)
{
    return {plat::upperCase(ScheduleId), std::llround(Due * plat::kMSecsPerDay)};
}

TCalendarRecord LoadCalendarRecord()
{
    TCalendarRecord record;
    orLog("could not be read", [&] {
        if (!recordExists())
            return;
        db::Query rows;
        aimAtRecord(rows, std::string("select \"Schedule Id\", \"Due\", \"Event\" from ") + kRecordFile);
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TRecordedRun &run = record[CalendarRunKey(rows.FieldByName("Schedule Id").AsString(),
                                                      rows.FieldByName("Due").AsDateTime())];
            const std::int32_t event = rows.FieldByName("Event").AsInteger();
            if (event == 0)
                run.Whole = true;
            else
                run.Started.insert(event);
        }
    });
    return record;
}

void RecordCalendarDueTime(const std::string &ScheduleId, plat::TDateTime Due)
{
    orLog("could not be written", [&] {
        ensureTable();
        insertRow(ScheduleId, Due, 0);
    });
}

void ForgetCalendarDueTimes(const std::vector<TCalendarRunKey> &Keys)
{
    if (Keys.empty())
        return;
    orLog("could not be written", [&] {
        if (!recordExists())
            return;
        for (const auto &[id, ms] : Keys) {
            db::Query forget;
            aimAtRecord(forget,
                        std::string("delete from ") + kRecordFile + " where \"Schedule Id\" = ? and \"Due\" = ?");
            forget.Params(0).SetAsString(id);
            forget.Params(1).SetAsDateTime(double(ms) / plat::kMSecsPerDay);
            forget.ExecSQL();
        }
    });
}

void DropCalendarRecordBefore(plat::TDateTime Oldest)
{
    orLog("could not be written", [&] {
        if (!recordExists())
            return;
        db::Query drop;
        aimAtRecord(drop, std::string("delete from ") + kRecordFile + " where \"Due\" < ?");
        drop.Params(0).SetAsDateTime(storedDue(Oldest));
        drop.ExecSQL();
    });
}

void PrepareCalendarRun(tSchedule &Schedule, plat::TDateTime Due, const std::set<std::int32_t> &Started)
{
    Schedule.CalendarDue = Due;
    for (std::int32_t i = 1; i <= Schedule.EventCount(); ++i)
        Schedule.Event(i).CalendarEvent = i;
    // Deleting moves the last event into the slot, which was looked at already.
    for (std::int32_t i = Schedule.EventCount(); i >= 1; --i)
        if (Started.count(Schedule.Event(i).CalendarEvent))
            Schedule.GetEvents()->Delete(i);
}

void StartCalendarEvent(const tSchedule &Schedule, std::int32_t Event,
                        const std::function<void(const std::function<void()> &Record)> &Start)
{
    if (Schedule.CalendarDue == 0 || Event == 0) {
        Start({});
        return;
    }
    orLog("could not be made", ensureTable);
    bool recorded = false;
    const auto record = [&] {
        orLog("could not be written", [&] { insertRow(Schedule.ScheduleId, Schedule.CalendarDue, Event); });
        recorded = true;
    };
    Start(record);
    if (!recorded)
        record();
}

void RecordCalendarDecline(const tSchedule &Schedule)
{
    if (Schedule.CalendarDue != 0)
        RecordCalendarDueTime(Schedule.ScheduleId, Schedule.CalendarDue);
}
