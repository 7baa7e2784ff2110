#include "automation/calendar_record.h"
#include "automation/calendar_record_aside.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "automation/schedules.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "framework/table_open.h"
#include "framework/table_staging.h"
#include "platform/core/calendar_days.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/db/aliases.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/savepoint.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

namespace {

constexpr const char *kRecordTable = "CalendarRuns";
constexpr const char *kRecordFile = "\"CalendarRuns.DB\"";
// The event numbers of the rows that stand for no event.
constexpr std::int32_t kDeclined = 0;
constexpr std::int32_t kHandedOut = -1;
// The rows a statement of the prune drops at most.
constexpr std::size_t kRowsPerDrop = 500;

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

db::TableDef recordDef()
{
    db::TableDef def;
    def.Fields.Add("Schedule Id", db::ftString, 32, true);
    def.Fields.Add("Due", db::ftDateTime, 0, true);
    def.Fields.Add("Event", db::ftInteger, 0, true);
    // The zone's offset at the due time, in milliseconds; empty in the rows
    // of a record made before it was kept.
    def.Fields.Add("Offset", db::ftInteger);
    // In the row of a due time handed out, the events the stored schedule
    // had then; empty in the rows of a record made before it was kept.
    def.Fields.Add("Events", db::ftInteger);
    // In the row of a due time handed out, those events by what they are
    // (EventIdsText); empty in the rows of a record made before they were
    // kept, whose event numbers are places in the stored schedule.
    def.Fields.Add("Handed Out", db::ftMemo);
    // The id its due time was handed out under, where the Schedule List has
    // stored the schedule under this row's id since; empty where it is the
    // row's, and in the rows of a record made before renames were followed.
    def.Fields.Add("Handed Out As", db::ftString, 32);
    def.Indexes.Add("", "Schedule Id;Due;Event", db::ixPrimary | db::ixUnique);
    return def;
}

// Readies the record for use (never inside a transaction: every use calls
// this first) and gives its fields, none when there is no record: a damaged
// one, its definition or any page of it, is kept aside under another name for
// the shop to look at, said once in the log, so that no transaction of the
// queue meets the damage; a missing one is made when Make; one of an earlier
// form gets the fields it lacks, or, when it cannot be written, is read as it
// stands, said once in the log.
std::optional<db::TableDef> readyRecord(bool Make)
{
    static bool toldEarlierForm = false;
    db::Table table;
    aimAtRecord(table);
    const std::string path = table.TableFileName();
    KeepDamagedTable(path, [](const std::string &Text) { SayQueueProblem(Text, TSayTo::Log); },
                     TDamageCheck::EveryPage);
    if (!Make && !table.Exists())
        return std::nullopt;
    const db::TableDef def = recordDef();
    try {
        db::CheckTableStructure(path, def);
    } catch (const std::exception &e) {
        if (!table.Exists())
            throw;
        db::TableDef standing = db::ReadTableDef(path);
        if (std::all_of(def.Fields.begin(), def.Fields.end(),
                        [&](const db::FieldDef &Field) { return standing.Fields.Find(Field.Name); }))
            throw;
        if (!std::exchange(toldEarlierForm, true))
            SayQueueProblem(std::string("The calendar's record could not be brought to its present form, and is read "
                                        "as it stands: ") + e.what(), TSayTo::Log);
        return standing;
    }
    toldEarlierForm = false;
    return def;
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

// A row as first written stays; but a hand-out's row (the events of
// HandOut, a schedule copy readied by PrepareCalendarRun) takes the latest
// hand-out's, which keeps the events of the first where the record has them.
// Every row takes the id its due time was handed out under from the
// hand-out's row.
void insertRow(const std::string &ScheduleId, plat::TDateTime Due, std::int32_t Event,
               const tSchedule *HandOut = nullptr)
{
    db::Query insert;
    aimAtRecord(insert, std::string(HandOut ? "insert or replace into " : "insert or ignore into ") + kRecordFile +
                            " (\"Schedule Id\", \"Due\", \"Event\", \"Offset\", \"Events\", \"Handed Out\", "
                            "\"Handed Out As\") values (?, ?, ?, ?, ?, ?, (select \"Handed Out As\" from " +
                            kRecordFile + " where \"Schedule Id\" = ? and \"Due\" = ? and \"Event\" = ?))");
    const std::string id = plat::upperCase(ScheduleId);
    insert.Params(0).SetAsString(id);
    insert.Params(1).SetAsDateTime(storedDue(Due));
    insert.Params(2).SetAsInteger(Event);
    insert.Params(3).SetAsInteger(plat::clock().offsetMsAt(storedDue(Due)));
    if (HandOut) {
        insert.Params(4).SetAsInteger(HandOut->CalendarEvents);
        if (!HandOut->CalendarHandOut.empty())
            insert.Params(5).SetAsString(EventIdsText(HandOut->CalendarHandOut));
    }
    insert.Params(6).SetAsString(id);
    insert.Params(7).SetAsDateTime(storedDue(Due));
    insert.Params(8).SetAsInteger(kHandedOut);
    insert.ExecSQL();
}

// Whether the row under Rows' cursor is of one of the due times Keep; a row
// that cannot be read is of none.
bool kept(const db::DataSet &Rows, const std::set<TCalendarRunKey> &Keep)
{
    if (Keep.empty())
        return false;
    try {
        const plat::TDateTime due = Rows.FieldByName("Due").AsDateTime();
        return plat::IsCalendarDateTime(due) &&
               Keep.contains(CalendarRunKey(Rows.FieldByName("Schedule Id").AsString(), due));
    } catch (const std::exception &) {
        return false;
    }
}

// A row that could not be read, of the table or kept aside in the settings
// file (Where), said once in the log while tillhost runs, in a line of a few
// hundred characters whatever the row holds; the load leaves it out.
void sayUnreadableRow(const std::string &Where, const std::string &ScheduleId, const std::string &Why)
{
    static std::set<std::string> told;
    const std::string text = "A row of the calendar's record" + Where +
                             (ScheduleId.empty() ? "" : ", of schedule " + LogExcerpt(ScheduleId, 64) + ",") +
                             " could not be read and is left out: " + LogExcerpt(Why, 240);
    if (told.insert(text).second)
        SayQueueProblem(text, TSayTo::Log);
}

// The whole number a row's field holds from Low to High: raises, naming What,
// for any other value, which the calendar cannot compute with.
std::int64_t wholeNumber(const db::Field &Field, double Low, double High, const char *What)
{
    const double value = Field.AsFloat();
    if (!(value >= Low && value <= High) || value != std::trunc(value))
        throw std::runtime_error(std::string(What) + " " + Field.AsString() + " is out of range.");
    return std::int64_t(value);
}

// Writes a row on its own (a hand-out's with the events of HandOut); one the
// record cannot take is kept aside.
void writeRow(const std::string &ScheduleId, plat::TDateTime Due, std::int32_t Event,
              const tSchedule *HandOut = nullptr)
{
    bool written = false;
    orLog("could not be written", [&] {
        readyRecord(true);
        insertRow(ScheduleId, Due, Event, HandOut);
        written = true;
    });
    if (!written)
        orLog("could not be kept aside in the settings file either", [&] {
            const auto [id, due] = CalendarRunKey(ScheduleId, Due);
            KeepCalendarRowAside({id, due, Event, plat::clock().offsetMsAt(storedDue(Due)),
                                  HandOut ? HandOut->CalendarEvents : 0,
                                  HandOut ? HandOut->CalendarHandOut : std::vector<TSchEventId>{}, {}});
        });
}

// The rows of the record's key Key: the due time declined (Event 0), one of
// its events started (n), or the due time handed out (-1) with the events
// the stored schedule had then (Events, 0 when not known), by what they are
// where the row says (HandedOutWith); each with the id the due time was
// handed out under where the schedule was renamed since (HandedOutAs).
void addRow(TCalendarRecord &Record, const TCalendarRunKey &Key, std::int64_t OffsetMs, std::int32_t Event,
            std::int32_t Events, std::vector<TSchEventId> HandedOutWith, const std::string &HandedOutAs)
{
    const auto [run, first] = Record.try_emplace(Key);
    if (!HandedOutAs.empty())
        run->second.HandedOutAs = HandedOutAs;
    // Of two rows, the earlier instant.
    run->second.OffsetMs = first ? OffsetMs : std::max(run->second.OffsetMs, OffsetMs);
    if (Event == kDeclined)
        run->second.Whole = true;
    else if (Event == kHandedOut) {
        run->second.HandedOut = true;
        run->second.HandedOutEvents = std::max(run->second.HandedOutEvents, Events);
        // Every hand-out of a due time says the same events; one of a record
        // of the earlier form says none.
        if (run->second.HandedOutWith.empty())
            run->second.HandedOutWith = std::move(HandedOutWith);
    } else
        run->second.Started.insert(Event);
}

// The row under Rows' cursor joined to Record: raises, and leaves Record as
// it was, when the row holds what no due time of the calendar has (an edit
// from outside: a due time off the calendar's days, an offset no zone has),
// or a hand-out whose events do not read or are more or fewer than its count.
// Offsets, Events, HandedOut and Renames say whether the record has those
// fields.
void readRow(const db::DataSet &Rows, bool Offsets, bool Events, bool HandedOut, bool Renames,
             TCalendarRecord &Record)
{
    const plat::TDateTime due = Rows.FieldByName("Due").AsDateTime();
    if (!plat::IsCalendarDateTime(due))
        throw std::runtime_error("its due time lies on no day of the years 1 to 9999.");
    // A row of a record made before the offsets were kept takes the offset
    // the due time has.
    const db::Field *offset = Offsets ? &Rows.FieldByName("Offset") : nullptr;
    const std::int64_t offsetMs = offset && !offset->IsNull()
                                      ? wholeNumber(*offset, -plat::kMSecsPerDay, plat::kMSecsPerDay, "its offset")
                                      : plat::clock().offsetMsAt(due);
    const auto event = std::int32_t(
        wholeNumber(Rows.FieldByName("Event"), kHandedOut, std::numeric_limits<std::int32_t>::max(), "its event"));
    const db::Field *events = Events ? &Rows.FieldByName("Events") : nullptr;
    const auto eventsThen = events && !events->IsNull()
                                ? std::int32_t(wholeNumber(*events, 0, std::numeric_limits<std::int32_t>::max(),
                                                           "its number of events"))
                                : 0;
    std::vector<TSchEventId> handedOutWith;
    if (const db::Field *ids = HandedOut ? &Rows.FieldByName("Handed Out") : nullptr; ids && !ids->IsNull())
        handedOutWith = ReadHandedOutEvents(ids->AsString(), eventsThen);
    const db::Field *handedOutAs = Renames ? &Rows.FieldByName("Handed Out As") : nullptr;
    addRow(Record, CalendarRunKey(Rows.FieldByName("Schedule Id").AsString(), due), offsetMs, event, eventsThen,
           std::move(handedOutWith),
           handedOutAs && !handedOutAs->IsNull() ? plat::upperCase(handedOutAs->AsString()) : std::string());
}

// "The run of schedule <id> due <date> <time>", as the log names a run.
std::string runText(const std::string &ScheduleId, plat::TDateTime Due)
{
    return "The run of schedule " + ScheduleId + " due " + plat::DateToStr(Due) + " " + plat::TimeToStr(Due);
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
        const std::optional<db::TableDef> fields = readyRecord(false);
        if (!fields)
            return;
        const bool offsets = fields->Fields.Find("Offset") != nullptr;
        const bool events = fields->Fields.Find("Events") != nullptr;
        const bool handedOut = fields->Fields.Find("Handed Out") != nullptr;
        const bool renames = fields->Fields.Find("Handed Out As") != nullptr;
        db::Query rows;
        aimAtRecord(rows, std::string("select \"Schedule Id\", \"Due\", \"Event\"") + (offsets ? ", \"Offset\"" : "") +
                              (events ? ", \"Events\"" : "") + (handedOut ? ", \"Handed Out\"" : "") +
                              (renames ? ", \"Handed Out As\"" : "") + " from " + kRecordFile);
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            try {
                readRow(rows, offsets, events, handedOut, renames, record);
            } catch (const std::exception &e) {
                sayUnreadableRow("", rows.FieldByName("Schedule Id").AsString(), e.what());
            }
        }
    });
    orLog("kept aside could not be read", [&] {
        const auto unreadable = [](const std::string &ScheduleId, const std::string &Why) {
            sayUnreadableRow(" in the settings file", ScheduleId, Why);
        };
        for (TCalendarRowAside &row : CalendarRowsAside(unreadable))
            addRow(record, {row.ScheduleId, row.DueMs}, row.OffsetMs, row.Event, row.Events,
                   std::move(row.HandedOutWith), row.HandedOutAs);
    });
    return record;
}

