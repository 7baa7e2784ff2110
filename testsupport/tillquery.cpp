/*
 * Runs tillquery from the test program's own folder and hands back its exit code and output, once
 * or repeatedly until it ends with something other than 2. A QCoreApplication must exist, as it
 * gives that folder.
 */
#include "testsupport/tillquery.h"

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <thread>

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// tillquery's own wait for a reply, with room for a slow start and exit.
constexpr int kRunMs = 180000;
constexpr auto kStartingFor = 120s;

} // namespace

TillqueryRun RunTillquery(const QStringList &Arguments, const QProcessEnvironment &Environment)
{
    QProcess query;
    query.setProcessEnvironment(Environment);
    query.start(QCoreApplication::applicationDirPath() + "/tillquery", Arguments);
    // Also taken when the program could not be started. As -1 is not 2, FirstTillqueryAnswer does
    // not try again after it.
    if (!query.waitForFinished(kRunMs) || query.exitStatus() != QProcess::NormalExit)
        return {-1, query.readAllStandardOutput().toStdString()};
    return {query.exitCode(), query.readAllStandardOutput().toStdString()};
}

TillqueryRun FirstTillqueryAnswer(const QStringList &Arguments, const QProcessEnvironment &Environment)
{
    TillqueryRun run;
    for (const auto end = std::chrono::steady_clock::now() + kStartingFor;;) {
        run = RunTillquery(Arguments, Environment);
        // The deadline is checked after a run, so there is at least one, and the last may end well
        // past it.
        if (run.exitCode != 2 || std::chrono::steady_clock::now() >= end)
            return run;
        std::this_thread::sleep_for(50ms);
    }
}

} // namespace testsupport
