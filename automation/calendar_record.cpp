#include "automation/calendar_record.h"

#include <cmath>

#include "automation/schedules.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "framework/table_open.h"
#include "platform/core/cp1252.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace {

constexpr const char *kRecordTable = "CalendarRuns";
constexpr const char *kRecordFile = "\"CalendarRuns.DB\"";
// The event numbers of the rows that stand for no event.
constexpr std::int32_t kDeclined = 0;
constexpr std::int32_t kOffered = -1;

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

// Readies the record for use (never inside a transaction: every use calls
// this first): a damaged one, its definition or any page of it, is kept
// aside under another name for the shop to look at, said once in the log, so
// that no transaction of the queue meets the damage; a missing one is made
// when Make.
void readyRecord(bool Make)
{
    db::Table table;
    aimAtRecord(table);
    KeepDamagedTable(table.TableFileName(), [](const std::string &Text) { SayQueueProblem(Text, TSayTo::Log); },
                     TDamageCheck::EveryPage);
    if (!Make || table.Exists())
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
        readyRecord(false);
        if (!recordExists())
            return;
        db::Query rows;
        aimAtRecord(rows, std::string("select \"Schedule Id\", \"Due\", \"Event\" from ") + kRecordFile);
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TRecordedRun &run = record[CalendarRunKey(rows.FieldByName("Schedule Id").AsString(),
                                                      rows.FieldByName("Due").AsDateTime())];
            const std::int32_t event = rows.FieldByName("Event").AsInteger();
            if (event == kDeclined)
                run.Whole = true;
            else if (event == kOffered)
                run.Offered = true;
            else
                run.Started.insert(event);
        }
    });
    return record;
}

void RecordCalendarDueTime(const std::string &ScheduleId, plat::TDateTime Due)
{
    orLog("could not be written", [&] {
        readyRecord(true);
        insertRow(ScheduleId, Due, kDeclined);
    });
}

void RecordCalendarOffer(const std::string &ScheduleId, plat::TDateTime Due)
{
    orLog("could not be written", [&] {
        readyRecord(true);
        insertRow(ScheduleId, Due, kOffered);
    });
}

void ForgetCalendarDueTimes(const std::vector<TCalendarRunKey> &Keys)
{
    if (Keys.empty())
        return;
    orLog("could not be written", [&] {
        readyRecord(false);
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
        readyRecord(false);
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
    orLog("could not be made", [] { readyRecord(true); });
    bool recorded = false;
    // Should the row fail, the queue's transaction goes on without it, and
    // the row is written on its own afterwards.
    Start([&] {
        insertRow(Schedule.ScheduleId, Schedule.CalendarDue, Event);
        recorded = true;
    });
    if (!recorded)
        orLog("could not be written", [&] {
            readyRecord(true);
            insertRow(Schedule.ScheduleId, Schedule.CalendarDue, Event);
        });
}

void RecordCalendarDecline(const tSchedule &Schedule)
{
    if (Schedule.CalendarDue != 0)
        RecordCalendarDueTime(Schedule.ScheduleId, Schedule.CalendarDue);
}
