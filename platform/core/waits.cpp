#include "platform/core/waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/clock.h"
#include "platform/core/tasks.h"

namespace plat {

double timeScale()
{
    static const double scale = [] {
        const char *text = std::getenv("TILLHOST_TIME_SCALE");
        if (!text || !*text) return 1.0;
        char *end = nullptr;
        const double value = std::strtod(text, &end);
        return (end && *end == 0 && value >= 0 && std::isfinite(value)) ? value : 1.0;
    }();
    return scale;
}

int64_t scaledMs(int64_t ms)
{
    return ms <= 0 ? 0 : int64_t(std::llround(double(ms) * timeScale()));
}

namespace {

// Counts the events the main thread delivers, to tell a pass that found
// nothing to do.
class EventCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++delivered;
        return false;
    }
    uint64_t delivered = 0;
};

EventCounter &eventCounter()
{
    static EventCounter *counter = [] {
        auto *c = new EventCounter;
        QCoreApplication::instance()->installEventFilter(c);
        return c;
    }();
    return *counter;
}

// One pass over the waiting events; true when it delivered none.
bool passFoundNothing()
{
    EventCounter &counter = eventCounter();
    const uint64_t before = counter.delivered;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return counter.delivered == before;
}

// A device that stays busy this long (real time) is taken as stuck: the
// clock moves on rather than hang the test.
constexpr int64_t kStuckMs = 60000;

// Delivers events and moves the clock on to each deadline in turn, each
// once nothing else can happen, until Done holds or the clock reaches Until.
bool runVirtual(ManualClock &c, int64_t until, const std::function<bool()> &Done)
{
    QElapsedTimer busyFor;
    busyFor.start();
    int quietPasses = 0;
    for (;;) {
        if (Done && Done())
            return true;
        if (!passFoundNothing()) {
            quietPasses = 0;
            continue;
        }
        if (AnyActivityBusy()) {
            if (busyFor.elapsed() < kStuckMs) {
                quietPasses = 0;
                QThread::usleep(200);
                continue;
            }
            std::fprintf(stderr, "a simulated device stayed busy for %lld ms: the clock moves on\n",
                         static_cast<long long>(busyFor.elapsed()));
        }
        // Twice nothing to deliver with every device quiet: nothing else can happen now.
        if (++quietPasses < 2)
            continue;
        quietPasses = 0;
        busyFor.restart();
        if (c.FireDue())
            continue;
        const int64_t next = std::min(c.NextDeadline(), NextActivityDueMs());
        const int64_t now = c.monotonicMs();
        if (next > until) {
            if (until > now)
                c.advanceMs(until - now);
            return Done ? Done() : true;
        }
        if (next > now)
            c.advanceMs(next - now);
        else
            QThread::usleep(200); // a device's own time has come: it is about to act
    }
}

bool untilReal(const std::function<bool()> &Done, int64_t ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!Done()) {
        if (timer.elapsed() > ms)
            return Done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

} // namespace

void Sleep(int64_t ms)
{
    const int64_t wait = scaledMs(ms);
    if (wait > 0) clock().sleepMs(wait);
}

void SleepProcessing(int64_t ms)
{
    if (InTask()) {
        WaitInTask(ms);
        return;
    }
    Clock &c = clock();
    const int64_t wait = scaledMs(ms);
    if (ManualClock *manual = virtualClock(); manual && wait > 0 && QCoreApplication::instance()) {
        runVirtual(*manual, manual->monotonicMs() + wait, {});
        return;
    }
    const int64_t end = c.monotonicMs() + wait;
    Application::ProcessMessages();
    for (int64_t left = end - c.monotonicMs(); left > 0; left = end - c.monotonicMs()) {
        c.sleepMs(std::min<int64_t>(left, 5));
        Application::ProcessMessages();
    }
}

void RandomPauseProcessing(int maxMs)
{
    SleepProcessing(plat::random().next(maxMs));
}

bool ProcessUntil(const std::function<bool()> &Done, int64_t ms)
{
    if (ManualClock *manual = virtualClock())
        return runVirtual(*manual, manual->monotonicMs() + ms, Done);
    return untilReal(Done, ms);
}

void Application::ProcessMessages()
{
    if (InTask())
        WaitInTask(0);
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

bool terminated = false;

} // namespace

void Application::Terminate()
{
    terminated = true;
    QCoreApplication::quit();
}

bool Application::Terminated() { return terminated; }

int Application::Run()
{
    terminated = false;
    const int status = QCoreApplication::exec();
    terminated = false;
    // A quit posted as the loop ended (the last window's close posts one of
    // its own) is spent: delivered later, while a dialog runs or messages are
    // processed, it would end that dialog's loop at once.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    return status;
}

MessagePacer::MessagePacer(int64_t IntervalMs) : interval_(IntervalMs), next_(clock().monotonicMs() + IntervalMs) {}

void MessagePacer::Step()
{
    const int64_t now = clock().monotonicMs();
    if (now < next_)
        return;
    Application::ProcessMessages();
    next_ = now + interval_;
}

Timer::Timer(QObject *Parent) : QTimer(Parent)
{
    setTimerType(Qt::PreciseTimer);
}

Timer::~Timer()
{
    if (keeper_)
        keeper_->cancel(this);
}

void Timer::setIntervalMs(int64_t ms)
{
    setInterval(int(std::min<int64_t>(scaledMs(ms), INT32_MAX)));
    // As QTimer does, a running timer starts over with its new interval.
    if (keeper_)
        start();
}

void Timer::startMs(int64_t ms)
{
    setIntervalMs(ms);
    start();
}

void Timer::start()
{
    stop();
    if (ManualClock *c = virtualClock()) {
        keeper_ = c;
        c->schedule(this, c->monotonicMs() + interval());
        return;
    }
    QTimer::start();
}

void Timer::stop()
{
    if (keeper_)
        keeper_->cancel(this);
    keeper_ = nullptr;
    QTimer::stop();
}

bool Timer::isActive() const
{
    return keeper_ ? keeper_->scheduled(this) : QTimer::isActive();
}

int Timer::remainingTime() const
{
    if (!keeper_)
        return QTimer::remainingTime();
    const int64_t due = keeper_->deadlineOf(this);
    return due == kNever ? -1 : int(std::max<int64_t>(0, due - keeper_->monotonicMs()));
}

void Timer::fire()
{
    if (isSingleShot())
        stop();
    else
        keeper_->schedule(this, keeper_->monotonicMs() + interval());
    QMetaObject::invokeMethod(this, "timeout", Qt::DirectConnection);
}

} // namespace plat
