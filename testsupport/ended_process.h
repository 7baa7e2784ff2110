#pragma once

#include <sys/types.h>

namespace testsupport {

// The id of a process that ran and has ended (a child forked and reaped), for
// files named after a process that is gone.
pid_t EndedProcessId();

} // namespace testsupport
