#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "automation/calendar_record.h"
#include "automation/calendar_record_aside.h"
#include "automation/registration.h"
#include "automation/schedule_run.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/machine.h"
#include "framework/table_staging.h"
#include "platform/core/calendar_days.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/query.h"
#include "platform/db/table_files.h"
#include "platform/db/write_fault.h"
#include "testsupport/file_state.h"
#include "testsupport/permission_bits.h"

namespace autotest {
namespace {

using plat::EncodeDate;
using plat::EncodeTime;

class CalendarRecord : public AutomationTest {
protected:
    CalendarRecord()
    {
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Z", {"tEcrRptSam5100Financial", "tEcrRptSam5100Financial"}));
    }

    // A calendar run of "Close" for due_ with these events (each of two
    // actions), not ticked yet.
    std::unique_ptr<TScheduleRun> closeRun(const std::vector<Ev> &events)
    {
        std::unique_ptr<tSchedule> s = schedule("Close", events);
        PrepareCalendarRun(*s, due_, {});
        s->RunFrom = due_;
        const TScheduleRunOptions options = PrepareScheduleRun(*s, true, plat::Now());
        return std::make_unique<TScheduleRun>(std::move(s), options, [](const std::string &) {});
    }

    // "Open" recorded just before due_, and a run of "Close" whose events
    // start at 10:00 and 10:30.
    std::unique_ptr<TScheduleRun> closeRunOfTwoEvents()
    {
        RecordCalendarDueTime("Open", due_ - 1);
        return closeRun({{"M1", "Z", 10, 0}, {"M1", "Z", 10, 30}});
    }

    // Loads the record twice, as two starts do, where it holds "Sound"
    // declined for due_, a row to leave out, and Others rows of other due
    // times: each load reads Sound and those, and the log says once, in a line
    // of sane length, that a row was left out. What the log said.
    std::string loadLeavingOutARow(std::size_t Others = 0)
    {
        testing::internal::CaptureStderr();
        const TCalendarRecord first = LoadCalendarRecord(), second = LoadCalendarRecord();
        const std::string log = testing::internal::GetCapturedStderr();
        for (const TCalendarRecord &record : {first, second}) {
            const auto sound = record.find(CalendarRunKey("Sound", due_));
            EXPECT_EQ(record.size(), 1u + Others);
            EXPECT_TRUE(sound != record.end() && sound->second.Whole);
        }
        EXPECT_EQ(log.find("could not"), log.rfind("could not")) << log;
        EXPECT_LT(log.size(), 400u);
        return log;
    }