std::vector<plat::TDateTime> OpenCalendarDueTimes()
{
    std::vector<plat::TDateTime> open;
    for (const auto &[key, run] : LoadCalendarRecord())
        if ((run.HandedOut || !run.Started.empty()) && !run.Answered(std::numeric_limits<std::size_t>::max()))
            open.push_back(double(key.second) / plat::kMSecsPerDay);
    return open;
}

void RecordCalendarDueTime(const std::string &ScheduleId, plat::TDateTime Due)
{
    writeRow(ScheduleId, Due, kDeclined);
}

void RecordCalendarHandOut(const tSchedule &Schedule)
{
    writeRow(Schedule.ScheduleId, Schedule.CalendarDue, kHandedOut, &Schedule);
}

void RecordCalendarRunLeftEmpty(const tSchedule &Schedule)
{
    SayQueueProblem(runText(Schedule.ScheduleId, Schedule.CalendarDue) +
                        " was left with nothing to run: the events it had still to start are no longer in the "
                        "schedule.",
                    TSayTo::Log);
    RecordCalendarDueTime(Schedule.ScheduleId, Schedule.CalendarDue);
}

void RecordCalendarRunDropped(const std::string &ScheduleId, plat::TDateTime Due)
{
    SayQueueProblem(runText(ScheduleId, Due) +
                        " is dropped with events still to start: the calendar no longer gives that due time.",
                    TSayTo::Log);
    RecordCalendarDueTime(ScheduleId, Due);
}

