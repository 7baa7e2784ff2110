#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "automation/calendar_command.h"
#include "automation/calendar_record.h"
#include "automation/calendar_routines.h"
#include "automation/registration.h"
#include "automation/forms/calendar_window.h"
#include "automation/forms/overdue_prompt.h"
#include "automation/forms/schedule_forms.h"
#include "automation/forms/schedule_window.h"
#include "automation/schedule_run.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/machine.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "shell/calendar_timer.h"
#include "shell/quit_on_signal.h"
#include "testsupport/when_modal.h"

// The calendar over days of a shop's clock: ticked once a minute on the manual
// clock, whose wall time also jumps as a shop's clock does (summer time, a
// sleep, a date typed wrong) or moves on without ticks (a program too busy to
// tick), and tillhost closed as it closes (its main window's close, a
// termination signal: the quit that closes every open window) and started
// again, or killed (SIGKILL) and started again. Every start and offer is
// recorded with its time and the times its events run at, so that a run lost
// or doubled on any day shows; each run started opens its running-schedule
// window, whose run starts its events when they are due. The user may edit a
// schedule meanwhile, as "Schedule Maintenance" stores it.
namespace {

using autotest::TRecordDamage;
using plat::EncodeDate;
using plat::EncodeTime;
using plat::TDateTime;

TDateTime at(int Month, int Day, int Hour, int Minute, int Year = 2027)
{
    return EncodeDate(Year, Month, Day) + EncodeTime(Hour, Minute, 0, 0);
}

std::string shown(TDateTime Value)
{
    return plat::FormatDateTime("mm/dd hh:nn:ss", Value);
}

// How tillhost is closed.
enum class Close {
    MainWindow, // its main window closed (or Exit): the loop's quit
    Signal,     // SIGTERM, as a logout or a session manager sends it
};

// How a test answers the "Schedule Overdue" prompts.
enum class Answer { CountDown, Run, DoNotRun, Escape, CloseBox };

class CalendarClock : public autotest::AutomationTest {
protected:
    CalendarClock()
    {
        shell::QuitOnTerminationSignals();
        addMachine("M1", "Direct to COM1");
        addMachine("M2", "Direct to COM2");
        for (const char *id : {"W", "X", "Y", "Z"})
            storeScript(*script(id, {"tEcrRptSam5100Financial"}));
        SetScheduleRunner([this](std::unique_ptr<tSchedule> s, const TScheduleRunOptions &Options) {
            std::string line = shown(plat::Now()) + " started " + s->ScheduleId;
            for (std::int32_t i = 1; i <= s->EventCount(); ++i)
                line += ", " + shown(s->Event(i).NextRun);
            note(line);
            auto *window = new TfmSchedule(std::move(s), Options);
            window->Show();
            runs_.push_back(window);
        });
        SetOverduePrompt([this](std::unique_ptr<tSchedule> s) {
            note(shown(plat::Now()) + " offered " + s->ScheduleId);
            TfrmOvedueSched *prompt = TfrmOvedueSched::CreateForSchedule(nullptr, std::move(s));
            prompt->Show();
            prompts_.push_back(prompt);
        });
    }
    ~CalendarClock() override
    {
        for (const QPointer<TfrmOvedueSched> &p : prompts_)
            delete p.data();
        for (const QPointer<TfmSchedule> &w : runs_)
            delete w.data();
        SetScheduleRunner(nullptr);
        SetOverduePrompt(nullptr);
    }

    void settings(TDateTime Start, TDateTime LastRan)
    {
        const std::unique_ptr<TSettings> s = OpenSettings(SettingKeys::CalendarActive.Section);
        s->Write(SettingKeys::CalendarActive, true);
        s->Write(SettingKeys::CalendarStartTime, Start);
        s->Write(SettingKeys::CalendarLastTimeRan, LastRan);
    }

