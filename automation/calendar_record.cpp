#include "automation/calendar_record.h"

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
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

// A due time handed out whose row could not be written, with the events of
// the stored schedule (their numbers) that its run has not started. It lives
// as long as the schedule copy that holds it: the prompt's, then its run's.
struct TUnrecordedHandOut {
    plat::TDateTime Due;
    std::set<std::int32_t> EventsLeft;

    TUnrecordedHandOut(plat::TDateTime Due, std::set<std::int32_t> EventsLeft);
    ~TUnrecordedHandOut();
    TUnrecordedHandOut(const TUnrecordedHandOut &) = delete;
    TUnrecordedHandOut &operator=(const TUnrecordedHandOut &) = delete;
};

namespace {

constexpr const char *kRecordTable = "CalendarRuns";
constexpr const char *kRecordFile = "\"CalendarRuns.DB\"";
// The event numbers of the rows that stand for no event.
constexpr std::int32_t kDeclined = 0;
constexpr std::int32_t kHandedOut = -1;
// The rows a statement of the prune drops at most.
constexpr std::size_t kRowsPerDrop = 500;

std::vector<const TUnrecordedHandOut *> &unrecordedHandOuts()
{
    static std::vector<const TUnrecordedHandOut *> handOuts;
    return handOuts;
}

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

void insertRow(const std::string &ScheduleId, plat::TDateTime Due, std::int32_t Event)
{
    db::Query insert;
    aimAtRecord(insert, std::string("insert or ignore into ") + kRecordFile +
                            " (\"Schedule Id\", \"Due\", \"Event\", \"Offset\") values (?, ?, ?, ?)");
    insert.Params(0).SetAsString(plat::upperCase(ScheduleId));
    insert.Params(1).SetAsDateTime(storedDue(Due));
    insert.Params(2).SetAsInteger(Event);
    insert.Params(3).SetAsInteger(plat::clock().offsetMsAt(storedDue(Due)));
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

// A row that could not be read, said once in the log while tillhost runs; the
// load leaves it out.
void sayUnreadableRow(const std::string &ScheduleId, const std::string &Why)
{
    static std::set<std::string> told;
    const std::string text =
        "A row of the calendar's record, of schedule " + ScheduleId + ", could not be read and is left out: " + Why;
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

// The row under Rows' cursor joined to Record: raises, and leaves Record as
// it was, when the row holds what no due time of the calendar has (an edit
// from outside: a due time off the calendar's days, an offset no zone has).
void readRow(const db::DataSet &Rows, bool Offsets, TCalendarRecord &Record)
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
    const auto [run, first] = Record.try_emplace(CalendarRunKey(Rows.FieldByName("Schedule Id").AsString(), due));
    // Of two rows, the earlier instant.
    run->second.OffsetMs = first ? offsetMs : std::max(run->second.OffsetMs, offsetMs);
    if (event == kDeclined)
        run->second.Whole = true;
    else if (event == kHandedOut)
        run->second.HandedOut = true;
    else
        run->second.Started.insert(event);
}

} // namespace

TUnrecordedHandOut::TUnrecordedHandOut(plat::TDateTime Due, std::set<std::int32_t> EventsLeft)
    : Due(Due), EventsLeft(std::move(EventsLeft))
{
    unrecordedHandOuts().push_back(this);
}

TUnrecordedHandOut::~TUnrecordedHandOut()
{
    std::erase(unrecordedHandOuts(), this);
}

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
        db::Query rows;
        aimAtRecord(rows, std::string("select \"Schedule Id\", \"Due\", \"Event\"") + (offsets ? ", \"Offset\"" : "") +
                              " from " + kRecordFile);
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            try {
                readRow(rows, offsets, record);
            } catch (const std::exception &e) {
                sayUnreadableRow(rows.FieldByName("Schedule Id").AsString(), e.what());
            }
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

void RecordCalendarHandOut(tSchedule &Schedule)
{
    bool recorded = false;
    orLog("could not be written", [&] {
        readyRecord(true);
        insertRow(Schedule.ScheduleId, Schedule.CalendarDue, kHandedOut);
        recorded = true;
    });
    if (recorded)
        return;
    std::set<std::int32_t> events;
    for (std::int32_t i = 1; i <= Schedule.EventCount(); ++i)
        events.insert(Schedule.Event(i).CalendarEvent);
    Schedule.UnrecordedHandOut = std::make_shared<TUnrecordedHandOut>(Schedule.CalendarDue, std::move(events));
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
}

plat::TDateTime EarliestUnrecordedHandOut()
{
    plat::TDateTime earliest = 0;
    for (const TUnrecordedHandOut *handOut : unrecordedHandOuts())
        if (!handOut->EventsLeft.empty() && (earliest == 0 || handOut->Due < earliest))
            earliest = handOut->Due;
    return earliest;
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
    if (Schedule.UnrecordedHandOut)
        Schedule.UnrecordedHandOut->EventsLeft.erase(Event);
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