void SayCalendarRunGoesOnWithout(const tSchedule &Schedule, const std::vector<TSchEventId> &Gone)
{
    std::string events;
    for (const TSchEventId &event : Gone)
        events += (events.empty() ? "" : ", ") + event.ScrptId + " on " + event.MachineId + " at " +
                  plat::TimeToStr(double(event.TimeMs) / plat::kMSecsPerDay);
    SayQueueProblem(runText(Schedule.ScheduleId, Schedule.CalendarDue) +
                        " goes on as it was handed out, with events the schedule no longer has: " + events + ".",
                    TSayTo::Log);
}

void ForgetCalendarDueTimes(const std::vector<TCalendarRunKey> &Keys)
{
    if (Keys.empty())
        return;
    orLog("could not be written", [&] {
        if (!readyRecord(false))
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
    const std::set<TCalendarRunKey> forgotten(Keys.begin(), Keys.end());
    orLog("kept aside could not be written", [&] {
        DropCalendarRowsAside(
            [&](const TCalendarRowAside &Row) { return forgotten.contains({Row.ScheduleId, Row.DueMs}); });
    });
}

void DropCalendarRecordBefore(plat::TDateTime Oldest, const std::set<TCalendarRunKey> &Keep)
{
    orLog("could not be written", [&] {
        if (!readyRecord(false))
            return;
        // The rows before Oldest are few but for those of the open due times,
        // which may be many: those are told apart here, and the others
        // dropped by their row ids, a bounded number to a statement.
        RunInTransaction(db::kDataAlias, [&] {
            std::vector<std::int64_t> dropped;
            db::Query rows;
            aimAtRecord(rows, std::string("select rowid, \"Schedule Id\", \"Due\" from ") + kRecordFile +
                                  " where \"Due\" < ?");
            rows.Params(0).SetAsDateTime(storedDue(Oldest));
            rows.Open();
            for (rows.First(); !rows.Eof(); rows.Next())
                if (!kept(rows, Keep))
                    dropped.push_back(rows.Fields(0).AsLargeInt());
            for (std::size_t from = 0; from < dropped.size(); from += kRowsPerDrop) {
                const std::size_t count = std::min(kRowsPerDrop, dropped.size() - from);
                std::string sql = std::string("delete from ") + kRecordFile + " where rowid in (?";
                for (std::size_t i = 1; i < count; ++i)
                    sql += ", ?";
                db::Query drop;
                aimAtRecord(drop, sql + ")");
                for (std::size_t i = 0; i < count; ++i)
                    drop.Params(int(i)).SetAsInteger(dropped[from + i]);
                drop.ExecSQL();
            }
        });
    });
    orLog("kept aside could not be written", [&] {
        DropCalendarRowsAside([oldest = CalendarRunKey({}, Oldest).second, &Keep](const TCalendarRowAside &Row) {
            return Row.DueMs < oldest && !Keep.contains({Row.ScheduleId, Row.DueMs});
        });
    });
}

bool TRecordedRun::Answered(std::size_t EventsNow) const
{
    if (Whole)
        return true;
    if (!HandedOutWith.empty()) {
        for (std::size_t n = 1; n <= HandedOutWith.size(); ++n)
            if (!Started.contains(std::int32_t(n)))
                return false;
        return true;
    }
    return Started.size() >= (HandedOutEvents > 0 ? std::size_t(HandedOutEvents) : EventsNow);
}

std::vector<TSchEventId> PrepareCalendarRun(tSchedule &Schedule, plat::TDateTime Due, const TRecordedRun &Recorded)
{
    Schedule.CalendarDue = Due;
    Schedule.CalendarHandOut = Recorded.HandedOutWith;
    Schedule.CalendarEvents = Schedule.EventCount();
    TArray &events = *Schedule.GetEvents();
    if (Schedule.CalendarHandOut.empty() && !Recorded.Started.empty()) {
        // Numbered as the tillhost that started some of them numbered them;
        // those at the places started leave the copy. Deleting moves the
        // last event into the slot, which was looked at already.
        for (std::int32_t i = Schedule.EventCount(); i >= 1; --i)
            if (Recorded.Started.contains(i))
                events.Delete(i);
            else
                Schedule.Event(i).CalendarEvent = i;
        return {};
    }
    if (Schedule.CalendarHandOut.empty()) {
        for (std::int32_t i = 1; i <= Schedule.EventCount(); ++i) {
            Schedule.CalendarHandOut.push_back(Schedule.Event(i).Id());
            Schedule.Event(i).CalendarEvent = i;
        }
        return {};
    }
    // The run goes on as it was handed out, whatever the schedule holds now.
    // Each event it was handed out with, in order, takes an event alike of
    // the schedule that none took before it; one that finds none is gone.
    std::multiset<TSchEventId> standing;
    for (std::int32_t i = 1; i <= Schedule.EventCount(); ++i)
        standing.insert(Schedule.Event(i).Id());
    events.Clear();
    Schedule.CalendarEvents = std::int32_t(Schedule.CalendarHandOut.size());
    std::vector<TSchEventId> gone;
    for (std::int32_t n = 1; n <= Schedule.CalendarEvents; ++n) {
        const TSchEventId &id = Schedule.CalendarHandOut[std::size_t(n - 1)];
        const auto still = standing.find(id);
        const bool kept = still != standing.end();
        if (kept)
            standing.erase(still);
        if (Recorded.Started.contains(n))
            continue;
        auto *event = CreateComponent<tSchEvent>(&Schedule);
        event->MachineId = id.MachineId;
        event->ScrptId = id.ScrptId;
        event->TimeOfDay = double(id.TimeMs) / plat::kMSecsPerDay;
        event->CalendarEvent = n;
        events.Add(event);
        if (!kept)
            gone.push_back(id);
    }
    return gone;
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
        writeRow(Schedule.ScheduleId, Schedule.CalendarDue, Event);
}

void RecordCalendarDecline(const tSchedule &Schedule)
{
    if (Schedule.CalendarDue != 0)
        RecordCalendarDueTime(Schedule.ScheduleId, Schedule.CalendarDue);
}

namespace {

std::vector<TCalendarNameWatch::TNameTaken *> &nameWatches()
{
    static std::vector<TCalendarNameWatch::TNameTaken *> watches;
    return watches;
}

// Runs Sql on the record with Ids as its parameters.
void execOnRecord(const std::string &Sql, const std::vector<std::string> &Ids)
{
    db::Query query;
    aimAtRecord(query, Sql);
    for (std::size_t i = 0; i < Ids.size(); ++i)
        query.Params(int(i)).SetAsString(Ids[i]);
    query.ExecSQL();
}

// The latest due time of the record's To, in whole milliseconds, when it was
// handed out and still had events to start.
std::optional<std::int64_t> openLatest(const TCalendarRecord &Record, const std::string &To)
{
    const auto latest =
        std::find_if(Record.rbegin(), Record.rend(), [&To](const auto &Item) { return Item.first.first == To; });
    if (latest == Record.rend() || !latest->second.HandedOut ||
        latest->second.Answered(latest->second.HandedOutWith.size()))
        return std::nullopt;
    return latest->first.second;
}

} // namespace

void StoreSchedule(const std::string &OldId, const std::string &NewId, const std::function<void()> &Store)
{
    const std::string from = plat::upperCase(OldId), to = plat::upperCase(NewId);
    if (from == to) {
        Store();
        return;
    }
    // The record as the store finds it, readied outside the transaction;
    // with no table, nothing of it but the rows kept aside.
    const TCalendarRecord before = LoadCalendarRecord();
    std::optional<bool> table;
    orLog("could not be read", [&] { table = readyRecord(false).has_value(); });
    bool followed = table == false;
    RunInTransaction(db::kDataAlias, [&] {
        if (table == true)
            orLog("could not be written", [&] {
                db::Database database;
                database.Params().push_back("PATH=" + db::Database::ResolveDirectory(db::kDataAlias));
                database.Open();
                db::Savepoint moving(database);
                const std::string update = std::string("update ") + kRecordFile + " set ";
                const std::string id = "\"Schedule Id\"", as = "\"Handed Out As\"";
                execOnRecord(std::string("delete from ") + kRecordFile + " where " + id + " = ?", {to});
                if (!from.empty()) {
                    execOnRecord(update + id + " = ?, " + as + " = coalesce(" + as + ", ?) where " + id + " = ?",
                                 {to, from, from});
                    // Renamed back: handed out under the id it has.
                    execOnRecord(update + as + " = null where " + id + " = ? and " + as + " = ?", {to, to});
                }
                moving.Release();
                followed = true;
            });
        Store();
    });
    if (!followed)
        return;
    orLog("kept aside could not be written", [&] {
        ChangeCalendarRowsAside([&](std::vector<TCalendarRowAside> &Rows) {
            std::erase_if(Rows, [&to](const TCalendarRowAside &Row) { return Row.ScheduleId == to; });
            for (TCalendarRowAside &row : Rows)
                if (!from.empty() && row.ScheduleId == from) {
                    row.ScheduleId = to;
                    if (row.HandedOutAs.empty())
                        row.HandedOutAs = from;
                    else if (row.HandedOutAs == to)
                        row.HandedOutAs.clear();
                }
        });
    });
    // The runs of To's own schedule that the store drops with events still
    // to start: the record's, and those still going that the watches stop.
    std::set<std::int64_t> dropped;
    if (const std::optional<std::int64_t> due = openLatest(before, to))
        dropped.insert(*due);
    for (TCalendarNameWatch::TNameTaken *watch : std::vector(nameWatches()))
        if (const std::optional<plat::TDateTime> due = (*watch)(OldId, NewId))
            dropped.insert(CalendarRunKey(to, *due).second);
    const std::string why =
        from.empty() ? "a new schedule " + NewId + " was added." : "schedule " + OldId + " was renamed " + NewId + ".";
    for (const std::int64_t due : dropped)
        SayQueueProblem(runText(to, double(due) / plat::kMSecsPerDay) + " is dropped with events still to start: " +
                            why,
                        TSayTo::Log);
}

TCalendarNameWatch::TCalendarNameWatch(TNameTaken NameTaken) : FNameTaken(std::move(NameTaken))
{
    nameWatches().push_back(&FNameTaken);
}

TCalendarNameWatch::~TCalendarNameWatch()
{
    std::erase(nameWatches(), &FNameTaken);
}