    // Answers the prompts that are open as the user does, or lets them count.
    void answer(Answer How)
    {
        for (const QPointer<TfrmOvedueSched> &p : prompts_) {
            if (!p || !p->isVisible())
                continue;
            switch (How) {
            case Answer::CountDown: break;
            case Answer::Run: p->btnYes->click(); break;
            case Answer::DoNotRun: p->btnNo->click(); break;
            case Answer::Escape: QTest::keyClick(p.data(), Qt::Key_Escape); break;
            case Answer::CloseBox: p->close(); break;
            }
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool promptOpen() const
    {
        return std::any_of(prompts_.begin(), prompts_.end(), [](const QPointer<TfrmOvedueSched> &p) {
            return !p.isNull() && p->isVisible();
        });
    }
    // The run windows start the events that are due, one a tick of their
    // timer; the test stands in for the timer, as a tick of the calendar may
    // open a window meanwhile.
    void runEvents()
    {
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const QPointer<TfmSchedule> w = runs_[i];
            if (!w)
                continue;
            do
                w->PollTimerTimer();
            while (w && w->PollTimer->isActive() && w->PollTimer->interval() == plat::scaledMs(100));
        }
    }
    // The user closes the running-schedule windows through their close box.
    void closeRuns()
    {
        for (const QPointer<TfmSchedule> &w : runs_)
            if (w)
                w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // tillhost closes as it does, its windows open: the loop ends on the
    // quit, which closes every window; what was queued stays in the queue.
    void closeTillhost(Close How)
    {
        QTimer::singleShot(0, [How] {
            if (How == Close::Signal)
                ::kill(::getpid(), SIGTERM);
            else
                shell::QuitMessageLoop();
        });
        EXPECT_EQ(shell::RunMessageLoop(), 0);
        shell::ForgetTerminationSignal();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The process ends: what is still there goes with it.
        for (const QPointer<TfrmOvedueSched> &p : prompts_)
            delete p.data();
        for (const QPointer<TfmSchedule> &w : runs_)
            delete w.data();
        prompts_.clear();
        runs_.clear();
        FreeHistoryManager();
    }
    // Both clocks move on; open prompts count down second by second.
    void pass(std::int64_t Ms)
    {
        while (Ms > 0 && promptOpen()) {
            clock_.advanceMs(1000);
            Ms -= 1000;
            for (const QPointer<TfrmOvedueSched> &p : prompts_)
                if (p && p->isVisible())
                    p->TheTimerTimer();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        clock_.advanceMs(std::max<std::int64_t>(Ms, 0));
    }

    // A start or an offer, logged; in a tillhost that a row kills, sent
    // through reportTo_ too, so that the line outlives the kill.
    void note(const std::string &Line)
    {
        log_.push_back(Line);
        if (reportTo_ >= 0)
            sendLine(Line);
    }
    void sendLine(const std::string &Line) const
    {
        const std::string text = Line + '\n';
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(reportTo_, text.data() + sent, text.size() - sent);
            if (n <= 0)
                ::_exit(4);
            sent += std::size_t(n);
        }
    }

    std::vector<std::string> log_;
    std::vector<QPointer<TfrmOvedueSched>> prompts_;
    std::vector<QPointer<TfmSchedule>> runs_;
    int reportTo_ = -1;
};

// What happens at a tick's minute.
enum class Move {
    Step,      // the wall clock set to To (a step or a sleep), the monotonic clock moving a minute
    Busy,      // both clocks moved to To without a tick in between (a program too busy to tick)
    Zone,      // the zone's offset changes (summer time) so that the wall clock reads To
    Restart,   // tillhost closed a minute later through its main window and started again at To
    Signalled, // the same with SIGTERM for the close
    Killed,    // the same with SIGKILL instead of the close (no zone shifted before it)
    CloseRuns, // the user closes the running-schedule windows a minute later; To is not used
    Edit,      // the user edits the row's first schedule a minute later; To is not used
};
// A wall time: the first time the wall clock reads it, or the second, in the
// hour that summer time's end repeats (winter time).
struct Wall {
    Wall(TDateTime Local, bool Second = false) : local(Local), second(Second) {}
    TDateTime local;
    bool second;
};
Wall again(TDateTime Local)
{
    return {Local, true};
}
// An event of a schedule: its time of day, its script and its machine.
struct At {
    int hour;
    int minute;
    const char *script = "Z";
    const char *machine = "M1";
};
// A schedule the Schedule List stores anew under id: its "&Add" with the
// events, or its "D&uplicate" of the schedule copyOf with the id typed into
// "Schedule ID" and accepted; "&Delete" of it in the same sitting where
// deletedAgain. An automatic set of its own names it every day where no line
// names it yet.
struct Added {
    const char *id = "";
    std::vector<At> events = {};
    const char *copyOf = "";
    bool deletedAgain = false;
};
// What the user changes in a schedule: events taken out, events put in and
// its id changed ("Schedule ID"), all in one sitting of Schedule Maintenance
// opened by the Schedule List's Edit (its id alone typed into the window
// itself and accepted), the automatic sets' lines made to name the new id
// where calendarFollows; or the whole schedule deleted ("&Delete" of the
// Schedule List); another schedule deleted first in the same sitting of the
// Schedule List where deletedFirst names it, and a schedule added last where
// added names it; then the setup menu's Calendar command run, which removes
// the automatic sets that name no stored schedule and stores the calendar's
// lines as the Calendar window's close stores them.
struct Edit {
    std::vector<At> remove = {};
    std::vector<At> add = {};
    bool deleted = false;
    const char *deletedFirst = "";
    const char *renamed = "";
    bool calendarFollows = false;
    bool calendarCommand = false;
    Added added = {};

    // Whether the row's first schedule is edited.
    bool edits() const { return !remove.empty() || !add.empty() || *renamed; }
    bool changes() const { return edits() || deleted || *deletedFirst || *added.id; }
    bool any() const { return changes() || calendarCommand; }
};
struct Jump {
    Jump(Wall At, Wall To, Move How = Move::Step, TRecordDamage Damage = TRecordDamage::None)
        : at(At), to(To), move(How), damage(Damage)
    {
    }
    Jump(Wall At, Wall To, Move How, Edit Change, TRecordDamage Damage = TRecordDamage::None)
        : at(At), to(To), move(How), damage(Damage), edit(std::move(Change))
    {
    }
    Wall at;
    Wall to;
    Move move;
    // Done to the calendar's record just before the move's clock.
    TRecordDamage damage = TRecordDamage::None;
    // The user's edit of the row's first schedule: Move::Edit's, or, with a
    // close or a kill, made before tillhost starts again.
    Edit edit;
};

struct Sched {
    std::string id;
    std::vector<At> events;
};

// The log's line of a run of a record's earlier form left with nothing to
// run, and of a run that goes on with events its schedule no longer has.
constexpr const char *kLeftWithNothing = "was left with nothing to run";
constexpr const char *kGoesOnWithout = "goes on as it was handed out, with events the schedule no longer has";
// The log's line of a run dropped with events still to start.
constexpr const char *kDropped = "is dropped with events still to start";

constexpr const char *kEveryDay = "1/1/2027,12/31/2027,1,1";
constexpr const char *kBerlin = "Europe/Berlin";

// A shop's three days: the calendar as it starts, what the clock and the user
// do, and every start and offer the calendar makes.
struct Row {
    std::string what;
    TDateTime start;      // tillhost starts, the first tick
    TDateTime lastRan;    // "Last Time Ran" as it starts
    TDateTime startTime;  // the calendar's daily load
    std::vector<Sched> schedules; // each on the calendar by the rule
    std::vector<Jump> jumps;
    Answer answer;
    std::vector<std::string> expected;
    // The events queued over the row (their polls), when counted.
    int polls = -1;
    // The zone whose rules the clock follows; none: a fixed offset, 0
    // until a Move::Zone.
    const char *zone = "";
    // The schedules' rule in "autosets.txt".
    const char *rule = kEveryDay;
    // The log's lines of runs left with nothing to run, going on with events
    // their schedules no longer have or dropped with events still to start,
    // in order (a line said again stands again); none: the log says none of
    // these of any run.
    std::vector<std::string> said = {};
    // The schedules given by a day line of "calendar.txt" for this day in
    // place of the automatic set; none when 0.
    TDateTime dayLine = 0;
};

// "Night" runs X at 22:00, Y at 22:20 and Z at 22:40 (one machine, three
// scripts), its run started at 21:50. The user edits the schedule with X and
// Y started and Z waiting: while tillhost runs on (at 22:24); while it is
// closed or killed at 22:23, before it starts again at 22:25; or while the run
// waited for X (21:56), tillhost closed at 22:23 and started at 22:25. In all
// four the run goes on as it was handed out: that night's Z polls once, at
// 22:40 (the start offers the run, its due time passed, with Z alone), X and
// Y never again, and the edit counts from the next night. A start that
// resumes the run with events the schedule no longer has says so once in the
// log. Those rows after Rows.
std::vector<Row> withNightEdited(std::vector<Row> Rows)
{
    const std::vector<At> night = {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}};
    struct Case {
        const char *what;
        Edit edit;
        // The schedule's start each night after, and its events' times, as
        // the schedule keeps them; none when it is gone.
        const char *started;
        std::vector<std::string> events;
        // The polls of the row.
        int polls;
        // The events the run goes on with that the schedule no longer has,
        // as the log names them; none: the schedule still has them.
        const char *gone = "";
        // The schedule as it starts, when not X, Y and Z.
        std::vector<At> schedule = {};
        // tillhost closed at 23:00 and started the next morning at 08:00.
        bool nextMorning = false;
        // The schedule's id in its runs of the nights after.
        const char *id = "Night";
        // The run's id as a start resumes it: as the calendar spells it, or
        // as the record keeps it where no calendar line names the schedule.
        const char *resumedAs = "Night";
    };
    const char *z = "Z on M1 at 10:40:00 PM";
    const Case cases[] = {
        {"an X event at 22:10 added, before the one left", {.add = {{22, 10, "X"}}}, "21:50",
         {"22:00", "22:10", "22:20", "22:40"}, 11},
        {"a Z event at 22:50 added, after the one left", {.add = {{22, 50, "Z"}}}, "21:50",
         {"22:00", "22:20", "22:40", "22:50"}, 11},
        {"a W event at 21:30 added, before the first", {.add = {{21, 30, "W"}}}, "21:20",
         {"21:30", "22:00", "22:20", "22:40"}, 11},
        {"the first one removed", {.remove = {{22, 0, "X"}}}, "22:10", {"22:20", "22:40"}, 7},
        {"the middle one removed", {.remove = {{22, 20, "Y"}}}, "21:50", {"22:00", "22:40"}, 7},
        {"the one left removed", {.remove = {{22, 40, "Z"}}}, "21:50", {"22:00", "22:20"}, 7, z},
        {"the one left moved ahead to 22:30", {.remove = {{22, 40, "Z"}}, .add = {{22, 30, "Z"}}}, "21:50",
         {"22:00", "22:20", "22:30"}, 9, z},
        {"the one left moved past, to 22:10", {.remove = {{22, 40, "Z"}}, .add = {{22, 10, "Z"}}}, "21:50",
         {"22:00", "22:20", "22:10"}, 9, z},
        {"Y and Z swapped in time", {.remove = {{22, 20, "Y"}, {22, 40, "Z"}}, .add = {{22, 40, "Y"}, {22, 20, "Z"}}},
         "21:50", {"22:00", "22:40", "22:20"}, 9, z},
        {"the one left moved to another register", {.remove = {{22, 40, "Z"}}, .add = {{22, 40, "Z", "M2"}}},
         "21:50", {"22:00", "22:20", "22:40"}, 9, z},
        {"every event removed", {.remove = night}, "", {}, 3, z},
        {"the schedule deleted", {.deleted = true}, "", {}, 3, z},
        {"with Z twice, one Z removed, started again the next morning", {.remove = {{22, 40, "Z"}}}, "21:50",
         {"22:00", "22:20", "22:40"}, 10, z, {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}, {22, 40, "Z"}}, true},
        {.what = "the schedule deleted, then the Calendar command run",
         .edit = {.deleted = true, .calendarCommand = true}, .started = "", .events = {}, .polls = 3, .gone = z,
         .resumedAs = "NIGHT"},
        {.what = "every event removed, then the Calendar command run",
         .edit = {.remove = night, .calendarCommand = true}, .started = "", .events = {}, .polls = 3, .gone = z,
         .resumedAs = "NIGHT"},
        {.what = "renamed Late, the calendar's line following", .edit = {.renamed = "Late", .calendarFollows = true},
         .started = "21:50", .events = {"22:00", "22:20", "22:40"}, .polls = 9, .id = "Late", .resumedAs = "Late"},
        {.what = "renamed Late with an X event at 22:10 added, the calendar's line following",
         .edit = {.add = {{22, 10, "X"}}, .renamed = "Late", .calendarFollows = true}, .started = "21:50",
         .events = {"22:00", "22:10", "22:20", "22:40"}, .polls = 11, .id = "Late", .resumedAs = "Late"},
        {.what = "renamed Late with the one left moved to 22:50, the calendar's line following",
         .edit = {.remove = {{22, 40, "Z"}}, .add = {{22, 50, "Z"}}, .renamed = "Late", .calendarFollows = true},
         .started = "21:50", .events = {"22:00", "22:20", "22:50"}, .polls = 9, .gone = z, .id = "Late",
         .resumedAs = "Late"},
        {.what = "renamed Late with the first one removed, the calendar's line following",
         .edit = {.remove = {{22, 0, "X"}}, .renamed = "Late", .calendarFollows = true}, .started = "22:10",
         .events = {"22:20", "22:40"}, .polls = 7, .id = "Late", .resumedAs = "Late"},
        {.what = "renamed Late, then the Calendar command run", .edit = {.renamed = "Late", .calendarCommand = true},
         .started = "", .events = {}, .polls = 3, .resumedAs = "Late"},
    };
    // "<day> <hh:nn:ss> started <id>" and each event's "<day> <hh:nn>:00".
    const auto started = [](const char *Day, const std::string &Started, const std::string &Id,
                            const std::vector<std::string> &Events) {
        std::string line = std::string(Day) + " " + Started + " started " + Id;
        for (const std::string &time : Events)
            line += ", " + std::string(Day) + " " + time + ":00";
        return line;
    };
    enum class Way { RunningOn, Closed, Killed, EditedAsItWaited };
    for (const Case &c : cases)
        for (const Way way : {Way::RunningOn, Way::Closed, Way::Killed, Way::EditedAsItWaited}) {
            const char *how = way == Way::RunningOn  ? "tillhost running on"
                              : way == Way::Closed  ? "closed after X and Y"
                              : way == Way::Killed  ? "killed after X and Y"
                                                    : "edited as its run waited, closed after X and Y";
            const std::vector<At> &schedule = c.schedule.empty() ? night : c.schedule;
            Row row{std::string("Night ") + c.what + ", " + how, at(5, 11, 12, 0), at(5, 11, 12, 0),
                    EncodeTime(6, 0, 0, 0), {{"Night", schedule}}, {}, Answer::CountDown, {}};
            const Jump restart{at(5, 11, 22, 22), at(5, 11, 22, 25), way == Way::Killed ? Move::Killed : Move::Restart,
                               way == Way::EditedAsItWaited ? Edit{} : c.edit};
            if (way == Way::RunningOn)
                row.jumps = {{at(5, 11, 22, 23), 0, Move::Edit, c.edit}};
            else if (way == Way::EditedAsItWaited)
                row.jumps = {{at(5, 11, 21, 55), 0, Move::Edit, c.edit}, restart};
            else
                row.jumps = {restart};
            if (c.nextMorning)
                row.jumps.push_back({at(5, 11, 22, 59), at(5, 12, 8, 0), Move::Restart});
            std::vector<std::string> times;
            for (const At &e : schedule)
                times.push_back(plat::FormatDateTime("hh:nn", EncodeTime(e.hour, e.minute, 0, 0)));
            row.expected = {started("05/11", "21:50:00", "Night", times)};
            if (way != Way::RunningOn) {
                // X and Y started; the rest as handed out.
                row.expected.insert(row.expected.end(),
                                    {std::string("05/11 22:25:00 offered ") + c.resumedAs,
                                     started("05/11", "22:26:40", c.resumedAs, {times.begin() + 2, times.end()})});
                if (*c.gone)
                    row.said = {std::string("The run of schedule ") + c.resumedAs + " due 5/11/2027 10:00:00 PM " +
                                kGoesOnWithout + ": " + c.gone + "."};
            }
            if (*c.started)
                for (const char *day : {"05/12", "05/13"})
                    row.expected.push_back(started(day, c.started + std::string(":00"), c.id, c.events));
            row.polls = c.polls;
            Rows.push_back(std::move(row));
        }
    return Rows;
}

// A night given by a day line of "calendar.txt" alone (start time 06:00):
// its run handed out before midnight with an event after it, or its due time
// after midnight on that day's list. The Calendar window, opened and left by
// Exit, stores the calendar's lines after midnight, when the day line is
// yesterday's: while tillhost runs on (00:03); while it is closed or killed
// (00:03, started again at 00:04); or while it runs on, closed a minute later
// and started again. A start still reaches yesterday's list: the night's Z
// polls once, as it would without the window. Those rows after Rows.
std::vector<Row> withDayLineNights(std::vector<Row> Rows)
{
    struct Case {
        const char *what;
        std::vector<At> events;
        // The starts and offers of tillhost running on, and those a start adds.
        std::vector<std::string> expected;
        std::vector<std::string> afterStart;
        int polls;
    };
    const Case cases[] = {
        {"run of 23:40, 23:50 and 00:10, handed out before midnight", {{23, 40, "X"}, {23, 50, "Y"}, {0, 10, "Z"}},
         {"05/11 23:30:00 started Night, 05/11 23:40:00, 05/11 23:50:00, 05/12 00:10:00"},
         {"05/12 00:04:00 offered Night", "05/12 00:05:40 started Night, 05/12 00:10:00"}, 3},
        {"due time 00:30, after midnight", {{0, 30, "Z"}}, {"05/12 00:20:00 started Night, 05/12 00:30:00"}, {}, 1},
    };
    const Edit window{.calendarCommand = true};
    enum class Way { RunningOn, Closed, Killed, StoredAsItRanOn };
    for (const Case &c : cases)
        for (const Way way : {Way::RunningOn, Way::Closed, Way::Killed, Way::StoredAsItRanOn}) {
            const char *how = way == Way::RunningOn  ? "tillhost running on"
                              : way == Way::Closed  ? "tillhost closed"
                              : way == Way::Killed  ? "tillhost killed"
                                                    : "tillhost running on, then closed";
            Row row{std::string("A day line's ") + c.what + ", the Calendar window stored after midnight, " + how,
                    at(5, 11, 12, 0), at(5, 11, 12, 0), EncodeTime(6, 0, 0, 0), {{"Night", c.events}}, {},
                    Answer::CountDown, c.expected, c.polls};
            row.dayLine = EncodeDate(2027, 5, 11);
            if (way == Way::RunningOn)
                row.jumps = {{at(5, 12, 0, 2), 0, Move::Edit, window}};
            else if (way == Way::StoredAsItRanOn)
                row.jumps = {{at(5, 12, 0, 2), 0, Move::Edit, window}, {at(5, 12, 0, 3), at(5, 12, 0, 4), Move::Restart}};
            else
                row.jumps = {{at(5, 12, 0, 2), at(5, 12, 0, 4), way == Way::Killed ? Move::Killed : Move::Restart,
                              window}};
            if (way != Way::RunningOn)
                row.expected.insert(row.expected.end(), c.afterStart.begin(), c.afterStart.end());
            Rows.push_back(std::move(row));
        }
    return Rows;
}

// "Nite" runs X, Z at 22:30 and Y at 22:35, "Night" X at 22:00, Y at 22:20 and
// Z at 22:40, both due at 22:00 (or Nite's X at 22:10, due then), both runs
// started ten minutes early. At 22:24, in one sitting of the Schedule List,
// the user deletes Nite and renames Night to Nite: the name is the renamed
// schedule's from then on, in the calendar's record too. The deleted Nite's
// run stops as dropped, said once in the log, its Z and Y never polled; the
// renamed run polls its Z once, at 22:40, whether tillhost runs on or is
// closed or killed at 22:39 and started again at once (the start offers the
// run with Z alone, which runs as the offer's count ends). tillhost closed at
// 23:00 and started the next morning offers nothing and says nothing more. So
// too where tillhost started at 22:23 offered both runs and the sitting came
// as the offers counted: the deleted Nite's offer closes unanswered, the
// renamed one runs. Those rows after Rows.
std::vector<Row> withNameTaken(std::vector<Row> Rows)
{
    const Edit sitting{.deletedFirst = "Nite", .renamed = "Nite"};
    for (const int niteFrom : {0, 10})
        for (const Move way : {Move::Edit, Move::Restart, Move::Killed}) {
            const std::string from = niteFrom == 0 ? "22:00" : "22:10";
            const char *how = way == Move::Edit ? "tillhost running on" : way == Move::Restart ? "closed at 22:39"
                                                                                               : "killed at 22:39";
            Row row{"Nite due at " + from + " deleted and Night due at 22:00 renamed Nite with both runs going, " +
                        how,
                    at(5, 11, 12, 0), at(5, 11, 12, 0), EncodeTime(6, 0, 0, 0),
                    {{"Night", {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}}},
                     {"Nite", {{22, niteFrom, "X"}, {22, 30, "Z"}, {22, 35, "Y"}}}},
                    {{at(5, 11, 22, 23), 0, Move::Edit, sitting}},
                    Answer::CountDown,
                    {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 22:20:00, 05/11 22:40:00",
                     "05/11 " + std::string(niteFrom == 0 ? "21:50" : "22:00") + ":00 started Nite, 05/11 " + from +
                         ":00, 05/11 22:30:00, 05/11 22:35:00"},
                    10};
            if (way != Move::Edit) {
                row.jumps.push_back({at(5, 11, 22, 38), at(5, 11, 22, 39), way});
                row.expected.insert(row.expected.end(),
                                    {"05/11 22:39:00 offered Nite", "05/11 22:40:40 started Nite, 05/11 22:40:41"});
            }
            row.jumps.push_back({at(5, 11, 22, 59), at(5, 12, 8, 0), Move::Restart});
            for (const char *day : {"05/12", "05/13"})
                row.expected.push_back(std::string(day) + " 21:50:00 started Nite, " + day + " 22:00:00, " + day +
                                       " 22:20:00, " + day + " 22:40:00");
            row.said = {"The run of schedule NITE due 5/11/2027 " + std::string(niteFrom == 0 ? "10:00" : "10:10") +
                        ":00 PM " + kDropped + ": schedule Night was renamed Nite."};
            Rows.push_back(std::move(row));
        }
    Row offered{"Nite and Night due at 22:00 offered at 22:23, Nite deleted and Night renamed Nite as the offers count",
                at(5, 11, 22, 23), at(5, 11, 12, 0), EncodeTime(6, 0, 0, 0),
                {{"Night", {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}}},
                 {"Nite", {{22, 0, "X"}, {22, 30, "Z"}, {22, 35, "Y"}}}},
                {{at(5, 11, 22, 23), 0, Move::Edit, sitting}, {at(5, 11, 22, 59), at(5, 12, 8, 0), Move::Restart}},
                Answer::CountDown,
                {"05/11 22:23:00 offered Night", "05/11 22:23:00 offered Nite",
                 "05/11 22:24:40 started Nite, 05/11 22:27:00, 05/11 22:27:00, 05/11 22:40:00",
                 "05/12 21:50:00 started Nite, 05/12 22:00:00, 05/12 22:20:00, 05/12 22:40:00",
                 "05/13 21:50:00 started Nite, 05/13 22:00:00, 05/13 22:20:00, 05/13 22:40:00",
                 "05/14 21:50:00 started Nite, 05/14 22:00:00, 05/14 22:20:00, 05/14 22:40:00"},
                12};
    offered.said = {std::string("The run of schedule NITE due 5/11/2027 10:00:00 PM ") + kDropped +
                    ": schedule Night was renamed Nite."};
    Rows.push_back(std::move(offered));
    return Rows;
}

