#include "testsupport/pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testsupport {

bool PumpUntil(const std::function<bool()> &Done, int Ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!Done()) {
        if (timer.elapsed() > Ms)
            return Done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

void PumpFor(int Ms)
{
    PumpUntil([] { return false; }, Ms);
}

} // namespace testsupport
