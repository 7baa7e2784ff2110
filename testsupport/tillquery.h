#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <string>

namespace testsupport {

// One run of tillquery, the build's program beside the test program.
struct TillqueryRun {
    int exitCode = -1;  // -1 when it crashed, or did not end
    std::string out;    // its standard output
};

// Runs tillquery with the arguments to its end. tillquery waits up to two
// minutes for tillhost's reply; the test waits longer still, so that a reply
// slow on a loaded machine is neither taken for an answer nor for none.
TillqueryRun RunTillquery(const QStringList &Arguments,
                          const QProcessEnvironment &Environment = QProcessEnvironment::systemEnvironment());

// The first answer of a tillhost that is starting: tillquery is run again
// while it ends with 2 ("tillhost is not running"), for up to two minutes;
// the last run.
TillqueryRun FirstTillqueryAnswer(const QStringList &Arguments,
                                  const QProcessEnvironment &Environment = QProcessEnvironment::systemEnvironment());

} // namespace testsupport