    const plat::TDateTime due_ = EncodeDate(2026, 3, 14) + EncodeTime(10, 0, 0, 0);
};

// Declines and event starts read back under the schedule's id upper-cased
// and the due time to the millisecond; the table is its owner's alone, and
// old due times and forgotten ones leave it.
TEST_F(CalendarRecord, KeepsDeclinesAndStartsUntilDroppedOrForgotten)
{
    EXPECT_TRUE(LoadCalendarRecord().empty());
    RecordCalendarDueTime("Close", due_);
    RecordCalendarDueTime("Close", due_);
    RecordCalendarDueTime("Night", due_ + 1);
    std::unique_ptr<tSchedule> s = schedule("Open", {{"M1", "Z", 10, 0}, {"M1", "Z", 11, 0}});
    PrepareCalendarRun(*s, due_, {});
    StartCalendarEvent(*s, 2, [](const std::function<void()> &) {});

    TCalendarRecord record = LoadCalendarRecord();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_TRUE(record[CalendarRunKey("close", due_)].Whole);
    EXPECT_TRUE(record[CalendarRunKey("NIGHT", due_ + 1)].Whole);
    const TRecordedRun &open = record[CalendarRunKey("Open", due_)];
    EXPECT_FALSE(open.Whole);
    EXPECT_EQ(open.Started, std::set<std::int32_t>{2});

    struct stat st{};
    ASSERT_EQ(::stat(plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    DropCalendarRecordBefore(due_ + 1);
    ForgetCalendarDueTimes({CalendarRunKey("night", due_ + 1)});
    EXPECT_TRUE(LoadCalendarRecord().empty());
}

// The due times a start may still go on with, whose day lines the Calendar
// window keeps: a run handed out and not answered, or one with an event
// started whose hand-out the record does not hold; not a due time declined
// (after its hand-out too), nor a run whose every event it was handed out
// with started.
TEST_F(CalendarRecord, TheOpenDueTimesAreTheRunsAStartMayStillGoOnWith)
{
    const plat::TDateTime hour = 1.0 / 24;
    // A run of Id due at Due, handed out or not, with the events Started.
    const auto run = [this](const char *Id, plat::TDateTime Due, bool HandedOut, std::vector<std::int32_t> Started) {
        std::unique_ptr<tSchedule> s = schedule(Id, {{"M1", "Z", 10, 0}, {"M1", "Z", 11, 0}});
        PrepareCalendarRun(*s, Due, {});
        if (HandedOut)
            RecordCalendarHandOut(*s);
        for (const std::int32_t event : Started)
            StartCalendarEvent(*s, event, [](const std::function<void()> &) {});
        return s;
    };
    RecordCalendarDueTime("Declined", due_);
    run("Waiting", due_ + hour, true, {});
    run("Part", due_ + 2 * hour, true, {1});
    run("Done", due_ + 3 * hour, true, {1, 2});
    run("Started", due_ + 4 * hour, false, {2});
    RecordCalendarDecline(*run("Refused", due_ + 5 * hour, true, {}));
    std::vector<std::int64_t> open;
    for (const plat::TDateTime due : OpenCalendarDueTimes())
        open.push_back(CalendarRunKey("", due).second);
    std::sort(open.begin(), open.end());
    std::vector<std::int64_t> expected;
    for (const plat::TDateTime due : {due_ + hour, due_ + 2 * hour, due_ + 4 * hour})
        expected.push_back(CalendarRunKey("", due).second);
    EXPECT_EQ(open, expected);
}

// The Schedule List's Edit storing a schedule under a new id takes the
// record's rows of the old id along, in the transaction that stores the
// schedule, those kept aside in the settings file too, each saying the id its
// due time was handed out under: a store that fails leaves the record as it
// was, and a run handed out before the rename writes its next rows under the
// new id. The rows the new id had of its own (a schedule of that id deleted
// before) go, its run with events still to start said in the log. Renamed
// back, the rows say no other id. A schedule added under the id takes none
// and drops them all.
TEST_F(CalendarRecord, ARenameInTheScheduleListTakesTheRecordAlong)
{
    const auto rows = [] {
        std::vector<std::string> text;
        for (const auto &[key, run] : LoadCalendarRecord())
            text.push_back(key.first + " " + plat::FormatDateTime("mm/dd hh:nn", double(key.second) / plat::kMSecsPerDay) +
                           (run.Whole ? " declined" : "") + (run.HandedOut ? " handed out" : "") + ", started " +
                           std::to_string(run.Started.size()) + (run.HandedOutAs.empty() ? "" : " as " + run.HandedOutAs));
        return text;
    };
    std::unique_ptr<tSchedule> close = schedule("Close", {{"M1", "Z", 10, 0}, {"M1", "Z", 10, 30}});
    PrepareCalendarRun(*close, due_, {});
    RecordCalendarHandOut(*close);
    close->RunFrom = due_;
    const TScheduleRunOptions options = PrepareScheduleRun(*close, true, plat::Now());
    TScheduleRun run(std::move(close), options, [](const std::string &) {});
    run.Tick();
    KeepCalendarRowAside({"CLOSE", CalendarRunKey("", due_ - 1).second, 0, 0, 0, {}, {}});
    const std::unique_ptr<tSchedule> late = schedule("Late", {{"M1", "Z", 11, 0}});
    PrepareCalendarRun(*late, due_ + 1.0 / 24, {});
    RecordCalendarHandOut(*late);
    const std::vector<std::string> before = rows();
    ASSERT_EQ(before, (std::vector<std::string>{"CLOSE 03/13 10:00 declined, started 0",
                                                "CLOSE 03/14 10:00 handed out, started 1",
                                                "LATE 03/14 11:00 handed out, started 0"}));

    EXPECT_THROW(StoreSchedule("Close", "Late", [] { throw std::runtime_error("disk full"); }), std::runtime_error);
    EXPECT_EQ(rows(), before);

    testing::internal::CaptureStderr();
    bool stored = false;
    StoreSchedule("Close", "Late", [&stored] { stored = true; });
    EXPECT_TRUE(stored);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The run of schedule LATE due 3/14/2026 11:00:00 AM is dropped with events still to start: "
                       "schedule Close was renamed Late."),
              std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(rows(), (std::vector<std::string>{"LATE 03/13 10:00 declined, started 0 as CLOSE",
                                                "LATE 03/14 10:00 handed out, started 1 as CLOSE"}));
    clock_.advanceMs(30 * 60000);
    run.Tick();
    EXPECT_EQ(run.Schedule()->ScheduleId, "Late");
    EXPECT_EQ(rows(), (std::vector<std::string>{"LATE 03/13 10:00 declined, started 0 as CLOSE",
                                                "LATE 03/14 10:00 handed out, started 2 as CLOSE"}));

    StoreSchedule("Late", "close", [] {});
    EXPECT_EQ(rows(), (std::vector<std::string>{"CLOSE 03/13 10:00 declined, started 0",
                                                "CLOSE 03/14 10:00 handed out, started 2"}));

    StoreSchedule("", "Close", [] {});
    EXPECT_EQ(rows(), std::vector<std::string>{});
    finishPending({kEventSucceeded});
}

// A record that a tillhost made before the offsets were kept is read as it
// stands: each row takes the offset its due time has by the zone's rules, the
// earlier instant of a wall time that occurs twice or not at all. The first
// write brings it to the present form, and a row keeps the offset it was
// written with whatever the rules say when it is read.
TEST_F(CalendarRecord, ARecordOfTheEarlierFormIsReadWithTheZonesOffsets)
{
    const auto at = [](int Month, int Day, int Hour) { return EncodeDate(2027, Month, Day) + EncodeTime(Hour, 30, 0, 0); };
    const auto offsets = [] {
        std::vector<std::int64_t> found;
        for (const auto &[key, run] : LoadCalendarRecord())
            found.push_back(run.OffsetMs / 60000);
        return found;
    };
    const std::string table = db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB";
    RecordCalendarDueTime("A Winter", at(1, 15, 22));
    RecordCalendarDueTime("B Spring", at(3, 28, 2));
    RecordCalendarDueTime("C Autumn", at(10, 31, 2));
    EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 0, 0}));
    damageCalendarRecord(TRecordDamage::EarlierForm);
    ASSERT_EQ(db::ReadTableDef(table).Fields.Count(), 3);

    clock_.FollowZone("Europe/Berlin");
    EXPECT_EQ(offsets(), (std::vector<std::int64_t>{60, 120, 120}));
    EXPECT_TRUE(LoadCalendarRecord()[CalendarRunKey("C Autumn", at(10, 31, 2))].Whole);
    RecordCalendarDueTime("D Summer", at(7, 1, 22));
    EXPECT_EQ(db::ReadTableDef(table).Fields.Count(), 7);
    EXPECT_EQ(offsets(), (std::vector<std::int64_t>{60, 120, 120, 120}));

    clock_.FollowZone("");
    clock_.ShiftZone(std::llround((clock_.utcNow() - clock_.now()) * plat::kMSecsPerDay));
    EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 0, 0, 120}));
}

