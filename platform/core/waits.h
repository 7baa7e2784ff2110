#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

namespace plat {

class ManualClock;

// The factor every wait and timer is multiplied by: the environment variable
// TILLHOST_TIME_SCALE (default 1). Tests shrink it.
double timeScale();
int64_t scaledMs(int64_t ms);

// One clock tick of the original platform, 55 ms.
constexpr int64_t kTickMs = 55;

// Waits without delivering events.
void Sleep(int64_t ms);
// Waits while delivering queued events, timers and port notifications.
// Inside a task (tasks.h) the task is put aside for the time and the loop
// that runs delivers them.
void SleepProcessing(int64_t ms);
// The short pause before a state machine runs: 0 to maxMs-1 ms of a random
// length, delivering events meanwhile.
void RandomPauseProcessing(int maxMs);

// Delivers events until Done holds or ms milliseconds of the clock have
// passed (not scaled); returns Done's last value. On a clock with virtual
// timers the time moves only when nothing else can happen, to the next
// deadline; on any other clock it is real time.
bool ProcessUntil(const std::function<bool()> &Done, int64_t ms);

class Application {
public:
    // Delivers the events that are waiting, then returns. Inside a task the
    // task is put aside until the loop that runs has delivered them.
    static void ProcessMessages();
    // Asks the program's event loop to end (the program is closing):
    // Terminated holds from now on until the loop has ended. A handler that
    // processes messages looks at it after each pause and starts nothing
    // further once it holds.
    static void Terminate();
    static bool Terminated();
    // Runs the application's event loop until it is asked to end, and
    // returns its status. It leaves no quit behind: a dialog shown or a loop
    // run after it runs as usual.
    static int Run();
};

// Delivers the waiting events once IntervalMs of the clock have passed since
// it was made or last delivered them: a long loop stays answering without
// paying for a delivery on every step.
class MessagePacer {
public:
    explicit MessagePacer(int64_t IntervalMs = 50);
    void Step();

private:
    int64_t interval_;
    int64_t next_;
};

// A QTimer whose interval is scaled like every other wait. Started while a
// clock with virtual timers is installed, it runs on that clock's time.
// It is precise: it waits on registers, modems and switch boxes, whose
// answer within the time allowed must not meet a timer run out early.
class Timer : public QTimer {
public:
    explicit Timer(QObject *Parent = nullptr);
    ~Timer() override;
    void setIntervalMs(int64_t ms);
    void startMs(int64_t ms);
    void start();
    void stop();
    bool isActive() const;
    int remainingTime() const;

private:
    friend class ManualClock;
    // The clock's deadline has come: the timeout, as QTimer gives it.
    void fire();

    ManualClock *keeper_ = nullptr;
};

} // namespace plat