// "Nite" (X at 22:00, Z at 22:30, Y at 22:35) and "Night" (X at 22:00, Y at
// 22:20, Z at 22:40), both runs started at 21:50. At 21:56, in one sitting of
// the Schedule List, the user deletes Nite and stores another schedule under
// its name: "&Add" with X at 22:00 and Z at 22:45, or Night's "D&uplicate".
// The name is the new schedule's from then on: the deleted Nite's run stops
// as dropped, said once in the log, none of its events polled; the new Nite is
// a schedule stored under a new name, as "Neu" added in its place is: tillhost
// running on lists it from the next day's list; closed (or killed) at 22:24
// and started at 22:25, it offers the new schedule with its own events, each
// polled once, beside Night's Z. Deleted again in the sitting, nothing of
// either Nite runs. So too with the deleted Nite's offer counting at 22:24:
// it closes unanswered. Neu's rows show the schedule of a new name beside the
// deleted Nite's run, which goes on. Those rows after Rows.
std::vector<Row> withNameAdded(std::vector<Row> Rows)
{
    const std::vector<At> night = {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}};
    const std::vector<At> nite = {{22, 0, "X"}, {22, 30, "Z"}, {22, 35, "Y"}};
    const std::vector<At> added = {{22, 0, "X"}, {22, 45, "Z"}};
    const std::string dropped = std::string("The run of schedule NITE due 5/11/2027 10:00:00 PM ") + kDropped +
                                ": a new schedule Nite was added.";
    const std::string started = "05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 22:20:00, 05/11 22:40:00";
    const std::string niteStarted = "05/11 21:50:00 started Nite, 05/11 22:00:00, 05/11 22:30:00, 05/11 22:35:00";
    // The nights of 05/12 and 05/13: Night's run and, where one is, the new
    // schedule's (its id, then its events' times).
    const auto nights = [](const char *Id, const std::vector<std::string> &Times) {
        std::vector<std::string> lines;
        for (const char *day : {"05/12", "05/13"}) {
            const std::string d = day;
            lines.push_back(d + " 21:50:00 started Night, " + d + " 22:00:00, " + d + " 22:20:00, " + d + " 22:40:00");
            if (*Id) {
                std::string line = d + " 21:50:00 started " + Id;
                for (const std::string &time : Times)
                    line += ", " + d + " " + time + ":00";
                lines.push_back(line);
            }
        }
        return lines;
    };
    struct Case {
        const char *what;
        Added added;
        Move way;
        // What a start at 22:25 offers and starts after Night's run.
        std::vector<std::string> offered;
        std::vector<std::string> startedThen;
        std::vector<std::string> nights;
        int polls;
        std::vector<std::string> said;
    };
    const std::string niteOffered = "05/11 22:25:00 offered Nite";
    const std::string addedStarted = "05/11 22:26:40 started Nite, 05/11 22:29:00, 05/11 22:45:00";
    const Case cases[] = {
        {"a new Nite added, tillhost running on", {"Nite", added}, Move::Edit, {}, {},
         nights("Nite", {"22:00", "22:45"}), 13, {dropped}},
        {"a new Nite added, closed at 22:24", {"Nite", added}, Move::Restart, {niteOffered}, {addedStarted},
         nights("Nite", {"22:00", "22:45"}), 15, {dropped}},
        {"a new Nite added, killed at 22:24", {"Nite", added}, Move::Killed, {niteOffered}, {addedStarted},
         nights("Nite", {"22:00", "22:45"}), 15, {dropped}},
        {"Night duplicated as Nite, closed at 22:24", {"Nite", {}, "Night"}, Move::Restart, {niteOffered},
         {"05/11 22:26:40 started Nite, 05/11 22:29:00, 05/11 22:29:00, 05/11 22:40:00"},
         nights("Nite", {"22:00", "22:20", "22:40"}), 18, {dropped}},
        {"a new Nite added and deleted again, closed at 22:24", {"Nite", added, "", true}, Move::Restart, {}, {},
         nights("", {}), 9, {dropped}},
        {"Neu added, tillhost running on", {"Neu", added}, Move::Edit, {}, {}, nights("Neu", {"22:00", "22:45"}), 16,
         {}},
        {"Neu added, closed at 22:24", {"Neu", added}, Move::Restart, {niteOffered, "05/11 22:25:00 offered Neu"},
         {"05/11 22:26:40 started Nite, 05/11 22:30:00, 05/11 22:35:00",
          "05/11 22:26:40 started Neu, 05/11 22:29:00, 05/11 22:45:00"},
         nights("Neu", {"22:00", "22:45"}), 18,
         {std::string("The run of schedule Nite due 5/11/2027 10:00:00 PM ") + kGoesOnWithout +
          ": Z on M1 at 10:30:00 PM, Y on M1 at 10:35:00 PM."}},
    };
    for (const Case &c : cases) {
        Row row{std::string("Nite deleted at 21:56 with both runs going and ") + c.what, at(5, 11, 12, 0),
                at(5, 11, 12, 0), EncodeTime(6, 0, 0, 0), {{"Night", night}, {"Nite", nite}},
                {{at(5, 11, 21, 55), 0, Move::Edit, Edit{.deletedFirst = "Nite", .added = c.added}}},
                Answer::CountDown, {started, niteStarted}, c.polls};
        if (c.way != Move::Edit) {
            row.jumps.push_back({at(5, 11, 22, 23), at(5, 11, 22, 25), c.way});
            // Night's run comes first: it was open in the record.
            row.expected.push_back("05/11 22:25:00 offered Night");
            row.expected.insert(row.expected.end(), c.offered.begin(), c.offered.end());
            row.expected.push_back("05/11 22:26:40 started Night, 05/11 22:40:00");
            row.expected.insert(row.expected.end(), c.startedThen.begin(), c.startedThen.end());
        }
        row.expected.insert(row.expected.end(), c.nights.begin(), c.nights.end());
        row.said = c.said;
        Rows.push_back(std::move(row));
    }
    Row offered{"Nite and Night due at 22:00 offered at 22:23, Nite deleted and a new Nite added as the offers count",
                at(5, 11, 22, 23), at(5, 11, 12, 0), EncodeTime(6, 0, 0, 0), {{"Night", night}, {"Nite", nite}},
                {{at(5, 11, 22, 23), 0, Move::Edit, Edit{.deletedFirst = "Nite", .added = {"Nite", added}}},
                 {at(5, 11, 22, 59), at(5, 12, 8, 0), Move::Restart}},
                Answer::CountDown,
                {"05/11 22:23:00 offered Night", "05/11 22:23:00 offered Nite",
                 "05/11 22:24:40 started Night, 05/11 22:27:00, 05/11 22:27:00, 05/11 22:40:00"},
                18};
    for (const std::string &line : nights("Nite", {"22:00", "22:45"}))
        offered.expected.push_back(line);
    offered.expected.push_back("05/14 21:50:00 started Night, 05/14 22:00:00, 05/14 22:20:00, 05/14 22:40:00");
    offered.expected.push_back("05/14 21:50:00 started Nite, 05/14 22:00:00, 05/14 22:45:00");
    offered.said = {dropped};
    Rows.push_back(std::move(offered));
    return Rows;
}