// A record of the earlier form that cannot be written (its file read-only,
// whoever runs tillhost) is read as it stands, each row with the offset the
// zone gives its due time; the log says once that it could not be brought to
// the present form, and each write that fails is a line of its own. Once it
// can be written, the first write brings it to the present form.
TEST_F(CalendarRecord, ARecordOfTheEarlierFormThatCannotBeWrittenIsReadAsItStands)
{
    const auto at = [](int Month, int Day, int Hour) { return EncodeDate(2027, Month, Day) + EncodeTime(Hour, 30, 0, 0); };
    const auto count = [](const std::string &Log, const std::string &Text) {
        std::size_t n = 0;
        for (std::size_t at = Log.find(Text); at != std::string::npos; at = Log.find(Text, at + 1))
            ++n;
        return n;
    };
    const std::string table = db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB";
    const std::string file = plat::hostPath(table);
    RecordCalendarDueTime("A Winter", at(1, 15, 22));
    RecordCalendarDueTime("B Spring", at(3, 28, 2));
    RecordCalendarDueTime("C Autumn", at(10, 31, 2));
    damageCalendarRecord(TRecordDamage::EarlierForm);
    clock_.FollowZone("Europe/Berlin");
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    {
        const testsupport::PermissionBitsHeld readOnly;
        testing::internal::CaptureStderr();
        std::vector<TCalendarRecord> loads{LoadCalendarRecord()};
        RecordCalendarDueTime("D Summer", at(7, 1, 22));
        DropCalendarRecordBefore(at(12, 31, 0));
        loads.push_back(LoadCalendarRecord());
        const std::string log = testing::internal::GetCapturedStderr();
        for (const TCalendarRecord &record : loads) {
            std::vector<std::pair<std::string, std::int64_t>> rows;
            for (const auto &[key, run] : record)
                rows.emplace_back(key.first, run.Whole ? run.OffsetMs / 60000 : -1);
            EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::int64_t>>{
                                {"A WINTER", 60}, {"B SPRING", 120}, {"C AUTUMN", 120}}));
        }
        EXPECT_EQ(count(log, "The calendar's record could not be brought to its present form, and is read as it stands"),
                  1u) << log;
        EXPECT_EQ(count(log, "The calendar's record could not be written"), 2u) << log;
        EXPECT_EQ(log.find("could not be read"), std::string::npos) << log;
        EXPECT_EQ(db::ReadTableDef(table).Fields.Count(), 3);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    RecordCalendarDueTime("D Summer", at(7, 1, 22));
    EXPECT_EQ(db::ReadTableDef(table).Fields.Count(), 7);
    EXPECT_EQ(LoadCalendarRecord().size(), 4u);
}

// The prune drops the rows before the oldest due time a start reaches but
// those of the open due times, however many (a shop of thousands of
// schedules, each with its latest due time handed out and not answered).
TEST_F(CalendarRecord, ThePruneKeepsAnyNumberOfOpenDueTimes)
{
    const plat::TDateTime oldest = due_ - 1;
    for (const int schedules : {3, 2000}) {
        SCOPED_TRACE(std::to_string(schedules) + " schedules");
        const auto id = [](int I) { return "S" + std::to_string(I); };
        // Of each schedule: a due time declined before the oldest, one handed
        // out after it, and one handed out before it that is still open.
        RecordCalendarDueTime(id(0), oldest - 1);
        const std::pair<plat::TDateTime, int> rows[] = {{oldest - 1.5, 0}, {oldest + 0.5, -1}, {oldest - 0.5, -1}};
        RunInTransaction(db::kDataAlias, [&] {
            for (int i = 0; i < schedules; ++i)
                for (const auto &[due, event] : rows) {
                    db::Query insert;
                    insert.SetDatabaseName(db::kDataAlias);
                    insert.SetSQL("insert or ignore into \"CalendarRuns.DB\" (\"Schedule Id\", \"Due\", \"Event\", "
                                  "\"Offset\") values (?, ?, ?, 0)");
                    insert.Params(0).SetAsString(id(i));
                    insert.Params(1).SetAsDateTime(due);
                    insert.Params(2).SetAsInteger(event);
                    insert.ExecSQL();
                }
        });
        std::set<TCalendarRunKey> open;
        for (int i = 0; i < schedules; ++i)
            open.insert(CalendarRunKey(id(i), oldest - 0.5));
        // An open due time the record holds no row of changes nothing.
        open.insert(CalendarRunKey("Gone", oldest - 0.5));
        testing::internal::CaptureStderr();
        DropCalendarRecordBefore(oldest, open);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "");

        std::map<std::int64_t, int> left;
        for (const auto &[key, run] : LoadCalendarRecord())
            ++left[key.second];
        EXPECT_EQ(left, (std::map<std::int64_t, int>{{CalendarRunKey("", oldest - 0.5).second, schedules},
                                                     {CalendarRunKey("", oldest + 0.5).second, schedules}}));
        DropCalendarRecordBefore(due_ + 1);
        EXPECT_TRUE(LoadCalendarRecord().empty());
    }
}

