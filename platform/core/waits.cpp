#include "platform/core/waits.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/clock.h"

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

void Sleep(int64_t ms)
{
    const int64_t wait = scaledMs(ms);
    if (wait > 0) clock().sleepMs(wait);
}

void SleepProcessing(int64_t ms)
{
    Clock &c = clock();
    const int64_t end = c.monotonicMs() + scaledMs(ms);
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

void Application::ProcessMessages()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Timer::setIntervalMs(int64_t ms)
{
    setInterval(int(std::min<int64_t>(scaledMs(ms), INT32_MAX)));
}

void Timer::startMs(int64_t ms)
{
    setIntervalMs(ms);
    start();
}

} // namespace plat