const std::vector<Row> &rows()
{
    const TDateTime six = EncodeTime(6, 0, 0, 0);
    static const std::vector<Row> rows = withNameAdded(withNameTaken(withDayLineNights(withNightEdited({
        {"the clock set an hour ahead, 01:59 to 03:00, over a 02:30 event",
         at(3, 27, 12, 0), at(3, 27, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(3, 28, 1, 59), at(3, 28, 3, 0)}}, Answer::CountDown,
         {"03/28 03:00:00 offered Night", "03/28 03:01:40 started Night, 03/28 03:04:00",
          "03/29 02:20:00 started Night, 03/29 02:30:00", "03/30 02:20:00 started Night, 03/30 02:30:00"}},
        {"summer time starts, 01:59 to 03:00, over a 02:30 event",
         at(3, 27, 12, 0), at(3, 27, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(3, 28, 1, 59), at(3, 28, 3, 0), Move::Zone}}, Answer::CountDown,
         {"03/28 03:00:00 offered Night", "03/28 03:01:40 started Night, 03/28 03:04:00",
          "03/29 02:20:00 started Night, 03/29 02:30:00", "03/30 02:20:00 started Night, 03/30 02:30:00"}},
        {"asleep from 01:00 to 08:00 over a 02:30 event",
         at(5, 11, 12, 0), at(5, 11, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(5, 12, 1, 0), at(5, 12, 8, 0)}}, Answer::CountDown,
         {"05/12 08:00:00 offered Night", "05/12 08:01:40 started Night, 05/12 08:04:00",
          "05/13 02:20:00 started Night, 05/13 02:30:00", "05/14 02:20:00 started Night, 05/14 02:30:00"}},
        {"the date typed a day ahead at 10:00; the missed Z declined",
         at(5, 12, 5, 50), at(5, 12, 5, 50), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 10, 0), at(5, 13, 10, 1)}}, Answer::DoNotRun,
         {"05/13 10:01:00 offered Close", "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/14 21:50:00 started Close, 05/14 22:00:00", "05/15 21:50:00 started Close, 05/15 22:00:00"}},
        {"the date a day ahead since the start, put back at 10:00",
         at(5, 13, 5, 50), at(5, 13, 5, 50), six, {{"Close", {{22, 0}}}},
         {{at(5, 13, 10, 0), at(5, 12, 10, 1)}}, Answer::CountDown,
         {"05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"the clock set an hour back, 02:59 to 02:00, with a 02:30 event",
         at(10, 30, 12, 0), at(10, 30, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(10, 31, 2, 59), at(10, 31, 2, 0)}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}},
        {"summer time ends, 02:59 back to 02:00, with a 02:30 event",
         at(10, 30, 12, 0), at(10, 30, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(10, 31, 2, 59), at(10, 31, 2, 0), Move::Zone}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}},
        {"the clock set an hour back with the start time inside the repeated hour",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(2, 15, 0, 0), {{"Night", {{2, 30}}}},
         {{at(10, 31, 2, 59), at(10, 31, 2, 0)}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}},
        {"summer time ends with the start time inside the repeated hour",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(2, 15, 0, 0), {{"Night", {{2, 30}}}},
         {{at(10, 31, 2, 59), at(10, 31, 2, 0), Move::Zone}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}},
        {"a schedule past midnight started on time",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Midnight", {{23, 55}, {0, 30}}}},
         {}, Answer::CountDown,
         {"05/11 23:45:00 started Midnight, 05/11 23:55:00, 05/12 00:30:00",
          "05/12 23:45:00 started Midnight, 05/12 23:55:00, 05/13 00:30:00",
          "05/13 23:45:00 started Midnight, 05/13 23:55:00, 05/14 00:30:00"}},
        {"a schedule past midnight reached 20 minutes late, run at once",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Midnight", {{23, 55}, {0, 30}}}},
         {{at(5, 12, 23, 44), at(5, 13, 0, 15), Move::Busy}}, Answer::Run,
         {"05/11 23:45:00 started Midnight, 05/11 23:55:00, 05/12 00:30:00", "05/13 00:15:00 offered Midnight",
          "05/13 00:15:00 started Midnight, 05/13 00:19:00, 05/13 00:30:00",
          "05/13 23:45:00 started Midnight, 05/13 23:55:00, 05/14 00:30:00"}},
        {"offered at 08:00 with events 07:00 and 08:01, left to count down",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{7, 0}, {8, 1}}}},
         {{at(5, 12, 6, 49), at(5, 12, 8, 0), Move::Busy}}, Answer::CountDown,
         {"05/12 08:00:00 offered Close", "05/12 08:01:40 started Close, 05/12 08:04:00, 05/12 08:01:41",
          "05/13 06:50:00 started Close, 05/13 07:00:00, 05/13 08:01:00",
          "05/14 06:50:00 started Close, 05/14 07:00:00, 05/14 08:01:00"}},
        {"two schedules due at the same minute",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}, {"Night", {{22, 0}, {23, 0}}}},
         {}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00",
          "05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 23:00:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 23:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 23:00:00"}},
        {"a late Z declined is not offered again",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 21, 49), at(5, 11, 22, 30), Move::Busy}}, Answer::DoNotRun,
         {"05/11 22:30:00 offered Close", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00"}},
        {"a schedule due at 10:05 starts at 09:55",
         at(5, 11, 9, 0), at(5, 11, 9, 0), 0, {{"Close", {{10, 5}}}},
         {}, Answer::CountDown,
         {"05/11 09:55:00 started Close, 05/11 10:05:00", "05/12 09:55:00 started Close, 05/12 10:05:00",
          "05/13 09:55:00 started Close, 05/13 10:05:00"}},
        {"a 07:00 missed yesterday and today, started at 08:00: one offer, today's, its event at 08:04",
         at(5, 11, 8, 0), at(5, 10, 6, 30), six, {{"Close", {{7, 0}}}},
         {}, Answer::CountDown,
         {"05/11 08:00:00 offered Close", "05/11 08:01:40 started Close, 05/11 08:04:00",
          "05/12 06:50:00 started Close, 05/12 07:00:00", "05/13 06:50:00 started Close, 05/13 07:00:00",
          "05/14 06:50:00 started Close, 05/14 07:00:00"}},
        {"asleep from 19:00 to 08:00 over the start time 20:00, with a 02:30 event",
         at(5, 11, 12, 0), at(5, 11, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{at(5, 12, 19, 0), at(5, 13, 8, 0)}}, Answer::CountDown,
         {"05/12 02:20:00 started Night, 05/12 02:30:00", "05/13 08:00:00 offered Night",
          "05/13 08:01:40 started Night, 05/13 08:04:00", "05/14 02:20:00 started Night, 05/14 02:30:00"}},
        {"the date typed a day ahead at 05:00, before the start time 06:00",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 5, 0), at(5, 13, 5, 0)}}, Answer::Run,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/13 05:00:00 offered Close",
          "05/13 05:00:00 started Close, 05/13 05:04:00", "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"asleep from the 12th 01:00 to the 14th 03:00 over a 02:30 event: offered once, the 14th's",
         at(5, 11, 12, 0), at(5, 11, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(5, 12, 1, 0), at(5, 14, 3, 0)}}, Answer::CountDown,
         {"05/14 03:00:00 offered Night", "05/14 03:01:40 started Night, 05/14 03:04:00",
          "05/15 02:20:00 started Night, 05/15 02:30:00", "05/16 02:20:00 started Night, 05/16 02:30:00"}},
        {"asleep three nights from 06:30 over a 02:30 and a 07:00 schedule: each offered once",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{2, 30}}}, {"Open", {{7, 0}}}},
         {{at(5, 12, 6, 30), at(5, 15, 9, 0)}}, Answer::CountDown,
         {"05/12 02:20:00 started Night, 05/12 02:30:00", "05/15 09:00:00 offered Night",
          "05/15 09:00:00 offered Open", "05/15 09:01:40 started Night, 05/15 09:04:00",
          "05/15 09:01:40 started Open, 05/15 09:04:00", "05/16 02:20:00 started Night, 05/16 02:30:00",
          "05/16 06:50:00 started Open, 05/16 07:00:00", "05/17 02:20:00 started Night, 05/17 02:30:00",
          "05/17 06:50:00 started Open, 05/17 07:00:00"}},
        {"the date typed two days ahead at 05:00, before the start time, put back at 09:00",
         at(5, 11, 23, 0), at(5, 11, 23, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 5, 0), at(5, 14, 5, 0)}, {at(5, 14, 9, 0), at(5, 12, 9, 2)}}, Answer::CountDown,
         {"05/14 05:00:00 offered Close", "05/14 05:01:40 started Close, 05/14 05:04:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"the date typed two days ahead at 01:00 and put back at 01:30, with a 22:00 and a 02:30 Z",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}, {"Night", {{2, 30}}}},
         {{at(5, 12, 1, 0), at(5, 14, 1, 0)}, {at(5, 14, 1, 30), at(5, 12, 1, 32)}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/14 01:00:00 offered Night",
          "05/14 01:00:00 offered Close", "05/14 01:01:40 started Night, 05/14 01:04:00",
          "05/14 01:01:40 started Close, 05/14 01:04:00", "05/12 02:20:00 started Night, 05/12 02:30:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 02:20:00 started Night, 05/13 02:30:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00", "05/14 02:20:00 started Night, 05/14 02:30:00"}},
        {"closed at 22:05 after the 22:00 Z ran, started the next morning at 08:00 (start time 00:00)",
         at(5, 11, 12, 0), at(5, 11, 12, 0), 0, {{"Close", {{22, 0}}}},
         {{at(5, 11, 22, 4), at(5, 12, 8, 0), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00", "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"closed at 22:05 after the 22:00 Z ran, started the next morning at 08:00 (start time 06:00)",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 22, 4), at(5, 12, 8, 0), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00", "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"closed at 22:05 after the 22:00 Z ran, started the next morning at 08:00 (start time 20:00)",
         at(5, 11, 12, 0), at(5, 11, 12, 0), EncodeTime(20, 0, 0, 0), {{"Close", {{22, 0}}}},
         {{at(5, 11, 22, 4), at(5, 12, 8, 0), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00", "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"a 02:30 Z ran, closed at 03:00, started at 08:00 (start time 20:00)",
         at(5, 11, 12, 0), at(5, 11, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{at(5, 12, 2, 59), at(5, 12, 8, 0), Move::Restart}}, Answer::CountDown,
         {"05/12 02:20:00 started Night, 05/12 02:30:00", "05/13 02:20:00 started Night, 05/13 02:30:00",
          "05/14 02:20:00 started Night, 05/14 02:30:00"}},
        {"closed at 21:55 with the 22:00 Z started, its event not yet: offered at 08:00",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 21, 54), at(5, 12, 8, 0), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/12 08:00:00 offered Close",
          "05/12 08:01:40 started Close, 05/12 08:04:00", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00", "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"closed at 22:30 between the events 22:00 and 23:00: offered at 08:00 with the 23:00 one",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}, {23, 0}}}},
         {{at(5, 11, 22, 29), at(5, 12, 8, 0), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 23:00:00", "05/12 08:00:00 offered Night",
          "05/12 08:01:40 started Night, 05/12 08:04:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 23:00:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 23:00:00"}},
        {"closed with the late 22:00 Z's prompt counting: offered again at 08:00",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 21, 49), at(5, 11, 22, 30), Move::Busy}, {at(5, 11, 22, 30), at(5, 12, 8, 0), Move::Restart}},
         Answer::CountDown,
         {"05/11 22:30:00 offered Close", "05/12 08:00:00 offered Close", "05/12 08:01:40 started Close, 05/12 08:04:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00"}},
        {"closed after the late 22:00 Z was declined: not offered again",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 21, 49), at(5, 11, 22, 30), Move::Busy}, {at(5, 11, 22, 35), at(5, 12, 8, 0), Move::Restart}},
         Answer::DoNotRun,
         {"05/11 22:30:00 offered Close", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00"}},
        {"a missed Z offered at 08:00, tillhost ended by SIGTERM as its prompt counted: offered again at 09:00",
         at(5, 12, 8, 0), at(5, 11, 6, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 8, 0), at(5, 12, 9, 0), Move::Signalled}}, Answer::CountDown,
         {"05/12 08:00:00 offered Close", "05/12 09:00:00 offered Close", "05/12 09:01:40 started Close, 05/12 09:04:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"a missed Z offered at 08:00, tillhost's main window closed as its prompt counted: offered again at 09:00",
         at(5, 12, 8, 0), at(5, 11, 6, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 8, 0), at(5, 12, 9, 0), Move::Restart}}, Answer::CountDown,
         {"05/12 08:00:00 offered Close", "05/12 09:00:00 offered Close", "05/12 09:01:40 started Close, 05/12 09:04:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"a missed Z run from its prompt at 08:00, closed as its run waited for the event: offered again at 09:00",
         at(5, 12, 8, 0), at(5, 11, 6, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 8, 0), at(5, 12, 9, 0), Move::Restart}}, Answer::Run,
         {"05/12 08:00:00 offered Close", "05/12 08:00:00 started Close, 05/12 08:04:00",
          "05/12 09:00:00 offered Close", "05/12 09:00:00 started Close, 05/12 09:04:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00",
          "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"started at 21:50 ten minutes early, ended by SIGTERM at 21:52 as its event waited: offered at 22:30",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 21, 51), at(5, 11, 22, 30), Move::Signalled}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/11 22:30:00 offered Close",
          "05/11 22:31:40 started Close, 05/11 22:34:00", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00"}},
        {"closed at 21:00 and started at 23:30: today's 22:00 offered at 23:30",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 20, 59), at(5, 11, 23, 30), Move::Restart}}, Answer::CountDown,
         {"05/11 23:30:00 offered Close", "05/11 23:31:40 started Close, 05/11 23:34:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00"}},
        {"closed at 22:30 between the events 22:00 and 23:00, started at 22:40: offered with the 23:00 one",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}, {23, 0}}}},
         {{at(5, 11, 22, 29), at(5, 11, 22, 40), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 23:00:00", "05/11 22:40:00 offered Night",
          "05/11 22:41:40 started Night, 05/11 23:00:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 23:00:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 23:00:00"}},
        {"the late 22:00 Z's prompt answered with Escape: not offered after a restart",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 21, 49), at(5, 11, 22, 30), Move::Busy}, {at(5, 11, 22, 35), at(5, 12, 8, 0), Move::Restart}},
         Answer::Escape,
         {"05/11 22:30:00 offered Close", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00"}},
        {"the late 22:00 Z's prompt closed through its close box: not offered after a restart",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 21, 49), at(5, 11, 22, 30), Move::Busy}, {at(5, 11, 22, 35), at(5, 12, 8, 0), Move::Restart}},
         Answer::CloseBox,
         {"05/11 22:30:00 offered Close", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00"}},
        {"the run of 22:00 and 23:00 closed by the user at 22:30: its 23:00 not offered after a restart",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}, {23, 0}}}},
         {{at(5, 11, 22, 29), 0, Move::CloseRuns}, {at(5, 11, 22, 35), at(5, 11, 22, 40), Move::Restart}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 23:00:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 23:00:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 23:00:00"}},
        {"the record cut short while closed from 21:00 to 23:30: today's 22:00 offered once",
         at(5, 10, 12, 0), at(5, 10, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 20, 59), at(5, 11, 23, 30), Move::Restart, TRecordDamage::CutShort}}, Answer::CountDown,
         {"05/10 21:50:00 started Close, 05/10 22:00:00", "05/11 23:30:00 offered Close",
          "05/11 23:31:40 started Close, 05/11 23:34:00", "05/12 21:50:00 started Close, 05/12 22:00:00"}, 3},
        {"the record's header overwritten while closed from 21:00 to 23:30: today's 22:00 offered once",
         at(5, 10, 12, 0), at(5, 10, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 20, 59), at(5, 11, 23, 30), Move::Restart, TRecordDamage::HeaderOverwritten}}, Answer::CountDown,
         {"05/10 21:50:00 started Close, 05/10 22:00:00", "05/11 23:30:00 offered Close",
          "05/11 23:31:40 started Close, 05/11 23:34:00", "05/12 21:50:00 started Close, 05/12 22:00:00"}, 3},
        {"the record cut short between the events 22:00 and 23:00: each runs once",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}, {23, 0}}}},
         {{at(5, 11, 22, 29), at(5, 11, 22, 30), Move::Step, TRecordDamage::CutShort}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 23:00:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 23:00:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 23:00:00"}, 6},
        {"the record's header overwritten between the events 22:00 and 23:00: each runs once",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}, {23, 0}}}},
         {{at(5, 11, 22, 29), at(5, 11, 22, 30), Move::Step, TRecordDamage::HeaderOverwritten}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 23:00:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 23:00:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 23:00:00"}, 6},
        {"asleep from 01:00 to 02:45 summer time over a 02:30 event, then summer time ends (start time 20:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{at(10, 31, 1, 0), at(10, 31, 2, 45)}, {at(10, 31, 2, 59), at(10, 31, 2, 0), Move::Zone}}, Answer::CountDown,
         {"10/31 02:45:00 offered Night", "10/31 02:46:40 started Night, 10/31 02:49:00",
          "11/01 02:20:00 started Night, 11/01 02:30:00", "11/02 02:20:00 started Night, 11/02 02:30:00"}},
        {"asleep from 01:00 to 02:45 summer time over a 02:30 event, then summer time ends (start time 00:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(10, 31, 1, 0), at(10, 31, 2, 45)}, {at(10, 31, 2, 59), at(10, 31, 2, 0), Move::Zone}}, Answer::CountDown,
         {"10/31 02:45:00 offered Night", "10/31 02:46:40 started Night, 10/31 02:49:00",
          "11/01 02:20:00 started Night, 11/01 02:30:00", "11/02 02:20:00 started Night, 11/02 02:30:00"}},
        {"asleep from 01:00 to 01:45 winter time, then summer time starts over a 02:30 event",
         at(3, 27, 12, 0), at(3, 27, 12, 0), 0, {{"Night", {{2, 30}}}},
         {{at(3, 28, 1, 0), at(3, 28, 1, 45)}, {at(3, 28, 1, 59), at(3, 28, 3, 0), Move::Zone}}, Answer::CountDown,
         {"03/28 03:00:00 offered Night", "03/28 03:01:40 started Night, 03/28 03:04:00",
          "03/29 02:20:00 started Night, 03/29 02:30:00", "03/30 02:20:00 started Night, 03/30 02:30:00"}},
        {"the date typed a day ahead at 10:00 and put back while the offered Z's prompt counts",
         at(5, 12, 5, 50), at(5, 12, 5, 50), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 10, 0), at(5, 13, 10, 1)}, {at(5, 13, 10, 1), at(5, 12, 10, 2)}}, Answer::CountDown,
         {"05/13 10:01:00 offered Close", "05/12 21:50:00 started Close, 05/12 22:00:00",
          "05/13 21:50:00 started Close, 05/13 22:00:00", "05/14 21:50:00 started Close, 05/14 22:00:00"}},
        {"summer time ended after the 02:30 Z ran: closed at 02:05 winter time, started at 02:10 (start time 20:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{again(at(10, 31, 2, 5)), again(at(10, 31, 2, 10)), Move::Restart}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}, 3, kBerlin},
        {"summer time ended after the 02:30 Z ran: closed at 02:05 winter time, started at 02:10 (start time 02:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(2, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{again(at(10, 31, 2, 5)), again(at(10, 31, 2, 10)), Move::Restart}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}, 3, kBerlin},
        {"summer time ended after the 02:30 Z ran, the record taken back to its form without offsets while closed "
         "from 02:05 to 02:10 winter time",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{again(at(10, 31, 2, 5)), again(at(10, 31, 2, 10)), Move::Restart, TRecordDamage::EarlierForm}},
         Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}, 3, kBerlin},
        {"summer time ended after the 02:30 Z ran: closed at 02:20 winter time, started at 02:25 (start time 20:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{again(at(10, 31, 2, 20)), again(at(10, 31, 2, 25)), Move::Restart}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}, 3, kBerlin},
        {"summer time ended after the 02:30 Z ran: closed at 02:20 winter time, started at 02:25 (start time 02:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(2, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{again(at(10, 31, 2, 20)), again(at(10, 31, 2, 25)), Move::Restart}}, Answer::CountDown,
         {"10/31 02:20:00 started Night, 10/31 02:30:00", "11/01 02:20:00 started Night, 11/01 02:30:00",
          "11/02 02:20:00 started Night, 11/02 02:30:00"}, 3, kBerlin},
        {"summer time ended after the 02:10 Z ran: closed at 02:00 winter time, started at 02:05 (start time 20:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 10}}}},
         {{again(at(10, 31, 2, 0)), again(at(10, 31, 2, 5)), Move::Restart}}, Answer::CountDown,
         {"10/31 02:00:00 started Night, 10/31 02:10:00", "11/01 02:00:00 started Night, 11/01 02:10:00",
          "11/02 02:00:00 started Night, 11/02 02:10:00"}, 3, kBerlin},
        {"summer time ended after the 02:10 Z ran: closed at 02:00 winter time, started at 02:05 (start time 02:00)",
         at(10, 30, 12, 0), at(10, 30, 12, 0), EncodeTime(2, 0, 0, 0), {{"Night", {{2, 10}}}},
         {{again(at(10, 31, 2, 0)), again(at(10, 31, 2, 5)), Move::Restart}}, Answer::CountDown,
         {"10/31 02:00:00 started Night, 10/31 02:10:00", "11/01 02:00:00 started Night, 11/01 02:10:00",
          "11/02 02:00:00 started Night, 11/02 02:10:00"}, 3, kBerlin},
        {"summer time started at 02:00 over a 02:30 Z, offered at 03:00 and run; closed at 03:06, started at 03:10",
         at(3, 27, 12, 0), at(3, 27, 12, 0), EncodeTime(20, 0, 0, 0), {{"Night", {{2, 30}}}},
         {{at(3, 28, 3, 5), at(3, 28, 3, 10), Move::Restart}}, Answer::CountDown,
         {"03/28 03:00:00 offered Night", "03/28 03:01:40 started Night, 03/28 03:04:00",
          "03/29 02:20:00 started Night, 03/29 02:30:00", "03/30 02:20:00 started Night, 03/30 02:30:00"}, 3, kBerlin},
        {"the clock put back from 22:05 to 21:30 while closed, after the 22:00 Z ran: run again",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 22, 4), at(5, 11, 21, 30), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/11 21:50:00 started Close, 05/11 22:00:00",
          "05/12 21:50:00 started Close, 05/12 22:00:00", "05/13 21:50:00 started Close, 05/13 22:00:00"}, 4},
        {"every third day: offered after two days asleep, closed as its prompt counted: offered at the next start",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Third", {{22, 0}}}},
         {{at(5, 13, 21, 0), at(5, 15, 8, 0)}, {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Restart}}, Answer::CountDown,
         {"05/15 08:00:00 offered Third", "05/15 09:00:00 offered Third", "05/15 09:01:40 started Third, 05/15 09:04:00",
          "05/16 21:50:00 started Third, 05/16 22:00:00"}, 2, "", "5/13/2027,12/31/2027,1,3"},
        {"every third day: offered after two days asleep, closed as its run waited: offered at the next start",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Third", {{22, 0}}}},
         {{at(5, 13, 21, 0), at(5, 15, 8, 0)}, {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Signalled}}, Answer::Run,
         {"05/15 08:00:00 offered Third", "05/15 08:00:00 started Third, 05/15 08:04:00", "05/15 09:00:00 offered Third",
          "05/15 09:00:00 started Third, 05/15 09:04:00", "05/16 21:50:00 started Third, 05/16 22:00:00"}, 2, "",
         "5/13/2027,12/31/2027,1,3"},
        {"every third day: started on time, closed before its event, started two days later: offered",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Third", {{22, 0}}}},
         {{at(5, 13, 21, 54), at(5, 15, 9, 0), Move::Restart}}, Answer::CountDown,
         {"05/13 21:50:00 started Third, 05/13 22:00:00", "05/15 09:00:00 offered Third",
          "05/15 09:01:40 started Third, 05/15 09:04:00", "05/16 21:50:00 started Third, 05/16 22:00:00"}, 2, "",
         "5/13/2027,12/31/2027,1,3"},
        {"weekly: offered after two days asleep, closed as its prompt counted: offered at the next start",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Weekly", {{22, 0}}}},
         {{at(5, 13, 21, 0), at(5, 15, 8, 0)}, {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Restart}}, Answer::CountDown,
         {"05/15 08:00:00 offered Weekly", "05/15 09:00:00 offered Weekly",
          "05/15 09:01:40 started Weekly, 05/15 09:04:00"}, 1, "", "1/1/2027,12/31/2027,2,1,0000100"},
        {"weekly: offered after two days asleep, closed as its run waited: offered at the next start",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Weekly", {{22, 0}}}},
         {{at(5, 13, 21, 0), at(5, 15, 8, 0)}, {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Restart}}, Answer::Run,
         {"05/15 08:00:00 offered Weekly", "05/15 08:00:00 started Weekly, 05/15 08:04:00",
          "05/15 09:00:00 offered Weekly", "05/15 09:00:00 started Weekly, 05/15 09:04:00"}, 1, "",
         "1/1/2027,12/31/2027,2,1,0000100"},
        {"a single date: offered after two days asleep, closed as its prompt counted: offered at the next start",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Once", {{22, 0}}}},
         {{at(5, 13, 21, 0), at(5, 15, 8, 0)}, {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Signalled}}, Answer::CountDown,
         {"05/15 08:00:00 offered Once", "05/15 09:00:00 offered Once", "05/15 09:01:40 started Once, 05/15 09:04:00"},
         1, "", "5/13/2027,5/13/2027,1,1"},
        {"a single date: offered after two days asleep, closed as its run waited: offered at the next start",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Once", {{22, 0}}}},
         {{at(5, 13, 21, 0), at(5, 15, 8, 0)}, {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Restart}}, Answer::Run,
         {"05/15 08:00:00 offered Once", "05/15 08:00:00 started Once, 05/15 08:04:00", "05/15 09:00:00 offered Once",
          "05/15 09:00:00 started Once, 05/15 09:04:00"}, 1, "", "5/13/2027,5/13/2027,1,1"},
        {"an event added at 22:11 to the run of 22:00: it runs from the next day",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}}}},
         {{at(5, 11, 22, 10), 0, Move::Edit, Edit{.add = {{22, 30}}}}}, Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00", "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 22:30:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 22:30:00"}, 5},
        {"an event added at 22:11 to the run of 22:00, closed at 22:16, started at 22:20: no offer, it runs from the "
         "next day",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}}}},
         {{at(5, 11, 22, 10), 0, Move::Edit, Edit{.add = {{22, 30}}}}, {at(5, 11, 22, 15), at(5, 11, 22, 20), Move::Restart}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00", "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 22:30:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 22:30:00"}, 5},
        {"an event added at 22:11 to the run of 22:00, closed at 22:16, started at 22:40: no offer, it runs from the "
         "next day",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}}}},
         {{at(5, 11, 22, 10), 0, Move::Edit, Edit{.add = {{22, 30}}}}, {at(5, 11, 22, 15), at(5, 11, 22, 40), Move::Signalled}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00", "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 22:30:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 22:30:00"}, 5},
        {"an event at 21:30 added at 22:11 to the run of 22:00, closed at 22:16, started at 22:20: no offer",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0}}}},
         {{at(5, 11, 22, 10), 0, Move::Edit, Edit{.add = {{21, 30}}}}, {at(5, 11, 22, 15), at(5, 11, 22, 20), Move::Restart}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00", "05/12 21:20:00 started Night, 05/12 22:00:00, 05/12 21:30:00",
          "05/13 21:20:00 started Night, 05/13 22:00:00, 05/13 21:30:00"}, 5},
        {"the only event moved from 22:00 to 23:00 after its run, tillhost running on: no second poll that night",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 22, 5), 0, Move::Edit, Edit{.remove = {{22, 0}}, .add = {{23, 0}}}}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/12 22:50:00 started Close, 05/12 23:00:00",
          "05/13 22:50:00 started Close, 05/13 23:00:00"}, 3},
        {"the only event moved from 22:00 to 23:00 after its run, closed at 22:11 and started at 22:30: no second poll "
         "that night either",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 11, 22, 5), 0, Move::Edit, Edit{.remove = {{22, 0}}, .add = {{23, 0}}}},
          {at(5, 11, 22, 10), at(5, 11, 22, 30), Move::Restart}}, Answer::CountDown,
         {"05/11 21:50:00 started Close, 05/11 22:00:00", "05/12 22:50:00 started Close, 05/12 23:00:00",
          "05/13 22:50:00 started Close, 05/13 23:00:00"}, 3},
        {"renamed Late in the Schedule List at 12:01, the calendar's line following, tillhost running on: that night's "
         "run is Late's",
         at(5, 11, 8, 0), at(5, 11, 8, 0), six, {{"Night", {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}}}},
         {{at(5, 11, 12, 0), 0, Move::Edit, Edit{.renamed = "Late", .calendarFollows = true}}}, Answer::CountDown,
         {"05/11 21:50:00 started Late, 05/11 22:00:00, 05/11 22:20:00, 05/11 22:40:00",
          "05/12 21:50:00 started Late, 05/12 22:00:00, 05/12 22:20:00, 05/12 22:40:00",
          "05/13 21:50:00 started Late, 05/13 22:00:00, 05/13 22:20:00, 05/13 22:40:00"}, 9},
        {"a missed Z offered at 08:00, renamed Late as its prompt counted, the calendar's line following, closed after "
         "its run at 08:31: not offered again",
         at(5, 12, 8, 0), at(5, 11, 6, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 12, 8, 0), 0, Move::Edit, Edit{.renamed = "Late", .calendarFollows = true}},
          {at(5, 12, 8, 30), at(5, 12, 9, 0), Move::Restart}}, Answer::CountDown,
         {"05/12 08:00:00 offered Close", "05/12 08:01:40 started Late, 05/12 08:04:00",
          "05/12 21:50:00 started Late, 05/12 22:00:00", "05/13 21:50:00 started Late, 05/13 22:00:00",
          "05/14 21:50:00 started Late, 05/14 22:00:00"}, 4},
        {"closed at 22:23 after two of three events, the record taken back to the form that numbered events by place: "
         "the one left offered at 08:00",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}}}},
         {{at(5, 11, 22, 22), at(5, 12, 8, 0), Move::Restart, TRecordDamage::ByPlaceForm}}, Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 22:20:00, 05/11 22:40:00", "05/12 08:00:00 offered Night",
          "05/12 08:01:40 started Night, 05/12 08:04:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 22:20:00, 05/12 22:40:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 22:20:00, 05/13 22:40:00"}, 9},
        {"closed at 22:23 after two of three events, the record taken back to the form that numbered events by place, "
         "the one left removed: the run left with nothing, said once",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}}}},
         {{at(5, 11, 22, 22), at(5, 12, 8, 0), Move::Restart, Edit{.remove = {{22, 40, "Z"}}},
           TRecordDamage::ByPlaceForm}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 22:20:00, 05/11 22:40:00",
          "05/12 21:50:00 started Night, 05/12 22:00:00, 05/12 22:20:00",
          "05/13 21:50:00 started Night, 05/13 22:00:00, 05/13 22:20:00"}, 6, "", kEveryDay,
         {std::string("The run of schedule Night due 5/11/2027 10:00:00 PM ") + kLeftWithNothing +
          ": the events it had still to start are no longer in the schedule."}},
        {"closed at 22:23 after two of three events, the record taken back to the form that numbered events by place, "
         "the schedule deleted: the run left with nothing, said once",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}}}},
         {{at(5, 11, 22, 22), at(5, 12, 8, 0), Move::Restart, Edit{.deleted = true}, TRecordDamage::ByPlaceForm}},
         Answer::CountDown, {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 22:20:00, 05/11 22:40:00"}, 2, "",
         kEveryDay,
         {std::string("The run of schedule Night due 5/11/2027 10:00:00 PM ") + kLeftWithNothing +
          ": the events it had still to start are no longer in the schedule."}},
        {"closed at 22:23 after two of three events, the schedule deleted, started two days later and closed as the "
         "offer counted: offered again, the one left run once",
         at(5, 11, 12, 0), at(5, 11, 12, 0), six, {{"Night", {{22, 0, "X"}, {22, 20, "Y"}, {22, 40, "Z"}}}},
         {{at(5, 11, 22, 22), at(5, 13, 9, 0), Move::Restart, Edit{.deleted = true}},
          {at(5, 13, 9, 0), at(5, 13, 10, 0), Move::Restart}},
         Answer::CountDown,
         {"05/11 21:50:00 started Night, 05/11 22:00:00, 05/11 22:20:00, 05/11 22:40:00",
          "05/13 09:00:00 offered Night", "05/13 10:00:00 offered Night",
          "05/13 10:01:40 started Night, 05/13 10:04:00"},
         3, "", kEveryDay,
         {std::string("The run of schedule Night due 5/11/2027 10:00:00 PM ") + kGoesOnWithout +
              ": Z on M1 at 10:40:00 PM.",
          std::string("The run of schedule Night due 5/11/2027 10:00:00 PM ") + kGoesOnWithout +
              ": Z on M1 at 10:40:00 PM."}},
        {"a record that cannot be written: yesterday's 22:00 offered at a start and counting as the 08:00 schedule ran "
         "on time, closed at 08:01 and started at 09:00: the 22:00 offered again, the 08:00 not",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Close", {{22, 0}}}, {"Open", {{8, 0}}}},
         {{at(5, 14, 21, 0), at(5, 15, 8, 0), Move::Restart, TRecordDamage::Folder},
          {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Restart}}, Answer::CountDown,
         {"05/13 21:50:00 started Close, 05/13 22:00:00", "05/14 07:50:00 started Open, 05/14 08:00:00",
          "05/15 08:00:00 offered Close", "05/15 08:00:00 started Open, 05/15 08:00:00", "05/15 09:00:00 offered Close",
          "05/15 09:01:40 started Close, 05/15 09:04:00", "05/15 21:50:00 started Close, 05/15 22:00:00",
          "05/16 07:50:00 started Open, 05/16 08:00:00", "05/16 21:50:00 started Close, 05/16 22:00:00"}, 7},
        {"a record that cannot be written: yesterday's 22:00 offered at a start, closed as its prompt counted: offered again",
         at(5, 13, 12, 0), at(5, 13, 12, 0), six, {{"Close", {{22, 0}}}},
         {{at(5, 14, 21, 0), at(5, 15, 8, 0), Move::Restart, TRecordDamage::Folder},
          {at(5, 15, 8, 0), at(5, 15, 9, 0), Move::Restart}}, Answer::CountDown,
         {"05/13 21:50:00 started Close, 05/13 22:00:00", "05/15 08:00:00 offered Close", "05/15 09:00:00 offered Close",
          "05/15 09:01:40 started Close, 05/15 09:04:00", "05/15 21:50:00 started Close, 05/15 22:00:00",
          "05/16 21:50:00 started Close, 05/16 22:00:00"}, 4},
    }))));
    return rows;
}