// A row that an edit from outside left with what no due time of the calendar
// has (a due time off the calendar's days, an offset no zone has, an event
// number out of range), or a hand-out whose list of events is longer or
// shorter than its count, is left out at every load, said once in the log in
// a line of sane length, and nothing is computed with it; the other rows are
// read. The run of such a hand-out, of X, Y and Z with X and Y started, goes
// by its schedule as it stands, as one of a record that kept no lists: Z alone.
TEST_F(CalendarRecord, ARowTheCalendarCannotPlaceInTimeIsLeftOut)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // A file's number for a date-time counts the days of the Julian period.
    constexpr double kJulianDayZero = 2415018.5;
    const std::vector<Ev> night{{"M1", "X", 22, 0}, {"M1", "Y", 22, 20}, {"M1", "Z", 22, 40}};
    std::vector<TSchEventId> longer;
    for (const Ev &e : night)
        longer.push_back({e.machine, e.script, (e.hour * 60 + e.minute) * 60000});
    const std::vector<TSchEventId> shorter(longer.begin(), longer.begin() + 2);
    for (int i = 0; i < 200000; ++i)
        longer.push_back({"M1", "Q", 60000});
    struct Case {
        const char *what;
        db::Value due;
        std::optional<double> offsetMs;
        double event;
        const char *said;
        // A hand-out's count of events and its list, with its first two
        // events started; none in the other rows.
        int events = 0;
        std::string handedOut = {};
    };
    const Case cases[] = {
        {"due 1e300 days on, no offset", 1e300, std::nullopt, 0, "its due time lies on no day"},
        {"due 1e300 days on, east of UTC", 1e300, 3600000, 0, "its due time lies on no day"},
        {"due 1e300 days back, west of UTC", -1e300, -3600000, 1, "its due time lies on no day"},
        {"due at an infinity", kInfinity, 0, -1, "its due time lies on no day"},
        {"due on 1/1/10000", plat::kLastCalendarDay + 1 + kJulianDayZero, std::nullopt, 0,
         "its due time lies on no day"},
        {"due at no time", db::Value("10000-01-01 00:00:00.000"), 0, 0, "'10000-01-01 00:00:00.000' is not a valid"},
        {"an offset of 1e300 ms", due_ + kJulianDayZero, 1e300, 0, "its offset"},
        {"an offset past 64 bits", due_ + kJulianDayZero, 9.3e18, 0, "its offset"},
        {"an offset of more than a day", due_ + kJulianDayZero, plat::kMSecsPerDay + 1, 0, "its offset"},
        {"an event number of 1e300", due_ + kJulianDayZero, 0, 1e300, "its event"},
        {"an event number below -1", due_ + kJulianDayZero, 0, -2, "its event"},
        {"a list longer than its count", due_ + kJulianDayZero, 0, -1,
         "its list of the events it was handed out with holds 200003 where its number of events says 3.", 3,
         EventIdsText(longer)},
        {"a list shorter than its count", due_ + kJulianDayZero, 0, -1,
         "its list of the events it was handed out with holds 2 where its number of events says 7.", 7,
         EventIdsText(shorter)},
    };
    RecordCalendarDueTime("Sound", due_);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool handOut = !c.handedOut.empty();
        for (const double event : handOut ? std::vector<double>{c.event, 1, 2} : std::vector<double>{c.event}) {
            db::Query insert;
            insert.SetDatabaseName(db::kDataAlias);
            insert.SetSQL("insert into \"CalendarRuns.DB\" (\"Schedule Id\", \"Due\", \"Event\", \"Offset\", "
                          "\"Events\", \"Handed Out\") values (?, ?, ?, ?, ?, ?)");
            insert.Params(0).SetAsString(c.what);
            insert.Params(1).SetValue(c.due);
            insert.Params(2).SetAsFloat(event);
            if (c.offsetMs)
                insert.Params(3).SetAsFloat(*c.offsetMs);
            if (handOut && event == c.event) {
                insert.Params(4).SetAsInteger(c.events);
                insert.Params(5).SetAsString(c.handedOut);
            }
            insert.ExecSQL();
        }
        const std::string log = loadLeavingOutARow(handOut ? 1 : 0);
        const std::string said = "A row of the calendar's record, of schedule " + std::string(c.what) +
                                 ", could not be read and is left out: " + c.said;
        EXPECT_NE(log.find(said), std::string::npos) << log;
        if (handOut) {
            const TRecordedRun run = LoadCalendarRecord()[CalendarRunKey(c.what, due_)];
            EXPECT_FALSE(run.HandedOut);
            EXPECT_FALSE(run.Answered(night.size()));
            std::unique_ptr<tSchedule> s = schedule(c.what, night);
            PrepareCalendarRun(*s, due_, run);
            ASSERT_EQ(s->EventCount(), 1);
            EXPECT_EQ(s->Event(1).ScrptId, "Z");
        }
        db::Query remove;
        remove.SetDatabaseName(db::kDataAlias);
        remove.SetSQL("delete from \"CalendarRuns.DB\" where \"Schedule Id\" = ?");
        remove.Params(0).SetAsString(c.what);
        EXPECT_EQ(remove.ExecSQL(), handOut ? 3 : 1);
    }
}

// While the record cannot be written (a folder in its place), its rows are
// kept aside in the settings file and read with it, the hand-out's events
// too; the prune and a forget drop them as they drop the record's, and a
// kept row that does not read (an outside edit) is left out.
TEST_F(CalendarRecord, RowsTheRecordCannotTakeAreKeptAsideAndReadWithIt)
{
    const auto handedOut = [this](const std::string &Id, plat::TDateTime Due, std::int32_t Started) {
        std::unique_ptr<tSchedule> s = schedule(Id, {{"M1", "Z", 10, 0}, {"M1", "Z", 11, 0}});
        PrepareCalendarRun(*s, Due, {});
        RecordCalendarHandOut(*s);
        for (std::int32_t event = 1; event <= Started; ++event)
            StartCalendarEvent(*s, event, [](const std::function<void()> &) {});
    };
    const auto rows = [] {
        std::vector<std::string> text;
        for (const auto &[key, run] : LoadCalendarRecord())
            text.push_back(key.first + " " + plat::FormatDateTime("mm/dd hh:nn", double(key.second) / plat::kMSecsPerDay) +
                           (run.Whole ? " declined" : "") + (run.HandedOut ? " handed out" : "") + " of " +
                           std::to_string(run.HandedOutEvents) + ", started " + std::to_string(run.Started.size()));
        return text;
    };
    handedOut("Open", due_ - 2, 1);
    damageCalendarRecord(TRecordDamage::Folder);
    testing::internal::CaptureStderr();
    handedOut("Close", due_ - 2, 0);
    handedOut("Close", due_, 2);
    RecordCalendarDueTime("Late", due_);
    EXPECT_EQ(rows(), (std::vector<std::string>{"CLOSE 03/12 10:00 handed out of 2, started 0",
                                                "CLOSE 03/14 10:00 handed out of 2, started 2",
                                                "LATE 03/14 10:00 declined of 0, started 0"}));
    {
        const std::unique_ptr<TSettings> settings = OpenSettings(SettingKeys::CalendarRowsAside.Section);
        settings->Write(SettingKeys::CalendarRowsAside,
                        settings->Read(SettingKeys::CalendarRowsAside) + ";4C 1e300 0 0 0;4C 99999999999999999 0 0 0;;x");
    }
    EXPECT_EQ(rows().size(), 3u);

    DropCalendarRecordBefore(due_ - 1, {CalendarRunKey("Close", due_ - 2)});
    ForgetCalendarDueTimes({CalendarRunKey("Late", due_)});
    EXPECT_EQ(rows(), (std::vector<std::string>{"CLOSE 03/12 10:00 handed out of 2, started 0",
                                                "CLOSE 03/14 10:00 handed out of 2, started 2"}));
    DropCalendarRecordBefore(due_ - 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"CLOSE 03/14 10:00 handed out of 2, started 2"}));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The calendar's record could not be written"), std::string::npos) << log;
    EXPECT_EQ(log.find("could not be kept aside"), std::string::npos) << log;
    std::filesystem::remove(plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB"));
}

