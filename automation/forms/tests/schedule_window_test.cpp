#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "automation/calendar_record.h"
#include "automation/forms/overdue_prompt.h"
#include "automation/forms/registration.h"
#include "automation/forms/schedule_window.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "foundation/obj_array.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "platform/ui/qt_dialogs.h"
#include "testsupport/pump.h"

namespace autotest {
namespace {

using plat::EncodeTime;

// tillhost ends as it does: its loop's quit closes every window.
void endProgram()
{
    QTimer::singleShot(0, [] { plat::Application::Terminate(); });
    EXPECT_EQ(plat::Application::Run(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ScheduleWindow : public AutomationTest {
protected:
    ScheduleWindow()
    {
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
    }

    TfmSchedule *open(const std::vector<Ev> &Events)
    {
        std::unique_ptr<tSchedule> s = schedule("Night", Events);
        const TScheduleRunOptions o = PrepareScheduleRun(*s, false, plat::Now());
        return new TfmSchedule(std::move(s), o);
    }
};

TEST_F(ScheduleWindow, CountsDownStartsAndPaintsTheStates)
{
    QPointer<TfmSchedule> w = open({{"M1", "Z", 10, 1}, {"M9", "Z", 10, 1}});
    ASSERT_EQ(w->lbSchedule->count(), 2);
    EXPECT_EQ(w->lbSchedule->item(0)->text().toStdString(), "2026/03/14  10:01:00   M1  Z  Pending");
    w->PollTimerTimer();
    EXPECT_EQ(w->lbNextPollTime->text(), "One minute.");
    EXPECT_TRUE(w->PollTimer->isActive());
    clock_.advanceMs(60000);
    w->PollTimerTimer();
    w->PollTimerTimer();
    EXPECT_EQ(w->lbSchedule->item(0)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(w->lbSchedule->item(1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(w->StatusBar1->currentMessage().toStdString().find("Machine M9 does not exist"), std::string::npos);
    EXPECT_TRUE(dialogs_.calls().empty());
    finishPending({kEventSucceeded});
    EXPECT_EQ(w->lbSchedule->item(0)->foreground().color(), QColor(0, 128, 0));
    w->PollTimerTimer();
    EXPECT_FALSE(w->PollTimer->isActive());
    EXPECT_EQ(w->Run().Schedule(), nullptr);
    EXPECT_NE(w->lbSchedule->item(0)->text().toStdString().find("Successfull"), std::string::npos);
    delete w;
}

// What a selected line of the schedule shows, as painted offscreen: the
// colour at its right end, behind the text, and the colour of its text, the
// pixel of the line farthest from the yellow of a selected line.
struct ScheduleLineColours {
    QColor Back;
    QColor Ink;
};

ScheduleLineColours scheduleLineColours(QListWidget &List, int Row)
{
    List.setCurrentRow(Row);
    const QImage image = List.viewport()->grab().toImage();
    const QRect line = List.visualItemRect(List.item(Row)).intersected(image.rect());
    const auto fromYellow = [](const QColor &c) {
        return (255 - c.red()) * (255 - c.red()) + (255 - c.green()) * (255 - c.green()) + c.blue() * c.blue();
    };
    ScheduleLineColours seen{image.pixelColor(line.right() - 1, line.center().y()), QColor(255, 255, 0)};
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if (fromYellow(image.pixelColor(x, y)) > fromYellow(seen.Ink))
                seen.Ink = image.pixelColor(x, y);
    return seen;
}

// The name of the colour nearest to Colour among the state colours and
// white (the colour of selected text by default).
std::string nearestStateColour(const QColor &Colour)
{
    const std::pair<const char *, QColor> named[] = {
        {"black", QColor(0, 0, 0)},     {"blue", QColor(0, 0, 255)},       {"green", QColor(0, 128, 0)},
        {"maroon", QColor(128, 0, 0)},  {"red", QColor(255, 0, 0)},        {"white", QColor(255, 255, 255)},
        {"yellow", QColor(255, 255, 0)}};
    const auto distance = [&](const QColor &c) {
        return (c.red() - Colour.red()) * (c.red() - Colour.red()) +
               (c.green() - Colour.green()) * (c.green() - Colour.green()) +
               (c.blue() - Colour.blue()) * (c.blue() - Colour.blue());
    };
    const auto *best = std::min_element(std::begin(named), std::end(named), [&](const auto &a, const auto &b) {
        return distance(a.second) < distance(b.second);
    });
    return best->first;
}

// The selected line is yellow and its text keeps its state's colour on it:
// black while pending, blue while polling, red when failed, green when done.
TEST_F(ScheduleWindow, TheSelectedLineKeepsItsStateColourOnYellow)
{
    QPointer<TfmSchedule> w = open({{"M1", "Z", 10, 1}, {"M9", "Z", 10, 1}});
    w->show();
    const auto expectLine = [&](int Row, const char *Colour) {
        const ScheduleLineColours seen = scheduleLineColours(*w->lbSchedule, Row);
        EXPECT_EQ(seen.Back.name().toStdString(), "#ffff00") << "line " << Row;
        EXPECT_EQ(nearestStateColour(seen.Ink), Colour) << "line " << Row << ": " << seen.Ink.name().toStdString();
    };
    expectLine(0, "black");
    expectLine(1, "black");
    clock_.advanceMs(60000);
    w->PollTimerTimer();
    w->PollTimerTimer();
    expectLine(0, "blue");
    expectLine(1, "red");
    finishPending({kEventSucceeded});
    expectLine(0, "green");
    delete w;
}

// A calendar run records each event as it starts; closed by the user before
// its last event, the rest counts as declined. tillhost's close (the end of
// its loop, which closes every window) declines nothing: the events not
// started stay unrecorded, to be offered again.
TEST_F(ScheduleWindow, ACalendarRunRecordsItsStartsAndAClosedOneItsDecline)
{
    const plat::TDateTime due = plat::Now();
    for (const bool userCloses : {false, true}) {
        SCOPED_TRACE(userCloses ? "closed by the user" : "tillhost closed");
        DropCalendarRecordBefore(due + 1);
        std::unique_ptr<tSchedule> s = schedule("Night", {{"M1", "Z", 10, 1}, {"M1", "Z", 11, 0}});
        PrepareCalendarRun(*s, due, {});
        s->RunFrom = due;
        const TScheduleRunOptions o = PrepareScheduleRun(*s, true, plat::Now());
        QPointer<TfmSchedule> w = new TfmSchedule(std::move(s), o);
        w->show();
        clock_.advanceMs(60000);
        w->PollTimerTimer();
        const std::set<std::int32_t> started = LoadCalendarRecord()[CalendarRunKey("Night", due)].Started;
        EXPECT_EQ(started.size(), 1u);
        if (userCloses) {
            w->btnCancelClick();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            endProgram();
        }
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(LoadCalendarRecord()[CalendarRunKey("Night", due)].Whole, userCloses);
        finishPending({kEventSucceeded});
        clock_.set(due);
    }
}

// A calendar run whose schedule's id another schedule takes (its own deleted
// before, and another renamed to the id, or added or duplicated under it) is
// dropped with events still to start: they end "Failed" unstarted, and the
// window says the run is dropped where it counted down to the next of them,
// as the drop comes and at every tick after.
TEST_F(ScheduleWindow, ARunDroppedAsItsIdIsTakenSaysSoWhereItCountedDown)
{
    const plat::TDateTime due = plat::Now();
    for (const char *oldId : {"Other", ""}) {
        SCOPED_TRACE(*oldId ? "another schedule renamed to its id" : "a schedule added under its id");
        std::unique_ptr<tSchedule> s = schedule("Night", {{"M1", "Z", 10, 1}, {"M1", "Z", 10, 3}});
        PrepareCalendarRun(*s, due, {});
        s->RunFrom = due;
        const TScheduleRunOptions o = PrepareScheduleRun(*s, true, plat::Now());
        QPointer<TfmSchedule> w = new TfmSchedule(std::move(s), o);
        clock_.advanceMs(60000);
        w->PollTimerTimer();
        w->PollTimerTimer();
        EXPECT_EQ(w->lbNextPollTime->text(), "2 minutes.");
        StoreSchedule(oldId, "Night", [] {});
        EXPECT_EQ(w->lbNextPollTime->text(), "none, the run is dropped.");
        EXPECT_EQ(w->lbSchedule->item(1)->foreground().color(), QColor(255, 0, 0));
        clock_.advanceMs(120000);
        w->PollTimerTimer();
        EXPECT_EQ(w->lbNextPollTime->text(), "none, the run is dropped.");
        finishPending({kEventSucceeded});
        w->PollTimerTimer();
        EXPECT_EQ(w->lbNextPollTime->text(), "none, the run is dropped.");
        EXPECT_FALSE(w->PollTimer->isActive());
        EXPECT_EQ(pendingIds().size(), 0u);
        delete w;
        clock_.set(due);
    }
}

TEST_F(ScheduleWindow, ClosedWithEventsQueuedLaterCallbacksTouchNothing)
{
    QPointer<TfmSchedule> w = open({{"M1", "Z", 10, 1}});
    clock_.advanceMs(60000);
    w->PollTimerTimer();
    ASSERT_EQ(pendingIds().size(), 1u);
    w->btnCancelClick();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    finishPending({kEventFailed});
    EXPECT_TRUE(pendingIds().empty());
}

// The prompt's count runs on the test's clock: its timer ticks only as a
// pump moves the clock on.
class OverduePrompt : public AutomationTest {
protected:
    OverduePrompt() : AutomationTest(plat::ManualClock::Timers::Virtual)
    {
        SetScheduleRunner([this](std::unique_ptr<tSchedule> s, const TScheduleRunOptions &) {
            ran_.push_back(std::move(s));
        });
    }
    ~OverduePrompt() override { SetScheduleRunner(nullptr); }

    QPointer<TfrmOvedueSched> prompt()
    {
        return TfrmOvedueSched::CreateForSchedule(nullptr, schedule("Close", {{"M1", "Z", 10, 0}, {"M1", "Z", 10, 0}}));
    }

    std::vector<std::unique_ptr<tSchedule>> ran_;
};

TEST_F(OverduePrompt, LeftAloneItRunsAfterAHundredSecondsOfTheClock)
{
    // Shown at 10:00:00 with one event moved to 10:00:30 and one at 10:05.
    std::unique_ptr<tSchedule> s = schedule("Close", {{"M1", "Z", 10, 0}, {"M1", "Z", 10, 5}});
    s->Event(1).SetTimeOfDay(EncodeTime(10, 0, 30, 0));
    QPointer<TfrmOvedueSched> p = TfrmOvedueSched::CreateForSchedule(nullptr, std::move(s));
    EXPECT_EQ(p->lblName->text(), "Close");
    EXPECT_EQ(p->lblTimeLeft->text(), "000");
    clock_.advanceMs(1000);
    p->TheTimerTimer();
    EXPECT_EQ(p->lblTimeLeft->text(), "99");
    // Ticks lost while the program was busy do not stretch the hundred seconds.
    clock_.advanceMs(98000);
    p->TheTimerTimer();
    EXPECT_EQ(p->lblTimeLeft->text(), "1");
    EXPECT_TRUE(ran_.empty());
    clock_.advanceMs(1000);
    p->TheTimerTimer();
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_TRUE(ran_[0]->StartedByCalendar);
    // The moved event passed while the prompt was shown: it runs now, today.
    EXPECT_EQ(plat::FormatDateTime("hh:nn:ss", ran_[0]->Event(1).NextRun), "10:01:41");
    EXPECT_EQ(plat::DateOf(ran_[0]->Event(1).NextRun), plat::DateOf(plat::Now()));
    EXPECT_EQ(plat::FormatDateTime("hh:nn:ss", ran_[0]->Event(2).NextRun), "10:05:00");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}

TEST_F(OverduePrompt, DoNotRunEscapeAndTheCloseBoxDropTheSchedule)
{
    const std::function<void(TfrmOvedueSched &)> ways[] = {
        [](TfrmOvedueSched &p) { p.btnNoClick(); },
        [](TfrmOvedueSched &p) { QTest::keyClick(&p, Qt::Key_Escape); },
        [](TfrmOvedueSched &p) { p.close(); },
    };
    for (const auto &way : ways) {
        QPointer<TfrmOvedueSched> p = prompt();
        p->Show();
        way(*p);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
    testsupport::PumpFor(200000);
    EXPECT_TRUE(ran_.empty());
}

// The hundred seconds are elapsed time: a step of the wall clock while the
// prompt counts changes neither the count nor what runs. The event whose time
// came while it counted runs at once; the other keeps its distance from the
// offer.
TEST_F(OverduePrompt, AStepOfTheWallClockChangesNeitherTheCountNorWhatRuns)
{
    const plat::TDateTime shown = plat::Now();
    const struct {
        const char *what;
        double step; // days
    } steps[] = {{"a day back", -1}, {"a day ahead", 1}, {"half an hour back", -1.0 / 48}, {"none", 0}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        clock_.set(shown);
        ran_.clear();
        std::unique_ptr<tSchedule> s = schedule("Close", {{"M1", "Z", 10, 0}, {"M1", "Z", 10, 5}});
        s->Event(1).SetTimeOfDay(EncodeTime(10, 0, 30, 0));
        s->RunFrom = shown;
        QPointer<TfrmOvedueSched> p = TfrmOvedueSched::CreateForSchedule(nullptr, std::move(s));
        clock_.advanceMs(50000);
        clock_.set(plat::Now() + step.step);
        p->TheTimerTimer();
        EXPECT_EQ(p->lblTimeLeft->text(), "50");
        EXPECT_TRUE(ran_.empty());
        clock_.advanceMs(50000);
        p->TheTimerTimer();
        ASSERT_EQ(ran_.size(), 1u);
        const plat::TDateTime now = plat::Now();
        EXPECT_EQ(std::llround((ran_[0]->Event(1).NextRun - now) * plat::kMSecsPerDay), 1000);
        EXPECT_EQ(std::llround((ran_[0]->Event(2).NextRun - now) * plat::kMSecsPerDay), 200000);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
}

// What the user declines stays declined after a close: "Do Not Run", Escape
// and the close box record the due time the calendar offered; "Run" leaves
// the record to the events as they start, and tillhost's close (the end of
// its loop, which closes every window) answers nothing.
TEST_F(OverduePrompt, ADeclinedOfferIsRecordedAndARunOneIsNot)
{
    const plat::TDateTime due = plat::Now() - 1.0 / 24;
    const std::function<void(TfrmOvedueSched &)> ways[] = {
        [](TfrmOvedueSched &p) { p.btnNoClick(); },
        [](TfrmOvedueSched &p) { QTest::keyClick(&p, Qt::Key_Escape); },
        [](TfrmOvedueSched &p) { p.close(); },
        [](TfrmOvedueSched &p) { p.btnYesClick(); },
        [](TfrmOvedueSched &) { endProgram(); },
    };
    int offer = 0;
    for (const auto &way : ways) {
        std::unique_ptr<tSchedule> s = schedule("Close", {{"M1", "Z", 9, 0}});
        PrepareCalendarRun(*s, due + offer++, {});
        QPointer<TfrmOvedueSched> p = TfrmOvedueSched::CreateForSchedule(nullptr, std::move(s));
        p->Show();
        way(*p);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
    const TCalendarRecord record = LoadCalendarRecord();
    ASSERT_EQ(record.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(record.at(CalendarRunKey("Close", due + i)).Whole) << i;
    EXPECT_EQ(ran_.size(), 1u);
}

// The Schedule List renames the schedule while its offer is open: the
// prompt names it by its new name, and the answer is the renamed schedule's:
// "Do Not Run", Escape and the close box record the decline under the new
// name, Run runs it under that name, tillhost's close answers nothing. A
// rename once the prompt has gone (the schedule renamed back) reaches nothing
// of it.
TEST_F(OverduePrompt, ARenameWhileItsOfferIsOpenIsAnsweredUnderTheNewName)
{
    const plat::TDateTime due = plat::Now() - 1.0 / 24;
    const struct {
        const char *what;
        std::function<void(TfrmOvedueSched &)> answer;
        bool declined, runs;
    } ways[] = {
        {"Do Not Run", [](TfrmOvedueSched &p) { p.btnNoClick(); }, true, false},
        {"Escape", [](TfrmOvedueSched &p) { QTest::keyClick(&p, Qt::Key_Escape); }, true, false},
        {"the close box", [](TfrmOvedueSched &p) { p.close(); }, true, false},
        {"Run", [](TfrmOvedueSched &p) { p.btnYesClick(); }, false, true},
        {"tillhost's close", [](TfrmOvedueSched &) { endProgram(); }, false, false},
    };
    int offer = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        ran_.clear();
        const plat::TDateTime offered = due + offer++;
        std::unique_ptr<tSchedule> s = schedule("Close", {{"M1", "Z", 9, 0}});
        PrepareCalendarRun(*s, offered, {});
        QPointer<TfrmOvedueSched> p = TfrmOvedueSched::CreateForSchedule(nullptr, std::move(s));
        p->Show();
        StoreSchedule("Close", "Night", [] {});
        EXPECT_EQ(p->lblName->text(), "Night");
        way.answer(*p);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
        const TCalendarRecord record = LoadCalendarRecord();
        const auto declined = record.find(CalendarRunKey("Night", offered));
        EXPECT_EQ(declined != record.end() && declined->second.Whole, way.declined);
        EXPECT_EQ(record.count(CalendarRunKey("Close", offered)), 0u);
        ASSERT_EQ(ran_.size(), way.runs ? 1u : 0u);
        if (way.runs) {
            EXPECT_EQ(ran_[0]->ScheduleId, "Night");
        }
        StoreSchedule("Night", "Close", [] {});
    }
}

// The calendar takes back the offer of a due time it forgot: the prompt of
// that schedule and due time closes unanswered, running and recording
// nothing; another offer stays open and runs when its count ends.
TEST_F(OverduePrompt, AWithdrawnOfferClosesUnanswered)
{
    const plat::TDateTime due = plat::Now() - 1.0 / 24;
    QPointer<TfrmOvedueSched> prompts[2];
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<tSchedule> s = schedule("Close", {{"M1", "Z", 9, 0}});
        PrepareCalendarRun(*s, due + i, {});
        prompts[i] = TfrmOvedueSched::CreateForSchedule(nullptr, std::move(s));
        prompts[i]->Show();
    }
    WithdrawOverdueOffers("CLOSE", due);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompts[0].isNull());
    ASSERT_FALSE(prompts[1].isNull());
    EXPECT_TRUE(prompts[1]->isVisible());
    testsupport::PumpFor(200000);
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_EQ(ran_[0]->CalendarDue, due + 1);
    EXPECT_TRUE(LoadCalendarRecord().empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompts[1].isNull());
}

// The prompt counts down while a box is open over it (a warning of another
// window, shown as the prompt held the activation): at the end of its count
// it runs the schedule and closes, but stays on screen with the box until the
// box is answered, and goes then.
TEST_F(OverduePrompt, ItsCountEndingWhileABoxIsOpenOverItFreesItOnceTheBoxIsAnswered)
{
    ui::QtDialogs boxes;
    const plat::DialogsInstalled installed(boxes);
    QPointer<TfrmOvedueSched> p = prompt();
    p->Show();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return p->isActiveWindow(); }, 1000));
    bool heldWithItsBox = false;
    QTimer boxUp;
    QObject::connect(&boxUp, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxUp.stop();
        testsupport::PumpFor(101000);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        heldWithItsBox = !p.isNull() && !p->isVisible() && box->parentWidget() == p && ran_.size() == 1;
        box->button(QMessageBox::Ok)->click();
    });
    boxUp.start(1);
    plat::dialogs().ShowMessage("Range of Groups is 1-20");
    EXPECT_TRUE(heldWithItsBox) << "run and closed, the prompt stays while the box over it is open";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(ran_.size(), 1u);
}

TEST_F(OverduePrompt, RunStartsItAtOnce)
{
    QPointer<TfrmOvedueSched> p = prompt();
    p->btnYesClick();
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_EQ(ran_[0]->ScheduleId, "Close");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}

} // namespace
} // namespace autotest