// Each row in a fresh root of its own, so that the rows run side by side.
class CalendarClockDays : public CalendarClock, public ::testing::WithParamInterface<std::size_t> {
protected:
    // The schedule Id as the user edits it through the Schedule List, in one
    // sitting: another schedule deleted first, then Id's events and id in one
    // sitting of "Schedule Maintenance", which keeps the events in the order
    // of their key lines, stored by the list's Edit; or Id deleted as the
    // list deletes it. Then the calendar's lines and the Calendar command, as
    // Change says.
    void editSchedule(const std::string &Id, const Edit &Change)
    {
        if (Change.changes()) {
            TfmSchedSelct list(1, OpenSchedFile());
            if (*Change.deletedFirst)
                deleteSchedule(list, Change.deletedFirst);
            if (Change.deleted)
                deleteSchedule(list, Id);
            else if (Change.edits())
                changeSchedule(list, Id, Change);
            if (*Change.added.id)
                addSchedule(list, Change.added);
        }
        if (Change.calendarFollows) {
            std::vector<std::string> sets = LoadCalendarFile(kAutoSetsFile);
            for (std::string &line : sets) {
                std::vector<std::string> names = SplitNames(LineKey(line));
                std::replace_if(names.begin(), names.end(),
                                [&Id](const std::string &Name) { return plat::sameTextNoCase(Name, Id); },
                                std::string(Change.renamed));
                line = JoinNames(names) + "=" + LineValue(line);
            }
            SaveCalendarFile(kAutoSetsFile, sets);
        }
        if (Change.calendarCommand) {
            // The Calendar window opened and left by Exit, untouched.
            SetCalendarEditor(TfrmCalendar::Execute);
            whenModal<TfrmCalendar>([](TfrmCalendar *Window) { Window->btnExit->click(); });
            RunCalendarCommand();
        }
    }
    // The line of Id selected in the Schedule List.
    void selectLine(TfmSchedSelct &List, const std::string &Id)
    {
        const auto line = std::find(List.Ids().begin(), List.Ids().end(), Id);
        ASSERT_NE(line, List.Ids().end()) << Id;
        List.SchedList->setCurrentRow(int(line - List.Ids().begin()));
    }
    // "&Delete" on Id's line.
    void deleteSchedule(TfmSchedSelct &List, const std::string &Id)
    {
        selectLine(List, Id);
        List.btnDelete->click();
        ASSERT_FALSE(FindSchedule(Id)) << Id;
    }
    void changeSchedule(TfmSchedSelct &List, const std::string &Id, const Edit &Change)
    {
        const std::unique_ptr<tSchedule> stored = FindSchedule(Id);
        ASSERT_TRUE(stored);
        if (Change.remove.empty() && Change.add.empty()) {
            typeId(Change.renamed);
        } else {
            std::vector<Ev> events;
            for (std::int32_t i = 1; i <= stored->EventCount(); ++i) {
                const tSchEvent &event = stored->Event(i);
                const plat::TimeParts time = plat::DecodeTime(event.GetTimeOfDay());
                events.push_back({event.MachineId, event.ScrptId, time.hour, time.minute});
            }
            for (const At &gone : Change.remove) {
                const auto found = std::find_if(events.begin(), events.end(), [&gone](const Ev &E) {
                    return E.machine == gone.machine && E.script == gone.script && E.hour == gone.hour &&
                           E.minute == gone.minute;
                });
                ASSERT_NE(found, events.end()) << gone.script << " " << gone.hour << ":" << gone.minute;
                events.erase(found);
            }
            for (const At &added : Change.add)
                events.push_back({added.machine, added.script, added.hour, added.minute});
            acceptAs(Change.renamed, std::move(events));
        }
        selectLine(List, Id);
        List.btnEdit->click();
        SetScheduleMaintForm(nullptr);
        ASSERT_TRUE(FindSchedule(*Change.renamed ? Change.renamed : Id));
    }
    // "&Add" or "D&uplicate" storing the schedule New, then its "&Delete"
    // where New says so.
    void addSchedule(TfmSchedSelct &List, const Added &New)
    {
        if (*New.copyOf) {
            typeId(New.id);
            selectLine(List, New.copyOf);
            List.btnDup->click();
        } else {
            std::vector<Ev> events;
            for (const At &e : New.events)
                events.push_back({e.machine, e.script, e.hour, e.minute});
            acceptAs(New.id, std::move(events));
            List.btnAdd->click();
        }
        SetScheduleMaintForm(nullptr);
        ASSERT_TRUE(FindSchedule(New.id));
        std::vector<std::string> sets = LoadCalendarFile(kAutoSetsFile);
        if (std::none_of(sets.begin(), sets.end(), [&New](const std::string &Line) {
                const std::vector<std::string> names = SplitNames(LineKey(Line));
                return std::find(names.begin(), names.end(), New.id) != names.end();
            })) {
            sets.push_back(std::string(New.id) + "=" + kEveryDay);
            SaveCalendarFile(kAutoSetsFile, sets);
        }
        if (New.deletedAgain)
            deleteSchedule(List, New.id);
    }
    // Schedule Maintenance takes Id typed over the one "Schedule ID" shows,
    // and Accept.
    void typeId(const char *Id)
    {
        SetScheduleMaintForm([Id](tSchedule &Schedule, const std::vector<std::string> &Ids) {
            TfmScheduleMaint form(Schedule, Ids);
            whenModal<TfmScheduleMaint>([Id](TfmScheduleMaint *Form) {
                Form->edSchId->selectAll();
                QTest::keyClicks(Form->edSchId, Id);
                Form->btnAcpt->click();
            });
            return form.ShowModal() == plat::mrOk;
        });
    }
    // Schedule Maintenance accepts Events, in the order of their key lines,
    // and Id where one is given, as it stores them.
    void acceptAs(const char *Id, std::vector<Ev> Events)
    {
        const auto keyOf = [this](const Ev &E) { return plat::lowerCase(schedule("", {E})->Event(1).EventKey()); };
        std::stable_sort(Events.begin(), Events.end(), [&](const Ev &a, const Ev &b) { return keyOf(a) < keyOf(b); });
        SetScheduleMaintForm([Events, Id](tSchedule &Schedule, const std::vector<std::string> &) {
            if (*Id)
                Schedule.ScheduleId = Id;
            Schedule.Events->Clear();
            for (const Ev &e : Events) {
                auto *event = CreateComponent<tSchEvent>(&Schedule);
                event->MachineId = e.machine;
                event->ScrptId = e.script;
                event->SetTimeOfDay(EncodeTime(e.hour, e.minute, 0, 0));
                Schedule.Events->Add(event);
            }
            return true;
        });
    }