// A row kept aside that an edit of the settings file left with a number no
// row of the record holds (each field at the least and the greatest 64-bit
// value, one past 64 bits, one past its range by one, the hand-out's events
// with a time of day past a day, more or fewer than its count, the id it was
// handed out under no hexadecimal text) is left out at
// every load, said once in the log in a line of sane length (a row that does
// not read quoted in part), and nothing is computed with it; the other rows
// are read.
TEST_F(CalendarRecord, ARowKeptAsideWithANumberOutOfItsRangeIsLeftOut)
{
    const std::string least = std::to_string(std::numeric_limits<std::int64_t>::min());
    const std::string greatest = std::to_string(std::numeric_limits<std::int64_t>::max());
    const std::string due = std::to_string(CalendarRunKey("", due_).second);
    const std::string tooLong = "4C415 " + due + " 1 0 0 " + std::string(1000, 'x');
    // Hexadecimal schedule ids: "L", "M", and none.
    const struct {
        std::string row;
        std::string said;
    } cases[] = {
        {"4C " + due + " 1 " + least + " 0", "of schedule L, could not be read and is left out: its offset " + least},
        {"4C " + due + " 1 " + greatest + " 0", "of schedule L, could not be read and is left out: its offset " + greatest},
        {"4C " + due + " 1 86400001 0", "its offset 86400001 is out of range."},
        {"4C " + due + " 1 -86400001 0", "its offset -86400001 is out of range."},
        {"4C " + least + " 1 0 0", "its due time " + least + " is out of range."},
        {"4C " + greatest + " 1 0 0", "its due time " + greatest + " is out of range."},
        {"4C " + std::to_string(std::int64_t(plat::kFirstCalendarDay - 1) * 86400000) + " 1 0 0",
         "its due time -59926521600000 is out of range."},
        {"4C " + due + " " + least + " 0 0", "its event " + least + " is out of range."},
        {"4C " + due + " " + greatest + " 0 0", "its event " + greatest + " is out of range."},
        {"4C " + due + " -2 0 0", "its event -2 is out of range."},
        {"4C " + due + " 2147483648 0 0", "its event 2147483648 is out of range."},
        {"4C " + due + " -1 0 " + least, "its number of events " + least + " is out of range."},
        {"4C " + due + " -1 0 " + greatest, "its number of events " + greatest + " is out of range."},
        {"4C " + due + " -1 0 9223372036854775808", "its number of events does not read as a number."},
        {"4C " + due + " -1 0 1 4D31.5A.86400001", "the events it was handed out with do not read."},
        {"4D " + due + " -1 0 1 4D31.5A." + least, "of schedule M, could not be read and is left out: the events"},
        {"4C415 " + due + " 1 0 0", "A row of the calendar's record in the settings file could not be read and "
                                     "is left out: \"4C415 " + due + " 1 0 0\" does not read as a row."},
        {"4C " + due + " -1 0 1 4D31.5A.0,4D31.5A.60000",
         "the events it was handed out with holds 2 where its number of events says 1."},
        {"4C " + due + " -1 0 3 4D31.5A.0",
         "the events it was handed out with holds 1 where its number of events says 3."},
        {"4C " + due + " -1 0 1 4D31.5A.0 4", "the id it was handed out under does not read."},
        {"4D " + due + " 1 0 0  ZZ", "of schedule M, could not be read and is left out: the id it was handed out"},
        {tooLong, "is left out: \"" + tooLong.substr(0, 77) + "...\" does not read as a row."},
    };
    KeepCalendarRowAside({"SOUND", CalendarRunKey("", due_).second, 0, 0, 0, {}, {}});
    const std::string sound = OpenSettings(SettingKeys::CalendarRowsAside.Section)->Read(SettingKeys::CalendarRowsAside);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        {
            const std::unique_ptr<TSettings> settings = OpenSettings(SettingKeys::CalendarRowsAside.Section);
            settings->Write(SettingKeys::CalendarRowsAside, sound + ";" + c.row);
            settings->UpdateFile();
        }
        const std::string log = loadLeavingOutARow();
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_NE(log.find("A row of the calendar's record in the settings file"), std::string::npos) << log;
    }
}

