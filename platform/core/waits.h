#pragma once

#include <QTimer>
#include <cstdint>

namespace plat {

// The factor every wait and timer is multiplied by: the environment variable
// TILLHOST_TIME_SCALE (default 1). Tests shrink it.
double timeScale();
int64_t scaledMs(int64_t ms);

// One clock tick of the original platform, 55 ms.
constexpr int64_t kTickMs = 55;

// Waits without delivering events.
void Sleep(int64_t ms);
// Waits while delivering queued events, timers and port notifications.
void SleepProcessing(int64_t ms);
// The short pause before a state machine runs: 0 to maxMs-1 ms of a random
// length, delivering events meanwhile.
void RandomPauseProcessing(int maxMs);

class Application {
public:
    // Delivers the events that are waiting, then returns.
    static void ProcessMessages();
};

// A QTimer whose interval is scaled like every other wait.
class Timer : public QTimer {
public:
    using QTimer::QTimer;
    void setIntervalMs(int64_t ms);
    void startMs(int64_t ms);
};

} // namespace plat