    // A row that kills tillhost runs the tillhost it kills in a process of
    // its own, from the row's start until the kill, which ends that process
    // as SIGKILL does; this process starts tillhost after it, on what that
    // one left, with its log and its monotonic clock. False in the killed one.
    bool runUntilKilled()
    {
        // Nothing of this process's files goes into the other.
        FreeHistoryManager();
        CloseAutomationFiles();
        CloseMachineFile();
        int lines[2];
        if (::pipe(lines) != 0) {
            ADD_FAILURE() << "no pipe";
            return true;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(lines[0]);
            reportTo_ = lines[1];
            return false;
        }
        ::close(lines[1]);
        std::string sent;
        char buffer[4096];
        for (ssize_t n; (n = ::read(lines[0], buffer, sizeof buffer)) != 0;)
            if (n > 0)
                sent.append(buffer, std::size_t(n));
            else if (errno != EINTR)
                break;
        ::close(lines[0]);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        std::int64_t monotonicMs = clock_.monotonicMs();
        for (std::size_t at = 0, end; (end = sent.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = sent.substr(at, end - at);
            if (line.rfind(kMonotonic, 0) == 0)
                monotonicMs = std::stoll(line.substr(std::strlen(kMonotonic)));
            else
                log_.push_back(line);
        }
        clock_.advanceMs(monotonicMs - clock_.monotonicMs());
        return true;
    }
    // The killed tillhost's last word: its monotonic clock.
    [[noreturn]] void dieKilled()
    {
        sendLine(kMonotonic + std::to_string(clock_.monotonicMs()));
        ::raise(SIGKILL);
        ::_exit(5);
    }
    static constexpr const char *kMonotonic = "monotonic ";
};

TEST_P(CalendarClockDays, EachScheduleRunsOnceADayWhateverTheClockDoes)
{
    const Row &row = rows()[GetParam()];
    const auto queued = [this] { return int(storedIds("Pending").size() + storedIds("History").size()); };
    const auto count = [](const std::string &Log, const std::string &Text) {
        std::size_t n = 0;
        for (std::size_t at = Log.find(Text); at != std::string::npos; at = Log.find(Text, at + 1))
            ++n;
        return n;
    };
    // The universal time of a wall time: in the repeated hour, the second
    // one an hour after the first.
    const auto utcOf = [this](const Wall &W) {
        return W.local - double(clock_.offsetMsAt(W.local)) / plat::kMSecsPerDay + (W.second ? 1.0 / 24 : 0);
    };
    SCOPED_TRACE(row.what);
    clock_.FollowZone(row.zone);
    auto timer = std::make_unique<shell::TCalendarTimer>();
    std::vector<std::string> ids;
    for (const Sched &s : row.schedules) {
        std::vector<Ev> events;
        for (const At &e : s.events)
            events.push_back({e.machine, e.script, e.hour, e.minute});
        storeSchedule(*schedule(s.id, events));
        ids.push_back(s.id);
    }
    if (row.dayLine != 0)
        SaveCalendarFile(kCalendarFile, {CalendarDateText(row.dayLine), "0=" + JoinNames(ids)});
    else
        SaveCalendarFile(kAutoSetsFile, {JoinNames(ids) + "=" + row.rule});
    settings(row.startTime, row.lastRan);
    clock_.set(row.start);
    const std::int64_t end = clock_.monotonicMs() + 72 * 3600000LL;
    testing::internal::CaptureStderr();
    // What follows a move: the user's edit, the damage, the clock set, and
    // tillhost started again after a close or a kill.
    const auto afterMove = [&](const Jump &J) {
        const bool restart = J.move == Move::Restart || J.move == Move::Signalled || J.move == Move::Killed;
        if (J.edit.any())
            editSchedule(row.schedules.front().id, J.edit);
        damageCalendarRecord(J.damage);
        // The second of a repeated wall time is reached by its universal time.
        if (J.move == Move::Step || restart) {
            if (J.to.second)
                clock_.setUtc(utcOf(J.to));
            else
                clock_.set(J.to.local);
        }
        if (restart)
            timer = std::make_unique<shell::TCalendarTimer>();
    };
    auto jump = row.jumps.begin();
    const auto killed = std::find_if(row.jumps.begin(), row.jumps.end(), [](const Jump &J) { return J.move == Move::Killed; });
    if (killed != row.jumps.end() && runUntilKilled()) {
        afterMove(*killed);
        jump = std::next(killed);
    }
    timer->Tick();
    while (clock_.monotonicMs() < end) {
        answer(row.answer);
        runEvents();
        if (jump != row.jumps.end() && std::llround((clock_.utcNow() - utcOf(jump->at)) * plat::kMSecsPerDay) >= 0) {
            if (jump->move == Move::Busy) {
                pass(std::llround((utcOf(jump->to) - clock_.utcNow()) * plat::kMSecsPerDay));
            } else {
                pass(60000);
                if (jump->move == Move::Zone)
                    clock_.ShiftZone(std::llround((jump->to.local - plat::Now()) * plat::kMSecsPerDay));
                else if (jump->move == Move::Killed)
                    dieKilled();
                else if (jump->move == Move::Restart || jump->move == Move::Signalled)
                    closeTillhost(jump->move == Move::Signalled ? Close::Signal : Close::MainWindow);
                else if (jump->move == Move::CloseRuns)
                    closeRuns();
                afterMove(*jump);
            }
            ++jump;
        } else {
            pass(60000);
        }
        timer->Tick();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log_, row.expected);
    closeTillhost(Close::MainWindow);
    if (row.polls >= 0) {
        EXPECT_EQ(queued(), row.polls);
    }
    for (const char *line : {kLeftWithNothing, kGoesOnWithout, kDropped}) {
        const auto saidThat = [line](const std::string &Said) { return Said.find(line) != std::string::npos; };
        EXPECT_EQ(count(log, line), std::size_t(std::count_if(row.said.begin(), row.said.end(), saidThat))) << log;
    }
    for (std::size_t said = 0, at = 0; said < row.said.size(); ++said) {
        at = log.find(row.said[said], at);
        EXPECT_NE(at, std::string::npos) << row.said[said] << "\n" << log;
        if (at == std::string::npos)
            break;
        ++at;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarClockDays, ::testing::Range<std::size_t>(0, rows().size()));

// A clock moved on by decades (a clock battery died, and the network clock
// set it right): each schedule is offered once, for its latest due time in the
// stretch, and the calendar keeps no more than a few days' due times listed
// and recorded. Then the days run as before.
TEST_F(CalendarClock, AStepOfDecadesOffersEachScheduleOnceForItsLatestDueTime)
{
    const struct {
        std::string id;
        std::vector<Ev> events;
        std::string rule;
    } schedules[] = {
        {"Close", {{"M1", "Z", 22, 0}}, "1/1/2027,12/31/2099,1,1"},
        {"Open", {{"M1", "Z", 7, 0}, {"M1", "Z", 23, 0}}, "1/1/2027,12/31/2099,2,1,0111110"},
        {"Night", {{"M1", "Z", 2, 30}, {"M1", "Z", 9, 0}}, "1/1/2027,12/31/2099,1,1"},
        {"Monthly", {{"M1", "Z", 2, 30}}, "1/1/2027,12/31/2099,3,15"},
        {"Ended", {{"M1", "Z", 12, 0}}, "1/1/2027,12/31/2030,1,1"},
    };
    std::vector<std::string> sets;
    for (const auto &s : schedules) {
        storeSchedule(*schedule(s.id, s.events));
        sets.push_back(s.id + "=" + s.rule);
    }
    SaveCalendarFile(kAutoSetsFile, sets);
    settings(EncodeTime(6, 0, 0, 0), at(5, 11, 9, 0));
    shell::TCalendarTimer timer;
    clock_.set(at(5, 11, 9, 0));
    timer.Tick();
    pass(60000);
    timer.Tick();
    const std::size_t handledBefore = timer.HandledCount();

    pass(60000);
    clock_.set(at(5, 11, 10, 0, 2057));
    timer.Tick();
    // Of the schedules' due times the tick reached, yesterday's and today's
    // are recorded, and today's Close at 22:00 waits in the list.
    EXPECT_LE(timer.HandledCount() - handledBefore, 3 * std::size(schedules));
    ASSERT_EQ(timer.CalendarRunList.size(), 1u);
    EXPECT_EQ(timer.CalendarRunList[0].first, "Close");
    EXPECT_EQ(timer.CalendarRunList[0].second.Due, at(5, 11, 22, 0, 2057));
    for (int minute = 0; minute < 36 * 60; ++minute) {
        pass(60000);
        timer.Tick();
    }
    EXPECT_EQ(log_, (std::vector<std::string>{
                        // Each once, in the order of their latest due times'
                        // days; Open's 23:00 and Night's 02:30 after their
                        // due times today keep their times.
                        "05/11 10:00:00 offered Ended",
                        "05/11 10:00:00 offered Monthly",
                        "05/11 10:00:00 offered Close",
                        "05/11 10:00:00 offered Open",
                        "05/11 10:00:00 offered Night",
                        "05/11 10:01:40 started Ended, 05/11 10:04:00",
                        "05/11 10:01:40 started Monthly, 05/11 10:04:00",
                        "05/11 10:01:40 started Close, 05/11 10:04:00",
                        "05/11 10:01:40 started Open, 05/11 10:04:00, 05/11 23:00:00",
                        "05/11 10:01:40 started Night, 05/12 02:30:00, 05/11 10:04:00",
                        "05/11 21:50:00 started Close, 05/11 22:00:00",
                        "05/12 08:50:00 started Night, 05/13 02:30:00, 05/12 09:00:00",
                        "05/12 21:50:00 started Close, 05/12 22:00:00",
                    }));
}

// An entry of a schedule and due time already started is dropped, with a line
// in the load log; a later due time of the same schedule still starts.
TEST_F(CalendarClock, ASecondEntryOfAStartedDueTimeIsDropped)
{
    storeSchedule(*schedule("Close", {{"M1", "Z", 10, 5}}));
    SaveCalendarFile(kAutoSetsFile, {"Close=1/1/2027,12/31/2027,1,1"});
    settings(0, at(5, 11, 9, 0));
    shell::TCalendarTimer timer;
    clock_.set(at(5, 11, 9, 0));
    timer.Tick();
    pass(60000);
    timer.Tick();
    ASSERT_EQ(timer.CalendarRunList.size(), 1u);
    timer.CalendarRunList.push_back(timer.CalendarRunList[0]);
    clock_.set(at(5, 11, 9, 55));
    timer.Tick();
    EXPECT_EQ(log_, std::vector<std::string>{"05/11 09:55:00 started Close, 05/11 10:05:00"});
    EXPECT_TRUE(timer.CalendarRunList.empty());
    ASSERT_FALSE(timer.Memo1.empty());
    EXPECT_EQ(timer.Memo1.back(), "Close already started");

    pass(24 * 3600000LL);
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(log_.back(), "05/12 09:55:00 started Close, 05/12 10:05:00");
    EXPECT_EQ(log_.size(), 2u);
}

} // namespace