// A record a tillhost left that numbered a run's events by their places (its
// hand-outs without the events they were handed out with) keeps that
// reading: its run is readied again with the events at the places not
// started. It is brought to the present form in place, its rows kept, and
// the due time's later hand-out keeps numbering by place.
TEST_F(CalendarRecord, ARecordThatNumberedEventsByPlaceKeepsItsReading)
{
    const std::string table = db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB";
    std::unique_ptr<tSchedule> s =
        schedule("Night", {{"M1", "X", 22, 0}, {"M1", "Y", 22, 20}, {"M1", "Z", 22, 40}});
    PrepareCalendarRun(*s, due_, {});
    RecordCalendarHandOut(*s);
    StartCalendarEvent(*s, 1, [](const std::function<void()> &) {});
    StartCalendarEvent(*s, 2, [](const std::function<void()> &) {});
    damageCalendarRecord(TRecordDamage::ByPlaceForm);
    ASSERT_EQ(db::ReadTableDef(table).Fields.Count(), 5);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "as that tillhost left it" : "after a hand-out brought it to the present form");
        const TRecordedRun run = LoadCalendarRecord()[CalendarRunKey("Night", due_)];
        EXPECT_TRUE(run.HandedOutWith.empty());
        // The stored schedule's events at the latest hand-out, as before.
        EXPECT_EQ(run.HandedOutEvents, 3 + start);
        EXPECT_EQ(run.Started, (std::set<std::int32_t>{1, 2}));
        EXPECT_FALSE(run.Answered(4));
        s = schedule("Night", {{"M1", "X", 22, 0}, {"M1", "Y", 22, 20}, {"M1", "Z", 22, 40}, {"M1", "Z", 23, 0}});
        PrepareCalendarRun(*s, due_, run);
        EXPECT_TRUE(s->CalendarHandOut.empty());
        std::vector<std::int32_t> left;
        for (std::int32_t i = 1; i <= s->EventCount(); ++i)
            left.push_back(s->Event(i).CalendarEvent);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::int32_t>{3, 4}));
        RecordCalendarHandOut(*s);
        EXPECT_EQ(db::ReadTableDef(table).Fields.Count(), 7);
    }
}

// A hand-out's row says the events it was handed out with, by what they are;
// a later hand-out of the due time (a run closed with events left, offered
// again) keeps them and their numbers, whatever the schedule gained or lost
// meanwhile, and its run is answered once each of them started. A row that
// does not say them counts the events the schedule has now.
TEST_F(CalendarRecord, AHandOutSaysTheEventsItWasHandedOutWith)
{
    const TSchEventId ten{"M1", "Z", 10 * 3600000}, eleven{"M1", "Z", 11 * 3600000};
    std::unique_ptr<tSchedule> s = schedule("Close", {{"M1", "Z", 10, 0}, {"M1", "Z", 11, 0}});
    PrepareCalendarRun(*s, due_, {});
    RecordCalendarHandOut(*s);
    StartCalendarEvent(*s, 1, [](const std::function<void()> &) {});
    TRecordedRun run = LoadCalendarRecord()[CalendarRunKey("Close", due_)];
    EXPECT_EQ(run.HandedOutWith, (std::vector<TSchEventId>{ten, eleven}));
    EXPECT_EQ(run.HandedOutEvents, 2);
    EXPECT_FALSE(run.Answered(1));

    // Offered again after an event at 10:30 was added before the one left.
    s = schedule("Close", {{"M1", "Z", 10, 0}, {"M1", "Z", 10, 30}, {"M1", "Z", 11, 0}});
    PrepareCalendarRun(*s, due_, run);
    ASSERT_EQ(s->EventCount(), 1);
    EXPECT_EQ(s->Event(1).Id(), eleven);
    EXPECT_EQ(s->Event(1).CalendarEvent, 2);
    RecordCalendarHandOut(*s);
    run = LoadCalendarRecord()[CalendarRunKey("Close", due_)];
    EXPECT_EQ(run.HandedOutWith, (std::vector<TSchEventId>{ten, eleven}));
    StartCalendarEvent(*s, s->Event(1).CalendarEvent, [](const std::function<void()> &) {});
    run = LoadCalendarRecord()[CalendarRunKey("Close", due_)];
    EXPECT_TRUE(run.Answered(3));

    run.HandedOutWith.clear();
    run.Started = {1};
    EXPECT_FALSE(run.Answered(1));
    run.HandedOutEvents = 0;
    EXPECT_TRUE(run.Answered(1));
    EXPECT_FALSE(run.Answered(2));
}

// A run the calendar readies again goes on with the events it was handed out
// with that did not start, as they were handed out, each by the number it
// was handed out with, whatever the stored schedule holds now: an event added
// (before the one left or after it) is not the run's, and one removed, moved,
// put on another register, or gone with every other or with the schedule,
// runs as handed out, given as one the schedule no longer has (each event of
// the hand-out, in order, takes one alike of the schedule, so that of two
// alike with one removed the later is gone). Where the record numbers the
// events by place (a record made before it kept them), the events at the
// places not started are left, as that tillhost left them, and none may be.
TEST_F(CalendarRecord, ARunReadiedAgainGoesOnAsItWasHandedOut)
{
    using Events = std::vector<Ev>;
    const Ev x{"M1", "X", 22, 0}, y{"M1", "Y", 22, 20}, z{"M1", "Z", 22, 40};
    const auto idOf = [](const Ev &E) { return TSchEventId{E.machine, E.script, (E.hour * 60 + E.minute) * 60000}; };
    const struct {
        const char *what;
        Events handedOut; // empty: the record numbers by place
        std::set<std::int32_t> started;
        Events now;
        // The events left, each with its number and machine.
        std::vector<std::pair<std::int32_t, std::string>> left;
        // Those the schedule no longer has.
        Events gone = {};
    } cases[] = {
        {"nothing edited", {x, y, z}, {1, 2}, {x, y, z}, {{3, "Z M1 22:40"}}},
        {"an X event added at 22:10", {x, y, z}, {1, 2}, {x, {"M1", "X", 22, 10}, y, z}, {{3, "Z M1 22:40"}}},
        {"a Z event added at 22:50", {x, y, z}, {1, 2}, {x, y, z, {"M1", "Z", 22, 50}}, {{3, "Z M1 22:40"}}},
        {"the middle one removed", {x, y, z}, {1, 2}, {x, z}, {{3, "Z M1 22:40"}}},
        {"the first one removed", {x, y, z}, {1, 2}, {y, z}, {{3, "Z M1 22:40"}}},
        {"the one left removed", {x, y, z}, {1, 2}, {x, y}, {{3, "Z M1 22:40"}}, {z}},
        {"the one left moved to 22:10", {x, y, z}, {1, 2}, {x, {"M1", "Z", 22, 10}, y}, {{3, "Z M1 22:40"}}, {z}},
        {"the one left and a started one swapped in time", {x, y, z}, {1, 2},
         {x, {"M1", "Y", 22, 40}, {"M1", "Z", 22, 20}}, {{3, "Z M1 22:40"}}, {z}},
        {"the one left moved to another register", {x, y, z}, {1, 2}, {x, y, {"M2", "Z", 22, 40}},
         {{3, "Z M1 22:40"}}, {z}},
        {"every event removed, or the schedule deleted", {x, y, z}, {1, 2}, {}, {{3, "Z M1 22:40"}}, {z}},
        {"two alike, one started", {z, z, y}, {1}, {y, z, z, z}, {{2, "Z M1 22:40"}, {3, "Y M1 22:20"}}},
        {"two alike, one removed", {z, z, y}, {3}, {y, z}, {{1, "Z M1 22:40"}, {2, "Z M1 22:40"}}, {z}},
        {"two alike, one started and one removed", {x, y, z, z}, {1, 2, 3}, {x, y, z}, {{4, "Z M1 22:40"}}, {z}},
        {"by place", {}, {1, 3}, {x, y, z, {"M1", "Z", 23, 0}}, {{2, "Y M1 22:20"}, {4, "Z M1 23:00"}}},
        {"by place, an event added before those left", {}, {1, 2}, {x, {"M1", "X", 22, 10}, y, z},
         {{3, "Y M1 22:20"}, {4, "Z M1 22:40"}}},
        {"by place, the one left removed", {}, {1, 2}, {x, y}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TRecordedRun recorded;
        recorded.HandedOut = true;
        recorded.Started = c.started;
        for (const Ev &e : c.handedOut)
            recorded.HandedOutWith.push_back(idOf(e));
        std::unique_ptr<tSchedule> s = schedule("Night", c.now);
        const std::vector<TSchEventId> gone = PrepareCalendarRun(*s, due_, recorded);
        EXPECT_EQ(s->CalendarDue, due_);
        EXPECT_EQ(s->CalendarHandOut, recorded.HandedOutWith);
        std::vector<std::pair<std::int32_t, std::string>> left;
        for (std::int32_t i = 1; i <= s->EventCount(); ++i)
            left.emplace_back(s->Event(i).CalendarEvent, s->Event(i).ScrptId + " " + s->Event(i).MachineId + " " +
                                                             plat::FormatDateTime("hh:nn", s->Event(i).GetTimeOfDay()));
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        std::vector<TSchEventId> goneIds;
        for (const Ev &e : c.gone)
            goneIds.push_back(idOf(e));
        EXPECT_EQ(gone, goneIds);
    }
    // A due time not handed out yet is handed out with the events it has.
    std::unique_ptr<tSchedule> s = schedule("Night", {z, x, z});
    PrepareCalendarRun(*s, due_, {});
    EXPECT_EQ(s->CalendarHandOut, (std::vector<TSchEventId>{idOf(z), idOf(x), idOf(z)}));
    EXPECT_EQ(s->CalendarEvents, 3);
    for (std::int32_t i = 1; i <= s->EventCount(); ++i)
        EXPECT_EQ(s->Event(i).CalendarEvent, i);
}

// A damaged record stops no poll: before a run's first event and between its
// two events, cut short (its header intact) or with its header overwritten,
// each event queues its actions, which reach History; the damaged file is
// kept beside under another name, said once in the log, and a fresh record
// holds the events started after it.
TEST_F(CalendarRecord, ADamagedRecordStopsNoPollAndIsKeptAside)
{
    const std::string folder = plat::hostPath(db::GetAliasPath(db::kDataAlias));
    const auto keptAside = [&] {
        int kept = 0;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            kept += entry.path().filename().string().rfind("CalendarRuns.DB.damaged-", 0) == 0;
        return kept;
    };
    const auto history = [&] {
        return std::filesystem::exists(folder + "/History.DB") ? storedKeys("History", "HisEvId").size() : 0;
    };
    HistoryManager();
    for (const TRecordDamage how : {TRecordDamage::CutShort, TRecordDamage::HeaderOverwritten}) {
        for (const bool betweenEvents : {false, true}) {
            SCOPED_TRACE(std::string(how == TRecordDamage::CutShort ? "cut short" : "header overwritten") +
                         (betweenEvents ? ", between two events" : ", before the first event"));
            const std::size_t historyBefore = history();
            const int keptBefore = keptAside();
            const std::unique_ptr<TScheduleRun> run = closeRunOfTwoEvents();
            if (!betweenEvents)
                damageCalendarRecord(how);
            testing::internal::CaptureStderr();
            run->Tick();
            if (betweenEvents) {
                clock_.advanceMs(30 * 60000);
                damageCalendarRecord(how);
            } else {
                clock_.advanceMs(30 * 60000);
            }
            run->Tick();
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(run->Schedule()->Event(1).Queued, 2);
            EXPECT_EQ(run->Schedule()->Event(2).Queued, 2);
            EXPECT_EQ(pendingIds().size(), 4u);
            finishPending({kEventSucceeded});
            EXPECT_TRUE(pendingIds().empty());
            EXPECT_EQ(history() - historyBefore, 4u);
            EXPECT_EQ(keptAside() - keptBefore, 1);
            EXPECT_NE(log.find("CalendarRuns.DB is damaged. It was kept as "), std::string::npos) << log;
            EXPECT_EQ(log.find("could not"), std::string::npos) << log;
            const TRecordedRun recorded = LoadCalendarRecord()[CalendarRunKey("Close", due_)];
            const std::set<std::int32_t> started = betweenEvents ? std::set<std::int32_t>{2} : std::set<std::int32_t>{1, 2};
            EXPECT_EQ(recorded.Started, started);
            DropCalendarRecordBefore(due_ + 1);
            clock_.set(due_);
        }
    }
}

// Something other than a table file named CalendarRuns.DB (a link to a file
// that is no table, a link to a damaged record, a FIFO, a folder) is left as
// it is and stops no poll: each event of a calendar run queues its actions,
// which reach History, and the rows the record could not take are kept aside.
// The log says once that it was left as it is; nothing there or where a link
// leads changes. Once it is moved away, the record is made afresh.
TEST_F(CalendarRecord, SomethingElseInTheRecordsPlaceIsLeftAsItIsAndStopsNoPoll)
{
    namespace fs = std::filesystem;
    const std::string folder = plat::hostPath(db::GetAliasPath(db::kDataAlias));
    const std::string place = folder + "/CalendarRuns.DB";
    const std::string elsewhere = fs::path(folder).parent_path() / "Elsewhere";
    const auto file = [&](const std::string &name, const std::string &bytes) {
        std::ofstream(elsewhere + "/" + name, std::ios::binary) << bytes;
        fs::permissions(elsewhere + "/" + name, fs::perms(0644));
        return elsewhere + "/" + name;
    };
    const auto history = [&] {
        return fs::exists(folder + "/History.DB") ? storedKeys("History", "HisEvId").size() : 0;
    };
    struct Case {
        const char *what;
        std::function<void()> make;
        const char *said; // what the log says of it
    };
    const Case cases[] = {
        {"a link to a file that is no table", [&] { fs::create_symlink(file("notes.txt", "Till 2: the drawer sticks."), place); },
         "is damaged or not a table file, and was left as it is: it is a symbolic link to a file."},
        {"a link to a damaged record", [&] { fs::create_symlink(file("CalendarRuns.DB", std::string(5000, 'x')), place); },
         "is damaged or not a table file, and was left as it is: it is a symbolic link to a file."},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0); },
         "is not a table file, and was left as it is: it is a named pipe."},
        {"a folder", [&] { fs::create_directory(place); }, "is not a table file, and was left as it is: it is a folder."},
    };
    HistoryManager();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(place);
        fs::create_directory(elsewhere);
        c.make();
        const auto before = testsupport::FileState(place), beforeElsewhere = testsupport::FileState(elsewhere);
        const std::size_t historyBefore = history();
        testing::internal::CaptureStderr();
        const std::unique_ptr<TScheduleRun> run = closeRunOfTwoEvents();
        run->Tick();
        clock_.advanceMs(30 * 60000);
        run->Tick();
        // What the record could not take is kept aside and read as its own.
        const TCalendarRecord kept = LoadCalendarRecord();
        EXPECT_EQ(kept.size(), 2u);
        EXPECT_TRUE(kept.at(CalendarRunKey("Open", due_ - 1)).Whole);
        EXPECT_EQ(kept.at(CalendarRunKey("Close", due_)).Started, (std::set<std::int32_t>{1, 2}));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run->Schedule()->Event(1).Queued, 2);
        EXPECT_EQ(run->Schedule()->Event(2).Queued, 2);
        finishPending({kEventSucceeded});
        EXPECT_EQ(history() - historyBefore, 4u);
        EXPECT_NE(log.find("CalendarRuns.DB " + std::string(c.said)), std::string::npos) << log;
        EXPECT_EQ(log.find(", and was left as it is: "), log.rfind(", and was left as it is: ")) << log;
        EXPECT_EQ(testsupport::FileState(place), before);
        EXPECT_EQ(testsupport::FileState(elsewhere), beforeElsewhere);

        fs::remove_all(place);
        fs::remove_all(elsewhere);
        RecordCalendarDueTime("Later", due_ + 1);
        EXPECT_EQ(LoadCalendarRecord().size(), 3u);
        DropCalendarRecordBefore(due_ + 1);
        EXPECT_EQ(LoadCalendarRecord().size(), 1u);
        ForgetCalendarDueTimes({CalendarRunKey("Later", due_ + 1)});
        clock_.set(due_);
    }
}

// tillhost killed at every write while a calendar run starts an event of two
// actions: the event is recorded as started with both actions queued, or
// neither is stored; killed before either action is written, neither is.
TEST_F(CalendarRecord, AKillLeavesAnEventRecordedWithItsQueuedActionsOrNeither)
{
    const auto queued = [this] { return storedKeys("Pending", "HisEvId").size(); };
    // The queue's table and the record's are there, as after the first start.
    HistoryManager();
    RecordCalendarDueTime("Close", due_);
    DropCalendarRecordBefore(due_ + 1);
    int write = 1;
    for (bool killed = true; killed; ++write) {
        SCOPED_TRACE("killed at write " + std::to_string(write));
        FreeHistoryManager();
        CloseAutomationFiles();
        CloseMachineFile();
        const pid_t child = ::fork();
        if (child == 0) {
            int writes = 0;
            db::SetWriteFault([&](const std::string &) {
                if (++writes == write)
                    ::raise(SIGKILL);
                return false;
            });
            const std::unique_ptr<TScheduleRun> run = closeRun({{"M1", "Z", 10, 0}});
            run->Tick();
            ::_exit(run->Schedule()->Event(1).Queued == 2 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

        const TCalendarRecord record = LoadCalendarRecord();
        const bool recorded = record.count(CalendarRunKey("Close", due_)) > 0;
        if (recorded) {
            EXPECT_EQ(record.at(CalendarRunKey("Close", due_)).Started, std::set<std::int32_t>{1});
        }
        EXPECT_EQ(queued(), recorded ? 2u : 0u);
        // The first two writes queue the actions, after the record's row.
        if (write <= 2) {
            EXPECT_TRUE(killed);
            EXPECT_FALSE(recorded);
        }
        if (!killed) {
            EXPECT_TRUE(recorded);
        }
        // The next start fails what was queued; the record starts empty again.
        DropCalendarRecordBefore(due_ + 1);
        HistoryManager();
        EXPECT_EQ(queued(), 0u);
    }
    EXPECT_GT(write, 3);
}

} // namespace
} // namespace autotest
